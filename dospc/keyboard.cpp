// The keyboard controller and the BIOS keyboard. The host's key events
// become set-1 scan codes (E0 before the extended keys, the release bit on
// a release) in the controller's queue; each byte raises IRQ 1 once the
// previous one was taken. The start-up int 9 handler reads port 60h into
// the BIOS key buffer that int 16h serves.
#include "dospc/pc_internal.h"
#include "host/host.h"

namespace {

struct ScanKey {
    int vk;
    uint8_t code;
    bool extended;
};

// The host's virtual keys on a US keyboard.
const ScanKey kScanKeys[] = {
    {VkEscape, 0x01, false}, {VkBack, 0x0E, false}, {VkTab, 0x0F, false}, {VkReturn, 0x1C, false},
    {VkControl, 0x1D, false}, {VkShift, 0x2A, false}, {VkMenu, 0x38, false}, {VkSpace, 0x39, false},
    {20, 0x3A, false},  // caps lock
    {VkNumpad0, 0x52, false}, {VkNumpad0 + 1, 0x4F, false}, {VkNumpad0 + 2, 0x50, false},
    {VkNumpad0 + 3, 0x51, false}, {VkNumpad0 + 4, 0x4B, false}, {VkNumpad0 + 5, 0x4C, false},
    {VkNumpad0 + 6, 0x4D, false}, {VkNumpad0 + 7, 0x47, false}, {VkNumpad0 + 8, 0x48, false},
    {VkNumpad0 + 9, 0x49, false}, {110, 0x53, false}, {12, 0x4C, false},  // pad 5 without num lock
    {VkMultiply, 0x37, false}, {VkAdd, 0x4E, false}, {VkSubtract, 0x4A, false}, {VkDivide, 0x35, true},
    {144, 0x45, false}, {145, 0x46, false},  // num lock, scroll lock
    {VkInsert, 0x52, true}, {VkDelete, 0x53, true}, {VkHome, 0x47, true}, {VkEnd, 0x4F, true},
    {VkPrior, 0x49, true}, {VkNext, 0x51, true}, {VkLeft, 0x4B, true}, {VkUp, 0x48, true},
    {VkRight, 0x4D, true}, {VkDown, 0x50, true},
    {VkF1 + 10, 0x57, false}, {VkF1 + 11, 0x58, false},
    {186, 0x27, false}, {187, 0x0D, false}, {188, 0x33, false}, {189, 0x0C, false}, {190, 0x34, false},
    {191, 0x35, false}, {192, 0x29, false}, {219, 0x1A, false}, {220, 0x2B, false}, {221, 0x1B, false},
    {222, 0x28, false},
};
const char kLetterCodes[27] = "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11\x2D\x15\x2C";

// The BIOS's characters of scan codes 00h..39h, without and with Shift.
const char kPlain[] = "\0\x1b" "1234567890-=\b\t" "qwertyuiop[]\r\0" "asdfghjkl;'`\0\\" "zxcvbnm,./\0*\0 ";
const char kShifted[] = "\0\x1b" "!@#$%^&*()_+\b\t" "QWERTYUIOP{}\r\0" "ASDFGHJKL:\"~\0|" "ZXCVBNM<>?\0*\0 ";

struct Keyboard {
    uint8_t queue[64];
    int head = 0, count = 0;
    uint8_t data = 0;          // what port 60h reads
    uint16_t buffer[16];       // BIOS key buffer: scan << 8 | character
    int bufferHead = 0, bufferCount = 0;
    bool shiftLeft = false, shiftRight = false, afterE0 = false;
};

Keyboard g;

void Queue(uint8_t byte) {
    if (g.count == 64) return;   // the controller's buffer overflows: the byte is lost
    g.queue[(g.head + g.count) % 64] = byte;
    g.count++;
}

bool ScanOf(int vk, uint8_t* code, bool* extended) {
    if (vk >= 'A' && vk <= 'Z') {
        *code = uint8_t(kLetterCodes[vk - 'A']);
        *extended = false;
        return true;
    }
    if (vk >= '1' && vk <= '9') return *code = uint8_t(0x02 + vk - '1'), *extended = false, true;
    if (vk == '0') return *code = 0x0B, *extended = false, true;
    if (vk >= VkF1 && vk <= VkF10) return *code = uint8_t(0x3B + vk - VkF1), *extended = false, true;
    for (const ScanKey& k : kScanKeys) {
        if (k.vk == vk) {
            *code = k.code;
            *extended = k.extended;
            return true;
        }
    }
    return false;
}

// The start-up int 9: the BIOS reads the byte and keeps the character.
void BiosKeyboard(PcRegs*) {
    const uint8_t byte = PcIn(0x60);
    if (byte == 0xE0) {
        g.afterE0 = true;
    } else {
        const uint8_t code = byte & 0x7F;
        const bool pressed = !(byte & 0x80);
        const bool extended = g.afterE0;
        g.afterE0 = false;
        if (code == 0x2A && !extended) g.shiftLeft = pressed;
        else if (code == 0x36) g.shiftRight = pressed;
        else if (pressed && g.bufferCount < 16) {
            const bool shift = g.shiftLeft || g.shiftRight;
            char ch = 0;
            if (!extended && code < sizeof kPlain - 1) ch = shift ? kShifted[code] : kPlain[code];
            g.buffer[(g.bufferHead + g.bufferCount) % 16] = uint16_t(code << 8 | uint8_t(ch));
            g.bufferCount++;
        }
    }
    PcOut(0x20, 0x20);
}

}  // namespace

void PcKeyboardReset() {
    g = Keyboard{};
    PcSetVector(9, PcCodeAddress(BiosKeyboard));
}

void PcHostKey(int down, int vk) {
    uint8_t code;
    bool extended;
    if (!ScanOf(vk, &code, &extended)) return;
    if (extended) Queue(0xE0);
    Queue(down ? code : uint8_t(code | 0x80));
}

void PcKeyboardRefill() {
    if (g.count == 0 || PcIrqBusy(1)) return;
    g.data = g.queue[g.head];
    g.head = (g.head + 1) % 64;
    g.count--;
    PcRaiseIrq(1);
}

uint8_t PcKeyboardData() { return g.data; }

int PcBiosKeyboard(PcRegs* regs) {
    const int service = (regs->eax >> 8) & 0xFF;
    if (service == 0x00 || service == 0x10) {   // wait for a key and take it
        while (g.bufferCount == 0) {
            if (HostTerminationRequested()) return 0;
            PcSleep(10);
        }
        regs->eax = (regs->eax & 0xFFFF0000u) | g.buffer[g.bufferHead];
        g.bufferHead = (g.bufferHead + 1) % 16;
        g.bufferCount--;
        return 0;
    }
    if (service == 0x01 || service == 0x11) {   // a key waiting? (zero flag set when none)
        PcService();
        if (g.bufferCount == 0) {
            regs->flags |= PcZero;
        } else {
            regs->flags &= uint16_t(~PcZero);
            regs->eax = (regs->eax & 0xFFFF0000u) | g.buffer[g.bufferHead];
        }
        return 0;
    }
    if (service == 0x02) {   // shift flags
        regs->eax = (regs->eax & 0xFFFFFF00u) | (g.shiftRight ? 1 : 0) | (g.shiftLeft ? 2 : 0);
        return 0;
    }
    return -1;
}

// The keyboard's record on the PC's table.
namespace {

const PcStateRecord KeyboardRecords[] = {
    PC_RECORD(g),
};

}  // namespace

const PcPartReset PcKeyboardPart = PC_PART("keyboard", [](uint32_t) { PcKeyboardReset(); }, KeyboardRecords, 0);
