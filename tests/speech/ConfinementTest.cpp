// The speech worker's confinement, applied in a child process of the test:
// files open for reading, while opening one for writing or making a socket
// is refused, and a call off the list ends the process.

#include "framework/speech/worker/Confinement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the confined child found; each failure exits with its own status. A
// call off the list ends it where it stands, so it says on its standard
// output how far it came.
enum ChildStatus {
    kNotConfined = 10,
    kReadRefused,
    kWriteAllowed,
    kSocketAllowed,
    kSurvivedFork,
};

[[noreturn]] void confinedChild(const std::string& writable)
{
    std::string reason;
    if (!fw::speech::worker::confine(reason))
        _exit(kNotConfined);
    int readable = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (readable < 0)
        _exit(kReadRefused);
    close(readable);
    for (int flags : {O_WRONLY | O_CREAT, O_RDWR, O_RDONLY | O_CREAT, O_WRONLY | O_APPEND})
        if (open(writable.c_str(), flags | O_CLOEXEC, 0600) >= 0 || errno != EACCES)
            _exit(kWriteAllowed);
    if (socket(AF_UNIX, SOCK_STREAM, 0) >= 0 || errno != EPERM)
        _exit(kSocketAllowed);
    if (socket(AF_INET, SOCK_DGRAM, 0) >= 0 || errno != EPERM)
        _exit(kSocketAllowed);
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, "checked", 7);
    fork(); // off the list: the process ends here
    _exit(kSurvivedFork);
}

TEST(ConfinementTest, ReadsFilesButWritesNoneMakesNoSocketAndStartsNothing)
{
    std::filesystem::path writable =
        std::filesystem::temp_directory_path() / ("confinement-test-" + std::to_string(getpid()));
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(report[1], STDOUT_FILENO);
        confinedChild(writable);
    }
    close(report[1]);
    char said[16] = {};
    ssize_t got = read(report[0], said, sizeof said);
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(std::string(said, got > 0 ? static_cast<size_t>(got) : 0), "checked")
        << "the child came through every check";
    EXPECT_FALSE(std::filesystem::exists(writable)) << "no file was made";
    ASSERT_FALSE(WIFEXITED(status)) << "the confined child exited with " << WEXITSTATUS(status);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) << "a call off the list ends the process";
}

} // namespace
