// The saved-game file on the simulation alone: a busy world's file read
// into a fresh world writes the same bytes again; the blocks' sizes and the
// file's length; files of older versions read the fields they hold and leave
// the others as they were; damaged files change nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/actors/actor_table.h"
#include "sim/actors/bad_thing_actor_state.h"
#include "sim/history/history_state.h"
#include "sim/numbers/accounts.h"
#include "sim/planet/influences.h"
#include "sim/planet/planet_sector.h"
#include "sim/scenario/scenario_state.h"
#include "sim/transit/trains.h"
#include "sim/world/tile_fields.h"
#include "sim/world/tool_credits.h"
#include "sim/world/world_scalars.h"
#include "sim/year/realm_pass.h"
#include "sim/zones/zone_growth.h"
#include "tests/shell/savegame/save_test_support.h"
#include "tests/sim/harness/sim_harness.h"

namespace {

using namespace savetest;

// The bytes of one block as the writer writes it.
template <typename Visit>
size_t WrittenBytes(Visit visit) {
    // The writer sends its bytes through a ByteSink into the local vector, so the size after the
    // visit is what that one block writes, with nothing around it.
    std::vector<uint8_t> bytes;
    SaveWriter w{ByteSink{bytes}};
    visit(w);
    return bytes.size();
}

// The bytes each genus stores after a realm tile's flags byte.
int GenusPartBytes(int genus) {
    // Genera with no case here return 0 and store nothing past the flags byte. For example, a Hell
    // tile of genus 3 counts 5 + 1 + 9 = 15 bytes in ExpectedLength, and one of genus 16 counts 5
    // + 1 + 1 = 7.
    switch (genus) {
    case 0: return 11;
    case 1: case 4: case 16: return 1;
    case 2: return 2;
    case 3: return 9;
    case 5: case 12: case 6: case 9: return 15;
    case 7: return 5;
    case 8: case 13: case 30: return 14;
    case 14: case 15: return 17;
    case 17: return 10;
    case 18: return 4;
    case 19: return 6;
    case 29: return 8;
    default: return 0;
    }
}

// The file's length worked out from the world: header, planes, world
// blocks, scalars, scenario, snapshots, planet block, tracked souls.
size_t ExpectedLength(const char* name) {
    // The name counts its characters plus a terminating zero. For "a name" the header is 17 + 6 +
    // 1 + 2 + 8 + 1 = 35 bytes. The 8 bytes begin where the damage test writes the thumbnail's two
    // 32-bit sizes.
    size_t n = 17 + std::strlen(name) + 1 + 2 + 8 + 1;
    // Each plane writes 5 bytes per tile. Only Hell and Heaven add a flags byte and their genus
    // part; the Karma plane adds nothing more.
    for (const MapCell* cells : {HellCells, KarmaCells, HeavenCells}) {
        const bool realm = cells != KarmaCells;
        // The genus is read from the live cell, so this sum changes as the world grows. That is
        // why the length is worked out after the year has run.
        for (int i = 0; i < MapTiles; ++i) n += 5 + (realm ? 1 + GenusPartBytes(GenusOf(cells[i])) : 0);
    }
    // Two realm blocks, each of the size the first check below pins for HellRealm.
    n += 2 * 33067;
    // Fixed tables written as record count times record size; none of these terms reads the world.
    n += 64 * 32 * 42 + 25 * 9 + 63 * 23 + 8192 * 11 + 16 * 4 + 7 * 28 + 4 * 10 + 30 * 114;
    // The scalars block, whose size the test also checks directly.
    n += 428;
    // The four scenario texts add only their characters; the 4 + 14 bytes are fixed. The test sets
    // Title and Description so that two of these terms are not zero.
    n += std::strlen(Scenario.Title) + std::strlen(Scenario.Description) + std::strlen(Scenario.ButtonLabel) +
         std::strlen(Scenario.ScenarioCommands) + 4 + 14;
    // The graph-snapshot block, checked directly at 866 bytes.
    n += 866;
    // The planet block: only the three influence lists vary, at 22, 26 and 10 bytes per entry
    // times their live counts; everything else is constant.
    n += 4 + 25601 + 1 + 4 + 2 + 3 + 22 * SinInfluenceCount + 26 * TenetInfluenceCount + 10 * TechInfluenceCount +
         2 + 16384 + 57344 + 73728 + 4 + 1 + 4 + 7 + 28 + 4;
    // The tracked-souls block closes the file; the truncation test cuts 373 + 100 bytes from the
    // end to land inside the planet block.
    n += 373;
    return n;
}

// Each test starts from HarnessStart with 50000000 and ends with HarnessStop. Tests that need a
// second world stop and restart the harness inside their own body.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override { HarnessStart(h_, 50000000); }
    void TearDown() override { HarnessStop(); }
    SimHarness h_;
};

