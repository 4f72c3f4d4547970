// An event announcement in the real game on the headless host: the player
// sets the tempo, Hell's souls pass fifty thousand, and at the year's Hell
// pass the milestone is announced: the map darkened over the whole window,
// the event's picture in the middle, the balloon with its title; the music
// starts and the demon's lines play one after another on the speech slot,
// through the real sound services, engine and the headless sink, each to
// its end; the announcement then waits for the player, and a click on the
// balloon gives the game back and the years go on. Frames are written as
// PNG pictures to announcement/ in the build folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "quavr/engine/quavr.h"
#include "quavr/sound_services.h"
#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/resources/resource.h"
#include "platform/windows/window.h"
#include "shell/announcements/announcement.h"
#include "shell/announcements/announcement_state.h"
#include "shell/balloon/balloon.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/world/world_scalars.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "view/map_view.h"

namespace {

const char* const kPictures = "announcement";
const int32_t kEvent = 910;   // Hell special 5: the first Hell milestone, at 50,000 souls
const uint32_t kMusic = 65629;
const std::vector<uint32_t> kLines = {69135, 69136, 69137, 69138};

struct Watched {
    std::vector<int> announced;
    std::vector<uint32_t> music, lines;
    std::vector<int32_t> stillPlaying;   // tracks on the speech slot as each line starts
    std::vector<uint32_t> startedAt;     // the clock as each line starts
    std::vector<uint32_t> heardAt;       // the sink's captured bytes as each line starts
    uint32_t returnedAt = 0;
    uint32_t heardAtReturn = 0;
    bool returned = false;      // ShowAnnouncement came back with the picture up
    bool activeOnReturn = false;
    int darkened = 0, outside = 0, pictureMatches = 0, pictureSamples = 0;
    bool balloonShown = false;
    bool ended = false, busyAfter = true, procedureBack = false;
    uint32_t yearAtEnd = 0, yearLater = 0;
    int pictures = 0;
};
Watched Seen;

void Picture(const std::string& name) {
    if (WriteScreenPicture(kPictures, name)) ++Seen.pictures;
}

// The simulation's announcement as the game installed it, watched.
void (*gameAnnouncement)(int, uint32_t) = nullptr;
void WatchedAnnouncement(int event, uint32_t timeoutMs) {
    Seen.announced.push_back(event);
    gameAnnouncement(event, timeoutMs);
    Seen.returned = true;
    Seen.returnedAt = HlTime();
    HlAudioCaptured(&Seen.heardAtReturn);
    Seen.activeOnReturn = AnnouncementActive != 0;
}

// The game's own music and speech routines, watched: each is still the
// game's, and the speech poll is left alone.
void (*gameMusic)(uint32_t) = nullptr;
void (*gameSpeech)(uint32_t) = nullptr;
void WatchedMusic(uint32_t id) {
    Seen.music.push_back(id);
    gameMusic(id);
}
void WatchedSpeech(uint32_t line) {
    Seen.lines.push_back(line);
    Seen.stillPlaying.push_back(SoGetSoundParam(AnnouncementSpeechSlot, QvParamPlayCount));
    Seen.startedAt.push_back(HlTime());
    uint32_t heard = 0;
    HlAudioCaptured(&heard);
    Seen.heardAt.push_back(heard);
    gameSpeech(line);
}

// The screen while the announcement waits: outside the picture the map is
// darkened (remap table 1 gives entries 38..47), inside it is the picture.
void LookAtTheScreen() {
    const std::vector<uint8_t> screen = ScreenFrame();
    Surface* picture = RcLoadBMPResource(uint32_t(kEvent), nullptr);
    if (picture == nullptr || screen.empty()) return;
    const int px = (ScreenWidth - picture->width) / 2, py = (ScreenHeight - picture->height) / 2;
    const Rect balloon = Balloon.placed;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            const bool inPicture = x >= px && x < px + picture->width && y >= py && y < py + picture->height;
            const bool inBalloon = x >= balloon.x1 && x <= balloon.x2 && y >= balloon.y1 && y <= balloon.y2;
            const uint8_t c = screen[size_t(y) * ScreenWidth + x];
            if (!inPicture) {
                ++Seen.outside;
                if (c >= 38 && c <= 47) ++Seen.darkened;
            } else if (!inBalloon && (x + y) % 7 == 0) {
                ++Seen.pictureSamples;
                if (c == picture->pixels[(y - py) * picture->pitch + (x - px)]) ++Seen.pictureMatches;
            }
        }
    }
    DiFreeSurface(picture);
}

