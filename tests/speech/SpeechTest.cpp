// The speech engine synthesising for real into an in-memory device, its
// text sanitiser and its bounded sample queue.

#include "framework/speech/SampleQueue.h"
#include "framework/speech/TextPieces.h"
#include "framework/speech/TextSanitiser.h"
#include "framework/speech/WorkerSpeech.h"
#include "tests/speech/CaptureAudioOutput.h"
#include "tests/speech/EngineTest.h"
#include "tests/speech/SpeechLikeness.h"
#include "tests/speech/WaitLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sched.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace fw::speech;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// One sanitiser case: a label shown on failure, the text given and the text expected back.
struct SanitiseCase {
    const char* what;
    std::string input, expected;
};

TEST(TextSanitiserTest, HostileTextsBecomeSpeakable)
{
    // In each case every rejected byte becomes one blank, so the length is kept: the truncated
    // three-byte sequence leaves two blanks, the overlong pair two, the surrogate three. CR
    // becomes LF, while tab and LF stay.
    const SanitiseCase cases[] = {
        {"plain", "Hello, world.", "Hello, world."},
        {"NUL inside", std::string("before\0after", 12), "before after"},
        {"control characters", "a\x01\x1b[31mb\x7f", "a  [31mb "},
        {"line breaks kept, CR to LF", "one\r\ntwo\tthree", "one\n\ntwo\tthree"},
        {"replacement character", "x\xEF\xBF\xBDy", "x y"},
        {"C1 control", "x\xC2\x85y", "x y"},
        {"truncated sequence", "x\xE2\x82", "x  "},
        {"stray continuation", "x\x80y", "x y"},
        {"overlong", "\xC0\xAF", "  "},
        {"surrogate", "\xED\xA0\x80", "   "},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "    "},
        {"valid multibyte", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
    };
    for (const SanitiseCase& c : cases)
        EXPECT_EQ(sanitiseForSpeech(c.input), c.expected) << c.what;
    EXPECT_FALSE(hasWords(" \t\n "));
    EXPECT_TRUE(hasWords(" a "));
    // A 10 MiB text must come back at the same length, so even large inputs are cleaned byte for
    // byte.
    std::string big(10 * 1024 * 1024, 'x');
    EXPECT_EQ(sanitiseForSpeech(big).size(), big.size());
}

struct PieceCase {
    const char* what;
    std::string text;
    size_t limit, expected;
};

TEST(TextPiecesTest, LongTextsAreCutBetweenWords)
{
    // The limit is in bytes. "One. Two three four five" with limit 10 is cut after "One. " (5
    // bytes), and three two-byte characters with limit 3 give 2, so a character is never split.
    const PieceCase cases[] = {
        {"fits whole", "Short text.", 20, 11},
        {"after the last sentence end", "One. Two three four five", 10, 5},
        {"sentence end too early, last blank", "A. bb cc dd ee ff gg hh", 20, 18},
        {"after a line break", "first line\nsecond line", 15, 11},
        {"no blank: whole characters only", "\xC3\xA9\xC3\xA9\xC3\xA9", 3, 2},
        {"no blank, ASCII", "abcdefghij", 4, 4},
    };
    for (const PieceCase& c : cases)
        EXPECT_EQ(firstPieceLength(c.text, c.limit), c.expected) << c.what;

    // About 100000 bytes of "many words " cut piece after piece. Each piece must be non-empty, at
    // most kPieceBytes, and end on a blank unless it is the last, and the pieces together must
    // cover the text.
    std::string words;
    while (words.size() < 100000)
        words += "many words ";
    size_t total = 0, pieces = 0;
    for (std::string_view rest = words; !rest.empty(); ++pieces) {
        size_t length = firstPieceLength(rest);
        ASSERT_GT(length, 0u);
        ASSERT_LE(length, kPieceBytes);
        EXPECT_TRUE(rest.size() == length || rest[length - 1] == ' ') << "a cut falls after a blank";
        total += length;
        rest.remove_prefix(length);
    }
    EXPECT_EQ(total, words.size());
    // Fewer than twice the smallest possible number of pieces, plus two: no run of tiny pieces.
    EXPECT_LT(pieces, words.size() / kPieceBytes * 2 + 2) << "pieces stay well filled";
}

