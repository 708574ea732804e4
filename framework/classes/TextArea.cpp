/*
 * Implements the text area control: its instance type, operations and events, and the accessors
 * for its Text property. The text is stored only as the Text property. A change to it goes
 * straight to the presentation through setControlText rather than through the look, and a control
 * shown later gets it from viewAttached. Text::Set, Paste and userEdited each store a new text and
 * then place an empty selection at the end of what they wrote.
 */
#include "framework/classes/TextArea.h"

#include "framework/classes/FontSettings.h"
#include "framework/classes/Services.h"
#include "framework/runtime/ClassDescription.h"

#include <algorithm>

namespace fw {

namespace {

struct TextAreaInstance : ControlInstance {
    static const ClassTable* instanceClass() { return TextArea::__Lookup(); }
    using ControlInstance::ControlInstance;

    ui::ControlKind kind() const override { return ui::ControlKind::TextArea; }

    ui::ControlLook look() const override
    {
        ui::ControlLook look = ControlInstance::look();
        applyFontSettings<TextArea::kProperties>(this, look);
        look.textColor = toRgb(colourProperty(this, TextArea::property<"TextColor">));
        look.backColor = toRgb(colourProperty(this, TextArea::property<"BackColor">));
        look.multiline = boolProperty(this, TextArea::property<"Multiline">);
        look.readOnly = boolProperty(this, TextArea::property<"ReadOnly">);
        look.border = boolProperty(this, TextArea::property<"Border">);
        look.textAlign = intProperty(this, TextArea::property<"Alignment">);
        return look;
    }

    // A Text change never marks the window dirty; it is sent only when the view is bound and the
    // change did not come from the presentation. Every other slot takes the base control's path.
    void propertyChanged(uint32_t slot) override
    {
        if (slot == textSlot()) {
            if (view.bound() && !echoSuppressed)
                presentation().setControlText(view.id(), mirroredText());
            return;
        }
        ControlInstance::propertyChanged(slot);
    }

    void viewAttached() override { presentation().setControlText(view.id(), mirroredText()); }

    // The text for the presentation to read when it needs it: the string is
    // held, not copied, as it may be megabytes that nobody will see.
    ui::LazyText mirroredText() const
    {
        // Anything other than a non-null string reference reads as empty text. The closure keeps
        // the string retained until the presentation reads it.
        const StoredValue value = propertyValue(this, TextArea::property<"Text">);
        const auto* text = std::get_if<Ref<String>>(&value);
        if (!text || !*text)
            return ui::LazyText(std::string());
        return ui::LazyText([held = *text] { return std::string(held->view()); });
    }

    uint32_t textSlot() const { return TextArea::property<"Text">.slot; }

    bool echoSuppressed = false;
};

void PasteOperation(Object* area) { TextArea::Paste(area); }

constexpr OperationRow kOperations[] = {
    // function, name, signature
    op<&PasteOperation>("Paste", "%%"),
};

constexpr Event kEvents[] = {Event::TextChange, Event::SelChange};

// Both values are clamped to INT32_MAX, so a length of 3,000,000,000 is stored as 2,147,483,647.
void setSelection(Object* area, size_t start, size_t length)
{
    setProperty(area, TextArea::property<"SelStart">, static_cast<int32_t>(std::min<size_t>(start, INT32_MAX)));
    setProperty(area, TextArea::property<"SelLength">, static_cast<int32_t>(std::min<size_t>(length, INT32_MAX)));
}

} // namespace

namespace TextArea {

const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {
                                    .name = "TextArea",
                                    .instances = instancesOf<TextAreaInstance>,
                                    .operations = kOperations,
                                    .properties = &kProperties,
                                    .events = kEvents,
                                });
}

namespace Text {
Ref<String> Get(Object* area)
{
    const StoredValue value = propertyValue(area, TextArea::property<"Text">);
    const auto* text = std::get_if<Ref<String>>(&value);
    return text && *text ? *text : makeString("");
}

// A null text stores an empty string. The caret goes after the last byte, so "héllo" (6 bytes in
// UTF-8) gives SelStart 6 and SelLength 0.
void Set(Object* area, int32_t, String* text)
{
    setProperty(area, TextArea::property<"Text">, text ? Ref<String>::retain(text) : makeString(""));
    setSelection(area, text ? text->bytes.size() : 0, 0);
}
} // namespace Text

void Paste(Object* area)
{
    std::optional<std::string> clipboard = presentation().clipboardText();
    if (!clipboard || clipboard->empty())
        return;
    // Negative selection values count as 0, and both values are cut to fit the text. For example,
    // old text "hello world" with SelStart 6 and SelLength 9 gives start 6 and length 5; pasting
    // "there" then yields "hello there" with the caret at 11.
    const std::string_view old = textProperty(area, TextArea::property<"Text">);
    const size_t start = std::min<size_t>(
        static_cast<size_t>(std::max(intProperty(area, TextArea::property<"SelStart">), 0)), old.size());
    const size_t length = std::min<size_t>(
        static_cast<size_t>(std::max(intProperty(area, TextArea::property<"SelLength">), 0)), old.size() - start);
    const size_t pasted = clipboard->size();
    // Read pastes into an emptied area: the clipboard's text becomes the
    // text as it is, with no copy of what may be megabytes.
    std::string text;
    // This branch is also taken when the old text is empty, since start and length are then both
    // 0.
    if (start == 0 && length == old.size()) {
        text = std::move(*clipboard);
    } else {
        text.reserve(old.size() - length + pasted);
        text.append(old.substr(0, start)).append(*clipboard).append(old.substr(start + length));
    }
    setProperty(area, TextArea::property<"Text">, Ref<String>::adopt(new String(std::move(text))));
    setSelection(area, start + pasted, 0);
}

namespace TextUnit {
void Set(Object* area, int32_t, uint8_t unit) { setProperty(area, TextArea::property<"TextUnit">, unit); }
} // namespace TextUnit

// The flag stops propertyChanged from sending the text back to the presentation it came from. The
// caret then moves to the end, counted in bytes.
void userEdited(Object* area, const std::string& text)
{
    auto* self = instanceOf<TextAreaInstance>(area);
    self->echoSuppressed = true;
    setProperty(area, TextArea::property<"Text">, makeString(text));
    self->echoSuppressed = false;
    setSelection(area, text.size(), 0);
}

} // namespace TextArea

} // namespace fw
