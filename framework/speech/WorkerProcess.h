#pragma once
// One running speech worker, seen from the service: the process, started
// with a socket as its standard input and output, and what goes over it.
// Sending never waits (what the socket cannot take now waits here for
// room); the process is killed and reaped when this object ends.

#include "framework/speech/WorkerProtocol.h"

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace fw::speech {

class WorkerProcess {
public:
    // Starts executable for a session in sessionLanguage (a language tag); on
    // failure, null with the reason in reason.
    static std::unique_ptr<WorkerProcess> start(const std::filesystem::path& executable,
                                                const std::string& sessionLanguage, std::string& reason);
    ~WorkerProcess();
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    // The socket, for poll(): readable when frames come, writable when
    // pendingOutput() can go on.
    int socket() const { return socket_; }
    pid_t id() const { return id_; }

    // Queues the frame and sends what the socket takes now. False once the
    // worker has gone.
    bool send(const worker::FrameHeader& header, std::span<const std::byte> payload = {});
    bool hasPendingOutput() const { return !output_.empty(); }
    // Sends what the socket takes now of the queued frames.
    bool sendPending();

    // Reads what has come. False once the worker has gone.
    bool receive() { return reader_.readFrom(socket_); }
    worker::FrameReader::Next next(worker::Frame& frame) { return reader_.next(frame); }

private:
    WorkerProcess(pid_t id, int socket) : id_(id), socket_(socket) {}

    pid_t id_;
    int socket_;
    std::vector<std::byte> output_;
    worker::FrameReader reader_{worker::Sender::Worker};
};

} // namespace fw::speech
