#include "framework/speech/SessionLanguage.h"

#include "framework/speech/LanguageTag.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace fw::speech {

namespace {

// Where a session's language is read from, the first that is set winning.
constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// What the C locale and its synonyms say: English.
constexpr std::string_view kEnglish = "en";

} // namespace

std::string sessionLanguage(const EnvironmentLookup& lookup)
{
    for (const char* variable : kVariables) {
        const char* value = lookup(variable);
        std::string_view name = value ? value : "";
        // LANGUAGE lists languages in the order the user prefers them.
        name.remove_prefix(std::min(name.find_first_not_of(':'), name.size()));
        name = name.substr(0, name.find(':'));
        std::string tag = languageTag(name);
        if (tag.empty())
            continue;
        return tag == "c" || tag == "posix" ? std::string(kEnglish) : tag;
    }
    return std::string(kEnglish);
}

std::string sessionLanguage()
{
    return sessionLanguage([](const char* variable) { return std::getenv(variable); });
}

} // namespace fw::speech
