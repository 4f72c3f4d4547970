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

// The keys the game names. A key event carries its edge's own code (the
// desktop's virtual key, the DOS keyboard's scan code): code above the edge
// asks for the key's name and never compares raw codes of one edge.
enum KbKey {
    KbKeyNone, KbKeyBackspace, KbKeyTab, KbKeyEnter, KbKeyShift, KbKeyControl, KbKeyAlt, KbKeyPause,
    KbKeyEscape, KbKeySpace, KbKeyPageUp, KbKeyPageDown, KbKeyEnd, KbKeyHome, KbKeyArrowLeft, KbKeyArrowUp,
    KbKeyArrowRight, KbKeyArrowDown, KbKeyInsert, KbKeyDelete, KbKeyF1, KbKeyF2, KbKeyF3, KbKeyF4, KbKeyF5,
    KbKeyF6, KbKeyF7, KbKeyF8, KbKeyF9, KbKeyF10, KbKeyF11, KbKeyF12, KbKeyCount
};
// One row of an edge's table of named keys.
struct KbKeyName {
    uint32_t code;
    KbKey key;
};
// Each edge's table (platform/win32/key_names.cpp, dos/key_names.cpp).
extern const KbKeyName KbKeyNames[];
extern const int KbKeyNameCount;
// The name of an edge's key code; KbKeyNone for a key the game names not.
KbKey KbNamedKey(uint32_t code);
// The edge's code of a named key (0 for KbKeyNone).
uint32_t KbKeyCode(KbKey key);
