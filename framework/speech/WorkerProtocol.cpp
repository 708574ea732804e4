/*
 * Checks, cuts and builds the protocol's frames. A rule table gives, for each frame type, the side
 * that may send it, its allowed flags and its payload length bounds; FrameReader applies it
 * through acceptable() as soon as a header is complete. Bytes read pile up in one buffer, and
 * frames are taken from its front at start_. appendFrame and the Ready helpers write the header
 * and the sample rate as raw bytes.
 */
#include "framework/speech/WorkerProtocol.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace fw::speech::worker {

namespace {

// What each kind of frame may carry, and who may send it.
struct FrameRule {
    FrameType type;
    Sender sender;
    uint16_t flags;     // the flags it may have
    uint32_t minLength; // of the payload
    uint32_t maxLength;
    uint32_t unit; // the payload's length is a multiple of this
};

// clang-format off
constexpr FrameRule kRules[] = {
    // type                  sender            flags           min  max              unit
    {FrameType::Ready,       Sender::Worker,   0,              4,   4,               4},
    {FrameType::Speak,       Sender::Service,  kBeginsReading, 0,   kMaxTextBytes,   1},
    {FrameType::Interrupt,   Sender::Service,  0,              0,   0,               1},
    {FrameType::Samples,     Sender::Worker,   0,              2,   kMaxSampleBytes, 2},
    {FrameType::PieceDone,   Sender::Worker,   0,              0,   0,               1},
    {FrameType::PieceStarted,Sender::Worker,   0,              0,   0,               1},
    {FrameType::VoiceMissing,Sender::Worker,   0,              1,   kMaxTagBytes,    1},
};
// clang-format on
static_assert(std::size(kRules) == static_cast<size_t>(FrameType::VoiceMissing), "one rule for each kind of frame");

// The first rule with the header's type decides; a type with no rule, such as a value outside the
// enum, is refused.
bool acceptable(const FrameHeader& header, Sender from)
{
    for (const FrameRule& rule : kRules)
        if (rule.type == header.type)
            return rule.sender == from && (header.flags & ~rule.flags) == 0 && header.length >= rule.minLength &&
                   header.length <= rule.maxLength && header.length % rule.unit == 0;
    return false;
}

} // namespace

bool FrameReader::readFrom(int fd)
{
    // Once every buffered byte has been taken, the buffer is emptied so that the next read starts
    // at its front.
    if (start_ > 0 && start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
    constexpr size_t kChunk = 64 * 1024;
    size_t used = buffer_.size();
    buffer_.resize(used + kChunk);
    ssize_t got = read(fd, buffer_.data() + used, kChunk);
    buffer_.resize(used + (got > 0 ? static_cast<size_t>(got) : 0));
    if (got > 0)
        return true;
    // A read of zero bytes is end of input, so false; EAGAIN and EINTR only mean that nothing has
    // come yet.
    return got < 0 && (errno == EAGAIN || errno == EINTR);
}

FrameReader::Next FrameReader::next(Frame& frame)
{
    size_t available = buffer_.size() - start_;
    if (available < sizeof(FrameHeader))
        return Next::NeedMore;
    std::memcpy(&frame.header, buffer_.data() + start_, sizeof(FrameHeader));
    // Checked before the payload has come, so a header with a too-long length is refused at once
    // rather than waited on.
    if (!acceptable(frame.header, from_))
        return Next::Broken;
    if (available < sizeof(FrameHeader) + frame.header.length)
        return Next::NeedMore;
    auto payload = buffer_.begin() + static_cast<std::ptrdiff_t>(start_ + sizeof(FrameHeader));
    frame.payload.assign(payload, payload + frame.header.length);
    start_ += sizeof(FrameHeader) + frame.header.length;
    // Example: after frames up to offset 600 of a 1000-byte buffer have been taken, those 600
    // bytes are erased and start_ returns to 0.
    if (start_ > buffer_.size() / 2) { // keeps the buffer from growing without end
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    return Next::Frame;
}

void appendFrame(std::vector<std::byte>& out, const FrameHeader& header, std::span<const std::byte> payload)
{
    FrameHeader sent = header;
    // The length is always set from the payload, whatever the caller put in the header.
    sent.length = static_cast<uint32_t>(payload.size());
    const auto* bytes = reinterpret_cast<const std::byte*>(&sent);
    out.insert(out.end(), bytes, bytes + sizeof sent);
    out.insert(out.end(), payload.begin(), payload.end());
}

std::vector<std::byte> sampleRatePayload(uint32_t rate)
{
    std::vector<std::byte> payload(sizeof rate);
    std::memcpy(payload.data(), &rate, sizeof rate);
    return payload;
}

std::optional<uint32_t> sampleRateOf(const Frame& ready)
{
    uint32_t rate = 0;
    if (ready.header.type != FrameType::Ready || ready.payload.size() != sizeof rate)
        return std::nullopt;
    std::memcpy(&rate, ready.payload.data(), sizeof rate);
    return rate;
}

} // namespace fw::speech::worker
