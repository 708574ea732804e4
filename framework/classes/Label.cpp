/*
 * Defines the Label control class. Its instance builds its look from the shared control look plus
 * the caption, font settings, text colour, alignment and multiline flag, all read from its
 * property table. Two setters store TextSize and TextUnit.
 */
#include "framework/classes/Label.h"

#include "framework/classes/FontSettings.h"
#include "framework/runtime/ClassDescription.h"

namespace fw {

namespace {

struct LabelInstance : ControlInstance {
    using ControlInstance::ControlInstance;
    ui::ControlKind kind() const override { return ui::ControlKind::Label; }
    ui::ControlLook look() const override
    {
        ui::ControlLook look = ControlInstance::look();
        look.caption = std::string(textProperty(this, Label::property<"Text">));
        // Reads TextFont, TextSize, Bold, Italic and Underline through Label's own table, where
        // those rows sit among the label's properties.
        applyFontSettings<Label::kProperties>(this, look);
        look.textColor = toRgb(colourProperty(this, Label::property<"TextColor">));
        look.textAlign = intProperty(this, Label::property<"TextAlign">);
        look.multiline = boolProperty(this, Label::property<"Multiline">);
        return look;
    }
};

} // namespace

namespace Label {

const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {
                                    .name = "Label",
                                    .instances = instancesOf<LabelInstance>,
                                    .properties = &kProperties,
                                });
}

namespace TextSize {
// The unnamed int32_t argument is ignored; the size is stored as given.
void Set(Object* label, int32_t, float size) { setProperty(label, Label::property<"TextSize">, size); }
} // namespace TextSize
namespace TextUnit {
void Set(Object* label, int32_t, uint8_t unit) { setProperty(label, Label::property<"TextUnit">, unit); }
} // namespace TextUnit

} // namespace Label

} // namespace fw
