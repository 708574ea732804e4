#pragma once
// Language tags as the speech engine passes them around: lower case, their
// parts joined by '-' ("de", "pt-br", "zh-hant").

#include <cstddef>
#include <string>
#include <string_view>

namespace fw::speech {

// The longest tag there is.
inline constexpr size_t kMaxTagBytes = 32;

// The tag of a locale name or of a tag as the environment or a library
// spells it: "pt_BR.UTF-8@euro" and "pt-BR" both give "pt-br". Empty when
// the name is no tag: longer than kMaxTagBytes, or with characters other
// than letters, digits, '-' and '_' before its codeset.
std::string languageTag(std::string_view name);

// Whether text is a tag as languageTag() makes them.
bool isLanguageTag(std::string_view text);

// The language of a tag without its region or script: "pt" of "pt-br".
std::string_view baseLanguage(std::string_view tag);

} // namespace fw::speech
