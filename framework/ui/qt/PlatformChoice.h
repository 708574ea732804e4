#pragma once
// Which platform the toolkit opens, picked from the environment before it
// is made: the toolkit itself aborts on a display it cannot open, and names
// the wrong cause.

#include "framework/ui/qt/X11Clipboard.h"

#include <memory>
#include <string_view>

namespace fw::ui {

enum class Platform {
    NoDisplay, // nothing to open
    X11,       // the X display, on which the framework opens its own connection first
    Other,     // the one QT_QPA_PLATFORM names, or the toolkit's own pick
};

struct PlatformEnvironment {
    std::string_view qpaPlatform; // QT_QPA_PLATFORM
    std::string_view display;     // DISPLAY
    std::string_view wayland;     // WAYLAND_DISPLAY
};

// Under Wayland no window may stay above other applications' windows, so
// where XWayland is there too the X11 platform is picked; a platform the
// environment names is followed as it is.
Platform choosePlatform(const PlatformEnvironment& environment);

// Opens the display the environment picks, with the framework's own
// connection on X11 (nil on other platforms). Exits the process with one
// line on stderr when there is none, or it cannot be opened.
std::unique_ptr<X11Clipboard> connectDisplay();

} // namespace fw::ui
