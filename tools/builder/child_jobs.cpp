/*
 * Runs numbered jobs in forked children, at most `workers` at once, and gathers each job's bytes
 * into outputs[index] whatever order the children finish in. Start makes a pipe and forks. The
 * child runs the job in RunChild and writes a 9-byte header and then its body. The parent keeps a
 * Running record per child and polls all read ends. Drain is called on each readiness and reads
 * the header, then the body, into that record. When the pipe reaches end-of-file, Finish reaps the
 * child and turns the record into bytes or a message. Only the first failure's message is kept,
 * and children already running are still collected.
 */
#include "tools/builder/child_jobs.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// A child sends a header, its status (0 bytes follow, 1 a message follows)
// and the length of what follows, so the parent reads straight into a
// buffer of the right size.
constexpr size_t kHeaderBytes = 9;

// The parent's view of one child. It holds the job's index, the pid, the pipe's read end, the
// header bytes received so far, and the payload. The payload is sized only once the header is
// complete, and payloadGot counts its bytes. payloadGot is set one past the payload's size when
// the child sent more than it announced.
struct Running {
    int index;
    pid_t pid;
    int fd;
    uint8_t header[kHeaderBytes];
    size_t headerGot;
    Bytes payload;
    size_t payloadGot;
};

// A pipe write may take fewer bytes than asked, so it loops until everything is written. An
// interrupted write is retried. An error or a zero-byte write returns false. A size of 0 returns
// true at once.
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

// In the child: run the job, then send the header and the bytes or the message.
[[noreturn]] void RunChild(int index, const ChildJob& job, int fd) {
    Bytes out;
    std::string error;
    const int result = job(index, &out, &error);
    // On success the body is the job's bytes; on failure it is the job's error message.
    const uint8_t* body = result == 0 ? out.data() : reinterpret_cast<const uint8_t*>(error.data());
    const uint64_t length = result == 0 ? out.size() : error.size();
    // Byte 0 is 0 for bytes and 1 for a message. The remaining eight bytes start at zero and take
    // the length next.
    uint8_t header[kHeaderBytes] = {static_cast<uint8_t>(result == 0 ? 0 : 1)};
    // The length is stored little-endian. For example, 300 (0x12C) gives header[1] = 0x2C,
    // header[2] = 0x01 and zeros after.
    for (int i = 0; i < 8; ++i) header[1 + i] = static_cast<uint8_t>(length >> (8 * i));
    const bool sent = WriteAll(fd, header, kHeaderBytes) && WriteAll(fd, body, length);
    // Closing the write end lets the parent's read see end-of-file. _exit ends the child without
    // running the exit-time handlers and stdio flushes copied from the parent. Exit status 1 tells
    // Finish that the answer could not be sent whole.
    close(fd);
    _exit(sent ? 0 : 1);
}

// Returns 0 with *running filled in the parent, or -1 with a message when the pipe or fork fails.
// The child never returns from this call.
int Start(int index, const ChildJob& job, Running* running, std::string* error) {
    int fds[2];
    if (pipe(fds) != 0) {
        *error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return -1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        *error = std::string("cannot start a renderer: ") + std::strerror(errno);
        // After a failed fork both pipe ends are closed, so none leak.
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        // The child keeps only the write end.
        close(fds[0]);
        RunChild(index, job, fds[1]);
    }
    // The parent must drop its copy of the write end. Otherwise its reads would never see
    // end-of-file, and Drain would never report the child done.
    close(fds[1]);
    *running = Running{index, pid, fds[0], {}, 0, {}, 0};
    return 0;
}

// Decodes header bytes 1 to 8 as a little-endian length. It is meaningful only once headerGot
// reaches kHeaderBytes.
uint64_t PayloadLength(const Running& running) {
    uint64_t length = 0;
    for (int i = 0; i < 8; ++i) length |= static_cast<uint64_t>(running.header[1 + i]) << (8 * i);
    return length;
}

