#pragma once
// The worker's side of the conversation: takes pieces from its input in
// order, synthesises each, sentence by sentence with the voice for the
// sentence's language, and writes back its samples and its PieceDone. An
// Interrupt abandons the piece being synthesised within a block of audio and
// skips the queued pieces it supersedes. The first language without a voice
// is told once.

#include "framework/speech/WorkerProtocol.h"
#include "framework/speech/worker/Synthesiser.h"
#include "framework/speech/worker/TextLanguages.h"
#include "framework/speech/worker/VoiceChooser.h"

#include <deque>

namespace fw::speech::worker {

class WorkerLoop {
public:
    WorkerLoop(Synthesiser& synthesiser, VoiceChooser& voices, TextLanguages& languages)
        : synthesiser_(synthesiser), voices_(voices), languages_(languages)
    {
    }

    // Says Ready with the sample rate.
    void sayReady(int sampleRate);
    // Answers the service until it closes its end, then ends the process.
    [[noreturn]] void run();

private:
    struct Piece {
        uint64_t number, generation;
        uint16_t flags;
        std::string text;
    };

    // Takes the frames that have come, waiting for some when wait is set.
    // Ends the process when the service has gone or sent a broken frame.
    void takeInput(bool wait);
    void synthesise(const Piece& piece);
    bool wanted(const Piece& piece) const { return piece.generation >= latestGeneration_; }
    void send(const FrameHeader& header, std::span<const std::byte> payload = {});
    void tellMissingVoice();

    Synthesiser& synthesiser_;
    VoiceChooser& voices_;
    TextLanguages& languages_;
    bool missingVoiceTold_ = false;
    FrameReader reader_{Sender::Service};
    std::deque<Piece> pending_;
    uint64_t latestGeneration_ = 0; // pieces of earlier generations are no longer wanted
    std::vector<std::byte> out_;
};

} // namespace fw::speech::worker
