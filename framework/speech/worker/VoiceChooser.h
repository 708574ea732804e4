#pragma once
// Which of the synthesiser's voices reads text in a given language. The
// voices come with the languages each serves and how well (the lower the
// priority, the better); a few languages go by another code in the language
// identifier or the locale names than in the voice data. A language without
// a voice is read with the session's voice, else with an English one.

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace fw::speech::worker {

// One language that one voice serves.
struct VoiceLanguage {
    std::string language; // a tag: "en-us", "pt", "cmn"
    int priority;         // lower is better among the voices for the same language
    std::string voice;    // the name the synthesiser selects it by
};

class VoiceChooser {
public:
    VoiceChooser(std::span<const VoiceLanguage> installed, std::string sessionLanguage);

    // The voice for the session's language; empty when not even an English
    // voice is installed.
    const std::string& sessionVoice() const { return sessionVoice_; }

    // The voice for text in language (a tag). A language of the session's
    // family takes the session's region ("pt" in a "pt-br" session: the
    // Brazilian voice). A language without a voice has the session's.
    const std::string& voiceFor(std::string_view language);

    // The first language met, the session's included, that no voice serves;
    // empty while there is none.
    const std::string& missing() const { return missing_; }

private:
    // The best voice for tag, or for its language without the region; null when none.
    const std::string* lookUp(std::string_view tag) const;
    void noteMissing(std::string_view language);

    std::map<std::string, VoiceLanguage, std::less<>> best_; // the best voice for each language
    std::string sessionLanguage_;
    std::string sessionVoice_;
    std::string missing_;
};

} // namespace fw::speech::worker
