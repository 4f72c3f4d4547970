#include "tools/scenarios/lesson_worlds.h"

#include <cstdio>
#include <algorithm>

#include "shell/savegame/save_format.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_image.h"
#include "sim/numbers/random.h"
#include "sim/sim_reset.h"
#include "sim/structures/build_structure.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/view_record.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/year/new_world.h"
#include "sim/year/scheduler.h"
#include "tools/scenarios/lesson_land.h"
#include "tools/scenarios/scenario_build.h"
#include "tools/scenarios/scenario_thumbnail.h"
#include "tools/scenarios/scenario_world.h"

namespace {

const int Hell = PlaneHell, Heaven = PlaneHeaven;
// A year is a dozen steps; a bound in case a pass never completes.
enum { StepsPerYearLimit = 1000 };

bool Build(MapView* view, int plane, int genus, int species, int side, int x, int y) {
    SelectPlane(view, plane);
    return BuildStructure(nullptr, view, genus, species, side, x, y, false, true);
}

// A straight road from (x1, y1) to (x2, y2) (one of them equal).
void Road(MapView* view, int plane, int x1, int y1, int x2, int y2) {
    SelectPlane(view, plane);
    const int dx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0, dy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
    for (int x = x1, y = y1;; x += dx, y += dy) {
        Build(view, plane, GenusRoad, RealmRoadBase, 1, x, y);
        if (x == x2 && y == y2) break;
    }
}

// The smallest Gate as the structure tool builds it (Hell's two rows on).
void Gate(MapView* view, int plane, int x, int y) {
    Build(view, plane, GenusGate, plane == Hell ? 2 : 0, 3, x, y);
}

// Zone lots of sin or virtue `kind` (0..6) over a rectangle.
void Zone(MapView* view, int plane, int kind, int x1, int y1, int x2, int y2) {
    const int genus = plane == Hell ? GenusHellZone : GenusHeavenZone;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) Build(view, plane, genus, kind * 13, 1, x, y);
    }
}

// A town: a Gate at the west end of a road from (x, y) `length` tiles east,
// with lots of every kind in turn, two deep, along both sides.
void Town(MapView* view, int plane, int x, int y, int length) {
    Road(view, plane, x, y, x + length - 1, y);
    Gate(view, plane, x + 1, y - 1);
    for (int i = 5, kind = 0; i + 1 < length; i += 2, kind = (kind + 1) % SinKindCount) {
        Zone(view, plane, kind, x + i, y - 2, x + i + 1, y - 1);
        Zone(view, plane, kind, x + i, y + 1, x + i + 1, y + 2);
    }
}

// Lesson 1: open land where Hell's and Heaven's first Gates, roads and
// zones go, and along the way from one to the other.
void LayGettingStarted(MapView* view) {
    LessonClearLand(view, Hell, 20, 54, 47, 70);
    LessonClearLand(view, Heaven, 24, 52, 49, 75);
}

// Lesson 2: a Heaven whose SOULs get lost. From the Gate's town a road runs
// east past lots of five virtues to two dead ends, at (65, 54) and by
// (76, 63); no Humility anywhere. A district of Rewards further north hangs
// on a road that ends at (44, 44), two tiles short of the town's spur ending
// at (41, 44).
void LayLostSouls(MapView* view) {
    LessonClearLand(view, Heaven, 22, 36, 84, 72);
    Town(view, Heaven, 26, 48, 14);
    Road(view, Heaven, 40, 48, 76, 48);
    for (int k = 0; k < 5; ++k) {
        const int x = 46 + 3 * k;
        Zone(view, Heaven, k, x, 46, x + 1, 47);
        Zone(view, Heaven, k, x, 49, x + 1, 50);
    }
    Road(view, Heaven, 65, 49, 65, 54);
    Road(view, Heaven, 76, 49, 76, 65);
    Road(view, Heaven, 75, 65, 68, 65);
    // Gates at the two dead ends: the SOULs they take in and no zone wants
    // are lost there, and their spikes show it.
    Gate(view, Heaven, 77, 64);
    Gate(view, Heaven, 64, 57);
    Road(view, Heaven, 41, 47, 41, 44);
    Road(view, Heaven, 44, 44, 58, 44);
    // Row 45 stays open land, so the district touches nothing of the town.
    for (int k = 0; k < 6; ++k) {
        const int x = 46 + 2 * k;
        Zone(view, Heaven, k, x, 42, x + 1, 43);
    }
}

// Lesson 3: a Karma Portal at (82, 96), and open Hell beside it for a Karma
// Station at (92, 88) and track between them; a small Hell town.
void LayBasicKarma(MapView* view) {
    LessonClearLand(view, Hell, 70, 78, 98, 98);
    LessonPlacePortal(view, 82, 96);
    LessonClearLand(view, Hell, 30, 40, 60, 56);
    Town(view, Hell, 32, 48, 22);
}

