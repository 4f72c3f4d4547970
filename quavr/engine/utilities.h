// Routines the engine's modules share: reports, lists, texts, numbers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quavr/engine/quavr.h"

// Reports a problem ("ERR:...", "WARNING:...") through the support
// library's error printer; the engine never stops the program.
void QvReport(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints a host-given format with up to six argument words (opcode 2). Each
// conversion takes its word as the type it names; %n prints nothing.
void QvPrintFormat(const char* format, const QvWord* values, int32_t count);

// The 32-bit number carried by an argument word.
inline int32_t QvNumber(QvWord word) { return static_cast<int32_t>(static_cast<uint32_t>(word)); }

inline uint32_t ReadBigEndian32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// Copies at most size - 1 characters and terminates; nothing when a pointer is null.
void TextCopy(char* to, const char* from, size_t size);
// 0 when both texts are equal.
int32_t TextCompare(const char* a, const char* b);
int32_t TextLength(const char* text);

int32_t Clamp(int32_t value, int32_t low, int32_t high);
// Brings a transposition into low..high by whole octaves of 12.
int32_t FoldOctaves(int32_t value, int32_t low, int32_t high);
// The hook test of a JUMP event: 0 when the jump is taken, -1 when it is
// skipped; resets the hook to 0 where the hook decided.
int32_t JumpHookTest(int32_t* hook, int32_t id);

// Doubly linked lists of records with prev and next members.
template <class Item>
bool ListContains(Item* head, const Item* item) {
    for (Item* at = head; at; at = at->next)
        if (at == item) return true;
    return false;
}

template <class Item>
int32_t ListAdd(Item** head, Item* item) {
    if (!head || !item || item->prev || item->next || *head == item) {
        QvReport("ERR: list arg err when adding...");
        return QvBadArgument;
    }
    item->next = *head;
    if (*head) (*head)->prev = item;
    *head = item;
    return 0;
}

template <class Item>
int32_t ListRemove(Item** head, Item* item) {
    if (!head || !item || !*head) {
        QvReport("ERR: list arg err when removing...");
        return QvBadArgument;
    }
    if (!ListContains(*head, item)) {
        QvReport("ERR: item not on list...");
        return QvNoData;
    }
    if (item->prev)
        item->prev->next = item->next;
    else
        *head = item->next;
    if (item->next) item->next->prev = item->prev;
    item->prev = nullptr;
    item->next = nullptr;
    return 0;
}