// A text of exactly bytes bytes: lead, then unit over and over.
std::string repeated(std::string_view unit, size_t bytes, std::string_view lead = "")
{
    // Cut to exactly bytes, possibly inside a unit, so a multibyte character can be made to cross
    // a chosen offset.
    std::string text(lead);
    while (text.size() < bytes)
        text += unit;
    text.resize(bytes);
    return text;
}

struct HandOverCase {
    const char* what;
    std::string text;
    size_t first;
};

TEST(TextPiecesTest, PiecesForTheSynthesiserAreSentencesOrParagraphs)
{
    // sentenceLength includes the blank after the end, so "One two. Three four." gives 9.
    // Initials, dotted abbreviations, decimals and single line breaks do not end a sentence; a
    // blank line does, together with its blanks.
    const PieceCase cases[] = {
        {"after a sentence and its blank", "One two. Three four.", 100, 9},
        {"a question, an exclamation", "Why? Yes! No.", 100, 5},
        {"a number ends a sentence", "It was 3. Then", 100, 10},
        {"not after an initial", "J. Smith came. Then", 100, 15},
        {"not after a dotted abbreviation", "e.g. this one. And", 100, 15},
        {"not inside a number", "Pi is 3.14 or so", 100, 16},
        {"after a blank line", "A heading\n\nThe text", 100, 11},
        {"a blank line of blanks", "A heading\n \t\nThe text", 100, 13},
        {"a single line break is no end", "wrapped\nline. Next", 100, 14},
        {"no end within the limit: the last blank", "aaa bbb ccc. ddd", 10, 8},
    };
    for (const PieceCase& c : cases)
        EXPECT_EQ(sentenceLength(c.text, c.limit), c.expected) << c.what;
}

TEST(TextPiecesTest, LongTextsAreHandedOverInTwoPartsWithNothingLost)
{
    // The text up to kHandedOverWhole bytes goes whole; beyond that the first part is cut. 4095 is
    // 1365 whole three-byte characters and 4093 is the lead "a" plus 1023 four-byte characters, so
    // the cut falls between characters.
    const HandOverCase cases[] = {
        {"empty", "", 0},
        {"exactly the whole-copy size", repeated("many words ", kHandedOverWhole), kHandedOverWhole},
        {"one byte over: after the last blank", repeated("many words ", kHandedOverWhole + 1), 4092},
        {"far over", repeated("many words ", 16 * kHandedOverWhole), 4092},
        {"3-byte character across the cut", repeated("\xE2\x82\xAC", kHandedOverWhole + 2), 4095},
        {"4-byte character across the cut", repeated("\xF0\x9F\x98\x80", kHandedOverWhole + 1, "a"), 4093},
    };
    for (const HandOverCase& c : cases) {
        const HandOver handOver = splitForHandOver(c.text);
        EXPECT_EQ(handOver.first.size(), c.first) << c.what;
        // The two parts together must be the text, in length and in content.
        EXPECT_EQ(handOver.first.size() + handOver.rest.size(), c.text.size()) << c.what << ": nothing lost";
        EXPECT_TRUE(std::string(handOver.first) + std::string(handOver.rest) == c.text) << c.what << ": nor changed";
    }
}

// Whether thread, one of this process's, sleeps in the kernel, as one that
// waits on a condition variable does.
bool asleep(pid_t thread)
{
    // The state letter follows the parenthesised thread name in the stat line. The last ')' is
    // searched for because a name may itself hold ')' or blanks; "S" is an interruptible sleep.
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    size_t nameEnd = line.rfind(')');
    return nameEnd != std::string::npos && line.compare(nameEnd, 3, ") S") == 0;
}