// Lessons 4 and 9: towns in both realms with room beside them for Topias and
// Training Centers (lesson 4) and whatever the review points at (lesson 9).
void LayTowns(MapView* view) {
    LessonClearLand(view, Hell, 20, 36, 70, 62);
    LessonClearLand(view, Heaven, 20, 36, 70, 62);
    Town(view, Hell, 24, 44, 30);
    Town(view, Heaven, 24, 44, 30);
    Town(view, Hell, 24, 54, 30);
    Town(view, Heaven, 24, 54, 30);
    Road(view, Hell, 25, 45, 25, 53);
    Road(view, Heaven, 25, 45, 25, 53);
}

// Lesson 6: a Heaven town around (31, 31) whose district in the east hangs
// on the road tiles (41..43, 44), with room for a Limbo.
void LayLimbos(MapView* view) {
    LessonClearLand(view, Heaven, 18, 20, 70, 60);
    Town(view, Heaven, 20, 30, 18);
    Road(view, Heaven, 38, 30, 40, 30);
    Road(view, Heaven, 40, 31, 40, 44);
    Road(view, Heaven, 41, 44, 56, 44);
    Zone(view, Heaven, 0, 45, 45, 46, 46);
    Zone(view, Heaven, 1, 48, 45, 49, 46);
    Zone(view, Heaven, 2, 51, 45, 52, 46);
    Zone(view, Heaven, 3, 45, 42, 46, 43);
    Zone(view, Heaven, 4, 48, 42, 49, 43);
    Zone(view, Heaven, 5, 51, 42, 52, 43);
}

// Lesson 7: rocks in Hell with open land around them, beside a town.
void LayRocks(MapView* view) {
    LessonClearLand(view, Hell, 30, 36, 66, 64);
    Town(view, Hell, 32, 56, 26);
    const int rocks[][2] = {{44, 44}, {45, 44}, {46, 44}, {45, 45}, {44, 43}, {46, 45}, {45, 43}};
    for (const auto& r : rocks) LessonPlaceRock(view, Hell, r[0], r[1], 18);
}

// Lesson 8: a river in Hell from north to south over x 57..61, with open
// banks where the Ports go, at (61, 78) and (55, 85), and a town to the west.
void LayPorts(MapView* view) {
    LessonClearLand(view, Hell, 30, 60, 72, 97);
    LessonLayWater(view, Hell, 57, 62, 61, 98);
    Town(view, Hell, 32, 74, 22);
}

const LessonProbe GettingStartedProbes[] = {
    {Hell, GenusGate, 2, 3, 39, 63},
    {Hell, GenusHellZone, 0, 1, 32, 65},
    {Hell, GenusRoad, 0, 1, 25, 64},
    {Heaven, GenusGate, 0, 3, 31, 71},
    {Heaven, GenusHeavenZone, 0, 1, 44, 65},
    {Heaven, GenusRoad, 33, 1, 42, 56},
};
const LessonProbe LostSoulsProbes[] = {
    {Heaven, GenusRoad, 33, 1, 42, 44},
    {Heaven, GenusRoad, 33, 1, 43, 44},
    {Heaven, GenusHeavenZone, 6 * 13, 1, 69, 66},
    {Heaven, GenusHeavenZone, 6 * 13, 1, 71, 68},
};
const LessonProbe BasicKarmaProbes[] = {
    {Hell, GenusKStation, 0, 3, 92, 88},
};
const LessonProbe TownsProbes[] = {
    {Hell, GenusTopia, 1, 4, 58, 40},
    {Heaven, GenusTopia, 0, 4, 58, 40},
    {Hell, GenusTraining, 1, 3, 58, 60},
    {Heaven, GenusTraining, 0, 3, 58, 60},
};
const LessonProbe LimbosProbes[] = {
    {Heaven, GenusLimbo, 0, 2, 38, 36},
};
const LessonProbe RocksProbes[] = {
    {Hell, GenusSiphon, 0, 1, 43, 44},
    {Hell, GenusSiphon, 0, 1, 47, 45},
};
const LessonProbe PortsProbes[] = {
    {Hell, GenusPort, 1, 3, 61, 78},
    {Hell, GenusPort, 1, 3, 55, 85},
};

// The simulation's own year, `years` times over, as the game runs it at the
// fastest speed. The clock stands still, so every time-sliced pass finishes
// in one call and the timed jobs wait: the same world on every run.
void RunYears(MapView* view, int years) {
    const uint32_t end = GameYear + static_cast<uint32_t>(years);
    for (int step = 0; GameYear < end && step < years * StepsPerYearLimit; ++step) {
        SimStep(nullptr, nullptr, nullptr, view, 1);
    }
}

