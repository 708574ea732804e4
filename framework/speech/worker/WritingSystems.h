#pragma once
// The writing systems a text's letters belong to, and what each says of the
// text's language: some are written in one language only (Greek, Hebrew,
// Thai, Hangul, kana, ...), others in many (Latin, Cyrillic, Arabic), where
// only the words themselves tell.

#include <array>
#include <cstddef>
#include <string_view>

namespace fw::speech::worker {

enum class Script {
    Latin,
    Cyrillic,
    Arabic,
    Greek,
    Hebrew,
    Armenian,
    Georgian,
    Ethiopic,
    Devanagari,
    Bengali,
    Gurmukhi,
    Gujarati,
    Oriya,
    Tamil,
    Telugu,
    Kannada,
    Malayalam,
    Sinhala,
    Thai,
    Myanmar,
    Hangul,
    Kana,
    Han,
    Count
};

struct ScriptLanguage {
    Script script;
    // The language the script is read in when its words do not say more;
    // empty for Latin, which is read in the language around it.
    std::string_view language;
    // Whether its words are worth identifying: the script is shared by many languages.
    bool shared;
    // Languages also written in it: text around in one of these keeps its
    // language ("ja" for Han characters among Japanese sentences).
    std::string_view alsoWrittenIn;
};

// One row per script, in the order of the enumeration.
const ScriptLanguage& scriptLanguage(Script script);

// The script of a letter; Count for anything else (digits, punctuation,
// blanks, symbols and scripts without a row).
Script scriptOf(char32_t codePoint);

// How many letters of each script the text holds; invalid UTF-8 is passed over.
using ScriptCounts = std::array<size_t, static_cast<size_t>(Script::Count)>;
ScriptCounts countScripts(std::string_view utf8);

// The script most of the letters are in; Count when there are none.
// Han among kana is Japanese writing, and counts as kana.
Script mainScript(const ScriptCounts& counts);

} // namespace fw::speech::worker