TEST(SampleQueueTest, BoundedInterruptibleAndSaysWhenDry)
{
    // Room for 100 samples, so pushing 250 must block once 100 are queued.
    SampleQueue queue(100);
    std::vector<int16_t> samples(250, 7);
    std::atomic<bool> pushed{false}, result{true};
    std::thread producer([&] {
        result = queue.push(samples, 0);
        pushed = true;
    });
    // Polls for up to 20 s until the producer has filled the queue.
    for (auto deadline = Clock::now() + 20s; queue.queued() < 100 && Clock::now() < deadline;)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(queue.queued(), 100u);
    EXPECT_FALSE(pushed) << "a full queue makes synthesis wait";
    // Interrupting with generation 1 drops what is queued and wakes the blocked producer with
    // false; a push tagged with older generation 0 is refused afterwards.
    queue.interrupt(1);
    producer.join();
    EXPECT_FALSE(result) << "an interruption wakes the waiting producer and turns it away";
    EXPECT_EQ(queue.queued(), 0u);
    EXPECT_FALSE(queue.push(std::vector<int16_t>(5, 1), 0)) << "a superseded generation is turned away";

    std::vector<int16_t> chunk;
    uint64_t generation = 0;
    // Generation 1 is current, so this push is taken. Each pop hands out at most 3 samples: first
    // 3, then the remaining 2, then an empty chunk that marks the end of speech.
    EXPECT_TRUE(queue.push(std::vector<int16_t>(5, 1), 1));
    queue.endOfSpeech();
    ASSERT_TRUE(queue.pop(chunk, 3, generation));
    EXPECT_EQ(chunk.size(), 3u);
    EXPECT_EQ(generation, 1u);
    ASSERT_TRUE(queue.pop(chunk, 3, generation));
    EXPECT_EQ(chunk.size(), 2u) << "what is queued comes before the end";
    ASSERT_TRUE(queue.pop(chunk, 3, generation));
    EXPECT_TRUE(chunk.empty()) << "then the queue says it ran dry";

    std::atomic<pid_t> popperId{0};
    std::atomic<bool> popped{false}, popResult{true};
    // The popper records its kernel thread id so the main thread can see it fall asleep in pop,
    // instead of guessing with a fixed delay.
    std::thread popper([&] {
        popperId = gettid();
        popResult = queue.pop(chunk, 3, generation);
        popped = true;
    });
    // Stops as soon as the popper returns or is seen asleep, or after 20 s.
    for (auto deadline = Clock::now() + 20s; !popped && !(popperId && asleep(popperId)) && Clock::now() < deadline;)
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(popped) << "it says so once, then waits";
    // Closing must end the blocked pop with false; withinLimit keeps a hang from stalling the
    // test.
    queue.close();
    withinLimit(20s, "closing to end a wait for samples", [&] { popper.join(); });
    EXPECT_FALSE(popResult) << "closing ends the wait";
}

