#include "framework/speech/worker/Synthesiser.h"

#include <espeak-ng/speak_lib.h>

#include "framework/speech/LanguageTag.h"

#include <algorithm>
#include <cstring>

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

// The languages of every voice. A voice's come as (priority byte,
// NUL-terminated name) pairs, ending with a zero priority.
std::vector<VoiceLanguage> listVoices()
{
    std::vector<VoiceLanguage> served;
    for (const espeak_VOICE** voice = espeak_ListVoices(nullptr); voice && *voice; ++voice)
        for (const char* entry = (*voice)->languages; entry && *entry; entry += 2 + std::strlen(entry + 1))
            if (std::string tag = languageTag(entry + 1); !tag.empty())
                served.push_back(
                    {.language = tag, .priority = static_cast<unsigned char>(*entry), .voice = (*voice)->identifier});
    return served;
}

} // namespace

int Synthesiser::start()
{
    int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kSynthesisBufferMilliseconds, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        return 0;
    espeak_SetSynthCallback(onSamples);
    voices_ = listVoices();
    return rate;
}

void Synthesiser::useVoice(const std::string& voice)
{
    if (voice.empty() || voice == voice_)
        return;
    voice_ = voice;
    espeak_SetVoiceByName(voice.c_str());
    // The library keeps the speed of the voice before (Russian's is 95 %)
    // until the rate is set again.
    espeak_SetParameter(espeakRATE, espeak_GetParameter(espeakRATE, 1), 0);
}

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
