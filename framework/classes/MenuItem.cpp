/*
 * Implements menu trees. Each MenuItemInstance holds its children by reference and a borrowed
 * pointer to its parent, and every edit that moves nodes keeps these two in step before it tells
 * MenuBar that the tree changed. The operations table exposes these edits, lookups, constructors
 * and cloning to the runtime in slot order. presentationNode turns a tree into the nodes the
 * presentation shows and maps item names to standard edit commands. Property changes also report
 * to MenuBar, so any change under the installed bar is shown again.
 */
#include "framework/classes/MenuItem.h"

#include "framework/classes/MenuBar.h"
#include "framework/classes/Services.h"
#include "framework/classes/Unsupported.h"
#include "framework/runtime/ClassDescription.h"
#include "framework/runtime/EnumTable.h"
#include "framework/runtime/Properties.h"
#include "framework/runtime/Variant.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace fw {

namespace {

MenuItemInstance* asItem(Object* item) { return instanceOf<MenuItemInstance>(item); }

// The standard edit commands, known by the names of the items that perform
// them; an item of no such name (a separator's is empty) performs None.
struct EditCommandRow {
    ui::EditCommand command;
    std::string_view itemName;
};
// clang-format off
constexpr EditCommandRow kEditCommands[] = {
    // command                     item name
    {ui::EditCommand::None,      ""},
    {ui::EditCommand::Undo,      "EditUndo"},
    {ui::EditCommand::Cut,       "EditCut"},
    {ui::EditCommand::Copy,      "EditCopy"},
    {ui::EditCommand::Paste,     "EditPaste"},
    {ui::EditCommand::Clear,     "EditClear"}, // the Delete item: removes the selection, nothing else
    {ui::EditCommand::SelectAll, "EditSelectAll"},
};
// clang-format on
static_assert(rowsFollowTheirEnum<&EditCommandRow::command>(kEditCommands) &&
                  rowsDiffer<&EditCommandRow::itemName>(kEditCommands),
              "kEditCommands has one row for each EditCommand, in its order, each with its own item name");

// A name found in no row gives None; a separator's empty name matches the None row.
ui::EditCommand editCommandFor(std::string_view itemName)
{
    auto found = std::ranges::find(kEditCommands, itemName, &EditCommandRow::itemName);
    return found == std::end(kEditCommands) ? ui::EditCommand::None : found->command;
}

// Detaches the child from its former parent's list, if it has one, and points it at the new
// parent. Callers must hold their own reference first, because the erase may drop the last one.
void adopt(Object* parent, Object* child)
{
    if (MenuItemInstance* former = asItem(asItem(child)->parent))
        std::erase_if(former->children, [child](const Ref<Object>& c) { return c.get() == child; });
    asItem(child)->parent = parent;
}

void Enable(Object* item) { setProperty(item, MenuItem::property<"Enabled">, true); }

void CloseItem(Object* item)
{
    if (Object* parent = asItem(item)->parent) {
        // Erasing the item from its parent's list may release the last reference to it; this
        // reference keeps it alive until its parent pointer is cleared.
        Ref<Object> keepAlive = Ref<Object>::retain(item);
        std::erase_if(asItem(parent)->children, [item](const Ref<Object>& c) { return c.get() == item; });
        asItem(item)->parent = nullptr;
        // Reported on the former parent, because the item can no longer be reached from the root.
        MenuBar::treeChanged(parent);
    }
}

Ref<Object> Item(Object* parent, int32_t index)
{
    auto& children = asItem(parent)->children;
    // Negative or past-the-end indexes give nil instead of failing.
    return index >= 0 && static_cast<size_t>(index) < children.size() ? children[static_cast<size_t>(index)] : nullptr;
}

int32_t Count(Object* parent) { return static_cast<int32_t>(asItem(parent)->children.size()); }

void Insert(Object* parent, int32_t index, Object* child)
{
    auto& children = asItem(parent)->children;
    Ref<Object> held = Ref<Object>::retain(child);
    adopt(parent, child);
    // The clamp uses the list as it stands after adopt, so a child re-inserted into the same
    // parent is counted once. With [a, b, c], Insert(parent, 5, a) leaves [b, c, a]. A negative
    // index inserts at the front.
    size_t at = std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, children.size());
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), std::move(held));
    MenuBar::treeChanged(parent);
}

void RemoveAt(Object* parent, int32_t index)
{
    if (Ref<Object> child = Item(parent, index))
        CloseItem(child.get());
}

void RemoveItem(Object* parent, Object* child)
{
    // Removes only a direct child of this parent; a nil or foreign item is ignored.
    if (child && asItem(child)->parent == parent)
        CloseItem(child);
}

void RemoveNamed(Object* parent, String* name)
{
    if (Ref<Object> child = MenuItem::Child(parent, name))
        CloseItem(child.get());
}

Ref<Object> LookupIndexed(Object* root, String* name, int32_t index);

