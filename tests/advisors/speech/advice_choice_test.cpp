// Which talk a problem button's row starts.
#include "advisors/speech/advice_choice.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "advisors/problems/problem_ranking.h"
#include "advisors/speech/advice_lines.h"
#include "sim/numbers/random.h"

namespace {

// Copies the first count voices of a talk into a vector, so whole talks compare with EXPECT_EQ and
// an empty talk matches an empty list.
std::vector<uint32_t> Voices(const AdviceTalk& t) { return {t.voices, t.voices + t.count}; }

// Each case pairs Heaven's code with Hell's; a 220 on one side leaves the other realm's table to
// choose, equal codes go to the both-realms table, and an unlisted code such as 135 gets that
// table's default.
TEST(AdviceChoice, TheRowsRealmsPickTheTable) {
    const struct {
        uint32_t heaven, hell;
        AdviceKind kind;
        std::vector<uint32_t> voices;
    } kCases[] = {
        {20, 220, AdviceHeavenOnly, {65829, 69082}},
        {220, 20, AdviceHellOnly, {69001}},
        {20, 20, AdviceBothRealms, {69110, 65885}},
        {25, 25, AdviceBothRealms, {69324, 66079, 66080}},
        // Both realms' 190: no line at all.
        {190, 190, AdviceBothRealms, {}},
        // 135 of one realm only: that table's default.
        {135, 220, AdviceHeavenOnly, {69020, 69021}},
        {220, 135, AdviceHellOnly, {69081}},
    };
    for (const auto& c : kCases) {
        // Reading the seed before the call and again after it makes any random draw in
        // ChooseAdvice fail the case.
        const uint32_t before = RandomGetSeed();
        const AdviceChoice choice = ChooseAdvice(c.heaven, c.hell);
        EXPECT_EQ(choice.kind, c.kind) << c.heaven << "/" << c.hell;
        EXPECT_EQ(Voices(choice.talk), c.voices) << c.heaven << "/" << c.hell;
        EXPECT_EQ(RandomGetSeed(), before) << "a talk takes no draw";
    }
}

TEST(AdviceChoice, ARowWithoutAProblemGivesOneQuipOfOneDraw) {
    // Drawing once by hand from seed 12345 gives the 1-based quip index and the seed after one
    // draw; reseeding to 12345 makes ChooseAdvice start from the same state.
    RandomSetSeed(12345);
    const int draw = RandomRange(1, AdviceQuipCount);
    const uint32_t after = RandomGetSeed();
    RandomSetSeed(12345);
    const AdviceChoice choice = ChooseAdvice(220, 220);
    EXPECT_EQ(choice.kind, AdviceQuip);
    ASSERT_EQ(choice.talk.count, 1);
    EXPECT_EQ(choice.talk.voices[0], AdviceQuips[draw - 1]);
    EXPECT_EQ(RandomGetSeed(), after);
    // Every quip comes up.
    std::set<uint32_t> heard;
    // This stops early once every quip has been heard; the 2000 calls only bound the loop, and a
    // quip that is never drawn leaves the set short.
    for (int i = 0; i < 2000 && heard.size() < AdviceQuipCount; ++i) heard.insert(ChooseAdvice(220, 220).talk.voices[0]);
    EXPECT_EQ(heard.size(), size_t(AdviceQuipCount));
    for (uint32_t q : heard) EXPECT_NE(FindAdviceLine(q), nullptr);
    RandomReset();
}

TEST(AdviceChoice, RowsReadTheProblemColumns) {
    ProblemRankingReset();
    // Row 0 holds both realms' 15, row 1 only Hell's 140 and row 2 only Heaven's 145, while rows 3
    // and 4 keep what the reset left.
    HeavenProblemColumn[0] = HellProblemColumn[0] = 15;
    HellProblemColumn[1] = 140;
    HeavenProblemColumn[2] = 145;
    EXPECT_EQ(Voices(ChooseAdviceForRow(0).talk), (std::vector<uint32_t>{65930, 69160}));
    EXPECT_EQ(ChooseAdviceForRow(1).kind, AdviceHellOnly);
    EXPECT_EQ(Voices(ChooseAdviceForRow(2).talk), (std::vector<uint32_t>{65864, 65865}));
    EXPECT_EQ(ChooseAdviceForRow(4).kind, AdviceQuip);
    const uint32_t before = RandomGetSeed();
    // Rows outside 0 to 4 give AdviceNone with an empty talk, and the seed check after the loop
    // shows they take no draw.
    for (int row : {-1, 5, 1000}) {
        const AdviceChoice none = ChooseAdviceForRow(row);
        EXPECT_EQ(none.kind, AdviceNone);
        EXPECT_EQ(none.talk.count, 0);
    }
    EXPECT_EQ(RandomGetSeed(), before);
    ProblemRankingReset();
    RandomReset();
}

}  // namespace
