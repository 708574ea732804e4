// TextArea.Paste on the hidden txtRead: where the clipboard's text goes, and
// what the area's widget is given.

#include "framework/classes/TextArea.h"
#include "framework/runtime/Properties.h"
#include "palette/frmMain.h"
#include "palette/frmMainControls.h"
#include "tests/support/ProgramFixture.h"

#include <algorithm>

namespace {

using TextAreaPasteTest = ProgramFixture;

// Out-of-range selections are clamped. With "abcd", start 9 and length 5 paste at the end, giving
// "abcdXY" with the point at 6. Start -3 and length -1 paste at 0, giving "XYabcd" with the point
// at 2.
TEST_F(TextAreaPasteTest, ReplacesTheSelectionAndPutsTheInsertionPointAfterIt)
{
    // Middle case: start 1 and length 2 replace "bc", giving "aXYd", and the insertion point lands
    // at 1 + 2 = 3.
    const struct {
        const char* what;
        const char* before;
        int32_t selStart, selLength;
        const char* after;
        int32_t insertionPoint;
    } cases[] = {
        {"empty area", "", 0, 0, "XY", 2},
        {"whole text selected", "abcd", 0, 4, "XY", 2},
        {"middle selected", "abcd", 1, 2, "aXYd", 3},
        {"insertion point at the end", "abcd", 4, 0, "abcdXY", 6},
        {"selection past the end", "abcd", 9, 5, "abcdXY", 6},
        {"negative selection", "abcd", -3, -1, "XYabcd", 2},
    };
    // The fixture is started with "XY", the text every case pastes.
    startProgram("XY");
    fw::Ref<fw::Object> area = frmMain::txtRead(mainWindow());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the text and the selection on the same area before pasting.
        fw::TextArea::Text::Set(area.get(), 0, fw::makeString(c.before).get());
        fw::setProperty(area.get(), fw::TextArea::property<"SelStart">, c.selStart);
        fw::setProperty(area.get(), fw::TextArea::property<"SelLength">, c.selLength);
        fw::TextArea::Paste(area.get());
        EXPECT_EQ(fw::TextArea::Text::Get(area.get())->view(), c.after);
        EXPECT_EQ(fw::intProperty(area.get(), fw::TextArea::property<"SelStart">), c.insertionPoint);
        EXPECT_EQ(fw::intProperty(area.get(), fw::TextArea::property<"SelLength">), 0);
        // Some control on the fake desktop must now show the new text, so the paste reached the
        // widget and not only the property.
        EXPECT_TRUE(std::ranges::any_of(desktop().controls, [&](const auto& control) {
            return control.second.text == c.after;
        })) << "the widget was not given the new text";
    }
}

} // namespace
