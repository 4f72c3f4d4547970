// The structure chooser's entries: availability by money, milestones and
// what stands; the refusal texts; picking by hovering and by the point's
// slot (the lower slot only where it can be picked); what the structure
// tools then place, Hell's variants included; and the refusal of a
// structure tool before any pick.
#include <algorithm>
#include <cstring>
#include <string>

#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"
#include "tests/view/tools/tools_fixture.h"
#include "view/tools/chooser.h"
#include "view/tools/map_tool_mouse.h"
#include "view/tools/select_tool.h"

namespace toolstest {
namespace {

using ChooserTest = ToolsTest;

// The chooser's remembered size: five slots of 120 across, two of 162 down.
const int32_t W = 600, H = 324, SlotW = 120, SlotH = 162;

// Refusal texts are drawn from ChooserRefusals (the generator check at the end of the texts test
// shows this), so a slot's first line is matched by content against every entry of that list
// instead of against one expected string.
bool IsRefusal(const std::string& text) {
    for (const char* r : ChooserRefusals) {
        if (text == r) return true;
    }
    return false;
}

TEST_F(ChooserTest, WithSixtyThousandPenniesOnlyTheFirstGateKindIsAvailable) {
    SetTreasury(60000);
    // With a null window ChooserOpen returns false, so the entries are then built on their own by
    // ChooserFill.
    ASSERT_TRUE(ChooserOpen(nullptr, View(), ToolGates, W, H, nullptr) == false) << "no window: nothing shown";
    ASSERT_TRUE(ChooserFill(ToolGates));
    EXPECT_EQ(Chooser.Across, 4);
    EXPECT_EQ(Chooser.Down, 2);
    EXPECT_EQ(Chooser.PickDown, 0);
    // The gate entries lie four columns of two, entry e holding species 2*e and row e of GateRows.
    // At 60,000 Pennies only entries 0 and 1, the two slots of the first column, come out
    // available.
    for (int e = 0; e < 8; ++e) {
        const ChooserEntry& entry = Chooser.Entries[e];
        EXPECT_EQ(entry.genus, GenusGate);
        EXPECT_EQ(entry.species, 2 * e);
        EXPECT_EQ(entry.cost, GateRows[e].cost);
        EXPECT_EQ(entry.side, GateRows[e].side);
        EXPECT_EQ(entry.available, e < 2 ? 1u : 0u) << "entry " << e;
    }
}

TEST_F(ChooserTest, AvailabilityByTool) {
    struct Case {
        int tool;
        int64_t pennies;
        uint32_t milestones, built;
        std::vector<int> available;
    };
    // Each row sets money, milestone bits and the built mask before one fill. In the Specials
    // rows, milestone bits 0 and 7 open entries 0 and 5. By the species rule checked below, (5 %
    // 2) * 5 + 5 / 2 = 7, so entry 5 is special 7, and setting its bit in the built mask takes it
    // away again.
    const Case cases[] = {
        {ToolStations, 600000, 0, 0, {0, 1}},
        {ToolTopias, 1000000, 0, 0, {0, 1, 2, 3}},
        {ToolTraining, 99999, 0, 0, {}},
        {ToolPorts, 250000, 0, 0, {0, 1}},
        {ToolSiphonsBanks, 60000, 0, 0, {0, 1}},
        {ToolSiphonsBanks, 100000, 0, 0, {0, 1, 2, 3}},
        {ToolLimbos, 120000, 0, 0, {0, 1}},
        // Specials: unlocked by their milestone, unless one stands.
        {ToolSpecials, 0, (1u << 0) | (1u << 7), 0, {0, 5}},
        {ToolSpecials, 0, (1u << 0) | (1u << 7), 1u << 7, {0}},
        // Love Domes by milestone 16, Omnibolges by 17, each also paid.
        {ToolDomes, 400000000, 1u << 16, 0, {0, 2}},
        {ToolDomes, 200000000, (1u << 16) | (1u << 17), 0, {0, 1}},
    };
    // The globals are reset for every case before ChooserFill, and availability is then read back
    // as the list of entry indices whose flag is set, up to ChooserEntryCount.
    for (const Case& c : cases) {
        SetTreasury(c.pennies);
        MilestoneFlags = c.milestones;
        SpecialBuiltMask = c.built;
        ASSERT_TRUE(ChooserFill(c.tool));
        std::vector<int> available;
        for (int e = 0; e < ChooserEntryCount; ++e) {
            if (Chooser.Entries[e].available) available.push_back(e);
        }
        EXPECT_EQ(available, c.available) << "tool " << c.tool << " with " << c.pennies;
    }
}

TEST_F(ChooserTest, EntriesOfTheSpecialsAndTheSiphonsAndBanks) {
    ASSERT_TRUE(ChooserFill(ToolSpecials));
    for (int e = 0; e < 10; ++e) {
        // The species rule puts 0 to 4 in the upper slots and 5 to 9 in the lower ones. For
        // example, entry 3 gives 1 * 5 + 1 = 6 and entry 6 gives 0 + 3 = 3.
        EXPECT_EQ(Chooser.Entries[e].species, (e % 2) * 5 + e / 2) << "upper slots Heaven's, lower Hell's";
        EXPECT_EQ(Chooser.Entries[e].side, 4);
        EXPECT_EQ(Chooser.Entries[e].cost, 0u);
    }
    ASSERT_TRUE(ChooserFill(ToolSiphonsBanks));
    EXPECT_EQ(Chooser.Entries[1].genus, GenusSiphon);
    EXPECT_EQ(Chooser.Entries[1].species, 1);
    EXPECT_EQ(Chooser.Entries[1].cost, 50000u);
    EXPECT_EQ(Chooser.Entries[5].genus, GenusBank);
    EXPECT_EQ(Chooser.Entries[5].species, 3);
    EXPECT_EQ(Chooser.Entries[5].zoom, 1);
    // Roads and the nuke have no chooser entries, so ChooserFill reports false for them.
    EXPECT_FALSE(ChooserFill(ToolRoads));
    EXPECT_FALSE(ChooserFill(ToolNuke));
}

TEST_F(ChooserTest, TheTextsOfEntriesThatCannotBeChosen) {
    SetTreasury(60000);
    MilestoneFlags = 1u << 2;
    SpecialBuiltMask = 1u << 3;
    RandomSetSeed(5);
    ChooserFill(ToolGates);
    ChooserTexts();
    // Entries 2 to 7 cannot be paid at 60,000. Each of them still shows its cost line, and rfind
    // with position 0 works as a prefix test on that line.
    for (int e = 2; e < 8; ++e) {
        EXPECT_TRUE(IsRefusal(Chooser.Texts[e][0])) << Chooser.Texts[e][0];
        EXPECT_EQ(std::string(Chooser.Texts[e][1]).rfind("Cost: ", 0), 0u) << "the cost of what is refused";
    }
    EXPECT_STREQ(Chooser.Texts[0][1], "Cost: 50,000\x08");
    EXPECT_STREQ(Chooser.Texts[0][2], "Capacity: 2,000");

    ChooserFill(ToolSpecials);
    ChooserTexts();
    // Entry 6 is special 3 (0 * 5 + 6 / 2). Its bit in SpecialBuiltMask gives the one-per-customer
    // text in place of a random refusal.
    EXPECT_STREQ(Chooser.Texts[6][0], OnePerCustomer) << "special 3 stands";
    EXPECT_STREQ(Chooser.Texts[6][1], "") << "no cost for a special";
    // Entry 2 is special 1, whose milestone bit is not set. Entry 4 is special 2, opened by
    // milestone bit 2.
    EXPECT_TRUE(IsRefusal(Chooser.Texts[2][0])) << "special 1 is not unlocked";
    EXPECT_STREQ(Chooser.Texts[2][1], "");
    EXPECT_EQ(Chooser.Entries[4].available, 1u) << "special 2 is unlocked";

    // Each refusal is the generator's next draw, slot by slot.
    SetTreasury(0);
    // The same seed is replayed so that the six draws taken here line up with the six refusals.
    // This only holds if ChooserFill draws nothing and ChooserTexts draws once per refused slot,
    // in slot order.
    RandomSetSeed(5);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(RandomRange(0, 4));
    RandomSetSeed(5);
    ChooserFill(ToolTraining);
    ChooserTexts();
    for (int e = 0; e < 6; ++e) EXPECT_STREQ(Chooser.Texts[e][0], ChooserRefusals[draws[size_t(e)]]) << e;
}

TEST_F(ChooserTest, HoveringPicksAvailableEntriesAndLeavesTheChoiceOverGreyedOnes) {
    SetTreasury(600000);
    SelectTool(View(), ToolGates);
    ASSERT_TRUE(ChooserFill(ToolGates));
    // Picking starts from no selection here.
    Chooser.Selection = ChooserNone;
    // x = SlotW + 10 falls in column 1. With two slots per column its upper slot is entry 2,
    // species 4, and picking it sets the tool's cost, the shown cost and ToolChosen.
    EXPECT_EQ(ChooserPick(nullptr, SlotW + 10, 10, W, H), 2) << "the second kind";
    EXPECT_EQ(ToolGenus, GenusGate);
    EXPECT_EQ(ToolSpecies, 4);
    EXPECT_EQ(ToolCost, 500000u);
    EXPECT_EQ(ShownCost, 500000u);
    EXPECT_EQ(ToolState.ToolChosen, 1);
    // Column 3 holds entry 6, which is greyed at this money. The pick returns the selection as it
    // stood, and the species stays at 4.
    EXPECT_EQ(ChooserPick(nullptr, 3 * SlotW + 10, 10, W, H), 2) << "the fourth is greyed";
    EXPECT_EQ(ToolSpecies, 4);
    // The lower slot of a column that cannot be picked gives the upper entry.
    EXPECT_EQ(ChooserPick(nullptr, 10, SlotH + 10, W, H), 0);
    EXPECT_EQ(ToolSpecies, 0) << "Heaven's variant; Hell's is placed in Hell";
    // A point past the last column counts as the last column.
    EXPECT_EQ(ChooserPick(nullptr, 4 * SlotW + 50, 10, W, H), 0) << "the fourth kind is greyed";
    EXPECT_EQ(ChooserEntryAt(4 * SlotW + 50, 10, W, H), -1) << "but no entry lies there";
    EXPECT_EQ(ChooserEntryAt(-1, 10, W, H), -1);
    EXPECT_EQ(ChooserEntryAt(10, SlotH + 10, W, H), 0);
}

TEST_F(ChooserTest, TheLowerSlotIsPickedOnlyWhereItCanBe) {
    SetTreasury(200000000);
    MilestoneFlags = (1u << 16) | (1u << 17);
    struct Case {
        int tool, x, y, entry;
    };
    const Case cases[] = {
        {ToolTopias, 10, SlotH + 10, 0},       {ToolTraining, SlotW + 5, SlotH + 100, 2},
        {ToolPorts, 2 * SlotW, SlotH + 1, 4},  {ToolDomes, 10, SlotH + 10, 1},
        {ToolSpecials, SlotW, SlotH + 5, 3},   {ToolStations, SlotW + 1, SlotH + 20, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ChooserFill(c.tool));
        // Every entry is forced available after the fill, so only each tool's rule for the lower
        // slot decides the pick. A point exactly on a slot border, such as x = 2 * SlotW, counts
        // in the column to its right.
        MilestoneFlags |= 1023;
        for (int e = 0; e < ChooserEntryCount; ++e) Chooser.Entries[e].available = 1;
        Chooser.Selection = ChooserNone;
        EXPECT_EQ(ChooserPick(nullptr, c.x, c.y, W, H), c.entry) << "tool " << c.tool;
    }
}

TEST_F(ChooserTest, StructureToolsRefuseBeforeAnyPick) {
    SelectTool(View(), ToolGates);
    // These globals are left as a previous tool might have set them, while no chooser pick has
    // been made.
    ToolGenus = GenusTopia;   // whatever an earlier tool left
    ToolSpecies = 0;
    ToolSize = 4;
    const int64_t before = Treasury();
    // A first x of -1 - 30 marks the release at tile 30. The release is refused with one refusal
    // sound, and it costs nothing and places nothing.
    MapToolMouse(nullptr, View(), 30, 30, 30, 30, -1 - 30, 30, ToolGates);
    EXPECT_EQ(Rec().count(SoundRefusal), 1);
    EXPECT_EQ(Treasury(), before);
    EXPECT_EQ(GetGenus(30, 30), GenusLand);
    // The Siphons and Banks tool places its Guide on a free road.
    BuildStructure(nullptr, View(), GenusRoad, RealmRoadBase, 1, 40, 40, false, true);
    SelectTool(View(), ToolSiphonsBanks);
    MapToolMouse(nullptr, View(), 40, 40, 40, 40, -1 - 40, 40, ToolSiphonsBanks);
    // With a road at (40, 40), the release sets bit 0 of byte 13 of that tile and takes 5,000
    // Pennies.
    EXPECT_NE(TileAt(40, 40)->bytes[13] & 1, 0) << "a Guide stands";
    EXPECT_EQ(before - Treasury(), 5000);
}

TEST_F(ChooserTest, APickedEntryIsPlacedAsHellsVariantInHell) {
    struct Case {
        int tool, entry, genus, heaven, hell;
    };
    const Case cases[] = {
        {ToolTopias, 0, GenusTopia, 0, 1},       {ToolGates, 2, GenusGate, 4, 6},
        {ToolTraining, 2, GenusTraining, 2, 3},  {ToolSiphonsBanks, 2, GenusBank, 0, 1},
        {ToolLimbos, 1, GenusLimbo, 1, 1},
    };
    int x = 10;
    for (const Case& c : cases) {
        for (int plane : {PlaneHeaven, PlaneHell}) {
            SelectPlane(View(), plane);
            SelectTool(View(), c.tool);
            ASSERT_TRUE(ChooserFill(c.tool));
            Chooser.Selection = ChooserNone;
            // The pick lands in the upper slot of the entry's column. Each case's x moves 8 tiles
            // on, so that its two placements do not collide with the previous case.
            const int across = c.entry / Chooser.Down;
            ChooserPick(nullptr, across * SlotW + 5, 5, W, H);
            ASSERT_EQ(Chooser.Selection, c.entry);
            // Placed at (x, 20): the owner tile for the north view.
            ASSERT_TRUE(PlaceToolStructure(nullptr, View(), x, 20)) << "tool " << c.tool;
            EXPECT_EQ(GetGenus(x, 20), c.genus);
            // For example, gate entry 2 places species 4 in Heaven and 6 in Hell, while the Limbo
            // entry places species 1 in both.
            EXPECT_EQ(GetSpecies(x, 20), plane == PlaneHell ? c.hell : c.heaven) << "tool " << c.tool;
        }
        x += 8;
    }
}

TEST(RecolourRect, ReplacesOneColourInsideTheRectangleOfAPaddedSurface) {
    // Width 5: rows are padded to 8 bytes.
    std::vector<uint8_t> pixels(8 * 4, 19);
    // Pixel (1, 1) already holds the new colour, and it stays 30.
    pixels[8 + 1] = 30;
    RecolourRect(pixels.data(), 1, 1, 3, 2, 5, 19, 30);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 2;
            EXPECT_EQ(pixels[size_t(y) * 8 + size_t(x)], inside ? 30 : 19) << x << "," << y;
        }
    }
    // Here x 3 with width 3 would reach column 5, past the surface width of 5. The whole call
    // changes nothing, not even column 3, which lies inside the width.
    RecolourRect(pixels.data(), 3, 0, 3, 1, 5, 19, 40);   // beyond the width: nothing
    EXPECT_EQ(pixels[3], 19);
}

}  // namespace
}  // namespace toolstest
