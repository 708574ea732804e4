// A speech worker that misbehaves as a broken one would, to see the service
// cope: it says Ready, begins the first piece it is sent, and goes on in the
// way its first argument names.
//   fake_speech_worker hang|garbage|runaway PARENT-PID SESSION-LANGUAGE

#include "framework/speech/WorkerProtocol.h"

#include <cstring>
#include <string_view>
#include <unistd.h>
#include <vector>

using namespace fw::speech::worker;

namespace {

void send(const FrameHeader& header, std::span<const std::byte> payload = {})
{
    std::vector<std::byte> out;
    appendFrame(out, header, payload);
    for (std::span<const std::byte> rest = out; !rest.empty();) {
        ssize_t written = write(STDOUT_FILENO, rest.data(), rest.size());
        if (written <= 0)
            _exit(0);
        rest = rest.subspan(static_cast<size_t>(written));
    }
}

// Waits for the next piece.
FrameHeader nextPiece(FrameReader& reader)
{
    Frame frame;
    for (;;) {
        while (reader.next(frame) == FrameReader::Next::Frame)
            if (frame.header.type == FrameType::Speak)
                return frame.header;
        if (!reader.readFrom(STDIN_FILENO))
            _exit(0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    std::string_view mode = argv[1];
    send(FrameHeader{.type = FrameType::Ready}, sampleRatePayload(22050));
    FrameReader reader(Sender::Service);
    FrameHeader piece = nextPiece(reader);
    send(FrameHeader{.type = FrameType::PieceStarted, .generation = piece.generation, .piece = piece.piece});
    if (mode == "hang")
        for (;;)
            pause();
    if (mode == "garbage") {
        FrameHeader unknown{.type = static_cast<FrameType>(99), .generation = piece.generation, .piece = piece.piece};
        send(unknown);
        for (;;)
            pause();
    }
    // runaway: sound without end for the first piece
    std::vector<int16_t> sound(2205, 1000);
    FrameHeader samples{.type = FrameType::Samples, .generation = piece.generation, .piece = piece.piece};
    for (;;)
        send(samples, std::as_bytes(std::span(sound)));
}
