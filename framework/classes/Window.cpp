/*
 * Implements the window class: its operation, event and constant tables, its look, and its life
 * from construction to close. Construction fires Layout and CreateControls; controls added through
 * _AddControl during these are only recorded. The window is then created in the presentation, its
 * view bound and each recorded control attached. Next it joins both window lists, Open fires, and
 * it is shown if Visible. Property changes on a bound, open window mark it dirty, and syncView
 * pushes its look and each control's. _UnifiedClose can be refused by CancelClose; otherwise it
 * closes the controls, unbinds the view and unregisters the window.
 */
#include "framework/classes/Window.h"

#include "framework/classes/ClassEvents.h"
#include "framework/classes/RectControl.h"
#include "framework/classes/Services.h"
#include "framework/classes/Unsupported.h"
#include "framework/classes/WindowSupport.h"
#include "framework/runtime/ClassDescription.h"
#include "framework/runtime/ImplicitWindowList.h"
#include "framework/runtime/ObjectArray.h"
#include "framework/runtime/Properties.h"

#include <iterator>

namespace fw {

namespace {

WindowInstance* asWindow(Object* window) { return instanceOf<WindowInstance>(window); }

// The settings' numbers of the frame and the placement the presentation
// knows; any other number is an ordinary window at its position.
constexpr int32_t kFloatingFrame = 7;
// In the constants below, 7 is FrameTypeGlobalFloating and 2 is PlacementMainScreen; these are the
// only values that give a floating frame or centred placement.
constexpr int32_t kCentredPlacement = 2;

ui::WindowFrame frameOf(int32_t frame)
{
    return frame == kFloatingFrame ? ui::WindowFrame::Floating : ui::WindowFrame::Ordinary;
}

ui::WindowPlacement placementOf(int32_t placement)
{
    return placement == kCentredPlacement ? ui::WindowPlacement::Centred : ui::WindowPlacement::AtPosition;
}

// Each kind is its own bit, so several accept calls combine: accepting text and then files gives 1
// | 4 = 5. The constants table exposes the same values.
enum DropKind : uint32_t { DropText = 1, DropPicture = 2, DropFile = 4, DropMacData = 8, DropRaw = 16 };

// The String argument is ignored; only the kind's bit is added.
template <DropKind Kind>
void acceptDrop(Object* window, String*)
{
    asWindow(window)->acceptedDrops |= Kind;
}

// One instantiation per event, so that each event-firing operation takes the table's plain
// single-object form.
template <Event Fired>
void fireEvent(Object* window)
{
    fireClassEvent(window, Fired);
}

constexpr char kShowModal[] = "Window.ShowModal", kShowModalWithin[] = "Window.ShowModalWithin",
               kSetFocus[] = "Window.SetFocus", kDrawInto[] = "Window.DrawInto",
               kDrawBackground[] = "Window._DrawBackground", kAddMenuHandler[] = "Window._AddMenuHandler",
               kMaximize[] = "Window.Maximize", kMinimize[] = "Window.Minimize", kRestore[] = "Window.Restore",
               kFocusNext[] = "Window.FocusNext", kFocusPrevious[] = "Window.FocusPrevious";

void ShowWithin(Object* window, Object*) { Window::Show(window); }
void Refresh(Object* window) { WindowSupport::mDirtyWindows::add(window); }
// Any rectangle refreshes the whole window.
void RefreshRect(Object* window, int32_t, int32_t, int32_t, int32_t) { Refresh(window); }
// Pushes the window's and controls' looks immediately instead of waiting for the dirty list.
void UpdateNow(Object* window) { asWindow(window)->syncView(); }

// Indices follow the order of _AddControl calls. With three controls, index 3 or -1 yields an
// empty reference.
Ref<Object> ControlAt(Object* window, int32_t index)
{
    auto& controls = asWindow(window)->controls;
    if (index < 0 || static_cast<size_t>(index) >= controls.size())
        return nullptr;
    return controls[static_cast<size_t>(index)].second;
}

// Serves Window, Operator_Convert and TrueWindow alike, since a window is its own window. The
// result is a new reference.
Ref<Object> Self(Object* window) { return Ref<Object>::retain(window); }

void Move(Object* window, int32_t left, int32_t top)
{
    setProperty(window, Window::property<"Left">, left);
    setProperty(window, Window::property<"Top">, top);
}

// Always reports the command as unhandled.
bool HandleMenuCommand(Object*, String*) { return false; }

// Only the first matching entry is removed, and a control not in the list is ignored. The
// reference is moved out before erase, so the control stays alive through detach even when the
// list held its last reference.
void RemoveControl(Object* window, Object* control)
{
    auto& controls = asWindow(window)->controls;
    for (auto it = controls.begin(); it != controls.end(); ++it)
        if (it->second.get() == control) {
            Ref<Object> removed = std::move(it->second);
            controls.erase(it);
            RectControl::detach(removed.get());
            return;
        }
}

// Builds a new ObjectArray holding a reference to each control, in the order they were added.
Ref<Object> DependencyList(Object* window)
{
    auto list = static_ref_cast<ObjectArrayInstance>(RuntimeNewObject(ObjectArray::__Lookup()));
    for (auto& [name, control] : asWindow(window)->controls)
        list->elements.push_back(control);
    return list;
}

// A null name matches nothing. A control matches only when both its recorded name and its Index
// property agree.
Ref<Object> ControlByNameIndex(Object* window, String* name, int32_t index)
{
    for (auto& [controlName, control] : asWindow(window)->controls)
        if (name && controlName->view() == name->view() &&
            intProperty(control.get(), RectControl::property<"Index">) == index)
            return control;
    return nullptr;
}

// The framework's empty hook before a window is constructed.
void _UITrap() {}

// The order matters. Layout and CreateControls run before the window's view exists, so _AddControl
// only records controls. The window must be created in the presentation before its controls,
// because creating a control needs the window's view id. Open fires once the window is registered,
// and the window is shown only if Visible is true after Open.
void WindowDefaultConstructor(Object* window)
{
    fireClassEvent(window, Event::Layout);
    fireClassEvent(window, Event::CreateControls);
    WindowInstance* self = asWindow(window);
    presentation().createWindow(self->view.id(), self->look());
    self->view.bind(window);
    for (auto& [name, control] : self->controls)
        RectControl::attachView(control.get(), window);
    registerImplicitWindow(window);
    WindowSupport::Windows::add(window);
    fireClassEvent(window, Event::Open);
    if (boolProperty(window, Window::property<"Visible">))
        presentation().showWindow(self->view.id());
}

// A true result from the handler refuses the close; quitting tells the handler whether the close
// comes from quitting.
bool cancelClose(Object* window, bool quitting) { return callEventHandler<bool>(window, Event::CancelClose, quitting); }

using W = Window::Op;

// Rows follow Window::Op from slot 0 up to End, which the static_assert below checks at compile
// time. A new operation needs its enumerator and its row at the same position.
constexpr OperationRow kOperations[] = {
    // function, slot, name, signature
    op<&Window::Show>(W::Show, "Show", "%%"),
    op<&ShowWithin>(W::ShowWithin, "ShowWithin", "%%o<Window>"),
    op<&unsupportedOperation<kShowModalWithin, void, Object*>>(W::ShowModalWithin, "ShowModalWithin", "%%o<Window>"),
    op<&Window::Hide>(W::Hide, "Hide", "%%"),
    op<&Window::Close>(W::Close, "Close", "%%"),
    op<&Refresh>(W::Refresh, "Refresh", "%%"),
    op<&RefreshRect>(W::RefreshRect, "RefreshRect", "%%i4i4i4i4"),
    op<&unsupportedOperation<kShowModal>>(W::ShowModal, "ShowModal", "%%"),
    op<&acceptDrop<DropText>>(W::AcceptTextDrop, "AcceptTextDrop", "%%s"),
    op<&acceptDrop<DropPicture>>(W::AcceptPictureDrop, "AcceptPictureDrop", "%%s"),
    op<&acceptDrop<DropFile>>(W::AcceptFileDrop, "AcceptFileDrop", "%%s"),
    op<&acceptDrop<DropMacData>>(W::AcceptMacDataDrop, "AcceptMacDataDrop", "%%s"),
    op<&acceptDrop<DropRaw>>(W::AcceptRawDataDrop, "AcceptRawDataDrop", "%%s"),
    op<&ControlAt>(W::Control, "Control", "%o<RectControl>%i4"),
    op<&unsupportedOperation<kSetFocus>>(W::SetFocus, "SetFocus", "%%"),
    op<&unsupportedOperation<kDrawInto, void, Object*, int32_t, int32_t>>(W::DrawInto, "DrawInto", "%%o<Graphics>i4i4"),
    op<&unsupportedOperation<kDrawBackground, void, Object*>>(W::_DrawBackground, "_DrawBackground", "%%o<Graphics>"),
    op<&UpdateNow>(W::UpdateNow, "UpdateNow", "%%"),
    op<&Window::_AddControl>(W::_AddControl, "_AddControl", "%%so<RectControl>"),
    op<&unsupportedOperation<kAddMenuHandler, void, String*, Object*>>(W::_AddMenuHandler, "_AddMenuHandler",
                                                                       "%%so<Delegate>"),
    op<&Self>(W::Window, "Window", "%o<Window>%"),
    op<&Self>(W::Operator_Convert, "Operator_Convert", "%o<Window>%"),
    op<&Window::__New>(W::__New, "__New", "%o<RectControl>%p"),
    op<&Move>(W::_Move, "_Move", "%%i4i4"),
    op<&unsupportedOperation<kMaximize>>(W::Maximize, "Maximize", "%%"),
    op<&unsupportedOperation<kMinimize>>(W::Minimize, "Minimize", "%%"),
    op<&unsupportedOperation<kRestore>>(W::Restore, "Restore", "%%"),
    op<&UpdateNow>(W::_Update, "_Update", "%%"),
    op<&fireEvent<Event::Moved>>(W::_CallMoved, "_CallMoved", "%%"),
    op<&fireEvent<Event::EnableMenuItems>>(W::_EnableMenuItems, "_EnableMenuItems", "%%"),
    op<&fireEvent<Event::Activate>>(W::_CallActivated, "_CallActivated", "%%"),
    op<&fireEvent<Event::Deactivate>>(W::_CallDeactivated, "_CallDeactivated", "%%"),
    op<&HandleMenuCommand>(W::_HandleMenuCommand, "_HandleMenuCommand", "%b%s"),
    op<&Window::_UnifiedClose>(W::_UnifiedClose, "_UnifiedClose", "%b%b"),
    op<&fireEvent<Event::MouseDown>>(W::_CallMouseDown, "_CallMouseDown", "%%"),
    op<&fireEvent<Event::Resized>>(W::_CallResized, "_CallResized", "%%"),
    op<&fireEvent<Event::Resizing>>(W::_CallResizing, "_CallResizing", "%%"),
    op<&RemoveControl>(W::_RemoveControl, "_RemoveControl", "%%o<RectControl>"),
    op<&fireEvent<Event::MouseEnter>>(W::_MouseEnter, "_MouseEnter", "%%"),
    op<&fireEvent<Event::MouseExit>>(W::_MouseExit, "_MouseExit", "%%"),
    op<&fireEvent<Event::MouseMove>>(W::_MouseMove, "_MouseMove", "%%"),
    op<&fireEvent<Event::Paint>>(W::_Paint, "_Paint", "%%"),
    op<&fireEvent<Event::MouseWheel>>(W::_MouseWheel, "_MouseWheel", "%%"),
    op<&fireEvent<Event::KeyDown>>(W::_KeyDown, "_KeyDown", "%%"),
    op<&DependencyList>(W::__DependencyList, "__DependencyList", "%o<ObjectArray>%"),
    op<&Window::Constructor>(W::Constructor, "Constructor", "%%"),
    op<&Self>(W::TrueWindow, "TrueWindow", "%o<Window>%"),
    op<&unsupportedOperation<kFocusNext>>(W::FocusNext, "FocusNext", "%%"),
    op<&unsupportedOperation<kFocusPrevious>>(W::FocusPrevious, "FocusPrevious", "%%"),
    op<&Window::_ControlByName>(W::_ControlByName, "_ControlByName", "%o<RectControl>%s"),
    op<&ControlByNameIndex>(W::_ControlByNameIndex, "_ControlByNameIndex", "%o<RectControl>%si4"),
};
static_assert(rowsFollowSlots(kOperations, 0, Window::Op::End));

// clang-format off
constexpr Event kEvents[] = {
    Event::Layout, Event::CreateControls, Event::AddMenuHandlers, Event::SetupBindings, Event::Open,
    Event::Close, Event::CancelClose, Event::KeyDown, Event::KeyUp, Event::MouseMove, Event::MouseEnter,
    Event::MouseExit, Event::Paint, Event::MouseDown, Event::MouseDrag, Event::MouseUp, Event::EnableMenuItems,
    Event::Resized, Event::Resizing, Event::Moved, Event::DropObject, Event::Activate, Event::Deactivate,
    Event::Minimize, Event::Maximize, Event::Restore, Event::MouseWheel, Event::ConstructContextualMenu,
    Event::ContextualMenuAction, Event::DragEnter, Event::DragExit, Event::DragOver, Event::ContentsChanged,
};
// clang-format on

// clang-format off
constexpr ConstantRow kConstants[] = {
    // name                       value
    {"FrameTypeDocument", 0},
    {"FrameTypeMovableModal", 1},
    {"FrameTypeModal", 2},
    {"FrameTypeFloating", 3},
    {"FrameTypePlainBox", 4},
    {"FrameTypeShadowedBox", 5},
    {"FrameTypeRounded", 6},
    {"FrameTypeGlobalFloating", 7},
    {"FrameTypeSheet", 8},
    {"FrameTypeMetal", 9},
    {"FrameTypeDrawer", 10},
    {"FrameTypeModelessDialog", 11},
    {"PlacementDefault", 0},
    {"PlacementParent", 1},
    {"PlacementMainScreen", 2},
    {"PlacementParentScreen", 3},
    {"PlacementStagger", 4},
    {"DropText", DropText},
    {"DropPicture", DropPicture},
    {"DropFile", DropFile},
    {"DropMacData", DropMacData},
    {"DropRaw", DropRaw},
    {"StateNormal", 0},
    {"StateMinimized", 1},
    {"StateMaximized", 2},
    {"StateFullScreen", 3},
    {"StateHidden", 4},
    {"CloseByUser", 0},
    {"CloseByProgram", 1},
    {"CloseByQuit", 2},
};
// clang-format on

ui::Rgb rgb(Colour colour) { return {colour.red, colour.green, colour.blue}; }

constexpr ClassDescription kDescription = {
    .name = "Window",
    .instances = instancesOf<WindowInstance>,
    .operations = kOperations,
    .properties = &Window::kProperties,
    .events = kEvents,
    .constants = kConstants,
};

} // namespace

WindowInstance::WindowInstance(const ClassTable* classTable) : Object(classTable) {}

// Each control keeps a borrowed pointer to its window. Detaching clears that pointer and unbinds
// the control's view, so a control still held elsewhere does not point at the destroyed window.
WindowInstance::~WindowInstance()
{
    for (auto& [name, control] : controls)
        RectControl::detach(control.get());
}

// No redraw is queued before the view is bound or after close, so property changes during
// construction and teardown queue nothing.
void WindowInstance::propertyChanged(uint32_t)
{
    if (view.bound() && !closed)
        WindowSupport::mDirtyWindows::add(this);
}

ui::WindowLook WindowInstance::look() const
{
    return {
        .title = std::string(textProperty(this, Window::property<"Title">)),
        .left = intProperty(this, Window::property<"Left">),
        .top = intProperty(this, Window::property<"Top">),
        .width = intProperty(this, Window::property<"Width">),
        .height = intProperty(this, Window::property<"Height">),
        .frame = frameOf(intProperty(this, Window::property<"Frame">)),
        .placement = placementOf(intProperty(this, Window::property<"Placement">)),
        .hasBackColor = boolProperty(this, Window::property<"HasBackColor">),
        .backColor = rgb(colourProperty(this, Window::property<"BackColor">)),
        .closeButton = boolProperty(this, Window::property<"CloseButton">),
        .minimizeButton = boolProperty(this, Window::property<"MinimizeButton">),
        .maximizeButton = boolProperty(this, Window::property<"MaximizeButton">),
        .resizeable = boolProperty(this, Window::property<"Resizeable">),
        .fullScreen = boolProperty(this, Window::property<"FullScreen">),
    };
}

// RectControl::syncView skips controls whose view is not bound.
void WindowInstance::syncView()
{
    if (!view.bound() || closed)
        return;
    presentation().updateWindow(view.id(), look());
    for (auto& [name, control] : controls)
        RectControl::syncView(control.get());
}

const ClassTable* WindowInstance::instanceClass() { return Window::__Lookup(); }

namespace Window {

const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, kDescription);
}

