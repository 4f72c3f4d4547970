// Palette effects: the rate-to-period rule, loading a palette resource with
// its ranges, the cycling service on the headless clock through the real
// pump, nearest colours and remap tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/display/palette_effects.h"
#include "platform/heap/heap.h"
#include "tests/platform/win32/display_test_support.h"

namespace {

// One cycle record as it is written into the resource: its rate and the inclusive low and high
// indices, each stored as a single byte.
struct Range {
    int rate, low, high;
};

// A palette resource: colour i is (i, 255 - i, i / 2) stored {B, G, R, x}.
std::string PaletteResource(const std::vector<Range>& ranges) {
    // The result is 1024 colour bytes followed by 15 records of 8 bytes, 1144 bytes in all; the
    // short-resource case expects one byte less to be refused.
    std::string out;
    for (int i = 0; i < 256; ++i) {
        out += char(i / 2);
        out += char(255 - i);
        // Red is the index itself, so after any rotation an entry's red tells which original
        // colour sits there. Green and blue differ from red, so a mix-up of channel order shows
        // up.
        out += char(i);
        // The fourth byte is 0x55 rather than zero, so a loader that copied it into the flags
        // would break the expectation that only cycling entries carry flags.
        out += char(0x55);
    }
    for (int r = 0; r < 15; ++r) {
        // Records beyond those given are written as rate 0 from 0 to 0, which the loader turns
        // into empty ranges with period 0.
        Range range = r < int(ranges.size()) ? ranges[size_t(r)] : Range{0, 0, 0};
        // The 0x7F filler surrounds rate, low and high, so reading any other byte of a record
        // gives values no case expects.
        out += std::string(2, '\x7F');
        out += char(range.rate);
        out += std::string(3, '\x7F');
        out += char(range.low);
        out += char(range.high);
    }
    return out;
}

TEST(PfPeriodForRate, FollowsTheRateRule) {
    struct Case {
        int rate, period;
    };
    // The expected period is 60 / rate truncated, raised to 1 for any nonzero rate, and 0 for rate
    // 0. Rate 8 gives 7.5, so 7; rate 255 gives 0, so 1.
    const Case cases[] = {{0, 0},  {1, 60}, {2, 30}, {3, 20}, {4, 15}, {6, 10}, {8, 7},  {10, 6},
                          {12, 5}, {16, 3}, {20, 3}, {30, 2}, {31, 1}, {32, 1}, {60, 1}, {255, 1}};
    for (const Case& c : cases) EXPECT_EQ(PfPeriodForRate(c.rate), c.period) << "rate " << c.rate;
}

class PaletteEffects : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A screen smaller than the game's is had only on a desktop that small.
        HlSetDesktop(320, 200);
        Start({{"Resolution", "MAX"}});
        // Clearing the hook table lets PfInitialize register into an empty table each time, which
        // the hook case relies on when it expects exactly one entry owned by PfInitialize.
        std::memset(PlatformHooks, 0, sizeof PlatformHooks);
        ASSERT_EQ(PfInitialize(), 0);
    }
    void TearDown() override {
        // Pairs with the successful PfInitialize in SetUp; the hook case initialises again before
        // it returns, so this shutdown still has a service to remove.
        PfShutdown();
        DisplayTest::TearDown();
    }
    // Loads the resource, hands its palette to the display and frees it.
    void Load(const std::vector<Range>& ranges) {
        const std::string bytes = PaletteResource(ranges);
        PaletteEntry* palette = PfLoadPaletteWithCycles(nullptr, bytes.data(), uint32_t(bytes.size()));
        ASSERT_NE(palette, nullptr);
        // Only the display's copy is read afterwards, through HlPaletteEntry, so freeing the
        // loaded block right after must not change what was set.
        DiSetPalette(palette, 10, 236);
        HeFree(palette);
    }
    // Because each colour's red equals its original index, this reads which original colour an
    // index holds after cycling.
    static int RedOf(int index) { return HlPaletteEntry(index).r; }
    // Steps the clock in the given steps, pumping after each.
    void Run(int steps, uint32_t ms = 101) {
        for (int i = 0; i < steps; ++i) {
            HlAdvance(ms);
            PumpMessages();
        }
    }
};

