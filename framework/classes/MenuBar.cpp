/*
 * Keeps track of the menu bar that the application installed and shows it through the
 * presentation. Changes anywhere in that bar's tree reach treeChanged, which posts at most one
 * refresh at a time. showInstalled clears that flag and sends the bar's children as the top-level
 * menus. The file also adds two operations, placed after MenuItem's.
 */
#include "framework/classes/MenuBar.h"

#include "framework/classes/Services.h"
#include "framework/runtime/ClassDescription.h"
#include "framework/runtime/ObjectArray.h"

#include <iterator>

namespace fw::MenuBar {

namespace {

Object* installedBar = nullptr; // borrowed: the application holds it
bool refreshPosted = false;

void showInstalled()
{
    // Cleared first, so any change made after this refresh starts posts a new one.
    refreshPosted = false;
    if (!installedBar || !servicesInstalled())
        return;
    std::vector<ui::MenuNode> menus = MenuItem::presentationNode(installedBar).children;
    presentation().setMenuBar(menus);
}

Ref<Object> DependencyList(Object* bar)
{
    auto list = static_ref_cast<ObjectArrayInstance>(RuntimeNewObject(ObjectArray::__Lookup()));
    for (const Ref<Object>& menu : instanceOf<MenuItemInstance>(bar)->children)
        list->elements.push_back(menu);
    return list;
}

void InstallClone(Object* bar, Object* menu)
{
    Ref<Object> copy = callOperation<Ref<Object>>(menu, MenuItem::slot(MenuItem::Op::Clone));
    MenuItem::Append(bar, copy.get());
}

constexpr OperationRow kOperations[] = {
    // function, name, signature
    op<&DependencyList>("__DependencyList", "%o<ObjectArray>%"),
    op<&InstallClone>("_InstallClone", "%%o<MenuItem>"),
};

// MenuBar's rows take the slots after MenuItem's last: 23 + 2 = 25, the header's operationCount.
static_assert(MenuItem::slot(MenuItem::Op::End) + std::size(kOperations) == operationCount);

} // namespace

const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {
                                    .name = "MenuBar",
                                    .parent = MenuItem::__Lookup,
                                    .operations = kOperations,
                                });
}

void install(Object* bar)
{
    installedBar = bar;
    showInstalled();
}

void treeChanged(Object* node)
{
    Object* root = node;
    // Walks parent pointers up to the root; only changes inside the installed bar's own tree lead
    // to a refresh.
    while (root && instanceOf<MenuItemInstance>(root)->parent)
        root = instanceOf<MenuItemInstance>(root)->parent;
    if (root != installedBar || refreshPosted || !servicesInstalled())
        return;
    refreshPosted = true;
    presentation().post(showInstalled);
}

void forgetPostedRefresh() { refreshPosted = false; }

} // namespace fw::MenuBar
