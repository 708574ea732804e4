/*
 * Checks how the presentation turns a window look into a top-level widget: its window type and
 * stay-on-top flag from the frame, the title-bar boxes, its fixed or free size, background,
 * placement, showing and closing. Most tests build windows through the fixture's makeWindow and
 * inspect the widget and a grab of it. WindowPlacementTest instead calls WindowWidget::topLeftFor
 * directly with made-up screens, so its cases need no real display. A close through the window's
 * box is only reported to the fixture's actions.
 */
#include "framework/ui/qt/WindowWidget.h"
#include "tests/ui/qt/PresentationTest.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

namespace {

using WindowTest = PresentationTest;

// This mask isolates the three box flags, so the comparisons below tell exactly which boxes are
// set.
constexpr Qt::WindowFlags boxHints =
    Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

TEST_F(WindowTest, PaletteFloatsWithoutBoxesAtItsFixedSizeAndColour)
{
    QWidget& window = makeWindow(1, paletteLook());

    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.windowType(), Qt::Tool);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.windowFlags() & boxHints, Qt::WindowFlags());
    EXPECT_EQ(window.size(), QSize(161, 50));
    // Minimum and maximum equal to the size make the palette impossible to resize.
    EXPECT_EQ(window.minimumSize(), QSize(161, 50));
    EXPECT_EQ(window.maximumSize(), QSize(161, 50));
    EXPECT_FALSE(window.isVisible()); // until the framework shows it

    // A point between the four buttons shows the window's own colour.
    presentation().createControl(1, 10, buttonLook("cmdRead", 2, 2));
    presentation().createControl(1, 11, buttonLook("cmdAbout", 2, 26));
    const QImage shot = window.grab().toImage();
    // Each button covers x 2 to 79, at y 2 to 21 and 26 to 45, so (81, 24) lies beside and between
    // them; (160, 49) is the last pixel of the 161 by 50 window.
    EXPECT_EQ(shot.pixelColor(81, 24), QColor(0x00, 0x80, 0xFF));
    EXPECT_EQ(shot.pixelColor(160, 49), QColor(0x00, 0x80, 0xFF));
}

