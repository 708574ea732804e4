#pragma once
// Reading and writing an object's properties through the typed handles of
// its class's property table (PropertyTable.h), and applying a whole
// property list, the one place where properties are found by name.

#include "framework/runtime/ClassTable.h"

#include <concepts>
#include <optional>
#include <string_view>
#include <variant>

namespace fw {

// What a slot holds for a property of the kind.
template <ValueKind Kind>
using StoredType = std::variant_alternative_t<1 + static_cast<size_t>(Kind), StoredValue>;

// The handle's slot in the object; a framework fault naming both classes when
// the object's class does not take the table the handle was made from.
uint32_t checkedSlot(const Object* object, const PropertyTable* table, uint32_t slot);

// Stores value in the slot and tells the object that it changed. A framework
// fault naming the class and the property when the value is of another kind
// than the property declares, the property is derived, or the class has no
// such slot.
void setProperty(Object* object, uint32_t slot, StoredValue value);

template <ValueKind Kind, class Value>
requires std::same_as<Value, StoredType<Kind>>
void setProperty(Object* object, Property<Kind> property, Value value)
{
    setProperty(object, checkedSlot(object, property.table, property.slot), StoredValue(std::move(value)));
}

// The value in the property's slot, or a derived property's value now.
template <ValueKind Kind>
StoredValue propertyValue(const Object* object, Property<Kind> property)
{
    const uint32_t slot = checkedSlot(object, property.table, property.slot);
    return property.derive ? (*property.derive)(object) : object->propertyValues()[slot];
}

namespace detail {
// The property's value; none while the property is unset.
template <ValueKind Kind>
std::optional<StoredType<Kind>> valueOf(const Object* object, Property<Kind> property)
{
    const StoredValue value = propertyValue(object, property);
    const auto* held = std::get_if<StoredType<Kind>>(&value);
    return held ? std::optional(*held) : std::nullopt;
}
} // namespace detail

inline int32_t intProperty(const Object* object, Property<ValueKind::Int32> property) // 0 when unset
{
    return detail::valueOf(object, property).value_or(0);
}
inline bool boolProperty(const Object* object, Property<ValueKind::Boolean> property) // false when unset
{
    return detail::valueOf(object, property).value_or(false);
}
inline float singleProperty(const Object* object, Property<ValueKind::Single> property) // 0 when unset
{
    return detail::valueOf(object, property).value_or(0);
}
inline Colour colourProperty(const Object* object, Property<ValueKind::Colour> property) // black when unset
{
    return detail::valueOf(object, property).value_or(Colour{});
}

// Text and objects are read from the slot, which keeps them alive for the
// caller; no derived property holds either.
inline std::string_view textProperty(const Object* object, Property<ValueKind::Text> property) // empty when unset
{
    const uint32_t slot = checkedSlot(object, property.table, property.slot);
    const auto* text = std::get_if<Ref<String>>(&object->propertyValues()[slot]);
    return text && *text ? (*text)->view() : std::string_view{};
}
inline Object* objectProperty(const Object* object, Property<ValueKind::Object> property) // borrowed; nil when unset
{
    const uint32_t slot = checkedSlot(object, property.table, property.slot);
    const auto* held = std::get_if<Ref<Object>>(&object->propertyValues()[slot]);
    return held ? held->get() : nullptr;
}

// Applies every setting of the list, in stored order, through the object's
// property table. A malformed list or a setting the class does not take
// raises RuntimeException naming the setting and the byte offset; the
// settings before it stay applied.
void RuntimeMassPropertySetter(Object* object, String* list);
inline void _SetProperties(Object* object, String* list) { RuntimeMassPropertySetter(object, list); }

} // namespace fw
