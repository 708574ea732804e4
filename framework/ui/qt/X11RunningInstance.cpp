#include "framework/ui/qt/X11RunningInstance.h"

#include "framework/runtime/FatalError.h"
#include "framework/ui/qt/X11Support.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

namespace fw::ui {

namespace {

using Clock = std::chrono::steady_clock;
using x11::Owned;

// How often a claim looks again when the owner it found went away before
// it could be asked, or another start took a silent owner's place first.
constexpr int kAttempts = 3;

// EWMH: the source of a _NET_ACTIVE_WINDOW request that an application makes.
constexpr uint32_t kSourceApplication = 1;

// "_LIRRA-VERIZ_RUNNING_1000" for that program started by user 1000.
std::string selectionName(std::string_view program)
{
    std::string name = "_";
    for (const char c : program)
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name + "_RUNNING_" + std::to_string(::getuid());
}

xcb_window_t ownerOf(xcb_connection_t* connection, xcb_atom_t selection, bool& answered)
{
    const Owned<xcb_get_selection_owner_reply_t> reply{
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr)};
    answered = reply != nullptr;
    return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

// Takes the selection for window when its owner is still `expected`
// (XCB_WINDOW_NONE: nobody). The server is grabbed between the look and the
// taking, so no other claim comes between them. The owner once that is
// over: window itself when it took the selection; nil when the server did
// not answer.
std::optional<xcb_window_t> takeFrom(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t selection,
                                     xcb_window_t expected)
{
    bool answered = false;
    xcb_grab_server(connection);
    const xcb_window_t found = ownerOf(connection, selection, answered);
    if (answered && found == expected)
        xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
    xcb_ungrab_server(connection);
    if (!answered)
        return std::nullopt;
    if (found != expected)
        return found;
    // Asking again is the round trip after which the server has done both.
    const xcb_window_t now = ownerOf(connection, selection, answered);
    return answered ? std::optional(now) : std::nullopt;
}

// The server's time now, from the notice of a change to the window's
// property; the window selects property changes. Nil when the server did
// not answer.
std::optional<uint32_t> serverTime(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
    while (Owned<xcb_generic_event_t> event{xcb_wait_for_event(connection)}) {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
            return reinterpret_cast<const xcb_property_notify_event_t&>(*event).time;
    }
    return std::nullopt;
}

// A client message of format 32 to window, carrying data.
xcb_client_message_event_t clientMessage(xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 3> data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::ranges::copy(data, message.data.data32);
    return message;
}

const char* bytesOf(const xcb_client_message_event_t& message) { return reinterpret_cast<const char*>(&message); }

int newEventFd()
{
    const int descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (descriptor < 0)
        fatalError("no event descriptor for the running instance: %s", std::strerror(errno));
    return descriptor;
}

enum class Asked { Answered, Gone, Silent, Lost };

// Asks the owner's window to come to the user, with the time of the user's
// action, and waits for its answer within the patience. The request's
// words: the window to answer to, the user's time.
Asked askToComeForward(xcb_connection_t* connection, xcb_window_t window, xcb_window_t owner, xcb_atom_t selection,
                       uint32_t userTime)
{
    // With no event mask the event goes to the client that made the window.
    const xcb_client_message_event_t request = clientMessage(owner, selection, {window, userTime});
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(connection, 0, owner, XCB_EVENT_MASK_NO_EVENT, bytesOf(request));
    if (const Owned<xcb_generic_error_t> error{xcb_request_check(connection, sent)})
        return Asked::Gone;
    const Clock::time_point answerBy = Clock::now() + X11RunningInstance::kAnswerPatience;
    for (;;) {
        while (Owned<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            const auto& answer = reinterpret_cast<const xcb_client_message_event_t&>(*event);
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && answer.window == window &&
                answer.type == selection)
                return Asked::Answered;
        }
        if (xcb_connection_has_error(connection))
            return Asked::Lost;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(answerBy - Clock::now());
        if (left.count() <= 0)
            return Asked::Silent;
        pollfd readable{.fd = xcb_get_file_descriptor(connection), .events = POLLIN, .revents = 0};
        ::poll(&readable, 1, static_cast<int>(left.count()));
    }
}

} // namespace

struct X11RunningInstance::Request {
    xcb_window_t requestor;
    uint32_t userTime;
};

std::optional<uint32_t> X11RunningInstance::timeOfStartupId(std::string_view id)
{
    constexpr std::string_view marker = "_TIME";
    const size_t at = id.rfind(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = id.substr(at + marker.size());
    uint32_t time = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), time);
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return time;
}

