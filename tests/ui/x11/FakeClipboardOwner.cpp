/*
 * Plays another X client that owns CLIPBOARD: the constructor connects, makes a hidden window,
 * interns the atoms of each offer's target and type, takes the selection and only then starts a
 * thread running serve. From then on that loop alone uses the connection, until the destructor
 * sets stopping_, joins it and disconnects. Each selection request is queued with its answer time
 * and, when due, gets the TARGETS list, a refusal, the whole text in one property, or an INCR
 * header whose pieces follow each time the requestor deletes the property. The counters are
 * atomics the test reads from its own thread.
 */
#include "tests/ui/x11/FakeClipboardOwner.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t intern(xcb_connection_t* connection, const std::string& name)
{
    // One round trip to the server; XCB_ATOM_NONE when no reply comes, and the reply xcb allocated
    // is freed either way.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void notify(xcb_connection_t* connection, const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    // Sent with SendEvent and an empty event mask to the requestor's window, which is how a
    // SelectionNotify reaches it; property NONE tells it the target was refused.
    xcb_selection_notify_event_t answer{};
    answer.response_type = XCB_SELECTION_NOTIFY;
    answer.time = request.time;
    answer.requestor = request.requestor;
    answer.selection = request.selection;
    answer.target = request.target;
    answer.property = property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&answer));
}

std::vector<FakeClipboardOwner::Offer> offersOf(FakeClipboardOwner::Manner manner, std::string text)
{
    using Manner = FakeClipboardOwner::Manner;
    // The silent manners still offer UTF8_STRING: whether they answer is decided in serve, not
    // here.
    switch (manner) {
    case Manner::Latin1:
        return {{.target = "STRING", .type = "STRING", .bytes = std::move(text)}};
    case Manner::CompoundText:
        return {{.target = "COMPOUND_TEXT", .type = "COMPOUND_TEXT", .bytes = std::move(text)}};
    case Manner::TextAsLatin1:
        return {{.target = "TEXT", .type = "STRING", .bytes = std::move(text)}};
    case Manner::Utf8:
    case Manner::Silent:
    case Manner::SilentAfterRefusal:
        break;
    }
    return {{.target = "UTF8_STRING", .type = "UTF8_STRING", .bytes = std::move(text)}};
}

size_t lengthOf(const FakeClipboardOwner::Offer& offer) { return offer.length ? offer.length : offer.bytes.size(); }

// The offer's bytes from offset on, at most count of them.
std::string slice(const FakeClipboardOwner::Offer& offer, size_t offset, size_t count)
{
    const size_t length = lengthOf(offer);
    std::string bytes;
    // Reads a text of lengthOf bytes made by repeating bytes: for "late " with length 12, slice(3,
    // 6) takes "te" to the end of the bytes, then "late", giving "telate". Past the length it
    // gives an empty string, which marks the end.
    while (bytes.size() < count && offset < length) {
        const size_t at = offset % offer.bytes.size();
        const size_t take = std::min({count - bytes.size(), length - offset, offer.bytes.size() - at});
        bytes.append(offer.bytes, at, take);
        offset += take;
    }
    return bytes;
}

} // namespace

// A long text on its way: the next piece goes when the requestor deletes
// the property.
struct FakeClipboardOwner::Transfer {
    xcb_window_t requestor;
    xcb_atom_t property;
    // Index into offers_, and how many of its bytes have gone; done once the empty closing piece
    // is written.
    size_t offer;
    size_t sent;
    bool done;
    std::optional<Clock::time_point> nextPieceAt; // asked for, and due then
};

// A request to be answered once its time has come.
struct FakeClipboardOwner::Pending {
    xcb_selection_request_event_t request;
    Clock::time_point answerAt;
};

// Manner::Utf8 makes serve answer every request; the offers alone decide what is offered.
FakeClipboardOwner::FakeClipboardOwner(const std::string& display, std::vector<Offer> offers, Pace pace)
    : FakeClipboardOwner(display, std::move(offers), pace, Manner::Utf8)
{
}

FakeClipboardOwner::FakeClipboardOwner(const std::string& display, Manner manner, std::string text, size_t piece,
                                       std::chrono::milliseconds pause, std::chrono::milliseconds answerAfter)
    : FakeClipboardOwner(display, offersOf(manner, std::move(text)),
                         {.piece = piece, .pause = pause, .answerAfter = answerAfter}, manner)
{
}

FakeClipboardOwner::FakeClipboardOwner(const std::string& display, std::vector<Offer> offers, Pace pace, Manner manner)
    : offers_(std::move(offers)), pace_(pace), manner_(manner)
{
    int screenNumber = 0;
    connection_ = xcb_connect(display.c_str(), &screenNumber);
    // Both failures disconnect and throw before server_ is started, so no thread is left to join.
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        throw std::runtime_error("no connection to " + display);
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    // A 1×1 input-only window, never mapped: it only holds the selection and is where requests
    // arrive.
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    clipboard_ = intern(connection_, "CLIPBOARD");
    targets_ = intern(connection_, "TARGETS");
    utf8String_ = intern(connection_, "UTF8_STRING");
    incr_ = intern(connection_, "INCR");
    for (const Offer& offer : offers_) {
        offeredTargets_.push_back(intern(connection_, offer.target));
        offeredTypes_.push_back(intern(connection_, offer.type));
    }
    xcb_set_selection_owner(connection_, window_, clipboard_, XCB_CURRENT_TIME);
    // SetSelectionOwner has no reply, so ownership is read back to see that it took.
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr);
    const bool owns = owner && owner->owner == window_;
    std::free(owner);
    if (!owns) {
        xcb_disconnect(connection_);
        throw std::runtime_error("the clipboard was not taken");
    }
    server_ = std::thread([this] { serve(); });
}

