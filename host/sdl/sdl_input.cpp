// SDL events turned into the host's events, one per poll. Keys arrive as the
// desktop system's virtual-key codes, followed by their characters: printable
// text from SDL's text input, control characters (8, 9, 13, 27 and
// Ctrl+letter) made here. While Alt is held, keys are system keys and give
// no character.
#include <deque>

#include "host/sdl/sdl_host.h"

namespace {

// Events translated but not yet handed out: one SDL event can queue two (a key and then its
// character), and HostTakeEvent gives one per call.
std::deque<HostEvent> pending;

struct KeyPair {
    SDL_Keycode sdl;
    int vk;
};

// Searched in order only after letters, digits, function keys and the numeric pad have been
// handled. Left and right modifiers share one code, and both Enter keys give VkReturn.
const KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VkBack}, {SDLK_TAB, VkTab}, {SDLK_RETURN, VkReturn}, {SDLK_KP_ENTER, VkReturn},
    {SDLK_LSHIFT, VkShift}, {SDLK_RSHIFT, VkShift}, {SDLK_LCTRL, VkControl}, {SDLK_RCTRL, VkControl},
    {SDLK_LALT, VkMenu}, {SDLK_RALT, VkMenu}, {SDLK_PAUSE, VkPause}, {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, VkEscape}, {SDLK_SPACE, VkSpace}, {SDLK_PAGEUP, VkPrior}, {SDLK_PAGEDOWN, VkNext},
    {SDLK_END, VkEnd}, {SDLK_HOME, VkHome}, {SDLK_LEFT, VkLeft}, {SDLK_UP, VkUp}, {SDLK_RIGHT, VkRight},
    {SDLK_DOWN, VkDown}, {SDLK_PRINTSCREEN, 44}, {SDLK_INSERT, VkInsert}, {SDLK_DELETE, VkDelete},
    {SDLK_KP_MULTIPLY, VkMultiply}, {SDLK_KP_PLUS, VkAdd}, {SDLK_KP_MINUS, VkSubtract},
    {SDLK_KP_DIVIDE, VkDivide}, {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},
    // Punctuation: the desktop system's VK_OEM_* codes.
    {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187}, {SDLK_COMMA, 188}, {SDLK_MINUS, 189}, {SDLK_PERIOD, 190},
    {SDLK_SLASH, 191}, {SDLK_BACKQUOTE, 192}, {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222}, {SDLK_LESS, 226},
};

// The numeric pad without Num Lock: the navigation keys printed on it.
const int kPadNavigation[10] = {VkInsert, VkEnd, VkDown, VkNext, VkLeft, 12, VkRight, VkHome, VkUp, VkPrior};

// The pad key's digit, 0 to 9, used as an index into kPadNavigation or an offset from VkNumpad0;
// -1 for any other key. For example, SDLK_KP_3 gives 3. KP_0 is tested alone because the range
// covers only 1 to 9.
int PadDigit(SDL_Keycode k) {
    if (k == SDLK_KP_0) return 0;
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 1 + static_cast<int>(k - SDLK_KP_1);
    return -1;
}

