// The costume interpreter on small costumes: the minimal fixture drawn in
// its mapped colour, the sequence rules (57 as 0, 62 only the facing), the
// limb types (a loop of three, play-once, command streams), the first step
// over the start value, skip mode, moves between limbs, 0xC082's empty range
// and the step cap.
#include <gtest/gtest.h>

#include <vector>

#include "advisors/advisors_reset.h"
#include "advisors/costume_interpreter.h"
#include "sim/numbers/random.h"
#include "tests/advisors/costume_fixture.h"

namespace {

using fixture::Installed;

class CostumeInterpreterTest : public ::testing::Test {
public:
    void SetUp() override {
        AdvisorsReset();
        CxInitColourTables();
    }
    void TearDown() override { AdvisorsReset(); }

    // Draws actor 1 at the origin into a fresh 32 x 16 target.
    std::vector<uint8_t> Drawn(int ox = 8, int oy = 4) {
        std::vector<uint8_t> pixels(32 * 16, 0);
        box = {32767, 0, 32767, 0};
        CxDraw(1, CelTarget{pixels.data(), 32, 16}, ox, oy, 255, 255, &box);
        return pixels;
    }
    static int Count(const std::vector<uint8_t>& pixels, uint8_t colour) {
        int n = 0;
        for (uint8_t p : pixels) n += p == colour;
        return n;
    }
    Rect box = {};
};

// A costume whose entry (sequence x 4 + 2) holds one limb over a stream.
CostumeSpec OneLimb(const std::vector<std::pair<uint32_t, CostumeLimbRecord>>& entries, const Bytes& stream,
                    int cels = 4) {
    CostumeSpec s = fixture::Minimal();
    s.entryCount = 256;
    s.cels.clear();
    for (int i = 0; i < cels; ++i) s.cels.push_back(fixture::Solid(1, 1, uint8_t(1 + i), i, 0));
    s.streams = stream;
    s.entries.clear();
    for (const auto& [index, limb] : entries) s.entries.push_back({{index}, {limb}});
    return s;
}

// The cel the limb shows: its colour's palette entry minus 101 (cel i is colour i + 1).
int ShownCel(CostumeInterpreterTest* t) {
    const std::vector<uint8_t> pixels = t->Drawn();
    for (uint8_t p : pixels)
        if (p != 0) return p - 101;
    return -1;
}

TEST_F(CostumeInterpreterTest, TheMinimalFixtureDrawsCelOneInItsMappedColour) {
    Installed costume(fixture::Write(fixture::Minimal()));
    PaletteEntry palette[256] = {};
    palette[40] = {16, 16, 16, 0};   // colour 1 is RGB 16, 16, 16; scaled by 255/256 it is 15 -> masked 12
    palette[41] = {12, 12, 12, 0};   // the exact masked match wins
    CxMapPalette(1, palette, 255, 255, 255, 0);
    EXPECT_EQ(CostumeInterpreter.actors[1].colourMap[1], 41);
    CxStartSequence(1, 1, 2);
    const std::vector<uint8_t> pixels = Drawn();
    EXPECT_EQ(Count(pixels, 41), 4);
    EXPECT_EQ(pixels[4 * 32 + 8], 41);
    EXPECT_EQ(pixels[5 * 32 + 9], 41);
    EXPECT_EQ(box.x1, 8);
    EXPECT_EQ(box.x2, 11);
}

TEST_F(CostumeInterpreterTest, WithoutRgbsTheCostumeDrawsInItsOwnPalette) {
    CostumeSpec spec = fixture::Minimal();
    spec.colours.clear();
    Installed costume(fixture::Write(spec));
    PaletteEntry palette[256] = {};
    CxMapPalette(1, palette, 255, 255, 255, 0);   // changes nothing
    CxStartSequence(1, 1, 2);
    EXPECT_EQ(Count(Drawn(), 101), 4);   // CXPL[1]
}

TEST_F(CostumeInterpreterTest, NearestColourComparesTopSixBitsInEntries11To175) {
    PaletteEntry palette[256] = {};
    for (PaletteEntry& e : palette) e = {255, 255, 255, 0};
    palette[5] = {100, 0, 0, 0};     // outside the range
    palette[20] = {90, 0, 0, 0};
    palette[30] = {101, 2, 3, 0};    // the same top six bits as 100, 0, 0
    EXPECT_EQ(CxNearestColour(palette, 100, 0, 0), 30);
    palette[30] = {255, 255, 255, 0};
    EXPECT_EQ(CxNearestColour(palette, 100, 0, 0), 20);
}

TEST_F(CostumeInterpreterTest, Sequence57BehavesAsSequence0) {
    Bytes stream;
    StreamBuilder b{&stream};
    b.Cel(0);
    b.Cel(1);
    const CostumeSpec spec = OneLimb({{0 * 4 + 2, {0, 2, 0, 0}}, {1 * 4 + 2, {1, 2, 1, 0}}}, stream);
    Installed costume(fixture::Write(spec));
    for (uint32_t sequence : {0u, 57u}) {
        CxStartSequence(1, 1, 2);   // limb 1 on
        CxStartSequence(1, sequence, 2);
        const CxLimbs& l = CostumeInterpreter.actors[1].limbs;
        EXPECT_EQ(l.types[0], 2) << sequence;
        EXPECT_EQ(l.entries[0], 2u) << sequence;
        EXPECT_EQ(l.types[1], 0) << sequence << ": the limbs were not reset";
        EXPECT_EQ(l.entries[1], uint32_t(CxNoEntry)) << sequence;
    }
}

TEST_F(CostumeInterpreterTest, Sequence62ReloadsOnlyLimbsWithAnEntryForTheNewFacing) {
    Bytes stream;
    StreamBuilder b{&stream};
    b.Cel(0);   // limb 0 facing 2
    b.Cel(1);   // limb 1 facing 2
    b.Cel(2);   // limb 0 facing 1
    CostumeSpec spec = OneLimb({}, stream);
    spec.entries = {{{1 * 4 + 2}, {{0, 2, 0, 0}, {1, 2, 1, 0}}}, {{1 * 4 + 1}, {{0, 2, 2, 0}}}};
    Installed costume(fixture::Write(spec));
    CxStartSequence(1, 1, 2);
    CxStartSequence(1, 62, 1);
    const CxLimbs& l = CostumeInterpreter.actors[1].limbs;
    EXPECT_EQ(l.starts[0], 2u);
    EXPECT_EQ(l.entries[0], 5u);
    EXPECT_EQ(l.starts[1], 1u) << "limb 1 has no facing-1 entry and keeps its stream";
    EXPECT_EQ(l.entries[1], 6u);
    EXPECT_EQ(CostumeInterpreter.actors[1].facing, 1u);
}

TEST_F(CostumeInterpreterTest, ALoopOfThreeCelsReturnsToTheFirst) {
    Bytes stream;
    StreamBuilder b{&stream};
    b.Cel(0);
    b.Cel(1);
    b.Cel(2);
    Installed costume(fixture::Write(OneLimb({{6, {0, 2, 0, 2}}}, stream)));
    CxStartSequence(1, 1, 2);
    std::vector<int> shown = {ShownCel(this)};   // the start value, before any step
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(CxAdvance(1), 1);
        shown.push_back(ShownCel(this));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(CostumeInterpreterTest, PlayOnceStaysOnItsLastCelAndReportsNoChange) {
    Bytes stream;
    StreamBuilder b{&stream};
    b.Cel(0);
    b.Cel(1);
    b.Cel(2);
    Installed costume(fixture::Write(OneLimb({{6, {0, 3, 0, 2}}}, stream)));
    CxStartSequence(1, 1, 2);
    EXPECT_EQ(CxAdvance(1), 1);
    EXPECT_EQ(CxAdvance(1), 1);
    EXPECT_EQ(ShownCel(this), 2);
    EXPECT_EQ(CxAdvance(1), 0);
    EXPECT_EQ(CxAdvance(1), 0);
    EXPECT_EQ(ShownCel(this), 2);
}

TEST_F(CostumeInterpreterTest, TheFirstStepStepsOverTheStartValue) {
    // A command first in a type-6 stream never runs: var 5 stays 0.
    Bytes stream;
    StreamBuilder b{&stream};
    b.SetVar(5, 9);
    b.Cel(1);
    b.SetVar(6, 7);
    b.Cel(2);
    Installed costume(fixture::Write(OneLimb({{6, {0, 6, 0, 0}}}, stream)));
    CxStartSequence(1, 1, 2);
    EXPECT_EQ(CxAdvance(1), 1);
    EXPECT_EQ(ShownCel(this), 1);
    EXPECT_EQ(CxGetVar(1, 5), 0);
    EXPECT_EQ(CxAdvance(1), 1);
    EXPECT_EQ(ShownCel(this), 2);
    EXPECT_EQ(CxGetVar(1, 6), 7);
}

TEST_F(CostumeInterpreterTest, AFalseC090SkipsEverythingUpTo0xC09F) {
    Bytes stream;
    StreamBuilder b{&stream};
    b.Cel(0);
    b.Command(0xC090);   // holds when var 2 equals 5; it is 0
    b.Word(5);
    b.Byte(2);
    b.Cel(1);            // skipped, although it stops
    b.SetVar(3, 4);      // skipped
    b.Command(0xC09F);
    b.Cel(2);
    Installed costume(fixture::Write(OneLimb({{6, {0, 6, 0, 0}}}, stream)));
    CxStartSequence(1, 1, 2);
    CxAdvance(1);
    EXPECT_EQ(ShownCel(this), 2);
    EXPECT_EQ(CxGetVar(1, 3), 0);
    // With the comparison true nothing is skipped.
    CxSetVar(1, 2, 5);
    CxStartSequence(1, 1, 2);
    CxAdvance(1);
    EXPECT_EQ(ShownCel(this), 1);
}

TEST_F(CostumeInterpreterTest, MovesAccumulateFromLimbToLimb) {
    Bytes stream;
    StreamBuilder b{&stream};
    b.Cel(0);
    b.Cel(1);
    CostumeSpec spec = OneLimb({}, stream);
    spec.cels = {fixture::Solid(1, 1, 1, 0, 0, 10), fixture::Solid(1, 1, 2, 0, 0, 10)};
    spec.entries = {{{6}, {{0, 2, 0, 0}, {1, 2, 1, 0}}}};
    Installed costume(fixture::Write(spec));
    CxStartSequence(1, 1, 2);
    const std::vector<uint8_t> pixels = Drawn(2, 1);
    EXPECT_EQ(pixels[1 * 32 + 2], 101);
    EXPECT_EQ(pixels[1 * 32 + 12], 102) << "the second limb stands 10 pixels right of its own offset";
}

TEST_F(CostumeInterpreterTest, C082WithAnEmptyRangeTakesLo) {
    Bytes stream;
    StreamBuilder b{&stream};
    b.Cel(0);
    b.Random(4, 7, 5);   // hi + 1 - lo < 0
    b.Random(5, 3, 2);   // hi + 1 - lo = 0
    b.Random(6, 10, 12);
    b.Cel(1);
    Installed costume(fixture::Write(OneLimb({{6, {0, 6, 0, 0}}}, stream)));
    RandomSetSeed(11);
    CxStartSequence(1, 1, 2);
    CxAdvance(1);
    EXPECT_EQ(CxGetVar(1, 4), 7);
    EXPECT_EQ(CxGetVar(1, 5), 3);
    EXPECT_GE(CxGetVar(1, 6), 10);
    EXPECT_LE(CxGetVar(1, 6), 12);
}

TEST_F(CostumeInterpreterTest, AStreamWithoutACelIsStoppedByTheStepCap) {
    // A type-7 limb does not step: 0xC060 continues forever.
    Bytes stream;
    StreamBuilder b{&stream};
    b.Command(0xC060);
    Installed costume(fixture::Write(OneLimb({{6, {0, 7, 0, 1}}}, stream)));
    CxStartSequence(1, 1, 2);
    EXPECT_EQ(CxAdvance(1), 1);
    EXPECT_EQ(CostumeInterpreter.actors[1].limbs.types[0], 0);
    EXPECT_EQ(CxGetVar(1, 0), int(CxStepCap));
    EXPECT_EQ(CxAdvance(1), 0);
}

TEST_F(CostumeInterpreterTest, JumpsVariablesAndTheJumpTable) {
    // 0xC031 with a set variable jumps and clears it; 0xC088 jumps to CXFO's entry - 1.
    Bytes stream;
    StreamBuilder b{&stream};
    b.Cel(0);                      // 0
    b.Command(0xC031);             // 1: to 9 when var 1 is set
    b.Word(9);
    b.Byte(1);
    b.Command(0xC088);             // 6: to CXFO[var 2] - 1
    b.Byte(2);
    b.Cel(1);                      // 9
    b.Cel(2);                      // 10
    CostumeSpec spec = OneLimb({{6, {0, 6, 0, 0}}}, stream);
    spec.jumps = {0, 11};
    Installed costume(fixture::Write(spec));
    CxSetVar(1, 1, 1);
    CxStartSequence(1, 1, 2);
    CxAdvance(1);
    EXPECT_EQ(ShownCel(this), 1);
    EXPECT_EQ(CxGetVar(1, 1), 0);
    CxSetVar(1, 2, 1);
    CxStartSequence(1, 1, 2);
    CxAdvance(1);
    EXPECT_EQ(ShownCel(this), 2);
}

}  // namespace
