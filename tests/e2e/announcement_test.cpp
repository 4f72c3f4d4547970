// An event announcement in the real game on the headless host: the player
// sets the tempo, Hell's souls pass fifty thousand, and at the year's Hell
// pass the milestone is announced: the map darkened over the whole window,
// the event's picture in the middle, the balloon with its title; the music
// starts and the demon's lines play one after another on the speech slot;
// a click on the balloon gives the game back and the years go on. Frames
// are written as PNG pictures to announcement/ in the build folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/application.h"
#include "platform/display.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "shell/announcement.h"
#include "shell/announcement_state.h"
#include "shell/balloon.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/main_window.h"
#include "shell/shell_routines.h"
#include "shell/shell_seams.h"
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
    int playingPolls = 0;       // the speech slot reports each line for a few polls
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
    Seen.activeOnReturn = AnnouncementActive != 0;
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
            // The speech slot as the sound services report it: each line
            // plays for three polls of the announcement's pump.
            ShellGame.playMusicTrack = [](uint32_t id) { Seen.music.push_back(id); };
            ShellGame.playSpeech = [](uint32_t line) {
                Seen.lines.push_back(line);
                Seen.playingPolls = 3;
            };
            ShellGame.speechPlaying = [] { return Seen.playingPolls-- > 0 ? 1 : 0; };
            SendMenuCommand(CmdDemonicallyFast);
            // Hell's souls pass the first milestone.
            HellRealm.TotalSouls = 60000;
            return true;
        },
        [] { return Seen.returned && AnnouncementActive != 0; },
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