Ref<Object> Lookup(Object* root, String* name)
{
    // The int32 minimum is the Index that Constructor gives new items, so this finds items whose
    // index was never set.
    return LookupIndexed(root, name, std::numeric_limits<int32_t>::min());
}

Ref<Object> LookupIndexed(Object* root, String* name, int32_t index)
{
    if (!name)
        return nullptr;
    // Searches depth first: each child is compared before its own subtree is searched, and that
    // subtree is searched before the next sibling. The root itself is never compared.
    for (const Ref<Object>& child : asItem(root)->children) {
        if (textProperty(child.get(), MenuItem::property<"Name">) == name->view() &&
            intProperty(child.get(), MenuItem::property<"Index">) == index)
            return child;
        if (Ref<Object> found = LookupIndexed(child.get(), name, index))
            return found;
    }
    return nullptr;
}

void ConstructorWithText(Object* item, String* text, Object* tag)
{
    MenuItem::Constructor(item);
    MenuItem::Text::Set(item, 0, text);
    // Tag is stored as a retained reference, so the item shares the caller's object.
    setProperty(item, MenuItem::property<"Tag">, Ref<Object>::retain(tag));
}

void Swap(Object* parent, String* name, Object* replacement)
{
    auto& children = asItem(parent)->children;
    // Replaces only the first child with the given name; a nil name or no match leaves the list
    // unchanged.
    for (size_t i = 0; i < children.size(); ++i)
        if (name && textProperty(children[i].get(), MenuItem::property<"Name">) == name->view()) {
            Ref<Object> held = Ref<Object>::retain(replacement);
            adopt(parent, replacement);
            // The old child loses its parent pointer before the assignment releases the list's
            // reference to it.
            asItem(children[i].get())->parent = nullptr;
            children[i] = std::move(held);
            MenuBar::treeChanged(parent);
            return;
        }
}

void DisableEntirely(Object* item)
{
    setProperty(item, MenuItem::property<"Enabled">, false);
    for (const Ref<Object>& child : asItem(item)->children)
        DisableEntirely(child.get());
}

void SelfEnable(Object* item)
{
    // Enabled becomes whatever AutoEnable holds.
    setProperty(item, MenuItem::property<"Enabled">, boolProperty(item, MenuItem::property<"AutoEnable">));
}

void ConstructorFromItem(Object* item, Object* original)
{
    // Copies the property values wholesale, then rebuilds each child as a fresh object of that
    // child's own class, so the copy shares no nodes with the original.
    item->propertyValues() = original->propertyValues();
    for (const Ref<Object>& child : asItem(original)->children) {
        Ref<Object> copy = RuntimeNewObject(child->classTable());
        ConstructorFromItem(copy.get(), child.get());
        MenuItem::Append(item, copy.get());
    }
}

Ref<Object> Clone(Object* item)
{
    // Made with the item's own class table, so cloning a MenuBar gives a MenuBar.
    Ref<Object> copy = RuntimeNewObject(item->classTable());
    ConstructorFromItem(copy.get(), item);
    return copy;
}

constexpr char kPopUp[] = "MenuItem.PopUp";

using M = MenuItem::Op;

// Rows must follow Op's order, as the assert below checks. Rows that share a name, such as the
// three Remove forms, differ only in signature.
constexpr OperationRow kOperations[] = {
    // function, slot, name, signature
    op<&Enable>(M::Enable, "Enable", "%%"),
    op<&CloseItem>(M::Close, "Close", "%%"),
    op<&Item>(M::Item, "Item", "%o<MenuItem>%i4"),
    op<&Count>(M::Count, "Count", "%i4%"),
    op<&MenuItem::Child>(M::Child, "Child", "%o<MenuItem>%s"),
    op<&MenuItem::Append>(M::Append, "Append", "%%o<MenuItem>"),
    op<&Insert>(M::Insert, "Insert", "%%i4o<MenuItem>"),
    op<&RemoveAt>(M::RemoveAt, "Remove", "%%i4"),
    op<&RemoveItem>(M::RemoveItem, "Remove", "%%o<MenuItem>"),
    op<&RemoveNamed>(M::RemoveNamed, "Remove", "%%s"),
    op<&Lookup>(M::_Lookup, "_Lookup", "%o<MenuItem>%s"),
    op<&LookupIndexed>(M::_LookupIndexed, "_Lookup", "%o<MenuItem>%si4"),
    op<&MenuItem::Constructor>(M::MenuItem, "MenuItem", "%%"),
    op<&ConstructorWithText>(M::ConstructorWithText, "Constructor", "%%sv"),
    op<&unsupportedOperation<kPopUp, Ref<Object>>>(M::PopUp, "PopUp", "%o<MenuItem>%"),
    op<&unsupportedOperation<kPopUp, Ref<Object>, int32_t, int32_t>>(M::PopUpAt, "PopUp", "%o<MenuItem>%i4i4"),
    op<&Swap>(M::_Swap, "_Swap", "%%so<MenuItem>"),
    op<&DisableEntirely>(M::_DisableEntirely, "_DisableEntirely", "%%"),
    op<&SelfEnable>(M::_SelfEnable, "_SelfEnable", "%%"),
    op<&ConstructorWithText>(M::MenuItemWithText, "MenuItem", "%%sv"),
    op<&MenuItem::Constructor>(M::Constructor, "Constructor", "%%"),
    op<&Clone>(M::Clone, "Clone", "%o<MenuItem>%"),
    op<&ConstructorFromItem>(M::ConstructorFromItem, "Constructor", "%%o<MenuItem>"),
};
static_assert(rowsFollowSlots(kOperations, 0, MenuItem::Op::End));

