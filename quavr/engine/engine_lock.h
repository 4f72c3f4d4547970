// The one engine lock. Every opcode and the interrupt work run under it; it
// is re-entrant for the thread that holds it, because trigger, fade and
// deferred actions call opcodes from inside the interrupt work.
#pragma once

#include <cstdint>

void EngineLock();
void EngineUnlock();
// How often the calling thread holds the lock (0 when it does not).
int32_t EngineLockDepth();

// The streamer lets slices run during the host's read: when the caller holds
// the lock exactly once it is released and 1 is returned, else 0 and the
// lock stays held. EngineLockReturn takes back what EngineLockLend gave.
int32_t EngineLockLend();
void EngineLockReturn(int32_t lent);

struct EngineLockGuard {
    EngineLockGuard() { EngineLock(); }
    ~EngineLockGuard() { EngineUnlock(); }
    EngineLockGuard(const EngineLockGuard&) = delete;
    EngineLockGuard& operator=(const EngineLockGuard&) = delete;
};
