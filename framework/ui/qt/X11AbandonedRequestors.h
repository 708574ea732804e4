#pragma once
// The requestor windows of clipboard readings that were given up while the
// owner might still answer. An owner that writes its answer to a window
// that is gone gets BadWindow, which ends most owners (and the user's
// clipboard with them), so each window stays until its owner is done with
// it: the answer came (a long text to its empty last piece, each piece
// taken off at once and dropped), or the bound it was kept for passed (for
// a long text, with the piece last asked for, which is then not taken off:
// its owner waits for that before it writes again).
//
// Used on the thread that reads, or between readings.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace fw::ui {

class X11AbandonedRequestors {
public:
    using Clock = std::chrono::steady_clock;
    // What the owner may still do to the window.
    enum class Awaiting {
        Answer, // the notify, with a property put on the window before it
        Pieces, // the pieces of a long text, each once the last was taken off
    };

    // property: the atom the answers are put in; incr: the INCR atom.
    X11AbandonedRequestors(xcb_connection_t* connection, uint32_t property, uint32_t incr);
    ~X11AbandonedRequestors();
    X11AbandonedRequestors(const X11AbandonedRequestors&) = delete;
    X11AbandonedRequestors& operator=(const X11AbandonedRequestors&) = delete;

    // Takes the window over; it is destroyed once the owner is done with it
    // or at until.
    void keep(uint32_t window, Awaiting awaiting, Clock::time_point until);
    // Handles the event when it is an owner's late answer to one of the
    // windows kept; false when it is not.
    bool take(const xcb_generic_event_t& event);
    // Destroys the windows whose bound has passed.
    void expire(Clock::time_point now);

    bool empty() const { return kept_.empty(); }

private:
    struct Kept {
        uint32_t window;
        Awaiting awaiting;
        Clock::time_point until;
    };
    // Whether the owner is done with the window after this event.
    bool answered(Kept& kept, uint32_t notifiedProperty);
    bool pieceCame(const Kept& kept);
    // The type of the window's answer property, and how many bytes it holds.
    struct Value {
        uint32_t type;
        uint32_t bytes;
    };
    Value valueOn(uint32_t window);
    void destroy(uint32_t window);

    // How long a piece asked for before the bound may still come.
    static constexpr std::chrono::seconds kPieceAfterBound{5};

    xcb_connection_t* connection_; // not owned
    const uint32_t property_;
    const uint32_t incr_;
    std::vector<Kept> kept_;
};

} // namespace fw::ui