// Length of the longest run of exact zero samples, used to find the pause between sentences.
size_t longestZeroRun(const std::vector<int16_t>& samples)
{
    size_t longest = 0, run = 0;
    for (int16_t sample : samples) {
        run = sample == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST_F(EngineTest, SpeaksASentenceOfTheRightLength)
{
    auto engine = makeEngine();
    engine->speak("The quick brown fox jumps over the lazy dog.", false);
    ASSERT_TRUE(waitUntilSaid());
    ASSERT_GT(device->sampleRate, 0);
    // Duration is the captured sample count over the rate the device reported; 1 to 6 s bounds a
    // nine-word sentence.
    double seconds = static_cast<double>(samples().size()) / device->sampleRate;
    EXPECT_GT(seconds, 1.0);
    EXPECT_LT(seconds, 6.0);
}

TEST_F(EngineTest, SoundStartsWithTheFirstWordAndPausesInsideStay)
{
    auto engine = makeEngine();
    engine->speak("Hello there. How are you?", true);
    ASSERT_TRUE(waitUntilSaid());
    std::vector<int16_t> said = samples();
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.front(), 0) << "the silence that leads an utterance is not handed to the device";
    // A run of zeros longer than a tenth of a second, e.g. 2205 samples at 22050 Hz, shows the
    // pause between the two sentences.
    EXPECT_GT(longestZeroRun(said), static_cast<size_t>(device->sampleRate / 10))
        << "the pause between sentences stays";
}

TEST_F(EngineTest, BlankTextsSayNothing)
{
    // The same text spoken by a fresh engine is the reference; the blank and empty texts before it
    // must add nothing.
    std::vector<int16_t> alone = spokenAlone("Hi.");
    auto engine = makeEngine();
    engine->speak(" \t\n", false);
    engine->speak("", false);
    engine->speak("Hi.", false);
    ASSERT_TRUE(waitUntilSaid());
    EXPECT_TRUE(sameSpeech(samples(), alone));

    // Samples captured so far, so the second reading is compared on its own; waitUntilSaid(2)
    // waits for the second reading to be said.
    size_t before = samples().size();
    std::string blankLines(1000, '\n');
    engine->speak(blankLines + "Hi." + blankLines, true);
    ASSERT_TRUE(waitUntilSaid(2));
    std::vector<int16_t> said = samples();
    EXPECT_TRUE(sameSpeech(std::span(said).subspan(before), alone)) << "blank lines around a text add no silence";
}

TEST_F(EngineTest, TextAfterANulIsStillSpoken)
{
    // The text is 33 bytes with the NUL at index 13. More than 1.5 times the samples of the first
    // three words shows the words after the NUL are spoken.
    size_t prefix = spokenAlone("one two three").size();
    auto engine = makeEngine();
    engine->speak(std::string("one two three\0four five six seven", 33), false);
    ASSERT_TRUE(waitUntilSaid());
    EXPECT_GT(samples().size(), prefix * 3 / 2);
}

TEST_F(EngineTest, ReadOverReadHearsOnlyTheNewTextAndQueuedTextsFollow)
{
    std::vector<int16_t> alone = spokenAlone("Hello there.");
    auto engine = makeEngine();
    // manyWords keeps the engine busy, so the second speak interrupts it mid-text; flushes() gives
    // the sample offsets where the device was flushed.
    engine->speak(manyWords(), false);
    ASSERT_TRUE(waitUntilSpeaking());
    engine->speak("Hello there.", true);
    ASSERT_TRUE(waitUntilSaid());
    std::vector<size_t> flushedAt = flushes();
    ASSERT_EQ(flushedAt.size(), 1u) << "an interruption flushes the device";
    std::vector<int16_t> said = samples();
    EXPECT_TRUE(sameSpeech(std::span(said).subspan(flushedAt[0]), alone))
        << "after the flush, the new text and nothing of the old one";

    // A second engine with its own device checks that texts given without interrupt queue up. It
    // waits until that device sleeps with more than 1.5 readings captured, then compares with two
    // readings back to back.
    auto queued = std::make_shared<Device>();
    WorkerSpeech second(std::make_unique<CaptureAudioOutput>(queued), LV_SPEECH_WORKER, "en");
    second.speak("Hello there.", false);
    second.speak("Hello there.", false);
    ASSERT_TRUE(waitFor(*queued, [&](const Device& d) { return d.asleep && d.samples.size() > alone.size() * 3 / 2; }));
    std::vector<int16_t> twice = alone;
    twice.insert(twice.end(), alone.begin(), alone.end());
    std::lock_guard lock(queued->mutex);
    EXPECT_TRUE(sameSpeech(queued->samples, twice)) << "a text given without interrupt follows the one being spoken";
}

TEST_F(EngineTest, StopReachesTheDeviceWhileTheOutputWaitsForRoom)
{
    // The device stops taking samples at 2000, so the output thread blocks. The interrupting call
    // must still flush it, synchronously and from the caller's thread.
    device->capacity = 2000; // fills at once and never plays
    auto engine = makeEngine();
    engine->speak(manyWords(), false);
    ASSERT_TRUE(waitFor([](const Device& d) { return d.waiting; })) << "the device is full";
    engine->speak(" ", true);
    {
        std::lock_guard lock(device->mutex);
        ASSERT_EQ(device->flushedAt.size(), 1u) << "flushed before the call returned";
        EXPECT_EQ(device->lastFlushThread, std::this_thread::get_id()) << "by the thread that asked";
    }
    ASSERT_TRUE(waitUntilSaid());
    // Only the 2000 samples taken before the flush are ever captured.
    EXPECT_EQ(samples().size(), 2000u) << "nothing of the interrupted text follows the flush";
}

TEST_F(EngineTest, DeviceSleepsOnceEverythingIsSaidAndWakesForTheNextReading)
{
    auto engine = makeEngine();
    engine->speak("Hello there.", true);
    ASSERT_TRUE(waitUntilSaid(1));
    std::vector<int16_t> first = samples();
    EXPECT_FALSE(first.empty());
    engine->speak("Hello there.", true);
    ASSERT_TRUE(waitUntilSaid(2));
    std::lock_guard lock(device->mutex);
    // Each of the two readings wakes the device once and puts it to sleep once.
    EXPECT_EQ(device->wakes, 2) << "each reading wakes the device";
    EXPECT_EQ(device->sleeps, 2) << "and lets it sleep once all is handed over";
    EXPECT_TRUE(sameSpeech(std::span(device->samples).subspan(first.size()), first)) << "the second reading is whole";
}

// The same text read twice with the same voice scores above this; read with
// another voice, below.
constexpr double kSameVoice = 0.8;

TEST_F(EngineTest, EachTextInTheVoiceOfItsLanguageAndBackToTheSessionsVoice)
{
    // References spoken alone in each text's own language. The session is German, so the Russian
    // text scoring above kSameVoice shows its voice follows the text's language.
    const std::string russian = "Москва является столицей России и крупнейшим городом страны.";
    const std::string german = "Der schnelle braune Fuchs springt über den faulen Hund.";
    std::vector<int16_t> inRussian = spokenAlone(russian, "ru");
    std::vector<int16_t> inGerman = spokenAlone(german, "de");
    auto engine = makeEngine(LV_SPEECH_WORKER, "de");
    engine->speak(russian, true);
    ASSERT_TRUE(waitUntilSaid(1));
    std::vector<int16_t> said = samples();
    const size_t first = said.size();
    EXPECT_GT(speechLikeness(said, device->sampleRate, inRussian, device->sampleRate), kSameVoice)
        << "Russian in a German session, with the Russian voice";
    engine->speak(german, true);
    ASSERT_TRUE(waitUntilSaid(2));
    said = samples();
    // Only the samples after the Russian reading are compared, so the score reflects the German
    // text alone.
    EXPECT_GT(speechLikeness(std::span(said).subspan(first), device->sampleRate, inGerman, device->sampleRate),
              kSameVoice)
        << "then German with the German voice again";
}

TEST_F(EngineTest, ALanguageWithoutAVoiceIsToldOnceARun)
{
    // All of stderr is captured, and engine.reset() ends the engine's threads before it is read.
    // It must then hold exactly one line, for "gl".
    testing::internal::CaptureStderr();
    auto engine = makeEngine(LV_SPEECH_WORKER, "en-us");
    engine->speak("Onte fomos á praia e comemos peixe fresco cos nosos veciños.", true);
    ASSERT_TRUE(waitUntilSaid(1));
    engine->speak("Magandang umaga po sa inyong lahat, kumusta kayo ngayong araw na ito?", true);
    ASSERT_TRUE(waitUntilSaid(2));
    engine.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "speech: the installed voice data has no voice for \"gl\"; such text is read with the session's "
              "voice, or an English one\n")
        << "Galician, then Filipino";
    EXPECT_FALSE(samples().empty()) << "and read all the same";
}