TEST_F(SaveFileTest, BlocksHaveTheirSizesAndTheFileItsLength) {
    // These four block sizes are checked on the bare world, before anything is built, so they
    // cannot depend on what the world holds.
    EXPECT_EQ(WrittenBytes([](SaveWriter& w) { VisitRealm(w, HellRealm); }), 33067u);
    EXPECT_EQ(WrittenBytes([](SaveWriter& w) { VisitGraphSnapshots(w, History); }), 866u);
    EXPECT_EQ(WrittenBytes([](SaveWriter& w) { VisitTrackedSouls(w, TrackedSouls); }), 373u);
    EXPECT_EQ(WrittenBytes([](SaveWriter& w) { VisitScalars(w, LiveRecords()); }), 428u);

    // One year of growth makes the tiles' genera and the influence lists differ from the bare
    // world, so ExpectedLength's per-tile terms are tested on real content.
    HarnessBuildGrowingWorld(h_);
    ASSERT_TRUE(HarnessRunYear(1));
    std::strcpy(Scenario.Title, "Title");
    std::strcpy(Scenario.Description, "A longer description");
    // The same name goes to both calls because its length enters the header's size.
    EXPECT_EQ(GameImage("a name").size(), ExpectedLength("a name"));
}

// Thirty busy years (planet, actors, trains, history), saved at a year's
// end, read into a bare world: saved again, the file is the same byte for
// byte. (The load's after-steps, which rebuild the zone capacity scale, are
// the game's and run in the shell's tests.)
TEST_F(SaveFileTest, ABusyWorldSavedLoadedAndSavedAgainGivesTheSameBytes) {
    HarnessBuildGrowingWorld(h_);
    for (int year = 0; year < 30; ++year) ASSERT_TRUE(HarnessRunYear(1)) << year;
    // These guards make sure the world is busy enough for the round trip to mean something:
    // history series 0 has more than 20 samples, and at least one actor slot past 0 holds a
    // nonzero kind.
    ASSERT_GT(HistoryTable[0].Count, 20);
    int moving = 0;
    for (int slot = 1; slot < ActorCount; ++slot) moving += Actors[slot].kind != 0;
    ASSERT_GT(moving, 0);
    const std::vector<uint8_t> first = GameImage();

    // Restarting with a different argument gives a world whose image differs. The ASSERT_NE proves
    // that the later equality comes from the load and not from two identical fresh worlds.
    HarnessStop();
    HarnessStart(h_, 1234);
    ASSERT_NE(GameImage(), first);
    const char* why = nullptr;
    // On a refused load, why carries the reader's reason, which is printed with the failure.
    ASSERT_EQ(ParseAndCommit(first, &why), SaveParse::Read) << (why ? why : "");
    const std::vector<uint8_t> second = GameImage();
    ASSERT_EQ(second.size(), first.size());
    // Finding the first differing index reports where the round trip drifts, instead of a bare
    // inequality of two large vectors.
    size_t differ = 0;
    while (differ < first.size() && first[differ] == second[differ]) ++differ;
    EXPECT_EQ(differ, first.size()) << "first difference at byte " << differ;
}

