#include "framework/speech/EspeakSpeech.h"

#include "framework/speech/Synthesiser.h"
#include "framework/speech/TextPieces.h"
#include "framework/speech/TextSanitiser.h"

#include <algorithm>
#include <string>

namespace fw::speech {

namespace {

// Room for about a quarter of a second at 22050 Hz.
constexpr size_t kQueueSamples = 5600;

// Hands one request's samples to the sample queue until a later request
// supersedes it.
class QueuedSamples final : public SampleSink {
public:
    QueuedSamples(uint64_t generation, const std::atomic<uint64_t>& current, SampleQueue& queue, bool leadingSilence)
        : generation_(generation), current_(current), queue_(queue), leadingSilence_(leadingSilence)
    {
    }

    bool take(std::span<const int16_t> sound) override
    {
        if (generation_ != current_.load())
            return false; // superseded: stop synthesising
        if (leadingSilence_) {
            size_t zeros = std::find_if(sound.begin(), sound.end(), [](int16_t s) { return s != 0; }) - sound.begin();
            sound = sound.subspan(zeros);
            if (sound.empty())
                return true;
            leadingSilence_ = false;
        }
        return queue_.push(sound, generation_);
    }

private:
    const uint64_t generation_;
    const std::atomic<uint64_t>& current_;
    SampleQueue& queue_;
    // Until the first sound of a request: the exact zeros that every
    // utterance starts with are dropped, so that the words start at once.
    bool leadingSilence_;
};

} // namespace

EspeakSpeech::EspeakSpeech(std::unique_ptr<AudioOutput> output, std::string sessionLanguage)
    : sessionLanguage_(std::move(sessionLanguage)), queue_(kQueueSamples), pump_(std::move(output), queue_)
{
    synthesisThread_ = std::thread([this] { synthesisLoop(); });
}

EspeakSpeech::~EspeakSpeech() { shutDown(); }

void EspeakSpeech::shutDown()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        requests_.clear();
    }
    queue_.interrupt(++generation_);
    pump_.stop(); // silences the device at once
    requestsWaiting_.notify_all();
    if (synthesisThread_.joinable())
        synthesisThread_.join();
}

void EspeakSpeech::speak(std::string_view utf8, bool interrupt)
{
    if (!hasWords(utf8))
        utf8 = {};
    // A long text's first piece is handed over before the rest is copied,
    // so that its first words are being synthesised meanwhile. Each copy is
    // made outside the lock, so that a huge text never holds up the
    // synthesis thread as it fetches its next request.
    const HandOver handOver = splitForHandOver(utf8);
    std::string first(handOver.first);
    uint64_t generation = 0;
    auto handOverFirst = [&] {
        std::lock_guard lock(mutex_);
        if (interrupt) {
            requests_.clear();
            queue_.interrupt(++generation_);
        }
        generation = generation_;
        if (!first.empty())
            queue(Request{std::move(first), generation});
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
            queue(Request{std::move(rest), generation, true});
    }
}

void EspeakSpeech::queue(Request request)
{
    requests_.push_back(std::move(request));
    pump_.retryDevice();
    requestsWaiting_.notify_one();
}

void EspeakSpeech::synthesisLoop()
{
    Synthesiser& synthesiser = Synthesiser::instance();
    pump_.start(synthesiser.sampleRate());
    VoiceChooser voices(synthesiser.voices(), sessionLanguage_);
    TextLanguages languages(sessionLanguage_);
    if (synthesiser.useVoice(voices.sessionVoice()))
        synthesiser.warmUp();
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            if (requests_.empty() && !stopping_) {
                lock.unlock();
                queue_.endOfSpeech();
                lock.lock();
                requestsWaiting_.wait(lock, [&] { return stopping_ || !requests_.empty(); });
            }
            if (stopping_)
                break;
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        if (synthesiser.sampleRate() > 0 && request.generation == generation_)
            synthesise(request, voices, languages);
    }
}

void EspeakSpeech::synthesise(const Request& request, VoiceChooser& voices, TextLanguages& languages)
{
    Synthesiser& synthesiser = Synthesiser::instance();
    QueuedSamples samples(request.generation, generation_, queue_, !request.continuation);
    if (!request.continuation)
        languages.startText();
    std::string_view rest = request.text;
    while (!rest.empty() && request.generation == generation_) {
        size_t length = firstPieceLength(rest);
        const std::string piece = sanitiseForSpeech(rest.substr(0, length));
        rest.remove_prefix(length);
        // The voice changes between sentences, where the language does.
        size_t offset = 0;
        for (const LanguageRun& run : languages.runs(piece)) {
            if (request.generation != generation_)
                break;
            synthesiser.useVoice(voices.voiceFor(run.language));
            synthesiser.synthesise(piece.substr(offset, run.length), samples);
            offset += run.length;
        }
    }
}

} // namespace fw::speech
