// The loading screen: the bar measured by the heap ends nearly full on our
// own start-up, never shrinks and stays capped; the jokes' captions and the
// bars they bend; a joke is held for 1.5 s.
#include <cstring>

#include "platform/heap/heap.h"
#include "shell/loading/loading_screen.h"
#include "sim/numbers/random.h"
#include "tests/shell/shell_test_support.h"

namespace {

using namespace shelltest;

class LoadingScreenTest : public ShellTest {};

TEST_F(LoadingScreenTest, OurStartUpEndsTheBarNearlyFull) {
    // The last update of the start-up, before the screen closed.
    ASSERT_GT(Loading.barWidth, 0);
    EXPECT_GE(Loading.fill * 10, Loading.barWidth * 9) << Loading.fill << " of " << Loading.barWidth;
    EXPECT_LE(Loading.fill, Loading.barWidth);
    EXPECT_EQ(Loading.window, nullptr);   // closed again
    EXPECT_EQ(Loading.bitmap, nullptr);
}

TEST_F(LoadingScreenTest, TheBarNeverShrinksAndStaysCapped) {
    ASSERT_EQ(OpenLoadingScreen(), 1);
    ASSERT_NE(Loading.window, nullptr);
    EXPECT_EQ(Loading.window->rect.x2 - Loading.window->rect.x1 + 1, 400);
    const uint32_t start = 1000, end = 1000 + 373 * 100;
    int32_t previous = -1;
    // Progress that goes up, back down, past the end and far past it.
    for (uint32_t current : {0u, 3730u, 18650u, 100u, 37300u, 37301u, 500000u, 0xFFFFFFF0u}) {
        UpdateLoadingProgress(start, end, current);
        EXPECT_GE(Loading.fill, previous) << current;
        EXPECT_LE(Loading.fill, Loading.barWidth + 1) << current;
        previous = Loading.fill;
    }
    EXPECT_EQ(Loading.barWidth, 400 - 13 - 14);
    EXPECT_EQ(Loading.fill, Loading.barWidth + 1);
    // No span at all: the bar shows full rather than dividing by zero.
    Loading.done = 0;
    UpdateLoadingProgress(5, 5, 0);
    EXPECT_EQ(Loading.fill, Loading.barWidth);
    // The heap's measure: what the start-up adds, capped one past the end.
    Loading.done = 0;
    Loading.start = HeapBytesUsed;
    Loading.end = Loading.start + 10;
    UpdateLoadingBar();
    EXPECT_EQ(Loading.done, 0u);
    Loading.start = HeapBytesUsed - 1000;
    Loading.end = Loading.start + 10;
    UpdateLoadingBar();
    EXPECT_EQ(Loading.done, 11u);
    CloseLoadingScreen();
    EXPECT_EQ(Loading.window, nullptr);
}

TEST(LoadingJokes, TheBentBarsFollowTheirGeometryAndStayInsideTheBar) {
    // Bars of an odd and an even width from column 13: the last column is
    // 13 + width - 1, and no bar reaches past it or left of column 13.
    const int32_t left = 13;
    const struct {
        int joke;
        int32_t width, fill;
        int32_t drawnLeft, drawnRight;
    } table[] = {
        {0, 373, 200, 13, 212},                 // the plain bar
        {7, 373, 200, 13, 212},                 // a joke that leaves it alone
        {4, 373, 200, 13, 13 + 20},             // a tenth of it
        {9, 373, 200, 13, 13 + 372},            // full
        {10, 373, 200, 385 - 200, 385},         // from the right
        {15, 373, 200, 13 + 186 - 100, 385},    // from the middle to the end, not one past it
        {15, 374, 200, 13 + 187 - 100, 386},    // nor two past it
        {15, 374, 201, 13 + 187 - 100, 386},
        {0, 373, 374, 13, 385},                 // a fill one above the width
        {10, 373, 374, 13, 385},
    };
    for (const auto& row : table) {
        int32_t l = 0, r = 0;
        LoadingJokeBar(row.joke, left, row.width, row.fill, &l, &r);
        EXPECT_EQ(l, row.drawnLeft) << row.joke << " width " << row.width << " fill " << row.fill;
        EXPECT_EQ(r, row.drawnRight) << row.joke << " width " << row.width << " fill " << row.fill;
    }
    int32_t l = 0, r = 0;
    LoadingJokeBar(0, left, 373, 0, &l, &r);
    EXPECT_LT(r, l) << "an empty bar draws nothing";
}

TEST(LoadingJokes, CaptionsCarryTheirNumbers) {
    const struct {
        int joke;
        const char* caption;
    } table[] = {
        {0, "Loading... 50% Complete"},
        {1, "Fighting the Bear... 50% Complete"},
        {4, "Disgusted With Hardware, Starting Over...5% Complete"},
        {5, "Who Is John Galt?"},
        {9, "If We Were Done Loading, We'd Be 100% Complete"},
        {10, "It's Backwards Day!... 50% Complete"},
        {11, "Abstruding AI Into 50 Dimensions"},
        {14, "Rock 'n' Roll Died in 1985..."},
        {16, "Alice is 50 Feet Tall."},
        {18, "Big Words Used Incorrectly In This Game: 9350"},
        {19, "Gratuitously Extracting Pi to 14096 Digits..."},
        {20, "50 bottles of beer on the wall, 50 bottles of beer..."},
    };
    char out[128];
    for (const auto& row : table) {
        LoadingCaption(row.joke, 50, out, sizeof out);
        EXPECT_STREQ(out, row.caption) << row.joke;
    }
    LoadingCaption(12, 50, out, sizeof out);
    EXPECT_EQ(std::string(out).substr(0, 25), "National Debt $6,438,450,");
    EXPECT_EQ(std::strlen(out), 28u);
    LoadingCaption(17, 50, out, sizeof out);
    EXPECT_EQ(std::string(out).substr(0, 36), "Most U.S. Math Students Think We're ");
    LoadingCaption(21, 50, out, sizeof out);
    EXPECT_STREQ(out, "");
}

TEST_F(LoadingScreenTest, AJokeIsHeldForOneAndAHalfSeconds) {
    ASSERT_EQ(OpenLoadingScreen(), 1);
    HlSetTime(100000);
    Loading.joke = 7;
    Loading.jokeTime = 100000;
    HlSetTime(101000);
    UpdateLoadingProgress(0, 1000, 502);
    EXPECT_EQ(Loading.joke, 7);
    EXPECT_STREQ(Loading.caption, "Microwaving Burrito... 50% Complete");
    HlSetTime(101500);
    UpdateLoadingProgress(0, 1000, 502);
    EXPECT_EQ(Loading.joke, 7);   // 1500 ms is not past the hold
    // Past the hold the joke ends, unless the next draw brings a new one.
    uint32_t seed = 1;
    for (;; ++seed) {
        RandomSetSeed(seed);
        if (RandomRange(0, 12) != 0) break;
    }
    RandomSetSeed(seed);
    HlSetTime(101501);
    UpdateLoadingProgress(0, 1000, 502);
    EXPECT_EQ(Loading.joke, 0);
    EXPECT_EQ(Loading.jokeTime, 101501u);
    EXPECT_STREQ(Loading.caption, "Loading... 50% Complete");
    CloseLoadingScreen();
}

}  // namespace
