// One play of the game that both programs run, each on its own platform
// edge, so that the two builds can be compared: the desktop build records
// what it saw in a folder of the build, the DOS build plays the same and
// compares (the two edges cannot link into one program).
//
// The play: a new world (the harness's growing world: a new game's world
// with zones and buildings built on it by the real building routine), a
// road and a block of zones laid by the player's tools' actions, its
// year run one after another with the real frame update and the platform's
// pump under the game's arrow pointer, a save through the game's writer and a load of it through the
// game's reader. Both edges are driven the same way: every pass moves the
// host's clock by 50 ms (three ticks of the DOS timer, so both clocks read
// alike) and the edge's `catchUp` brings its clock up to the host's before
// the simulation steps, because the world depends on the clock values the
// passes see.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

// The years the play runs.
enum { EdgeYears = 3 };

// What one edge saw.
struct EdgeRecord {
    std::vector<uint64_t> yearHashes;            // the world's hash at each year's end
    std::vector<std::vector<uint8_t>> frames;    // the screen at the start and each year's end
    std::vector<Rect> pointers;                  // where each frame shows a drawn pointer (x2 < x1: none)
    uint64_t savedHash = 0;                      // the world when it was saved
    uint64_t loadedHash = 0;                     // after loading that save again
    uint64_t otherLoadedHash = 0;                // after loading the other edge's save (0: none)
    uint32_t savedYear = 0, loadedYear = 0, otherLoadedYear = 0;
    uint32_t roadCharge = 0;   // the player's road line
    int zonedLots = 0;         // and zones
    int width = 0, height = 0;
};

// How an edge runs the play.
struct EdgeRun {
    const char* name;       // the record's folder under the compare folder
    void (*catchUp)();      // the edge's clock brought up to the host's
    int (*pointerRect)(Rect* out);   // 1 and its rectangle while the edge draws the pointer in the frame
    std::string otherSave;  // a save of the other edge to load after the play ("": none)
};

// The folder both programs write under (in the build folder).
std::string EdgeCompareFolder();
// The save the play writes, in its edge's folder.
std::string EdgeSavePath(const char* edge);

// The play as an application main, for PlatformMain or DosMain: runs with
// the run and record set by EdgeBeginPlay; 0 when it played to the end.
int EdgePlayMain(int argc, char** argv);
// Readies a play (the record cleared, the seed set, the folder made).
void EdgeBeginPlay(const EdgeRun* run, EdgeRecord* record);
// Puts the seams and slots back after a play.
void EdgeEndPlay();

// The record written to and read from an edge's folder: a text file of the
// hashes and a raw file per frame (the play writes the frames as PNG
// pictures there as it takes them).
bool EdgeWriteRecord(const char* edge, const EdgeRecord& record);
bool EdgeReadRecord(const char* edge, EdgeRecord* record);
// The bytes of a save without its time stamp (the moment it was written).
std::vector<uint8_t> EdgeSaveWithoutStamp(const std::string& path);
