#include "framework/speech/worker/Confinement.h"

#include <seccomp.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

namespace fw::speech::worker {

namespace {

// Calls allowed with any arguments. What the library needs to read its voice
// data (also other voices', loaded when asked for), to take memory, and what
// the C library and the sanitizers do beneath: waits, clocks, signals to
// itself on a fault.
constexpr const char* kAllowed[] = {
    // reading files, and the input
    "read", "pread64", "readv", "close", "lseek", "fstat", "newfstatat", "stat", "lstat", "statx", "getdents64",
    "fcntl", "poll", "ppoll",
    // memory
    "brk", "mmap", "munmap", "mremap", "mprotect", "madvise",
    // waits and clocks
    "futex", "nanosleep", "clock_nanosleep", "clock_gettime", "gettimeofday", "sched_yield",
    // signals: handlers, masks, the alternate stack
    "rt_sigreturn", "rt_sigprocmask", "rt_sigaction", "sigaltstack", "getpid", "gettid",
    // the end
    "exit", "exit_group"};

// Descriptors that may be written to: the output (the service) and the error stream.
constexpr int kWritable[] = {STDOUT_FILENO, STDERR_FILENO};

// Calls refused with an error, which the library can take as it takes a missing file.
struct Refusal {
    const char* name;
    int error;
};
constexpr Refusal kRefused[] = {{"socket", EPERM}, {"socketpair", EPERM}, {"creat", EACCES}};

// Any of these in an open's flags asks for more than reading.
constexpr scmp_datum_t kWriteFlags = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND;

struct FilterDeleter {
    void operator()(void* filter) const { seccomp_release(filter); }
};

bool addOpens(scmp_filter_ctx filter)
{
    // open's flags are its second argument, openat's its third.
    struct OpenCall {
        const char* name;
        unsigned flagsArgument;
    };
    for (OpenCall call : {OpenCall{"open", 1}, OpenCall{"openat", 2}}) {
        int number = seccomp_syscall_resolve_name(call.name);
        if (number == __NR_SCMP_ERROR)
            continue;
        scmp_arg_cmp readOnly{call.flagsArgument, SCMP_CMP_MASKED_EQ, kWriteFlags, 0};
        if (seccomp_rule_add(filter, SCMP_ACT_ALLOW, number, 1, readOnly) != 0)
            return false;
        for (scmp_datum_t flag : {scmp_datum_t{O_WRONLY}, scmp_datum_t{O_RDWR}, scmp_datum_t{O_CREAT},
                                  scmp_datum_t{O_TRUNC}, scmp_datum_t{O_APPEND}}) {
            scmp_arg_cmp writing{call.flagsArgument, SCMP_CMP_MASKED_EQ, flag, flag};
            if (seccomp_rule_add(filter, SCMP_ACT_ERRNO(EACCES), number, 1, writing) != 0)
                return false;
        }
    }
    return true;
}

bool addRules(scmp_filter_ctx filter)
{
    for (const char* name : kAllowed) {
        int number = seccomp_syscall_resolve_name(name);
        if (number != __NR_SCMP_ERROR && seccomp_rule_add(filter, SCMP_ACT_ALLOW, number, 0) != 0)
            return false;
    }
    for (const char* name : {"write", "writev"})
        for (int fd : kWritable)
            if (seccomp_rule_add(filter, SCMP_ACT_ALLOW, seccomp_syscall_resolve_name(name), 1,
                                 SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(fd))) != 0)
                return false;
    // A fault's abort signals this process, and no other.
    if (seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1,
                         SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(getpid()))) != 0)
        return false;
    for (const Refusal& refusal : kRefused) {
        int number = seccomp_syscall_resolve_name(refusal.name);
        if (number != __NR_SCMP_ERROR && seccomp_rule_add(filter, SCMP_ACT_ERRNO(refusal.error), number, 0) != 0)
            return false;
    }
    return addOpens(filter);
}

} // namespace

bool confine(std::string& reason)
{
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        reason = std::string("no new privileges: ") + std::strerror(errno);
        return false;
    }
    std::unique_ptr<void, FilterDeleter> filter(seccomp_init(SCMP_ACT_KILL_PROCESS));
    if (!filter) {
        reason = "the system call filter could not be made";
        return false;
    }
    if (!addRules(filter.get())) {
        reason = "the system call filter could not be built";
        return false;
    }
    if (int error = seccomp_load(filter.get()); error != 0) {
        reason = std::string("the system call filter was refused: ") + std::strerror(-error);
        return false;
    }
    return true;
}

} // namespace fw::speech::worker