TEST_F(EngineTest, HugeTextStopsPromptly)
{
    // About 10 MiB of sentences. After the blank interrupting text, the capture must end exactly
    // at the flush, and destroying the engine must not hang.
    std::string huge;
    while (huge.size() < 10 * 1024 * 1024)
        huge += "This is a sentence in a very long text. ";
    auto engine = makeEngine();
    engine->speak(huge, false);
    ASSERT_TRUE(waitUntilSpeaking());
    engine->speak(" ", true);
    ASSERT_TRUE(waitUntilSaid());
    std::vector<size_t> flushedAt = flushes();
    ASSERT_EQ(flushedAt.size(), 1u);
    EXPECT_EQ(samples().size(), flushedAt[0]) << "the rest is not spoken";
    engine.reset(); // quitting while the queue was busy must not hang
}

TEST_F(EngineTest, MissingDeviceIsReportedOnceAndSpeechResumesLater)
{
    // With no device present every open fails. The open count must reach 2 and then 3, so the
    // second request tries again, yet the failure is printed only once.
    device->present = false;
    testing::internal::CaptureStderr();
    auto engine = makeEngine();
    engine->speak("First try.", true);
    bool firstTried = waitFor([&](const Device&) { return device->opens >= 2; });
    engine->speak("Second try.", true);
    bool secondTried = waitFor([&](const Device&) { return device->opens >= 3; });
    std::string stderrText = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(firstTried && secondTried) << "each new request tries the device again";
    EXPECT_EQ(stderrText, "speech: no audio output: no device in the test\n");
    EXPECT_TRUE(samples().empty());
    // Once the device is back, the next request is spoken.
    device->present = true;
    engine->speak("Now it is back.", true);
    EXPECT_TRUE(waitUntilSaid());
    EXPECT_FALSE(samples().empty());
}

} // namespace

