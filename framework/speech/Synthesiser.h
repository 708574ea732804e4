#pragma once
// The synthesiser, espeak-ng, which is one instance per process and cannot be
// started again once terminated: it starts when it is first needed and ends
// with the process. Only one thread at a time uses it (engines follow one
// another, never overlap), and that thread chooses its voice.

#include "framework/speech/VoiceChooser.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fw::speech {

// Where the samples of one synthesis go.
class SampleSink {
public:
    // Takes the next samples; false stops the synthesis.
    virtual bool take(std::span<const int16_t> samples) = 0;

protected:
    ~SampleSink() = default;
};

class Synthesiser {
public:
    // The one synthesiser, started on first use (borrowed: it lives until the process ends).
    static Synthesiser& instance();

    // Samples per second; 0 when the synthesiser could not start, and then it says nothing.
    int sampleRate() const { return rate_; }

    // Every language each installed voice serves.
    std::span<const VoiceLanguage> voices() const { return voices_; }

    // Makes voice (a name from voices()) the one that speaks, loading it
    // unless it already is; returns whether it was loaded. A voice that fails
    // to load is reported, and the one before speaks on.
    bool useVoice(const std::string& voice);

    // Synthesises text as one utterance with the current voice, handing its
    // samples to sink as they come; returns when done or when sink refuses.
    void synthesise(const std::string& text, SampleSink& sink);

    // Synthesises a sentence that goes through most of the synthesiser's
    // stages and drops its samples: the voice's tables are loaded and the
    // caches filled, so that the first reading starts as soon as later ones.
    void warmUp();

    Synthesiser(const Synthesiser&) = delete;
    Synthesiser& operator=(const Synthesiser&) = delete;

private:
    Synthesiser();
    ~Synthesiser();

    int rate_ = 0;
    std::vector<VoiceLanguage> voices_;
    std::string voice_; // the current one; empty until one is chosen
};

} // namespace fw::speech
