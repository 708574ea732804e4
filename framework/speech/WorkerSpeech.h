#pragma once
// The speech service, with the synthesiser in a worker process of its own
// (see WorkerProtocol.h): a fault of the synthesiser on a hostile text ends
// the worker, never the program. This side keeps what must never stop: the
// sample queue, the audio pump and its device, Stop and the flush.
//
// A supervising thread cuts each text into pieces of a sentence or a
// paragraph, keeps a few of them in flight in the worker, and queues the
// samples that come back. When a worker dies, stops making progress or
// says something it may not, only the piece it was synthesising is left
// out: a fresh worker takes the pieces after it. A text that brings down
// worker after worker is given up. speak() only queues the text, and on an
// interruption silences the device itself, and returns.

#include "framework/speech/AudioOutput.h"
#include "framework/speech/AudioPump.h"
#include "framework/speech/SampleQueue.h"
#include "framework/speech/SpeechService.h"
#include "framework/speech/WorkerProcess.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <thread>

namespace fw::speech {

class WorkerSpeech final : public SpeechService {
public:
    // workerExecutable: the speech worker, started now and again after each
    // failure. sessionLanguage: the session's language tag (sessionLanguage()
    // gives it), which the worker reads with where a text does not tell.
    WorkerSpeech(std::unique_ptr<AudioOutput> output, std::filesystem::path workerExecutable,
                 std::string sessionLanguage);
    ~WorkerSpeech() override;

    void speak(std::string_view utf8, bool interrupt) override;

private:
    using Clock = std::chrono::steady_clock;

    struct Request {
        std::string text;
        uint64_t generation;
        uint64_t textNumber;       // the same for a text's two parts
        bool continuation = false; // the rest of the request before it, which began the reading
    };
    // A piece of a text sent to the worker, kept until it is done.
    struct Piece {
        uint64_t number, generation, textNumber;
        bool beginsReading;
        std::string text;
        bool started = false; // the worker said it began it
        size_t samples = 0;   // received so far
    };

    void shutDown();
    void wake();
    bool stopping();

    // The supervising thread's own, below.
    void supervise();
    void startWorker();
    void startFailed(const char* reason);
    void workerFailed();
    void countFailure(uint64_t textNumber, bool leftOut);
    void tellInterruption();
    void sendPieces();
    std::optional<Piece> nextPiece();
    bool takeRequest();
    void discardWork();
    bool hasWork();
    void sayWhenIdle();
    void waitForWorker();
    bool takeFrames();
    bool takeFrame(const worker::Frame& frame);
    bool takeReady(const worker::Frame& frame);
    bool takeVoiceMissing(const worker::Frame& frame);
    bool takeSamples(const worker::Frame& frame);
    bool carriesCurrentWork(const Piece& piece) const;

    const std::filesystem::path workerExecutable_;
    const std::string sessionLanguage_;
    SampleQueue queue_;
    AudioPump pump_;   // its lock is taken before mutex_ where a thread holds both
    std::mutex mutex_; // guards requests_, lastText_, stopping_
    std::deque<Request> requests_;
    uint64_t lastText_ = 0;
    bool stopping_ = false;
    std::atomic<uint64_t> generation_{0};
    std::atomic<bool> retryWorker_{false}; // a worker that could not start is tried again
    int wake_;                             // an eventfd: wakes the supervising thread

    // The supervising thread's own.
    std::unique_ptr<WorkerProcess> worker_;
    bool workerReady_ = false;
    Clock::time_point lastProgress_; // the worker was last seen to make progress
    int sampleRate_ = 0;             // the first worker's; the pump plays at it
    std::deque<Piece> inFlight_;     // sent, in order, not yet done
    std::deque<Piece> resend_;       // for a fresh worker, before any new text
    std::optional<Request> cutting_; // the request being cut into pieces
    size_t cutAt_ = 0;
    bool readingBegins_ = false; // its next piece of words begins a reading
    uint64_t lastPiece_ = 0;
    uint64_t toldGeneration_ = 0; // the generation the worker was last told of
    uint64_t failingText_ = 0;    // the text the last failure was on, how many it had, and
    int failures_ = 0;            // whether a piece of it was left out
    bool leftOutSaid_ = false;
    uint64_t givenUpText_ = 0;
    bool idleSaid_ = true;
    bool startFailureSaid_ = false;
    bool voiceMissingSaid_ = false; // once a run, whichever worker finds it

    // Started last, in the constructor's body: it uses every member above.
    std::thread supervisor_;
};

} // namespace fw::speech
