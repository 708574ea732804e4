#pragma once
// The language of the user's session, as the environment gives it: the first
// entry of LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, the first one set and
// not empty, taken as it is written whether or not that locale is installed
// (one that names no language at all is passed over).

#include <functional>
#include <string>

namespace fw::speech {

// Reads one environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The session's language tag with its region ("de", "en-us", "pt-br");
// "en" for the C and POSIX locales and when nothing is set.
std::string sessionLanguage(const EnvironmentLookup& lookup);

// The same from this process's environment.
std::string sessionLanguage();

} // namespace fw::speech
