/*
 * Checks how choosePlatform picks the Qt platform from QT_QPA_PLATFORM, DISPLAY and
 * WAYLAND_DISPLAY. A named platform decides, even with options after a colon and whatever else is
 * set. Otherwise DISPLAY gives X11, even beside WAYLAND_DISPLAY. WAYLAND_DISPLAY alone gives
 * Other, and nothing set gives NoDisplay.
 */
#include "framework/ui/qt/PlatformChoice.h"

#include <gtest/gtest.h>

namespace {

using fw::ui::Platform;

TEST(PlatformChoiceTest, FollowsTheEnvironment)
{
    // The environment lists the three variables in the column order shown, with an empty string
    // where one is not set.
    struct Case {
        const char* what;
        fw::ui::PlatformEnvironment environment;
        Platform platform;
    };
    // clang-format off
    const Case cases[] = {
        // what                                      QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY
        {"nothing set",                              {"", "", ""},                    Platform::NoDisplay},
        {"DISPLAY alone",                            {"", ":1", ""},                  Platform::X11},
        {"WAYLAND_DISPLAY alone",                    {"", "", "wayland-0"},           Platform::Other},
        {"both: XWayland, so a window stays above",  {"", ":1", "wayland-0"},         Platform::X11},
        {"xcb named",                                {"xcb", ":1", "wayland-0"},      Platform::X11},
        {"xcb named with options, no DISPLAY",       {"xcb:nograb", "", ""},          Platform::X11},
        {"wayland named beside DISPLAY",             {"wayland", ":1", "wayland-0"},  Platform::Other},
        {"offscreen named with nothing else",        {"offscreen", "", ""},           Platform::Other},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(fw::ui::choosePlatform(c.environment), c.platform) << c.what;
}

} // namespace
