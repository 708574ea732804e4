// The clipboard as read on a real X server, with another client owning it:
// well-behaved owners, owners that speak only older encodings, and owners
// that trickle, stall or send more than is ever spoken.

#include "framework/text/Utf8.h"
#include "framework/ui/qt/QtClipboard.h"
#include "framework/ui/qt/QtPresentation.h"
#include "tests/ui/qt/RecordingActions.h"
#include "tests/ui/x11/FakeClipboardOwner.h"
#include "tests/ui/x11/XvfbDisplay.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Manner = FakeClipboardOwner::Manner;
using Offer = FakeClipboardOwner::Offer;
using Pace = FakeClipboardOwner::Pace;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// One X server and one presentation on it for the whole run.
class X11Desktop : public ::testing::Environment {
public:
    // Starts the X server first and points DISPLAY and the xcb platform at it before the
    // presentation is made, so the toolkit it brings up connects to this server and no other.
    void SetUp() override
    {
        display_ = std::make_unique<XvfbDisplay>();
        ::setenv("DISPLAY", display_->name().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        presentation_ = std::make_unique<fw::ui::QtPresentation>();
    }
    void TearDown() override
    {
        // The presentation goes before the server it is connected to, the reverse of the order in
        // SetUp.
        presentation_.reset();
        display_.reset();
    }

    static const std::string& display() { return display_->name(); }
    static fw::ui::QtPresentation& presentation() { return *presentation_; }

private:
    // Static so free helpers and fixtures reach them without an instance; both stay null until
    // SetUp has run, so the accessors may be called only from within tests.
    static inline std::unique_ptr<XvfbDisplay> display_;
    static inline std::unique_ptr<fw::ui::QtPresentation> presentation_;
};

std::optional<std::string> readClipboard() { return X11Desktop::presentation().clipboardText(); }

// Lets what was posted or held back during a read happen.
void settle()
{
    // A nested loop run for 300 ms, so queued events, timers and deferred deletions are delivered
    // before the test looks at what happened.
    QEventLoop idle;
    QTimer::singleShot(300, &idle, &QEventLoop::quit);
    idle.exec();
}

std::string tenMegabytes()
{
    std::string text;
    // Each line carries the size reached so far, so a piece lost, repeated or swapped changes the
    // text; the loop overshoots 10 MiB by part of one line.
    while (text.size() < 10 * 1024 * 1024)
        text += "Zeile " + std::to_string(text.size()) + ": Grüße, 世界.\n";
    return text;
}

// A read, timed, with what it said on stderr.
struct TimedRead {
    std::optional<std::string> text;
    Clock::duration took;
    std::string said;
};

TimedRead timedRead()
{
    // Only the read runs while stderr is captured, so said holds what the read printed and nothing
    // else; the tests that expect an empty string hold a good read to silence.
    testing::internal::CaptureStderr();
    const auto start = Clock::now();
    std::optional<std::string> text = readClipboard();
    const auto took = Clock::now() - start;
    return {std::move(text), took, testing::internal::GetCapturedStderr()};
}

TEST(ClipboardOwnerTest, TheOwnersTextArrivesWhole)
{
    const std::string tenMb = tenMegabytes();
    // The NUL case builds its string with an explicit length of 5, since a plain literal would
    // stop at the NUL and offer only four bytes.
    const struct {
        const char* what;
        Manner manner;
        std::string offered;
        std::string expected;
    } cases[] = {
        {"UTF-8 in one piece", Manner::Utf8, "Grüße, 世界\nzweite Zeile", "Grüße, 世界\nzweite Zeile"},
        {"10 MB in pieces", Manner::Utf8, tenMb, tenMb},
        {"one trailing NUL dropped", Manner::Utf8, std::string("text\0", 5), "text"},
        {"bytes that are not UTF-8 replaced", Manner::Utf8,
         "a\xff"
         "b\xe4",
         "a\uFFFD"
         "b\uFFFD"},
        {"STRING only, as Latin-1", Manner::Latin1,
         "Gr\xfc\xdf"
         "e",
         "Grüße"},
        {"COMPOUND_TEXT only, Latin-1 and UTF-8 segments", Manner::CompoundText,
         "Gr\xfc\xdf"
         "e \x1b%G世界\x1b%@!",
         "Grüße 世界!"},
        {"TEXT only, sent as STRING", Manner::TextAsLatin1, "caf\xe9", "café"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClipboardOwner owner(X11Desktop::display(), c.manner, c.offered);
        const TimedRead read = timedRead();
        EXPECT_EQ(read.said, "");
        ASSERT_TRUE(read.text.has_value());
        // Sizes are compared apart and the texts only through a bool, so a failure on the 10 MB
        // case reports two lengths instead of printing the whole text.
        EXPECT_EQ(read.text->size(), c.expected.size());
        EXPECT_TRUE(*read.text == c.expected);
    }
}

TEST(ClipboardOwnerTest, OfSeveralEncodingsTheOneThatLosesLeastIsTaken)
{
    // Each answer tells which encoding it came in.
    const Offer utf8{.target = "UTF8_STRING", .type = "UTF8_STRING", .bytes = "Grüße, 世界"};
    // The answers end differently, in (c), (s), (t) or not at all for UTF8_STRING, so the text
    // read shows which offer was taken.
    const Offer compound{.target = "COMPOUND_TEXT",
                         .type = "COMPOUND_TEXT",
                         .bytes = "Gr\xfc\xdf"
                                  "e, \x1b%G世界\x1b%@ (c)"};
    const Offer latin1{.target = "STRING",
                       .type = "STRING",
                       .bytes = "Gr\xfc\xdf"
                                "e, ?? (s)"};
    const Offer text{.target = "TEXT", .type = "TEXT", .bytes = "Gr??e, ?? (t)"};
    const struct {
        const char* what;
        std::vector<Offer> offers; // the owner lists them worst first
        std::string expected;
        // Every selection request the owner saw is counted; the expected counts run 1, 2, 3, 4 as
        // the better offers drop out one by one, holding the reader to that many round trips.
        int requests;
    } cases[] = {
        {"all four", {text, latin1, compound, utf8}, "Grüße, 世界", 1},
        {"no UTF8_STRING", {text, latin1, compound}, "Grüße, 世界 (c)", 2},
        {"STRING and TEXT", {text, latin1}, "Grüße, ?? (s)", 3},
        {"TEXT, in an encoding of the owner's", {text}, "Gr??e, ?? (t)", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClipboardOwner owner(X11Desktop::display(), c.offers, Pace{});
        const TimedRead read = timedRead();
        EXPECT_EQ(read.said, "");
        EXPECT_EQ(read.text, c.expected);
        EXPECT_EQ(owner.requestsSeen(), c.requests);
    }
}

TEST(ClipboardOwnerTest, ABusyOwnerIsWaitedFor)
{
    std::string longText;
    // 26 bytes a round, so the loop stops at 40014 bytes: five 8192-byte pieces plus the empty one
    // that ends them, each 0.5 s after the last was taken, about 3 s in all.
    while (longText.size() < 40000)
        longText += "A long text, sent slowly. ";
    const struct {
        const char* what;
        std::string offered;
        Pace pace;
    } cases[] = {
        {"an answer after 1.5 s", "converted at last", Pace{.answerAfter = 1500ms}},
        {"a long text in pieces 0.5 s apart", longText, Pace{.piece = 8192, .pause = 500ms}},
    };
    // Both paces stay under what the read tolerates, as the silent and trickling tests below
    // measure it: 1.5 s against 5 s for one answer, and 3 s against 10 s for the whole read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClipboardOwner owner(X11Desktop::display(),
                                 {{.target = "UTF8_STRING", .type = "UTF8_STRING", .bytes = c.offered}}, c.pace);
        const TimedRead read = timedRead();
        EXPECT_EQ(read.said, "");
        ASSERT_TRUE(read.text.has_value());
        EXPECT_EQ(read.text->size(), c.offered.size());
        EXPECT_TRUE(*read.text == c.offered);
    }
}

TEST(ClipboardOwnerTest, AnOwnerThatAnswersAfterTheReadWasGivenUpMeetsNoError)
{
    // All three answers are still under way when SIGTERM ends the read at 300 ms: one due at 1 s,
    // 16 pieces of 4 KiB begun at 1 s, and 100 pieces of 4 KiB 20 ms apart, about 2 s of sending.
    const struct {
        const char* what;
        size_t length;
        Pace pace;
    } cases[] = {
        {"its text, 1 s after it was asked", 100, Pace{.answerAfter = 1s}},
        {"a long text, begun 1 s after it was asked", 64 << 10, Pace{.piece = 4096, .pause = 20ms, .answerAfter = 1s}},
        {"the rest of a long text under way", 400 << 10, Pace{.piece = 4096, .pause = 20ms}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClipboardOwner owner(
            X11Desktop::display(),
            {{.target = "UTF8_STRING", .type = "UTF8_STRING", .bytes = "late ", .length = c.length}}, c.pace);
        // A single-shot timer fires only while events are processed, and the read is all that runs
        // then, so the signal arrives in the middle of it.
        QTimer::singleShot(300, [] { std::raise(SIGTERM); });
        const TimedRead read = timedRead();
        EXPECT_EQ(read.text, std::nullopt);
        EXPECT_EQ(read.said, "framework: reading the clipboard was given up: the program was asked to end\n");
        // answered() rises only once the whole answer, the final empty piece of a long one
        // included, has gone; waiting for it lets the owner write into the requestor's window
        // after the read was dropped.
        EXPECT_TRUE(QTest::qWaitFor([&] { return owner.answered() == 1; }, 10000)) << "the answer did not end";
        settle();
        EXPECT_EQ(owner.errorsSeen(), 0);
    }
}

TEST(ClipboardOwnerTest, AnOwnerStillSendingWhenTheWindowsBoundPassesMeetsNoError)
{
    // 5 MB in 4 KB pieces: two minutes, of which the window is kept ten
    // seconds after the read was given up.
    FakeClipboardOwner owner(X11Desktop::display(), Manner::Utf8, std::string(5 << 20, 'x'), 4096, 100ms);
    QTimer::singleShot(300, [] { std::raise(SIGTERM); });
    const TimedRead read = timedRead();
    EXPECT_EQ(read.text, std::nullopt);
    size_t sent = 0;
    // True once a whole second passes with no byte sent, that is once the requestor stops deleting
    // the property; the first call compares against zero, so at least two seconds pass.
    const auto stalled = [&] {
        QTest::qWait(1000);
        return std::exchange(sent, owner.bytesSent()) == owner.bytesSent();
    };
    EXPECT_TRUE(QTest::qWaitFor(stalled, 20000)) << "the window was still kept";
    EXPECT_LT(owner.bytesSent(), size_t{5} << 20);
    EXPECT_EQ(owner.errorsSeen(), 0);
}

TEST(ClipboardOwnerTest, AnOwnerInAnOlderEncodingMayBeSlowButNotFreezeTheWindow)
{
    std::string latin1;
    // Seven bytes a round, stopping at 102403 bytes: 26 pieces of 4 KiB, one every 50 ms, about
    // 1.3 s in which a running event thread would tick the 50 ms ticker some 26 times.
    while (latin1.size() < 100 * 1024)
        latin1 += "Stra\xdf"
                  "e ";
    FakeClipboardOwner owner(X11Desktop::display(), Manner::Latin1, latin1, 4096, 50ms);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);

    const TimedRead read = timedRead();
    ASSERT_TRUE(read.text.has_value());
    EXPECT_EQ(read.said, "");
    // fromLatin1 maps each byte to the code point of the same value and toStdString gives UTF-8,
    // so this is the text a reader decoding STRING as Latin-1 must produce.
    EXPECT_EQ(*read.text, QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())).toStdString());
    EXPECT_GT(ticks, 5) << "the event thread stood still while the pieces came";
}

