#pragma once
// How the event thread waits for the clipboard. The read runs beside it
// while it goes on with its events: the windows paint, and whatever the user
// does gives the read up at once and is held back, to be handled in order
// once the read is over, right after the handler that read. A user can
// always stop and quit, however slow the clipboard's owner.
//
// Used on the event thread.

#include <functional>
#include <vector>

namespace fw::ui {

class ClipboardWait {
public:
    // giveUp ends the read under way early; it is called on the event thread
    // while the read runs beside it.
    explicit ClipboardWait(std::function<void()> giveUp);
    ClipboardWait(const ClipboardWait&) = delete;
    ClipboardWait& operator=(const ClipboardWait&) = delete;

    // Runs read on a thread of its own and handles events until it is over.
    void await(const std::function<void()>& read);

    bool waiting() const { return waiting_; }
    // While a read is awaited: gives it up (reason, a static string, says
    // why; the first one counts) and keeps action for after it. False, with
    // nothing done, when no read is awaited.
    bool hold(const char* reason, std::function<void()> action);
    // Why the last read was given up; nullptr when it was not.
    const char* givenUpFor() const { return givenUpFor_; }

private:
    const std::function<void()> giveUp_;
    bool waiting_ = false;
    const char* givenUpFor_ = nullptr;
    std::vector<std::function<void()>> held_; // in the order the user did them
};

} // namespace fw::ui
