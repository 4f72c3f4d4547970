// The key queue: presses, releases and typed characters from the main
// window, taken one per pump step by the window manager.
#include "platform/input/keyboard.h"

namespace {

const int QueueSize = 32;

struct KeyQueue {
    KeyEvent ring[QueueSize];
    int count, writeIndex, readIndex;
};
KeyQueue Keys;
KeyEvent TakenEvent;   // the copy KbGetEvent hands out, valid until the next take

}  // namespace

int KbInitialize() {
    Keys = KeyQueue{};
    TakenEvent = KeyEvent{};
    return 0;
}

int KbShutdown() { return 0; }
int KbSuspend() { return 0; }
int KbResume() { return 0; }

void KbQueueKey(uint32_t type, uint32_t key, uint32_t character) {
    if (Keys.count >= QueueSize) return;   // full: the event is lost
    Keys.ring[Keys.writeIndex] = KeyEvent{type, key, uint8_t(character)};
    Keys.writeIndex = (Keys.writeIndex + 1) % QueueSize;
    ++Keys.count;
}

void KbKeyDown(uint32_t key) { KbQueueKey(KeyTypeDown, key, key & 0xFF); }
void KbKeyUp(uint32_t key) { KbQueueKey(KeyTypeUp, key, key & 0xFF); }
void KbChar(uint32_t character) { KbQueueKey(KeyTypeChar, 0, character); }

KeyEvent* KbGetEvent() {
    if (Keys.count == 0) return nullptr;
    TakenEvent = Keys.ring[Keys.readIndex];
    Keys.readIndex = (Keys.readIndex + 1) % QueueSize;
    --Keys.count;
    return &TakenEvent;
}

void KbFlush() {
    Keys.count = 0;
    Keys.readIndex = Keys.writeIndex;
}