// ---------------------------------------------------------------- versions

// A field of the file with the version that added it, the value the file
// holds and the value the world holds before the load. `absent` is what a
// file without the field leaves (-1: the value before the load).
struct Probe {
    const char* name;
    // The lowest file version that holds the field; 0 means every version holds it.
    uint16_t gate;
    std::function<void(int64_t)> set;
    std::function<int64_t()> get;
    // In every probe, inFile differs from before, and each absent other than -1 differs from both,
    // so the read-back value shows which of the three the load left. Because -1 marks "no absent",
    // an absent value can never be negative.
    int64_t inFile, before, absent = -1;
};

// set and get act on the live globals. The scenario-title probe stores its number as "T%d" and
// reads it back from the second character, so the value 41 round-trips as "T41".
std::vector<Probe> Probes() {
    return {
        {"year", 0, [](int64_t v) { GameYear = uint32_t(v); }, [] { return int64_t(GameYear); }, 77, 5},
        {"years in debt", 7000, [](int64_t v) { YearsInDebt = int8_t(v); }, [] { return int64_t(YearsInDebt); }, 3, 1},
        {"trip counter", 7010, [](int64_t v) { TripCounters[2] = uint16_t(v); },
         [] { return int64_t(TripCounters[2]); }, 900, 4},
        {"money-key counter", 7010, [](int64_t v) { MoneyKeyCredits = int8_t(v); },
         [] { return int64_t(MoneyKeyCredits); }, -1, 2},
        {"realm's income count", 7011, [](int64_t v) { HellRealm.IncomeCount = uint32_t(v); },
         [] { return int64_t(HellRealm.IncomeCount); }, 31, 9},
        {"treasury's high word", 7015, [](int64_t v) { Pennies.high = int32_t(v); },
         [] { return int64_t(Pennies.high); }, 2, 0},
        {"port overflow", 7025, [](int64_t v) { HellRealm.PortOverflow = uint32_t(v); },
         [] { return int64_t(HellRealm.PortOverflow); }, 12, 13},
        {"scenario title", 7030, [](int64_t v) { std::snprintf(Scenario.Title, 60, "T%d", int(v)); },
         [] { return int64_t(std::atoi(Scenario.Title + 1)); }, 41, 42},
        {"lost souls of the year", 7100, [](int64_t v) { LostSoulsYear = uint32_t(v); },
         [] { return int64_t(LostSoulsYear); }, 600, 7},
        {"deaths last year", 7101, [](int64_t v) { Planet.DeathsLastYear = uint32_t(v); },
         [] { return int64_t(Planet.DeathsLastYear); }, 66, 67},
        {"bank list", 7110, [](int64_t v) { HeavenRealm.BankList[3].y = uint8_t(v); },
         [] { return int64_t(HeavenRealm.BankList[3].y); }, 44, 45},
        {"history shift", 7125, [](int64_t v) { HistoryTable[4].Shift = uint32_t(v); },
         [] { return int64_t(HistoryTable[4].Shift); }, 3, 5},
        {"history series 6", 7130, [](int64_t v) { HistoryTable[20].Count = uint8_t(v); },
         [] { return int64_t(HistoryTable[20].Count); }, 4, 6},
        {"realm variety", 7140, [](int64_t v) { HeavenRealm.VarietyScore = uint32_t(v); },
         [] { return int64_t(HeavenRealm.VarietyScore); }, 140, 141},
        {"carried genus", 7150, [](int64_t v) { BadThingActors.Nose.Carried[4].genus = uint8_t(v); },
         [] { return int64_t(BadThingActors.Nose.Carried[4].genus); }, 9, 8},
        {"carried species", 0, [](int64_t v) { BadThingActors.Nose.Carried[4].species = uint8_t(v); },
         [] { return int64_t(BadThingActors.Nose.Carried[4].species); }, 3, 2},
        {"year's income", 7160, [](int64_t v) { YearIncome = uint32_t(v); }, [] { return int64_t(YearIncome); },
         1600, 1601},
        {"snapshot", 7161, [](int64_t v) { HeavenSnapshot.ZoneSouls = uint32_t(v); },
         [] { return int64_t(HeavenSnapshot.ZoneSouls); }, 7161, 1},
        {"realm zone losses", 7166, [](int64_t v) { HellRealm.ZoneLosses = uint32_t(v); },
         [] { return int64_t(HellRealm.ZoneLosses); }, 66, 1},
        {"rating", 7170, [](int64_t v) { OverallRating = uint32_t(v); }, [] { return int64_t(OverallRating); }, 70, 1},
        {"snapshot fate locks", 7175, [](int64_t v) { HellSnapshot.FateLocksCost = uint32_t(v); },
         [] { return int64_t(HellSnapshot.FateLocksCost); }, 75, 1},
        {"snapshot free capacity", 7180, [](int64_t v) { HellSnapshot.FreeCapacityByKind[2] = uint32_t(v); },
         [] { return int64_t(HellSnapshot.FreeCapacityByKind[2]); }, 80, 1},
        {"frozen capacity", 7180, [](int64_t v) { HellRealm.FrozenZoneCapacity[1] = uint32_t(v); },
         [] { return int64_t(HellRealm.FrozenZoneCapacity[1]); }, 81, 1},
        {"scenario wait", 7185, [](int64_t v) { ScenarioWaitCounter = int32_t(v); },
         [] { return int64_t(ScenarioWaitCounter); }, 9, 1},
        {"garnished souls", 7200, [](int64_t v) { GarnishedSouls = uint32_t(v); },
         [] { return int64_t(GarnishedSouls); }, 200, 1},
        {"difficulty", 7220, [](int64_t v) { Difficulty = uint16_t(v); }, [] { return int64_t(Difficulty); }, 3, 2},
        {"Bad Things option", 7250, [](int64_t v) { BadThingsOption = uint32_t(v); },
         [] { return int64_t(BadThingsOption); }, 0, 1},
        {"pattern mask", 7280, [](int64_t v) { PatternStructureMask = uint16_t(v); },
         [] { return int64_t(PatternStructureMask); }, 0x280, 0x1, 0},
        {"population's high word", 7300, [](int64_t v) { WorldPopulation.high = int32_t(v); },
         [] { return int64_t(WorldPopulation.high); }, 1, 2, 0},
        {"planet's coastal population", 7167, [](int64_t v) { Planet.CoastalPopulation = uint32_t(v); },
         [] { return int64_t(Planet.CoastalPopulation); }, 167, 1, 0},
    };
}

