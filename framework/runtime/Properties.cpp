/*
 * Checks and stores property values on runtime objects and applies whole property lists. Typed
 * handles pass through checkedSlot, which confirms that the object's class takes the handle's
 * table. setProperty then checks the slot, the derived flag and the value kind before writing and
 * notifying the object. RuntimeMassPropertySetter drives the list decoder with two callbacks: one
 * gives each named setting's list form, the other stores the setting through setProperty. Decoder
 * errors become a raised RuntimeException.
 */
#include "framework/runtime/Properties.h"

#include "framework/runtime/Exception.h"
#include "framework/runtime/FatalError.h"
#include "framework/runtime/PropertyListDecoder.h"

#include <string>

namespace fw {

namespace {

StoredValue storedFrom(const PropertyValue& value)
{
    return std::visit(
        [](const auto& v) -> StoredValue {
            // Decoded text arrives as a string_view, but the slot holds a Ref<String>, so it is
            // wrapped with makeString; every other alternative is stored as is.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>)
                return makeString(v);
            else
                return v;
        },
        value);
}

std::string classNameOf(const PropertyTable* table)
{
    const ClassTable* owner = table->owner ? table->owner() : nullptr;
    // Used only in fault messages, so a table without an owner, or an owner without a name, gives
    // "(unnamed)" instead of failing.
    return owner && owner->name ? std::string(owner->name->view()) : std::string("(unnamed)");
}

const PropertyRow& rowOf(const Object* object, uint32_t slot)
{
    // checkedSlot only checks table ancestry; this guards the raw index into the class's flattened
    // rows, catching a slot beyond their count.
    if (slot >= object->classTable()->properties.size())
        classFault(object->classTable(), " has no property in slot " + std::to_string(slot));
    return object->classTable()->properties[slot];
}

} // namespace

uint32_t checkedSlot(const Object* object, const PropertyTable* table, uint32_t slot)
{
    if (!object)
        fatalError("property read or set on nil");
    const ClassTable* classTable = object->classTable();
    // A class with no property table, or one whose table neither is nor descends from the handle's
    // table, is refused. This way a handle made for one class cannot write into an unrelated
    // class's slot.
    if (!classTable->propertyTable || !classTable->propertyTable->extends(table))
        classFault(classTable, " does not take the property " + std::string(table->row(slot).name) + " of the class " +
                                   classNameOf(table));
    return slot;
}

void setProperty(Object* object, uint32_t slot, StoredValue value)
{
    const PropertyRow& row = rowOf(object, slot);
    if (row.derive)
        classFault(object->classTable(), " derives its property " + std::string(row.name) + ", which cannot be set");
    if (!holdsKind(value, row.kind))
        classFault(object->classTable(),
                   " declares its property " + std::string(row.name) + " " + std::string(valueKindInfo(row.kind).name) +
                       ", and is given a " +
                       std::string(valueKindInfo(static_cast<ValueKind>(value.index() - 1)).name));
    // The value is stored before propertyChanged, so the object already sees the new value when
    // notified.
    object->propertyValues()[slot] = std::move(value);
    object->propertyChanged(slot);
}

void RuntimeMassPropertySetter(Object* object, String* list)
{
    if (!object)
        RaiseNilObjectException();
    const ClassTable* classTable = object->classTable();
    try {
        decodePropertyList(
            list ? list->view() : std::string_view{},
            [classTable](std::string_view name) {
                const int32_t index = classTable->propertyIndex(name);
                // Names the class lacks, as well as derived or zero-fixed-size rows (see
                // listFormOf), give none to the decoder.
                return index < 0 ? std::nullopt : listFormOf(classTable->properties[static_cast<size_t>(index)]);
            },
            [object, classTable](std::string_view name, const PropertyValue& value) {
                // The name is looked up again here; the form callback has already accepted it, so
                // the index is taken as non-negative.
                setProperty(object, static_cast<uint32_t>(classTable->propertyIndex(name)), storedFrom(value));
            });
    } catch (const PropertyListError& error) {
        // Only PropertyListError is converted; faults raised by setProperty pass through
        // unchanged, and settings already applied stay.
        raiseRuntimeException(RuntimeException::__Lookup(), error.message());
    }
}

} // namespace fw