TEST(ClipboardOwnerTest, AnOwnerThatStopsAnsweringCostsItsPatienceAndOneLine)
{
    const struct {
        const char* what;
        Manner manner;
        int requests;
    } cases[] = {
        {"silent from the start", Manner::Silent, 1},
        {"silent after refusing UTF8_STRING", Manner::SilentAfterRefusal, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Silent takes one request and answers none; SilentAfterRefusal refuses the UTF8_STRING
        // request and leaves the next unanswered, hence counts of one and two.
        FakeClipboardOwner owner(X11Desktop::display(), c.manner, "never sent");
        bool eventsWentOn = false;
        // Due after 50 ms, long before the owner is given up, so it is set only if the read keeps
        // the event loop turning while it waits.
        QTimer::singleShot(50, [&] { eventsWentOn = true; });

        const TimedRead read = timedRead();
        EXPECT_EQ(read.text, std::nullopt);
        EXPECT_GE(read.took, 5s);
        EXPECT_LT(read.took, 6s);
        EXPECT_EQ(read.said, "framework: the clipboard's owner did not answer\n");
        EXPECT_TRUE(eventsWentOn) << "the event thread stood still while the owner was awaited";
        EXPECT_EQ(owner.requestsSeen(), c.requests);
    }
}

TEST(ClipboardOwnerTest, ATricklingOwnerIsGivenUpWhenTheWholeReadTakesTooLong)
{
    // 5 MB in 4 KB pieces, each well within the patience: 6 minutes.
    FakeClipboardOwner owner(X11Desktop::display(), Manner::Utf8, std::string(5 << 20, 'x'), 4096, 300ms);
    const TimedRead read = timedRead();
    EXPECT_EQ(read.text, std::nullopt);
    // No single gap of 300 ms comes near the 5 s patience, so only the bound on the whole read, 10
    // s by its message, can end it; hence 9 s to 12 s.
    EXPECT_GE(read.took, 9s);
    EXPECT_LT(read.took, 12s);
    EXPECT_EQ(read.said, "framework: reading the clipboard was given up: its owner took more than 10 s\n");
}

// Three-byte characters, so that the limit falls inside one.
constexpr const char* kWideText = "世界 ";

// What was read of more than 64 MiB of kWideText.
void expectCutAt64MiB(const TimedRead& read)
{
    // For a cap of 64 MiB, 67108864 = 7 × 9586980 + 4, so the last byte the cap allows is the
    // first byte of 界; a cut before that character keeps 67108863 bytes, inside the range checked
    // below.
    constexpr size_t kLargest = fw::ui::QtClipboard::kLargestText;
    ASSERT_TRUE(read.text.has_value());
    EXPECT_EQ(read.said, "framework: the clipboard holds more than 64 MiB of text; the rest was left out\n");
    EXPECT_LE(read.text->size(), kLargest);
    EXPECT_GT(read.text->size(), kLargest - 4);
    EXPECT_TRUE(fw::text::isValidUtf8(*read.text)) << "cut inside a character";
    const std::string_view pattern = kWideText;
    bool repeats = true;
    // Each 7-byte stretch must equal the pattern; the last, possibly shorter, must equal as much
    // of the pattern's start, since substr clamps the count to what is left.
    for (size_t at = 0; repeats && at < read.text->size(); at += pattern.size())
        repeats = std::string_view(*read.text).substr(at, pattern.size()) == pattern.substr(0, read.text->size() - at);
    EXPECT_TRUE(repeats) << "not the owner's text";
}

TEST(ClipboardOwnerTest, NoMoreThan64MiBIsTaken)
{
    // UINT32_MAX is the most the owner's INCR header can announce; 1000003-byte pieces are no
    // multiple of the 7-byte round, so piece ends fall inside characters.
    const struct {
        const char* what;
        size_t length;
        size_t piece;
    } cases[] = {
        {"65 MiB in 1 MiB pieces", size_t{65} << 20, 1 << 20},
        {"4 GiB in 1 MiB pieces", UINT32_MAX, 1 << 20},
        {"4 GiB in pieces that split characters", UINT32_MAX, 1000003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClipboardOwner owner(
            X11Desktop::display(),
            {{.target = "UTF8_STRING", .type = "UTF8_STRING", .bytes = kWideText, .length = c.length}},
            Pace{.piece = c.piece});
        const TimedRead read = timedRead();
        expectCutAt64MiB(read);
        // What is left of a long text is taken off and dropped after the
        // read, as the owner sends it; the read itself stops at the cap.
        EXPECT_LT(owner.bytesSent(), 2 * fw::ui::QtClipboard::kLargestText) << "the read went on past the cap";
    }
}

TEST(ClipboardOwnerTest, NoOwnerMeansNoText)
{
    {
        FakeClipboardOwner gone(X11Desktop::display(), Manner::Utf8, "gone with its owner");
    }
    EXPECT_EQ(readClipboard(), std::nullopt);
}

TEST(ClipboardOwnerTest, TextThisProgramCopiedIsReadBack)
{
    // A window's events give the toolkit the server's time, which taking
    // the clipboard after another client's turn needs.
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("copied here, 世界"));
    EXPECT_EQ(readClipboard(), "copied here, 世界");

    QString huge;
    // QString counts UTF-16 units, three per round of kWideText, so 30 Mi units make 10485760
    // rounds, 73400320 bytes of UTF-8, past the cap.
    while (huge.size() < (30 << 20))
        huge += QString::fromUtf8(kWideText);
    QGuiApplication::clipboard()->setText(huge);
    expectCutAt64MiB(timedRead());
}

// The presentation's own palette with one button and a Quit shortcut, its
// actions recorded, and its paints counted.
class WaitingPalette : public ::testing::Test, public QObject {
protected:
    static constexpr uint64_t kWindow = 9001, kButton = 9002, kFileMenu = 9003, kQuit = 9004;

    void SetUp() override
    {
        fw::ui::QtPresentation& presentation = X11Desktop::presentation();
        presentation.setUserActions(&actions_);
        fw::ui::WindowLook look{.title = "Palette",
                                .width = 161,
                                .height = 50,
                                .frame = fw::ui::WindowFrame::Floating,
                                .placement = fw::ui::WindowPlacement::Centred};
        presentation.createWindow(kWindow, look);
        fw::ui::ControlLook button{
            .kind = fw::ui::ControlKind::PushButton, .name = "cmdStop", .width = 78, .height = 20, .caption = "Stop"};
        presentation.createControl(kWindow, kButton, button);
        presentation.setMenuBar(
            {fw::ui::MenuNode{.id = kFileMenu,
                              .text = "&File",
                              .children = {fw::ui::MenuNode{.id = kQuit, .text = "Quit", .shortcut = "Cmd+Q"}}}});
        presentation.showWindow(kWindow);
        // The presentation hands back no widget, so the window is found among the top-level
        // widgets by its title.
        window_ = findWindow();
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
        window_->installEventFilter(this);
    }
    void TearDown() override
    {
        // Undoes SetUp so the next test meets no window, menu or recorder of this one; settle lets
        // deferred deletions run first.
        window_->removeEventFilter(this);
        X11Desktop::presentation().destroyWindow(kWindow);
        X11Desktop::presentation().setMenuBar({});
        X11Desktop::presentation().setUserActions(nullptr);
        settle();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

    static QWidget* findWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowTitle() == "Palette")
                return widget;
        }
        return nullptr;
    }

    void xdotool(const std::string& arguments)
    {
        const std::string command = "xdotool " + arguments;
        // Drives the real server through the xdotool program; a nonzero exit fails the test and
        // shows the command.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    RecordingActions actions_;
    QWidget* window_ = nullptr;
    int paints_ = 0;
};

