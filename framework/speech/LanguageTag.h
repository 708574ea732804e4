#pragma once
// Language tags as the speech engine passes them around: lower case, their
// parts joined by '-' ("de", "pt-br", "zh-hant").

#include <string>
#include <string_view>

namespace fw::speech {

// The tag of a locale name or of a tag as the environment or a library
// spells it: "pt_BR.UTF-8@euro" and "pt-BR" both give "pt-br".
std::string languageTag(std::string_view name);

// The language of a tag without its region or script: "pt" of "pt-br".
std::string_view baseLanguage(std::string_view tag);

} // namespace fw::speech
