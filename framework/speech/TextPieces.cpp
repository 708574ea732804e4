#include "framework/speech/TextPieces.h"

#include <algorithm>
#include <cctype>

namespace fw::speech {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool endsSentence(char c) { return c == '.' || c == '!' || c == '?' || c == ';' || c == ':'; }

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Whether the dot at text[dot] ends an abbreviation: a word with another dot
// in it, or a single letter.
bool endsAbbreviation(std::string_view text, size_t dot)
{
    size_t start = dot;
    while (start > 0 && !isBlank(text[start - 1]))
        --start;
    std::string_view word = text.substr(start, dot - start);
    bool letter = word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]));
    return word.empty() || letter || word.find('.') != std::string_view::npos;
}

// Whether a sentence ends at text[i], followed by a blank.
bool sentenceEndsAt(std::string_view text, size_t i)
{
    char c = text[i];
    if (i + 1 >= text.size() || !isBlank(text[i + 1]))
        return false;
    return c == '!' || c == '?' || (c == '.' && !endsAbbreviation(text, i));
}

// Where the line after the line break at text[i] ends, when it is blank; 0 otherwise.
size_t blankLineEnd(std::string_view text, size_t i)
{
    for (size_t j = i + 1; j < text.size() && isBlank(text[j]); ++j)
        if (text[j] == '\n')
            return j + 1;
    return 0;
}

} // namespace

size_t sentenceLength(std::string_view text, size_t limit)
{
    const size_t end = std::min(text.size(), limit);
    for (size_t i = 0; i < end; ++i) {
        if (sentenceEndsAt(text, i) && i + 2 <= end)
            return i + 2;
        if (text[i] == '\n')
            if (size_t lineEnd = blankLineEnd(text, i); lineEnd != 0 && lineEnd <= end)
                return lineEnd;
    }
    return firstPieceLength(text, limit);
}

size_t firstPieceLength(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    // A cut at i keeps text[0, i) and falls just after a blank, so no word is
    // split. A sentence end is preferred while it keeps the piece at least
    // half full; past that, the last blank will do.
    size_t lastBlank = 0;
    for (size_t i = limit; i > 1; --i) {
        if (!isBlank(text[i - 1]))
            continue;
        if (lastBlank == 0)
            lastBlank = i;
        if (i < limit / 2)
            break;
        if (endsSentence(text[i - 2]) || text[i - 1] == '\n')
            return i;
    }
    if (lastBlank != 0)
        return lastBlank;
    size_t cut = limit;
    while (cut > 1 && isContinuationByte(text[cut]))
        --cut;
    return cut;
}

HandOver splitForHandOver(std::string_view text)
{
    const size_t head = text.size() > kHandedOverWhole ? firstPieceLength(text) : text.size();
    return {text.substr(0, head), text.substr(head)};
}

} // namespace fw::speech
