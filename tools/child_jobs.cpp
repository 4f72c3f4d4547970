/*
 * Runs count jobs, each in a forked child, with at most workers running at once. Each child's
 * result goes into outputs at its job index, so the order in which jobs finish does not matter. A
 * child writes one status byte to its pipe, 0 followed by its bytes or 1 followed by its message,
 * and exits. The parent polls the open pipes and drains each one that is ready. At end of file it
 * reaps that child with Finish.
 */
#include "tools/child_jobs.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// One running child: its job index, its process id, the read end of its pipe, and every byte read
// so far, status byte included.
struct Running {
    int index;
    pid_t pid;
    int fd;
    Bytes received;
};

// Loops over short writes and retries on EINTR; a write of zero bytes counts as failure.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// In the child: run the job and send a status byte, then the bytes or the
// message.
[[noreturn]] void RunChild(int index, const ChildJob& job, int fd) {
    Bytes out;
    std::string error;
    const int result = job(index, &out, &error);
    const uint8_t status = result == 0 ? 0 : 1;
    bool sent = WriteAll(fd, &status, 1);
    if (result == 0) {
        sent = sent && WriteAll(fd, out.data(), out.size());
    } else {
        sent = sent && WriteAll(fd, reinterpret_cast<const uint8_t*>(error.data()), error.size());
    }
    // _exit skips the atexit handlers and stdio flushes the child inherited from the parent; exit
    // code 1 tells Finish that the answer may be cut short.
    close(fd);
    _exit(sent ? 0 : 1);
}

int Start(int index, const ChildJob& job, Running* running, std::string* error) {
    int fds[2];
    if (pipe(fds) != 0) {
        *error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return -1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        *error = std::string("cannot start a renderer: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        close(fds[0]);
        RunChild(index, job, fds[1]);
    }
    // The parent closes the write end at once. Otherwise read would never see end of file, and
    // children forked later would inherit that write end too.
    close(fds[1]);
    *running = Running{index, pid, fds[0], {}};
    return 0;
}

// Reads what is there; true once the child has closed its end.
bool Drain(Running* running) {
    // A 64 KiB stack buffer per call, so a larger answer arrives over several calls.
    uint8_t buffer[1 << 16];
    const ssize_t n = read(running->fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) return false;
    // End of file and read errors both end reading from this child.
    if (n <= 0) return true;
    running->received.insert(running->received.end(), buffer, buffer + n);
    return false;
}

// Collects a finished child; 0 with its bytes, -1 with its message.
int Finish(Running* running, Bytes* out, std::string* error) {
    close(running->fd);
    int status = 0;
    // Reaps the child so it does not linger, retrying whenever a signal interrupts the wait.
    while (waitpid(running->pid, &status, 0) < 0 && errno == EINTR) {
    }
    const Bytes& got = running->received;
    const std::string which = "job " + std::to_string(running->index);
    // Checked in this order: a crash or empty pipe, then a failure message, then a success byte
    // whose bytes were not all sent.
    if (!WIFEXITED(status) || got.empty()) {
        *error = which + " ended without an answer";
        return -1;
    }
    if (got[0] != 0) {
        *error = which + ": " + std::string(got.begin() + 1, got.end());
        return -1;
    }
    if (WEXITSTATUS(status) != 0) {
        *error = which + " could not send its bytes";
        return -1;
    }
    out->assign(got.begin() + 1, got.end());
    return 0;
}

}  // namespace

int RunChildJobs(int count, int workers, const ChildJob& job, std::vector<Bytes>* outputs, std::string* error) {
    // There is one slot per job from the start, and a failed job leaves its slot empty.
    outputs->assign(static_cast<size_t>(count), Bytes{});
    // Fewer than one worker means jobs run one at a time.
    if (workers < 1) workers = 1;
    std::vector<Running> running;
    int next = 0, result = 0;
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < workers) {
            Running started;
            std::string message;
            if (Start(next, job, &started, &message) != 0) {
                if (result == 0) *error = message;
                result = -1;
                next = count;   // start nothing more; collect what runs
                break;
            }
            running.push_back(std::move(started));
            ++next;
        }
        if (running.empty()) break;
        std::vector<pollfd> polls;
        for (const Running& r : running) polls.push_back({r.fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) {
            *error = std::string("cannot wait for the renderers: ") + std::strerror(errno);
            return -1;
        }
        // Goes backwards so that erasing entry i keeps polls[j] and running[j] paired for every j
        // still to visit.
        for (size_t i = running.size(); i-- > 0;) {
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (!Drain(&running[i])) continue;
            std::string message;
            // Only the first error is kept, but every started child is still drained and reaped.
            if (Finish(&running[i], &(*outputs)[running[i].index], &message) != 0 && result == 0) {
                *error = message;
                result = -1;
            }
            running.erase(running.begin() + static_cast<long>(i));
        }
    }
    return result;
}
