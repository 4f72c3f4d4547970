#include "shell/seams/game_wiring.h"

#include <cstring>

#include "advisors/advisors_seams.h"
#include "advisors/anim_channels.h"
#include "advisors/helpers/helpers_window.h"
#include "advisors/problems/problem_ranking.h"
#include "advisors/tutorial/autopilot.h"
#include "advisors/tutorial/tutorial.h"
#include "advisors/hot_spot.h"
#include "platform/windows/window.h"
#include "quavr/sound_services.h"
#include "shell/announcements/announcement.h"
#include "shell/announcements/announcement_end.h"
#include "shell/audio/audio_settings.h"
#include "shell/audio/game_audio.h"
#include "shell/balloon/balloon.h"
#include "shell/front_end/front_end.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_loop/main_view_setup.h"
#include "shell/savegame/save_game.h"
#include "shell/seams/lesson_routines.h"
#include "shell/seams/panel_hooks.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "shell/seams/window_services_routines.h"
#include "sim/actors/actor_steps.h"
#include "sim/badthings/bad_things.h"
#include "sim/seams/dialog_boxes.h"
#include "sim/seams/disc_keep_alive.h"
#include "sim/seams/seams.h"
#include "sim/tracked/tracked_souls.h"
#include "sim/year/passes.h"
#include "view/cell_redraw.h"
#include "view/tools/control_panel.h"
#include "view/tools/map_tool_mouse.h"
#include "view/tools/panel_seams.h"
#include "view/tools/select_tool.h"
#include "view/tools/status_panel.h"
#include "view/tools/zoning.h"
#include "view/view_seams.h"
#include "windows/graphview/graphview.h"
#include "windows/mapview/macromanager.h"
#include "windows/mapview/mapview.h"
#include "windows/microview/microview.h"
#include "windows/planetview/planet_disaster.h"
#include "windows/planetview/planetview.h"
#include "windows/soulview/soulview.h"
#include "windows/shared/window_services.h"

// Each row names its slot once: the slot's name, an installer and a reader
// of the slot made from it, and the routine.
#define WIRE(slot, routine)                                                  \
    {                                                                        \
        #slot, [] { slot = routine; },                                       \
            [] { return reinterpret_cast<SeamRoutine>(slot); },              \
            reinterpret_cast<SeamRoutine>(routine)                           \
    }

