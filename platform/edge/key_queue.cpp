// The key queue: 32 presses, releases and typed characters, taken one per
// pump step by the window manager, and the names of the keys (through the
// edge's own table). Both platform edges queue into it (the DOS edge from
// its keyboard interrupt).
#include "platform/edge/edge_resets.h"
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

void KbResetQueue() {
    Keys = KeyQueue{};
    TakenEvent = KeyEvent{};
}

void KbQueueKey(uint32_t type, uint32_t key, uint32_t character) {
    if (Keys.count >= QueueSize) return;   // full: the event is lost
    Keys.ring[Keys.writeIndex] = KeyEvent{type, key, uint8_t(character)};
    Keys.writeIndex = (Keys.writeIndex + 1) % QueueSize;
    ++Keys.count;
}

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

KbKey KbNamedKey(uint32_t code) {
    for (int i = 0; i < KbKeyNameCount; ++i)
        if (KbKeyNames[i].code == code) return KbKeyNames[i].key;
    return KbKeyNone;
}

uint32_t KbKeyCode(KbKey key) {
    for (int i = 0; i < KbKeyNameCount; ++i)
        if (KbKeyNames[i].key == key) return KbKeyNames[i].code;
    return 0;
}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(Keys),
    PLATFORM_RECORD(TakenEvent),
};

}  // namespace

const PlatformModuleReset KeyQueueStateRecords = PLATFORM_MODULE(Records, "key queue");
