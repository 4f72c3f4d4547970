// The builder's scenario files: the catalogue's rows are sound (numbers,
// texts within their fields, scripts of known commands, together every kind
// of command), each file in the build's CD folder is the one a fresh build
// of its row gives, reads back through the game's own reader with every
// check passed and holds its row's texts, script, header and preview, and
// each world has its towns: roads, a gate and the lots in both realms.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "host/headless.h"
#include "shell/savegame/save_image.h"
#include "sim/world/saved_records.h"
#include "sim/scenario/scenario_state.h"
#include "sim/sim_reset.h"
#include "sim/world/realm.h"
#include "sim/world/view_record.h"
#include "sim/world/world_model.h"
#include "tools/scenarios/scenario_build.h"
#include "tools/scenarios/scenario_thumbnail.h"
#include "tools/scenarios/scenario_world.h"

namespace {

std::string BuiltFile(int number) {
    return std::string(VNTRL_BINARY_DIR) + "/bin/" + ScenarioFileName(number);
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The commands a script may hold: a letter of D, F, P, W (either case), a
// digit 1..8 after D and 0..9 after W. False with the first fault named.
bool ScriptIsSound(const char* script, std::string* fault) {
    for (const char* c = script; *c; ++c) {
        const char letter = char(std::toupper(static_cast<unsigned char>(*c)));
        if (letter == 'F' || letter == 'P') continue;
        if (letter == 'D' && c[1] >= '1' && c[1] <= '8') {
            ++c;
            continue;
        }
        if (letter == 'W' && c[1] >= '0' && c[1] <= '9') {
            ++c;
            continue;
        }
        *fault = std::string("bad command at \"") + c + "\"";
        return false;
    }
    return true;
}

TEST(ScenarioScriptCheckTest, KnowsTheCommands) {
    const struct {
        const char* script;
        bool sound;
    } cases[] = {{"PD3W2F", true}, {"d8w9p", true}, {"D9", false}, {"D", false}, {"W", false},
                 {"P F", false},   {"X", false},    {"", true}};
    for (const auto& c : cases) {
        std::string fault;
        EXPECT_EQ(ScriptIsSound(c.script, &fault), c.sound) << c.script;
    }
}

TEST(ScenarioCatalogueTest, RowsAreNumberedInOrderWithTextsThatFitAndScriptsThatPlay) {
    ASSERT_GE(kScenarioRowCount, 3);
    ASSERT_LE(kScenarioRowCount, 4) << "the build lists four files";
    std::set<char> commands;
    std::set<uint32_t> seeds;
    for (int i = 0; i < kScenarioRowCount; ++i) {
        const ScenarioRow& r = kScenarioRows[i];
        EXPECT_EQ(r.number, i + 1);
        EXPECT_LT(std::strlen(r.name), 64u) << r.number;
        EXPECT_GT(std::strlen(r.title), 0u) << r.number;
        EXPECT_LT(std::strlen(r.title), size_t(ScenarioTitleSize)) << r.number;
        EXPECT_GT(std::strlen(r.description), 0u) << r.number;
        EXPECT_LT(std::strlen(r.description), size_t(ScenarioDescriptionSize)) << r.number;
        EXPECT_NE(std::strchr(r.button, '&'), nullptr) << r.number << ": the button has a hot key";
        EXPECT_NE(r.button[0], '~') << r.number;
        EXPECT_LT(std::strlen(r.button), size_t(ScenarioButtonSize)) << r.number;
        EXPECT_LT(std::strlen(r.script), size_t(ScenarioCommandsSize)) << r.number;
        std::string fault;
        EXPECT_TRUE(ScriptIsSound(r.script, &fault)) << r.number << ": " << fault;
        for (const char* c = r.script; *c; ++c) commands.insert(*c);
        EXPECT_TRUE(r.difficulty >= DifficultyEasy && r.difficulty <= DifficultyHard) << r.number;
        EXPECT_TRUE(seeds.insert(r.seed).second) << r.number << ": each world its own seed";
        EXPECT_GT(r.heavenLots, 0);
        EXPECT_GT(r.hellLots, 0);
    }
    for (char c : {'D', 'F', 'P', 'W'}) EXPECT_EQ(commands.count(c), 1u) << "no script uses " << c;
}

// ---------------------------------------------------------------- the preview

TEST(ScenarioThumbnailTest, PixelsFindTheTilesOfTheDiamond) {
    const struct {
        int u, v;
        bool onMap;
        int x, y;
    } cases[] = {
        // A pixel spans about two tiles across and four down: the corners
        // of the diamond are the corner tiles of the map, or their
        // neighbours.
        {52, 13, true, 1, 0},     // the top corner, right and left of the middle
        {51, 13, true, 0, 1},
        {52, 64, true, 99, 98},   // the bottom corner
        {51, 64, true, 98, 99},
        {1, 38, true, 0, 97},     // the left corner
        {102, 38, true, 97, 0},   // the right corner
        {52, 38, true, 49, 48},   // the middle
        {52, 12, false, 0, 0},    // above the diamond
        {0, 38, false, 0, 0},     // left of it
        {0, 0, false, 0, 0},      // the corners of the picture
        {103, 77, false, 0, 0},
        {52, 65, false, 0, 0},    // below it
    };
    for (const auto& c : cases) {
        int x = -1, y = -1;
        EXPECT_EQ(ThumbnailTile(c.u, c.v, &x, &y), c.onMap) << c.u << "," << c.v << " -> " << x << "," << y;
        if (c.onMap) {
            EXPECT_EQ(x, c.x) << c.u << "," << c.v;
            EXPECT_EQ(y, c.y) << c.u << "," << c.v;
        }
    }
}

TEST(ScenarioThumbnailTest, ColoursFollowTheTile) {
    auto cell = [](int genus, int species) {
        return (uint32_t(genus) << CellGenusShift) | (uint32_t(species) << CellSpeciesShift);
    };
    const struct {
        uint32_t cell;
        uint8_t zoneByte;
        uint8_t colour;
    } cases[] = {
        {cell(GenusLand, 0), 0, ThumbMeadow},
        {cell(GenusLand, 12), 0, ThumbBlueLand},
        {cell(GenusWater, 21), 0, ThumbWater},
        {cell(GenusRoad, 40), 0, ThumbRoad},
        {cell(GenusRock, 17), 0, ThumbRock},
        {cell(GenusPortal, 0), 0, ThumbPortal},
        {cell(GenusHeavenZone, 0), 0, 10},          // the first kind's zoning colour
        {cell(GenusHeavenZone, 78), 0x36, 14},      // kind 6 of the zone byte, whatever its efficiency
        {cell(GenusHeavenZone, 91), 7, ThumbGenericZone},
        {cell(GenusGate, 0), 0, ThumbStructure},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThumbnailColour(c.cell, c.zoneByte), c.colour)
            << "genus " << GenusOf(c.cell) << " species " << SpeciesOf(c.cell);
    }
}

// ---------------------------------------------------------------- the worlds and the files

class ScenarioFileTest : public ::testing::Test {
protected:
    void SetUp() override { HlReset(); }
    void TearDown() override { SimReset(); }
};

struct RealmCount {
    int roads = 0, gates = 0, lots = 0;
};
RealmCount CountRealm(MapView* view, int plane) {
    SelectPlane(view, plane);
    RealmCount n;
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            const int genus = GetGenus(x, y);
            n.roads += genus == GenusRoad;
            n.gates += genus == GenusGate;
            n.lots += IsZoneGenus(genus);
        }
    }
    return n;
}

