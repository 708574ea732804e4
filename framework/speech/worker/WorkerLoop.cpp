/*
 * Runs the worker's side of the frame protocol. run pops queued pieces forever and blocks on input
 * only when the queue is empty. It announces and synthesises each wanted piece, and sends
 * PieceDone for every piece, skipped ones included. takeInput turns incoming frames into queued
 * pieces, or into a raised latestGeneration_ for an Interrupt. Any piece of an older generation
 * then counts as unwanted. synthesise splits a piece into language runs and switches voice per
 * run. Its sink writes samples in bounded frames and checks input between blocks. send writes a
 * whole frame, and the process ends when output or input is closed.
 */
#include "framework/speech/worker/WorkerLoop.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace fw::speech::worker {

void WorkerLoop::sayReady(int sampleRate)
{
    std::vector<std::byte> rate = sampleRatePayload(static_cast<uint32_t>(sampleRate));
    send(FrameHeader{.type = FrameType::Ready}, rate);
    // The constructor of the voice chooser may already have found the session language missing;
    // this reports it right after Ready.
    tellMissingVoice();
}

void WorkerLoop::tellMissingVoice()
{
    if (missingVoiceTold_ || voices_.missing().empty())
        return;
    missingVoiceTold_ = true;
    send(FrameHeader{.type = FrameType::VoiceMissing}, std::as_bytes(std::span(voices_.missing())));
}

void WorkerLoop::run()
{
    for (;;) {
        while (pending_.empty())
            takeInput(true);
        Piece piece = std::move(pending_.front());
        pending_.pop_front();
        if (wanted(piece)) {
            send(FrameHeader{.type = FrameType::PieceStarted, .generation = piece.generation, .piece = piece.number});
            synthesise(piece);
        }
        // Sent for unwanted pieces too, so the service hears the end of every piece it queued.
        send(FrameHeader{.type = FrameType::PieceDone, .generation = piece.generation, .piece = piece.number});
    }
}

void WorkerLoop::synthesise(const Piece& piece)
{
    FrameHeader samplesHeader{.type = FrameType::Samples, .generation = piece.generation, .piece = piece.number};
    auto sink = [&](std::span<const int16_t> samples) {
        while (!samples.empty()) {
            // Caps each Samples frame's payload at kMaxSampleBytes, splitting one block of audio
            // over several frames.
            size_t count = std::min<size_t>(samples.size(), kMaxSampleBytes / sizeof(int16_t));
            send(samplesHeader, std::as_bytes(samples.first(count)));
            samples = samples.subspan(count);
        }
        takeInput(false); // an interruption is seen within a block of audio
        // The synthesiser gets back whether the piece is still wanted after an Interrupt seen just
        // now.
        return wanted(piece);
    };
    const bool beginsReading = piece.flags & kBeginsReading;
    // A piece that begins a reading drops the language carried over from earlier pieces.
    if (beginsReading)
        languages_.startText();
    // The voice changes between sentences, where the language does.
    std::string_view text = piece.text;
    for (const LanguageRun& run : languages_.runs(text)) {
        if (!wanted(piece))
            return;
        synthesiser_.useVoice(voices_.voiceFor(run.language));
        tellMissingVoice();
        // The flag is true only for the first run of a piece that begins a reading, while nothing
        // has yet been removed from text.
        synthesiser_.speak(std::string(text.substr(0, run.length)), beginsReading && text.size() == piece.text.size(),
                           sink);
        text.remove_prefix(run.length);
    }
}

void WorkerLoop::takeInput(bool wait)
{
    if (!wait) {
        pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
        // A zero timeout makes this a check: nothing readable, or a poll error, leaves the queue
        // as it is.
        if (poll(&input, 1, 0) <= 0)
            return;
    }
    if (!reader_.readFrom(STDIN_FILENO))
        _exit(0); // the service has gone
    Frame frame;
    for (;;) {
        switch (reader_.next(frame)) {
        case FrameReader::Next::NeedMore:
            return;
        case FrameReader::Next::Broken:
            _exit(1);
        case FrameReader::Next::Frame:
            break;
        }
        const FrameHeader& header = frame.header;
        if (header.type == FrameType::Interrupt) {
            // max keeps a late, older Interrupt from bringing back pieces a newer one discarded.
            latestGeneration_ = std::max(latestGeneration_, header.generation);
            continue;
        }
        auto* text = reinterpret_cast<const char*>(frame.payload.data());
        pending_.push_back(
            Piece{header.piece, header.generation, header.flags, std::string(text, frame.payload.size())});
    }
}

void WorkerLoop::send(const FrameHeader& header, std::span<const std::byte> payload)
{
    out_.clear();
    appendFrame(out_, header, payload);
    std::span<const std::byte> rest = out_;
    while (!rest.empty()) {
        ssize_t written = write(STDOUT_FILENO, rest.data(), rest.size());
        // A write interrupted by a signal is retried with the same bytes.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            _exit(0); // the service has gone
        // A partial write leaves the rest for the next pass.
        rest = rest.subspan(static_cast<size_t>(written));
    }
}

} // namespace fw::speech::worker
