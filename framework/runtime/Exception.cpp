/*
 * Registers the runtime exception classes and turns messages, foreign C++ exceptions and existing
 * objects into Raised throws. Each new exception object comes from RuntimeNewObject and gets its
 * Message through the typed property handle; exceptionMessage later reads it back from that same
 * slot. The three subclasses share one helper that gives them RuntimeException as parent and no
 * properties of their own.
 */
#include "framework/runtime/Exception.h"

#include "framework/runtime/ClassDescription.h"
#include "framework/runtime/Properties.h"

#include <string>

namespace fw {

namespace RuntimeException {
const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {.name = "RuntimeException", .properties = &kProperties});
}
} // namespace RuntimeException

namespace {
// A kind of RuntimeException with nothing of its own.
const ClassTable* subclass(const ClassTable*& table, std::string_view name)
{
    return registerClass(table, {.name = name, .parent = RuntimeException::__Lookup});
}
// Each pointer is the cache handed to registerClass for one subclass, so each name keeps its own
// class table.
const ClassTable *nilObject = nullptr, *illegalCast = nullptr, *stackOverflow = nullptr;
} // namespace

namespace NilObjectException {
const ClassTable* __Lookup() { return subclass(nilObject, "NilObjectException"); }
} // namespace NilObjectException
namespace IllegalCastException {
const ClassTable* __Lookup() { return subclass(illegalCast, "IllegalCastException"); }
} // namespace IllegalCastException
namespace StackOverflowException {
const ClassTable* __Lookup() { return subclass(stackOverflow, "StackOverflowException"); }
} // namespace StackOverflowException

Ref<Object> newRuntimeException(const ClassTable* exceptionClass, std::string_view message)
{
    Ref<Object> exception = RuntimeNewObject(exceptionClass);
    setProperty(exception.get(), RuntimeException::property<"Message">, makeString(message));
    return exception;
}

Ref<Object> runtimeExceptionFor(std::exception_ptr foreign) noexcept
{
    // The outer try is needed because building the replacement exception can itself throw. The
    // function is noexcept, so such a failure becomes a nil result instead of terminating the
    // program.
    try {
        try {
            std::rethrow_exception(foreign);
        } catch (const std::exception& exception) {
            // The what() text is appended, so a std::out_of_range whose what() is "key" gives the
            // Message "C++ exception key".
            return newRuntimeException(RuntimeException::__Lookup(), std::string("C++ exception ") + exception.what());
        } catch (...) {
            return newRuntimeException(RuntimeException::__Lookup(), "C++ exception of unknown type");
        }
    } catch (...) {
        return nullptr;
    }
}

void RaiseNilObjectException() { throw Raised{newRuntimeException(NilObjectException::__Lookup(), "nil object")}; }

void raiseRuntimeException(const ClassTable* exceptionClass, std::string_view message)
{
    throw Raised{newRuntimeException(exceptionClass, message)};
}

// Retains the object so the Raised owns its own reference while the caller's pointer stays
// borrowed; no new exception object is made.
void RuntimeReraiseException(Object* exception) { throw Raised{Ref<Object>::retain(exception)}; }

String* exceptionMessage(Object* exception)
{
    // An object that is not a RuntimeException yields nil rather than a fault.
    if (!RuntimeObjectIsa(exception, RuntimeException::__Lookup()))
        return nullptr;
    // get_if gives null when the Message slot does not hold a string, so an unset Message returns
    // nil instead of throwing.
    auto* message = std::get_if<Ref<String>>(&exception->propertyValues()[RuntimeException::property<"Message">.slot]);
    return message ? message->get() : nullptr;
}

} // namespace fw