TEST_F(ScenarioFileTest, EachWorldHasItsTownsInBothRealms) {
    for (int i = 0; i < kScenarioRowCount; ++i) {
        const ScenarioRow& row = kScenarioRows[i];
        MapView view;
        BuildScenarioWorld(row, &view);
        EXPECT_EQ(view.plane, PlaneHeaven) << row.number;
        EXPECT_EQ(Difficulty, row.difficulty) << row.number;
        EXPECT_EQ(ScenarioCommandPosition, 0) << row.number;
        const struct {
            int plane, lots;
        } realms[] = {{PlaneHell, row.hellLots}, {PlaneHeaven, row.heavenLots}};
        for (const auto& r : realms) {
            const RealmCount n = CountRealm(&view, r.plane);
            // A new world has no roads, gates or lots of its own.
            EXPECT_EQ(n.roads, 5 + 2 * r.lots + 1) << row.number << " plane " << r.plane;
            EXPECT_EQ(n.gates, 1) << row.number << " plane " << r.plane;
            EXPECT_EQ(n.lots, 2 * r.lots) << row.number << " plane " << r.plane;
        }
    }
}

TEST_F(ScenarioFileTest, EachBuiltFileIsTheOneItsRowGives) {
    for (int i = 0; i < kScenarioRowCount; ++i) {
        const ScenarioRow& row = kScenarioRows[i];
        const std::vector<uint8_t> built = ReadFile(BuiltFile(row.number));
        ASSERT_FALSE(built.empty()) << "no " << BuiltFile(row.number);
        const std::vector<uint8_t> fresh = BuildScenarioFile(row);
        EXPECT_TRUE(built == fresh) << BuiltFile(row.number) << " differs from a fresh build of its row ("
                                    << built.size() << " against " << fresh.size() << " bytes)";
        EXPECT_TRUE(BuildScenarioFile(row) == fresh) << row.number << ": two builds differ";
    }
}

