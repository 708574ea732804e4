/*
 * Picks the display platform from QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY and, on X11, opens
 * the framework's own X connection before the toolkit starts. With no display, or an X display
 * that cannot be opened, it writes one line and exits with status 1.
 */
#include "framework/ui/qt/PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace fw::ui {

Platform choosePlatform(const PlatformEnvironment& environment)
{
    // A named platform wins: any name starting with xcb counts as X11.
    if (!environment.qpaPlatform.empty())
        return environment.qpaPlatform.starts_with("xcb") ? Platform::X11 : Platform::Other;
    // DISPLAY picks X11 even when WAYLAND_DISPLAY is set too.
    if (!environment.display.empty())
        return Platform::X11;
    return environment.wayland.empty() ? Platform::NoDisplay : Platform::Other;
}

std::unique_ptr<X11Clipboard> connectDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const auto view = [](const QByteArray& bytes) { return std::string_view(bytes.constData(), bytes.size()); };
    switch (choosePlatform({.qpaPlatform = view(platform), .display = view(display), .wayland = view(wayland)})) {
    case Platform::NoDisplay:
        std::fputs("framework: no display: set DISPLAY (X11) or WAYLAND_DISPLAY\n", stderr);
        std::exit(1);
    case Platform::Other:
        return nullptr;
    case Platform::X11:
        break;
    }
    // Pins the toolkit to xcb, so it opens the X display picked here.
    if (platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", "xcb");
    std::unique_ptr<X11Clipboard> connection = X11Clipboard::connect(display.isEmpty() ? nullptr : display.constData());
    if (!connection) {
        std::fprintf(stderr, "framework: cannot open the X display \"%s\"\n", display.constData());
        std::exit(1);
    }
    return connection;
}

} // namespace fw::ui
