/*
 * Normalises locale names into lower-case tags joined by '-' and checks them; languageTag builds a
 * tag and then tests it with isLanguageTag, so both agree on what a tag is.
 */
#include "framework/speech/LanguageTag.h"

#include <algorithm>

namespace fw::speech {

std::string languageTag(std::string_view name)
{
    name = name.substr(0, name.find_first_of(".@")); // the codeset and the modifier say nothing of the language
    std::string tag;
    tag.reserve(name.size());
    for (char c : name)
        tag += c == '_' ? '-' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return isLanguageTag(tag) ? tag : std::string();
}

bool isLanguageTag(std::string_view text)
{
    auto allowed = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; };
    return !text.empty() && text.size() <= kMaxTagBytes && std::all_of(text.begin(), text.end(), allowed);
}

// A tag without '-' comes back whole, since find gives npos and substr then keeps everything.
std::string_view baseLanguage(std::string_view tag) { return tag.substr(0, tag.find('-')); }

} // namespace fw::speech
