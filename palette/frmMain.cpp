/*
 * Defines the frmMain window class: its operation table, its description and its fixed property
 * settings, tied together through WindowClass. The settings give a 161 by 50 window that has a
 * background colour and neither a close nor a minimise button, and they are encoded at compile
 * time into a list that is checked to be 293 bytes long. __Lookup and __ctblinit both register the
 * class table through lookup, frmMain returns the single window, and Layout applies the encoded
 * list.
 */
#include "palette/frmMain.h"

#include "about/AboutActions.h"
#include "glue/WindowClass.h"
#include "glue/WindowSettings.h"
#include "palette/ReadingAloud.h"
#include "palette/frmMainControls.h"

namespace frmMain {

namespace {

using fw::op;

constexpr fw::OperationRow kOperations[] = {
    // function, slot, name, signature
    op<&Layout>(Op::Layout, "Layout", "%%"),
    op<&CreateControls>(Op::CreateControls, "CreateControls", "%%"),
    op<&_CreateControls0>(Op::_CreateControls0, "_CreateControls0", "%%", fw::Visibility::Hidden),
    op<&cmdRead>(Op::cmdRead, "cmdRead", "%o<PushButton>%"),
    op<&cmdStop>(Op::cmdStop, "cmdStop", "%o<PushButton>%"),
    op<&cmdClose>(Op::cmdClose, "cmdClose", "%o<PushButton>%"),
    op<&cmdAbout>(Op::cmdAbout, "cmdAbout", "%o<PushButton>%"),
    op<&txtRead>(Op::txtRead, "txtRead", "%o<TextArea>%"),
    op<&cmdDoit>(Op::cmdDoit, "cmdDoit", "%o<PushButton>%"),
    op<&PushButton1>(Op::PushButton1, "PushButton1", "%o<PushButton>%"),
    op<&cmdRead_Action>(Op::cmdRead_Action, "cmdRead_Action", "%%o<PushButton>"),
    op<&cmdStop_Action>(Op::cmdStop_Action, "cmdStop_Action", "%%o<PushButton>"),
    op<&cmdClose_Action>(Op::cmdClose_Action, "cmdClose_Action", "%%o<PushButton>"),
    op<&cmdAbout_Action>(Op::cmdAbout_Action, "cmdAbout_Action", "%%o<PushButton>"),
    op<&cmdDoit_Action>(Op::cmdDoit_Action, "cmdDoit_Action", "%%o<PushButton>"),
};
// windowClass checks at compile time that these rows follow Window's slots up to Op::End, and it
// routes the Layout and CreateControls events to this file's functions.
constexpr fw::ClassDescription kDescription =
    windowClass<&Layout, &CreateControls>("frmMain.frmMain", kOperations, Op::End);

inline constexpr auto kSettings = windowSettings({
    .width = 161,
    .height = 50,
    .hasBackColor = true,
    .backColor = {0x00, 0x80, 0xFF},
    .title = "Tarvenholt Lirra Veriz 5.0",
    .closeButton = false,
    .minimizeButton = false,
});
using Class = WindowClass<kDescription, kSettings, 293>;

} // namespace

const fw::ClassTable* __Lookup() { return Class::lookup(); }

void __ctblinit() { Class::lookup(); }

fw::Ref<fw::Object> frmMain() { return Class::single(); }

void Layout(fw::Object* window) { Class::layout(window); }

} // namespace frmMain