const SeamWire GameSeamWires[] = {
    // The simulation's sounds and music: the game's audio.
    WIRE(SimAudio.playSound, SeamPlaySound),
    WIRE(SimAudio.loadSound, LoadSound),
    WIRE(SimAudio.loadAndLockSound, LoadAndLockSound),
    WIRE(SimAudio.unloadSound, UnloadSound),
    WIRE(SimAudio.playMusicTrack, PlayMusicTrack),
    WIRE(SimAudio.stopMusic, StopMusic),
    WIRE(SimAudio.fadeOutMusic, SeamFadeOut),
    // Its boxes and announcements.
    WIRE(SimDialogs.messageBox, SimMessageBox),
    WIRE(SimDialogs.askBox, SimAskBox),
    WIRE(SimDialogs.showAnnouncement, SimShowAnnouncement),
    // Its painting: the map view.
    WIRE(SimMapPaint.redrawCell, RedrawCellOnMainView),
    WIRE(SimMapPaint.redrawMainView, RequestFullRepaint),
    WIRE(SimMapPaint.presentDirty, WnFlushDirty),
    // The windows it refreshes: the control panel's status, the check marks
    // of the menu, the views after a load, the disaster report.
    WIRE(SimWindows.drawStatusPanel, DrawStatusOf),
    WIRE(SimWindows.followStatusPanel, FollowStatusOf),
    WIRE(SimWindows.drawYear, DrawYear),
    WIRE(SimWindows.drawSinWeightBars, DrawSinWeightBars),
    WIRE(SimWindows.menuItemChecked, MenuChecked),
    WIRE(SimWindows.setMenuItemCheck, SetMenuChecked),
    WIRE(SimWindows.refreshViewsAfterLoad, RefreshViewsAfterLoad),
    WIRE(SimWindows.hidePlanetDisasterReport, PlanetDisasterHide),
    WIRE(SimWindows.drawGraphview, GraphviewDrawFromSimulation),
    WIRE(SimWindows.mapviewRefresh, MapviewRefresh),
    // The Microview refreshed after the world changed.
    WIRE(SimWindows.microviewRefresh, MicroviewRefreshShown),
    WIRE(SimWindows.macromanagerDrawStatus, MacromanagerStatusIfShown),
    // The disc keep-alive, the map tools, a new world's shown cost.
    WIRE(SimDisc.keepAliveRead, DiscKeepAliveRead),
    WIRE(SimTools.holdDragPreview, HoldDragPreview),
    WIRE(SimTools.resetDragState, ResetDragState),
    WIRE(SimTools.pressToolButton, PressPanelButton),
    WIRE(SimTools.showPanelButtonPressed, ShowPanelButtonPressed),
    WIRE(SimWorld.resetShownCost, ResetShownCost),
    // The planet disasters: the report window, the pump and the cursor.
    WIRE(SimPlanetDisaster.report, PlanetDisasterReport),
    WIRE(SimPlanetDisaster.playing, PlanetDisasterPlaying),
    WIRE(SimPlanetDisaster.pumpStep, SimPassPumpStep),
    WIRE(SimPlanetDisaster.setBusyCursor, SetBusyCursor),
    // The tracked souls: the simulation's hooks, the Soulview they redraw,
    // and the pass pump of their visible steps (the disaster report's).
    WIRE(SimTracked.tick, TrackedSoulsTick),
    WIRE(SimTracked.clear, TrackedSoulsClear),
    WIRE(SimTracked.kindsOnSegment, TrackedSoulKindsOnSegment),
    WIRE(SimTracked.walkStep, TrackedSoulWalkStep),
    WIRE(SimTracked.placed, TrackedSoulsPlaced),
    WIRE(SimTracked.leaveRealm, TrackedSoulsLeaveRealm),
    WIRE(SimTracked.segmentPooled, TrackedSoulsSegmentPooled),
    WIRE(SimTracked.markersRelayout, TrackedSoulMarkersRelayout),
    WIRE(TrackedView.redraw, SoulviewRedraw),
    WIRE(TrackedView.status, SoulviewStatusShown),
    WIRE(TrackedView.cleared, SoulviewCleared),
    WIRE(TrackedView.markerShown, SoulviewSetToggle),
    WIRE(TrackedView.pumpStep, SimPassPumpStep),
    // The view's scroll bars: the main window's.
    WIRE(ViewHooks.setScrollRange, SetMainScrollRange),
    WIRE(ViewHooks.setScrollPosition, SetMainScrollPosition),
    // What the control panel reaches of the shell.
    WIRE(PanelShell.showBalloon, ShowPanelBalloon),
    WIRE(PanelShell.openSoulview, OpenSoulview),
    WIRE(PanelShell.wantCursor, WantToolCursor),
    WIRE(PanelShell.gameSpeed, CurrentGameSpeed),
    // What the information windows reach of the shell.
    WIRE(WindowServices.styleTitle, StyleWindowTitle),
    WIRE(WindowServices.showBalloon, ShowBalloon),
    WIRE(WindowServices.menuChecked, MenuChecked),
    WIRE(WindowServices.planetview, Planetview),
    WIRE(WindowServices.playDisasterAnimation, PlayDisasterAnimation),
    WIRE(WindowServices.disasterAnimationPlaying, DisasterAnimationPlaying),
    WIRE(WindowServices.stopDisasterAnimation, StopDisasterAnimation),
    // The shell's own entries for the parts that have landed: the control
    // panel and its tools, the audio, the front end, the Bad Things.
    WIRE(ShellMakers.buildControlPanel, MakeControlPanel),
    WIRE(ShellMakers.audioSettings, AudioSettingsCreate),
    WIRE(ShellTools.currentTool, CurrentToolId),
    WIRE(ShellTools.selectTool, SelectToolOn),
    WIRE(ShellTools.mapToolMouse, MapToolMouse),
    WIRE(ShellTools.zoneRect, ZoneRect),
    WIRE(ShellGame.checkEasterEggKeys, CheckEasterEggKeys),
    WIRE(ShellGame.stopSound, StopSound),
    WIRE(ShellGame.musicPoll, MusicPoll),
    WIRE(ShellGame.stopSpeech, StopSpeech),
    WIRE(ShellGame.playMusicTrack, PlayMusicTrack),
    WIRE(ShellGame.playSpeech, PlaySpeech),
    WIRE(ShellGame.speechPlaying, SpeechPlaying),
    WIRE(ShellGame.runFrontEnd, RunFrontEnd),
    WIRE(ShellGame.startBadThing, StartBadThing),
    // The Planetview: made at start-up, toggled by command 24, its ticks,
    // and what the planet's simulation tells it; its influence pointer.
    WIRE(ShellMakers.planetview, PlanetviewMake),
    WIRE(ShellWindows.planetviewToggle, PlanetviewToggle),
    WIRE(ShellWindows.planetviewRedraw, PlanetviewRedraw),
    WIRE(ShellWindows.planetviewBlinkTick, PlanetviewBlinkTick),
    WIRE(ShellWindows.planetviewRotateTick, PlanetviewRotateTick),
    WIRE(SimWindows.planetviewRedraw, PlanetviewRedraw),
    WIRE(SimWindows.planetviewNewPlanet, PlanetviewNewPlanet),
    WIRE(SimWindows.planetviewReset, PlanetviewSendReset),
    WIRE(SimWindows.planetviewCenterOnSector, PlanetviewCenterOnSector),
    WIRE(SimWindows.planetviewDrawLegend, PlanetviewDrawCurrentLegend),
    WIRE(SimWindows.planetviewSelectSector, PlanetviewSelectSector),
    WIRE(SimWindows.planetviewReleaseModeButtons, PlanetviewReleaseModeButtons),
    WIRE(WindowServices.setCursor, SetWindowCursor),
    // The talking heads: the animation system starts and stops with the
    // game, runs during long repaints, and waits on speech with the frame.
    WIRE(ShellGame.animationInitialize, AnInitializeGame),
    WIRE(ShellGame.animationShutdown, AnShutdownGame),
    WIRE(ViewHooks.animationService, AnService),
    WIRE(AdvisorsHooks.frameUpdate, FrameUpdate),
    WIRE(AdvisorsHooks.viewScrolling, ViewEdgeScrolling),
    // The Microview picture page's hot spot plays its costume on channel 3.
    WIRE(MicroviewHooks.MicroviewHotSpot, AnMicroviewHotSpot),
    // The advisors' window: made at start-up, shown by command 27, ranking
    // the problems while it is open; announcements silence the advisors.
    WIRE(ShellMakers.helpers, CreateHelpersWindow),
    WIRE(ShellWindows.showHelpers, ShowHelpers),
    WIRE(SimWindows.rankProblems, RankProblems),
    WIRE(ShellGame.stopAdvisorSpeech, StopAdvisorSpeech),
    WIRE(ShellGame.allowAdvisorSpeech, AllowAdvisorSpeech),
    WIRE(AdvisorsHooks.styleTitle, StyleWindowTitle),
    WIRE(AdvisorsHooks.showBalloon, ShowBalloon),
    // The lessons: the Tutorial menu starts them; they run the game, save
    // and load it, and reach its windows and the Mapview's zoom.
    WIRE(ShellGame.startTutorial, StartTutorial),
    WIRE(AdvisorsHooks.simStep, LessonSimStep),
    WIRE(AdvisorsHooks.saveGame, SaveFromMainView),
    WIRE(AdvisorsHooks.loadGame, LoadIntoMainView),
    WIRE(AdvisorsHooks.gameWindow, LessonTableWindow),
    WIRE(AdvisorsHooks.mapviewZoom, MapviewZoom),
    WIRE(AdvisorsHooks.gameRunning, GameMainLoopRunning),
    WIRE(AdvisorsHooks.cutAnnouncementSpeech, CutAnnouncementSpeechWithWorld),
};
const int GameSeamWireCount = static_cast<int>(sizeof GameSeamWires / sizeof GameSeamWires[0]);

#undef WIRE

void WireGameSeams() {
    for (const SeamWire& w : GameSeamWires) w.install();
    // The simulation's own table of actor steps, which its reset empties.
    InstallActorSteps();
}

int WireGameSeamsNamed(const char* const prefixes[], int count) {
    int installed = 0;
    for (const SeamWire& w : GameSeamWires) {
        for (int i = 0; i < count; ++i) {
            if (std::strncmp(w.name, prefixes[i], std::strlen(prefixes[i])) != 0) continue;
            w.install();
            ++installed;
            break;
        }
    }
    return installed;
}