TEST_F(SaveFileTest, OlderVersionsReadTheirFieldsAndKeepTheRest) {
    // The versions straddle gates: 7026 is just past the port-overflow gate and the thumbnail's
    // start, 7149/7150 surround the carried genus, 7219/7220 the difficulty, and 7299/7300 the
    // population's high word.
    const uint16_t versions[] = {7000, 7026, 7149, 7150, 7219, 7220, 7299, 7300};
    HarnessBuildGrowingWorld(h_);
    ASSERT_TRUE(HarnessRunYear(1));
    const std::vector<Probe> probes = Probes();
    for (uint16_t version : versions) {
        SCOPED_TRACE(version);
        // The file is written from the inFile values and the world is then reset to before, so
        // only the read can bring an inFile value back.
        for (const Probe& p : probes) p.set(p.inFile);
        const std::vector<uint8_t> file = WriteFileAt(version);
        for (const Probe& p : probes) p.set(p.before);
        const char* why = nullptr;
        ASSERT_EQ(ParseAndCommit(file, &why), SaveParse::Read) << (why ? why : "");
        for (const Probe& p : probes) {
            // Example at version 7219: difficulty (gate 7220) must stay 2, its before value. The
            // pattern mask (gate 7280, absent 0) must become 0, not its before value 0x1.
            const int64_t expected = version >= p.gate ? p.inFile : p.absent >= 0 ? p.absent : p.before;
            EXPECT_EQ(p.get(), expected) << p.name << " (gate " << p.gate << ")";
        }
        uint32_t w = 0, h = 0;
        const uint8_t* pixels = nullptr;
        // Older files still yield a thumbnail read that succeeds; only files of 7026 and later
        // give pixels.
        ASSERT_TRUE(ReadSaveThumbnail(file.data(), file.size(), &w, &h, &pixels));
        EXPECT_EQ(pixels != nullptr, version >= 7026);
        SaveSummary summary;
        ASSERT_TRUE(ReadSaveSummary(file.data(), file.size(), &summary));
        EXPECT_EQ(summary.version, version);
        // The world's difficulty was set to 3 for writing, yet files before 7220 report 1.
        EXPECT_EQ(summary.difficulty, version >= 7220 ? 3 : 1);
    }
}