TEST_F(PaletteEffects, LoadingConvertsTheColoursAndMarksCyclingEntries) {
    const std::string bytes = PaletteResource({{6, 176, 181}, {0, 20, 30}, {40, 230, 227}, {1, 240, 240}});
    PaletteEntry* palette = PfLoadPaletteWithCycles(nullptr, bytes.data(), uint32_t(bytes.size()));
    ASSERT_NE(palette, nullptr);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(palette[i].r, i);
        EXPECT_EQ(palette[i].g, 255 - i);
        EXPECT_EQ(palette[i].b, i / 2);
        // Only non-empty ranges mark entries: 176..181 and 240 are cycling, while the rate-0 range
        // 20..30 and the reversed range 230..227 mark nothing.
        const bool cycling = (i >= 176 && i <= 181) || i == 240;
        EXPECT_EQ(palette[i].flags, cycling ? PfFlagCycling : 0) << i;
    }
    struct Expect {
        int first, count, period;
    };
    // Count is high - low + 1 (176..181 gives 6), but 0 when the rate is 0 or high is below low.
    // The period still follows the rate rule, so 230..227 at rate 40 keeps period 1.
    const Expect records[] = {{176, 6, 10}, {20, 0, 0}, {230, 0, 1}, {240, 1, 60}, {0, 0, 0}};
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(CycleRanges[r].first, records[r].first);
        EXPECT_EQ(CycleRanges[r].count, records[r].count);
        EXPECT_EQ(CycleRanges[r].period, records[r].period);
        // A freshly loaded range starts its countdown at its period and is enabled.
        EXPECT_EQ(CycleRanges[r].countdown, records[r].period);
        EXPECT_EQ(CycleRanges[r].enabled, 1);
    }
    HeFree(palette);
}

TEST_F(PaletteEffects, AShortResourceIsRefusedAndChangesNothing) {
    // Range 0 is set beforehand, so a refused load can be seen to leave CycleRanges untouched
    // rather than partly overwritten.
    PfSetCycle(0, 50, 4, 3);
    const std::string bytes = PaletteResource({{6, 176, 181}});
    // One byte short of the full 1144 bytes is refused, and so is a null data pointer with a
    // correct size.
    EXPECT_EQ(PfLoadPaletteWithCycles(nullptr, bytes.data(), uint32_t(bytes.size() - 1)), nullptr);
    EXPECT_EQ(PfLoadPaletteWithCycles(nullptr, nullptr, uint32_t(bytes.size())), nullptr);
    EXPECT_EQ(CycleRanges[0].first, 50);
    EXPECT_EQ(CycleRanges[0].count, 4);
}

TEST_F(PaletteEffects, RgbPalettesHaveNoFlags) {
    uint8_t rgb[768];
    // i * 7 is truncated to a byte, so the 768 bytes differ across channels and entries, which
    // catches swapped channels.
    for (int i = 0; i < 768; ++i) rgb[i] = uint8_t(i * 7);
    PaletteEntry* palette = PfPaletteFromRgb(rgb);
    ASSERT_NE(palette, nullptr);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(palette[i].r, rgb[3 * i]);
        EXPECT_EQ(palette[i].g, rgb[3 * i + 1]);
        EXPECT_EQ(palette[i].b, rgb[3 * i + 2]);
        EXPECT_EQ(palette[i].flags, 0);
    }
    HeFree(palette);
    EXPECT_EQ(PfPaletteFromRgb(nullptr), nullptr);
}

