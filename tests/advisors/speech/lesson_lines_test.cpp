// The lessons' line table: one row per id in increasing order, each line in
// its lesson's id ranges and its speaker's, no id that an advice talk speaks
// with other words, every lesson with the number of lines it speaks, and the
// lookup the lesson scripts use finding both tables' words.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "advisors/speech/advice_lines.h"
#include "advisors/speech/lesson_lines.h"
#include "advisors/tutorial/lesson_steps.h"

namespace {

// Each lesson's lines: how many each advisor speaks and the ids they may use.
struct LessonVoices {
    int lesson;
    int morgrub, ilvane;
    uint32_t mFirst, mLast, mExtra;   // mExtra: one more id outside the run, or 0
    uint32_t iFirst, iLast, iExtra;
};
constexpr LessonVoices kVoices[] = {
    {1, 24, 11, 69191, 69214, 0, 65953, 65963, 0},
    {2, 10, 15, 69215, 69224, 0, 65964, 65979, 0},
    {3, 14, 25, 69307, 69320, 0, 66039, 66063, 0},
    {4, 12, 8, 69225, 69236, 0, 65980, 65987, 0},
    {5, 18, 25, 69237, 69254, 0, 65988, 66012, 0},
    {6, 19, 5, 69255, 69272, 69322, 66013, 66017, 0},
    {7, 9, 13, 69273, 69283, 0, 66018, 66030, 0},
    {8, 7, 0, 69284, 69290, 0, 0, 0, 0},
    {9, 16, 9, 69291, 69306, 0, 66031, 66038, 66070},
};

bool InRun(uint32_t v, uint32_t first, uint32_t last, uint32_t extra) {
    return (first != 0 && v >= first && v <= last) || (extra != 0 && v == extra);
}

const LessonVoices& VoicesOf(int lesson) { return kVoices[lesson - 1]; }

TEST(LessonLines, OneRowPerIdInOrderInItsLessonsAndSpeakersRange) {
    for (int i = 0; i < LessonLineCount; ++i) {
        const LessonLine& line = LessonLines[i];
        SCOPED_TRACE(line.voice);
        if (i > 0) {
            EXPECT_LT(LessonLines[i - 1].voice, line.voice);
        }
        ASSERT_GE(line.lesson, 1);
        ASSERT_LE(line.lesson, 9);
        const LessonVoices& v = VoicesOf(line.lesson);
        if (line.speaker == AdviceMorgrub) {
            EXPECT_TRUE(InRun(line.voice, v.mFirst, v.mLast, v.mExtra));
        } else {
            EXPECT_EQ(line.speaker, AdviceIlvane);
            EXPECT_TRUE(InRun(line.voice, v.iFirst, v.iLast, v.iExtra));
        }
        EXPECT_GT(std::strlen(line.text), 0u);
        // Never a second row, with other words, for an id an advice talk speaks.
        EXPECT_EQ(FindAdviceLine(line.voice), nullptr);
        EXPECT_EQ(FindLessonLine(line.voice), &line);
    }
    EXPECT_EQ(FindLessonLine(69190), nullptr);
    EXPECT_EQ(FindLessonLine(66071), nullptr);
}

TEST(LessonLines, EachLessonSpeaksItsCountOfLinesSharedLinesIncluded) {
    for (const LessonVoices& v : kVoices) {
        SCOPED_TRACE(v.lesson);
        int morgrub = 0, ilvane = 0;
        for (const LessonLine& line : LessonLines) {
            if (line.lesson != v.lesson) continue;
            (line.speaker == AdviceMorgrub ? morgrub : ilvane) += 1;
        }
        for (const LessonSharedLine& shared : LessonSharedLines) {
            if (shared.lesson != v.lesson) continue;
            const AdviceLine* line = FindAdviceLine(shared.voice);
            ASSERT_NE(line, nullptr) << shared.voice;
            if (line->speaker == AdviceMorgrub) {
                EXPECT_TRUE(InRun(shared.voice, v.mFirst, v.mLast, v.mExtra));
                ++morgrub;
            } else {
                EXPECT_TRUE(InRun(shared.voice, v.iFirst, v.iLast, v.iExtra));
                ++ilvane;
            }
        }
        EXPECT_EQ(morgrub, v.morgrub);
        EXPECT_EQ(ilvane, v.ilvane);
    }
}

TEST(LessonLines, TheLookupFindsTheWordsOfBothTables) {
    const struct {
        uint32_t voice;
        const char* text;   // null: no line
    } cases[] = {
        {69191, "Good afternoon, Your Holiness, and welcome."},
        {65954, "Oh, pooh, don't be such a meanie."},   // an advice row the lesson shares
        {69214, "Adorable."},
        {65988, "Are you done yet?"},
        {65963, "It's official...you're in the Vantrel business!"},
        {69204, "Much like your head, my dear.  Actually, the virtuous little ninny does have a point--"},
        {65801, "I don't know, what?"},   // any advice row
        {12345, nullptr},
        {0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.voice);
        const char* text = LessonLineText(c.voice);
        if (c.text == nullptr) {
            EXPECT_EQ(text, nullptr);
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, c.text);
        }
    }
}

}  // namespace
