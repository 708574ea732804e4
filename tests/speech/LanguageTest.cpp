// Which voice reads what: the session's language from the environment, the
// language of each sentence of a text, and the installed voice for it.

#include "framework/speech/SessionLanguage.h"
#include "framework/speech/worker/Synthesiser.h"
#include "framework/speech/worker/TextLanguages.h"
#include "framework/speech/worker/VoiceChooser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace fw::speech;
using namespace fw::speech::worker;

namespace {

using Environment = std::map<std::string, std::string>;

// The voices installed here, as the worker lists them.
std::span<const VoiceLanguage> installedVoices()
{
    // A single synthesiser is started once for the whole test process and kept to its end, so the
    // span of voices handed out stays valid for every test that asks for it.
    static Synthesiser synthesiser;
    // start() runs only on the first call, when the static is set; later calls re-check the same
    // stored rate, so a failed start shows up in each test that uses the voices.
    static const int rate = synthesiser.start();
    EXPECT_GT(rate, 0) << "the synthesiser starts";
    return synthesiser.voices();
}

// Stands in for the process environment: sessionLanguage asks for variables by name through the
// lambda, which answers from the map and returns nullptr for a variable that is not set. The
// returned pointers stay valid because the map outlives the call.
std::string sessionOf(const Environment& environment)
{
    return sessionLanguage([&](const char* variable) -> const char* {
        auto found = environment.find(variable);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
}

// One row of the session table: a label printed on failure, the variables set, the language
// sessionOf should derive and the voice VoiceChooser should pick for it.
struct SessionCase {
    const char* what;
    Environment environment;
    std::string language, voice;
};

TEST(SessionLanguageTest, FromTheEnvironmentInOrderWithTheRegionWhereAVoiceHasIt)
{
    // The rows pin the rules: LANGUAGE's first non-empty entry, then LC_ALL, LC_MESSAGES and LANG;
    // empty values count as unset; C and POSIX give "en". A name is lowercased and cut at its
    // codeset or modifier, so "de_DE.UTF-8" becomes "de-de" and "ca_ES.UTF-8@valencia" becomes
    // "ca-es". A value that is no language, such as "de DE", is skipped for the next variable.
    const SessionCase cases[] = {
        {"nothing set", {}, "en", "gmw/en"},
        {"C", {{"LANG", "C"}}, "en", "gmw/en"},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, "en", "gmw/en"},
        {"POSIX", {{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, "en", "gmw/en"},
        {"LANG with codeset", {{"LANG", "de_DE.UTF-8"}}, "de-de", "gmw/de"},
        {"American English", {{"LANG", "en_US.UTF-8"}}, "en-us", "gmw/en-US"},
        {"Brazilian Portuguese", {{"LANG", "pt_BR.UTF-8"}}, "pt-br", "roa/pt-BR"},
        {"Mexican Spanish: Latin-American", {{"LANG", "es_MX.UTF-8"}}, "es-mx", "roa/es-419"},
        {"modifier", {{"LANG", "ca_ES.UTF-8@valencia"}}, "ca-es", "roa/ca"},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr-fr", "roa/fr"},
        {"LC_ALL over LC_MESSAGES",
         {{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
         "ru-ru",
         "zle/ru"},
        {"LANGUAGE first, its first entry", {{"LANGUAGE", "de_AT:fr:en"}, {"LANG", "en_US.UTF-8"}}, "de-at", "gmw/de"},
        {"LANGUAGE starting with a colon", {{"LANGUAGE", ":sv"}, {"LANG", "en_US.UTF-8"}}, "sv", "gmq/sv"},
        {"empty is unset", {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "nl_NL.UTF-8"}}, "nl-nl", "gmw/nl"},
        {"locale not installed here", {{"LANG", "ko_KR.EUC-KR"}}, "ko-kr", "ko"},
        {"a name that is no language, passed over", {{"LC_ALL", "de DE"}, {"LANG", "fi_FI.UTF-8"}}, "fi-fi", "urj/fi"},
        {"former code of Hebrew", {{"LANG", "iw_IL.UTF-8"}}, "iw-il", "sem/he"},
        {"Norwegian", {{"LANG", "no_NO.UTF-8"}}, "no-no", "gmq/nb"},
        {"Hong Kong: Cantonese", {{"LANG", "zh_HK.UTF-8"}}, "zh-hk", "sit/yue"},
        {"Taiwan: Mandarin", {{"LANG", "zh_TW.UTF-8"}}, "zh-tw", "sit/cmn"},
    };
    // Voices are fetched once and shared by every row.
    const auto voices = installedVoices();
    for (const SessionCase& c : cases) {
        EXPECT_EQ(sessionOf(c.environment), c.language) << c.what;
        // A fresh chooser for each row, so a row's choice cannot depend on lookups made for
        // another.
        EXPECT_EQ(VoiceChooser(voices, c.language).sessionVoice(), c.voice) << c.what;
    }
}

// A part of a text and the voice that reads it.
struct Spoken {
    // The bytes of text this part covers, and the voice name chosen for its language.
    std::string text, voice;
    // The defaulted comparison checks both members, so a case fails if a cut point moves even when
    // the voices agree.
    bool operator==(const Spoken&) const = default;
};

// Lets gtest print a Spoken value in failure messages as voice: "text".
std::ostream& operator<<(std::ostream& out, const Spoken& spoken)
{
    return out << spoken.voice << ": \"" << spoken.text << '"';
}

// What each part of a text, spoken in a fresh session, is read with.
std::vector<Spoken> spoken(const Environment& environment, std::string_view text)
{
    // Each call starts a fresh session from the environment, with its own chooser and language
    // state, so no case carries anything over into the next.
    const std::string session = sessionOf(environment);
    VoiceChooser voices(installedVoices(), session);
    // The session language is the hint for text too short or too plain to identify by itself.
    TextLanguages languages(session);
    std::vector<Spoken> parts;
    // Runs come in text order; each one takes the next run.length bytes off the front of the view,
    // so the parts laid end to end must rebuild the text.
    for (const LanguageRun& run : languages.runs(text)) {
        parts.push_back({std::string(text.substr(0, run.length)), voices.voiceFor(run.language)});
        text.remove_prefix(run.length);
    }
    // Left over bytes would mean the runs' lengths fall short of the whole text.
    EXPECT_TRUE(text.empty()) << "the runs cover the text";
    return parts;
}

// The two sessions most cases share: an American English one and a German one.
const Environment kEnglish = {{"LANG", "en_US.UTF-8"}};
const Environment kGerman = {{"LANG", "de_DE.UTF-8"}};

// One row of the text table: a label, the session's environment, the text, and its expected parts
// with their voices.
struct TextCase {
    const char* what;
    Environment session;
    std::string text;
    std::vector<Spoken> expected;
};

TEST(TextVoicesTest, EachSentenceInTheVoiceOfItsLanguage)
{
    // Where a text is cut, the whitespace or newline after a sentence stays with the part before
    // it, as the mixed cases show; a number between sentences joins the text before it, and a
    // leading number joins the text after it. A short foreign phrase such as "Ich bin hier." in an
    // English session is read in the session's voice, while a script that belongs to one language
    // decides at any length.
    const TextCase cases[] = {
        // Latin
        {"English in an American session",
         kEnglish,
         "The quick brown fox jumps over the lazy dog.",
         {{"The quick brown fox jumps over the lazy dog.", "gmw/en-US"}}},
        {"English in a German session",
         kGerman,
         "Copy any text to the clipboard and click the Read button. To stop reading, click Stop.",
         {{"Copy any text to the clipboard and click the Read button. To stop reading, click Stop.", "gmw/en"}}},
        {"German",
         kEnglish,
         "Der schnelle braune Fuchs springt über den faulen Hund.",
         {{"Der schnelle braune Fuchs springt über den faulen Hund.", "gmw/de"}}},
        {"French",
         kEnglish,
         "Bonjour tout le monde, comment allez-vous aujourd'hui ?",
         {{"Bonjour tout le monde, comment allez-vous aujourd'hui ?", "roa/fr"}}},
        {"Spanish",
         kEnglish,
         "El perro come la comida en la cocina de la casa.",
         {{"El perro come la comida en la cocina de la casa.", "roa/es"}}},
        {"Italian",
         kEnglish,
         "Ciao, come stai oggi? Io sto molto bene, grazie.",
         {{"Ciao, come stai oggi? Io sto molto bene, grazie.", "roa/it"}}},
        {"Polish",
         kEnglish,
         "Dzień dobry, jak się masz? Wszystko w porządku.",
         {{"Dzień dobry, jak się masz? Wszystko w porządku.", "zlw/pl"}}},
        {"Turkish",
         kEnglish,
         "Merhaba, bugün nasılsın? Hava çok güzel.",
         {{"Merhaba, bugün nasılsın? Hava çok güzel.", "trk/tr"}}},
        {"Norwegian",
         kEnglish,
         "God morgen, hvordan har du det i dag? Jeg har det bra.",
         {{"God morgen, hvordan har du det i dag? Jeg har det bra.", "gmq/nb"}}},
        {"Portuguese in a Brazilian session",
         {{"LANG", "pt_BR.UTF-8"}},
         "Bom dia, como você está hoje?",
         {{"Bom dia, como você está hoje?", "roa/pt-BR"}}},
        {"Portuguese elsewhere",
         kEnglish,
         "Bom dia, como você está hoje? Eu estou muito bem.",
         {{"Bom dia, como você está hoje? Eu estou muito bem.", "roa/pt"}}},
        {"Spanish in a Mexican session",
         {{"LANG", "es_MX.UTF-8"}},
         "El perro come la comida en la cocina.",
         {{"El perro come la comida en la cocina.", "roa/es-419"}}},
        // Cyrillic
        {"Russian",
         kEnglish,
         "Москва является столицей России и крупнейшим городом страны.",
         {{"Москва является столицей России и крупнейшим городом страны.", "zle/ru"}}},
        {"Ukrainian",
         kEnglish,
         "Доброго ранку, як справи? Сьогодні гарна погода.",
         {{"Доброго ранку, як справи? Сьогодні гарна погода.", "zle/uk"}}},
        {"short Cyrillic in an English session: Russian", kEnglish, "Привет!", {{"Привет!", "zle/ru"}}},
        {"short Cyrillic in a Ukrainian session: Ukrainian",
         {{"LANG", "uk_UA.UTF-8"}},
         "Привіт!",
         {{"Привіт!", "zle/uk"}}},
        // Arabic
        {"Arabic", kEnglish, "مرحبا كيف حالك اليوم؟", {{"مرحبا كيف حالك اليوم؟", "sem/ar"}}},
        {"Persian", kEnglish, "سلام، حال شما چطور است؟", {{"سلام، حال شما چطور است؟", "ira/fa"}}},
        // One language to a script
        {"Greek", kEnglish, "Γεια σου, τι κάνεις;", {{"Γεια σου, τι κάνεις;", "grk/el"}}},
        {"Hebrew", kEnglish, "שלום, מה שלומך?", {{"שלום, מה שלומך?", "sem/he"}}},
        {"Thai", kEnglish, "สวัสดีครับ", {{"สวัสดีครับ", "tai/th"}}},
        {"Hindi", kEnglish, "नमस्ते, आप कैसे हैं?", {{"नमस्ते, आप कैसे हैं?", "inc/hi"}}},
        {"Korean", kEnglish, "안녕하세요, 어떻게 지내세요?", {{"안녕하세요, 어떻게 지내세요?", "ko"}}},
        {"Chinese", kEnglish, "你好，今天天气怎么样？", {{"你好，今天天气怎么样？", "sit/cmn"}}},
        {"Chinese in a Hong Kong session: Cantonese",
         {{"LANG", "zh_HK.UTF-8"}},
         "你好，今天天气怎么样？",
         {{"你好，今天天气怎么样？", "sit/yue"}}},
        {"Japanese: kana among the Han", kEnglish, "私は学生です。", {{"私は学生です。", "jpx/ja"}}},
        {"Han alone in a Japanese session", {{"LANG", "ja_JP.UTF-8"}}, "東京大学", {{"東京大学", "jpx/ja"}}},
        // Short and ambiguous
        {"a word in a German session", kGerman, "OK", {{"OK", "gmw/de"}}},
        {"a number in an English session", kEnglish, "12345", {{"12345", "gmw/en-US"}}},
        {"a number in a German session", kGerman, "12345", {{"12345", "gmw/de"}}},
        {"a file name", kGerman, "report_2024.pdf", {{"report_2024.pdf", "gmw/de"}}},
        {"a short phrase in its own session", kGerman, "Guten Tag!", {{"Guten Tag!", "gmw/de"}}},
        {"a short phrase elsewhere: the session's", kEnglish, "Ich bin hier.", {{"Ich bin hier.", "gmw/en-US"}}},
        // Mixed
        {"English, then Russian",
         kEnglish,
         "The weather is nice today and we are going for a walk. Москва является столицей России и "
         "крупнейшим городом страны.",
         {{"The weather is nice today and we are going for a walk. ", "gmw/en-US"},
          {"Москва является столицей России и крупнейшим городом страны.", "zle/ru"}}},
        {"a number goes with the text before it",
         kEnglish,
         "The weather is nice today and we are going for a walk. 42. Москва является столицей России и "
         "крупнейшим городом страны.",
         {{"The weather is nice today and we are going for a walk. 42. ", "gmw/en-US"},
          {"Москва является столицей России и крупнейшим городом страны.", "zle/ru"}}},
        {"a leading number goes with the text after it",
         kEnglish,
         "1. Der erste Punkt ist besonders wichtig für uns alle, weil er am Anfang steht.",
         {{"1. Der erste Punkt ist besonders wichtig für uns alle, weil er am Anfang steht.", "gmw/de"}}},
        {"German, a Greek line, German again",
         kGerman,
         "Das ist ein Zitat aus einem alten Buch:\nΓεια σου, τι κάνεις;\nUnd dann geht der Text weiter.",
         {{"Das ist ein Zitat aus einem alten Buch:\n", "gmw/de"},
          {"Γεια σου, τι κάνεις;\n", "grk/el"},
          {"Und dann geht der Text weiter.", "gmw/de"}}},
        {"Chinese, then English",
         kEnglish,
         "我们明天去北京。We are going to Beijing tomorrow morning by train.",
         {{"我们明天去北京。", "sit/cmn"}, {"We are going to Beijing tomorrow morning by train.", "gmw/en-US"}}},
        {"a full stop inside a word cuts nothing",
         kGerman,
         "Die Datei notes.txt ist auf dem Schreibtisch.",
         {{"Die Datei notes.txt ist auf dem Schreibtisch.", "gmw/de"}}},
        // Without a voice
        {"Galician, which has no voice: the session's",
         kGerman,
         "Onte fomos á praia e comemos peixe fresco cos nosos veciños.",
         {{"Onte fomos á praia e comemos peixe fresco cos nosos veciños.", "gmw/de"}}},
        {"Galician in a Spanish session: the hint makes it Spanish",
         {{"LANG", "es_ES.UTF-8"}},
         "Onte fomos á praia e comemos peixe fresco cos nosos veciños.",
         {{"Onte fomos á praia e comemos peixe fresco cos nosos veciños.", "roa/es"}}},
        {"an unknown LANG: English", {{"LANG", "xx_YY.UTF-8"}}, "12345", {{"12345", "gmw/en"}}},
        {"an unknown LANG, German text",
         {{"LANG", "xx_YY.UTF-8"}},
         "Der schnelle braune Fuchs springt über den faulen Hund.",
         {{"Der schnelle braune Fuchs springt über den faulen Hund.", "gmw/de"}}},
        {"LANGUAGE with several entries",
         {{"LANGUAGE", "de_AT:fr"}, {"LANG", "en_US.UTF-8"}},
         "OK",
         {{"OK", "gmw/de"}}},
    };
    // EXPECT_EQ on the whole vector, so a case with the right voices but a different split still
    // fails and prints every part.
    for (const TextCase& c : cases)
        EXPECT_EQ(spoken(c.session, c.text), c.expected) << c.what;
}

// Lookups for languages without a voice fall back to the session's voice, or to English when the
// session has none, and the chooser remembers the first language it could not serve.
TEST(VoiceChooserTest, ALanguageWithoutAVoiceHasTheSessionsOrEnglishAndTheFirstIsNoted)
{
    const auto voices = installedVoices();
    VoiceChooser chooser(voices, "es-es");
    // Nothing is noted while the session itself has a voice and no lookup has been made.
    EXPECT_EQ(chooser.missing(), "");
    EXPECT_EQ(chooser.voiceFor("gl"), "roa/es") << "Galician, which has no voice: the session's";
    // A second language without a voice still falls back, but does not replace the one already
    // noted.
    EXPECT_EQ(chooser.voiceFor("tl"), "roa/es") << "nor has Filipino";
    EXPECT_EQ(chooser.voiceFor("de"), "gmw/de");
    EXPECT_EQ(chooser.missing(), "gl") << "the first noted";

    // Here the session language itself has no voice: the chooser falls back to English and notes
    // the session language as missing from the start.
    VoiceChooser unknown(voices, "xx-yy");
    EXPECT_EQ(unknown.sessionVoice(), "gmw/en") << "a session language without a voice: English";
    EXPECT_EQ(unknown.voiceFor("gl"), "gmw/en");
    EXPECT_EQ(unknown.missing(), "xx-yy");

    // With an empty voice list there is nothing to fall back to, so the session voice is the empty
    // string and the session language is noted.
    VoiceChooser none({}, "de");
    EXPECT_EQ(none.sessionVoice(), "") << "no voices at all: the synthesiser's own default";
    EXPECT_EQ(none.missing(), "de");
}

TEST(TextLanguagesTest, ATextStartsAfreshAndAPieceGoesOnFromTheOneBefore)
{
    // The same object is used for every piece below: the language of the last run carries over
    // into the next call of runs until startText resets it to the session's.
    TextLanguages languages("en-us");
    auto languagesOf = [&](std::string_view piece) {
        std::vector<std::string> found;
        for (const LanguageRun& run : languages.runs(piece))
            found.push_back(run.language);
        return found;
    };
    using Languages = std::vector<std::string>;
    EXPECT_EQ(languagesOf("Москва является столицей России и крупнейшим городом страны."), Languages{"ru"});
    // Digits alone tell no language, so they take the one carried over from the Russian piece.
    EXPECT_EQ(languagesOf("12345"), Languages{"ru"}) << "the next piece of the same text";
    languages.startText();
    EXPECT_EQ(languagesOf("12345"), Languages{"en-us"}) << "a new text";

    const std::string german = "Der schnelle braune Fuchs springt über den faulen Hund. Am Morgen gehen wir "
                               "gemeinsam in den Park. Meine Großmutter backt jeden Sonntag einen Kuchen. ";
    // The German block is repeated until the text first reaches at least 1 MiB, far more than the
    // identifier reads at once.
    std::string huge;
    while (huge.size() < 1024 * 1024)
        huge += german;
    languages.startText();
    std::vector<LanguageRun> runs = languages.runs(huge + "Москва является столицей России.");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].language, "de");
    // The first run ends exactly where the Cyrillic begins, since the German block ends with its
    // space and that space stays with the German part.
    EXPECT_EQ(runs[0].length, huge.size());
    EXPECT_EQ(runs[1].language, "ru") << "past what the identifier reads, the writing system still tells";

    languages.startText();
    // Two short German sentences are too little to identify, so they take the session's language
    // and stay a run of their own rather than being joined to the Russian that follows.
    runs = languages.runs("Ein Satz. Ein Satz. Москва является столицей России и крупнейшим городом страны.");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].language, "en-us") << "Latin letters that tell nothing do not wait for a Cyrillic sentence";
    EXPECT_EQ(runs[1].language, "ru");
}

} // namespace
