// The save list the dialogs show: the saves of slots 0 to 99 of a kind
// (games, or scenarios from the save folder or else the CD folder), each
// line the save's name and slot, with the year and difficulty of each line
// kept in a cache of 100 entries; the newest save (by stamp, a later slot
// winning a tie) is the one to select. Also the first free game slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum { SaveListSlots = 100 };

struct SaveListLine {
    int32_t slot;
    std::string name;
};

// The list cache: the year and difficulty of each line, by line number.
struct SaveListCache {
    uint32_t year[SaveListSlots];
    uint8_t difficulty[SaveListSlots];
};
extern SaveListCache SaveListInfo;

// Fills `lines` (cleared first) and the cache with the saves of the current
// save kind (SaveKind). Returns the newest line, -1 when there is none or a
// folder setting is missing (after its box; the lines read so far stay).
int ScanSaveList(std::vector<SaveListLine>* lines);
// Set by ScanSaveList when a folder setting was missing (the -1 that stops
// a dialog from opening, as against an empty list).
extern bool SaveListSettingMissing;
// The first slot 0..99 whose game file does not open; -1 when all 100 do or
// the save folder setting is missing.
int FirstFreeGameSlot();
// Line `line` removed from the cache: the later lines' year and difficulty
// move up one, the last entry becomes 0.
void SaveListRemoveLine(int line);
// The cache cleared.
void SaveListReset();
