/*
 * Turns a ClassDescription's rows into a class table and records the table by name. registerClass
 * finds the parent, totals the members, events and properties, then creates the table, which
 * already holds copies of the parent's entries. It stores the new table in the caller's slot and
 * registers it, fills the operations and the own member entries after the inherited ones, adds the
 * own events, and finally sets the handlers. ObjectClass, the root, is registered here the same
 * way, with its empty property table.
 */
#include "framework/runtime/ClassDescription.h"

#include "framework/runtime/FatalError.h"

#include <algorithm>
#include <map>
#include <string>

namespace fw {

namespace {

// With std::less<> a string_view can be looked up without building a std::string. Entries are
// never removed.
std::map<std::string, const ClassTable*, std::less<>> registeredClasses;

// The parent's operations, then each row's: in the inherited slot it replaces, or next.
void fillOperations(ClassTable* table, const ClassTable* parent, std::span<const OperationRow> rows)
{
    const size_t inherited = parent ? parent->operations.size() : 0;
    // kNextSlot is UINT32_MAX, so every row without an explicit slot counts as added. Example: the
    // parent has 5 operations and the rows have slots {2, next, next}. Then added is 2 and the
    // table has 7 entries.
    const auto added = std::ranges::count_if(rows, [&](const OperationRow& row) { return row.slot >= inherited; });
    std::vector<TypedCode> operations = RuntimeNewVtable(static_cast<int32_t>(inherited + static_cast<size_t>(added)));
    if (parent)
        std::copy(parent->operations.begin(), parent->operations.end(), operations.begin());
    size_t next = inherited;
    // A row below inherited replaces that inherited slot. Every other row takes the next free slot
    // in row order, and its own slot number is ignored. Continuing the example: the row for slot 2
    // replaces slot 2, and the other two rows fill slots 5 and 6. rowsFollowSlots checks at
    // compile time that this order matches the slots.
    for (const OperationRow& row : rows)
        operations[row.slot < inherited ? row.slot : next++] = row.code();
    table->operations = std::move(operations);
}

// An own member's introspection entry: its fields first, then its attribute
// table, "Hidden" after "__Scope" for a hidden one.
void fillMember(ClassTable* table, size_t index, MemberEntry fields, Visibility visibility = Visibility::Shown)
{
    // The index lies in the own range that RuntimeNewClass added, so the entry starts out default
    // and is overwritten whole.
    MemberEntry& entry = table->members[index];
    entry = std::move(fields);
    const bool hidden = visibility == Visibility::Hidden;
    // One attribute record for a shown member, or two for a hidden one.
    Attribute* attributes = RuntimeAllocateAttributeTable(table->members, entry, hidden ? 2 : 1);
    attributes[0] = publicScope();
    if (hidden)
        attributes[1] = {.name = makeString("Hidden"), .value = makeString(""), .hasValue = 0};
}

// Own members are written after the parent's, in this order: operations, then properties, then
// constants. The count is the one totalsOf added to the table, so every index stays in range.
void fillMembers(ClassTable* table, size_t member, const ClassDescription& description)
{
    for (const OperationRow& row : description.operations)
        fillMember(table, member++,
                   {.name = makeString(row.name),
                    .kind = MemberKind::Operation,
                    .signature = makeString(row.signature),
                    .code = row.code(),
                    .invoker = row.invoker},
                   row.visibility);
    const std::span<const PropertyRow> own =
        description.properties ? description.properties->own : std::span<const PropertyRow>{};
    // Own property rows fill the tail, after the rows copied from the parent. Example: a parent
    // with 3 properties and 2 own rows gives a total of 5, and own rows go into slots 3 and 4.
    size_t property = table->properties.size() - own.size();
    for (const PropertyRow& row : own) {
        table->properties[property++] = row;
        fillMember(table, member++,
                   {.name = makeString(row.name),
                    .kind = MemberKind::Property,
                    .signature = makeString(valueKindInfo(row.kind).signature)});
    }
    for (const ConstantRow& row : description.constants)
        fillMember(table, member++,
                   {.name = makeString(row.name),
                    .kind = MemberKind::Constant,
                    .signature = makeString("%i4%"),
                    .constantValue = row.value});
}

// The parent: the owner of the parent's property table for a class that
// declares one, else the one the description names.
const ClassTable* parentOf(const ClassDescription& description)
{
    if (description.properties && description.parent)
        fatalError("class %.*s names its parent twice", static_cast<int>(description.name.size()),
                   description.name.data());
    // owner() of the parent's table runs that class's lookup, which registers the parent first if
    // it has not been registered. The root's table has no parent, so the root gets nil.
    if (description.properties)
        return description.properties->parent ? (*description.properties->parent)->owner() : nullptr;
    return description.parent ? description.parent() : nullptr;
}

} // namespace

const ClassTable* registerClass(const ClassTable*& table, const ClassDescription& description)
{
    // The caller's table is normally a function-local static in a __Lookup. Once it is set, later
    // calls return it without rebuilding.
    if (table)
        return table;
    const ClassTable* parent = parentOf(description);
    const ClassTotals totals = totalsOf(
        parent ? ClassTotals{parent->members.size(), parent->events.size(), parent->properties.size()} : ClassTotals{},
        description);
    ClassTable* built =
        RuntimeNewClass(parent, static_cast<int32_t>(totals.members), 0, static_cast<int32_t>(totals.events), 0,
                        static_cast<int32_t>(totals.properties), description.publicClass ? 1 : 0);
    // Set before anything else is filled in. When properties->owner() is this class's own
    // __Lookup, that call re-enters registerClass and returns at once instead of building a second
    // table.
    table = built;
    built->name = makeString(description.name);
    // A name that is already registered is a fault, even though the new table has already been
    // stored in the caller's slot.
    if (!registeredClasses.emplace(description.name, built).second)
        classFault(built, " is registered twice");
    if (description.properties) {
        if (description.properties->owner() != built)
            classFault(built, " is given the property table of another class");
        built->propertyTable = description.properties;
    }
    built->kind = 0;
    // With no factory, the class keeps the factory and instance size that RuntimeNewClass copied
    // from the parent.
    if (description.instances.create) {
        built->createInstance = description.instances.create;
        built->instanceSize = description.instances.size;
    }
    fillOperations(built, parent, description.operations);
    fillMembers(built, parent ? parent->members.size() : 0, description);
    // Own events take the tail of the event table with no handler. Handlers are set after this,
    // because setEventHandler looks up the entry, inherited or own, by event.
    auto event = built->events.end() - static_cast<std::ptrdiff_t>(description.events.size());
    for (Event own : description.events)
        *event++ = {.event = own, .handler = {}};
    for (const HandlerRow& row : description.handlers)
        setEventHandler(built, row.event, row.handler());
    // The table has one class attribute slot when the class is public and none otherwise, matching
    // the count passed to RuntimeNewClass.
    if (description.publicClass)
        built->classAttributes[0] = publicScope();
    return table;
}

const ClassTable* classNamed(std::string_view name)
{
    auto found = registeredClasses.find(name);
    // Nil when no class of that name has passed through registerClass yet.
    return found == registeredClasses.end() ? nullptr : found->second;
}

namespace ObjectClass {
const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {.name = "Object", .instances = instancesOf<Object>, .properties = &kProperties});
}
} // namespace ObjectClass

} // namespace fw
