#pragma once
// One running instance of a program per X display and user. The first
// start owns a selection named after the program and the user; a later
// start finds it owned, asks the owner to come to the user, and is told that
// the program already runs once the owner answers. The X server itself drops
// the ownership when the owner's connection closes, however the process
// ends, so nothing stale is ever left behind; an owner that does not answer
// in time (stopped, or not a program of ours) is replaced by the later start.
//
// The claim is made on a connection of its own, before the toolkit has
// opened one, so that a second start costs little. A thread of its own
// answers each request as it comes, from the moment of the claim, while the
// program may still be starting; the main window comes forward on the event
// loop. A stopped program answers nothing.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct xcb_connection_t;
class QSocketNotifier;

namespace fw::ui {

class X11RunningInstance {
public:
    enum class Outcome {
        Claimed,        // instance holds the ownership
        TakenOver,      // the owner did not answer; instance holds the ownership now
        AlreadyRunning, // the owner answered, and brings its main window to the user
        NoServer,       // the display could not be opened or asked
    };
    struct Claim {
        Outcome outcome;
        std::unique_ptr<X11RunningInstance> instance; // only when Claimed or TakenOver
    };

    // How long a later start waits for the owner's answer.
    static constexpr std::chrono::milliseconds kAnswerPatience{750};

    // Claims the program's selection on the display (nullptr: $DISPLAY) for
    // the user running this process. Two claims at the same moment cannot
    // both succeed: the server is grabbed from the look to the taking.
    // userTime is the X server time of the user's action that started this
    // process, which lets the window manager give the owner's window the
    // focus; nil: the server's time now.
    static Claim claim(const char* display, std::string_view program, std::optional<uint32_t> userTime);
    ~X11RunningInstance();
    X11RunningInstance(const X11RunningInstance&) = delete;
    X11RunningInstance& operator=(const X11RunningInstance&) = delete;

    // The X server time at the end of a startup-notification id
    // ("launcher-42_TIME1234"); nil when it carries none.
    static std::optional<uint32_t> timeOfStartupId(std::string_view id);

    // From now on, on the calling thread's event loop, comes forward for
    // each later start's request, including those that came before:
    // comeForward shows the main window and returns its X window (0: none),
    // which the window manager is then asked to bring to the user's
    // workspace with the focus. Needs the application object; call once.
    void watch(std::function<uint32_t()> comeForward);

private:
    struct Request;
    X11RunningInstance(xcb_connection_t* connection, uint32_t root, uint32_t window, uint32_t selection,
                       uint32_t activeWindow);
    void answerRequests(); // the answerer's loop
    void answer(uint32_t requestor);
    void comeForward(); // on the event loop
    void bringToUser(uint32_t window, uint32_t userTime);

    xcb_connection_t* connection_; // owned
    uint32_t root_;
    uint32_t window_; // owns the selection; requests are sent to it
    uint32_t selection_;
    uint32_t activeWindow_; // the window manager's _NET_ACTIVE_WINDOW request
    int waiting_;           // an eventfd, owned: readable while answered requests wait for the event loop
    int stop_;              // an eventfd, owned: readable once the answerer is to end
    std::mutex mutex_;
    std::vector<Request> answered_; // guarded by mutex_
    std::function<uint32_t()> comeForward_;
    std::unique_ptr<QSocketNotifier> notifier_; // watches waiting_
    std::thread answerer_;                      // runs answerRequests
};

} // namespace fw::ui
