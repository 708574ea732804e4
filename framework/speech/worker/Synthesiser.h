#pragma once
// The synthesiser library inside the worker: one instance per process,
// started once, speaking one piece of text at a time with the voice chosen
// last.

#include "framework/speech/worker/VoiceChooser.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace fw::speech::worker {

class Synthesiser {
public:
    // Gets each block of samples as it is made; returns false to abandon the piece.
    using SampleSink = std::function<bool(std::span<const int16_t>)>;

    // Starts the library and lists its voices. The sample rate, or 0 when it
    // could not start (no voice data).
    int start();

    // Every language each installed voice serves.
    std::span<const VoiceLanguage> voices() const { return voices_; }

    // Makes voice (a name from voices()) the one that speaks, loading it unless
    // it already is: its voice file and its dictionary are read. A voice that
    // fails to load leaves the one before speaking.
    void useVoice(const std::string& voice);

    // Synthesises text (UTF-8 without NUL) into sink. With beginsReading the
    // exact zeros that lead the utterance are left out.
    void speak(const std::string& text, bool beginsReading, const SampleSink& sink);

    // Synthesises a sentence that goes through most of the library's stages,
    // into nothing: it loads the voice's tables and fills its caches, so that
    // the first piece starts as fast as the later ones.
    void warmUp();

private:
    std::vector<VoiceLanguage> voices_;
    std::string voice_; // the one asked for last
};

} // namespace fw::speech::worker