TEST_F(PaletteEffects, RangesRotateOnceEveryPeriodPlusOneStepsInTheirDirection) {
    // Rate 31 gives 60 / 31 = 1 and rate 12 gives 5, so these ranges turn on every 2nd and every
    // 6th step.
    Load({{31, 100, 103}, {12, 110, 112}});   // periods 1 and 5
    PfSetCycle(15, 120, 3, -2);               // colours move down every 3 steps
    // PfSetCycle leaves the new range disabled, so it must be started before the pump turns it.
    PfStartCycle(15);
    struct Step {
        int after;                  // steps of 101 ms
        int first[4], second[3], third[3];
    };
    // The red channel equals the entry's original index.
    const Step steps[] = {
        {1, {100, 101, 102, 103}, {110, 111, 112}, {120, 121, 122}},
        {1, {103, 100, 101, 102}, {110, 111, 112}, {120, 121, 122}},
        {1, {103, 100, 101, 102}, {110, 111, 112}, {121, 122, 120}},
        {1, {102, 103, 100, 101}, {110, 111, 112}, {121, 122, 120}},
        {2, {101, 102, 103, 100}, {112, 110, 111}, {122, 120, 121}},
        {6, {102, 103, 100, 101}, {111, 112, 110}, {121, 122, 120}},
    };
    // For the first range, steps 2, 4 and 6 each move the last colour to the front (103 lands at
    // 100). After 12 steps its 6 turns leave it 2 places round. The third range moves the other
    // way: 121 lands at 120 at step 3.
    for (const Step& s : steps) {
        Run(s.after);
        SCOPED_TRACE(testing::Message() << "at " << HlTime() << " ms");
        for (int i = 0; i < 4; ++i) EXPECT_EQ(RedOf(100 + i), s.first[i]) << i;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(RedOf(110 + i), s.second[i]) << i;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(RedOf(120 + i), s.third[i]) << i;
    }
}

TEST_F(PaletteEffects, StepsComeOnlyWhenMoreThan100MsHavePassed) {
    Load({{31, 100, 101}});   // period 1: a rotation every second step
    Run(2, 50);               // 100 ms: not more than 100 since the start
    EXPECT_EQ(RedOf(100), 100);
    Run(1, 1);                // 101 ms: step 1 (the countdown)
    Run(1, 100);              // 201 ms: 100 since the last step, no step
    EXPECT_EQ(RedOf(100), 100);
    Run(1, 1);                // 202 ms: step 2 rotates
    EXPECT_EQ(RedOf(100), 101);
}

TEST_F(PaletteEffects, HeldRangesCountDownAndRotateWhenEnabled) {
    Load({{31, 100, 101}, {31, 110, 111}});
    PfStopCycle(1);
    Run(4);
    // Both loaded ranges have period 1. Four steps give range 0 two turns of a two-entry range,
    // which brings it back to where it began.
    EXPECT_EQ(RedOf(100), 100) << "two rotations of a pair";
    EXPECT_EQ(RedOf(110), 110);
    PfStartCycle(1);
    Run(1);
    EXPECT_EQ(RedOf(110), 111) << "the held range turns at the first step after it is enabled";
}

TEST_F(PaletteEffects, SwitchingAllCyclingOffLetsTheClockMoveOn) {
    Load({{31, 100, 101}});
    PfStopAllCycles();
    // PfStopAllCycles works through the global CyclingEnabled switch.
    EXPECT_EQ(CyclingEnabled, 0);
    Run(10);
    EXPECT_EQ(RedOf(100), 100);
    EXPECT_EQ(CycleRanges[0].countdown, 1) << "held ranges do not count while cycling is off";
    PfStartAllCycles();
    // No burst of catch-up steps: one step for the time since the last one.
    HlAdvance(1000);
    // The 1000 ms gap yields a single step, which only takes the countdown from 1 to 0. The second
    // pump sees no new time and adds nothing, so no rotation happens yet.
    PumpMessages();
    PumpMessages();
    EXPECT_EQ(CycleRanges[0].countdown, 0);
    EXPECT_EQ(RedOf(100), 100);
    // The next step, after more than 100 ms, finds the countdown at 0 and rotates.
    Run(1);
    EXPECT_EQ(RedOf(100), 101);
}