TEST_F(SaveFileTest, ANonNumericVersionReadsAsZeroAndSkipsEveryGatedField) {
    // The cases show that the digits before the first other character make the number: "72x0"
    // gives 72, "abcd" gives 0, and a leading zero is dropped in "0042".
    const uint8_t texts[][4] = {{'7', '3', '0', '0'}, {'7', '2', 'x', '0'}, {'a', 'b', 'c', 'd'}, {'0', '0', '4', '2'}};
    const uint16_t numbers[] = {7300, 72, 0, 42};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ParseSaveVersion(texts[i]), numbers[i]);

    HarnessBuildGrowingWorld(h_);
    const std::vector<Probe> probes = Probes();
    for (const Probe& p : probes) p.set(p.inFile);
    std::vector<uint8_t> file = WriteFileAt(0);
    // The version text sits in bytes 4 to 7, after the signature. "ABCD" parses to 0, so only the
    // probes with gate 0 may take their inFile values.
    std::memcpy(file.data() + 4, "ABCD", 4);
    for (const Probe& p : probes) p.set(p.before);
    const char* why = nullptr;
    ASSERT_EQ(ParseAndCommit(file, &why), SaveParse::Read) << (why ? why : "");
    for (const Probe& p : probes) {
        const int64_t expected = p.gate == 0 ? p.inFile : p.absent >= 0 ? p.absent : p.before;
        EXPECT_EQ(p.get(), expected) << p.name;
    }
}

TEST_F(SaveFileTest, AFileOfALaterVersionIsRefusedAndChangesNothing) {
    HarnessBuildGrowingWorld(h_);
    ASSERT_TRUE(HarnessRunYear(1));
    // good is only a template whose version text each case overwrites.
    const std::vector<uint8_t> good = GameImage();
    const uint64_t before = SavedStateHash();
    struct Case {
        const char* text;
        SaveParse outcome;
    };
    const Case cases[] = {
        {"7301", SaveParse::Newer},
        {"7400", SaveParse::Newer},
        {"9999", SaveParse::Newer},
        {"7300", SaveParse::Read},   // the newest this game writes
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = good;
        // Each text is four bytes and replaces exactly the version field.
        std::memcpy(file.data() + 4, c.text, std::strlen(c.text));
        // A fresh stage for each case. The image is parsed into it and never committed, so even
        // the "7300" case, which reads, must leave the hash unchanged.
        std::unique_ptr<SaveStage> stage = StageLiveRecords();
        const SaveParseResult r = ParseSaveImage(file.data(), file.size(), *stage);
        EXPECT_EQ(r.outcome, c.outcome) << c.text;
        EXPECT_EQ(SavedStateHash(), before) << c.text << ": the world in memory is untouched";
    }
}

