// The animation channels on the started platform (the generated resource
// file, and fixture costumes in a local one): loading into slots 1..31,
// channels outside 1..3, frame steps at the channel's rate with erase and
// redraw of the dirty box, the idle message after 7 unchanged steps, marker
// delivery, subtitles and their hold, and the Microview's hot spot.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "advisors/advisors_reset.h"
#include "advisors/anim_channels.h"
#include "advisors/costume_interpreter.h"
#include "advisors/costume_table.h"
#include "advisors/hot_spot.h"
#include "platform/app/application.h"
#include "platform/windows/window.h"
#include "tests/advisors/costume_fixture.h"
#include "tests/advisors/generated_cd.h"
#include "tests/platform/win32/platform_test_support.h"

namespace {

// Resource numbers of the file SetUp generates: a two-cel loop, a held cel, and the held costume's
// bytes cut to 20, which ends inside its header.
constexpr uint32_t kLoopCostume = 2100, kStillCostume = 2101, kNoCostume = 2102;
// The window starts as kBackground, so the pixel checks count anything differing from it as drawn.
constexpr uint8_t kBackground = 19, kText = 12;

struct Received {
    int32_t message;
    intptr_t p1, p2;
};
// Only marker and idle messages are kept, so its size counts what the service steps sent since the
// last clear.
std::vector<Received> Messages;

intptr_t RecordingProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgAnimMarker || message == MsgAnimIdle) Messages.push_back({message, p1, p2});
    return WnDefaultProc(window, message, p1, p2);
}

// Two cels in a loop (every step changes) or one cel held (no step changes).
std::string CostumeBytes(bool loop) {
    CostumeSpec s = fixture::Minimal();
    s.entryCount = 256;
    s.colours.clear();   // drawn in the costume's own palette entries 101 and 102
    // Both cels are 4 x 4; placed at (50, 60) they cover x 48..51 and y 56..59, which is why the
    // checks read (50, 57) and the dirty box runs 48..53 by 56..61.
    s.cels = {fixture::Solid(4, 4, 1, -2, -4), fixture::Solid(4, 4, 2, -2, -4)};
    s.streams.clear();
    StreamBuilder b{&s.streams};
    b.Cel(0);
    b.Cel(1);
    // The two costumes differ only in these two fields of the single entry, which make it step
    // between both cels or keep the first.
    s.entries = {{{4, 5, 6, 7}, {{0, uint8_t(loop ? 2 : 3), 0, uint16_t(loop ? 1 : 0)}}}};
    const Bytes bytes = fixture::Write(s);
    return std::string(bytes.begin(), bytes.end());
}

class AnimChannelsTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The cut kNoCostume exists in the file but fails as a costume, unlike number 2999, which
        // the file lacks.
        ASSERT_TRUE(UseGeneratedCd(dir_, ResourceFileBytes({{kLoopCostume, CostumeBytes(true)},
                                                            {kStillCostume, CostumeBytes(false)},
                                                            {kNoCostume, CostumeBytes(false).substr(0, 20)}})))
            << "no generated resource file";
        // Reset runs before SysInitialize and again after SysShutdown, so no slot or channel from
        // another test is seen.
        AdvisorsReset();
        ASSERT_EQ(SysInitialize(), 0);
        ASSERT_EQ(AnInitialize(), 0);
        AnSetSubtitleFont(500);
        Messages.clear();
        // Rect is {x1, x2, y1, y2}: a 200 x 150 window, the area the stopped-channel test scans.
        Rect r = {10, 209, 10, 159};
        window = WnCreate(DesktopWindow, &r, RecordingProc, 0, 0);
        ASSERT_NE(window, nullptr);
        std::memset(window->surface->pixels, kBackground, size_t(window->surface->pitch) * size_t(window->surface->height));
    }
    void TearDown() override {
        AnShutdown();
        SysShutdown();
        AdvisorsReset();
        HeadlessTest::TearDown();
    }
    uint8_t At(int x, int y) const { return window->surface->pixels[size_t(y) * size_t(window->surface->pitch) + size_t(x)]; }
    int CountNot(uint8_t colour, const Rect& r) const {
        int n = 0;
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) n += At(x, y) != colour;
        return n;
    }
    // Runs the costume on channel 1 at (50, 60); the default 8 fps gives the 125 ms period Frame
    // steps by. A failed load is recorded as a failure and 0 is returned.
    int Start(uint32_t costume, uint32_t fps = 8) {
        const uint32_t slot = AnLoadCostume(costume);
        EXPECT_NE(slot, 0u);
        EXPECT_EQ(AnStart(1, window, slot, -1, -1, kText, kBackground, fps), 0);
        EXPECT_EQ(AnSetPosition(1, 50, 60, window), 0);
        return int(slot);
    }
    // One service after the frame period has passed.
    static void Frame(uint32_t ms = 125) {
        // The simulated clock moves before the service, so whether a step happens depends only on
        // ms.
        HlSetTime(HlTime() + ms);
        AnService();
    }
    TempDir dir_;
    Window* window = nullptr;
};