TEST_F(WaitingPalette, StopQuitAndSignalsGiveUpATricklingReadAtOnce)
{
    const std::string id = std::to_string(window_->winId());
    const struct {
        const char* what;
        std::function<void()> act;
        const char* reason;
        std::function<bool(const RecordingActions&)> handled;
    } cases[] = {
        {"a click on a button", [&] { xdotool("mousemove --window " + id + " 39 10 click --delay 0 1"); },
         "the user did something else first",
         [](const RecordingActions& a) { return a.clicked == std::vector<uint64_t>{kButton}; }},
        {"Ctrl+Q", [&] { xdotool("windowfocus --sync " + id + " key --delay 0 ctrl+q"); },
         "the user did something else first",
         [](const RecordingActions& a) { return a.chosen == std::vector<uint64_t>{kQuit}; }},
        {"SIGTERM", [] { std::raise(SIGTERM); }, "the program was asked to end",
         [](const RecordingActions& a) { return a.endRequests == 1; }},
    };
    // Each case acts 700 ms into a 6-minute trickle; 39 and 10 are half the button's 78 by 20, and
    // ctrl+q is what is sent for the menu's Cmd+Q.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        actions_ = RecordingActions{};
        FakeClipboardOwner owner(X11Desktop::display(), Manner::Utf8, std::string(5 << 20, 'x'), 4096, 300ms);
        // If the timer never fired, actedAt stays at the clock's epoch and afterAct comes out far
        // above 500 ms.
        Clock::time_point actedAt{};
        QTimer::singleShot(700, [&] {
            // A repaint is asked for just before paints_ is zeroed, so a count above zero later
            // means paint events were processed after the user acted.
            window_->update();
            paints_ = 0;
            actedAt = Clock::now();
            c.act();
        });
        const TimedRead read = timedRead();
        const auto afterAct = Clock::now() - actedAt;

        EXPECT_EQ(read.text, std::nullopt);
        EXPECT_LT(afterAct, 500ms) << "the read went on after the user acted";
        EXPECT_EQ(read.said, std::string("framework: reading the clipboard was given up: ") + c.reason + "\n");
        EXPECT_GT(paints_, 0) << "the window did not repaint while the owner was awaited";
        // Not handled right after the read yet handled after settle: the action is held back while
        // the read runs and delivered once it ends, neither lost nor run inside it.
        EXPECT_FALSE(c.handled(actions_)) << "the action was handled in the middle of reading the clipboard";
        settle();
        EXPECT_TRUE(c.handled(actions_)) << "the action was lost";
    }
}

} // namespace

// The environment is handed to gtest, which runs its SetUp before the first test and its TearDown
// after the last.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Made only when tests run, so listing them needs no X server.
    ::testing::AddGlobalTestEnvironment(new X11Desktop);
    return RUN_ALL_TESTS();
}