TEST_F(PaletteEffects, SetCycleKeepsTheEnabledWordAndRefusesBadIndices) {
    // Valid indices run 0..99; 100 and -1 are refused with -1.
    EXPECT_EQ(PfSetCycle(100, 1, 2, 3), -1);
    EXPECT_EQ(PfSetCycle(-1, 1, 2, 3), -1);
    EXPECT_EQ(PfSetCycle(99, 40, 5, -7), 0);
    EXPECT_EQ(CycleRanges[99].first, 40);
    EXPECT_EQ(CycleRanges[99].count, 5);
    EXPECT_EQ(CycleRanges[99].period, -7);
    // The countdown is the magnitude of the period: 7 for -7.
    EXPECT_EQ(CycleRanges[99].countdown, 7);
    EXPECT_EQ(CycleRanges[99].enabled, 0);
    PfStartCycle(99);
    // Redefining an enabled range keeps it enabled, so setting a range never starts or stops it.
    PfSetCycle(99, 41, 5, 2);
    EXPECT_EQ(CycleRanges[99].enabled, 1);
    // These out-of-range start and stop calls carry no expectation; they only have to return.
    PfStartCycle(100);
    PfStopCycle(-5);
}

TEST_F(PaletteEffects, TheServiceIsAModuleHookUntilShutdown) {
    int found = 0;
    for (const PlatformHook& hook : PlatformHooks) {
        // A hook's owner is the address of PfInitialize stored as an integer, and both loops use
        // it to recognise the service's entry.
        if (hook.owner == reinterpret_cast<intptr_t>(&PfInitialize)) {
            ++found;
            EXPECT_EQ(hook.service, &PfCycleService);
            EXPECT_EQ(hook.shutdown, nullptr);
            EXPECT_EQ(hook.suspend, nullptr);
            EXPECT_EQ(hook.resume, nullptr);
        }
    }
    EXPECT_EQ(found, 1);
    PfShutdown();
    for (const PlatformHook& hook : PlatformHooks) EXPECT_NE(hook.owner, reinterpret_cast<intptr_t>(&PfInitialize));
    // Initialised again so that TearDown's PfShutdown pairs with a live service.
    ASSERT_EQ(PfInitialize(), 0);
}

TEST_F(PaletteEffects, TheDisplaysNearestColourSkipsCyclingEntries) {
    Load({{6, 100, 110}});
    // Entry 105's exact colour: (105, 150, 52).
    const int nearest = DiNearestColour(105, 150, 52);
    EXPECT_TRUE(nearest < 100 || nearest > 110) << nearest;
    // Entry 120 lies outside the range and matches exactly, so it wins.
    EXPECT_EQ(DiNearestColour(120, 135, 60), 120);
}

TEST(PfNearestColour, ComparesWithoutTheTwoLowBitsAndTakesTheFirst) {
    ASSERT_EQ(PfInitialize(), 0);
    PaletteEntry palette[256] = {};
    // Entry i is the grey (i, i, i), so most searches have an obvious exact hit.
    for (int i = 0; i < 256; ++i) palette[i] = PaletteEntry{uint8_t(i), uint8_t(i), uint8_t(i), 0};
    palette[40] = PaletteEntry{201, 98, 3, PfFlagCycling};
    palette[50] = PaletteEntry{200, 97, 0, 0};
    palette[60] = PaletteEntry{255, 0, 0, 0};
    struct Case {
        int r, g, b, first, last, expected;
    };
    // Worked case: (130, 129, 131) without the two low bits is (32, 32, 32), and so are greys
    // 128..131, so the first of them, 128, wins. In the first case entry 40 beats entry 50 only
    // because it comes first.
    const Case cases[] = {
        {202, 99, 2, 0, 255, 40},   // equal up to the low bits; flags are not consulted
        {202, 99, 2, 41, 255, 50},
        {300, -5, 0, 0, 255, 60},   // targets brought into 0..255
        {128, 128, 128, 0, 255, 128},
        {130, 129, 131, 0, 255, 128},
        {128, 128, 128, 200, 210, 200},
        {90, 90, 90, 90, 90, 90},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PfNearestColour(palette, c.r, c.g, c.b, c.first, c.last), c.expected)
            << c.r << "," << c.g << "," << c.b << " in " << c.first << ".." << c.last;
    }
    // The weights: a difference of 20 costs 20 x 400 in blue, 30 x 400 in
    // red and 60 x 400 in green.
    PaletteEntry three[256] = {};
    three[0] = PaletteEntry{100, 120, 100, 0};
    three[1] = PaletteEntry{120, 100, 100, 0};
    three[2] = PaletteEntry{100, 100, 120, 0};
    // Entry 2 differs only in blue, the cheapest channel, so it wins. Over 0..1, red (entry 1) is
    // cheaper than green (entry 0).
    EXPECT_EQ(PfNearestColour(three, 100, 100, 100, 0, 2), 2);
    EXPECT_EQ(PfNearestColour(three, 100, 100, 100, 0, 1), 1);
    PfShutdown();
}

