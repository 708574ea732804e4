// The speech worker: the synthesiser in a process of its own, confined, so
// that a fault on a hostile text ends only this process. Its standard input
// and output are its socket to the speech service; it ends with the service.
// Where a text does not say its language, it is read in the session's, a
// language tag.
//   speech-worker PARENT-PID SESSION-LANGUAGE

#include "framework/speech/worker/Confinement.h"
#include "framework/speech/worker/Synthesiser.h"
#include "framework/speech/worker/TextLanguages.h"
#include "framework/speech/worker/VoiceChooser.h"
#include "framework/speech/worker/WorkerLoop.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

using namespace fw::speech::worker;

namespace {

// Ends this process when its parent ends, however it ends; and at once if it
// has already.
void endWithParent(const char* parentId)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!parentId || std::to_string(getppid()) != parentId)
        _exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing the service holds (its display connection, its sound server's
    // socket) is this process's business.
    close_range(STDERR_FILENO + 1, ~0U, 0);
    endWithParent(argc == 3 ? argv[1] : nullptr);
    const std::string sessionLanguage = argv[2];

    Synthesiser synthesiser;
    int rate = synthesiser.start();
    VoiceChooser voices(synthesiser.voices(), sessionLanguage);
    TextLanguages languages(sessionLanguage);
    if (rate > 0) {
        // From here on the library's own messages (a fault's last words) go
        // nowhere: the service says what became of the text.
        int errors = dup(STDERR_FILENO);
        int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(quiet, STDERR_FILENO);
        close(quiet);
        std::string reason;
        if (!confine(reason))
            dprintf(errors, "speech: the synthesiser runs unconfined: %s\n", reason.c_str());
        close(errors);
        // The session's voice is the one most texts are read with: loaded
        // and warmed before the first.
        synthesiser.useVoice(voices.sessionVoice());
        synthesiser.warmUp();
    }
    WorkerLoop loop(synthesiser, voices, languages);
    loop.sayReady(rate);
    if (rate <= 0)
        return 0;
    loop.run();
}
