/*
 * Picks a synthesiser voice per language tag. The constructor folds the installed voice–language
 * pairs into best_, keeping the lowest-priority voice for each language. It then settles the
 * session voice, falling back to English and noting the session language as missing when it has no
 * voice. voiceFor sends any language sharing the session's base language to the session voice and
 * looks the others up. lookUp tries the full tag, then its base language, each first under its
 * alias and then as given. Only the first missing language is kept.
 */
#include "framework/speech/worker/VoiceChooser.h"

#include "framework/speech/LanguageTag.h"

#include <utility>

namespace fw::speech::worker {

namespace {

struct LanguageAlias {
    std::string_view code, voiceLanguage;
};

// Codes of the language identifier and of locale names that the voice data
// knows by another.
constexpr LanguageAlias kAliases[] = {
    // code, language of the voice data
    {.code = "zh", .voiceLanguage = "cmn"},    // Chinese: Mandarin
    {.code = "zh-hk", .voiceLanguage = "yue"}, // Hong Kong: Cantonese
    {.code = "zh-mo", .voiceLanguage = "yue"}, // Macao: Cantonese
    {.code = "no", .voiceLanguage = "nb"},     // Norwegian: Bokmål
    {.code = "iw", .voiceLanguage = "he"},     // Hebrew's former code
    {.code = "tl", .voiceLanguage = "fil"},    // Tagalog: Filipino
};

std::string_view aliased(std::string_view code)
{
    for (const LanguageAlias& alias : kAliases)
        if (alias.code == code)
            return alias.voiceLanguage;
    return code;
}

constexpr std::string_view kEnglish = "en";

} // namespace

VoiceChooser::VoiceChooser(std::span<const VoiceLanguage> installed, std::string sessionLanguage)
    : sessionLanguage_(std::move(sessionLanguage))
{
    for (const VoiceLanguage& served : installed) {
        // try_emplace keeps the first voice for a language; a later one replaces it only with a
        // strictly lower priority, so on equal priorities the earlier installed voice wins.
        auto [found, added] = best_.try_emplace(served.language, served);
        if (!added && served.priority < found->second.priority)
            found->second = served;
    }
    if (const std::string* voice = lookUp(sessionLanguage_)) {
        sessionVoice_ = *voice;
        return;
    }
    if (const std::string* english = lookUp(kEnglish))
        sessionVoice_ = *english;
    // Reached whether or not an English voice was found, so missing() names the session language
    // even when English reads it.
    noteMissing(sessionLanguage_);
}

const std::string& VoiceChooser::voiceFor(std::string_view language)
{
    // Any region of the session's language gets the session voice, so a "pt" sentence in a "pt-br"
    // session keeps the Brazilian voice.
    if (baseLanguage(language) == baseLanguage(sessionLanguage_))
        return sessionVoice_;
    if (const std::string* voice = lookUp(language))
        return *voice;
    noteMissing(language);
    return sessionVoice_;
}

const std::string* VoiceChooser::lookUp(std::string_view tag) const
{
    // For "zh-hk" the order is "yue", then "zh-hk", then "cmn" for its base "zh", then "zh"
    // itself.
    for (std::string_view candidate : {tag, baseLanguage(tag)}) {
        auto found = best_.find(aliased(candidate));
        if (found == best_.end())
            found = best_.find(candidate);
        if (found != best_.end())
            return &found->second.voice;
    }
    return nullptr;
}

void VoiceChooser::noteMissing(std::string_view language)
{
    if (missing_.empty())
        missing_ = language;
}

} // namespace fw::speech::worker
