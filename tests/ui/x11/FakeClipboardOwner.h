#pragma once
// Another client that owns the X clipboard, on its own connection and
// thread, for as long as it lives. It answers as a well-behaved owner does
// (long texts in pieces, at the pace it is given), offers its text in one
// encoding or several, takes its time, or never answers at all; and it
// counts the X errors its answers cost it, as an owner that dies of them
// would not.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

struct xcb_connection_t;

class FakeClipboardOwner {
public:
    enum class Manner {
        Utf8,               // offers UTF8_STRING
        Latin1,             // offers only STRING
        CompoundText,       // offers only COMPOUND_TEXT
        TextAsLatin1,       // offers only TEXT, and sends it as STRING
        Silent,             // takes the requests and never answers them
        SilentAfterRefusal, // refuses UTF8_STRING, then answers nothing
    };
    // One encoding offered: what is asked for, the type of the answer, and
    // its bytes, repeated up to length bytes (0: as they are).
    struct Offer {
        std::string target;
        std::string type;
        std::string bytes;
        size_t length = 0;
    };
    // Texts longer than piece go in pieces of that size, each one pause
    // after it was asked for; every answer comes answerAfter the request.
    struct Pace {
        size_t piece = 1 << 20;
        std::chrono::milliseconds pause{};
        std::chrono::milliseconds answerAfter{};
    };

    // Takes the clipboard of the display; throws std::runtime_error when it
    // cannot.
    FakeClipboardOwner(const std::string& display, std::vector<Offer> offers, Pace pace);
    FakeClipboardOwner(const std::string& display, Manner manner, std::string text, size_t piece = 1 << 20,
                       std::chrono::milliseconds pause = {}, std::chrono::milliseconds answerAfter = {});
    ~FakeClipboardOwner();
    FakeClipboardOwner(const FakeClipboardOwner&) = delete;
    FakeClipboardOwner& operator=(const FakeClipboardOwner&) = delete;

    int requestsSeen() const { return requests_; }
    // Requests answered, the last piece of a long text sent included.
    int answered() const { return answered_; }
    int errorsSeen() const { return errors_; }
    size_t bytesSent() const { return bytesSent_; }

private:
    struct Transfer;
    struct Pending;
    FakeClipboardOwner(const std::string& display, std::vector<Offer> offers, Pace pace, Manner manner);
    void serve();

    const std::vector<Offer> offers_;
    const Pace pace_;
    const Manner manner_;
    xcb_connection_t* connection_ = nullptr; // owned
    uint32_t window_ = 0;
    uint32_t clipboard_ = 0, targets_ = 0, utf8String_ = 0, incr_ = 0;
    std::vector<uint32_t> offeredTargets_, offeredTypes_; // interned, one for each offer
    std::atomic<int> requests_{0};
    std::atomic<int> answered_{0};
    std::atomic<int> errors_{0};
    std::atomic<size_t> bytesSent_{0};
    std::atomic<bool> stopping_{false};
    std::thread server_; // last: it uses everything above
};
