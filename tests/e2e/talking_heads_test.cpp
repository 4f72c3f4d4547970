// The talking heads in the real game on the headless host: a window with
// the advisors' two panels, Morgrub on channel 1 and Ilvane on channel 2
// (costumes 2003 and 2004 from the generated resource file), each speaking
// a voice line whose markers move the mouth, the window following the
// marker chain as the advisors' window does. Every frame's dirty box lies
// inside its panel, everything outside the boxes stays background, and the
// mouth region differs between markers of different shapes. Frames are
// written to talking-heads-pictures/ in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "advisors/anim_channels.h"
#include "host/headless.h"
#include "platform/windows/window.h"
#include "quavr/sound_services.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/seams/sound_ids.h"
#include "view/map_view.h"
#include "tests/e2e/e2e_support.h"

namespace {

const char* const kPictures = "talking-heads-pictures";
constexpr uint8_t kBackground = 19;
constexpr Rect kPanels[3] = {{0, 0, 0, 0}, {14, 154, 14, 139}, {161, 300, 14, 139}};
constexpr Rect kSpeechBox = {111, 297, 149, 210};
// The mouth's cels relative to each channel's origin.
constexpr Rect kMouth[3] = {{0, 0, 0, 0}, {80 - 16, 80 + 15, 139 - 63, 139 - 45}, {235 - 16, 235 + 15, 139 - 62, 139 - 44}};

struct Frame {
    int channel;
    uint32_t sequence;
    Rect dirty[3];
    std::vector<uint8_t> pixels;
};

struct HeadsRun {
    Window* window = nullptr;
    int width = 0, height = 0;   // of its surface (the window is gone when the run ends)
    int markers[3] = {};
    std::vector<Frame> frames;
    uint32_t shown[3] = {};
    Rect lastDirty[3] = {};
    std::vector<uint8_t> lastPixels;
    int pictures = 0;
    bool spoke[3] = {};
    bool speechEnded[3] = {};
};
HeadsRun R;

// As the advisors' window: marker n + 1 below 65 is Morgrub's sequence,
// else Ilvane's (n - 63); the next marker is armed for that channel.
intptr_t HeadsProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgAnimMarker) {
        const int n = int(p2) + 1;
        const int channel = n < 65 ? 1 : 2;
        const int sequence = n < 65 ? n : n - 64;
        ++R.markers[channel];
        AnArmMarker(channel);
        if (sequence >= 1 && sequence <= 63) AnPlaySequence(channel, uint32_t(sequence));
    }
    return WnDefaultProc(window, message, p1, p2);
}

std::vector<uint8_t> Surface(Window* w) {
    const ::Surface* s = w->surface;
    std::vector<uint8_t> out;
    for (int y = 0; y < s->height; ++y)
        out.insert(out.end(), s->pixels + size_t(y) * size_t(s->pitch), s->pixels + size_t(y) * size_t(s->pitch) + s->width);
    return out;
}

// After every pass: a frame for each channel that drew anew.
void Watch() {
    if (R.window == nullptr) return;
    std::vector<uint8_t> now = Surface(R.window);
    if (now == R.lastPixels) return;
    R.lastPixels = now;
    for (int c = 1; c <= 2; ++c) {
        const AnChannel& ch = Animation.channels[c];
        Frame f{c, ch.shownSequence, {}, now};
        for (int k = 1; k <= 2; ++k) f.dirty[k] = Animation.channels[k].dirty;
        R.frames.push_back(f);
    }
}

void Picture(const std::string& name) {
    if (WriteScreenPicture(kPictures, name)) ++R.pictures;
}

using Step = std::function<bool()>;

Step Watching(Step step) {
    return [step] {
        Watch();
        return step();
    };
}

Step Speak(int channel, uint32_t voice, const char* text) {
    return Settle([channel, voice, text] {
        R.spoke[channel] = true;
        AnSpeak(channel, &kSpeechBox, text, voice, 0);
    });
}

// Waits until the line has ended and the subtitle is gone.
Step UntilSilent(int channel, const std::string& picture) {
    return [channel, picture, pictured = false]() mutable {
        Watch();
        if (!pictured && R.markers[channel] >= 3) {
            Picture(picture + "-speaking");
            pictured = true;
        }
        if (Animation.channels[channel].subtitle != nullptr) return false;
        R.speechEnded[channel] = true;
        Picture(picture + "-after");
        return true;
    };
}

