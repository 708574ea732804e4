/*
 * Finds a screen by stepping through the connection's setup list that many times; nil when the
 * list runs out first.
 */
#include "framework/ui/qt/X11Support.h"

namespace fw::ui::x11 {

xcb_screen_t* screenOf(xcb_connection_t* connection, int number)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < number && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data : nullptr;
}

} // namespace fw::ui::x11
