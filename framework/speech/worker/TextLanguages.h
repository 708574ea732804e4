#pragma once
// The language of each part of a text, so that the synthesiser reads it with
// the voice for that language. A piece of text is cut between sentences; a
// sentence's letters tell its writing system, and where a writing system
// serves many languages (Latin, Cyrillic, Arabic) a language identifier
// tells the language from the words. A sentence that tells nothing (a
// number, "OK", a file name) keeps the language of the text around it, or
// the session's.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fw::speech::worker {

// Of a piece, the identifier reads at most this many bytes; sentences past
// them keep the language before them. Pieces are cut this long anyway.
inline constexpr size_t kIdentifiedBytes = 4096;
// Of a sentence, only this many bytes are looked at for their writing system.
inline constexpr size_t kScriptBytes = 256;

// Part of a piece in one language: its length in bytes and its language tag.
struct LanguageRun {
    size_t length;
    std::string language;
};

class TextLanguages {
public:
    explicit TextLanguages(std::string sessionLanguage);

    // The next piece begins a new text, which owes nothing to the one before.
    void startText();

    // The piece (valid UTF-8) cut between sentences into runs, each in one
    // language and in the order of the text; their lengths add up to the
    // piece's. What the piece does not decide comes from the pieces of the
    // same text before it.
    std::vector<LanguageRun> runs(std::string_view piece);

private:
    const std::string session_;
    std::string text_; // the language of the text so far; empty before any sentence decided one
};

} // namespace fw::speech::worker
