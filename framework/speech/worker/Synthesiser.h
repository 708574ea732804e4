#pragma once
// The synthesiser library inside the worker: one instance per process,
// started once, speaking one piece of text at a time.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace fw::speech::worker {

class Synthesiser {
public:
    // Gets each block of samples as it is made; returns false to abandon the piece.
    using SampleSink = std::function<bool(std::span<const int16_t>)>;

    // Starts the library and loads the voice. The sample rate, or 0 when it
    // could not start (no voice data).
    int start();

    // Synthesises text (UTF-8 without NUL) into sink. With beginsReading the
    // exact zeros that lead the utterance are left out.
    void speak(const std::string& text, bool beginsReading, const SampleSink& sink);

    // Synthesises a sentence that goes through most of the library's stages,
    // into nothing: it loads the voice's tables and fills its caches, so that
    // the first piece starts as fast as the later ones.
    void warmUp();
};

} // namespace fw::speech::worker
