/*
 * Registers App as a non-public subclass of the framework's Application, adding one Constructor
 * that does nothing.
 */
#include "app/App.h"

namespace App {

namespace {

const fw::ClassTable* classTable = nullptr;

constexpr fw::OperationRow kOperations[] = {
    fw::op<&Constructor>(Op::Constructor, "Constructor", "%%"),
};
// Checks at compile time that these rows continue Application's operation slots up to Op::End.
static_assert(fw::rowsFollowSlots(kOperations, fw::Application::operationCount, Op::End));

constexpr fw::ClassDescription kDescription = {
    .name = "App",
    .parent = fw::Application::__Lookup,
    .operations = kOperations,
    .publicClass = false,
};

} // namespace

// classTable is the cache that registerClass receives by reference.
const fw::ClassTable* __Lookup() { return fw::registerClass(classTable, kDescription); }

void __ctblinit() { fw::registerClass(classTable, kDescription); }

void Constructor(fw::Object*) {}

} // namespace App
