#include "framework/speech/Synthesiser.h"

#include "framework/speech/LanguageTag.h"

#include <espeak-ng/speak_lib.h>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace fw::speech {

namespace {

// The callback's buffer: samples arrive in pieces of about this many ms.
constexpr int kSynthesisBufferMilliseconds = 20;

// Called by the synthesiser, on the synthesising thread, with each piece of audio.
int onSamples(short* samples, int count, espeak_EVENT* events)
{
    auto* sink = static_cast<SampleSink*>(events->user_data);
    if (!samples || count <= 0)
        return 0;
    return sink->take(std::span<const int16_t>(samples, static_cast<size_t>(count))) ? 0 : 1;
}

// A voice's languages come as (priority byte, NUL-terminated name) pairs,
// ending with a zero priority.
std::vector<VoiceLanguage> listVoices()
{
    std::vector<VoiceLanguage> served;
    for (const espeak_VOICE** voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
        for (const char* entry = (*voice)->languages; entry && *entry; entry += 2 + std::strlen(entry + 1)) {
            served.push_back({.language = languageTag(entry + 1),
                              .priority = static_cast<unsigned char>(*entry),
                              .voice = (*voice)->identifier});
        }
    }
    return served;
}

class DiscardedSamples final : public SampleSink {
public:
    bool take(std::span<const int16_t>) override { return true; }
};

} // namespace

Synthesiser& Synthesiser::instance()
{
    static Synthesiser synthesiser;
    return synthesiser;
}

Synthesiser::Synthesiser()
{
    // It sets the process's locale as it starts; the toolkit's stays.
    std::string locale = std::setlocale(LC_ALL, nullptr);
    rate_ =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kSynthesisBufferMilliseconds, nullptr, espeakINITIALIZE_DONT_EXIT);
    std::setlocale(LC_ALL, locale.c_str());
    if (rate_ <= 0) {
        std::fprintf(stderr, "speech: the synthesiser could not start (no voice data?); nothing will be spoken\n");
        rate_ = 0;
        return;
    }
    espeak_SetSynthCallback(onSamples);
    voices_ = listVoices();
}

Synthesiser::~Synthesiser()
{
    if (rate_ > 0)
        espeak_Terminate();
}

bool Synthesiser::useVoice(const std::string& voice)
{
    if (rate_ == 0 || voice.empty() || voice == voice_)
        return false;
    const bool loaded = espeak_SetVoiceByName(voice.c_str()) == EE_OK;
    if (!loaded)
        std::fprintf(stderr, "speech: the voice %s could not be loaded; the one before speaks on\n", voice.c_str());
    voice_ = voice; // tried once until another voice is chosen
    return loaded;
}

void Synthesiser::synthesise(const std::string& text, SampleSink& sink)
{
    if (rate_ > 0)
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &sink);
}

void Synthesiser::warmUp()
{
    DiscardedSamples discarded;
    synthesise("Seven words, read aloud quickly: yes.", discarded);
}

} // namespace fw::speech
