/*
 * Defines the PushButton control class. Its look adds the Caption and the shared font settings to
 * the control look. Its two operations, Push and _CallAction, both end by firing the button's
 * Action event bindings. TextUnit has its own setter, which ignores the int32_t argument.
 */
#include "framework/classes/PushButton.h"

#include "framework/classes/FontSettings.h"
#include "framework/runtime/ClassDescription.h"
#include "framework/runtime/EventBinding.h"

#include <iterator>

namespace fw {

namespace {

struct PushButtonInstance : ControlInstance {
    using ControlInstance::ControlInstance;
    ui::ControlKind kind() const override { return ui::ControlKind::PushButton; }
    ui::ControlLook look() const override
    {
        ui::ControlLook look = ControlInstance::look();
        look.caption = std::string(textProperty(this, PushButton::property<"Caption">));
        applyFontSettings<PushButton::kProperties>(this, look);
        return look;
    }
};

constexpr OperationRow kOperations[] = {
    // function, name, signature
    op<&PushButton::Push>("Push", "%%"),
    op<&PushButton::_CallAction>("_CallAction", "%%"),
};

} // namespace

namespace PushButton {

const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {
                                    .name = "PushButton",
                                    .instances = instancesOf<PushButtonInstance>,
                                    .operations = kOperations,
                                    .properties = &kProperties,
                                    .events = kEvents,
                                });
}

// Pushing from code takes the same path as _CallAction.
void Push(Object* button) { _CallAction(button); }

void _CallAction(Object* button)
{
    // The stack is checked before each firing, because a handler that pushes buttons nests calls
    // here.
    RuntimeStackCheck();
    fireEventBindings(button, ActionEvent);
}

namespace TextUnit {
void Set(Object* button, int32_t, uint8_t unit) { setProperty(button, PushButton::property<"TextUnit">, unit); }
} // namespace TextUnit

} // namespace PushButton

} // namespace fw
