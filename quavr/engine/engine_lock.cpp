#include "quavr/engine/engine_lock.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Off the sound services' reset list: the engine's lock, free between
// calls; no reset may touch a lock another thread may hold.
std::mutex Mutex;
std::atomic<std::thread::id> Owner{};
int32_t Depth;   // touched only by the owner

bool HeldHere() { return Owner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

}  // namespace

void EngineLock() {
    if (HeldHere()) {
        Depth++;
        return;
    }
    Mutex.lock();
    Owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    Depth = 1;
}

void EngineUnlock() {
    if (!HeldHere()) return;
    if (--Depth > 0) return;
    Owner.store(std::thread::id(), std::memory_order_relaxed);
    Mutex.unlock();
}

int32_t EngineLockDepth() { return HeldHere() ? Depth : 0; }

int32_t EngineLockLend() {
    if (!HeldHere() || Depth != 1) return 0;
    EngineUnlock();
    return 1;
}

void EngineLockReturn(int32_t lent) {
    if (lent) EngineLock();
}
