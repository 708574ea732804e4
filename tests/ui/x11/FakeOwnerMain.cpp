// A hostile or well-behaved clipboard owner as a program of its own, for the
// end-to-end scripts: it takes the clipboard, says "ready" on stdout, and
// serves until it is killed. Like most owners, it dies of an X error that
// its answers cost it, and the clipboard goes with it.
//   fake_clipboard_owner MANNER BYTES PIECE PAUSE_MS [ANSWER_AFTER_MS]
// MANNER: utf8, latin1, silent or silent-after-refusal.

#include "tests/ui/x11/FakeClipboardOwner.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include <unistd.h>

namespace {

// Waits for SIGTERM or SIGINT; false when the owner met an X error first.
bool servedUntilEnded(const FakeClipboardOwner& owner)
{
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    const timespec every{.tv_sec = 0, .tv_nsec = 20'000'000};
    while (owner.errorsSeen() == 0) {
        if (sigtimedwait(&ending, nullptr, &every) > 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    using Manner = FakeClipboardOwner::Manner;
    const std::map<std::string, Manner> manners = {{"utf8", Manner::Utf8},
                                                   {"latin1", Manner::Latin1},
                                                   {"silent", Manner::Silent},
                                                   {"silent-after-refusal", Manner::SilentAfterRefusal}};
    const auto manner = argc == 5 || argc == 6 ? manners.find(argv[1]) : manners.end();
    if (manner == manners.end()) {
        std::fputs("usage: fake_clipboard_owner utf8|latin1|silent|silent-after-refusal BYTES PIECE PAUSE_MS "
                   "[ANSWER_AFTER_MS]\n",
                   stderr);
        return 2;
    }
    std::string text;
    const size_t bytes = std::strtoull(argv[2], nullptr, 10);
    while (text.size() < bytes)
        text += "word ";
    text.resize(bytes);
    const char* display = std::getenv("DISPLAY");
    FakeClipboardOwner owner(display ? display : "", manner->second, std::move(text),
                             std::strtoull(argv[3], nullptr, 10),
                             std::chrono::milliseconds(std::strtoll(argv[4], nullptr, 10)),
                             std::chrono::milliseconds(argc == 6 ? std::strtoll(argv[5], nullptr, 10) : 0));
    std::puts("ready");
    std::fflush(stdout);
    if (servedUntilEnded(owner))
        return 0;
    std::fputs("fake_clipboard_owner: an X error; the clipboard is lost\n", stderr);
    return 1;
}
