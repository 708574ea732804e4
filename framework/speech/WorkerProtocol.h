#pragma once
// What the speech service and its synthesis worker say to each other over the
// socket that is the worker's standard input and output: frames of a fixed
// header and a payload of the header's length, in the machine's own byte
// order (both ends are one build on one machine).
//
//   service -> worker   Speak       one piece of text to synthesise
//                       Interrupt   pieces of earlier generations are no longer wanted
//   worker -> service   Ready         started and warmed; payload: the sample rate
//                       PieceStarted  synthesis of the next piece begins
//                       Samples       audio of that piece
//                       PieceDone     that piece is finished, or abandoned (or skipped, not started)
//                       VoiceMissing  no installed voice reads a language met; payload: its tag
//
// The worker takes pieces in the order sent and answers each with exactly
// one PieceDone, after its PieceStarted and its samples when it synthesises
// it, so the service always knows which piece a worker died on, and which
// it never began. Either end treats a frame it cannot accept as
// the end of the other.

#include "framework/speech/LanguageTag.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fw::speech::worker {

enum class FrameType : uint16_t {
    Ready = 1,
    Speak,
    Interrupt,
    Samples,
    PieceDone,
    PieceStarted,
    VoiceMissing,
};

// Speak's flags.
enum SpeakFlags : uint16_t {
    // The piece begins a reading: the silence that leads it is left out, so
    // that the words start at once.
    kBeginsReading = 1,
};

struct FrameHeader {
    FrameType type{};
    uint16_t flags = 0;
    uint32_t length = 0;     // of the payload that follows
    uint64_t generation = 0; // all but Ready
    uint64_t piece = 0;      // all but Ready and Interrupt: numbered by the service
};
static_assert(sizeof(FrameHeader) == 24, "no padding: the header goes over the socket as it is");

// The largest payloads either end accepts.
inline constexpr uint32_t kMaxTextBytes = 16 * 1024;
inline constexpr uint32_t kMaxSampleBytes = 64 * 1024;

struct Frame {
    FrameHeader header;
    std::vector<std::byte> payload;
};

// Who sends a frame: each end accepts only the other's kinds.
enum class Sender { Service, Worker };

// Collects bytes as they arrive and cuts them into frames.
class FrameReader {
public:
    explicit FrameReader(Sender from) : from_(from) {}

    // Reads what fd has now (waiting for it unless fd does not block). False
    // on end of input or an error other than EAGAIN or EINTR.
    bool readFrom(int fd);

    enum class Next { Frame, NeedMore, Broken };
    // The next whole frame into frame; Broken for one that the sender may not
    // send (unknown kind, payload too long or of the wrong size).
    Next next(Frame& frame);

private:
    Sender from_;
    std::vector<std::byte> buffer_;
    size_t start_ = 0; // of the first byte not yet taken
};

// The frame's bytes appended to out.
void appendFrame(std::vector<std::byte>& out, const FrameHeader& header, std::span<const std::byte> payload = {});

// The Ready payload.
std::vector<std::byte> sampleRatePayload(uint32_t rate);
std::optional<uint32_t> sampleRateOf(const Frame& ready);

} // namespace fw::speech::worker
