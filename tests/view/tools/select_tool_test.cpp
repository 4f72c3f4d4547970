// Choosing a tool: its side, cost and sounds by table; the sounds of the tool
// before unloaded; the hidden money keys with their interleavings, the fifth
// and sixth payouts; the typed key code that brings the cameos.
#include <cstring>

#include "sim/world/tool_credits.h"
#include "tests/view/tools/tools_fixture.h"
#include "view/tools/select_tool.h"

namespace toolstest {
namespace {

using SelectToolTest = ToolsTest;

// Each row gives a tool number, the side ToolSize must take, the cost that SelectTool returns and
// stores in both ToolCost and ShownCost, and the sound ids it loads in that order. Tools 0 and 99
// get side 1, cost 0 and no sounds.
TEST_F(SelectToolTest, EachToolHasItsSideCostAndSounds) {
    struct Case {
        int tool, side;
        uint32_t cost;
        std::vector<uint32_t> sounds;
    };
    const Case cases[] = {
        {1, 1, 2500, {}},
        {7, 1, 2500, {}},
        {8, 1, 1000, {}},
        {9, 3, 50000, {65588, 65589}},
        {10, 1, 100, {}},
        {11, 3, 10000, {65561}},
        {12, 1, 500, {}},
        {13, 4, 100000, {65577, 65578}},
        {14, 3, 100000, {65572, 65570}},
        {15, 3, 250000, {65571}},
        {16, 1, 5000, {}},
        {17, 1, 0, {}},
        {18, 1, 0, {}},
        {19, 1, 0, {}},
        {20, 1, 0, {65623, 65624, 65625, 65626}},
        {21, 1, 0, {}},
        {22, 1, 0, {}},
        {0, 1, 0, {}},
        {99, 1, 0, {}},
    };
    for (const Case& c : cases) {
        // ToolSize and ToolCost start at values that no row expects, so a row passes only if
        // SelectTool writes them. The loaded list and the panel flag are cleared so that each row
        // sees only its own call.
        ToolSize = 7;
        ToolCost = 12345;
        Rec().loaded.clear();
        StatusPanelDirty = 0;
        EXPECT_EQ(SelectTool(View(), c.tool), c.cost) << c.tool;
        EXPECT_EQ(CurrentTool, c.tool);
        EXPECT_EQ(ToolSize, c.side) << c.tool;
        EXPECT_EQ(ToolCost, c.cost) << c.tool;
        EXPECT_EQ(ShownCost, c.cost) << c.tool;
        EXPECT_EQ(Rec().loaded, c.sounds) << c.tool;
        // The flag is exactly 1, not merely nonzero, so one selection marks the status panel once.
        EXPECT_EQ(StatusPanelDirty, 1) << c.tool;
    }
}

// Each unloaded list is read after the next selection, so it holds the sounds the previous tool
// loaded: Topias' two, then none after roads, then the four the nuke loaded once Microview
// replaces it.
TEST_F(SelectToolTest, TheToolBeforeLetsGoOfItsSounds) {
    SelectTool(View(), ToolTopias);
    Rec().unloaded.clear();
    SelectTool(View(), ToolRoads);
    EXPECT_EQ(Rec().unloaded, (std::vector<uint32_t>{65577, 65578}));
    EXPECT_EQ(ShownCost, 100u);
    Rec().unloaded.clear();
    SelectTool(View(), ToolNuke);
    EXPECT_TRUE(Rec().unloaded.empty()) << "roads load nothing";
    Rec().unloaded.clear();
    SelectTool(View(), ToolMicroview);
    EXPECT_EQ(Rec().unloaded, (std::vector<uint32_t>{65623, 65624, 65625, 65626}));
}

// ToolChosen is set beforehand so the test shows that this tool clears it while setting genus 6
// and species 13.
TEST_F(SelectToolTest, TheSiphonsAndBanksToolHoldsAGuideUntilAPick) {
    ToolState.ToolChosen = 1;
    SelectTool(View(), ToolSiphonsBanks);
    EXPECT_EQ(ToolGenus, 6);
    EXPECT_EQ(ToolSpecies, 13);
    EXPECT_EQ(ToolState.ToolChosen, 0);
}

// Selecting the keys in an order, from a fresh game, pays out this often.
TEST_F(SelectToolTest, TheMoneyKeysPayOnlyInTheirOrder) {
    struct Case {
        std::vector<int> keys;
        int payouts;
    };
    const Case cases[] = {
        {{250, 251, 252}, 1},
        {{250, 251, 252, 250, 251, 252}, 2},
        {{251, 250, 252}, 0},
        {{250, 252}, 0},
        {{250, 250, 251, 252}, 1},            // arming again keeps it armed
        {{250, 251, 251, 252}, 0},            // out of order starts again
        {{250, 251, 250, 252}, 0},
        {{250, 251, 10, 252}, 0},             // any other tool clears it
        {{250, 10, 251, 252}, 0},
        {{252, 250, 251, 252, 252}, 1},
    };
    // Credits, key step and treasury are reset for every row so the rows stay independent. Each
    // run of 250, 251, 252 in order adds 10,000,000 to the treasury and one credit. In the last
    // row, the leading 252 and the trailing 252 arm nothing, so that row pays once.
    for (const Case& c : cases) {
        MoneyKeyCredits = 0;
        ToolState.MoneyKeyStep = 0;
        SetTreasury(1000);
        for (int key : c.keys) SelectTool(View(), key);
        EXPECT_EQ(Treasury(), 1000 + int64_t(c.payouts) * 10000000) << ::testing::PrintToString(c.keys);
        EXPECT_EQ(MoneyKeyCredits, c.payouts) << ::testing::PrintToString(c.keys);
    }
}

// The gate's genus, species, size, cost and chosen flag are overwritten after it is selected. The
// keys must leave every one of them, and the gate's loaded sounds, untouched, while playing the
// money sound once.
TEST_F(SelectToolTest, TheMoneyKeysLeaveTheCurrentToolAsItWas) {
    SelectTool(View(), ToolGates);
    ToolGenus = 13;
    ToolSpecies = 4;
    ToolSize = 3;
    ToolCost = 500000;
    ShownCost = 500000;
    ToolState.ToolChosen = 1;
    Rec().unloaded.clear();
    for (int key : {250, 251, 252}) SelectTool(View(), key);
    EXPECT_EQ(CurrentTool, ToolGates);
    EXPECT_EQ(ToolGenus, 13);
    EXPECT_EQ(ToolSpecies, 4);
    EXPECT_EQ(ToolSize, 3) << "a gate placed after the keys is still a gate of its size";
    EXPECT_EQ(ToolCost, 500000u);
    EXPECT_EQ(ToolState.ToolChosen, 1);
    EXPECT_TRUE(Rec().unloaded.empty()) << "the gate's sounds stay loaded";
    EXPECT_EQ(Rec().count(MoneyKeySound), 1);
}

// From an empty treasury, four runs raise the credits to 1 through 4 and open no box. The fifth
// run still pays, so the total is 5 × 10,000,000. It also sets the credits to -1, opens one box
// and adds exactly one walking monster of side 4 inside x 1..96 and y 4..99.
TEST_F(SelectToolTest, TheFifthPayoutBringsTheMonsterAndTheSixthPaysNothing) {
    SetTreasury(0);
    for (int i = 1; i <= 4; ++i) {
        for (int key : {250, 251, 252}) SelectTool(View(), key);
        EXPECT_EQ(MoneyKeyCredits, i);
    }
    EXPECT_TRUE(Rec().boxes.empty());
    for (int key : {250, 251, 252}) SelectTool(View(), key);
    EXPECT_EQ(Treasury(), 50000000) << "the fifth is paid too";
    EXPECT_EQ(MoneyKeyCredits, -1);
    ASSERT_EQ(Rec().boxes.size(), 1u);
    int monsters = 0;
    for (const Actor& a : Actors) {
        if (a.kind != ActorMonster) continue;
        ++monsters;
        EXPECT_TRUE(a.plane == PlaneHeaven || a.plane == PlaneHell);
        EXPECT_TRUE(a.dx != 0 || a.dy != 0) << "it walks";
        EXPECT_EQ(a.side, 4);
        EXPECT_EQ(a.state, MonsterStomps);
        EXPECT_GE(a.x, 1);
        EXPECT_LE(a.x, 96);
        EXPECT_GE(a.y, 4);
        EXPECT_LE(a.y, 99);
    }
    EXPECT_EQ(monsters, 1);

    // With the credits at -1, the sixth run pays nothing, opens no box and plays no sound, so the
    // sound count stays at the five from the paying runs.
    for (int key : {250, 251, 252}) SelectTool(View(), key);
    EXPECT_EQ(Treasury(), 50000000) << "the sixth pays nothing";
    EXPECT_EQ(Rec().boxes.size(), 1u);
    EXPECT_EQ(Rec().count(MoneyKeySound), 5);
}

// Counts every slot in Actors whose kind is ActorCameo.
int Cameos() {
    int n = 0;
    for (const Actor& a : Actors) n += a.kind == ActorCameo ? 1 : 0;
    return n;
}

// Passes the characters one at a time to CheckEasterEggKeys, stopping at the terminating NUL.
void Type(const char* text) {
    for (const char* c = text; *c; ++c) CheckEasterEggKeys(*c);
}

TEST_F(SelectToolTest, TheKeyCodeWithinNoiseAndTypedTwiceBringsTheCameosEachTime) {
    // Leading noise does not stop the match, and each complete code adds five cameos.
    Type("xx12 KODYBRELTOVUPHAZIGNEC");
    EXPECT_EQ(Cameos(), 5);
    Type("KODYBRELTOVUPHAZIGNECKODYBRELTOVUPHAZIGNEC");
    EXPECT_EQ(Cameos(), 15) << "twice in a row";
    // Twenty of the code's 21 letters followed by X add nothing.
    Type("KODYBRELTOVUPHAZIGNE");
    Type("X");
    EXPECT_EQ(Cameos(), 15) << "one letter short";
    // The code is its capital letters: typed otherwise, it is noise.
    for (const char* other : {"kodybreltovuphazignec", "KODYBRELTOVUPHAZIGNEc", "Kodybreltovuphazignec"}) {
        Type(other);
        EXPECT_EQ(Cameos(), 15) << other;
    }
    // Clearing the actors restarts the count at 0. Forty digits plus the 21-letter code make 61
    // characters, and the code still matches because it lies inside the last 32.
    ActorsReset();
    // Long noise before it: only the last 32 characters count.
    Type("0123456789012345678901234567890123456789KODYBRELTOVUPHAZIGNEC");
    EXPECT_EQ(Cameos(), 5);
}

}  // namespace
}  // namespace toolstest
