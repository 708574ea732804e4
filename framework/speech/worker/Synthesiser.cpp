#include "framework/speech/worker/Synthesiser.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstdio>

namespace fw::speech::worker {

namespace {

// The callback's buffer: samples arrive in blocks of about this many ms.
constexpr int kSynthesisBufferMilliseconds = 20;

struct PieceContext {
    const Synthesiser::SampleSink* sink;
    bool leadingSilence; // until the first sound of a reading
};

// Called by the library with each block of audio of the piece being synthesised.
int onSamples(short* samples, int count, espeak_EVENT* events)
{
    auto* context = static_cast<PieceContext*>(events->user_data);
    if (!samples || count <= 0)
        return 0;
    std::span<const int16_t> sound(samples, static_cast<size_t>(count));
    if (context->leadingSilence) {
        size_t zeros = std::find_if(sound.begin(), sound.end(), [](int16_t s) { return s != 0; }) - sound.begin();
        sound = sound.subspan(zeros);
        if (sound.empty())
            return 0;
        context->leadingSilence = false;
    }
    return (*context->sink)(sound) ? 0 : 1;
}

} // namespace

int Synthesiser::start()
{
    int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kSynthesisBufferMilliseconds, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        return 0;
    espeak_SetSynthCallback(onSamples);
    if (espeak_SetVoiceByName("en") != EE_OK)
        std::fprintf(stderr, "speech: no English voice; speaking with the default voice\n");
    return rate;
}

// Every piece is spoken here: the place where the voice for a piece would be chosen.
void Synthesiser::speak(const std::string& text, bool beginsReading, const SampleSink& sink)
{
    PieceContext context{&sink, beginsReading};
    // With the pause that ends a sentence, as the library makes inside a text: a
    // piece is most often a sentence, and sentences must not run together.
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakENDPAUSE, nullptr,
                 &context);
}

void Synthesiser::warmUp()
{
    speak("Seven words, read aloud quickly: yes.", false, [](std::span<const int16_t>) { return true; });
}

} // namespace fw::speech::worker
