#include "framework/speech/WorkerSpeech.h"

#include "framework/speech/TextPieces.h"
#include "framework/speech/TextSanitiser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace fw::speech {

using namespace worker;

namespace {

// Room for about a quarter of a second at 22050 Hz.
constexpr size_t kQueueSamples = 5600;
// Pieces of the current text in the worker at once: the next one is there
// as soon as a piece is done, so the worker never waits for text.
constexpr size_t kPiecesInFlight = 4;
// A worker makes progress when it sends anything at all while there is room
// for it. Synthesis runs many times faster than speech, and the longest
// step of the library (a clause, or loading another voice's tables) takes a
// few tens of milliseconds; two seconds leaves a wide margin for a loaded
// machine yet cuts a hung synthesis short before a listener gives up.
constexpr auto kProgressBound = std::chrono::seconds(2);
// From start to Ready: starting the library, loading the voice and the
// warm-up read files that may not be cached yet.
constexpr auto kStartBound = std::chrono::seconds(10);
// A text on which this many workers fail is given up.
constexpr int kMaxFailuresPerText = 3;
// The most audio a piece may make: far more than speech of its length, even
// spelt out character by character, so only runaway synthesis reaches it.
constexpr size_t kRunawaySeconds = 10, kRunawaySecondsPerByte = 1;

} // namespace

WorkerSpeech::WorkerSpeech(std::unique_ptr<AudioOutput> output, std::filesystem::path workerExecutable,
                           std::string sessionLanguage)
    : workerExecutable_(std::move(workerExecutable)), sessionLanguage_(std::move(sessionLanguage)),
      queue_(kQueueSamples), pump_(std::move(output), queue_), wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    supervisor_ = std::thread([this] { supervise(); });
}

WorkerSpeech::~WorkerSpeech()
{
    shutDown();
    close(wake_);
}

void WorkerSpeech::shutDown()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        requests_.clear();
    }
    queue_.interrupt(++generation_);
    pump_.stop(); // silences the device at once, and closes the queue
    wake();
    if (supervisor_.joinable())
        supervisor_.join();
}

void WorkerSpeech::wake()
{
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(wake_, &one, sizeof one);
}

bool WorkerSpeech::stopping()
{
    std::lock_guard lock(mutex_);
    return stopping_;
}

void WorkerSpeech::speak(std::string_view utf8, bool interrupt)
{
    if (!hasWords(utf8))
        utf8 = {};
    // A long text's first piece is handed over before the rest is copied,
    // so that its first words are being synthesised meanwhile. Each copy is
    // made outside the lock, so that a huge text never holds up the
    // supervising thread as it fetches its next request.
    const HandOver handOver = splitForHandOver(utf8);
    std::string first(handOver.first);
    uint64_t generation = 0, textNumber = 0;
    auto handOverFirst = [&] {
        std::lock_guard lock(mutex_);
        if (interrupt) {
            requests_.clear();
            queue_.interrupt(++generation_);
        }
        generation = generation_;
        textNumber = ++lastText_;
        if (!first.empty()) {
            retryWorker_ = true; // before the text is seen, so a worker is there to speak it
            requests_.push_back(Request{std::move(first), generation, textNumber});
        }
    };
    // An interruption holds the device still while the new text is handed
    // over, then silences it from here: the flush takes all that was said
    // before and none of the new text.
    if (interrupt)
        pump_.interrupt(handOverFirst);
    else
        handOverFirst();
    if (!handOver.rest.empty()) {
        std::string rest(handOver.rest);
        std::lock_guard lock(mutex_);
        if (generation == generation_)
            requests_.push_back(Request{std::move(rest), generation, textNumber, true});
    }
    if (!utf8.empty())
        pump_.retryDevice();
    wake();
}

// The supervising thread.

void WorkerSpeech::supervise()
{
    startWorker();
    while (!stopping()) {
        if (!worker_ && retryWorker_.exchange(false))
            startWorker();
        if (worker_ && workerReady_) {
            tellInterruption();
            sendPieces();
        }
        sayWhenIdle();
        waitForWorker();
    }
    worker_.reset();
}

void WorkerSpeech::startWorker()
{
    std::string reason;
    worker_ = WorkerProcess::start(workerExecutable_, sessionLanguage_, reason);
    workerReady_ = false;
    toldGeneration_ = 0;
    lastProgress_ = Clock::now();
    if (!worker_)
        startFailed(reason.c_str());
}

void WorkerSpeech::startFailed(const char* reason)
{
    worker_.reset();
    if (!startFailureSaid_)
        std::fprintf(stderr, "speech: the synthesiser could not start (%s); nothing will be spoken\n", reason);
    startFailureSaid_ = true;
    discardWork();
}