// ---------------------------------------------------------------- damage

TEST_F(SaveFileTest, ATruncatedOrDamagedFileChangesNothing) {
    // One year is run so the image and hash come from a busy world, as in the other tests.
    HarnessBuildGrowingWorld(h_);
    ASSERT_TRUE(HarnessRunYear(1));
    const std::vector<uint8_t> good = GameImage();
    const uint64_t before = SavedStateHash();

    // Cut anywhere: in the signature, the header, the planes, the planet
    // block, one byte short.
    for (size_t cut : {size_t(0), size_t(3), size_t(8), size_t(20), size_t(500), good.size() / 2,
                       good.size() - 373 - 100, good.size() - 1}) {
        // Each cut keeps the first cut bytes. A cut of 0 gives an empty file, and good.size() - 1
        // drops only the last byte of the tracked-souls block.
        std::vector<uint8_t> shortFile(good.begin(), good.begin() + long(cut));
        EXPECT_NE(ParseAndCommit(shortFile), SaveParse::Read) << cut;
        EXPECT_EQ(SavedStateHash(), before) << cut;
    }
    std::vector<uint8_t> unsigned_ = good;
    // A wrong first signature byte is reported as NotASave, which is a different outcome from
    // Damaged.
    unsigned_[0] = 'W';
    EXPECT_EQ(ParseAndCommit(unsigned_), SaveParse::NotASave);
    EXPECT_EQ(SavedStateHash(), before);

    // The thumbnail's size past the bytes left, its product over 32 bits.
    const size_t sizeAt = 17 + std::strlen("test") + 1 + 2;
    // With 0x10000 for both sizes the product is 0x100000000, which wraps to 0 in 32 bits. A
    // length check on the wrapped product would pass, and the reader must refuse it anyway.
    // 0xFFFFFFFF gives a product far past the bytes left.
    for (uint32_t w : {0x10000u, 0xFFFFFFFFu}) {
        std::vector<uint8_t> bad = good;
        // Both sizes are written little-endian with the same value, width at sizeAt and height
        // four bytes later.
        for (int k = 0; k < 4; ++k) bad[sizeAt + k] = uint8_t(w >> (8 * k));
        for (int k = 0; k < 4; ++k) bad[sizeAt + 4 + k] = uint8_t(w >> (8 * k));
        EXPECT_EQ(ParseAndCommit(bad), SaveParse::Damaged) << w;
        // The outputs are left uninitialised because only the false result is checked.
        uint32_t tw, th;
        const uint8_t* pixels;
        EXPECT_FALSE(ReadSaveThumbnail(bad.data(), bad.size(), &tw, &th, &pixels));
    }
    EXPECT_EQ(SavedStateHash(), before);
}

// A value the world cannot use, written into an otherwise whole file.
struct Damage {
    const char* name;
    std::function<void()> apply;
};

