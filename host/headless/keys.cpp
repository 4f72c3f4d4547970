// Key strokes as the desktop system delivers them: key down, the translated
// character (a US keyboard layout), key up. Keys pressed while Alt is held
// (and Alt and F10 themselves) are system keys and give no character.
#include <cctype>

#include "host/headless/headless_internal.h"

namespace {

struct KeyState {
    bool shift = false, ctrl = false, alt = false;
};

KeyState g;

// The punctuation keys (VK_OEM_*): plain and shifted characters.
struct OemKey {
    int vk;
    char plain, shifted;
};
const OemKey kOemKeys[] = {
    {186, ';', ':'}, {187, '=', '+'}, {188, ',', '<'}, {189, '-', '_'},  {190, '.', '>'},  {191, '/', '?'},
    {192, '`', '~'}, {219, '[', '{'}, {220, '\\', '|'}, {221, ']', '}'}, {222, '\'', '"'},
};
const int kOemCount = sizeof kOemKeys / sizeof kOemKeys[0];
const char kShiftedDigits[] = ")!@#$%^&*(";

// The character a key gives, or 0.
int Translate(int vk, bool shift, bool ctrl) {
    if (vk >= 'A' && vk <= 'Z') return ctrl ? vk - 'A' + 1 : shift ? vk : tolower(vk);
    if (ctrl) return vk == VkBack || vk == VkTab || vk == VkReturn || vk == VkEscape ? vk : 0;
    if (vk >= '0' && vk <= '9') return shift ? kShiftedDigits[vk - '0'] : vk;
    if (vk >= VkNumpad0 && vk <= VkNumpad0 + 9) return '0' + vk - VkNumpad0;
    switch (vk) {
    case VkBack: case VkTab: case VkReturn: case VkEscape: case VkSpace: return vk;
    case VkMultiply: return '*';
    case VkAdd: return '+';
    case VkSubtract: return '-';
    case 110: return '.';   // the numeric pad's decimal point
    case VkDivide: return '/';
    }
    for (int i = 0; i < kOemCount; i++)
        if (kOemKeys[i].vk == vk) return shift ? kOemKeys[i].shifted : kOemKeys[i].plain;
    return 0;
}

bool IsSystemKey(int vk) { return (g.alt || vk == VkMenu || vk == VkF10) && !g.ctrl; }

void PushKey(int type, int vk) {
    HostEvent e = {};
    e.type = type;
    e.key = vk;
    HlPushEvent(e);
}

}  // namespace

void HlResetKeys() { g = KeyState{}; }

void HlKeyDown(int vk) {
    PushKey(IsSystemKey(vk) ? HostEvSysKeyDown : HostEvKeyDown, vk);
    if (vk == VkShift) g.shift = true;
    if (vk == VkControl) g.ctrl = true;
    if (vk == VkMenu) g.alt = true;
}

void HlKeyUp(int vk) {
    PushKey(IsSystemKey(vk) ? HostEvSysKeyUp : HostEvKeyUp, vk);
    if (vk == VkShift) g.shift = false;
    if (vk == VkControl) g.ctrl = false;
    if (vk == VkMenu) g.alt = false;
}

void HlChar(int ch) {
    HostEvent e = {};
    e.type = HostEvChar;
    e.ch = ch;
    HlPushEvent(e);
}

void HlPressKey(int vk, int shift, int ctrl) {
    if (shift) HlKeyDown(VkShift);
    if (ctrl) HlKeyDown(VkControl);
    HlKeyDown(vk);
    int ch = Translate(vk, g.shift, g.ctrl);
    if (ch && !IsSystemKey(vk)) HlChar(ch);
    HlKeyUp(vk);
    if (ctrl) HlKeyUp(VkControl);
    if (shift) HlKeyUp(VkShift);
}

void HlType(const char* text) {
    for (; text && *text; text++) {
        int ch = static_cast<unsigned char>(*text);
        if (ch == '\n') ch = '\r';
        bool done = false;
        for (int vk = 1; vk < 256 && !done; vk++) {
            if (vk >= VkNumpad0 && vk <= VkDivide) continue;   // type with the main keys
            for (int shift = 0; shift < 2 && !done; shift++) {
                if (Translate(vk, shift, false) == ch) {
                    HlPressKey(vk, shift, 0);
                    done = true;
                }
            }
        }
        for (int vk = 'A'; vk <= 'Z' && !done; vk++) {
            if (Translate(vk, false, true) == ch) {
                HlPressKey(vk, 0, 1);
                done = true;
            }
        }
        if (!done) HlChar(ch);   // a character no key of the layout gives
    }
}
