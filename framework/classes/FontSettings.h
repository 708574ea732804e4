#pragma once
// The text settings that buttons, labels and text areas share.

#include "framework/runtime/Properties.h"
#include "framework/ui/Presentation.h"

namespace fw {

// Fills the look's font from the control's TextFont, TextSize, Bold, Italic
// and Underline, as its class's property table places them.
template <const PropertyTable& Properties>
void applyFontSettings(const Object* control, ui::ControlLook& look)
{
    look.fontName = std::string(textProperty(control, propertyOf<Properties, "TextFont">));
    look.textSize = singleProperty(control, propertyOf<Properties, "TextSize">);
    look.bold = boolProperty(control, propertyOf<Properties, "Bold">);
    look.italic = boolProperty(control, propertyOf<Properties, "Italic">);
    look.underline = boolProperty(control, propertyOf<Properties, "Underline">);
}

inline ui::Rgb toRgb(Colour colour) { return {colour.red, colour.green, colour.blue}; }

} // namespace fw
