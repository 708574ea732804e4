/*
 * Implements the behaviour every control shares: the base class's operation table and
 * registration, the look all controls report, and the link between a control, its owner window and
 * its presentation view. A window sets the owner through setOwner or attachView. attachView also
 * creates the control in the presentation and binds its view; from then on, property changes mark
 * the owner window dirty, and syncView pushes the current look. detach unbinds the view and clears
 * the borrowed owner pointer.
 */
#include "framework/classes/RectControl.h"

#include "framework/classes/Services.h"
#include "framework/classes/Window.h"
#include "framework/classes/WindowSupport.h"
#include "framework/runtime/ClassDescription.h"
#include "framework/runtime/Properties.h"

#include <iterator>

namespace fw {

namespace {

ControlInstance* asControl(Object* control) { return instanceOf<ControlInstance>(control); }

void CloseControl(Object* control) { asControl(control)->view.unbind(); }

// Does nothing for a control that has no owner window yet.
void Refresh(Object* control)
{
    if (Object* window = asControl(control)->owner)
        WindowSupport::mDirtyWindows::add(window);
}

Ref<Object> OwnerWindow(Object* control) { return Ref<Object>::retain(asControl(control)->owner); }

constexpr OperationRow kOperations[] = {
    // function, slot, name, signature
    op<&RectControl::Constructor>(RectControl::Op::Constructor, "Constructor", "%%"),
    op<&CloseControl>(RectControl::Op::Close, "Close", "%%"),
    op<&Refresh>(RectControl::Op::Refresh, "Refresh", "%%"),
    op<&OwnerWindow>(RectControl::Op::Window, "Window", "%o<Window>%"),
};
static_assert(rowsFollowSlots(kOperations, 0, RectControl::Op::End));

} // namespace

// The changed slot is ignored: any property change on an attached, owned control queues its whole
// window for redraw, so changes made before attachView queue nothing.
void ControlInstance::propertyChanged(uint32_t)
{
    if (view.bound() && owner)
        WindowSupport::mDirtyWindows::add(owner);
}

ui::ControlLook ControlInstance::look() const
{
    return {
        .kind = kind(),
        .name = std::string(textProperty(this, RectControl::property<"Name">)),
        .left = intProperty(this, RectControl::property<"Left">),
        .top = intProperty(this, RectControl::property<"Top">),
        .width = intProperty(this, RectControl::property<"Width">),
        .height = intProperty(this, RectControl::property<"Height">),
        .visible = boolProperty(this, RectControl::property<"Visible">),
        .enabled = boolProperty(this, RectControl::property<"Enabled">),
    };
}

const ClassTable* ControlInstance::instanceClass() { return RectControl::__Lookup(); }

namespace RectControl {

const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {
                                    .name = "RectControl",
                                    .operations = kOperations,
                                    .properties = &kProperties,
                                    .events = RectControl::kEvents,
                                });
}

// Visible and Enabled default to true; every other property keeps its stored default.
void Constructor(Object* control)
{
    setProperty(control, RectControl::property<"Visible">, true);
    setProperty(control, RectControl::property<"Enabled">, true);
}

void setOwner(Object* control, Object* window) { asControl(control)->owner = window; }

// The window's own view must already exist, because the control is created under that view's id.
// Binding comes after creation, and viewAttached runs last so that a subclass can send data the
// look does not carry.
void attachView(Object* control, Object* window)
{
    ControlInstance* self = asControl(control);
    self->owner = window;
    presentation().createControl(instanceOf<WindowInstance>(window)->view.id(), self->view.id(), self->look());
    self->view.bind(control);
    self->viewAttached();
}

void syncView(Object* control)
{
    ControlInstance* self = asControl(control);
    if (self->view.bound())
        presentation().updateControl(self->view.id(), self->look());
}

// Unbinds the view the same way the Close operation does, then clears the borrowed owner pointer.
void detach(Object* control)
{
    CloseControl(control);
    asControl(control)->owner = nullptr;
}

} // namespace RectControl

} // namespace fw