TEST_F(AnimChannelsTest, TheThirtySecondCostumeGetsNoSlot) {
    // Slots run 1..31, so the 32nd load gets 0; HlBoxCount staying 0 shows the refusal raised
    // nothing.
    for (uint32_t slot = 1; slot <= 31; ++slot) EXPECT_EQ(AnLoadCostume(kStillCostume), slot);
    EXPECT_EQ(AnLoadCostume(kStillCostume), 0u);
    EXPECT_EQ(HlBoxCount(), 0);
}

TEST_F(AnimChannelsTest, AMissingCostumeIsAQuietZero) {
    EXPECT_EQ(AnLoadCostume(2999), 0u);
    EXPECT_EQ(HlBoxCount(), 0) << "a missing costume must not be fatal";
    EXPECT_EQ(AnLoadCostume(kStillCostume), 1u);
}

// A resource that is no costume (here one cut inside its header) is refused
// at load: no slot is taken and nothing is kept.
TEST_F(AnimChannelsTest, ABadCostumeIsRefusedAtLoad) {
    EXPECT_EQ(AnLoadCostume(kNoCostume), 0u);
    for (uint32_t slot = 0; slot < CostumeSlotCount; ++slot) EXPECT_EQ(Costumes.data[slot], nullptr) << slot;
    EXPECT_EQ(HlBoxCount(), 0);
    EXPECT_EQ(AnLoadCostume(kStillCostume), 1u) << "the refused costume took no slot";
    // The good costume in slot 1 has its chunks read, so the refusal left the table usable.
    ASSERT_NE(CostumeTableChunks(1), nullptr);
}

TEST_F(AnimChannelsTest, ChannelsOutside1To3AreRefusedAndChangeNothing) {
    Start(kLoopCostume);
    const std::vector<uint8_t> before(window->surface->pixels,
                                      window->surface->pixels + window->surface->pitch * window->surface->height);
    // Channel 4 here and channel 0 below are out of range, and channel 2 below was never given a
    // window; each call returns -1 without drawing.
    EXPECT_EQ(AnPlaySequence(4, 1), -1);
    EXPECT_EQ(AnSetPosition(4, 0, 0, window), -1);
    EXPECT_EQ(AnStart(4, window, 1, -1, -1, 1, 1, 8), -1);
    EXPECT_EQ(AnStart(0, window, 1, -1, -1, 1, 1, 8), -1);
    EXPECT_EQ(AnStop(4), -1);
    EXPECT_EQ(AnSetDirection(1, 4), -1);
    EXPECT_EQ(AnPlaySequence(2, 1), -1) << "a channel without window";
    const std::vector<uint8_t> after(window->surface->pixels,
                                     window->surface->pixels + window->surface->pitch * window->surface->height);
    EXPECT_EQ(before, after);
    // Channel 1 keeps the sequence Start gave it and channel 2 still has no window, so none of the
    // refused calls wrote state.
    EXPECT_EQ(Animation.channels[1].sequence, 1u);
    EXPECT_EQ(Animation.channels[2].window, nullptr);
}

