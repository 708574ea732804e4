#pragma once
// An engine with its real worker speaking into an in-memory device, and
// what the tests ask of the device.

#include "framework/speech/WorkerSpeech.h"
#include "tests/speech/CaptureAudioOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <span>
#include <string>
#include <utility>
#include <vector>

using fw::speech::WorkerSpeech;
using Device = CaptureAudioOutput::State;
using namespace std::chrono_literals;

// Enough to keep an engine busy for minutes.
inline std::string manyWords()
{
    std::string words;
    for (int i = 0; i < 200; ++i)
        words += "word number " + std::to_string(i) + ". ";
    return words;
}

class EngineTest : public ::testing::Test {
protected:
    std::shared_ptr<Device> device = std::make_shared<Device>();

    std::unique_ptr<WorkerSpeech> makeEngine(const char* worker = LV_SPEECH_WORKER, const char* session = "en")
    {
        return std::make_unique<WorkerSpeech>(std::make_unique<CaptureAudioOutput>(device), worker, session);
    }
    // Waits, up to a deadline generous enough for a loaded machine, until
    // the device's state satisfies condition.
    template <class Condition>
    static bool waitFor(Device& state, Condition condition)
    {
        std::unique_lock lock(state.mutex);
        return state.changed.wait_for(lock, 30s, [&] { return condition(std::as_const(state)); });
    }
    template <class Condition>
    bool waitFor(Condition condition)
    {
        return waitFor(*device, condition);
    }
    // Waits until the device has been put to sleep the given number of
    // times and sleeps now: everything asked for has been handed over.
    static bool waitUntilSaid(Device& state, int readings)
    {
        return waitFor(state, [&](const Device& d) { return d.asleep && d.sleeps >= readings; });
    }
    bool waitUntilSaid(int readings = 1) { return waitUntilSaid(*device, readings); }
    bool waitUntilSpeaking()
    {
        return waitFor([](const Device& d) { return !d.samples.empty(); });
    }
    std::vector<int16_t> samples()
    {
        std::lock_guard lock(device->mutex);
        return device->samples;
    }
    std::vector<size_t> flushes()
    {
        std::lock_guard lock(device->mutex);
        return device->flushedAt;
    }
    // What a fresh engine, in a session in that language, hands to its device for text.
    static std::vector<int16_t> spokenAlone(const std::string& text, const char* session = "en")
    {
        auto state = std::make_shared<Device>();
        WorkerSpeech engine(std::make_unique<CaptureAudioOutput>(state), LV_SPEECH_WORKER, session);
        engine.speak(text, true);
        EXPECT_TRUE(waitUntilSaid(*state, 1));
        std::lock_guard lock(state->mutex);
        return state->samples;
    }
};

// Synthesis repeats itself at the start of a text, but how long it lasts
// varies by a few percent with what the synthesiser said before.
inline ::testing::AssertionResult sameSpeech(std::span<const int16_t> said, std::span<const int16_t> expected)
{
    size_t start = std::min<size_t>(expected.size(), 500);
    if (said.size() < start || !std::equal(expected.begin(), expected.begin() + start, said.begin()))
        return ::testing::AssertionFailure() << "starts differently";
    if (said.size() * 100 < expected.size() * 85 || said.size() * 100 > expected.size() * 115)
        return ::testing::AssertionFailure() << said.size() << " samples, not about " << expected.size();
    return ::testing::AssertionSuccess();
}