X11RunningInstance::Claim X11RunningInstance::claim(const char* display, std::string_view program,
                                                    std::optional<uint32_t> userTime)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display, &screenNumber);
    xcb_screen_t* screen = xcb_connection_has_error(connection) ? nullptr : x11::screenOf(connection, screenNumber);
    const std::string name = selectionName(program);
    const auto atoms = screen ? x11::internAtoms<2>(connection, {name, "_NET_ACTIVE_WINDOW"}) : std::nullopt;
    if (!atoms) {
        xcb_disconnect(connection);
        return {Outcome::NoServer, nullptr};
    }
    const auto [selection, activeWindow] = *atoms;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &eventMask);
    const auto claimed = [&](Outcome outcome) {
        return Claim{outcome, std::unique_ptr<X11RunningInstance>(
                                  new X11RunningInstance(connection, screen->root, window, selection, activeWindow))};
    };

    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::optional<xcb_window_t> owner = takeFrom(connection, window, selection, XCB_WINDOW_NONE);
        if (!owner)
            break;
        if (*owner == window)
            return claimed(Outcome::Claimed);
        if (!userTime)
            userTime = serverTime(connection, window, selection);
        if (!userTime)
            break;
        const Asked asked = askToComeForward(connection, window, *owner, selection, *userTime);
        if (asked == Asked::Answered) {
            xcb_disconnect(connection);
            return {Outcome::AlreadyRunning, nullptr};
        }
        if (asked == Asked::Lost)
            break;
        if (asked == Asked::Silent && takeFrom(connection, window, selection, *owner) == window)
            return claimed(Outcome::TakenOver);
    }
    xcb_disconnect(connection);
    return {Outcome::NoServer, nullptr};
}

X11RunningInstance::X11RunningInstance(xcb_connection_t* connection, uint32_t root, uint32_t window, uint32_t selection,
                                       uint32_t activeWindow)
    : connection_(connection), root_(root), window_(window), selection_(selection), activeWindow_(activeWindow),
      waiting_(newEventFd()), stop_(newEventFd()), answerer_([this] { answerRequests(); })
{
}

X11RunningInstance::~X11RunningInstance()
{
    notifier_.reset(); // before its descriptor closes
    eventfd_write(stop_, 1);
    answerer_.join();
    close(stop_);
    close(waiting_);
    xcb_disconnect(connection_);
}

void X11RunningInstance::watch(std::function<uint32_t()> comeForward)
{
    comeForward_ = std::move(comeForward);
    // Readable already when requests came while the program was starting.
    notifier_ = std::make_unique<QSocketNotifier>(waiting_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { this->comeForward(); });
}

void X11RunningInstance::answerRequests()
{
    for (;;) {
        while (Owned<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(*event);
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE || message.window != window_ ||
                message.type != selection_)
                continue;
            answer(message.data.data32[0]);
            const std::lock_guard lock(mutex_);
            answered_.push_back({.requestor = message.data.data32[0], .userTime = message.data.data32[1]});
            eventfd_write(waiting_, 1);
        }
        if (xcb_connection_has_error(connection_))
            return;
        pollfd descriptors[] = {{.fd = xcb_get_file_descriptor(connection_), .events = POLLIN, .revents = 0},
                                {.fd = stop_, .events = POLLIN, .revents = 0}};
        ::poll(descriptors, std::size(descriptors), -1);
        if (descriptors[1].revents & POLLIN)
            return;
    }
}

// A requestor that has gone since costs an error event, which is dropped.
void X11RunningInstance::answer(uint32_t requestor)
{
    const xcb_client_message_event_t answer = clientMessage(requestor, selection_, {window_});
    xcb_send_event(connection_, 0, requestor, XCB_EVENT_MASK_NO_EVENT, bytesOf(answer));
    xcb_flush(connection_);
}

void X11RunningInstance::comeForward()
{
    std::vector<Request> requests;
    {
        const std::lock_guard lock(mutex_);
        eventfd_t count = 0;
        eventfd_read(waiting_, &count);
        requests.swap(answered_);
    }
    for (const Request& request : requests) {
        if (const uint32_t main = comeForward_())
            bringToUser(main, request.userTime);
    }
}

// The window manager moves the window to the user's workspace, or takes the
// user to it, and gives it the focus: a request of the application's with
// the time of the user's action gets past focus-stealing prevention.
void X11RunningInstance::bringToUser(uint32_t window, uint32_t userTime)
{
    const xcb_client_message_event_t request = clientMessage(window, activeWindow_, {kSourceApplication, userTime});
    xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   bytesOf(request));
    xcb_flush(connection_);
}

} // namespace fw::ui
