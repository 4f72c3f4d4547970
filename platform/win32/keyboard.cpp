// The desktop keyboard: the main window's virtual keys and characters go
// into the key queue (key_queue.cpp).
#include "platform/input/keyboard.h"

int KbInitialize() {
    KbResetQueue();
    return 0;
}

int KbShutdown() { return 0; }
int KbSuspend() { return 0; }
int KbResume() { return 0; }

void KbKeyDown(uint32_t key) { KbQueueKey(KeyTypeDown, key, key & 0xFF); }
void KbKeyUp(uint32_t key) { KbQueueKey(KeyTypeUp, key, key & 0xFF); }
void KbChar(uint32_t character) { KbQueueKey(KeyTypeChar, 0, character); }