// Returns 0 for a key with no code, and OnKey then drops it. Num Lock decides the pad: with Num
// Lock off, KP_8 gives kPadNavigation[8], which is VkUp.
int VirtualKey(const SDL_Keysym& key) {
    SDL_Keycode k = key.sym;
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + static_cast<int>(k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return k;
    if (k >= SDLK_F1 && k <= SDLK_F12) return VkF1 + static_cast<int>(k - SDLK_F1);
    bool numLock = key.mod & KMOD_NUM;
    int digit = PadDigit(k);
    if (digit >= 0) return numLock ? VkNumpad0 + digit : kPadNavigation[digit];
    if (k == SDLK_KP_PERIOD) return numLock ? 110 : VkDelete;
    for (const KeyPair& pair : kKeys)
        if (pair.sdl == k) return pair.vk;
    // Letters and digits of other layouts keep their position's code.
    SDL_Scancode s = key.scancode;
    // Falls back to the key's physical position when its keycode matched nothing above, so that
    // key still gives a letter or digit. Scancode 0 is tested alone, outside the 1 to 9 range.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return 'A' + (s - SDL_SCANCODE_A);
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return '1' + (s - SDL_SCANCODE_1);
    if (s == SDL_SCANCODE_0) return '0';
    return 0;
}

void Push(int type, int key = 0, int ch = 0) {
    HostEvent e = {};
    e.type = type;
    e.key = key;
    e.ch = ch;
    pending.push_back(e);
}

// The position is mapped to game-screen pixels when it is queued, with the window geometry of that
// moment.
void PushPointer(int type, int button, int wx, int wy) {
    HostEvent e = {};
    e.type = type;
    e.button = button;
    SdlWindowToGame(wx, wy, &e.x, &e.y);
    pending.push_back(e);
}

bool ForCurrentWindow(Uint32 windowId) {
    SDL_Window* w = SdlCurrentWindow();
    return w && SDL_GetWindowID(w) == windowId;
}

void OnKey(const SDL_KeyboardEvent& key) {
    int vk = VirtualKey(key.keysym);
    if (!vk) return;
    bool ctrl = key.keysym.mod & KMOD_CTRL;
    // Alt held, or the Alt or F10 key itself, makes a system key, but Ctrl overrides it.
    // Ctrl+Alt+C is therefore a plain key and gives character 3.
    bool system = ((key.keysym.mod & KMOD_ALT) || vk == VkMenu || vk == VkF10) && !ctrl;
    bool down = key.type == SDL_KEYDOWN;
    Push(down ? (system ? HostEvSysKeyDown : HostEvKeyDown) : (system ? HostEvSysKeyUp : HostEvKeyUp), vk);
    if (!down || system) return;
    // SDL gives no text for control characters; make them as the desktop does.
    if (ctrl && vk >= 'A' && vk <= 'Z') Push(HostEvChar, 0, vk - 'A' + 1);
    else if (vk == VkBack || vk == VkTab || vk == VkReturn || vk == VkEscape) Push(HostEvChar, 0, vk);
}

// Printable text, as 8-bit characters (code points above 255 are dropped).
void OnText(const char* text) {
    // Text is dropped while Ctrl or Alt is down: Ctrl's characters come from OnKey, and Alt keys
    // give none.
    if (SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned cp = *p++;
        // A UTF-8 decode: the lead byte sets how many continuation bytes follow and masks its own
        // bits. For "é" (C3 A9), extra is 1 and cp becomes 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 =
        // 233, which is queued.
        int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
        if (extra) cp &= 0x3F >> extra;
        for (; extra > 0 && (*p & 0xC0) == 0x80; extra--) cp = cp << 6 | (*p++ & 0x3F);
        if (cp >= 32 && cp < 256 && cp != 127) Push(HostEvChar, 0, static_cast<int>(cp));
    }
}

// The host's button bits. Any other button gives 0, and Translate drops its events.
int Button(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    }
    return 0;
}

void OnWindow(const SDL_WindowEvent& w) {
    if (!ForCurrentWindow(w.windowID)) return;
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: Push(HostEvActivate); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Push(HostEvDeactivate); break;
    case SDL_WINDOWEVENT_MINIMIZED: Push(HostEvMinimise); break;
    case SDL_WINDOWEVENT_RESTORED: Push(HostEvRestore); break;
    case SDL_WINDOWEVENT_CLOSE: Push(HostEvClose); break;
    case SDL_WINDOWEVENT_EXPOSED: {
        SdlMarkAllDirty();
        HostEvent e = {};
        e.type = HostEvPaint;
        SdlScreenSize(&e.x2, &e.y2);
        // The paint rectangle's corner is inclusive: a 640 x 480 screen gives x2 639 and y2 479.
        e.x2--;
        e.y2--;
        pending.push_back(e);
        break;
    }
    }
}

void Translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: Push(HostEvClose); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(e.key); break;
    case SDL_TEXTINPUT: OnText(e.text.text); break;
    case SDL_MOUSEMOTION:
        if (ForCurrentWindow(e.motion.windowID)) PushPointer(HostEvMouseMove, 0, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ForCurrentWindow(e.button.windowID) && Button(e.button.button))
            PushPointer(e.type == SDL_MOUSEBUTTONDOWN ? HostEvButtonDown : HostEvButtonUp, Button(e.button.button),
                        e.button.x, e.button.y);
        break;
    case SDL_WINDOWEVENT: OnWindow(e.window); break;
    }
}

}  // namespace

// The same as HostTakeEvent, so polling also draws any pending change first.
int HostPollEvent(HostEvent* event) { return HostTakeEvent(event); }

// Draws first, then translates SDL events only until one yields something; SDL events that yield
// nothing are used up on the way. Without video, only queued events (such as HostPostQuit's) come
// out. With none, it returns 0 and a zeroed event.
int HostTakeEvent(HostEvent* event) {
    SdlRenderIfDirty();
    SDL_Event e;
    while (pending.empty() && SdlVideoStarted() && SDL_PollEvent(&e)) Translate(e);
    if (pending.empty()) {
        if (event) *event = HostEvent{};
        return 0;
    }
    if (event) *event = pending.front();
    pending.pop_front();
    return 1;
}

// The exit code travels in x, and the event waits behind those already queued.
void HostPostQuit(int code) {
    HostEvent e = {};
    e.type = HostEvQuit;
    e.x = code;
    pending.push_back(e);
}
