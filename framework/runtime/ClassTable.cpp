/*
 * Implements the runtime side of class tables. It creates a table as a copy of the parent's, grown
 * to the new totals, and creates empty operation tables and a member's attribute records. It
 * creates objects through a class's factory and checks class membership by walking the parent
 * chain. It finds an operation's slot entry, and builds the fault messages that name classes,
 * slots, events and demangled C++ types. Every fault goes through fatalError, except a failed
 * cast, which raises IllegalCastException.
 */
#include "framework/runtime/ClassTable.h"

#include "framework/runtime/Exception.h"
#include "framework/runtime/FatalError.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace fw {

namespace {

std::string className(const ClassTable* classTable)
{
    // "(unnamed)" covers a nil table as well as a table whose name has not been set yet.
    return classTable && classTable->name ? std::string(classTable->name->view()) : std::string("(unnamed)");
}

std::string readableType(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns malloc'd memory, so it is freed with std::free. When demangling
    // fails, status is nonzero and the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void requireAtLeast(size_t inherited, int32_t total, const char* what)
{
    // A negative total is rejected before the cast, where it would otherwise turn into a huge
    // size.
    if (total < 0 || static_cast<size_t>(total) < inherited)
        fatalError("a class table's %s count %d is below its parent's %zu", what, total, inherited);
}

} // namespace

void classFault(const ClassTable* classTable, const std::string& what)
{
    fatalError("class %s%s", className(classTable).c_str(), what.c_str());
}

int32_t ClassTable::eventIndex(Event event) const
{
    // Linear search; the first entry for the event wins.
    auto found = std::ranges::find(events, event, &EventEntry::event);
    return found == events.end() ? -1 : static_cast<int32_t>(found - events.begin());
}

int32_t ClassTable::propertyIndex(std::string_view propertyName) const
{
    // A class without a property table reports -1 for every name.
    const std::optional<uint32_t> slot = propertyTable ? propertyTable->slotOf(propertyName) : std::nullopt;
    return slot ? static_cast<int32_t>(*slot) : -1;
}

const EventEntry& ClassTable::eventEntry(Event event) const
{
    int32_t index = eventIndex(event);
    if (index < 0)
        classFault(this, std::string(" has no event ").append(eventName(event)));
    return events[static_cast<size_t>(index)];
}

void setEventHandler(ClassTable* classTable, Event event, TypedCode handler)
{
    // eventEntry returns a const reference, but the table passed in is non-const, so writing
    // through it is permitted.
    auto& entry = const_cast<EventEntry&>(classTable->eventEntry(event));
    // The handler's type must be exactly the event's handler type. A handler with no type is a
    // fault as well.
    if (!handler.type || *handler.type != *eventInfo(event).handlerType)
        wrongCallType(detail::eventDescription(classTable, event), handler.type, *eventInfo(event).handlerType);
    entry.handler = handler;
}

ClassTable* RuntimeNewClass(const ClassTable* parent, int32_t memberCount, int32_t, int32_t eventCount, int32_t,
                            int32_t propertyCount, int32_t classAttributeCount)
{
    auto* table = new ClassTable;
    table->parent = parent;
    if (parent) {
        requireAtLeast(parent->members.size(), memberCount, "member");
        requireAtLeast(parent->events.size(), eventCount, "event");
        requireAtLeast(parent->properties.size(), propertyCount, "property");
        // The parent's entries are copied first, then each vector is resized to its total, so
        // inherited entries keep their indexes and new ones are default. Example: 10 parent
        // members with a total of 14 leaves indexes 10 to 13 empty for the class's own members.
        table->members = parent->members;
        table->events = parent->events;
        table->properties = parent->properties;
        table->propertyTable = parent->propertyTable;
        table->createInstance = parent->createInstance;
        table->instanceSize = parent->instanceSize;
    }
    table->members.resize(static_cast<size_t>(memberCount));
    table->events.resize(static_cast<size_t>(eventCount));
    table->properties.resize(static_cast<size_t>(propertyCount));
    // Class attributes are not inherited; the vector starts with count default records.
    table->classAttributes.resize(static_cast<size_t>(classAttributeCount));
    return table;
}

// Every entry is empty. operationSlot treats a slot that was never filled as a fault.
std::vector<TypedCode> RuntimeNewVtable(int32_t count) { return std::vector<TypedCode>(static_cast<size_t>(count)); }

Attribute* RuntimeAllocateAttributeTable(std::vector<MemberEntry>& members, MemberEntry& entry, int32_t count)
{
    // The address check makes sure entry lies inside members, so the records are attached to this
    // table's own member. Any attributes the entry already had are replaced.
    if (&entry < members.data() || &entry >= members.data() + members.size())
        fatalError("attribute table for an entry outside the member table");
    entry.attributes.assign(static_cast<size_t>(count), Attribute{});
    return entry.attributes.data();
}

Ref<Object> RuntimeNewObject(const ClassTable* classTable)
{
    if (!classTable || !classTable->createInstance)
        fatalError("new object of a class without instances");
    // Adopted, so the factory's new object is taken over without an extra retain.
    return Ref<Object>::adopt(classTable->createInstance(classTable));
}

bool RuntimeObjectIsa(const Object* object, const ClassTable* classTable)
{
    // Walks from the object's class up the parent chain. A nil object, or a class that is not
    // found, gives false.
    for (const ClassTable* c = object ? object->classTable() : nullptr; c; c = c->parent)
        if (c == classTable)
            return true;
    return false;
}

void wrongInstance(const Object* object, const ClassTable* classTable)
{
    classFault(object->classTable(), " is taken as an instance of " + className(classTable));
}

Ref<Object> RuntimeCheckCast(Ref<Object> object, const ClassTable* classTable)
{
    // Nil passes unchanged. The message names the object's class and the wanted class.
    if (object && !RuntimeObjectIsa(object.get(), classTable)) {
        std::string message = "an object of class " + std::string(object->classTable()->name->view()) + " is not a " +
                              std::string(classTable->name->view());
        raiseRuntimeException(IllegalCastException::__Lookup(), message);
    }
    return object;
}

const TypedCode& operationSlot(const Object* self, uint32_t slot)
{
    if (!self)
        fatalError("operation called on nil");
    const auto& operations = self->classTable()->operations;
    // A slot past the end of the table, or one left empty, faults with the class name and the slot
    // number.
    if (slot >= operations.size() || !operations[slot])
        classFault(self->classTable(), " has no operation in slot " + std::to_string(slot));
    return operations[slot];
}

void wrongCallType(const std::string& what, const std::type_info* held, const std::type_info& called)
{
    fatalError("%s holds %s but is called as %s", what.c_str(), held ? readableType(*held).c_str() : "nothing",
               readableType(called).c_str());
}

namespace detail {
std::string eventDescription(const ClassTable* classTable, Event event)
{
    return "class " + className(classTable) + ": the handler of event " + std::string(eventName(event));
}

std::string slotDescription(const ClassTable* classTable, uint32_t slot)
{
    std::string description = "class " + className(classTable) + ": slot " + std::to_string(slot);
    // Adds the name of the first operation member whose code equals the slot's code, giving a
    // message such as "class X: slot 3 (Hide)". Without a match, only the slot number is given.
    if (slot < classTable->operations.size() && classTable->operations[slot])
        for (const MemberEntry& member : classTable->members)
            if (member.kind == MemberKind::Operation && member.code == classTable->operations[slot] && member.name)
                return description.append(" (").append(member.name->view()).append(")");
    return description;
}
} // namespace detail

// Each call makes new name and value strings.
Attribute publicScope() { return {.name = makeString("__Scope"), .value = makeString("Public"), .hasValue = 1}; }

} // namespace fw
