// The saved-game file as one image in memory: the writer builds the whole
// file from the live world before anything is written, the reader parses a
// whole file read at once into a stage (sim/world/saved_records.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SaveStage;

// The header fields that do not come from the world.
struct SaveHeader {
    uint8_t headerByte = 1;
    uint32_t stamp = 0;
    const char* name = "";
    uint32_t thumbnailWidth = 1;
    uint32_t thumbnailHeight = 1;
    std::vector<uint8_t> thumbnail = {1};   // width x height palette indices, rows top first
};

// The file of the live world, at the current version.
std::vector<uint8_t> BuildSaveImage(const SaveHeader& header);

enum class SaveParse {
    Read,        // the whole file was read and every value checked
    NotASave,    // no "VNSV" at its start
    Newer,       // a version newer than the one this game writes: its layout is unknown
    Damaged,     // it ends early, or holds a value the world cannot use
};
struct SaveParseResult {
    SaveParse outcome;
    uint16_t version;       // the file's version (0 when its text holds no digit)
    const char* problem;    // for Damaged: what was wrong
};
// Reads the file image into the stage (whose records start as a copy of the
// world in memory). Only on Read does the stage hold a world to commit.
SaveParseResult ParseSaveImage(const uint8_t* data, size_t size, SaveStage& stage);

// The header as the save lists show it: year, difficulty (1 before 7220)
// and name, read without touching the world; the name is cut to 255
// characters. False for a file too short for its header or without the
// signature.
struct SaveSummary {
    uint16_t version;
    uint32_t stamp;
    uint32_t year;
    uint16_t difficulty;
    char name[256];
};
bool ReadSaveSummary(const uint8_t* data, size_t size, SaveSummary* summary);
// The thumbnail of a file: its size and pixels (null with size 0 before
// 7026). False when the file is too short for its header, or the thumbnail's
// size (worked out in 64 bits) passes the bytes left.
bool ReadSaveThumbnail(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height, const uint8_t** pixels);