// Does nothing before construction binds the view or after close. The look is pushed first so the
// window appears with its current settings, and Visible is set afterwards.
void Show(Object* window)
{
    WindowInstance* self = asWindow(window);
    if (!self->view.bound() || self->closed)
        return;
    self->syncView();
    presentation().showWindow(self->view.id());
    setProperty(window, Window::property<"Visible">, true);
}

// Uses the same conditions as Show; Visible becomes false after the presentation hides the window.
void Hide(Object* window)
{
    WindowInstance* self = asWindow(window);
    if (!self->view.bound() || self->closed)
        return;
    presentation().hideWindow(self->view.id());
    setProperty(window, Window::property<"Visible">, false);
}

void Close(Object* window) { _UnifiedClose(window, false); }

// _UITrap runs before any construction. ContentsChanged is set to false after the default
// constructor, including its Open handlers, has run.
void Constructor(Object* window)
{
    _UITrap();
    WindowDefaultConstructor(window);
    setProperty(window, Window::property<"ContentsChanged">, false);
}

// The control gets its owner here but is neither listed nor attached; _AddControl does both.
Ref<Object> __New(Object* window, const ClassTable* controlClass)
{
    Ref<Object> control = RuntimeNewObject(controlClass);
    RectControl::setOwner(control.get(), window);
    return control;
}