TEST(PfBuildRemapTable, ScalesColoursAndTurnsNearBlackIntoTheFactors) {
    ASSERT_EQ(PfInitialize(), 0);
    PaletteEntry palette[256] = {};
    for (int i = 0; i < 256; ++i) palette[i] = PaletteEntry{uint8_t(i), uint8_t(i), uint8_t(i), 0};
    palette[5] = PaletteEntry{4, 4, 4, 0};     // near black
    palette[6] = PaletteEntry{5, 0, 0, 0};     // not near black: one channel reaches 5
    palette[7] = PaletteEntry{200, 100, 40, 0};
    // After the palette come the per-channel factors, where 256 leaves a colour as it is and 128
    // halves it. Next are the entries the table covers, 0..255, and the entries searched, 32..255,
    // which is why every result is at least 32.
    PfBuildRemapTable(1, palette, 128, 128, 128, 0, 255, 32, 255);
    const uint8_t* table = RemapTables[1];
    EXPECT_EQ(table[100], 48) << "100 halved is 50, equal to 48 without the low bits";
    EXPECT_EQ(table[5], 32) << "near black takes the factors / 4 = 32";
    // Entry 6 is not near black, yet once halved it is still too dark for anything in 32..255 but
    // grey 32.
    EXPECT_EQ(table[6], 32);
    // Grey 200 halves to (100, 100, 100), which is exactly grey 100.
    EXPECT_EQ(table[200], 100);
    for (int i = 0; i < 256; ++i) EXPECT_TRUE(table[i] >= 32) << i;

    // A table over 32..255 leaves 0..31 as they are; other tables are untouched.
    PfBuildRemapTable(2, palette, 256, 256, 256, 32, 255, 0, 255);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(RemapTables[2][i], i);
    EXPECT_EQ(RemapTables[2][7], 7);
    EXPECT_EQ(RemapTables[2][200], 200);
    // Table 3 was never built, so it still holds zeros.
    EXPECT_EQ(RemapTables[3][200], 0);

    // Near black with factors 400, 256, 100: (100, 64, 25), brightening it.
    PfBuildRemapTable(4, palette, 400, 256, 100, 5, 5, 0, 255);
    const int nearBlack = RemapTables[4][5];
    EXPECT_EQ(nearBlack, PfNearestColour(palette, 100, 64, 25, 0, 255));
    EXPECT_NE(nearBlack, 5);
    // There is no table 8: nothing happens, and every table stays as it was.
    std::vector<uint8_t> before(&RemapTables[0][0], &RemapTables[0][0] + sizeof RemapTables);
    PfBuildRemapTable(8, palette, 256, 256, 256, 0, 255, 0, 255);
    PfBuildRemapTable(-1, palette, 256, 256, 256, 0, 255, 0, 255);
    std::vector<uint8_t> after(&RemapTables[0][0], &RemapTables[0][0] + sizeof RemapTables);
    EXPECT_EQ(after, before);
    PfShutdown();
}

}  // namespace