#define PROBES(a) a, static_cast<int>(sizeof a / sizeof a[0])

}  // namespace

const LessonWorldRow kLessonWorldRows[] = {
    {1, 10000, "Tutorial: Getting Started", 1001, LayGettingStarted, 0, PROBES(GettingStartedProbes)},
    {2, 10001, "Tutorial: Lost SOULs", 1002, LayLostSouls, 3, PROBES(LostSoulsProbes)},
    {3, 10002, "Tutorial: Basic Karma", 1003, LayBasicKarma, 0, PROBES(BasicKarmaProbes)},
    {4, 10003, "Tutorial: Your Workforce", 1004, LayTowns, 0, PROBES(TownsProbes)},
    {5, 10004, "Tutorial: Graphs and Maps", 1005, LayTowns, 8, PROBES(TownsProbes)},
    {6, 10005, "Tutorial: Limbos", 1006, LayLimbos, 0, PROBES(LimbosProbes)},
    {7, 10006, "Tutorial: Rocks and Siphons", 1007, LayRocks, 0, PROBES(RocksProbes)},
    {8, 10007, "Tutorial: Ports", 1008, LayPorts, 0, PROBES(PortsProbes)},
    {9, 10008, "Tutorial: Basic Economics", 1009, LayTowns, 0, PROBES(TownsProbes)},
};
const int kLessonWorldRowCount = sizeof kLessonWorldRows / sizeof kLessonWorldRows[0];

std::string LessonWorldFileName(uint32_t resource) {
    char name[32];
    std::snprintf(name, sizeof name, "lesson%05u.vsg", static_cast<unsigned>(resource));
    return name;
}

std::vector<uint8_t> BuildLessonWorld(const LessonWorldRow& row) {
    MapView view;
    SimReset();
    FillGameTables();
    PrepareScenarioView(&view);
    SelectPlane(&view, PlaneHeaven);
    RandomSetSeed(row.seed);
    Difficulty = DifficultyEasy;
    NewWorld();
    row.lay(&view);
    RunYears(&view, row.years);
    SelectPlane(&view, PlaneHeaven);
    SaveHeader header;
    header.stamp = ScenarioFileStamp();
    header.name = row.name;
    header.thumbnailWidth = ScenarioThumbWidth;
    header.thumbnailHeight = ScenarioThumbHeight;
    header.thumbnail = RenderScenarioThumbnail();
    return BuildSaveImage(header);
}

int CheckLessonWorld(const LessonWorldRow& row, const std::vector<uint8_t>& bytes, std::string* why) {
    MapView view;
    SimReset();
    FillGameTables();
    PrepareScenarioView(&view);
    SelectPlane(&view, PlaneHeaven);
    if (LoadGameImage(&view, bytes.data(), bytes.size()) != 1) {
        *why = "it does not load";
        return -1;
    }
    for (int i = 0; i < row.probeCount; ++i) {
        const LessonProbe& p = row.probes[i];
        SelectPlane(&view, p.plane);
        const ActionQuote quote = StructureQuery(&view, p.genus, p.species, p.side, p.x, p.y, false);
        if (quote.refusal != ActionAllowed) {
            char text[160];
            std::snprintf(text, sizeof text, "genus %d species %d at (%d, %d, %d) is refused (%d)", p.genus,
                          p.species, p.plane, p.x, p.y, quote.refusal);
            *why = text;
            return -1;
        }
    }
    return 0;
}

int WriteLessonWorlds(const std::string& folder) {
    for (int i = 0; i < kLessonWorldRowCount; ++i) {
        const LessonWorldRow& row = kLessonWorldRows[i];
        const std::vector<uint8_t> bytes = BuildLessonWorld(row);
        std::string why;
        if (CheckLessonWorld(row, bytes, &why) != 0) {
            std::fprintf(stderr, "lesson_build: the world of lesson %d fails its check: %s\n", row.lesson, why.c_str());
            return -1;
        }
        const std::string path = folder + "/" + LessonWorldFileName(row.resource);
        // The same bytes already there: leave the file (and its time) alone.
        std::vector<uint8_t> old(bytes.size() + 1);
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            const size_t got = std::fread(old.data(), 1, old.size(), f);
            std::fclose(f);
            if (got == bytes.size() && std::equal(bytes.begin(), bytes.end(), old.begin())) continue;
        }
        if (WriteWholeFile(path, bytes, "lesson_build") != 0) return -1;
    }
    return 0;
}
