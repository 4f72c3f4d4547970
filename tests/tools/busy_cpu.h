// Keeps the processor busy while it lives: child processes that spin until
// they are ended, so that work done meanwhile runs under load and its
// children are scheduled in another order than on an idle machine.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

class BusyCpu {
public:
    explicit BusyCpu(int spinners) {
        for (int i = 0; i < spinners; ++i) {
            const pid_t parent = getpid();
            const pid_t pid = fork();
            if (pid == 0) {
                // Spins until ended, or until the test that started it is gone.
                for (unsigned n = 1;; ++n) {
                    if (n % (1u << 24) == 0 && getppid() != parent) _exit(0);
                    asm volatile("");   // the loop stays, busy
                }
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~BusyCpu() {
        for (pid_t pid : pids_) kill(pid, SIGKILL);
        for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
    }
    int Running() const { return static_cast<int>(pids_.size()); }
    BusyCpu(const BusyCpu&) = delete;
    BusyCpu& operator=(const BusyCpu&) = delete;

private:
    std::vector<pid_t> pids_;
};
