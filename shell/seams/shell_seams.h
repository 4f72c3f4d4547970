// What the shell calls in parts of the game that come with later work: the
// information windows, the control panel and the map tools, the front end,
// the About box, the tutorials and the advisors, the game's audio and the
// Planetview's ticks.
//
// Rules of these seams:
// - Every entry has a default that does nothing: a window maker makes no
//   window (the menu commands that toggle it then do nothing), a dialog
//   reports "nothing done", the current tool is 0, the music poll keeps its
//   countdown. The game starts and runs with nothing installed. The saved
//   games and their dialogs are the shell's own and called directly
//   (shell/savegame/save_dialog.h, save_game.h).
// - The game main wires the routines that exist (WireGameSeams,
//   shell/seams/game_wiring.h) before its start-up; tests that start the game up
//   themselves assign their own. ShellSeamsReset puts every default back.
// - Entries that may be absent altogether (the front end) are null by
//   default and tested before use.
#pragma once

#include <cstdint>

struct Window;
struct MapView;

// The game's own windows by their row in WindowTable (shell/main_loop/game_state.h).
enum GameWindowId {
    GwGraphview = 0,
    GwMicroview = 1,
    GwChooser = 2,
    GwSoulview = 3,
    GwControlPanel = 4,
    GwHelpers = 5,
    GwTutorialText = 6,   // never created
    GwMapview = 7,
    GwBalloon = 8,
    GwPlanetview = 9,
    GwMacromanager = 10,
    GwSpare = 11,         // never created
    GwAbout = 12,
    GwDisaster = 13,      // the planet disaster report, made hidden at start-up
    GwAudioSettings = 14,
    GameWindowCount = 15,
};

// The windows the game main makes at start-up, hidden, as children of the
// main window (which they may read as MainWindow). Each maker returns its
// window or null. The About box and the planet disaster report are the
// game's own from the start (AboutBoxOpen, PlanetDisasterCreate). buildControlPanel makes the control panel with its 37
// buttons pressed as the start-up wants them and the structure chooser,
// storing both in GameWindows; it returns 0, or -1 when the panel or the
// chooser cannot be made (start-up then fails).
struct ShellWindowMakers {
    Window* (*soulview)();
    Window* (*mapview)();
    Window* (*planetview)();
    Window* (*helpers)();
    Window* (*macromanager)();
    Window* (*audioSettings)();
    Window* (*graphview)();
    Window* (*microview)();
    Window* (*aboutBox)();
    int (*buildControlPanel)();
    Window* (*planetDisaster)();
};
extern ShellWindowMakers ShellMakers;

// The windows' own routines that the menu commands, keys and refreshes call.
struct ShellWindowHooks {
    void (*showHelpers)(int show);               // the advisors speak up or fall silent
    void (*macromanagerOpen)();
    void (*planetviewToggle)();
    void (*planetviewRedraw)(int force);
    void (*planetviewBlinkTick)();               // once per main-loop pass
    void (*planetviewRotateTick)();              // on the 125 ms tick, unless busy
    void (*refreshGraphview)();
    void (*soulviewRedraw)();
    void (*openSoulview)();                      // creates it on first use, else shows and raises it
    void (*microviewOpenAt)(int x, int y, MapView* view);
    int (*creditsRunning)();                     // the About box's roll runs (CreditsRunningNow)
    void (*creditsTick)();                       // CreditsTick
};
extern ShellWindowHooks ShellWindows;

// The control panel's map tools as the main window drives them (the drag
// preview's eraser and the rotate buttons are the view's: ViewHooks).
struct ShellToolHooks {
    int (*currentTool)();                        // 0 = none
    void (*selectTool)(MapView* view, int tool);
    // Draws (tool), erases (-tool) or commits (new x given as -x - 1) a
    // drag; non-zero when the drag changed.
    int (*mapToolMouse)(Window* window, MapView* view, int startX, int startY, int oldX, int oldY, int newX,
                        int newY, int tool);
    // The one-tile hover highlight: mode 0 removes, 1 draws.
    void (*zoneRect)(Window* window, MapView* view, int x1, int y1, int x2, int y2, int mode, int tool);
};
extern ShellToolHooks ShellTools;

// The rest of the game: the talking heads' animation system, tutorials and
// advisors, Bad Things, the easter-egg keys, the game's audio.
struct ShellGameHooks {
    void (*animationInitialize)();
    void (*animationShutdown)();
    // The front end: 0 when the player goes on to play, 1 when they quit.
    // Null while the game has none: it starts as if a file had been named.
    int (*runFrontEnd)();
    void (*startTutorial)(int lesson);           // 1..10
    void (*allowAdvisorSpeech)();
    void (*startBadThing)(int id);               // 0..7
    void (*checkEasterEggKeys)(int character);
    void (*stopSpeech)();                        // the speech slot 199
    void (*stopSound)(uint32_t id);
    int32_t (*musicPoll)(int32_t countdown);     // the new countdown
    // The announcements' sound: a music track started, a voice line streamed
    // on the speech slot 199 (priority 127, the voice buffer), whether that
    // slot still plays, and the advisors silenced before an announcement.
    void (*playMusicTrack)(uint32_t id);
    void (*playSpeech)(uint32_t line);
    int (*speechPlaying)();
    void (*stopAdvisorSpeech)();
};
extern ShellGameHooks ShellGame;

// The questions the shell asks: the in-game message box, centred, without
// time-out; the answer from 1, 0 when no box could be shown. The default
// is AskWithMessageBox; tests script answers here.
struct ShellQuestionHooks {
    int (*ask)(const char* title, const char* text, const char* labels);
};
extern ShellQuestionHooks ShellQuestions;
int AskWithMessageBox(const char* title, const char* text, const char* labels);

// Every table above back to its defaults.
void ShellSeamsReset();