FakeClipboardOwner::~FakeClipboardOwner()
{
    // serve checks stopping_ each pass and sleeps at most 5 ms in poll, so join returns soon;
    // disconnecting after it keeps the thread off a closed connection.
    stopping_ = true;
    server_.join();
    xcb_disconnect(connection_); // gives the clipboard up
}

void FakeClipboardOwner::serve()
{
    std::vector<Transfer> transfers;
    std::vector<Pending> pending;
    // Writes the next piece over the property; an empty piece is the INCR end marker, ends the
    // transfer and counts as the answer.
    auto sendPiece = [&](Transfer& transfer) {
        const std::string piece = slice(offers_[transfer.offer], transfer.sent, pace_.piece);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, transfer.requestor, transfer.property,
                            offeredTypes_[transfer.offer], 8, static_cast<uint32_t>(piece.size()), piece.data());
        transfer.sent += piece.size();
        bytesSent_ += piece.size();
        transfer.done = piece.empty();
        answered_ += transfer.done;
        transfer.nextPieceAt.reset();
    };
    auto answer = [&](const xcb_selection_request_event_t& request) {
        // A requestor that names no property gets the answer in a property named after the target.
        const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
        const auto offered = std::ranges::find(offeredTargets_, request.target);
        const auto offer = static_cast<size_t>(offered - offeredTargets_.begin());
        if (request.target == targets_) {
            std::vector<xcb_atom_t> targets = offeredTargets_;
            targets.push_back(targets_);
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                                static_cast<uint32_t>(targets.size()), targets.data());
            notify(connection_, request, property);
        } else if (offered == offeredTargets_.end()) {
            notify(connection_, request, XCB_ATOM_NONE);
        } else if (slice(offers_[offer], pace_.piece, 1).empty()) {
            const std::string text = slice(offers_[offer], 0, pace_.piece);
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property, offeredTypes_[offer],
                                8, static_cast<uint32_t>(text.size()), text.data());
            bytesSent_ += text.size();
            notify(connection_, request, property);
        } else {
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            // The owner must see the requestor delete the property, so it asks for PropertyChange
            // events on that window for its own connection.
            xcb_change_window_attributes(connection_, request.requestor, XCB_CW_EVENT_MASK, &mask);
            // INCR announces the length, clamped to what 32 bits hold; pieces start only after the
            // requestor deletes this header.
            const auto size = static_cast<uint32_t>(std::min<size_t>(lengthOf(offers_[offer]), UINT32_MAX));
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property, incr_, 32, 1, &size);
            notify(connection_, request, property);
            transfers.push_back({.requestor = request.requestor,
                                 .property = property,
                                 .offer = offer,
                                 .sent = 0,
                                 .done = false,
                                 .nextPieceAt = std::nullopt});
            // Not counted yet: answered_ rises in sendPiece when the empty piece goes.
            return;
        }
        ++answered_;
    };
    while (!stopping_) {
        const auto now = Clock::now();
        // Each pass sends pieces now due, drops finished transfers, answers due requests, flushes,
        // then waits up to 5 ms for events.
        for (Transfer& transfer : transfers) {
            if (transfer.nextPieceAt && *transfer.nextPieceAt <= now)
                sendPiece(transfer);
        }
        std::erase_if(transfers, [](const Transfer& transfer) { return transfer.done; });
        std::erase_if(pending, [&](const Pending& due) {
            if (due.answerAt > now)
                return false;
            answer(due.request);
            return true;
        });
        // Flushed before polling so writes do not sit in xcb's buffer while the thread sleeps.
        xcb_flush(connection_);
        pollfd readable{.fd = xcb_get_file_descriptor(connection_), .events = POLLIN, .revents = 0};
        ::poll(&readable, 1, 5);
        while (std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{xcb_poll_for_event(connection_),
                                                                                &std::free}) {
            // The high bit marks events sent with SendEvent; type 0 is an X error, counted and
            // skipped.
            const int eventType = event->response_type & 0x7f;
            if (eventType == 0) {
                ++errors_;
                continue;
            }
            if (eventType == XCB_PROPERTY_NOTIFY) {
                const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
                for (Transfer& transfer : transfers) {
                    // Only a deletion of that transfer's property on its window schedules the next
                    // piece, a pause later; the first such deletion is of the INCR header.
                    if (!transfer.done && changed.state == XCB_PROPERTY_DELETE &&
                        changed.window == transfer.requestor && changed.atom == transfer.property)
                        transfer.nextPieceAt = Clock::now() + pace_.pause;
                }
                continue;
            }
            if (eventType != XCB_SELECTION_REQUEST)
                continue;
            // Counted before the manner is looked at, so silent owners count what they ignore.
            ++requests_;
            const auto& request = reinterpret_cast<const xcb_selection_request_event_t&>(*event);
            if (manner_ == Manner::Silent)
                continue;
            if (manner_ == Manner::SilentAfterRefusal) {
                if (request.target == utf8String_)
                    notify(connection_, request, XCB_ATOM_NONE);
                continue;
            }
            // Every answer goes through pending, due answerAfter from now; with no delay it is
            // answered on the next pass.
            pending.push_back({.request = request, .answerAt = Clock::now() + pace_.answerAfter});
        }
    }
}
