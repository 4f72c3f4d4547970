// Saving and loading a game: SaveWriteGame builds the whole file in memory
// and writes it beside the slot's file, then puts it in the slot's place, so
// a save that fails leaves the old one as it was; LoadReadGame reads a
// slot's whole file, parses it into a copy of the world, and only when the
// whole file was read and checked does the copy become the world, which the
// views are then brought up to date with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/files/file.h"

struct MapView;

// The version of the file being read (the block readers' gates).
extern uint16_t SaveVersionRead;

// Writes the game to `slot` under `name` (null refuses at once); the header
// byte is written as given (every caller passes 1). 1 on success, 0
// otherwise (after the box that says why).
int SaveWriteGame(MapView* view, int headerByte, int32_t slot, const char* name);
// Loads `slot` (50000 the file named on the command line, from 10000 a
// resource). 1 when the world was replaced, 0 when it is unchanged.
int LoadReadGame(MapView* view, int32_t slot);
// The same for a file already in memory.
int LoadGameImage(MapView* view, const uint8_t* data, size_t size);

// The shell's saved-game entries on the main view.
int LoadIntoMainView(int32_t slot);
int SaveFromMainView(int32_t slot, const char* name);
int32_t ScenarioPosition();

// The file operations a save uses, replaceable by tests that simulate a
// full disk or a save cut short. close and rename return 0 on success; the
// platform's close of a file written puts its bytes on the disk first
// (FiCommit), and fails when they may not be there.
struct SaveFileOps {
    FileHandle (*open)(const char* path, int mode);
    uint32_t (*write)(const void* buffer, uint32_t size, FileHandle file);
    int (*close)(FileHandle file);
    int (*rename)(const char* from, const char* to);
    int (*remove)(const char* path);
};
extern SaveFileOps SaveFiles;
// The platform's own operations back in place.
void SaveFilesReset();
