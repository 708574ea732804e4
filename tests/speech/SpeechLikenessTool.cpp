// Prints how alike a raw recording (16-bit little-endian mono) and a WAV
// file of 16-bit mono speech are, as speechLikeness() measures it.
//   speech_likeness RECORDING.raw RATE REFERENCE.wav

#include "tests/speech/SpeechLikeness.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads the whole file as bytes through stream-buffer iterators; a file that cannot be opened
// gives an empty vector, which later shows up as no samples.
std::vector<char> contents(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Copies the bytes as 16-bit samples in the machine's own byte order, two bytes each, so an odd
// trailing byte is left out: 7 bytes give 3 samples.
std::vector<int16_t> samplesOf(const char* bytes, size_t size)
{
    std::vector<int16_t> samples(size / 2);
    std::memcpy(samples.data(), bytes, samples.size() * 2);
    return samples;
}

// Gives a zero T when the field would run past the end, so a cut-short header reads as zeros
// instead of reading outside the buffer.
template <class T>
T read(const std::vector<char>& bytes, size_t offset)
{
    T value{};
    if (offset + sizeof value <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The samples and rate of a RIFF WAV file of 16-bit mono PCM; no samples
// when it is not one.
std::vector<int16_t> readWav(const char* path, int& rate)
{
    const std::vector<char> bytes = contents(path);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return {};
    bool pcm16Mono = false;
    // Walks the RIFF chunks after the 12-byte header: a 4-byte id, a 4-byte size, then the body,
    // clipped to what the file holds; a data chunk counts only after a fmt chunk has set
    // pcm16Mono.
    for (size_t chunk = 12; chunk + 8 <= bytes.size();) {
        const uint32_t size = read<uint32_t>(bytes, chunk + 4);
        const size_t body = chunk + 8, available = std::min<size_t>(size, bytes.size() - body);
        if (std::memcmp(bytes.data() + chunk, "fmt ", 4) == 0) {
            // In the fmt body, format 1 (PCM) is at offset 0, the channel count at 2, the rate at
            // 4 and the bits per sample at 14.
            pcm16Mono = read<uint16_t>(bytes, body) == 1 && read<uint16_t>(bytes, body + 2) == 1 &&
                        read<uint16_t>(bytes, body + 14) == 16;
            rate = static_cast<int>(read<uint32_t>(bytes, body + 4));
        } else if (std::memcmp(bytes.data() + chunk, "data", 4) == 0 && pcm16Mono) {
            return samplesOf(bytes.data() + body, available);
        }
        // Bodies are padded to even length, so a 13-byte body puts the next chunk 14 bytes after
        // it.
        chunk = body + available + (available & 1);
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    // Exit status 2 for a wrong call and, below, for a reference that is not usable.
    if (argc != 4) {
        std::fprintf(stderr, "usage: speech_likeness RECORDING.raw RATE REFERENCE.wav\n");
        return 2;
    }
    const std::vector<char> raw = contents(argv[1]);
    const std::vector<int16_t> recording = samplesOf(raw.data(), raw.size());
    int referenceRate = 0;
    const std::vector<int16_t> reference = readWav(argv[3], referenceRate);
    if (reference.empty()) {
        std::fprintf(stderr, "speech_likeness: %s is not a WAV file of 16-bit mono speech\n", argv[3]);
        return 2;
    }
    // The recording's rate comes from the command line, the reference's from its fmt chunk; the
    // likeness is printed with three decimals.
    std::printf("%.3f\n", speechLikeness(recording, std::stoi(argv[2]), reference, referenceRate));
}
