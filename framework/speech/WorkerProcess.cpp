#include "framework/speech/WorkerProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fw::speech {

std::unique_ptr<WorkerProcess> WorkerProcess::start(const std::filesystem::path& executable,
                                                    const std::string& sessionLanguage, std::string& reason)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    // The worker's end becomes its standard input and output; everything
    // else of ours it closes itself as it starts.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::string path = executable.string();
    std::string parent = std::to_string(getpid());
    std::string language = sessionLanguage;
    char* argv[] = {path.data(), parent.data(), language.data(), nullptr};
    pid_t id = 0;
    int error = posix_spawn(&id, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (error != 0) {
        close(ends[0]);
        reason = path + ": " + std::strerror(error);
        return nullptr;
    }
    fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    return std::unique_ptr<WorkerProcess>(new WorkerProcess(id, ends[0]));
}

WorkerProcess::~WorkerProcess()
{
    // Nothing of the worker is worth waiting for: it ends at once, and a
    // killed process is reaped as soon as the kernel has taken it down.
    kill(id_, SIGKILL);
    close(socket_);
    while (waitpid(id_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool WorkerProcess::send(const worker::FrameHeader& header, std::span<const std::byte> payload)
{
    worker::appendFrame(output_, header, payload);
    return sendPending();
}

bool WorkerProcess::sendPending()
{
    while (!output_.empty()) {
        // No SIGPIPE for a worker that has gone: the error says it.
        ssize_t sent = ::send(socket_, output_.data(), output_.size(), MSG_NOSIGNAL);
        if (sent < 0)
            return errno == EAGAIN || errno == EINTR;
        output_.erase(output_.begin(), output_.begin() + sent);
    }
    return true;
}

} // namespace fw::speech