// Each damage is written by the game's own writer into an otherwise whole file, so the refusal
// must come from the reader's range checks and not from the file's framing.
TEST_F(SaveFileTest, AValueTheWorldCannotUseFailsTheLoad) {
    HarnessBuildGrowingWorld(h_);
    ASSERT_TRUE(HarnessRunYear(1));
    const Damage damages[] = {
        {"gate count 51", [] { HellRealm.GateCount = 51; }},
        {"bank count 21", [] { HeavenRealm.BankCount = 21; }},
        {"port count 128", [] { HellRealm.PortList[0].x = 128; }},
        {"actor-map slot 63", [] { PlaneActorMap[0][5] = uint8_t(63 << 2); }},
        {"remembered segment 8192", [] { HellRealm.ClassSegments[3] = 8192; }},
        {"history samples 26", [] { HistoryTable[7].Count = 26; }},
        {"history shift 32", [] { HistoryTable[7].Shift = 32; }},
        {"a snapshot's bank count 21", [] { HellSnapshot.BankCount = 21; }},
        {"a snapshot's bank tile off the map", [] {
             // A count of 2 makes entry 1 live, so the reader has to check its tile {3, 100}.
             HeavenSnapshot.BankCount = 2;
             HeavenSnapshot.BankTiles[1] = {3, 100};
         }},
        {"doom sweep plane 2", [] { DoomSweeps[1].plane = 2; }},
        {"a kind order that is no permutation", [] { KindOrder[3] = KindOrder[4]; }},
        {"a sin weight's kind 7", [] { SinWeights[2].kind = 7; }},
        {"the dice thrower past the table", [] { BadThingActors.DiceThrower = 63; }},
        {"an actor's kind", [] { Actors[0].kind = 99; }},
        {"an actor's plane", [] { Actors[0].plane = 7; }},
        {"a tile animation off the map", [] {
             TileAnims.TileAnimations[0].plane = PlaneHell;
             TileAnims.TileAnimations[0].x = 100;
         }},
        {"the shown tracked soul", [] { TrackedSouls.ShownSlot = 10; }},
        {"a tracked soul's group", [] { TrackedSouls.Slots[0].group = 16; }},
        {"a road segment's successor", [] { RoadSegments[9].next = 8192; }},
        {"a gate species past its table", [] {
             // The cell packs the gate genus and species 16 at their shifts; the tile is left
             // otherwise unchanged.
             HellCells[3 * MapSize + 3] = uint32_t(GenusGate) << CellGenusShift | 16u << CellSpeciesShift;
         }},
        {"a sector's tech", [] { Planet.PlanetSectors[1][1].tech = 15; }},
        // What the money keys and the script's "W" can leave: -1..4, 0..9.
        {"the money-key counter 5", [] { MoneyKeyCredits = 5; }},
        {"the money-key counter -2", [] { MoneyKeyCredits = -2; }},
        {"the scenario's wait -1", [] { ScenarioWaitCounter = -1; }},
        {"the scenario's wait INT32_MIN", [] { ScenarioWaitCounter = INT32_MIN; }},
        {"the scenario's wait 10", [] { ScenarioWaitCounter = 10; }},
        {"a karma station's type 6", [] {
             HeavenCells[5 * MapSize + 5] = uint32_t(GenusKStation) << CellGenusShift | 4u << CellSpeciesShift;
             // The record is cleared first so that only the type byte differs from zero.
             HeavenTiles[5 * MapSize + 5] = TileRecord{};
             HeavenTiles[5 * MapSize + 5].bytes[KStationType] = 6;
         }},
        {"a Hell loan with years 0", [] {
             HellCells[4 * MapSize + 4] = uint32_t(GenusBank) << CellGenusShift;
             HellTiles[4 * MapSize + 4] = TileRecord{};
             // Clearing the record leaves every byte but byte 1 at 0.
             HellTiles[4 * MapSize + 4].bytes[1] = 50;
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // A fresh start clears the globals the previous damage changed, so each case begins from
        // the same world.
        HarnessStop();
        HarnessStart(h_, 50000000);
        HarnessBuildGrowingWorld(h_);
        const uint64_t before = SavedStateHash();
        d.apply();
        const std::vector<uint8_t> bad = GameImage();
        HarnessStop();
        HarnessStart(h_, 50000000);
        HarnessBuildGrowingWorld(h_);
        // The same start and the same build must give the same hash again. Otherwise the final
        // comparison could not show that the refused load changed nothing.
        ASSERT_EQ(SavedStateHash(), before);
        EXPECT_EQ(ParseAndCommit(bad), SaveParse::Damaged);
        EXPECT_EQ(SavedStateHash(), before);
    }
}

// Values the reader lets through (nothing in them is out of range) that
// once made the year after the load run on without end; the file is read
// into a fresh world, which then runs a year.
TEST_F(SaveFileTest, AWorldOfUnusualButValidValuesRunsItsYear) {
    // Unlike the damages above, these loads must read; the check is that the year after the load
    // ends and advances GameYear by exactly one.
    const Damage worlds[] = {
        // Next to no deaths last year on a crowded planet: a judgement draw
        // for every soul that dies.
        {"a crowded planet after a year without deaths", [] {
             DeathsLastYear = 0;
             // Only sectors that already hold people are raised to 0xF0000000; empty sectors stay
             // empty.
             for (auto& column : Planet.PlanetSectors)
                 for (PlanetSector& s : column)
                     if (s.population != 0) s.population = 0xF0000000u;
         }},
        // Fate shares that add up to less than 255 and a pressure toward
        // OCRA: its nudge wanted more than the other three held (as the
        // fuzz target found it).
        {"fate shares that add up to less than 255", [] {
             for (int x = 0; x < PlanetColumns; ++x) {
                 for (int y = 0; y < PlanetRows; ++y) {
                     PlanetSector& s = Planet.PlanetSectors[x][y];
                     if (s.population == 0) continue;
                     // The shares add up to 0 + 153 + 4 + 21 = 178, below 255. The pressure at
                     // TenetHahaShare + 3 is 5182 × 200 = 1,036,400.
                     s.population = 5182;
                     s.HAHA = 0;
                     s.HOHO = 153;
                     s.OPRA = 4;
                     s.OCRA = 21;
                     Planet.SectorTenetPressure[x][y][TenetHahaShare + 3] = 5182 * 200;
                 }
             }
         }},
    };
    for (const Damage& w : worlds) {
        SCOPED_TRACE(w.name);
        HarnessStop();
        HarnessStart(h_, 50000000);
        HarnessBuildGrowingWorld(h_);
        // A year runs before the values are changed, so they are applied to a world that has
        // already grown.
        ASSERT_TRUE(HarnessRunYear(1));
        w.apply();
        const std::vector<uint8_t> file = GameImage();
        HarnessStop();
        HarnessStart(h_, 50000000);
        HarnessBuildGrowingWorld(h_);
        // The fresh world is built the same way before the load, so the year that follows runs on
        // the loaded values in the same setting.
        ASSERT_EQ(ParseAndCommit(file), SaveParse::Read);
        const uint32_t year = GameYear;
        EXPECT_TRUE(HarnessRunYear(1));
        EXPECT_EQ(GameYear, year + 1);
    }
}

TEST(SaveStamp, PacksTheCalendarIntoItsBits) {
    // 1996: 96 + 32 = 128, whose low six bits are 0.
    EXPECT_EQ(PackSaveStamp(96, 11, 31, 23, 59, 58) >> 26, 0u);
    // Trace: year 126 + 32 = 158, and 158 & 63 = 30 goes in bits 26 to 31. Then month 4 goes in
    // bits 22 to 25, day 17 in bits 17 to 21, hour 13 in bits 12 to 16, minute 45 in bits 6 to 11,
    // and second 9 in bits 0 to 5.
    const uint32_t stamp = PackSaveStamp(126, 4, 17, 13, 45, 9);
    EXPECT_EQ(stamp >> 26, (126u + 32) & 63);
    EXPECT_EQ((stamp >> 22) & 15, 4u);
    EXPECT_EQ((stamp >> 17) & 31, 17u);
    EXPECT_EQ((stamp >> 12) & 31, 13u);
    // Because each field lies above the finer ones, minute 46 with second 0 is larger than minute
    // 45 with second 9 within one year.
    EXPECT_EQ((stamp >> 6) & 63, 45u);
    EXPECT_EQ(stamp & 63, 9u);
    // A later moment is a larger stamp within a year.
    EXPECT_LT(PackSaveStamp(126, 4, 17, 13, 45, 9), PackSaveStamp(126, 4, 17, 13, 46, 0));
}

}  // namespace
