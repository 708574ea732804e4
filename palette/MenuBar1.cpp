/*
 * Defines the MenuBar1 class, a menu bar whose constructor builds a File menu and an Edit menu
 * from two tables, and keeps one implicit instance that is made on first request. MenuBar1()
 * creates the bar and runs its Constructor, which calls Untitled0 and then Untitled1. Each walks
 * its table in order, making every node, setting its name, text, auto-enable and shortcut, and
 * appending it either to the bar or to a top-level menu found by name.
 */
#include "palette/MenuBar1.h"

#include "framework/classes/MenuBar.h"
#include "framework/classes/QuitMenuItem.h"
#include "framework/runtime/Exception.h"
#include "glue/ConstantString.h"

#include <optional>

namespace MenuBar1 {

namespace {

const fw::ClassTable* classTable = nullptr;
fw::Ref<fw::Object> implicitInstance;

using fw::slot;
using Item = fw::MenuItem::Op;

// The argument-less constructor takes the place of MenuItem's; its entry comes
// after those of the two operations that the bar adds.
constexpr fw::OperationRow kOperations[] = {
    // function, slot, name, signature
    fw::op<&Untitled0>(Op::Untitled0, "Untitled0", "%%"),
    fw::op<&Untitled1>(Op::Untitled1, "Untitled1", "%%"),
    fw::op<&Constructor>(Item::Constructor, "Constructor", "%%"),
};
// The build stops when these rows do not line up with the slots after MenuBar's own operations, up
// to Op::End.
static_assert(fw::rowsFollowSlots(kOperations, fw::MenuBar::operationCount, Op::End));

constexpr fw::ClassDescription kDescription = {
    .name = "MenuBar1.MenuBar1",
    .parent = fw::MenuBar::__Lookup,
    .operations = kOperations,
};

// Where a node goes: straight onto the bar, or into the top-level menu that attach finds on the
// bar as FileMenu or EditMenu.
enum class Parent { Bar, FileMenu, EditMenu };

// One node of the tree, in the order built and attached.
struct MenuNodeRow {
    const fw::ClassTable* (*nodeClass)();
    Parent attachTo;
    std::string_view name;
    std::string_view text;
    std::optional<std::string_view> shortcut; // nullopt: the setter is not called
};

// clang-format off
constexpr MenuNodeRow kFileMenu[] = {
    // class                        attached to       name          text       shortcut
    {fw::MenuItem::__Lookup,     Parent::Bar,      "FileMenu",   "&File",   ""},
    {fw::QuitMenuItem::__Lookup, Parent::FileMenu, "FileQuit",   "&Quit",   "Cmd+Q"},
};

// Every row attached to EditMenu comes after the EditMenu row itself, because attach looks that
// menu up on the bar, and a menu that is not there yet raises.
constexpr MenuNodeRow kEditMenu[] = {
    // class                    attached to       name             text           shortcut
    {fw::MenuItem::__Lookup, Parent::Bar,      "EditMenu",      "&Edit",       ""},
    {fw::MenuItem::__Lookup, Parent::EditMenu, "EditUndo",      "&Undo",       "Cmd+Z"},
    {fw::MenuItem::__Lookup, Parent::EditMenu, "",              "-",           std::nullopt},
    {fw::MenuItem::__Lookup, Parent::EditMenu, "EditCut",       "Cu&t",        "Cmd+X"},
    {fw::MenuItem::__Lookup, Parent::EditMenu, "EditCopy",      "&Copy",       "Cmd+C"},
    {fw::MenuItem::__Lookup, Parent::EditMenu, "EditPaste",     "&Paste",      "Cmd+V"},
    {fw::MenuItem::__Lookup, Parent::EditMenu, "EditClear",     "&Delete",     ""},
    {fw::MenuItem::__Lookup, Parent::EditMenu, "",              "-",           std::nullopt},
    {fw::MenuItem::__Lookup, Parent::EditMenu, "EditSelectAll", "Select &All", "Cmd+A"},
};
// clang-format on

fw::Object* requireNode(const fw::Ref<fw::Object>& node)
{
    // Every setter in buildNode goes through this check, so a nil node raises the nil-object
    // exception instead of being set.
    if (!node)
        fw::RaiseNilObjectException();
    return node.get();
}

void attach(fw::Object* bar, Parent parent, fw::Object* node)
{
    if (parent == Parent::Bar) {
        fw::callOperation(bar, slot(Item::Append), node);
        return;
    }
    // This name must match the name set by the menu's own row, here "FileMenu" and "EditMenu".
    fw::String* menuName = constantString(parent == Parent::FileMenu ? "FileMenu" : "EditMenu");
    fw::Ref<fw::Object> menu = fw::callOperation<fw::Ref<fw::Object>>(bar, slot(Item::Child), menuName);
    if (!menu)
        fw::RaiseNilObjectException();
    fw::callOperation(menu.get(), slot(Item::Append), node);
}

void buildNode(fw::Object* bar, const MenuNodeRow& row)
{
    fw::Ref<fw::Object> node = fw::RuntimeNewObject(row.nodeClass());
    fw::callOperation(node.get(), slot(Item::Constructor));
    fw::MenuItem::Name::Set(requireNode(node), 0, constantString(row.name));
    fw::MenuItem::AutoEnable::Set(requireNode(node), 0, true);
    fw::MenuItem::Text::Set(requireNode(node), 0, constantString(row.text));
    if (row.shortcut)
        fw::MenuItem::KeyboardShortcut::Set(requireNode(node), 0, constantString(*row.shortcut));
    attach(bar, row.attachTo, node.get());
}

} // namespace

const fw::ClassTable* __Lookup() { return fw::registerClass(classTable, kDescription); }

void __ctblinit() { fw::registerClass(classTable, kDescription); }

fw::Ref<fw::Object> MenuBar1()
{
    // Only the first call builds the bar, so its menus are built once and later calls share the
    // same object.
    if (!implicitInstance) {
        fw::Ref<fw::Object> bar = fw::RuntimeNewObject(__Lookup());
        fw::callOperation(bar.get(), slot(Item::Constructor));
        implicitInstance = bar;
    }
    return implicitInstance;
}

void Constructor(fw::Object* bar)
{
    // The Edit menu's rows are appended to the bar after the File menu's rows.
    fw::callOperation(bar, slot(Op::Untitled0));
    fw::callOperation(bar, slot(Op::Untitled1));
}

void Untitled0(fw::Object* bar)
{
    for (const MenuNodeRow& row : kFileMenu)
        buildNode(bar, row);
}

void Untitled1(fw::Object* bar)
{
    for (const MenuNodeRow& row : kEditMenu)
        buildNode(bar, row);
}

namespace _implicitInstance {
fw::Object* get() { return implicitInstance.get(); }
// Moves the held reference into a local, which releases it when the function returns.
void __Exit() { fw::Ref<fw::Object> held = std::move(implicitInstance); }
} // namespace _implicitInstance

} // namespace MenuBar1
