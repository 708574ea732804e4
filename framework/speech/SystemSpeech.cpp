/*
 * Builds the production speech service: a WorkerSpeech given a PulseAudio output, the path of
 * speech-worker in the executable's directory, and the session's language.
 */
#include "framework/speech/SystemSpeech.h"

#include "framework/speech/PulseAudioOutput.h"
#include "framework/speech/SessionLanguage.h"
#include "framework/speech/WorkerSpeech.h"

#include <filesystem>
#include <system_error>

namespace fw::speech {

std::unique_ptr<SpeechService> makeSystemSpeech()
{
    // The worker ships beside the program's executable.
    std::error_code error;
    // /proc/self/exe links to this process's own executable file.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return std::make_unique<WorkerSpeech>(std::make_unique<PulseAudioOutput>(),
                                          executable.parent_path() / "speech-worker", sessionLanguage());
}

} // namespace fw::speech