TEST(TalkingHeadsTest, BothAdvisorsSpeakWithMovingMouthsInsideTheirPanels) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    R = HeadsRun{};
    RandomSetSeed(5);
    ShellSeamsReset();
    ScriptedPlayer player;
    player.steps = {
        [] { return GameRunning != 0; },
        Settle([] {
            Rect r = {200, 514, 120, 349};   // right of the control panel
            R.window = WnCreate(MainWindow, &r, HeadsProc, 0, 0);
            ::Surface* s = R.window->surface;
            R.width = s->width;
            R.height = s->height;
            for (int y = 0; y < s->height; ++y) std::fill_n(s->pixels + size_t(y) * size_t(s->pitch), s->width, kBackground);
            WnShow(R.window, 1);
            AnSetSubtitleFont(500);
            const uint32_t demon = AnLoadCostume(2003), angel = AnLoadCostume(2004);
            ASSERT_NE(demon, 0u);
            ASSERT_NE(angel, 0u);
            AnStart(1, R.window, demon, -1, -1, 12, kBackground, 8);
            AnSetDirection(1, 2);
            AnSetPosition(1, 80, 139, R.window);
            AnPlaySequence(1, 1);
            AnStart(2, R.window, angel, -1, -1, 14, kBackground, 8);
            AnSetDirection(2, 2);
            AnSetPosition(2, 235, 139, R.window);
            AnPlaySequence(2, 1);
            WnInvalidate(R.window, nullptr);
        }),
        Watching(Settle([] { Picture("rest"); }, 20)),
        Speak(1, SndNarrationMorgrub + 1, "A whole planet of EMBOs, dying to meet you."),
        UntilSilent(1, "morgrub"),
        Speak(2, SndNarrationIlvane + 5, "Make the good ones happy, and keep the bad ones busy."),
        UntilSilent(2, "ilvane"),
        Watching(Settle([] { Picture("rest-again"); }, 20)),
        [] {
            AnStop(1);
            AnStop(2);
            HlClose();
            return true;
        },
        [] { return ConfirmQuit(); },
    };
    player.maxIdles = 60000;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    EXPECT_TRUE(R.speechEnded[1]);
    EXPECT_TRUE(R.speechEnded[2]);
    EXPECT_GE(R.markers[1], 3) << "Morgrub's mouth did not follow the markers";
    EXPECT_GE(R.markers[2], 3) << "Ilvane's mouth did not follow the markers";
    ASSERT_GT(R.frames.size(), 20u);
    EXPECT_GE(R.pictures, 5);

    // Every frame's dirty box inside its panel (the box ends one past what
    // was drawn), and nothing outside the boxes and the speech box but
    // background.
    for (size_t i = 0; i < R.frames.size(); ++i) {
        const Frame& f = R.frames[i];
        for (int c = 1; c <= 2; ++c) {
            const Rect& d = f.dirty[c];
            if (d.x1 > d.x2) continue;
            EXPECT_GE(d.x1, kPanels[c].x1) << "frame " << i << " channel " << c;
            EXPECT_LE(d.x2, kPanels[c].x2) << "frame " << i << " channel " << c;
            EXPECT_GE(d.y1, kPanels[c].y1) << "frame " << i << " channel " << c;
            EXPECT_LE(d.y2, kPanels[c].y2) << "frame " << i << " channel " << c;
        }
        const int width = R.width, height = R.height;
        int outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto in = [x, y](const Rect& r) { return x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2; };
                const Rect speech = {kSpeechBox.x1, kSpeechBox.x2 + 1, kSpeechBox.y1, kSpeechBox.y2 + 1};
                if (in(f.dirty[1]) || in(f.dirty[2]) || in(speech)) continue;
                outside += f.pixels[size_t(y) * size_t(width) + size_t(x)] != kBackground;
            }
        EXPECT_EQ(outside, 0) << "frame " << i << ": pixels outside the boxes";
    }

    // The mouth region under two markers of different shapes differs.
    for (int c = 1; c <= 2; ++c) {
        std::map<uint32_t, std::vector<uint8_t>> mouths;
        for (const Frame& f : R.frames) {
            if (f.channel != c || f.sequence < 2 || f.sequence > 8) continue;
            std::vector<uint8_t> region;
            const int width = R.width;
            for (int y = kMouth[c].y1; y <= kMouth[c].y2; ++y)
                for (int x = kMouth[c].x1; x <= kMouth[c].x2; ++x) region.push_back(f.pixels[size_t(y) * size_t(width) + size_t(x)]);
            mouths.emplace(f.sequence, region);
        }
        ASSERT_GE(mouths.size(), 2u) << "channel " << c << " showed fewer than two mouth shapes";
        const auto& first = mouths.begin()->second;
        const auto& second = std::next(mouths.begin())->second;
        EXPECT_NE(first, second) << "channel " << c << ": two mouth shapes look the same";
    }
}

}  // namespace