TEST_F(AnimChannelsTest, FramesStepAtTheirRateAndRedrawOnlyTheDirtyBox) {
    Start(kLoopCostume);
    EXPECT_EQ(At(50, 57), 101) << "AnSetPosition draws the frame at once";
    AnService();   // the sequence is not shown yet: a step even before the period
    EXPECT_EQ(Animation.channels[1].shownSequence, 1u);
    // 101 + 1 is the second cel's colour: the loop has moved on one cel.
    EXPECT_EQ(At(50, 57), 101 + 1);
    const uint32_t stepped = Animation.channels[1].lastFrameTime;
    Frame(50);   // within the period: nothing
    EXPECT_EQ(Animation.channels[1].lastFrameTime, stepped);
    EXPECT_EQ(At(50, 57), 102);
    // 50 + 75 ms completes the 125 ms period, so the loop steps back to the first cel.
    Frame(75);
    EXPECT_EQ(At(50, 57), 101);
    const Rect& d = Animation.channels[1].dirty;
    // The box is {X, X + width + 1, Y, Y + height + 1} for the 4 x 4 cel at (48, 56).
    EXPECT_EQ(d.x1, 48);
    EXPECT_EQ(d.x2, 53);
    EXPECT_EQ(d.y1, 56);
    EXPECT_EQ(d.y2, 61);
    // Nothing outside the box was touched.
    EXPECT_EQ(CountNot(kBackground, Rect{0, 199, 0, 55}), 0);
    EXPECT_EQ(CountNot(kBackground, Rect{0, 47, 56, 149}), 0);
}

TEST_F(AnimChannelsTest, SevenUnchangedStepsSendIdleOnceAndTheCountRestarts) {
    Start(kStillCostume);
    AnService();   // the first frame of the sequence is drawn
    // Six unchanged steps after the first drawn frame send nothing.
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_TRUE(Messages.empty());
    // The seventh sends one idle message whose first parameter is the channel, 1.
    Frame();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].message, MsgAnimIdle);
    EXPECT_EQ(Messages[0].p1, 1);
    // The count restarts with the message, so a second idle needs seven more steps.
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(Messages.size(), 1u);
    Frame();
    EXPECT_EQ(Messages.size(), 2u);
}

TEST_F(AnimChannelsTest, MarkersAboveZeroAreDeliveredOnce) {
    Start(kStillCostume);
    // The number is read from the third character on, skipping spaces and stopping at the first
    // non-digit, and kept to 16 bits: "5K7" gives 7, "MK 12b3" gives 12 and 99999 gives 34463; a
    // result of 0 is never delivered.
    const struct {
        const char* marker;
        int32_t number;
    } cases[] = {{"MK5", 5}, {"MK71", 71}, {"MK0", 0}, {"MKx", 0}, {"M", 0}, {"MK 12b3", 12}, {"5K7", 7},
                 {"MK99999", 99999 & 0xFFFF}};
    for (const auto& k : cases) {
        Messages.clear();
        EXPECT_EQ(AnMarkerTrigger(k.marker, 0, 1), k.number) << k.marker;
        // Two services show a marker is delivered once, not on every step.
        AnService();
        AnService();
        if (k.number > 0) {
            ASSERT_EQ(Messages.size(), 1u) << k.marker;
            EXPECT_EQ(Messages[0].message, MsgAnimMarker);
            EXPECT_EQ(Messages[0].p1, 1);
            EXPECT_EQ(Messages[0].p2, k.number);
        } else {
            EXPECT_TRUE(Messages.empty()) << k.marker << " was delivered";
        }
    }
    // Through the engine's host routine: args[1] is the channel.
    Messages.clear();
    const QvWord args[10] = {AnSpeechSlot, 1};
    AnMarkerAction("MK3", args);
    AnService();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].p2, 3);
    // A marker cleared before the next service is never delivered.
    AnMarkerTrigger("MK4", 0, 1);
    AnClearMarker(1);
    Messages.clear();
    AnService();
    EXPECT_TRUE(Messages.empty());
}

