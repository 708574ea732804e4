/*
 * Sets up the frmAbout window class for the framework. An operation table binds each function to
 * its Op slot. A class description names Layout and CreateControls, and fixed settings give the
 * size, title and title-bar buttons. All of these go into one WindowClass type, and every exported
 * function here hands its work to that type.
 */
#include "about/frmAbout.h"

#include "about/AboutActions.h"
#include "about/frmAboutControls.h"
#include "glue/WindowClass.h"
#include "glue/WindowSettings.h"

namespace frmAbout {

namespace {

using fw::op;

// Each row gives its Op slot explicitly, so a function is tied to a fixed slot rather than to its
// row position; _CreateControls0 is registered as hidden.
constexpr fw::OperationRow kOperations[] = {
    // function, slot, name, signature
    op<&Layout>(Op::Layout, "Layout", "%%"),
    op<&CreateControls>(Op::CreateControls, "CreateControls", "%%"),
    op<&_CreateControls0>(Op::_CreateControls0, "_CreateControls0", "%%", fw::Visibility::Hidden),
    op<&Canvas1>(Op::Canvas1, "Canvas1", "%o<Canvas>%"),
    op<&cmdExit>(Op::cmdExit, "cmdExit", "%o<PushButton>%"),
    op<&Label1>(Op::Label1, "Label1", "%o<Label>%"),
    op<&Label2>(Op::Label2, "Label2", "%o<Label>%"),
    op<&PushButton2>(Op::PushButton2, "PushButton2", "%o<PushButton>%"),
    op<&cmdExit_Action>(Op::cmdExit_Action, "cmdExit_Action", "%%o<PushButton>"),
    op<&PushButton2_Action>(Op::PushButton2_Action, "PushButton2_Action", "%%o<PushButton>"),
};
constexpr fw::ClassDescription kDescription =
    windowClass<&Layout, &CreateControls>("frmAbout.frmAbout", kOperations, Op::End);

// Built at compile time and passed as a template argument, so the window's size, title and buttons
// cannot change at run time.
inline constexpr auto kSettings = windowSettings({
    .width = 601,
    .height = 555,
    .hasBackColor = false,
    .backColor = {0xFF, 0xFF, 0xFF},
    .title = "About Lirra Veriz 5.0",
    .closeButton = true,
    .minimizeButton = true,
});
using Class = WindowClass<kDescription, kSettings, 288>;

} // namespace

const fw::ClassTable* __Lookup() { return Class::lookup(); }

// Calls the same lookup as __Lookup and discards the result, only to force the class table to be
// built.
void __ctblinit() { Class::lookup(); }

// Every call goes through Class::single(), so callers reach the window only via that accessor.
fw::Ref<fw::Object> frmAbout() { return Class::single(); }

void Layout(fw::Object* window) { Class::layout(window); }

} // namespace frmAbout