// Reads what is there; true once the child has closed its end.
bool Drain(Running* running) {
    ssize_t n;
    if (running->headerGot < kHeaderBytes) {
        n = read(running->fd, running->header + running->headerGot, kHeaderBytes - running->headerGot);
        if (n > 0) {
            running->headerGot += static_cast<size_t>(n);
            // A length beyond any sound is a broken child, not a reason to run out of memory.
            if (running->headerGot == kHeaderBytes && PayloadLength(*running) < (uint64_t(1) << 32)) {
                running->payload.resize(PayloadLength(*running));
            }
        }
    } else if (running->payloadGot < running->payload.size()) {
        n = read(running->fd, running->payload.data() + running->payloadGot, running->payload.size() - running->payloadGot);
        if (n > 0) running->payloadGot += static_cast<size_t>(n);
    } else {
        uint8_t extra;
        n = read(running->fd, &extra, 1);
        // Any byte beyond the announced length makes payloadGot exceed the payload's size, which
        // Finish's whole-answer check then rejects.
        if (n > 0) running->payloadGot = running->payload.size() + 1;   // more than announced
    }
    // An interrupted read is not end-of-file. The child stays in the running set and is drained
    // again after the next poll.
    if (n < 0 && errno == EINTR) return false;
    return n <= 0;
}

// Collects a finished child; 0 with its bytes, -1 with its message.
int Finish(Running* running, Bytes* out, std::string* error) {
    close(running->fd);
    int status = 0;
    while (waitpid(running->pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string which = "job " + std::to_string(running->index);
    // The answer is whole only when all 9 header bytes arrived, the payload was filled exactly,
    // and its size equals the announced length.
    const bool whole = running->headerGot == kHeaderBytes && running->payloadGot == running->payload.size() &&
                       running->payload.size() == PayloadLength(*running);
    if (!WIFEXITED(status) || !whole) {
        *error = which + " ended without an answer";
        return -1;
    }
    if (running->header[0] != 0) {
        *error = which + ": " + std::string(running->payload.begin(), running->payload.end());
        return -1;
    }
    if (WEXITSTATUS(status) != 0) {
        *error = which + " could not send its bytes";
        return -1;
    }
    *out = std::move(running->payload);
    return 0;
}

}  // namespace

// Every output starts empty, so a failed job leaves an empty entry. A worker count below 1 is
// treated as 1. Each round tops the running set up to `workers`, then blocks in poll with no
// timeout. A child is finished and erased as soon as Drain reports its pipe closed.
int RunChildJobs(int count, int workers, const ChildJob& job, std::vector<Bytes>* outputs, std::string* error) {
    outputs->assign(static_cast<size_t>(count), Bytes{});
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
                // Once a start fails, nothing more is started, but children already running are
                // still collected.
                next = count;   // start nothing more; collect what runs
                break;
            }
            running.push_back(std::move(started));
            ++next;
        }
        // Reached when a start failed and nothing was running, so there is nothing to wait for.
        if (running.empty()) break;
        std::vector<pollfd> polls;
        for (const Running& r : running) polls.push_back({r.fd, POLLIN, 0});
        // On EINTR the loop continues. Each revents was set to 0 above, so no child is touched and
        // poll runs again.
        if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) {
            *error = std::string("cannot wait for the renderers: ") + std::strerror(errno);
            return -1;
        }
        // Walks backwards so that erasing entry i does not shift the entries not yet visited.
        // polls[i] still matches running[i] for every i visited.
        for (size_t i = running.size(); i-- > 0;) {
            // POLLHUP and POLLERR count as well, so a child that closed its end is drained to
            // end-of-file even with nothing left to read.
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (!Drain(&running[i])) continue;
            std::string message;
            // The bytes go to the job's own index. Only the first error is recorded, and later
            // ones are dropped.
            if (Finish(&running[i], &(*outputs)[running[i].index], &message) != 0 && result == 0) {
                *error = message;
                result = -1;
            }
            running.erase(running.begin() + static_cast<long>(i));
        }
    }
    return result;
}