namespace {

// Engines made and ended back to back while busy threads share one core
// with them: each engine's threads then start and run at unpredictable
// moments relative to its constructor and destructor. Each one ends promptly
// with its device closed, and the synthesiser they share still speaks for
// the next engine, which ends as promptly while its output waits for room.
TEST(EngineLifetimeTest, EnginesStartAndEndUnderLoad)
{
    // Pins the process to the current CPU, if the affinity calls succeed, so the three spinning
    // threads contend with the engines' threads; the old affinity is restored afterwards.
    cpu_set_t original;
    bool pinned = sched_getaffinity(0, sizeof original, &original) == 0;
    if (pinned) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        pinned = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    std::atomic<bool> done{false};
    std::vector<std::thread> load;
    // Three busy loops spin on a relaxed flag until done is set.
    for (int i = 0; i < 3; ++i)
        load.emplace_back([&] {
            while (!done.load(std::memory_order_relaxed)) {
            }
        });
    // All thousand engines share one device state, so leftOpen counts engines whose device stayed
    // open after destruction.
    auto device = std::make_shared<CaptureAudioOutput::State>();
    Clock::duration slowest{};
    int leftOpen = 0;
    withinLimit(120s, "a thousand engines to start and end", [&] {
        for (int i = 0; i < 1000; ++i) {
            auto start = Clock::now();
            auto engine =
                std::make_unique<WorkerSpeech>(std::make_unique<CaptureAudioOutput>(device), LV_SPEECH_WORKER, "en");
            // Every third engine speaks "a"; those whose index is also even, i.e. multiples of 6,
            // interrupt.
            if (i % 3 == 0)
                engine->speak("a", i % 2 == 0);
            // Every tenth engine waits up to 30 s for its device to open before being destroyed,
            // so ends after opening are tested too.
            if (i % 10 == 9) { // most end before their device opens; these end after
                std::unique_lock lock(device->mutex);
                ASSERT_TRUE(device->changed.wait_for(lock, 30s, [&] { return device->isOpen; }))
                    << "engine " << i << " opens its device";
            }
            engine.reset();
            // The time includes construction, any wait for the device and destruction; the worst
            // of the thousand must stay under 5 s.
            slowest = std::max(slowest, Clock::now() - start);
            std::lock_guard lock(device->mutex);
            leftOpen += device->isOpen;
        }
    });
    done = true;
    for (std::thread& thread : load)
        thread.join();
    if (pinned)
        sched_setaffinity(0, sizeof original, &original);
    EXPECT_LT(slowest, 5s) << "an engine starts and ends promptly";
    EXPECT_EQ(leftOpen, 0) << "engines that left their device open";

    // A fresh device that fills at 2000 samples and never drains, so the output thread ends up
    // waiting for room.
    auto full = std::make_shared<CaptureAudioOutput::State>();
    full->capacity = 2000; // fills at once and never plays
    auto engine = std::make_unique<WorkerSpeech>(std::make_unique<CaptureAudioOutput>(full), LV_SPEECH_WORKER, "en");
    engine->speak(manyWords(), false);
    {
        std::unique_lock lock(full->mutex);
        ASSERT_TRUE(full->changed.wait_for(lock, 30s, [&] { return full->waiting; }))
            << "an engine after a thousand others speaks until its device is full";
    }
    auto start = Clock::now();
    // Destroying that engine must take under 5 s and leave its device closed.
    withinLimit(30s, "an engine to end while its output waits for room", [&] { engine.reset(); });
    EXPECT_LT(Clock::now() - start, 5s) << "an engine ends promptly while its output waits for room";
    std::lock_guard lock(full->mutex);
    EXPECT_FALSE(full->isOpen) << "and closes its device";
}

} // namespace
