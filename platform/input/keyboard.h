// The key queue: presses, releases and typed characters, one per pump step.
#pragma once

#include <cstdint>

enum { KeyTypeChar = 1, KeyTypeDown = 2, KeyTypeUp = 3 };

struct KeyEvent {
    uint32_t type;
    uint32_t key;
    uint8_t character;
};

int KbInitialize();
int KbShutdown();
int KbSuspend();
int KbResume();
void KbKeyDown(uint32_t key);
void KbKeyUp(uint32_t key);
void KbChar(uint32_t character);
// Empties the queue (each edge's KbInitialize).
void KbResetQueue();
void KbQueueKey(uint32_t type, uint32_t key, uint32_t character);
KeyEvent* KbGetEvent();
void KbFlush();