TEST_F(ScenarioFileTest, EachFileReadsBackWithEveryCheckPassedAndHoldsItsRow) {
    for (int i = 0; i < kScenarioRowCount; ++i) {
        const ScenarioRow& row = kScenarioRows[i];
        const std::vector<uint8_t> bytes = ReadFile(BuiltFile(row.number));
        ASSERT_FALSE(bytes.empty()) << "no " << BuiltFile(row.number);

        SaveSummary summary;
        ASSERT_TRUE(ReadSaveSummary(bytes.data(), bytes.size(), &summary)) << row.number;
        EXPECT_EQ(summary.version, 7300);
        EXPECT_STREQ(summary.name, row.name);
        EXPECT_EQ(summary.year, 0u);
        EXPECT_EQ(summary.difficulty, row.difficulty);
        EXPECT_EQ(summary.stamp, ScenarioFileStamp());

        uint32_t width = 0, height = 0;
        const uint8_t* pixels = nullptr;
        ASSERT_TRUE(ReadSaveThumbnail(bytes.data(), bytes.size(), &width, &height, &pixels));
        ASSERT_EQ(width, uint32_t(ScenarioThumbWidth));
        ASSERT_EQ(height, uint32_t(ScenarioThumbHeight));
        int roads = 0, meadow = 0, voids = 0, lots = 0;
        for (uint32_t p = 0; p < width * height; ++p) {
            roads += pixels[p] == ThumbRoad;
            meadow += pixels[p] == ThumbMeadow;
            voids += pixels[p] == ThumbVoid;
            lots += pixels[p] >= 10 && pixels[p] <= 15;
        }
        EXPECT_GT(roads, 0) << row.number << ": the town's road shows";
        EXPECT_GT(lots, 0) << row.number << ": the lots show";
        EXPECT_GT(meadow, 1000) << row.number;
        EXPECT_GT(voids, 2000) << row.number << ": the void around the diamond";

        // The game's reader, on a world that is not the one the file was
        // made from.
        SimReset();
        std::unique_ptr<SaveStage> stage = StageLiveRecords();
        ASSERT_NE(stage, nullptr);
        const SaveParseResult read = ParseSaveImage(bytes.data(), bytes.size(), *stage);
        EXPECT_EQ(read.outcome, SaveParse::Read) << row.number << ": " << (read.problem ? read.problem : "");
        const ScenarioState& s = stage->scenario;
        EXPECT_STREQ(s.Title, row.title);
        EXPECT_STREQ(s.Description, row.description);
        EXPECT_STREQ(s.ButtonLabel, row.button);
        EXPECT_STREQ(s.ScenarioCommands, row.script);
        EXPECT_EQ(s.CommandPosition, 0) << "the script stands at its start";
        EXPECT_EQ(s.WaitCounter, 0);
        EXPECT_EQ(stage->scalars.BadThingsOption, 1u);
        EXPECT_EQ(stage->realms.Difficulty, row.difficulty);
    }
}

}  // namespace
