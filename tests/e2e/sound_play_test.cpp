// The real game on the headless host, heard through the audio sink: a road
// dragged with the road tool is heard; the Effects switch of the Audio
// Settings window turned off silences the next road, and its slider does
// not move while the switch is off. Left alone, a new world plays its
// background music, and when the track ends another one follows after the
// gap. Frames are written to sound-play-pictures/ in the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/widgets/button.h"
#include "platform/display/display.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/windows/window.h"
#include "quavr/engine/host_wrappers.h"
#include "quavr/sound_services.h"
#include "shell/audio/audio_settings.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/audio/game_audio.h"
#include "shell/main_loop/game_state.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/seams/sound_ids.h"
#include "tests/e2e/e2e_support.h"
#include "sim/world/world_model.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_blit.h"
#include "view/tools/control_panel.h"
#include "view/tools/tool_state.h"

namespace {

const char* const kPictures = "sound-play-pictures";

int Pictures = 0;
void Picture(const std::string& name) {
    if (WriteScreenPicture(kPictures, name)) ++Pictures;
}

// The sink's output as 16-bit stereo frames.
size_t FramesHeard() {
    uint32_t bytes = 0;
    HlAudioCaptured(&bytes);
    return bytes / 4;
}
// The loudest sample of frames from .. to.
int PeakHeard(size_t from, size_t to) {
    uint32_t bytes = 0;
    const uint8_t* data = HlAudioCaptured(&bytes);
    int peak = 0;
    for (size_t i = from * 4; i + 1 < bytes && i < to * 4; i += 2)
        peak = std::max(peak, std::abs(int(int16_t(data[i] | (data[i + 1] << 8)))));
    return peak;
}

using Step = std::function<bool()>;

// Waits for `ms` of game time, then runs `then`.
Step Wait(uint32_t ms, std::function<void()> then = [] {}) {
    return [ms, then, start = uint32_t(0), started = false]() mutable {
        if (!started) {
            start = HlTime();
            started = true;
        }
        if (HlTime() - start < ms) return false;
        then();
        return true;
    };
}

int RoadTiles(int row) {
    const PlaneScope scope(nullptr, PlaneHeaven);
    int n = 0;
    for (int x = 88; x <= 97; ++x) n += GetGenus(x, row) == GenusRoad ? 1 : 0;
    return n;
}

// A road dragged along a row of Heaven's land near its corner, pointer
// step by step.
void AppendRoadDrag(std::vector<Step>& s, int row) {
    s.push_back(Settle([] {
        const Point p = CentreOf(PanelButton(ToolRoads));
        HlClick(1, p.x, p.y);
    }));
    s.push_back(Settle([row] {
        const Point p = HeavenTile(88, row);
        HlMouseMove(p.x, p.y);
        HlMouseDown(1, p.x, p.y);
    }));
    for (int x = 89; x <= 97; ++x) {
        s.push_back(Settle([x, row] {
            const Point p = HeavenTile(x, row);
            HlMouseMove(p.x, p.y);
        }, 2));
    }
    s.push_back(Settle([row] {
        const Point p = HeavenTile(97, row);
        HlMouseUp(1, p.x, p.y);
    }));
}

struct Heard {
    size_t beforeRoad = 0, afterRoad = 0;
    int quietBefore = -1, roadPeak = -1;
    size_t beforeSecondRoad = 0;
    int secondRoadPeak = -1;
    int switchState = -1, effectsOn = -1, effectsVolume = -1;
    int sliderBefore = -1, sliderAfter = -1, volumeAfterSlider = -1;
    int windowShown = 0;
    int roadTiles = -1, secondRoadTiles = -1;
    int windowClosed = 0;
    int effectsOnAgain = -1, volumeOnAgain = -1, sliderMoved = -1, volumeMoved = -1;
};
Heard Result;

TEST(SoundPlayTest, ARoadIsHeardAndEffectsOffSilencesTheNext) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Result = Heard{};
    RandomSetSeed(11);
    ShellSeamsReset();
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        MusicCountdown = 1000000;   // no music: only the effects are heard
        HlAudioCapture(1);
    }));
    s.push_back(Wait(1000, [] {
        Result.quietBefore = PeakHeard(0, FramesHeard());
        Result.beforeRoad = FramesHeard();
    }));
    AppendRoadDrag(s, 96);
    s.push_back(Wait(1500, [] {
        Result.roadTiles = RoadTiles(96);
        Result.afterRoad = FramesHeard();
        Result.roadPeak = PeakHeard(Result.beforeRoad, Result.afterRoad);
        Picture("road-laid");
    }));
    // The Audio Settings window from its key, the Effects switch clicked off.
    s.push_back(Settle([] { HlPressKey(VkF1 + 8); }));
    s.push_back(Settle([] {
        Window* w = GameWindows[GwAudioSettings];
        Result.windowShown = w != nullptr && WnIsVisible(w) ? 1 : 0;
        const Point p = CentreOf(AudioSettings.switches[3]);
        HlClick(1, p.x, p.y);
    }));
    s.push_back(Settle([] {
        Result.switchState = BtGetState(AudioSettings.switches[3]);
        Result.effectsOn = GameAudio.effectsOn;
        Result.effectsVolume = QvSetGroupVolume(QvGroupEffects, -1);
        Window* slider = AudioSettings.sliders[3];
        Result.sliderBefore = int(WnGetWord(slider, SbWordPosition));
        Rect r = {0, slider->rect.x2 - slider->rect.x1, 0, slider->rect.y2 - slider->rect.y1};
        WnToScreenRect(slider, &r);
        HlClick(1, r.x1 + (r.x2 - r.x1) / 3, (r.y1 + r.y2) / 2);   // the track, left of the thumb
    }));
    s.push_back(Settle([] {
        Result.sliderAfter = int(WnGetWord(AudioSettings.sliders[3], SbWordPosition));
        Result.volumeAfterSlider = QvSetGroupVolume(QvGroupEffects, -1);
        Picture("effects-off");
        // Closed with its close button at its top-left corner.
        Rect r = {0, 0, 0, 0};
        WnToScreenRect(AudioSettings.window, &r);
        HlClick(1, r.x1 + 6, r.y1 + 6);
    }));
    s.push_back(Settle([] {
        Result.windowClosed = WnIsVisible(AudioSettings.window) ? 0 : 1;
        Result.beforeSecondRoad = FramesHeard();
    }));
    AppendRoadDrag(s, 93);
    s.push_back(Wait(1500, [] {
        Result.secondRoadTiles = RoadTiles(93);
        Picture("second-road");
        Result.secondRoadPeak = PeakHeard(Result.beforeSecondRoad, FramesHeard());
    }));
    // Open again: Effects on restores the volume, and the slider moves.
    s.push_back(Settle([] { HlPressKey(VkF1 + 8); }));
    s.push_back(Settle([] {
        const Point p = CentreOf(AudioSettings.switches[3]);
        HlClick(1, p.x, p.y);
    }));
    s.push_back(Settle([] {
        Result.effectsOnAgain = GameAudio.effectsOn;
        Result.volumeOnAgain = QvSetGroupVolume(QvGroupEffects, -1);
        Window* slider = AudioSettings.sliders[3];
        Rect r = {0, slider->rect.x2 - slider->rect.x1, 0, slider->rect.y2 - slider->rect.y1};
        WnToScreenRect(slider, &r);
        HlClick(1, r.x1 + (r.x2 - r.x1) / 3, (r.y1 + r.y2) / 2);
    }));
    s.push_back(Settle([] {
        Result.sliderMoved = int(WnGetWord(AudioSettings.sliders[3], SbWordPosition));
        Result.volumeMoved = QvSetGroupVolume(QvGroupEffects, -1);
        Picture("effects-on-slider-moved");
        HlClose();
    }));
    s.push_back([] { return ConfirmQuit(); });

    ScriptedPlayer player;
    player.steps = s;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    ShellSeamsReset();
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;

    EXPECT_EQ(Result.quietBefore, 0) << "nothing plays before the road";
    EXPECT_GT(Result.afterRoad, Result.beforeRoad + 22050) << "the device played on";
    EXPECT_EQ(Result.roadTiles, 10) << "the road was laid";
    EXPECT_GT(Result.roadPeak, 1000) << "the road tool's effect is heard";
    EXPECT_EQ(Result.windowShown, 1);
    EXPECT_EQ(Result.switchState, 0);
    EXPECT_EQ(Result.effectsOn, 0);
    EXPECT_EQ(Result.effectsVolume, 0);
    EXPECT_EQ(Result.sliderBefore, 127);
    EXPECT_EQ(Result.sliderAfter, 127) << "a slider does not move while its switch is off";
    EXPECT_EQ(Result.volumeAfterSlider, 0);
    EXPECT_EQ(Result.windowClosed, 1);
    EXPECT_EQ(Result.secondRoadTiles, 10) << "the second road was laid";
    EXPECT_EQ(Result.secondRoadPeak, 0) << "silence after Effects off";
    EXPECT_EQ(Result.effectsOnAgain, 1);
    EXPECT_EQ(Result.volumeOnAgain, 127) << "the remembered volume back";
    EXPECT_LT(Result.sliderMoved, 127) << "with its switch on the slider moves";
    EXPECT_EQ(Result.volumeMoved, Result.sliderMoved) << "and sets the effects' volume";
    EXPECT_EQ(Pictures, 4);
}

