// Which file a save slot names: slots 0..99 and 200 the games ("vgame%03u.vnf")
// or scenarios ("vscen%03u.vsc") of the save folder by the save kind, a
// scenario that is not there from the CD folder; slots from 10000 the
// resource of that number (the lessons' games); slot 50000 the file named
// on the command line. Also the error box of file problems, and reading a
// slot's whole file into memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The save kind: set by the dialogs when they open, back to game after
// every save and load; it chooses the file pattern.
enum : uint8_t { SaveFileGame = 1, SaveFileScenario = 2 };
extern uint8_t SaveKind;

// The folders hold up to 2048 characters.
enum { SaveFolderCapacity = 2048 };
enum { ResourceSlotFirst = 10000 };
// A file larger than any game writes is no saved game.
enum : uint32_t { SaveFileLargest = 16u << 20 };

// The slot's file in the save folder ("Save games") or the CD folder ("CD
// Path"), by the save kind. False, after the missing-setting box, when the
// folder's INI line is missing.
bool SaveSlotPath(std::string* path, int32_t slot);
bool CdSlotPath(std::string* path, int32_t slot);
// The slot's file in the save folder without the box: false when the
// setting is missing.
bool SaveSlotPathIfSet(std::string* path, int32_t slot);
// The save folder itself (read once per run); null after the box.
const char* SaveFolder();

// "*** ERROR ***": kind 0 a missing INI line (text = its key), kind 1 a file
// that does not open (text = its path, or "internal file"), kind 2 a saved
// game that could not be deleted (text = its path).
enum { FileErrorMissingSetting = 0, FileErrorCannotOpen = 1, FileErrorCannotDelete = 2 };
void FileErrorBox(int kind, const char* text);

// What reading a slot's whole file came to.
enum SlotRead {
    SlotReadWhole = 0,     // read whole into the bytes
    SlotNotOpened,         // it did not open: its box has been shown ("Unable to open file", a missing setting)
    SlotNotASave,          // it opened but is too long to be a saved game: no box yet, the caller's to show
    SlotNotInResources,    // a lesson's game the resource file lacks: nothing shown
};
// The whole file (or resource) of a slot.
SlotRead ReadSlotBytes(int32_t slot, std::vector<uint8_t>* bytes);
// What reading a file whole came to.
enum WholeFile {
    WholeFileRead = 0,     // read whole
    WholeFileNotOpened,    // it does not open
    WholeFileNotASave,     // it opens but is no saved game by its length (larger than SaveFileLargest, or past
                           // what a length tells) or cannot be read whole
};
WholeFile ReadWholeFile(const char* path, std::vector<uint8_t>* bytes);
// "Uh-oh...": the file is not a valid saved game.
void NotASaveGameBox();

// The folders read again on next use, the save kind back to game, the
// save list's cache cleared.
void SaveSlotsReset();
