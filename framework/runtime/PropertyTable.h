#pragma once
// A class's property table as data, and the typed handle through which code
// reaches one of its properties. The handle is made while compiling from the
// table and the property's name:
//
//   namespace RectControl {
//   inline constexpr PropertyTable kProperties{.owner = __Lookup, .own = kOwnProperties,
//                                              .parent = &ObjectClass::kProperties};
//   template <PropertyName Name>
//   inline constexpr auto property = propertyOf<kProperties, Name>;
//   }
//   int32_t left = intProperty(control, RectControl::property<"Left">);
//
// A name the table lacks does not compile; the handle carries the property's
// kind, so reading or setting it as another kind does not compile either.
// Its slot counts the parent's rows first, as the objects hold them.

#include "framework/runtime/PropertyForm.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace fw {

struct ClassTable;
struct Object;

// A property of a class: its name, the kind of value it holds, and for one
// whose value follows from the object's state the getter that derives it
// (an Int32 or a Boolean); such a property is read-only.
struct PropertyRow {
    std::string_view name;
    ValueKind kind;
    std::optional<StoredValue (*)(const Object* object)> derive = std::nullopt;
};

// A class's properties as its objects take them: its parent's rows, then its
// own. A class that declares rows of its own names its parent here, once:
// registering the class reaches the parent's class through the parent
// table's owner.
struct PropertyTable {
    const ClassTable* (*owner)() = nullptr; // the class that declares own
    std::span<const PropertyRow> own = {};
    // None for the root class's. (An optional, not a nil pointer: GCC with
    // UBSan cannot test an inline variable's address against nil while compiling.)
    std::optional<const PropertyTable*> parent = std::nullopt;

    // The parent's rows and its own.
    constexpr uint32_t size() const { return inherited() + static_cast<uint32_t>(own.size()); }

    // The parent's rows.
    constexpr uint32_t inherited() const { return parent ? (*parent)->size() : 0; }

    // The row in the slot, which must be below size().
    constexpr const PropertyRow& row(uint32_t slot) const
    {
        return slot < inherited() ? (*parent)->row(slot) : own[slot - inherited()];
    }

    // The slot of the property of that name: the class's own row first, so a
    // row of a subclass hides its parent's of the same name; none when no row
    // has the name. The property-list encoder, the decoder and the handles
    // all look names up here.
    constexpr std::optional<uint32_t> slotOf(std::string_view name) const
    {
        const auto found = std::ranges::find(own, name, &PropertyRow::name);
        if (found != own.end())
            return inherited() + static_cast<uint32_t>(found - own.begin());
        return parent ? (*parent)->slotOf(name) : std::nullopt;
    }

    // Whether this table is other or follows from it.
    constexpr bool extends(const PropertyTable* other) const
    {
        return this == other || (parent && (*parent)->extends(other));
    }
};

// The form the property's value takes in a property list; none for one that
// no list sets.
constexpr std::optional<PropertyForm> listFormOf(const PropertyRow& row)
{
    if (row.derive || valueKindInfo(row.kind).fixedBytes == 0)
        return std::nullopt;
    return row.kind;
}

// The form of the setting of that name in a property list for a class with
// these properties; none when the class takes no such setting.
constexpr std::optional<PropertyForm> settingForm(const PropertyTable& properties, std::string_view name)
{
    const std::optional<uint32_t> slot = properties.slotOf(name);
    return slot ? listFormOf(properties.row(*slot)) : std::nullopt;
}

// A property name as a template argument: property<"Left">.
template <size_t Size>
struct PropertyName {
    char text[Size];

    consteval PropertyName(const char (&name)[Size]) { std::copy_n(name, Size, text); }
    constexpr std::string_view view() const { return {text, Size - 1}; }
};

// A property of a class, reached by its slot; made only by propertyOf.
template <ValueKind Kind>
struct Property {
    uint32_t slot;
    const PropertyTable* table; // the table it was made from: the object's class's or one it extends
    std::optional<StoredValue (*)(const Object* object)> derive;
};

namespace detail {
template <const PropertyTable& Table, PropertyName Name>
inline constexpr std::optional<uint32_t> slotNamed = Table.slotOf(Name.view());
} // namespace detail

// The handle of the property called Name in Table.
template <const PropertyTable& Table, PropertyName Name>
requires(detail::slotNamed<Table, Name>.has_value()) inline constexpr Property<
    Table.row(*detail::slotNamed<Table, Name>).kind> propertyOf{
    .slot = *detail::slotNamed<Table, Name>,
    .table = &Table,
    .derive = Table.row(*detail::slotNamed<Table, Name>).derive,
};

} // namespace fw
