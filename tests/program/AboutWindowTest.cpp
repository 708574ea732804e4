// The About window: opened, hidden and closed from the palette, its picture,
// its five controls with their settings, and the instructions it speaks.

#include "about/AboutActions.h"
#include "about/frmAbout.h"
#include "about/frmAboutControls.h"
#include "framework/classes/Canvas.h"
#include "framework/classes/Picture.h"
#include "framework/classes/Window.h"
#include "framework/runtime/Exception.h"
#include "framework/runtime/ImplicitWindowList.h"
#include "framework/runtime/Properties.h"
#include "tests/program/FrameworkCallLog.h"
#include "tests/program/PropertyLists.h"
#include "tests/support/FontSetting.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/SlotPatch.h"

#include <algorithm>
#include <map>

namespace {

using AboutWindowTest = ProgramFixture;
// This title is how the fake desktop finds the window and its controls. The same text must appear
// in the window's property list, which is checked in
// PropertyListsHoldTheAboutWindowsSettingsInOrder.
constexpr const char* kAbout = "About Lirra Veriz 5.0";

// Looks the window up by its class name in the implicit window list. It returns nullptr while no
// About window is in that list, and the first and close-box checks of
// AboutShowsOneWindowThatExitHidesAndTheCloseBoxEnds rely on that.
fw::Object* openAbout()
{
    fw::Ref<fw::String> name = fw::makeString("frmAbout.frmAbout");
    return fw::_GetImplicitWindow(name.get()).get(); // the list keeps it
}

// The picture on the open About window's canvas, as the program set it and
// as the desktop was asked to draw it.
struct CanvasPicture {
    // The pointer comes from the canvas's Backdrop property, so it is nullptr when no picture was
    // set.
    fw::Object* picture; // borrowed: the canvas holds it
    // Read from the picture's Width and Height properties; 0 when there is no picture.
    int32_t width, height;
    // Read from the backdrop that the fake desktop was given for Canvas1; 0 when the desktop holds
    // none.
    int32_t shownWidth, shownHeight;
};
// Takes the canvas through the frmAbout accessor and reads the program-side and desktop-side sizes
// separately. Comparing the two shows whether the desktop was handed the same image the canvas
// holds.
CanvasPicture canvasPicture(FakePresentation& desktop)
{
    fw::Ref<fw::Object> canvas = frmAbout::Canvas1(openAbout());
    fw::Object* picture = fw::objectProperty(canvas.get(), fw::Canvas::property<"Backdrop">);
    const auto& shown = desktop.control(kAbout, "Canvas1")->look.backdrop;
    return {picture, picture ? fw::intProperty(picture, fw::Picture::property<"Width">) : 0,
            picture ? fw::intProperty(picture, fw::Picture::property<"Height">) : 0, shown ? shown->width() : 0,
            shown ? shown->height() : 0};
}

TEST_F(AboutWindowTest, AboutShowsOneWindowThatExitHidesAndTheCloseBoxEnds)
{
    startProgram();
    frameworkCalls().clear();
    // Stderr is captured across the whole test and must be empty at the end. So none of the opens,
    // hides or closes may print anything.
    testing::internal::CaptureStderr();
    EXPECT_EQ(openAbout(), nullptr) << "no About window before the first About";
    desktop().click("cmdAbout");
    fw::Object* first = openAbout();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(desktop().window(kAbout)->shown);
    EXPECT_EQ(frameworkCalls().pictureGetterCalls, 1) << "a new About window asks for the picture once";
    CanvasPicture picture = canvasPicture(desktop());
    ASSERT_NE(picture.picture, nullptr) << "the canvas never got the About picture";
    // Only lower bounds are checked here, because the About picture test pins the exact size at
    // 249 by 190.
    EXPECT_GE(picture.width, 249);
    EXPECT_GE(picture.height, 190);
    EXPECT_EQ((std::array{picture.shownWidth, picture.shownHeight}), (std::array{picture.width, picture.height}))
        << "the desktop draws the picture the canvas holds";
    // The desktop's control count after the first open is the baseline. Showing the window again
    // must leave it unchanged, and a new window must raise it by exactly five.
    size_t controlsMade = desktop().controls.size();

    desktop().click("cmdAbout");
    EXPECT_EQ(openAbout(), first) << "a second About shows the same window";
    desktop().click("cmdExit");
    EXPECT_FALSE(desktop().window(kAbout)->shown);
    EXPECT_EQ(openAbout(), first) << "Exit hides, it does not close";
    desktop().click("cmdAbout");
    EXPECT_EQ(openAbout(), first);
    EXPECT_TRUE(desktop().window(kAbout)->shown);
    EXPECT_EQ(desktop().controls.size(), controlsMade) << "showing again makes no control";
    EXPECT_EQ(frameworkCalls().pictureGetterCalls, 1) << "showing the window again does not ask for the picture";

    // Unlike Exit, the close box removes the window from the implicit list and from the desktop.
    desktop().closeBox(kAbout);
    EXPECT_EQ(openAbout(), nullptr);
    EXPECT_EQ(desktop().window(kAbout), nullptr);
    EXPECT_FALSE(desktop().quitRequested) << "closing the About window never ends the program";
    EXPECT_EQ(frameworkCalls().pictureGetterCalls, 1);
    desktop().click("cmdAbout");
    ASSERT_NE(openAbout(), nullptr);
    EXPECT_NE(openAbout(), first) << "a new window after the close box";
    EXPECT_EQ(desktop().controls.size(), controlsMade + 5) << "a new window with five new controls";
    // A new window calls the getter again, so the count rises to 2. The next check then requires
    // the getter to return the same object as before.
    EXPECT_EQ(frameworkCalls().pictureGetterCalls, 2) << "the new window asks for the picture once";
    EXPECT_EQ(canvasPicture(desktop()).picture, picture.picture) << "the cached picture, not a new one";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Points at the test's own map while the patch is active, so that the free function below can
// count into it.
std::map<std::string, int>* fetches = nullptr;
fw::TypedCode realControlByName;
// Stands in for the window's _ControlByName operation. It counts each request by control name,
// then forwards it through the saved original code, cast back to the operation's signature, so
// creation still gets real controls.
fw::Ref<fw::Object> countingControlByName(fw::Object* window, fw::String* name)
{
    ++(*fetches)[std::string(name->view())];
    return reinterpret_cast<fw::Ref<fw::Object> (*)(fw::Object*, fw::String*)>(realControlByName.code)(window, name);
}

TEST_F(AboutWindowTest, CreationFetchesEachControlForEveryStepAndTakesThePictureBeforeAnyList)
{
    startProgram();
    std::map<std::string, int> counted;
    fetches = &counted;
    SlotPatch patch(frmAbout::__Lookup(), fw::Window::slot(fw::Window::Op::_ControlByName), countingControlByName);
    // The original operation is saved before the click, because every counted fetch forwards to
    // it.
    realControlByName = fw::toCode(patch.original<fw::Ref<fw::Object>(fw::Object*, fw::String*)>());
    frameworkCalls().clear();
    desktop().click("cmdAbout");
    // The counts follow the step order checked in
    // EachControlTakesItsPresetsThenItsListThenItsBinding. Canvas1 has 2 fetches (Backdrop, list),
    // cmdExit 3 (TextUnit, list, Action), Label1 3 (TextSize, TextUnit, list), Label2 2 (TextUnit,
    // list) and PushButton2 3 (TextUnit, list, Action).
    EXPECT_EQ(counted, (std::map<std::string, int>{
                           {"Canvas1", 2}, {"cmdExit", 3}, {"Label1", 3}, {"Label2", 2}, {"PushButton2", 3}}))
        << "once per preset, once for the list, once for a button's binding";
    // The log records, once per picture-getter call, how many property lists had been applied by
    // then. The entries before that mark must all belong to the window itself, so no control's
    // list comes before the picture.
    ASSERT_EQ(frameworkCalls().listsBeforePictureGetter.size(), 1u);
    const auto& lists = frameworkCalls().propertyLists;
    for (size_t i = 0; i < frameworkCalls().listsBeforePictureGetter[0]; ++i)
        EXPECT_EQ(lists[i].object, openAbout()) << "a control's list was applied before the picture was taken";
    auto& window = *static_cast<fw::WindowInstance*>(openAbout());
    EXPECT_EQ(window.controls.size(), 5u);
}

TEST_F(AboutWindowTest, EachControlTakesItsPresetsThenItsListThenItsBinding)
{
    startProgram();
    frameworkCalls().clear();
    desktop().click("cmdAbout");
    // The window's own list comes first. Each control then gets its presets, its list and, for the
    // two buttons only, its Action binding, in creation order.
    EXPECT_EQ(frameworkCalls().controlSteps, (std::vector<std::string>{
                                                 "frmAbout.frmAbout: list",
                                                 "Canvas1: Backdrop",
                                                 "Canvas1: list",
                                                 "cmdExit: TextUnit",
                                                 "cmdExit: list",
                                                 "cmdExit: Action bound",
                                                 "Label1: TextSize",
                                                 "Label1: TextUnit",
                                                 "Label1: list",
                                                 "Label2: TextUnit",
                                                 "Label2: list",
                                                 "PushButton2: TextUnit",
                                                 "PushButton2: list",
                                                 "PushButton2: Action bound",
                                             }));
}

struct ControlCase {
    const char* name;
    fw::ui::ControlKind kind;
    // Left, top, width and height are the desktop-side geometry, compared with what the desktop
    // shows.
    int32_t left, top, width, height, tabIndex;
    const char* caption; // nullptr: the canvas, which has none
    bool bold;
    fw::ui::Rgb textColor;
    // Label1 is the only control with a TextSize preset (20), so every other case expects 0.
    float textSize; // 0: none of its own
};

TEST_F(AboutWindowTest, WindowAndControlsHaveTheirSettings)
{
    startProgram();
    desktop().click("cmdAbout");
    const fw::ui::WindowLook& look = desktop().window(kAbout)->look;
    EXPECT_EQ(look.title, kAbout);
    EXPECT_EQ((std::array{look.width, look.height}), (std::array{601, 555}));
    EXPECT_EQ(look.frame, fw::ui::WindowFrame::Floating);
    EXPECT_EQ(look.placement, fw::ui::WindowPlacement::Centred);
    // The stored list carries white with its flag off, as the windowEntries call in
    // PropertyListsHoldTheAboutWindowsSettingsInOrder shows. The desktop must therefore not be
    // given a background colour.
    EXPECT_FALSE(look.hasBackColor) << "the standard background, not the stored white";
    EXPECT_TRUE(look.closeButton && look.minimizeButton);
    EXPECT_FALSE(look.maximizeButton || look.resizeable || look.fullScreen);

    using Kind = fw::ui::ControlKind;
    const fw::ui::Rgb black{0, 0, 0}, red{255, 0, 0};
    // clang-format off
    const ControlCase cases[] = {
        {"Canvas1", Kind::Canvas, 176, 14, 249, 190, 0, nullptr, false, black, 0},
        {"cmdExit", Kind::PushButton, 501, 522, 80, 20, 1, "Exit", false, black, 0},
        {"Label1", Kind::Label, 42, 225, 482, 27, 3, "Tarvenholt Software LLC", true, red, 20},
        {"Label2", Kind::Label, 42, 250, 482, 20, 4, nullptr, false, black, 0},
        {"PushButton2", Kind::PushButton, 198, 292, 190, 20, 11, "Listen To Instructions", false, black, 0},
    };
    // clang-format on
    auto& window = *static_cast<fw::WindowInstance*>(openAbout());
    // The framework's control vector keeps creation order, so cases[i] is checked against
    // controls[i].
    ASSERT_EQ(window.controls.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ControlCase& c = cases[i];
        SCOPED_TRACE(c.name);
        fw::Object* control = window.controls[i].second.get();
        EXPECT_EQ(window.controls[i].first->view(), c.name) << "controls are created in order";
        EXPECT_EQ(fw::intProperty(control, fw::RectControl::property<"TabIndex">), c.tabIndex);
        // Every control carries the same INT32_MIN Index that its property list holds.
        EXPECT_EQ(fw::intProperty(control, fw::RectControl::property<"Index">), INT32_MIN);
        const fw::ui::ControlLook& shown = desktop().control(kAbout, c.name)->look;
        EXPECT_EQ(shown.kind, c.kind);
        EXPECT_EQ((std::array{shown.left, shown.top, shown.width, shown.height}),
                  (std::array{c.left, c.top, c.width, c.height}));
        EXPECT_TRUE(shown.visible && shown.enabled);
        if (c.kind == Kind::Canvas)
            continue;
        // fontSetting yields a variant. std::monostate means the preset was never set, and
        // otherwise the stored unit must be 0.
        EXPECT_FALSE(std::holds_alternative<std::monostate>(fontSetting<"TextUnit">(control)))
            << "the TextUnit preset was never applied";
        EXPECT_EQ(std::get<uint8_t>(fontSetting<"TextUnit">(control)), 0);
        // Label2's caption is the rights notice, which is checked separately below rather than
        // spelled out here.
        if (c.caption) {
            EXPECT_EQ(shown.caption, c.caption);
        }
        EXPECT_EQ(shown.fontName, "System");
        EXPECT_EQ(shown.bold, c.bold);
        EXPECT_FALSE(shown.italic || shown.underline);
        EXPECT_EQ(shown.textSize, c.textSize) << "the text unit leaves the size as it is";
        if (c.kind == Kind::Label) {
            EXPECT_EQ(shown.textColor, c.textColor);
        }
    }
    const std::string notice(desktop().control(kAbout, "Label2")->look.caption);
    EXPECT_FALSE(notice.empty());
    EXPECT_EQ(notice.find('\n'), std::string::npos) << "the rights notice is one line";
    // The accessor refuses a null window by raising the framework's exception instead of
    // returning.
    EXPECT_THROW(frmAbout::Canvas1(nullptr), fw::Raised);
}

TEST_F(AboutWindowTest, PropertyListsHoldTheAboutWindowsSettingsInOrder)
{
    startProgram();
    frameworkCalls().clear();
    desktop().click("cmdAbout");
    // Builds a label's expected 29 entries, with Text at position 12. The red argument is the red
    // channel of TextColor: 255 for Label1 and 0 for Label2.
    auto label = [](std::string_view name, int32_t top, int32_t height, int32_t tabIndex, std::string_view words,
                    uint8_t red, bool bold) {
        return Entries{
            text("Name", name),
            entry("Index", INT32_MIN),
            entry("Left", 42),
            entry("Top", top),
            entry("Width", 482),
            entry("Height", height),
            flag("LockLeft", true),
            flag("LockTop", true),
            flag("LockRight", false),
            flag("LockBottom", false),
            entry("TabPanelIndex", 0),
            entry("TabIndex", tabIndex),
            text("Text", words),
            entry("TextAlign", 0),
            colour("TextColor", red, 0, 0),
            flag("Multiline", false),
            flag("Enabled", true),
            flag("Visible", true),
            flag("Selectable", false),
            flag("Transparent", false),
            text("HelpTag", ""),
            flag("AutoDeactivate", true),
            text("TextFont", "System"),
            flag("Bold", bold),
            flag("Italic", false),
            flag("Underline", false),
            text("DataSource", ""),
            text("DataField", ""),
            text("InitialParent", ""),
        };
    };
    const Entries canvas = {
        text("Name", "Canvas1"),    entry("Index", INT32_MIN),
        entry("Left", 176),         entry("Top", 14),
        entry("Width", 249),        entry("Height", 190),
        flag("LockLeft", true),     flag("LockTop", true),
        flag("LockRight", false),   flag("LockBottom", false),
        entry("TabPanelIndex", 0),  entry("TabIndex", 0),
        flag("TabStop", true),      flag("Visible", true),
        text("HelpTag", ""),        flag("AutoDeactivate", true),
        flag("Enabled", true),      flag("UseFocusRing", true),
        flag("AcceptFocus", false), flag("AcceptTabs", false),
        flag("DoubleBuffer", true), flag("EraseBackground", false),
        text("InitialParent", ""),
    };
    std::vector<PropertyListCall> lists = frameworkCalls().propertyLists;
    // The window's list is found by object identity. It is erased after checking, so the five
    // lists left are the controls' lists in creation order.
    auto windowList = std::find_if(lists.begin(), lists.end(), [](const auto& l) { return l.object == openAbout(); });
    ASSERT_NE(windowList, lists.end());
    // 288 is the size of the encoded list as recorded, before decoding.
    EXPECT_EQ(windowList->list.size(), 288u);
    EXPECT_EQ(decodeList(windowList->list),
              windowEntries({601, 555, false, 0xFF, 0xFF, 0xFF, "About Lirra Veriz 5.0", true, true}));
    lists.erase(windowList);
    ASSERT_EQ(lists.size(), 5u) << "one list per control";
    // The rights notice is the maker's own line; the rest is fixed.
    Entries notice = decodeList(lists[3].list);
    ASSERT_GT(notice.size(), 12u);
    // Strips one character from each end of the decoded value, and the result is passed back
    // through text() to build Label2's expected entries.
    const std::string noticeText = notice[12].value.substr(1, notice[12].value.size() - 2);
    const Entries expected[] = {
        canvas,
        pushButtonEntries("cmdExit", 501, 522, 80, 20, 1, "Exit"),
        label("Label1", 225, 27, 3, "Tarvenholt Software LLC", 255, true),
        label("Label2", 250, 20, 4, noticeText, 0, false),
        pushButtonEntries("PushButton2", 198, 292, 190, 20, 11, "Listen To Instructions"),
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        // Entry 0 of each expected list is its Name, which identifies the failing control.
        SCOPED_TRACE(expected[i][0].value);
        EXPECT_EQ(decodeList(lists[i].list), expected[i]);
    }
}

TEST_F(AboutWindowTest, ListenToInstructionsQueuesThemWithoutInterrupting)
{
    const std::string instructions =
        "Lirra Veriz is extremely easy to use.  Simply copy any text to clipboard and click the Reed button. "
        "Select the text and then click control C if you are using Windows, or Command C on a Mac. You can also "
        "access copy from any edit menu. To have lirra stop reading, click Stop.  To quit the application simply "
        "click Quit.";
    // The length check makes an accidental edit of the long literal fail here.
    ASSERT_EQ(instructions.size(), 318u);
    startProgram("clipboard text");
    // Read speaks an interrupting " " and then the clipboard text. This gives the first two
    // entries below.
    desktop().click("cmdRead");
    desktop().click("cmdAbout");
    // Each click queues the full instructions with interrupt off, so two clicks add two identical
    // entries after the clipboard text.
    desktop().click("PushButton2");
    desktop().click("PushButton2");
    EXPECT_EQ(spoken(), (std::vector<SpokenText>{
                            {" ", true}, {"clipboard text", false}, {instructions, false}, {instructions, false}}))
        << "the instructions, word for word, each time and never interrupting";
    // Stop speaks an interrupting " ", the fifth entry.
    desktop().click("cmdStop");
    EXPECT_EQ(spoken().back(), (SpokenText{" ", true})) << "the palette still works beside the About window";
    desktop().click("cmdExit");
    // The count stays at the five entries from Read, two Listens and Stop.
    EXPECT_EQ(spoken().size(), 5u) << "Exit does not touch speech";
}

} // namespace
