/*
 * A fixture for the Qt presentation tests, all sharing the one presentation that
 * PresentationEnvironment holds. SetUp hooks the fixture's actions recorder into it. makeWindow
 * records each window id, so that TearDown can destroy those windows, clear the menu bar, detach
 * the recorder and settle before the next test. The look builders give fixed titles, sizes and
 * colours that the tests compare against the widgets' geometry and pixels.
 */
#include "tests/ui/qt/PresentationTest.h"

#include "tests/ui/qt/PresentationEnvironment.h"

#include <QApplication>

void PresentationTest::SetUp() { presentation().setUserActions(&actions); }

void PresentationTest::TearDown()
{
    // Only windows made through makeWindow are destroyed; anything else a test creates stays in
    // the shared presentation.
    for (uint64_t windowId : windowIds_)
        presentation().destroyWindow(windowId);
    presentation().setMenuBar({});
    presentation().setUserActions(nullptr);
    settle();
}

// One presentation serves every test in the process, which is why TearDown must undo what each
// test adds.
fw::ui::QtPresentation& PresentationTest::presentation() { return PresentationEnvironment::presentation(); }

fw::ui::WindowLook PresentationTest::paletteLook()
{
    fw::ui::WindowLook look;
    look.title = "Tarvenholt Lirra Veriz 5.0";
    look.width = 161;
    look.height = 50;
    look.frame = fw::ui::WindowFrame::Floating;
    look.placement = fw::ui::WindowPlacement::Centred;
    look.hasBackColor = true;
    look.backColor = {.red = 0x00, .green = 0x80, .blue = 0xFF};
    return look;
}

// aboutLook keeps the palette's placement and frame and changes size, title and boxes; with
// hasBackColor false, the window shows the standard background.
fw::ui::WindowLook PresentationTest::aboutLook()
{
    fw::ui::WindowLook look = paletteLook();
    look.title = "About Lirra Veriz 5.0";
    look.width = 601;
    look.height = 555;
    look.hasBackColor = false;
    look.backColor = {.red = 0xFF, .green = 0xFF, .blue = 0xFF};
    look.closeButton = true;
    look.minimizeButton = true;
    return look;
}

fw::ui::ControlLook PresentationTest::controlLook(fw::ui::ControlKind kind, const char* name, QRect area)
{
    fw::ui::ControlLook look;
    look.kind = kind;
    look.name = name;
    look.left = area.left();
    look.top = area.top();
    look.width = area.width();
    look.height = area.height();
    look.fontName = "System";
    return look;
}

fw::ui::ControlLook PresentationTest::buttonLook(const char* name, int left, int top)
{
    // Every button is 78 by 20 and captioned with its own name unless the caller changes the
    // caption.
    fw::ui::ControlLook look = controlLook(fw::ui::ControlKind::PushButton, name, QRect(left, top, 78, 20));
    look.caption = name;
    return look;
}

fw::ui::ControlLook PresentationTest::textAreaLook(const char* name, int left, int top)
{
    fw::ui::ControlLook look = controlLook(fw::ui::ControlKind::TextArea, name, QRect(left, top, 329, 376));
    look.textColor = fw::ui::Rgb{};
    look.backColor = fw::ui::Rgb{.red = 255, .green = 255, .blue = 255};
    look.multiline = true;
    look.border = true;
    return look;
}

// The presentation hands back no widget, so the window is found among the top-level widgets by its
// title. The first match is returned, and a runtime_error is thrown if there is none.
QWidget& PresentationTest::makeWindow(uint64_t windowId, const fw::ui::WindowLook& look)
{
    presentation().createWindow(windowId, look);
    windowIds_.push_back(windowId);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() == QString::fromStdString(look.title))
            return *widget;
    }
    throw std::runtime_error("no window titled " + look.title);
}

void PresentationTest::settle()
{
    QCoreApplication::processEvents();
    // processEvents alone does not run deleteLater deletions; sending the posted DeferredDelete
    // events finishes them, so destroyed widgets are really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