// The background music over time: which track is current at each poll, and
// what the sink played meanwhile.
struct Listened {
    std::vector<uint32_t> tracks;      // each new current track, in order
    std::vector<size_t> startFrames;   // where in the output each began
    std::vector<size_t> endFrames;     // where each ended (current went to 0)
    uint32_t lastSeen = 0;
    uint32_t doneAt = 0;
};
Listened Music;

void ListenStep() {
    const uint32_t current = GameAudio.currentTrack;
    if (current != Music.lastSeen) {
        if (current != 0) {
            Music.tracks.push_back(current);
            Music.startFrames.push_back(FramesHeard());
        } else {
            Music.endFrames.push_back(FramesHeard());
        }
        Music.lastSeen = current;
    }
}

TEST(SoundPlayTest, ANewWorldPlaysItsMusicAndAnotherTrackFollowsWhenItEnds) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Music = Listened{};
    RandomSetSeed(5);
    ShellSeamsReset();
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] { HlAudioCapture(1); }));
    // Until a second track has played for five seconds (at most six minutes).
    s.push_back([] {
        ListenStep();
        if (Music.tracks.size() >= 2 && Music.doneAt == 0) Music.doneAt = HlTime() + 5000;
        const bool done = Music.doneAt != 0 && HlTime() >= Music.doneAt;
        if (done || HlTime() > 6 * 60 * 1000) {
            Picture("music");
            HlClose();
            return true;
        }
        return false;
    });
    s.push_back([] { return ConfirmQuit(); });

    ScriptedPlayer player;
    player.steps = s;
    player.maxIdles = 2000000;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    ShellSeamsReset();
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(player.next, player.steps.size());

    ASSERT_GE(Music.tracks.size(), 2u) << "a second track followed the first";
    ASSERT_GE(Music.endFrames.size(), 1u);
    const uint32_t first = Music.tracks[0], second = Music.tracks[1];
    for (uint32_t t : {first, second}) {
        EXPECT_GE(t, SndBackgroundMusic);
        EXPECT_LT(t, SndBackgroundMusic + SndBackgroundMusicCount);
    }
    EXPECT_NE(first, second) << "the track that ended is not chosen again";
    // Heard: the first track while it played, silence in the gap, then the
    // second.
    const size_t start1 = Music.startFrames[0], end1 = Music.endFrames[0], start2 = Music.startFrames[1];
    EXPECT_GT(end1, start1 + 10 * 22050) << "the first track played for a while";
    EXPECT_GT(PeakHeard(start1, end1), 2000) << "the first track is heard";
    EXPECT_GT(start2, end1 + 25 * 22050) << "the gap of 30 s before the next track";
    EXPECT_LT(PeakHeard(end1 + 22050, start2), 50) << "silence in the gap";
    EXPECT_GT(PeakHeard(start2, FramesHeard()), 2000) << "the second track is heard";
    std::printf("tracks %u then %u; the first from %.1f s to %.1f s, the second from %.1f s\n", first, second,
                start1 / 22050.0, end1 / 22050.0, start2 / 22050.0);
}

}  // namespace

namespace {

// Without an audio device the game starts, plays and quits, silent.
TEST(SoundPlayTest, WithoutAnAudioDeviceTheGameRunsSilent) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    HlSetAudioDevice(0, 0);
    RandomSetSeed(11);   // the world of the first test, whose row 96 is land
    ShellSeamsReset();
    static int roads = -1, started = -1;
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    AppendRoadDrag(s, 96);
    s.push_back(Wait(20000, [] {   // the music's first poll passes too
        roads = RoadTiles(96);
        started = SoundServices.initialised;
        HlClose();
    }));
    s.push_back([] { return ConfirmQuit(); });
    ScriptedPlayer player;
    player.steps = s;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    ShellSeamsReset();
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(player.next, player.steps.size());
    EXPECT_EQ(roads, 10);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(HlAudio().opens, 0);
}

}  // namespace
