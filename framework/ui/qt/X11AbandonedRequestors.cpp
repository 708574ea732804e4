#include "framework/ui/qt/X11AbandonedRequestors.h"

#include "framework/ui/qt/X11Support.h"

#include <xcb/xcb.h>

#include <algorithm>

namespace fw::ui {

X11AbandonedRequestors::X11AbandonedRequestors(xcb_connection_t* connection, uint32_t property, uint32_t incr)
    : connection_(connection), property_(property), incr_(incr)
{
}

X11AbandonedRequestors::~X11AbandonedRequestors()
{
    // The connection ends right after: the server destroys them with it.
    for (const Kept& kept : kept_)
        xcb_destroy_window(connection_, kept.window);
}

void X11AbandonedRequestors::keep(uint32_t window, Awaiting awaiting, Clock::time_point until)
{
    kept_.push_back({.window = window, .awaiting = awaiting, .until = until});
}

bool X11AbandonedRequestors::take(const xcb_generic_event_t& event)
{
    const int type = event.response_type & 0x7f;
    uint32_t window = XCB_WINDOW_NONE;
    if (type == XCB_SELECTION_NOTIFY)
        window = reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor;
    else if (type == XCB_PROPERTY_NOTIFY)
        window = reinterpret_cast<const xcb_property_notify_event_t&>(event).window;
    const auto kept = std::ranges::find(kept_, window, &Kept::window);
    if (window == XCB_WINDOW_NONE || kept == kept_.end())
        return false;
    bool done = false;
    if (type == XCB_SELECTION_NOTIFY && kept->awaiting == Awaiting::Answer) {
        done = answered(*kept, reinterpret_cast<const xcb_selection_notify_event_t&>(event).property);
    } else if (type == XCB_PROPERTY_NOTIFY && kept->awaiting == Awaiting::Pieces) {
        const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        done = changed.atom == property_ && changed.state == XCB_PROPERTY_NEW_VALUE && pieceCame(*kept);
    }
    if (done) {
        destroy(kept->window);
        kept_.erase(kept);
    }
    return true;
}

void X11AbandonedRequestors::expire(Clock::time_point now)
{
    std::erase_if(kept_, [&](const Kept& kept) {
        // The owner of a long text writes its next piece once it was asked
        // for: the window goes as that piece comes, or when none comes.
        const auto until = kept.awaiting == Awaiting::Pieces ? kept.until + kPieceAfterBound : kept.until;
        if (until > now)
            return false;
        destroy(kept.window);
        return true;
    });
}

bool X11AbandonedRequestors::answered(Kept& kept, uint32_t notifiedProperty)
{
    if (notifiedProperty == XCB_ATOM_NONE || valueOn(kept.window).type != incr_)
        return true;
    // The start of a long text: taking it off asks for the first piece.
    kept.awaiting = Awaiting::Pieces;
    xcb_delete_property(connection_, kept.window, property_);
    xcb_flush(connection_);
    return false;
}

bool X11AbandonedRequestors::pieceCame(const Kept& kept)
{
    if (valueOn(kept.window).bytes == 0 || Clock::now() >= kept.until)
        return true; // the empty piece that ends the text, or the last one taken
    xcb_delete_property(connection_, kept.window, property_);
    xcb_flush(connection_);
    return false;
}

X11AbandonedRequestors::Value X11AbandonedRequestors::valueOn(uint32_t window)
{
    // Asked for none of the value, the reply still tells its type and length.
    const x11::Owned<xcb_get_property_reply_t> reply{xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr)};
    if (!reply)
        return {.type = XCB_ATOM_NONE, .bytes = 0};
    return {.type = reply->type, .bytes = reply->bytes_after};
}

void X11AbandonedRequestors::destroy(uint32_t window)
{
    xcb_destroy_window(connection_, window);
    xcb_flush(connection_);
}

} // namespace fw::ui
