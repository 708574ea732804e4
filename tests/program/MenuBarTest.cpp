// The menu bar's tree, its single instance and a build that fails part-way.

#include "framework/classes/MenuItem.h"
#include "framework/classes/QuitMenuItem.h"
#include "framework/runtime/Exception.h"
#include "framework/runtime/Properties.h"
#include "palette/MenuBar1.h"
#include "tests/program/FrameworkCallLog.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/SlotPatch.h"

#include <map>

namespace {

using MenuBarTest = ProgramFixture;

// One menu node as the tests compare it. The optional shortcut tells a KeyboardShortcut that was
// never set (separators) from one set to empty text (the two menus and Delete).
struct NodeCase {
    std::string name, text;
    std::optional<std::string> shortcut; // nullopt: never set
};

// The menu tree as the program builds it: the two menus, then each one's items.
const std::vector<NodeCase> kMenus = {{"FileMenu", "&File", ""}, {"EditMenu", "&Edit", ""}};
const std::vector<NodeCase> kFileItems = {{"FileQuit", "&Quit", "Cmd+Q"}};
// Eight Edit entries, two of them separators. Each separator has an empty Name, "-" as its Text
// and no shortcut.
const std::vector<NodeCase> kEditItems = {
    {"EditUndo", "&Undo", "Cmd+Z"},   {"", "-", std::nullopt},
    {"EditCut", "Cu&t", "Cmd+X"},     {"EditCopy", "&Copy", "Cmd+C"},
    {"EditPaste", "&Paste", "Cmd+V"}, {"EditClear", "&Delete", ""},
    {"", "-", std::nullopt},          {"EditSelectAll", "Select &All", "Cmd+A"},
};

// Reads each child of node, in the order the node holds them, as a NodeCase. Along the way it
// checks that every child has AutoEnable true. The node is cast to MenuItemInstance unchecked, so
// callers must pass a menu item. A shortcut still holding monostate becomes nullopt; any other
// value is read back as text.
std::vector<NodeCase> childrenOf(fw::Object* node)
{
    std::vector<NodeCase> nodes;
    for (const auto& child : static_cast<fw::MenuItemInstance*>(node)->children) {
        const auto& shortcut = fw::propertyValue(child.get(), fw::MenuItem::property<"KeyboardShortcut">);
        EXPECT_TRUE(fw::boolProperty(child.get(), fw::MenuItem::property<"AutoEnable">));
        nodes.push_back({std::string(fw::textProperty(child.get(), fw::MenuItem::property<"Name">)),
                         std::string(fw::textProperty(child.get(), fw::MenuItem::property<"Text">)),
                         std::holds_alternative<std::monostate>(shortcut)
                             ? std::nullopt
                             : std::optional<std::string>(
                                   fw::textProperty(child.get(), fw::MenuItem::property<"KeyboardShortcut">))});
    }
    return nodes;
}

// Lets EXPECT_EQ compare vectors of NodeCase field by field. It sits in the same unnamed namespace
// as NodeCase, so lookup finds it.
bool operator==(const NodeCase& a, const NodeCase& b)
{
    return a.name == b.name && a.text == b.text && a.shortcut == b.shortcut;
}

// Lookup counts by name, kept global because the patched slot takes a plain function that carries
// no state. It is cleared at the start of the test, since it outlives each test.
std::map<std::string, int> menuLookups;
// Counts the looked-up name, with a nil name counted under "", then forwards to the real
// MenuItem::Child so the build proceeds unchanged.
fw::Ref<fw::Object> countingChild(fw::Object* node, fw::String* name)
{
    ++menuLookups[std::string(name ? name->view() : "")];
    return fw::MenuItem::Child(node, name);
}

TEST_F(MenuBarTest, TheTreeHoldsFileAndEditWithTheirItemsInOrder)
{
    // The menu bar is built against the fake desktop, so it is installed before MenuBar1 is
    // called.
    installFakeDesktop();
    menuLookups.clear();
    fw::Ref<fw::Object> bar;
    {
        // The patch lives only for this block, so only the build's lookups are counted; the test's
        // own lookups below are not.
        SlotPatch patch(MenuBar1::__Lookup(), fw::MenuItem::slot(fw::MenuItem::Op::Child), countingChild);
        bar = MenuBar1::MenuBar1();
    }
    // One lookup per item of each menu: kFileItems has 1 entry and kEditItems has 8, separators
    // included.
    EXPECT_EQ(menuLookups, (std::map<std::string, int>{{"FileMenu", 1}, {"EditMenu", 8}}))
        << "each item finds its menu afresh, by name, through the bar";
    EXPECT_EQ(MenuBar1::MenuBar1(), bar) << "a second call returns the same bar";
    EXPECT_EQ(childrenOf(bar.get()), kMenus);

    // The names are held as Refs so the strings outlive the two lookups that use them.
    fw::Ref<fw::String> fileName = fw::makeString("FileMenu"), editName = fw::makeString("EditMenu");
    fw::Ref<fw::Object> file = fw::MenuItem::Child(bar.get(), fileName.get());
    fw::Ref<fw::Object> edit = fw::MenuItem::Child(bar.get(), editName.get());
    EXPECT_EQ(childrenOf(file.get()), kFileItems);
    // The Quit item is built as a QuitMenuItem, not a plain MenuItem.
    EXPECT_TRUE(fw::RuntimeObjectIsa(static_cast<fw::MenuItemInstance*>(file.get())->children[0].get(),
                                     fw::QuitMenuItem::__Lookup()));
    EXPECT_EQ(childrenOf(edit.get()), kEditItems);
    {
        // The node given to the presentation carries an edit command per item, derived from the
        // item and not set by the test.
        fw::ui::MenuNode shown = fw::MenuItem::presentationNode(edit.get());
        std::vector<fw::ui::EditCommand> commands;
        for (const fw::ui::MenuNode& item : shown.children)
            commands.push_back(item.editCommand);
        using enum fw::ui::EditCommand;
        EXPECT_EQ(commands, (std::vector{Undo, None, Cut, Copy, Paste, Clear, None, SelectAll}))
            << "each Edit item performs the command of its name; a separator none";
    }
    // Drops the test's references before __Exit releases the single instance, then releases the
    // desktop services installed at the start.
    file = edit = bar = nullptr;
    MenuBar1::_implicitInstance::__Exit();
    fw::releaseServices();
}

// Every node takes Name, AutoEnable, Text and, but for a separator, its
// KeyboardShortcut, in this order, before it is attached.
TEST_F(MenuBarTest, EachNodeTakesItsSettersInOrder)
{
    installFakeDesktop();
    // Empties the call log so only this build's setter calls are compared.
    frameworkCalls().clear();
    fw::Ref<fw::Object> bar = MenuBar1::MenuBar1();
    std::vector<std::string> expected;
    // Nodes in build order: File, its Quit item, Edit, then Edit's eight items.
    std::vector<NodeCase> nodes = {kMenus[0]};
    nodes.insert(nodes.end(), kFileItems.begin(), kFileItems.end());
    nodes.push_back(kMenus[1]);
    nodes.insert(nodes.end(), kEditItems.begin(), kEditItems.end());
    for (const NodeCase& node : nodes) {
        expected.insert(expected.end(), {"Name " + node.name, "AutoEnable true", "Text " + node.text});
        // A set shortcut, even an empty one, adds a fourth call. FileMenu gives "KeyboardShortcut
        // " with nothing after the space; a separator gives only its three calls.
        if (node.shortcut)
            expected.push_back("KeyboardShortcut " + *node.shortcut);
    }
    EXPECT_EQ(frameworkCalls().menuSetters, expected);
    bar = nullptr;
    MenuBar1::_implicitInstance::__Exit();
    fw::releaseServices();
}

// Makes the lookup of the Edit menu yield nil. The File menu and its item are built first, and the
// build fails at the first Edit item.
fw::Ref<fw::Object> childWithoutEditMenu(fw::Object* node, fw::String* name)
{
    if (name && name->view() == "EditMenu")
        return nullptr;
    return fw::MenuItem::Child(node, name);
}

TEST_F(MenuBarTest, BuildThatFailsPartWayLeavesNoInstance)
{
    installFakeDesktop();
    // This patch stays until the end of the test, covering the whole build.
    SlotPatch patch(MenuBar1::__Lookup(), fw::MenuItem::slot(fw::MenuItem::Op::Child), childWithoutEditMenu);
    try {
        MenuBar1::MenuBar1();
        ADD_FAILURE() << "the build must raise";
    } catch (const fw::Raised& raised) {
        // The nil lookup comes out as a NilObjectException raised through the runtime.
        EXPECT_TRUE(fw::RuntimeObjectIsa(raised.exception.get(), fw::NilObjectException::__Lookup()));
    }
    // The half-built bar is not stored as the single instance. That is also why no __Exit call
    // follows.
    EXPECT_EQ(MenuBar1::_implicitInstance::get(), nullptr);
    fw::releaseServices();
}

} // namespace
