// Channel 0 of the interval timer and the clock chip's periodic interrupt,
// both driven by the host's millisecond clock. At each delivery point every
// tick that came due since the last one is raised and delivered in time
// order; while interrupts cannot be taken the due ticks wait (they are
// caught up later), while an IRQ is masked or still in service its ticks
// fold into one request as the controller's request bit does.
#include "dospc/pc_internal.h"
#include "host/host.h"

namespace {

const uint64_t kPitHz = 1193180;
const uint64_t kNsPerSecond = 1000000000;

struct Timers {
    uint32_t lastHost = 0;
    uint64_t nowMs = 0;          // machine time since reset
    // PIT channel 0.
    uint32_t divisor = 65536;
    uint8_t mode = 3;
    uint8_t access = 3;          // 1 low byte, 2 high byte, 3 low then high
    bool highNext = false;
    uint16_t pending = 0;        // the low byte written so far
    uint64_t pitStartNs = 0;     // time of the count's (re)start
    uint64_t pitFired = 0;       // ticks raised since then
    // Clock chip.
    uint8_t index = 0;
    uint8_t regs[64] = {};
    uint64_t rtcStartNs = 0;
    uint64_t rtcFired = 0;
};

Timers g;

uint64_t NowNs() {
    const uint32_t host = HostTicks();
    g.nowMs += uint32_t(host - g.lastHost);
    g.lastHost = host;
    return g.nowMs * 1000000;
}

uint64_t PitDue(uint64_t n) {
    return g.pitStartNs + uint64_t((unsigned __int128)(n) * g.divisor * kNsPerSecond / kPitHz);
}

// Periodic rate: 32768 >> (rate - 1) interrupts a second; rate 0 is off.
uint32_t RtcHz() {
    const int rate = g.regs[0x0A] & 0x0F;
    return rate == 0 ? 0 : 32768u >> (rate - 1);
}

uint64_t RtcDue(uint64_t n) {
    return g.rtcStartNs + uint64_t((unsigned __int128)(n) * kNsPerSecond / RtcHz());
}

void RestartRtc() {
    g.rtcStartNs = NowNs();
    g.rtcFired = 0;
}

uint8_t Bcd(uint32_t v) { return uint8_t((v / 10) << 4 | v % 10); }

}  // namespace

void PcTimersReset() {
    g = Timers{};
    g.lastHost = HostTicks();
    g.regs[0x0A] = 0x26;   // 32768 Hz base, rate 6 (1024 Hz)
    g.regs[0x0B] = 0x02;   // 24-hour clock, BCD, no interrupts
    g.regs[0x0D] = 0x80;   // the battery holds
}

void PcCatchUp() {
    const uint64_t now = NowNs();
    while (PcCanDeliver()) {
        const uint64_t pit = PitDue(g.pitFired + 1);
        const bool rtcOn = RtcHz() != 0;
        const uint64_t rtc = rtcOn ? RtcDue(g.rtcFired + 1) : UINT64_MAX;
        if (pit > now && rtc > now) break;
        if (pit <= rtc) {
            g.pitFired++;
            PcRaiseIrq(0);
        } else {
            g.rtcFired++;
            g.regs[0x0C] |= 0x40;   // periodic flag, whether or not it interrupts
            if (g.regs[0x0B] & 0x40) {
                g.regs[0x0C] |= 0x80;
                PcRaiseIrq(8);
            }
        }
        PcDeliver();
    }
    PcDeliver();
}

void PcPitOut(uint16_t port, uint8_t value) {
    if (port == 0x43) {
        if ((value >> 6) != 0) return;   // only channel 0 is wired
        const uint8_t access = (value >> 4) & 3;
        if (access == 0) return;         // a latch: reads are not simulated
        g.access = access;
        g.mode = (value >> 1) & 7;
        g.highNext = access == 2;
        return;
    }
    uint16_t count;
    if (g.access == 3 && !g.highNext) {
        g.pending = value;
        g.highNext = true;
        return;
    }
    if (g.access == 1) count = value;
    else if (g.access == 2) count = uint16_t(value << 8);
    else count = uint16_t(g.pending | value << 8);
    g.highNext = g.access == 2;
    // A new count restarts the period; 0 stands for 65536.
    NowNs();
    g.divisor = count == 0 ? 65536 : count;
    g.pitStartNs = g.nowMs * 1000000;
    g.pitFired = 0;
}

uint8_t PcPitIn(uint16_t) { return 0; }

int PcPitMode() { return g.mode; }
uint32_t PcPitDivisor() { return g.divisor; }

void PcRtcOut(uint16_t port, uint8_t value) {
    if (port == 0x70) {
        g.index = value & 0x3F;   // bit 7 is the NMI mask
        return;
    }
    if (g.index == 0x0C || g.index == 0x0D) return;   // read-only
    const uint8_t before = g.index == 0x0A ? g.regs[0x0A] : g.regs[0x0B];
    g.regs[g.index] = value;
    if ((g.index == 0x0A && ((before ^ value) & 0x0F)) || (g.index == 0x0B && ((before ^ value) & 0x40)))
        RestartRtc();
}

uint8_t PcRtcIn(uint16_t port) {
    if (port == 0x70) return g.index;
    if (g.index == 0x0C) {   // reading clears the flags
        const uint8_t flags = g.regs[0x0C];
        g.regs[0x0C] = 0;
        return flags;
    }
    if (g.index <= 9) {      // the time of day, from the machine's clock
        const uint64_t seconds = g.nowMs / 1000;
        const uint32_t values[10] = {uint32_t(seconds % 60), 0, uint32_t(seconds / 60 % 60), 0,
                                     uint32_t(seconds / 3600 % 24), 0, 1, 1, 1, 95};
        return (g.regs[0x0B] & 0x04) ? uint8_t(values[g.index]) : Bcd(values[g.index]);
    }
    return g.regs[g.index];
}

// The timer's and the clock chip's record on the PC's table.
namespace {

const PcStateRecord TimersRecords[] = {
    PC_RECORD(g),
};

}  // namespace

const PcPartReset PcTimersPart = PC_PART("timers", [](uint32_t) { PcTimersReset(); }, TimersRecords, 0);