// clang-format off
constexpr ConstantRow kConstants[] = {
    // name                value
    {"ModifierCommand", 1},
    {"ModifierShift", 2},
    {"ModifierAlternate", 4},
    {"EditActionNone", 0},
    {"EditActionUndo", 1},
    {"EditActionCut", 2},
    {"EditActionCopy", 3},
    {"EditActionPaste", 4},
    {"EditActionClear", 5},
    {"EditActionSelectAll", 6},
};
// clang-format on
static_assert(std::size(kConstants) == 10);

constexpr Event kEvents[] = {Event::Action, Event::EnableMenu};

constexpr ClassDescription kDescription = {
    .name = "MenuItem",
    .instances = instancesOf<MenuItemInstance>,
    .operations = kOperations,
    .properties = &MenuItem::kProperties,
    .events = kEvents,
    .constants = kConstants,
};

} // namespace

// Binds the view to this node so that presentationNode can read its id.
MenuItemInstance::MenuItemInstance(const ClassTable* classTable) : Object(classTable) { view.bind(this); }

MenuItemInstance::~MenuItemInstance()
{
    // Children still held elsewhere survive this node; clearing their parent pointers keeps them
    // from pointing at it once it is gone.
    for (const Ref<Object>& child : children)
        asItem(child.get())->parent = nullptr;
}

// Every property write reports the node; treeChanged ignores nodes outside the installed bar's
// tree.
void MenuItemInstance::propertyChanged(uint32_t) { MenuBar::treeChanged(this); }

const ClassTable* MenuItemInstance::instanceClass() { return MenuItem::__Lookup(); }

namespace MenuItem {

const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, kDescription);
}

void Constructor(Object* item)
{
    setProperty(item, MenuItem::property<"Enabled">, true);
    setProperty(item, MenuItem::property<"Visible">, true);
    // The int32 minimum marks "no index" and is the value that Lookup without an index matches.
    setProperty(item, MenuItem::property<"Index">, std::numeric_limits<int32_t>::min());
}

// Inserting at Count puts the child last, after adopt has removed it if it was already in this
// list.
void Append(Object* parent, Object* child) { Insert(parent, Count(parent), child); }

// Searches direct children only and returns the first whose Name matches; a nil name gives nil.
Ref<Object> Child(Object* parent, String* name)
{
    if (!name)
        return nullptr;
    for (const Ref<Object>& child : asItem(parent)->children)
        if (textProperty(child.get(), MenuItem::property<"Name">) == name->view())
            return child;
    return nullptr;
}

namespace Name {
void Set(Object* item, int32_t, String* name)
{
    // Each setter ignores its int32_t argument and retains the string it stores.
    setProperty(item, MenuItem::property<"Name">, Ref<String>::retain(name));
}
} // namespace Name
namespace Text {
void Set(Object* item, int32_t, String* text)
{
    setProperty(item, MenuItem::property<"Text">, Ref<String>::retain(text));
}
} // namespace Text
namespace KeyboardShortcut {
void Set(Object* item, int32_t, String* shortcut)
{
    setProperty(item, MenuItem::property<"KeyboardShortcut">, Ref<String>::retain(shortcut));
}
} // namespace KeyboardShortcut
namespace AutoEnable {
void Set(Object* item, int32_t, bool autoEnable) { setProperty(item, MenuItem::property<"AutoEnable">, autoEnable); }
} // namespace AutoEnable

// The handler's bool result is discarded.
void choose(Object* item) { callEventHandler<bool>(item, Event::Action); }

ui::MenuNode presentationNode(Object* item)
{
    // Carries the node's binding id, text, shortcut, enabled state and the edit command that its
    // Name maps to; children are converted recursively, in order.
    ui::MenuNode node{
        .id = asItem(item)->view.id(),
        .text = std::string(textProperty(item, MenuItem::property<"Text">)),
        .shortcut = std::string(textProperty(item, MenuItem::property<"KeyboardShortcut">)),
        .enabled = boolProperty(item, MenuItem::property<"Enabled">),
        .editCommand = editCommandFor(textProperty(item, MenuItem::property<"Name">)),
    };
    for (const Ref<Object>& child : asItem(item)->children)
        node.children.push_back(presentationNode(child.get()));
    return node;
}

} // namespace MenuItem

} // namespace fw