TEST_F(AnimChannelsTest, ASubtitleOf25CharactersHoldsForTwoRedrawnFrames) {
    Start(kLoopCostume);
    AnService();
    // Rect is {x1, x2, y1, y2}, so the subtitle box is 98 x 41 pixels.
    const Rect box = {100, 197, 100, 140};
    const char* text = "Twenty-five characters!!!";
    ASSERT_EQ(std::strlen(text), 25u);
    ASSERT_EQ(AnSpeak(1, &box, text, 66000, 0), 0);   // sound is off: the voice is over at once
    EXPECT_GT(CountNot(kBackground, box), 0) << "the subtitle is drawn";
    // A 25-character subtitle stays through the first redrawn frame and goes with the second.
    Frame();
    EXPECT_NE(Animation.channels[1].subtitle, nullptr) << "gone after one redrawn frame";
    EXPECT_GT(CountNot(kBackground, box), 0);
    Frame();
    EXPECT_EQ(Animation.channels[1].subtitle, nullptr);
    EXPECT_EQ(CountNot(kBackground, box), 0) << "the subtitle is erased";
    // A short one goes with the first redrawn frame.
    AnSpeak(1, &box, "Short.", 66000, 0);
    Frame();
    EXPECT_EQ(CountNot(kBackground, box), 0);
}

TEST_F(AnimChannelsTest, VoiceZeroShowsTheTextOnlyAndTheWaitErasesIt) {
    Start(kStillCostume);
    const Rect box = {100, 197, 100, 140};
    AnSpeak(1, &box, "Only words.", 0, 0);
    EXPECT_GT(CountNot(kBackground, box), 0);
    EXPECT_EQ(Animation.channels[1].voice, 0u);
    // Voice 0 plays nothing, so the wait returns 0 at once and takes the subtitle down, erasing
    // its box.
    EXPECT_EQ(AnWaitSpeech(1), 0);
    EXPECT_EQ(CountNot(kBackground, box), 0);
    EXPECT_EQ(Animation.channels[1].subtitle, nullptr);
}

TEST_F(AnimChannelsTest, AStoppedChannelNoLongerDraws) {
    Start(kLoopCostume);
    AnStop(1);
    // Refilled after the stop, so any later drawing would show.
    std::memset(window->surface->pixels, kBackground, size_t(window->surface->pitch) * size_t(window->surface->height));
    Frame();
    Frame();
    EXPECT_EQ(CountNot(kBackground, Rect{0, 199, 0, 149}), 0);
}

TEST_F(AnimChannelsTest, TheHotSpotPlaysCostume2002OnChannel3LoadedOnce) {
    Rect r = {0, 299, 0, 299};
    Window* microview = WnCreate(DesktopWindow, &r, WnDefaultProc, 0, 0);
    ASSERT_NE(microview, nullptr);
    AnMicroviewHotSpot(microview);
    // The hot spot sets up its own channel: position (35, 227), facing 2 and a period of 1000 / 6
    // = 166 ms by integer division.
    const AnChannel& c = Animation.channels[HotSpotChannel];
    EXPECT_EQ(c.window, microview);
    EXPECT_EQ(c.x, 35);
    EXPECT_EQ(c.y, 227);
    EXPECT_EQ(c.facing, 2u);
    EXPECT_EQ(c.sequence, HotSpotSequence);
    EXPECT_EQ(c.framePeriod, 1000u / 6);
    EXPECT_EQ(c.textColour, 10);
    EXPECT_EQ(c.backgroundColour, 0);
    const uint32_t slot = c.costume;
    EXPECT_NE(slot, 0u);
    // Forty more presses keep the slot and leave the next one empty, so the costume was loaded
    // only on the first press.
    for (int press = 0; press < 40; ++press) AnMicroviewHotSpot(microview);
    EXPECT_EQ(Animation.channels[HotSpotChannel].costume, slot);
    EXPECT_EQ(Costumes.data[slot + 1], nullptr) << "repeated presses loaded the costume again";
    // The soul rises: frames differ as the channel steps.
    std::vector<uint8_t> first(microview->surface->pixels, microview->surface->pixels + 300 * 300);
    for (int i = 0; i < 3; ++i) {
        // 200 ms exceeds the 166 ms period, so each service steps the channel.
        HlSetTime(HlTime() + 200);
        AnService();
    }
    std::vector<uint8_t> later(microview->surface->pixels, microview->surface->pixels + 300 * 300);
    EXPECT_NE(first, later);
    WnDestroy(microview);
    EXPECT_EQ(Animation.channels[HotSpotChannel].window, nullptr) << "a freed window is forgotten";
}

}  // namespace
