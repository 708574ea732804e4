/*
 * Runs a read on its own thread while the event thread keeps handling events, checking every 5 ms,
 * so the windows stay live. hold, called from handlers meanwhile, gives the read up once and keeps
 * actions that await later queues in order.
 */
#include "framework/ui/qt/ClipboardWait.h"

#include "framework/ui/qt/GuardedCall.h"

#include <QCoreApplication>

#include <chrono>
#include <future>
#include <utility>

namespace fw::ui {

namespace {

// How often the event thread looks at its events while the read goes on.
constexpr auto kEventsEvery = std::chrono::milliseconds(5);

} // namespace

ClipboardWait::ClipboardWait(std::function<void()> giveUp) : giveUp_(std::move(giveUp)) {}

void ClipboardWait::await(const std::function<void()>& read)
{
    givenUpFor_ = nullptr;
    waiting_ = true;
    std::future<void> pending = std::async(std::launch::async, read);
    while (pending.wait_for(kEventsEvery) != std::future_status::ready)
        QCoreApplication::processEvents();
    waiting_ = false;
    // Rethrows on the event thread whatever the read threw.
    pending.get();
    // Emptied first, so a later await starts with none; the queued actions run after the calling
    // handler returns.
    for (std::function<void()>& action : std::exchange(held_, {})) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [action = std::move(action)] { guardedCall(action); }, Qt::QueuedConnection);
    }
}

bool ClipboardWait::hold(const char* reason, std::function<void()> action)
{
    if (!waiting_)
        return false;
    if (!givenUpFor_) {
        givenUpFor_ = reason;
        giveUp_();
    }
    held_.push_back(std::move(action));
    return true;
}

} // namespace fw::ui
