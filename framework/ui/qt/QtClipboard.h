#pragma once
// The desktop clipboard's text for the presentation. Under X11 it is read on
// the framework's own connection, beside the event thread, which goes on
// with its events meanwhile (see ClipboardWait). Elsewhere, and for text this
// program copied itself, the toolkit's clipboard is read.

#include "framework/ui/qt/ClipboardWait.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;
class QTimer;

namespace fw::ui {

class X11Clipboard;

class QtClipboard {
public:
    // Text taken from the clipboard at most: weeks of speech.
    static constexpr size_t kLargestText = size_t{64} << 20;

    // x11: the framework's own X connection; nil off X11.
    explicit QtClipboard(std::unique_ptr<X11Clipboard> x11);
    ~QtClipboard();
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    // The clipboard's text, or nullopt when it holds none or could not be
    // read (then one line on stderr says why).
    std::optional<std::string> text();

    // Whether the clipboard is read on the framework's own X connection.
    bool onX11() const { return x11_ != nullptr; }

    // Whether text() is waiting for an owner.
    bool waiting() const { return wait_.waiting(); }
    // While text() waits: gives the read up, and keeps action for after it
    // (see ClipboardWait::hold).
    void hold(const char* reason, std::function<void()> action) { wait_.hold(reason, std::move(action)); }

private:
    // Whether the clipboard's owner is this program's toolkit, whose text is
    // at hand.
    bool ownedByToolkit() const;
    std::optional<std::string> readX11();
    std::optional<std::string> readToolkit();
    // Between readings, takes the owners' late answers to the windows of
    // readings given up, as long as any is kept.
    void tidyBetweenReadings();

    std::unique_ptr<X11Clipboard> x11_;
    ClipboardWait wait_;
    // Made once a window was kept; they need the application.
    std::unique_ptr<QSocketNotifier> lateAnswers_;
    std::unique_ptr<QTimer> keptWindowsExpire_;
};

} // namespace fw::ui
