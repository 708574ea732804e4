#include "framework/speech/worker/TextLanguages.h"

#include "framework/speech/LanguageTag.h"
#include "framework/speech/worker/WritingSystems.h"
#include "framework/text/Utf8.h"

#include <cld2/public/compact_lang_det.h>
#include <cld2/public/encodings.h>
#include <cstdio> // the identifier's header uses FILE without including it

#include <algorithm>
#include <utility>

namespace fw::speech::worker {

namespace {

// Identified from fewer letters than this, a language is a guess.
constexpr int kFewestIdentifiedBytes = 16;

bool endsSentence(char32_t c)
{
    switch (c) {
    case '.':
    case '!':
    case '?':
    case ';':
    case U'\u037E': // Greek question mark
    case U'\u061F': // Arabic question mark
    case U'\u06D4': // Urdu full stop
    case U'\u0964': // danda
    case U'\u0965': // double danda
        return true;
    default:
        return false;
    }
}

// Sentence ends of scripts written without blanks between words.
bool endsSentenceWithoutBlank(char32_t c) { return c == U'\u3002' || c == U'\uFF01' || c == U'\uFF1F'; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The length of text's first sentence: through a sentence end and the blanks
// after it, or a line break. A full stop not followed by a blank ("3.14",
// "notes.txt") ends nothing.
size_t sentenceLength(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        const size_t length = std::max<size_t>(text::utf8SequenceLength(text.substr(i), c), 1);
        i += length;
        const bool ends =
            c == '\n' || endsSentenceWithoutBlank(c) || (endsSentence(c) && (i == text.size() || isBlank(text[i])));
        if (ends) {
            while (i < text.size() && isBlank(text[i]))
                ++i;
            return i;
        }
    }
    return text.size();
}

// The longest start of text no longer than limit that ends between characters.
std::string_view wholeCharacters(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80)
        --limit;
    return text.substr(0, limit);
}

bool listed(std::string_view list, std::string_view language)
{
    while (!list.empty()) {
        const size_t end = std::min(list.find(' '), list.size());
        if (list.substr(0, end) == language)
            return true;
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return false;
}

struct Sentence {
    size_t offset, length;
    Script script;
    std::string identified; // what the identifier found; empty when it could not tell
};

std::vector<Sentence> cutIntoSentences(std::string_view piece)
{
    std::vector<Sentence> sentences;
    for (size_t offset = 0; offset < piece.size();) {
        const size_t length = sentenceLength(piece.substr(offset));
        const Script script = mainScript(countScripts(wholeCharacters(piece.substr(offset, length), kScriptBytes)));
        sentences.push_back({offset, length, script, {}});
        offset += length;
    }
    return sentences;
}

// The identifier's language code as a tag; empty for its "unknown" and for
// the writing systems it reports in place of a language.
std::string tagOf(CLD2::Language language)
{
    std::string tag = languageTag(CLD2::LanguageCode(language));
    return tag == "un" || baseLanguage(tag) == "xx" ? std::string() : tag;
}

// Gives each sentence in a shared writing system the language the identifier
// finds for most of its bytes, reading the start of the piece. The language
// expected (that of the text so far) is the identifier's hint.
void identify(std::string_view piece, std::vector<Sentence>& sentences, std::string_view expected)
{
    const std::string_view read = wholeCharacters(piece, kIdentifiedBytes);
    const CLD2::CLDHints hints{.content_language_hint = nullptr,
                               .tld_hint = nullptr,
                               .encoding_hint = CLD2::UNKNOWN_ENCODING,
                               .language_hint = CLD2::GetLanguageFromName(std::string(baseLanguage(expected)).c_str())};
    CLD2::Language top[3];
    int percents[3], scoredBytes = 0, validBytes = 0;
    double scores[3];
    bool reliable = false;
    CLD2::ResultChunkVector chunks;
    const CLD2::Language overall =
        CLD2::ExtDetectLanguageSummaryCheckUTF8(read.data(), static_cast<int>(read.size()), true, &hints, 0, top,
                                                percents, scores, &chunks, &scoredBytes, &reliable, &validBytes);
    if (scoredBytes < kFewestIdentifiedBytes)
        return;
    // The parts it finds in different languages are stricter than its verdict
    // on the whole: a part too short to tell on its own, in the writing system
    // of most of the whole, is in the language of the whole if that is certain.
    const std::string whole = reliable ? tagOf(overall) : std::string();
    const Script wholeScript = mainScript(countScripts(read));
    for (Sentence& sentence : sentences) {
        if (sentence.script == Script::Count || !scriptLanguage(sentence.script).shared ||
            sentence.offset >= read.size())
            continue;
        size_t most = 0;
        for (const CLD2::ResultChunk& chunk : chunks) {
            const size_t begin = std::max<size_t>(sentence.offset, chunk.offset);
            const size_t end = std::min<size_t>(sentence.offset + sentence.length, chunk.offset + chunk.bytes);
            if (end > begin && end - begin > most) {
                most = end - begin;
                sentence.identified = tagOf(static_cast<CLD2::Language>(chunk.lang1));
            }
        }
        if (sentence.identified.empty() && sentence.script == wholeScript)
            sentence.identified = whole;
    }
}

// What the sentence tells of its language by itself, with the language of
// the text around it; empty when it tells nothing.
std::string languageOf(const Sentence& sentence, std::string_view around)
{
    if (!sentence.identified.empty())
        return sentence.identified;
    if (sentence.script == Script::Count)
        return {};
    const ScriptLanguage& script = scriptLanguage(sentence.script);
    if (script.language.empty())
        return {};
    return std::string(listed(script.alsoWrittenIn, baseLanguage(around)) ? around : script.language);
}

} // namespace

TextLanguages::TextLanguages(std::string sessionLanguage) : session_(std::move(sessionLanguage)) {}

void TextLanguages::startText() { text_.clear(); }

std::vector<LanguageRun> TextLanguages::runs(std::string_view piece)
{
    std::vector<Sentence> sentences = cutIntoSentences(piece);
    identify(piece, sentences, text_.empty() ? session_ : text_);

    // Sentences that tell nothing wait here for the next one that does, when
    // nothing before them in the text did: a number, or words in the same
    // writing system, go with it; words in another are the session's.
    std::vector<LanguageRun> runs;
    size_t waiting = 0;
    Script waitingScript = Script::Count;
    auto say = [&](size_t length, const std::string& language) {
        if (!runs.empty() && runs.back().language == language)
            runs.back().length += length;
        else
            runs.push_back({length, language});
    };
    auto decide = [&](const Sentence& sentence, std::string language) {
        if (waiting > 0 && waitingScript != Script::Count && waitingScript != sentence.script)
            say(std::exchange(waiting, 0), session_);
        text_ = std::move(language);
        say(waiting + sentence.length, text_);
        waiting = 0;
    };
    for (const Sentence& sentence : sentences) {
        if (std::string language = languageOf(sentence, text_.empty() ? session_ : text_); !language.empty()) {
            decide(sentence, std::move(language));
        } else if (!text_.empty()) {
            say(sentence.length, text_);
        } else {
            waiting += sentence.length;
            waitingScript = sentence.script == Script::Count ? waitingScript : sentence.script;
        }
    }
    if (waiting > 0)
        say(waiting, session_);
    return runs;
}

} // namespace fw::speech::worker