// The worker died, hung or broke the protocol: the piece it was on is left
// out, and a fresh worker takes the rest, with any piece it had not begun.
void WorkerSpeech::workerFailed()
{
    if (!workerReady_) {
        startFailed("it did not get ready");
        return;
    }
    worker_.reset();
    workerReady_ = false;
    if (inFlight_.empty()) {
        // It died between pieces, or idle: a fresh one now only if there is
        // more to say, else with the next text.
        if (hasWork())
            startWorker();
        return;
    }
    const Piece& front = inFlight_.front();
    const bool leftOut = front.started, current = carriesCurrentWork(front);
    const uint64_t textNumber = front.textNumber;
    if (leftOut)
        inFlight_.pop_front();
    for (auto piece = inFlight_.rbegin(); piece != inFlight_.rend(); ++piece)
        resend_.push_front(std::move(*piece));
    inFlight_.clear();
    if (current)
        countFailure(textNumber, leftOut);
    startWorker();
}

// Every failure during a text counts against it, whether or not the worker
// had begun a piece, so that no text can start workers without end.
void WorkerSpeech::countFailure(uint64_t textNumber, bool leftOut)
{
    if (textNumber != failingText_) {
        failingText_ = textNumber;
        failures_ = 0;
        leftOutSaid_ = false;
    }
    if (leftOut && !leftOutSaid_) {
        std::fprintf(stderr, "speech: the synthesiser failed on a piece of the text; that piece was left out\n");
        leftOutSaid_ = true;
    }
    if (++failures_ < kMaxFailuresPerText)
        return;
    std::fprintf(stderr, "speech: the synthesiser failed on this text again and again; the rest of it was left out\n");
    givenUpText_ = textNumber;
}

bool WorkerSpeech::carriesCurrentWork(const Piece& piece) const
{
    return piece.generation == generation_ && piece.textNumber != givenUpText_;
}

void WorkerSpeech::tellInterruption()
{
    uint64_t generation = generation_;
    if (generation == toldGeneration_)
        return;
    toldGeneration_ = generation;
    worker_->send(FrameHeader{.type = FrameType::Interrupt, .generation = generation});
}

void WorkerSpeech::sendPieces()
{
    auto current = [&] {
        return std::count_if(inFlight_.begin(), inFlight_.end(), [&](const Piece& p) { return carriesCurrentWork(p); });
    };
    while (static_cast<size_t>(current()) < kPiecesInFlight) {
        std::optional<Piece> piece = nextPiece();
        if (!piece)
            return;
        if (inFlight_.empty())
            lastProgress_ = Clock::now(); // an idle worker is not a stalled one
        FrameHeader header{.type = FrameType::Speak,
                           .flags = piece->beginsReading ? uint16_t{kBeginsReading} : uint16_t{0},
                           .generation = piece->generation,
                           .piece = piece->number};
        worker_->send(header, std::as_bytes(std::span(piece->text)));
        inFlight_.push_back(std::move(*piece));
    }
}

std::optional<WorkerSpeech::Piece> WorkerSpeech::nextPiece()
{
    while (!resend_.empty()) {
        Piece piece = std::move(resend_.front());
        resend_.pop_front();
        if (carriesCurrentWork(piece)) {
            piece.number = ++lastPiece_;
            piece.started = false;
            piece.samples = 0;
            return piece;
        }
    }
    for (;;) {
        if ((!cutting_ || cutAt_ == cutting_->text.size()) && !takeRequest())
            return std::nullopt;
        if (cutting_->generation != generation_ || cutting_->textNumber == givenUpText_) {
            cutting_.reset();
            continue;
        }
        std::string_view rest = std::string_view(cutting_->text).substr(cutAt_);
        size_t length = sentenceLength(rest);
        cutAt_ += length;
        // Blank lines between paragraphs are no pieces of their own.
        if (!hasWords(rest.substr(0, length)))
            continue;
        bool beginsReading = std::exchange(readingBegins_, false);
        return Piece{++lastPiece_, cutting_->generation, cutting_->textNumber, beginsReading,
                     sanitiseForSpeech(rest.substr(0, length))};
    }
}

bool WorkerSpeech::takeRequest()
{
    cutting_.reset();
    cutAt_ = 0;
    std::lock_guard lock(mutex_);
    if (requests_.empty())
        return false;
    cutting_ = std::move(requests_.front());
    requests_.pop_front();
    readingBegins_ = !cutting_->continuation;
    return true;
}

