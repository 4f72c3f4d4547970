// A FIFO for tests of code that must refuse one. Opening a FIFO for reading
// waits for a writer, for ever if none comes; while this object lives a
// helper thread keeps offering one, so code that wrongly opens the FIFO is
// released and its test fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class FifoUnblocker {
public:
    explicit FifoUnblocker(const std::string& native) : path_(native) {
        made_ = mkfifo(path_.c_str(), 0600) == 0;
        if (made_) thread_ = std::thread([this] { Offer(); });
    }
    ~FifoUnblocker() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (made_) unlink(path_.c_str());
    }
    FifoUnblocker(const FifoUnblocker&) = delete;
    FifoUnblocker& operator=(const FifoUnblocker&) = delete;

    bool made() const { return made_; }
    // How often a reader was released.
    int released() const { return released_; }

private:
    void Offer() {
        while (!stop_) {
            // Succeeds only while a reader waits, and never waits itself.
            int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                close(fd);
                released_++;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::string path_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> released_{0};
    std::thread thread_;
};
