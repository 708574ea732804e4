/*
 * Maps Unicode letters to writing systems and says what each system tells of a language.
 * kScriptLanguages holds one row per Script enumerator, so scriptLanguage indexes it directly.
 * kScriptRanges lists inclusive, ascending code point ranges of letters only, so scriptOf can
 * binary-search it. countScripts decodes UTF-8 and tallies the letters per script. mainScript
 * picks the most frequent one, reading Han as kana when any kana is present. The static_asserts
 * make the compiler reject tables that break these layouts.
 */
#include "framework/speech/worker/WritingSystems.h"

#include "framework/text/Utf8.h"

#include <algorithm>
#include <iterator>

namespace fw::speech::worker {

namespace {

// What each script says of the language (see ScriptLanguage).
constexpr ScriptLanguage kScriptLanguages[] = {
    {.script = Script::Latin, .language = "", .shared = true, .alsoWrittenIn = ""},
    {.script = Script::Cyrillic,
     .language = "ru",
     .shared = true,
     .alsoWrittenIn = "ru uk be bg mk sr kk ky tt ba cv mn tg"},
    {.script = Script::Arabic, .language = "ar", .shared = true, .alsoWrittenIn = "ar fa ur ps sd ug ku"},
    {.script = Script::Greek, .language = "el", .shared = false, .alsoWrittenIn = "el grc"},
    {.script = Script::Hebrew, .language = "he", .shared = false, .alsoWrittenIn = "he iw yi"},
    {.script = Script::Armenian, .language = "hy", .shared = false, .alsoWrittenIn = "hy hyw"},
    {.script = Script::Georgian, .language = "ka", .shared = false, .alsoWrittenIn = ""},
    {.script = Script::Ethiopic, .language = "am", .shared = false, .alsoWrittenIn = "am ti"},
    {.script = Script::Devanagari, .language = "hi", .shared = false, .alsoWrittenIn = "hi mr ne kok sa"},
    {.script = Script::Bengali, .language = "bn", .shared = false, .alsoWrittenIn = "bn as bpy"},
    {.script = Script::Gurmukhi, .language = "pa", .shared = false, .alsoWrittenIn = ""},
    {.script = Script::Gujarati, .language = "gu", .shared = false, .alsoWrittenIn = ""},
    {.script = Script::Oriya, .language = "or", .shared = false, .alsoWrittenIn = ""},
    {.script = Script::Tamil, .language = "ta", .shared = false, .alsoWrittenIn = ""},
    {.script = Script::Telugu, .language = "te", .shared = false, .alsoWrittenIn = ""},
    {.script = Script::Kannada, .language = "kn", .shared = false, .alsoWrittenIn = ""},
    {.script = Script::Malayalam, .language = "ml", .shared = false, .alsoWrittenIn = ""},
    {.script = Script::Sinhala, .language = "si", .shared = false, .alsoWrittenIn = ""},
    {.script = Script::Thai, .language = "th", .shared = false, .alsoWrittenIn = ""},
    {.script = Script::Myanmar, .language = "my", .shared = false, .alsoWrittenIn = "my shn"},
    {.script = Script::Hangul, .language = "ko", .shared = false, .alsoWrittenIn = ""},
    {.script = Script::Kana, .language = "ja", .shared = false, .alsoWrittenIn = ""},
    {.script = Script::Han, .language = "zh", .shared = false, .alsoWrittenIn = "zh cmn yue hak ja"},
};
// One row per enumerator, Count excluded; adding a script without a row fails here.
static_assert(std::size(kScriptLanguages) == static_cast<size_t>(Script::Count));

// Both bounds are inclusive; code points between ranges belong to no script.
struct ScriptRange {
    char32_t first, last;
    Script script;
};

// The letters of each script, in ascending order of code point. Digits,
// signs and punctuation inside a script's block are left out, so that they
// count as no script.
constexpr ScriptRange kScriptRanges[] = {
    // first    last      script
    {0x0041, 0x005A, Script::Latin},      {0x0061, 0x007A, Script::Latin},      {0x00AA, 0x00AA, Script::Latin},
    {0x00BA, 0x00BA, Script::Latin},      {0x00C0, 0x00D6, Script::Latin},      {0x00D8, 0x00F6, Script::Latin},
    {0x00F8, 0x024F, Script::Latin},      {0x0370, 0x0373, Script::Greek},      {0x0376, 0x037D, Script::Greek},
    {0x0386, 0x03FF, Script::Greek},      {0x0400, 0x0482, Script::Cyrillic},   {0x048A, 0x052F, Script::Cyrillic},
    {0x0531, 0x058A, Script::Armenian},   {0x05D0, 0x05F2, Script::Hebrew},     {0x0620, 0x064A, Script::Arabic},
    {0x066E, 0x06D3, Script::Arabic},     {0x06FA, 0x06FF, Script::Arabic},     {0x0750, 0x077F, Script::Arabic},
    {0x0900, 0x0963, Script::Devanagari}, {0x0971, 0x097F, Script::Devanagari}, {0x0980, 0x09E5, Script::Bengali},
    {0x0A00, 0x0A65, Script::Gurmukhi},   {0x0A80, 0x0AE5, Script::Gujarati},   {0x0B00, 0x0B65, Script::Oriya},
    {0x0B80, 0x0BE5, Script::Tamil},      {0x0C00, 0x0C65, Script::Telugu},     {0x0C80, 0x0CE5, Script::Kannada},
    {0x0D00, 0x0D65, Script::Malayalam},  {0x0D80, 0x0DE5, Script::Sinhala},    {0x0E01, 0x0E4E, Script::Thai},
    {0x1000, 0x103F, Script::Myanmar},    {0x1050, 0x108F, Script::Myanmar},    {0x10A0, 0x10FF, Script::Georgian},
    {0x1100, 0x11FF, Script::Hangul},     {0x1200, 0x135A, Script::Ethiopic},   {0x1E00, 0x1EFF, Script::Latin},
    {0x1F00, 0x1FFF, Script::Greek},      {0x3041, 0x309F, Script::Kana},       {0x30A1, 0x30FF, Script::Kana},
    {0x3130, 0x318F, Script::Hangul},     {0x31F0, 0x31FF, Script::Kana},       {0x3400, 0x4DBF, Script::Han},
    {0x4E00, 0x9FFF, Script::Han},        {0xAC00, 0xD7AF, Script::Hangul},     {0xF900, 0xFAFF, Script::Han},
    {0xFF21, 0xFF3A, Script::Latin},      {0xFF41, 0xFF5A, Script::Latin},      {0xFF66, 0xFF9D, Script::Kana},
    {0x20000, 0x323AF, Script::Han},
};

// Requires every range to begin after the previous one ends, so ranges are sorted and never
// overlap, as the binary search in scriptOf needs.
constexpr bool inAscendingOrder()
{
    for (size_t i = 1; i < std::size(kScriptRanges); ++i)
        if (kScriptRanges[i].first <= kScriptRanges[i - 1].last)
            return false;
    return true;
}
static_assert(inAscendingOrder(), "a binary search walks the ranges");

// Row i must describe script i, or scriptLanguage would return another script's row.
constexpr bool rowsInOrder()
{
    for (size_t i = 0; i < std::size(kScriptLanguages); ++i)
        if (kScriptLanguages[i].script != static_cast<Script>(i))
            return false;
    return true;
}
static_assert(rowsInOrder(), "each script's row sits at its enumerator");

} // namespace

// Indexes by enumerator, so script must be below Count; callers check for Count first.
const ScriptLanguage& scriptLanguage(Script script) { return kScriptLanguages[static_cast<size_t>(script)]; }

Script scriptOf(char32_t codePoint)
{
    // upper_bound finds the first range starting above the code point, so only the range before it
    // can hold it. For 'é' (0x00E9) that is {0x00D8, 0x00F6}, so the result is Latin. For '×'
    // (0x00D7) it is {0x00C0, 0x00D6}, which ends below it, so the result is Count.
    auto after = std::upper_bound(std::begin(kScriptRanges), std::end(kScriptRanges), codePoint,
                                  [](char32_t c, const ScriptRange& range) { return c < range.first; });
    // Code points below 0x0041, such as digits and blanks, leave after at the first range.
    if (after == std::begin(kScriptRanges) || codePoint > std::prev(after)->last)
        return Script::Count;
    return std::prev(after)->script;
}

ScriptCounts countScripts(std::string_view utf8)
{
    ScriptCounts counts{};
    while (!utf8.empty()) {
        char32_t codePoint = 0;
        const size_t length = text::utf8SequenceLength(utf8, codePoint);
        // A zero length is taken as an invalid sequence; skipping one byte moves on to the next
        // possible start.
        if (length == 0) {
            utf8.remove_prefix(1);
            continue;
        }
        // Digits, punctuation and symbols map to Count and are not counted.
        if (const Script script = scriptOf(codePoint); script != Script::Count)
            ++counts[static_cast<size_t>(script)];
        utf8.remove_prefix(length);
    }
    return counts;
}

Script mainScript(const ScriptCounts& counts)
{
    // The counts array is never empty, and max_element returns the first of equal maxima, so a tie
    // goes to the earlier enumerator, such as Latin over Cyrillic.
    auto most = std::max_element(counts.begin(), counts.end());
    // No letters at all, as in "42" or "...", gives no script.
    if (*most == 0)
        return Script::Count;
    const Script script = static_cast<Script>(most - counts.begin());
    // Kana only takes over when Han is the largest count: Han 5 and Kana 1 gives Kana, but Latin
    // 6, Han 5 and Kana 1 stays Latin.
    return script == Script::Han && counts[static_cast<size_t>(Script::Kana)] > 0 ? Script::Kana : script;
}

} // namespace fw::speech::worker
