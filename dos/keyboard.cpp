// The interrupt-9 handler and its scan-code table.
#include "dos/keyboard.h"

#include "dos/lock.h"
#include "dospc/pc.h"
#include "dos/dos_resets.h"

namespace {

// Four bytes a scan code: byte 0 without Shift, byte 2 with Shift.
struct ScanTable {
    uint8_t entries[KbScanCodes][4];
};

constexpr ScanTable MakeTable() {
    ScanTable t = {};
    struct Row {
        int first;
        const char* plain;
        const char* shifted;
    };
    const Row rows[] = {
        {0x01, "\x1b", "\x1b"},
        {0x02, "1234567890-=", "!@#$%^&*()_+"},
        {0x0E, "\b\t", "\b\t"},
        {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
        {0x1C, "\r", "\r"},
        {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
        {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
        {0x39, " ", " "},
        {0x4A, "-", "-"},
        {0x4E, "+", "+"},
    };
    for (const Row& r : rows)
        for (int i = 0; r.plain[i]; i++) {
            t.entries[r.first + i][0] = uint8_t(r.plain[i]);
            t.entries[r.first + i][2] = uint8_t(r.shifted[i]);
        }
    t.entries[0x4C][2] = '5';   // keypad 5 types only with Shift
    return t;
}

ScanTable Table = MakeTable();

struct KeyboardState {
    uint32_t shift;            // 1 while a Shift key is held
    uint32_t previousVector;   // int 9 before ours
};
KeyboardState g;

const uint8_t LeftShift = 0x2A, RightShift = 0x36;

void Int9(PcRegs*) {
    const uint8_t byte = PcIn(0x60);
    const bool pressed = !(byte & 0x80);
    const uint8_t code = byte & 0x7F;
    if (code == LeftShift || code == RightShift) {
        g.shift = pressed ? 1 : 0;   // releasing either Shift clears it
    } else {
        const uint8_t character = Table.entries[code][g.shift ? 2 : 0];
        if (pressed) {
            KbQueueKey(KeyTypeDown, code, character);
            KbQueueKey(KeyTypeChar, code, character);
        } else {
            KbQueueKey(KeyTypeUp, code, character);
        }
    }
    PcOut(0x20, 0x20);
}

void SetVector9(uint32_t code) {
    PcRegs r = {};
    r.eax = 0x2509;
    r.edx = code;
    PcInt(0x21, &r);
}

void LockItems(int (*lockData)(const void*, uint32_t), int (*lockRange)(uint32_t, uint32_t)) {
    lockData(&g, sizeof g);
    lockData(&Table, sizeof Table);
    lockRange(PcCodeAddress(Int9), 4096);
}

}  // namespace

uint8_t KbScanCharacter(int code, int shifted) {
    return code >= 0 && code < KbScanCodes ? Table.entries[code][shifted ? 2 : 0] : 0;
}

int KbShiftState() { return int(g.shift); }

int KbInitialize() {
    KbResetQueue();
    // A Shift released while another program had the keyboard never reached
    // us: every start begins with both released.
    g.shift = 0;
    LockItems(McLockData, McLock);
    PcRegs r = {};
    r.eax = 0x3509;
    PcInt(0x21, &r);
    g.previousVector = r.ebx;
    SetVector9(PcCodeAddress(Int9));
    return 0;
}

int KbShutdown() {
    SetVector9(g.previousVector);
    // What the BIOS gathered meanwhile is not for us.
    for (;;) {
        PcRegs r = {};
        r.eax = 0x0100;
        PcInt(0x16, &r);
        if (r.flags & PcZero) break;
        r = {};
        PcInt(0x16, &r);
    }
    LockItems(McUnlockData, McUnlock);
    return 0;
}

int KbSuspend() { return 0; }
int KbResume() { return 0; }

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(g),
};

}  // namespace

const PlatformModuleReset DosKeyboardStateRecords = PLATFORM_MODULE(Records, "keyboard");