void WorkerSpeech::discardWork()
{
    inFlight_.clear();
    resend_.clear();
    cutting_.reset();
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// Whether anything of the current texts is still to be synthesised.
bool WorkerSpeech::hasWork()
{
    auto current = [&](const Piece& piece) { return carriesCurrentWork(piece); };
    bool cuttingCurrent = cutting_ && cutAt_ < cutting_->text.size() && cutting_->generation == generation_ &&
                          cutting_->textNumber != givenUpText_;
    if (cuttingCurrent || std::any_of(resend_.begin(), resend_.end(), current) ||
        std::any_of(inFlight_.begin(), inFlight_.end(), current))
        return true;
    std::lock_guard lock(mutex_);
    return !requests_.empty();
}

// Once everything asked for has been handed to the queue, the device is let sleep.
void WorkerSpeech::sayWhenIdle()
{
    bool busy = hasWork();
    if (!busy && !idleSaid_)
        queue_.endOfSpeech();
    idleSaid_ = !busy;
}

void WorkerSpeech::waitForWorker()
{
    pollfd fds[2] = {{.fd = wake_, .events = POLLIN, .revents = 0}, {.fd = -1, .events = 0, .revents = 0}};
    int timeout = -1;
    if (worker_) {
        fds[1] = {.fd = worker_->socket(),
                  .events = static_cast<short>(POLLIN | (worker_->hasPendingOutput() ? POLLOUT : 0)),
                  .revents = 0};
        if (!workerReady_ || !inFlight_.empty()) {
            auto deadline = lastProgress_ + (workerReady_ ? kProgressBound : kStartBound);
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
    }
    int ready = poll(fds, worker_ ? 2 : 1, timeout);
    if (ready < 0)
        return; // interrupted by a signal: looked at again at once
    if (fds[0].revents & POLLIN) {
        uint64_t count;
        [[maybe_unused]] ssize_t got = read(wake_, &count, sizeof count);
    }
    if (!worker_)
        return;
    if (ready == 0) {
        workerFailed(); // no progress within the bound
        return;
    }
    short events = fds[1].revents;
    bool alive = true;
    if (events & POLLOUT)
        alive = worker_->sendPending();
    if (alive && (events & (POLLIN | POLLHUP | POLLERR)))
        alive = worker_->receive() && takeFrames();
    if (!alive)
        workerFailed();
}

// Takes every whole frame that has come. False when one may not be taken.
bool WorkerSpeech::takeFrames()
{
    Frame frame;
    while (worker_) { // one that could not start is gone
        switch (worker_->next(frame)) {
        case FrameReader::Next::NeedMore:
            return true;
        case FrameReader::Next::Broken:
            return false;
        case FrameReader::Next::Frame:
            lastProgress_ = Clock::now();
            if (!takeFrame(frame))
                return false;
        }
    }
    return true;
}

bool WorkerSpeech::takeFrame(const Frame& frame)
{
    if (frame.header.type == FrameType::Ready)
        return takeReady(frame);
    if (frame.header.type == FrameType::VoiceMissing)
        return takeVoiceMissing(frame);
    // The rest belong to the piece sent first and not yet done.
    if (!workerReady_ || inFlight_.empty() || frame.header.piece != inFlight_.front().number ||
        frame.header.generation != inFlight_.front().generation)
        return false;
    Piece& piece = inFlight_.front();
    switch (frame.header.type) {
    case FrameType::PieceStarted:
        if (piece.started)
            return false;
        piece.started = true;
        return true;
    case FrameType::Samples:
        return piece.started && takeSamples(frame);
    default: // PieceDone
        inFlight_.pop_front();
        return true;
    }
}

bool WorkerSpeech::takeVoiceMissing(const Frame& frame)
{
    const std::string_view language(reinterpret_cast<const char*>(frame.payload.data()), frame.payload.size());
    if (!isLanguageTag(language))
        return false;
    if (!voiceMissingSaid_)
        std::fprintf(stderr,
                     "speech: the installed voice data has no voice for \"%.*s\"; such text is read with the "
                     "session's voice, or an English one\n",
                     static_cast<int>(language.size()), language.data());
    voiceMissingSaid_ = true;
    return true;
}

bool WorkerSpeech::takeReady(const Frame& frame)
{
    std::optional<uint32_t> rate = sampleRateOf(frame);
    if (workerReady_ || !rate)
        return false;
    if (*rate == 0) {
        startFailed("no voice data?");
        return true;
    }
    if (sampleRate_ == 0) {
        sampleRate_ = static_cast<int>(*rate);
        pump_.start(sampleRate_);
    }
    if (static_cast<int>(*rate) != sampleRate_)
        return false;
    workerReady_ = true;
    startFailureSaid_ = false;
    return true;
}

bool WorkerSpeech::takeSamples(const Frame& frame)
{
    Piece& piece = inFlight_.front();
    std::vector<int16_t> samples(frame.payload.size() / sizeof(int16_t));
    std::memcpy(samples.data(), frame.payload.data(), frame.payload.size());
    piece.samples += samples.size();
    size_t runaway = static_cast<size_t>(sampleRate_) * (kRunawaySeconds + kRunawaySecondsPerByte * piece.text.size());
    if (piece.samples > runaway)
        return false;
    if (carriesCurrentWork(piece)) {
        idleSaid_ = false;
        queue_.push(samples, piece.generation); // waits for room, or for an interruption
        lastProgress_ = Clock::now();           // the worker had no room meanwhile
    }
    return true;
}

} // namespace fw::speech
