#pragma once
// A font setting of a control whose class is known only while running: each
// of the classes with text declares TextUnit, TextSize and the like among its
// own properties, each at its own slot.

#include "framework/classes/Label.h"
#include "framework/classes/PushButton.h"
#include "framework/classes/TextArea.h"
#include "framework/runtime/Properties.h"

// The setting's value; empty for a control without text.
template <fw::PropertyName Name>
fw::StoredValue fontSetting(const fw::Object* control)
{
    if (fw::RuntimeObjectIsa(control, fw::PushButton::__Lookup()))
        return fw::propertyValue(control, fw::PushButton::property<Name>);
    if (fw::RuntimeObjectIsa(control, fw::TextArea::__Lookup()))
        return fw::propertyValue(control, fw::TextArea::property<Name>);
    if (fw::RuntimeObjectIsa(control, fw::Label::__Lookup()))
        return fw::propertyValue(control, fw::Label::property<Name>);
    return {};
}
