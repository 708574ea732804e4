#include "framework/speech/LanguageTag.h"

namespace fw::speech {

std::string languageTag(std::string_view name)
{
    name = name.substr(0, name.find_first_of(".@")); // the codeset and the modifier say nothing of the language
    std::string tag;
    tag.reserve(name.size());
    for (char c : name)
        tag += c == '_' ? '-' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return tag;
}

std::string_view baseLanguage(std::string_view tag) { return tag.substr(0, tag.find('-')); }

} // namespace fw::speech