struct Script : ScriptedPlayer {};

std::vector<std::function<bool()>> Steps() {
    return {
        [] { return GameRunning != 0; },
        [] {
            gameAnnouncement = SimDialogs.showAnnouncement;
            SimDialogs.showAnnouncement = WatchedAnnouncement;
            gameMusic = ShellGame.playMusicTrack;
            ShellGame.playMusicTrack = WatchedMusic;
            gameSpeech = ShellGame.playSpeech;
            ShellGame.playSpeech = WatchedSpeech;
            HlAudioCapture(1);
            SendMenuCommand(CmdDemonicallyFast);
            // Hell's souls pass the first milestone.
            HellRealm.TotalSouls = 60000;
            return true;
        },
        // The lines are spoken while the game's time passes.
        [] {
            HlAdvance(5);
            return Seen.returned && AnnouncementActive != 0;
        },
        [] {
            Seen.balloonShown = WnIsVisible(Balloon.window) != 0;
            LookAtTheScreen();
            Picture("announced");
            return true;
        },
        // The player clicks the balloon.
        [] {
            const Rect b = Balloon.placed;
            HlClick(1, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
            return true;
        },
        [] {
            if (AnnouncementActive) return false;
            Seen.ended = true;
            Seen.busyAfter = ModalBusy != 0;
            Seen.procedureBack = MainWindow != nullptr && MainWindow->procedure == &MainWindowProc;
            Seen.yearAtEnd = GameYear;
            return true;
        },
        [] { return GameYear >= Seen.yearAtEnd + 2; },
        [] {
            Seen.yearLater = GameYear;
            Picture("resumed");
            SimDialogs.showAnnouncement = gameAnnouncement;
            ShellGame.playMusicTrack = gameMusic;
            ShellGame.playSpeech = gameSpeech;
            HlAudioCapture(0);
            HlClose();
            return true;
        },
        [] { return ConfirmQuit(); },
    };
}

TEST(AnnouncementE2e, AMilestoneIsAnnouncedAndTheGameResumesAfterAClick) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Seen = Watched{};
    ShellSeamsReset();
    SimSeamsReset();
    Script script;
    script.steps = Steps();
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &script);
    ShellSeamsReset();
    SimSeamsReset();

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    EXPECT_EQ(Seen.announced, std::vector<int>{kEvent});
    EXPECT_TRUE(Seen.activeOnReturn) << "the lines spoken, the picture waits for the player";
    EXPECT_EQ(Seen.music, std::vector<uint32_t>{kMusic});
    EXPECT_EQ(Seen.lines, kLines) << "the demon's lines in order";
    // Each line was spoken to its end before the next began, and the
    // announcement came back once the last one had ended, long before its
    // two-minute time-out and without a click.
    ASSERT_EQ(Seen.startedAt.size(), kLines.size());
    for (size_t i = 0; i < kLines.size(); ++i) {
        EXPECT_EQ(Seen.stillPlaying[i], 0) << "line " << i << " started while another still played";
        const uint32_t nextAt = i + 1 < kLines.size() ? Seen.startedAt[i + 1] : Seen.returnedAt;
        const uint32_t heardNext = i + 1 < kLines.size() ? Seen.heardAt[i + 1] : Seen.heardAtReturn;
        EXPECT_GE(nextAt - Seen.startedAt[i], 300u) << "line " << i << " was heard for a while";
        EXPECT_GT(heardNext, Seen.heardAt[i]) << "the sink played line " << i;
    }
    EXPECT_LT(Seen.returnedAt - Seen.startedAt.front(), 60000u) << "the lines end, not the time-out";
    EXPECT_TRUE(Seen.balloonShown);
    EXPECT_GT(Seen.darkened, Seen.outside * 9 / 10) << "the map darkened around the picture";
    EXPECT_GT(Seen.pictureSamples, 1000);
    EXPECT_EQ(Seen.pictureMatches, Seen.pictureSamples) << "the picture itself in the middle";
    EXPECT_TRUE(Seen.ended);
    EXPECT_FALSE(Seen.busyAfter);
    EXPECT_TRUE(Seen.procedureBack);
    EXPECT_GE(Seen.yearLater, Seen.yearAtEnd + 2) << "the years go on";
    EXPECT_GE(Seen.pictures, 2);
}

}  // namespace