TEST_F(WindowTest, HasExactlyTheBoxesTheLookAsksFor)
{
    QWidget& about = makeWindow(1, aboutLook());
    EXPECT_EQ(about.windowFlags() & boxHints, Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(about.size(), QSize(601, 555));
    // Equal minimum and maximum sizes mean a window not marked resizeable keeps its size.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());

    // Changing the boxes of a shown window keeps it shown.
    presentation().showWindow(1);
    fw::ui::WindowLook look = aboutLook();
    look.maximizeButton = true;
    look.resizeable = true;
    // Changing a QWidget's window flags hides it, which is why the window is shown first and its
    // visibility is checked afterwards.
    presentation().updateWindow(1, look);
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(about.isVisible());
    EXPECT_NE(about.minimumSize(), about.maximumSize());
}

TEST_F(WindowTest, OrdinaryFrameIsAnOrdinaryWindow)
{
    fw::ui::WindowLook look = aboutLook();
    look.frame = fw::ui::WindowFrame::Ordinary;
    QWidget& window = makeWindow(1, look);
    EXPECT_EQ(window.windowType(), Qt::Window);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(WindowTest, WithoutBackColourShowsTheStandardBackground)
{
    QWidget& window = makeWindow(1, aboutLook());
    // (300, 300) lies inside the 601 by 555 window, and with hasBackColor false it must match the
    // default palette's window colour.
    EXPECT_EQ(window.grab().toImage().pixelColor(300, 300), QPalette().color(QPalette::Window));
}

TEST_F(WindowTest, CentredPlacementCentresOnThePrimaryScreen)
{
    QWidget& window = makeWindow(1, paletteLook());
    presentation().showWindow(1);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The frame, which the platform makes known once the window is shown, is
    // not centred with it.
    const QSize frame = window.frameGeometry().size() - window.size();
    // The centre is allowed to be off by the frame's width plus height, since the frame is added
    // around the centred window.
    EXPECT_LE((window.frameGeometry().center() - screenCentre).manhattanLength(), frame.width() + frame.height());
}

// However large the window and however small the screen, its top-left
// corner, and with it its title bar, lies in the screen's available area;
// where it fits, it is centred.
TEST(WindowPlacementTest, TheTopLeftCornerStaysOnTheScreen)
{
    using fw::ui::WindowPlacement;
    // position is used only by AtPosition; available is left, top, width and height of the
    // screen's usable area.
    struct Case {
        const char* what;
        WindowPlacement placement;
        QPoint position;
        QSize size;
        QRect available;
        QPoint topLeft;
    };
    // clang-format off
    const Case cases[] = {
        // what                                 placement                    position       size          available                     topLeft
        {"fits: centred",                       WindowPlacement::Centred,    {0, 0},        {601, 555},   {0, 0, 1280, 1024},           {339, 234}},
        {"twice the scale on 1280x1024",        WindowPlacement::Centred,    {0, 0},        {601, 555},   {0, 0, 640, 512},             {19, 0}},
        {"800x480",                             WindowPlacement::Centred,    {0, 0},        {601, 555},   {0, 0, 800, 480},             {99, 0}},
        {"wider and taller than the screen",    WindowPlacement::Centred,    {0, 0},        {1202, 1110}, {0, 0, 1280, 1024},           {39, 0}},
        {"below a panel at the top",            WindowPlacement::Centred,    {0, 0},        {601, 555},   {0, 30, 800, 450},            {99, 30}},
        {"beside a panel on the left",          WindowPlacement::Centred,    {0, 0},        {1000, 300},  {64, 0, 736, 600},            {64, 150}},
        {"on a second screen's area",           WindowPlacement::Centred,    {0, 0},        {601, 555},   {1280, 0, 800, 480},          {1379, 0}},
        {"at its position",                     WindowPlacement::AtPosition, {40, 60},      {161, 50},    {0, 0, 1024, 768},            {40, 60}},
        {"at a position above and left of it",  WindowPlacement::AtPosition, {-300, -20},   {161, 50},    {0, 0, 1024, 768},            {0, 0}},
        {"at a position past its far corner",   WindowPlacement::AtPosition, {5000, 4000},  {161, 50},    {0, 0, 1024, 768},            {1023, 767}},
    };
    // clang-format on
    for (const Case& c : cases) {
        fw::ui::WindowLook look;
        look.placement = c.placement;
        look.left = c.position.x();
        look.top = c.position.y();
        // Worked cases: 1280 less 601 is 679, halved and rounded down to 339, and 1024 less 555
        // gives 234. On 800 by 480 the 555-high window cannot fit, so y is held at the area's top,
        // 0, while x is (800 − 601) / 2 = 99, or 1379 on a screen starting at 1280. Past the far
        // corner the point is held at the area's last pixel, 1023 by 767.
        EXPECT_EQ(fw::ui::WindowWidget::topLeftFor(look, c.size, c.available), c.topLeft) << c.what;
    }
}

TEST_F(WindowTest, ShowingAMinimisedWindowBringsItBackActive)
{
    QWidget& about = makeWindow(7, aboutLook());
    presentation().showWindow(7);
    about.showMinimized();
    settle();
    // The rest means nothing unless the window manager really minimised the window.
    ASSERT_TRUE(about.isMinimized());

    presentation().showWindow(7);
    settle();
    EXPECT_FALSE(about.isMinimized());
    EXPECT_TRUE(about.isVisible());
    // On an X server the activation is the server's to confirm, a moment later.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
}

TEST_F(WindowTest, CloseBoxOnlyAsksTheFramework)
{
    QWidget& window = makeWindow(7, aboutLook());
    presentation().showWindow(7);

    // close returns false because the close is refused and only reported, so the window stays
    // shown.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(actions.closeRequested, std::vector<uint64_t>{7});
    EXPECT_TRUE(window.isVisible());
}

TEST_F(WindowTest, FrameworkMayDestroyTheWindowWhileItAsksToClose)
{
    QPointer<QWidget> window = &makeWindow(7, aboutLook());
    presentation().createControl(7, 70, buttonLook("cmdExit", 10, 10));
    presentation().showWindow(7);
    // The handler destroys the window from inside its own close; presentation() is static, so the
    // lambda needs no capture.
    actions.onCloseRequested = [](uint64_t windowId) { presentation().destroyWindow(windowId); };

    window->close();
    ASSERT_TRUE(window); // deleted only once events run again
    EXPECT_FALSE(window->isVisible());
    settle();
    // The QPointer turns null only once settle has run the deferred deletion.
    EXPECT_FALSE(window);

    // Its controls went with it.
    presentation().updateControl(70, buttonLook("cmdExit", 20, 20));
    presentation().setControlText(70, "gone");
}

} // namespace
