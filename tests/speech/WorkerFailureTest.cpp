// The speech service outliving its worker: killed from outside, killed by
// the synthesiser's own faults on hostile texts, hung, or talking nonsense.
// Only the piece the worker was on is left out, with one line on stderr; a
// text that fails again and again is given up; the next text is spoken.

#include "tests/speech/EngineTest.h"
#include "tests/speech/WaitLimit.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// This process's children: its threads' children together.
std::vector<pid_t> children()
{
    std::vector<pid_t> ids;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream list(task.path() / "children");
        for (pid_t id; list >> id;)
            ids.push_back(id);
    }
    return ids;
}

std::string repeated(std::string_view unit, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

const std::string kLeftOut = "speech: the synthesiser failed on a piece of the text; that piece was left out\n";
const std::string kGivenUp =
    "speech: the synthesiser failed on this text again and again; the rest of it was left out\n";

class WorkerFailureTest : public EngineTest {
protected:
    // Speaks text, waits until all of it is said, and returns what stderr got meanwhile.
    std::string speakAndWait(const std::string& text, int readings)
    {
        testing::internal::CaptureStderr();
        engine->speak(text, true);
        EXPECT_TRUE(waitUntilSaid(readings));
        return testing::internal::GetCapturedStderr();
    }

    std::unique_ptr<WorkerSpeech> engine = makeEngine();
};

// Whether said holds the sound of expected from its first loud sample on,
// somewhere from position from.
bool holdsSpeech(std::span<const int16_t> said, std::span<const int16_t> expected, size_t from)
{
    auto loud = std::find_if(expected.begin(), expected.end(), [](int16_t s) { return s != 0; });
    std::span<const int16_t> start(loud, std::min<size_t>(500, expected.end() - loud));
    return !start.empty() && std::search(said.begin() + std::min(from, said.size()), said.end(), start.begin(),
                                         start.end()) != said.end();
}

TEST_F(WorkerFailureTest, AWorkerKilledMidTextCostsOnlyThePieceItWasOn)
{
    // A long middle sentence, so that the worker is surely inside it when it
    // is killed, and not between two pieces, which would cost nothing.
    const std::string first = "The first sentence comes before it. ";
    const std::string middle = repeated("and then a few more words, ", 120) + "to the end. ";
    const std::string last = "The last sentence comes after it.";
    const size_t firstAlone = spokenAlone(first).size();
    const std::vector<int16_t> lastAlone = spokenAlone(last);
    const size_t whole = spokenAlone(first + middle + last).size();
    testing::internal::CaptureStderr();
    engine->speak(first + middle + last, true);
    // A second into the middle sentence.
    ASSERT_TRUE(waitFor([&](const Device& d) { return d.samples.size() > firstAlone + 22050; }));
    std::vector<pid_t> workers = children();
    ASSERT_EQ(workers.size(), 1u) << "one worker";
    kill(workers[0], SIGKILL);
    bool said = waitUntilSaid();
    std::string stderrText = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(said);
    EXPECT_EQ(stderrText, kLeftOut);
    std::vector<int16_t> spoken = samples();
    EXPECT_LT(spoken.size(), whole) << "the middle sentence was left out";
    EXPECT_TRUE(holdsSpeech(spoken, lastAlone, firstAlone)) << "the last sentence was spoken after it";
    std::vector<pid_t> now = children();
    ASSERT_EQ(now.size(), 1u) << "a fresh worker";
    EXPECT_NE(now[0], workers[0]);
}

TEST_F(WorkerFailureTest, AWorkerThatDiedIdleCostsTheNextTextNothing)
{
    std::vector<int16_t> alone = spokenAlone("Hello there.");
    EXPECT_EQ(speakAndWait("Hello there.", 1), "");
    size_t before = samples().size();
    std::vector<pid_t> workers = children();
    ASSERT_EQ(workers.size(), 1u);
    kill(workers[0], SIGKILL); // and at once a new text, which may reach the worker before its end is seen
    EXPECT_EQ(speakAndWait("Hello there.", 2), "");
    std::vector<int16_t> said = samples();
    EXPECT_TRUE(sameSpeech(std::span(said).subspan(before), alone)) << "the text is spoken whole";
}

// Texts on which the synthesiser's library itself overruns its stack.
struct HostileCase {
    const char* what;
    std::string text;
};

TEST_F(WorkerFailureTest, TextsTheSynthesiserDiesOnLoseOnlyThemselves)
{
    const HostileCase cases[] = {
        {"stacked abbreviations", repeated("e.g. ", 50)},
        {"dotted letters", repeated("U.S.A.", 30)},
    };
    std::vector<int16_t> beforeIt = spokenAlone("Before it. ");
    size_t afterIt = spokenAlone("After it.").size();
    int readings = 0;
    for (const HostileCase& c : cases) {
        size_t start = samples().size();
        std::string stderrText = speakAndWait("Before it. " + c.text + "\n\nAfter it.", ++readings);
        EXPECT_EQ(stderrText, kLeftOut) << c.what;
        // What the synthesiser made of the hostile piece before it died may
        // have been heard.
        std::vector<int16_t> said = samples();
        std::span<const int16_t> reading = std::span(said).subspan(start);
        // (The synthesis of a sentence varies a little with what the worker
        // said before, but never in its first sound.)
        ASSERT_GE(reading.size(), 50u);
        EXPECT_TRUE(std::equal(reading.begin(), reading.begin() + 50, beforeIt.begin()))
            << c.what << ": the sentence before it is spoken";
        EXPECT_GT(reading.size() * 100, (beforeIt.size() + afterIt) * 85) << c.what << ": and the one after it";
    }
    std::vector<int16_t> alone = spokenAlone("Hello there.");
    size_t before = samples().size();
    EXPECT_EQ(speakAndWait("Hello there.", ++readings), "") << "the next text is spoken as usual";
    std::vector<int16_t> said = samples();
    EXPECT_TRUE(sameSpeech(std::span(said).subspan(before), alone));
}

TEST_F(WorkerFailureTest, ATextThatFailsAgainAndAgainIsGivenUp)
{
    std::string hostile = repeated("e.g. ", 50) + "\n\n";
    std::string stderrText = speakAndWait("Before it. " + repeated(hostile, 5) + "After it.", 1);
    EXPECT_EQ(stderrText, kLeftOut + kGivenUp);
    EXPECT_TRUE(sameSpeech(samples(), spokenAlone("Before it."))) << "nothing after the third failure";
    EXPECT_EQ(children().size(), 1u) << "a fresh worker waits for the next text";
}

// What the process writes on stderr from now on, to be read while it runs.
class StderrTail {
public:
    StderrTail() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~StderrTail()
    {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        std::fclose(file_);
    }
    std::string text() const
    {
        std::ifstream in("/proc/self/fd/" + std::to_string(fileno(file_)));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Waits up to limit for text() to end with ending.
    bool waitForEnd(const std::string& ending, std::chrono::seconds limit) const
    {
        for (auto deadline = Clock::now() + limit; Clock::now() < deadline; std::this_thread::sleep_for(10ms))
            if (text().ends_with(ending))
                return true;
        return false;
    }

private:
    std::FILE* file_;
    int saved_;
};

TEST(MissingWorkerTest, ItIsSaidOnceHoweverManyTextsFollow)
{
    auto device = std::make_shared<Device>();
    StderrTail tail;
    WorkerSpeech engine(std::make_unique<CaptureAudioOutput>(device), "/nonexistent/speech-worker", "en");
    const std::string expected = "speech: the synthesiser could not start (/nonexistent/speech-worker: No such file "
                                 "or directory); nothing will be spoken\n";
    EXPECT_TRUE(tail.waitForEnd(expected, 30s));
    engine.speak("First try.", true);
    engine.speak("Second try.", true);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(tail.text(), expected) << "once";
}

// A worker that hangs, says what it may not, or never ends a piece.
TEST(BrokenWorkerTest, EachPieceItFailsOnIsLeftOutUntilTheTextIsGivenUp)
{
    for (const char* mode : {"hang", "garbage", "runaway"}) {
        std::filesystem::path script = std::filesystem::temp_directory_path() /
                                       ("fake-speech-worker-" + std::string(mode) + "-" + std::to_string(getpid()));
        {
            std::ofstream out(script);
            out << "#!/bin/sh\nexec " << LV_FAKE_SPEECH_WORKER << " " << mode << " \"$@\"\n";
        }
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        auto device = std::make_shared<Device>();
        std::string stderrText;
        auto start = Clock::now();
        {
            StderrTail tail;
            WorkerSpeech engine(std::make_unique<CaptureAudioOutput>(device), script, "en");
            engine.speak("One. Two. Three. Four. Five.", true);
            tail.waitForEnd(kGivenUp, 30s);
            stderrText = tail.text();
        }
        std::filesystem::remove(script);
        EXPECT_EQ(stderrText, kLeftOut + kGivenUp) << mode;
        EXPECT_LT(Clock::now() - start, 15s) << mode << ": three failures take three progress bounds at most";
        std::lock_guard lock(device->mutex);
        EXPECT_LE(device->samples.size(), 3u * 22050 * 20) << mode << ": runaway sound is cut off";
    }
}

} // namespace