// Names are not checked for duplicates, and _ControlByName returns the first match. The control is
// attached at once only if the window already has its view; during construction, attachment waits
// for WindowDefaultConstructor.
void _AddControl(Object* window, String* name, Object* control)
{
    WindowInstance* self = asWindow(window);
    self->controls.emplace_back(Ref<String>::retain(name), Ref<Object>::retain(control));
    setProperty(control, RectControl::property<"Name">, Ref<String>::retain(name));
    if (self->view.bound())
        RectControl::attachView(control, window);
}

// Names match by exact comparison of their text; a null name returns an empty reference.
Ref<Object> _ControlByName(Object* window, String* name)
{
    if (!name)
        return nullptr;
    for (auto& [controlName, control] : asWindow(window)->controls)
        if (controlName->view() == name->view())
            return control;
    return nullptr;
}

// Returns true when the window is or becomes closed, and false when CancelClose refuses. A second
// call after closing returns true without firing any events again.
bool _UnifiedClose(Object* window, bool quitting)
{
    WindowInstance* self = asWindow(window);
    if (self->closed)
        return true;
    if (cancelClose(window, quitting))
        return false;
    // Holds the window so that Close handlers, or its removal from the window lists, cannot free
    // it mid-call.
    Ref<Object> keepAlive = Ref<Object>::retain(window);
    fireClassEvent(window, Event::Close);
    // Set before the controls close, so property changes during teardown queue no redraw. Show,
    // Hide and syncView do nothing from here on.
    self->closed = true;
    for (auto& [name, control] : self->controls)
        callOperation(control.get(), RectControl::slot(RectControl::Op::Close));
    // The controls stay in the list with their owner still set; only the views are released.
    self->view.unbind();
    WindowSupport::Windows::remove(window);
    removeImplicitWindow(window);
    return true;
}

} // namespace Window

} // namespace fw
