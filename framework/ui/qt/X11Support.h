#pragma once
// What every connection of the framework's own to an X server needs: replies
// and events that are the caller's to free, the screen a display names, and
// atoms interned from a table of names, all asked for before any answer is
// awaited.

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace fw::ui::x11 {

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
// A reply or an event as xcb hands it out: the caller owns it.
template <typename T>
using Owned = std::unique_ptr<T, FreeDeleter>;

// The screen of that number on the connection; nil when it has none.
xcb_screen_t* screenOf(xcb_connection_t* connection, int number);

// The atom of each name, at the name's position; nil when the server did not
// answer for one of them.
template <size_t Count>
std::optional<std::array<xcb_atom_t, Count>> internAtoms(xcb_connection_t* connection,
                                                         const std::array<std::string_view, Count>& names)
{
    std::array<xcb_intern_atom_cookie_t, Count> cookies{};
    for (size_t i = 0; i < Count; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(names[i].size()), names[i].data());
    std::array<xcb_atom_t, Count> atoms{};
    bool answered = true;
    for (size_t i = 0; i < Count; ++i) {
        const Owned<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(connection, cookies[i], nullptr)};
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        answered = answered && atoms[i] != XCB_ATOM_NONE;
    }
    return answered ? std::optional(atoms) : std::nullopt;
}

} // namespace fw::ui::x11
