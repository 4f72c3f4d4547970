// A disk that is full for the length of a scope: the host lets no file of
// this process grow past `bytes` (RLIMIT_FSIZE, no mount needed), so a write
// past that point fails with EFBIG as one on a full disk fails with ENOSPC.
// SIGXFSZ is ignored meanwhile, so that the write fails instead of ending
// the process; the limit and the signal's handling are put back at the end
// of the scope. Only regular files are limited: the test's output through a
// pipe is not.
// With LeaveSignal the signal is left as the process has it: a limit for a
// real program's run, which must set the signal aside itself (a shell's
// `ulimit -f`); played in a child process where the signal ends the process
// (tests/xfsz_child.h), so that a program that does not ends only the child.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

class FileSizeLimit {
public:
    enum Signal { IgnoreSignal, LeaveSignal };
    explicit FileSizeLimit(uint64_t bytes, Signal signal = IgnoreSignal) : signal_(signal) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        if (signal_ == IgnoreSignal) previous_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = saved_;
        limit.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        if (signal_ == IgnoreSignal) std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    Signal signal_;
    struct rlimit saved_ = {};
    void (*previous_)(int) = nullptr;
};
