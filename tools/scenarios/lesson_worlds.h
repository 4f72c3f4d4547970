// The nine lesson worlds: saved games that the resource file holds as
// resources 10000..10008 (lesson n loads 9999 + n). Each is a new game's
// world at Easy, landscaped so that the tiles its lesson's script clicks take
// what the lesson builds there, with what the lesson shows already built
// (as a player builds, with BuildStructure), then run for a few years where
// the lesson shows what years leave (lost SOULs, graphs with a history). The
// same bytes on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MapView;

// A placement the lesson makes that its world must take: a structure of
// genus/species/side owned by (x, y) on a plane, asked of StructureQuery.
struct LessonProbe {
    int plane, genus, species, side, x, y;
};

struct LessonWorldRow {
    int lesson;                  // 1..9
    uint32_t resource;           // 9999 + lesson
    const char* name;            // the save's name
    uint32_t seed;               // the generator's state before the world is made
    void (*lay)(MapView* view);  // landscapes and builds what the lesson finds
    int years;                   // years the simulation then runs (lost SOULs, a history)
    const LessonProbe* probes;   // what the lesson places
    int probeCount;
};

extern const LessonWorldRow kLessonWorldRows[];
extern const int kLessonWorldRowCount;

// "lessonNNNNN.vsg" for a resource id.
std::string LessonWorldFileName(uint32_t resource);
// The whole saved game of a row.
std::vector<uint8_t> BuildLessonWorld(const LessonWorldRow& row);
// Loads the bytes back as the game loads a world and asks every probe of
// the row; 0 when all hold, -1 with *why naming the first that does not.
int CheckLessonWorld(const LessonWorldRow& row, const std::vector<uint8_t>& bytes, std::string* why);
// Builds, checks and writes every row's file into `folder`; a file whose
// bytes are already there is left untouched (so nothing after it is made
// again). 0 on success, -1 after a message on stderr.
int WriteLessonWorlds(const std::string& folder);
