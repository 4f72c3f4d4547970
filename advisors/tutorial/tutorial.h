// The lessons: the advisors explain one subject while the autopilot plays a
// prepared world. The player's game is saved to slot 200 first and comes
// back when the lesson ends or the player interrupts it; the windows the
// lesson hid come back as they were. Menu commands 37..44 start lessons
// 1..8; lesson 9 is started from code only.
#pragma once

#include <cstdint>

struct Window;

enum {
    LessonCount = 9,
    LessonWorldBase = 9999,          // lesson n's world is slot 9999 + n
    LessonTempSlot = 200,
    LessonLayerCount = 3,            // the layer toggles 23, 24, 25
    LessonFirstLayerButton = 23,
    LessonWindowRows = 18,
    LessonSettlePassLimit = 64,      // frames spent waiting for the zoom and the turn
};
// The game's windows by their row in the game's window table.
enum LessonWindowRow {
    LrGraphview = 0,
    LrMicroview = 1,
    LrControlPanel = 4,
    LrHelpers = 5,
    LrMapview = 7,
    LrPlanetview = 9,
    LrMacromanager = 10,
};
// A lesson's own flags on a window (the announcements keep theirs in the
// game's table, so one arriving during a lesson cannot take these).
enum : uint32_t { LwHidden = 1, LwCollapsed = 2, LwPositionSaved = 4 };

struct LessonInfo {
    int number;
    const char* title;
    int32_t world;
};
extern const LessonInfo Lessons[LessonCount];

struct LessonWindowRecord {
    uint32_t flags;
    Window* window;
    int32_t savedX, savedY;
};

struct LessonTile {
    uint32_t plane, x, y;
};

// How the player's view and the two windows a lesson moves stood when it
// began, to be given back as they were.
struct LessonPlaces {
    uint32_t saved;                        // 1 once a lesson has noted them
    uint32_t zoomShift, magnify;           // the main view's zoom
    int32_t scrollX, scrollY;              // its scroll
    uint32_t plane;                        // its selected plane
    int32_t panelX, panelY;                // the control panel's place
    int32_t helpersX, helpersY;            // the advisors' window's place
};

struct TutorialState {
    uint32_t TempGameSaved = 0;               // slot 200 holds the player's game
    LessonTile LessonReturnTile = {};         // under the main view's centre at the start
    LessonPlaces places = {};                 // the view and the moved windows at the start
    uint32_t LayerWasHidden[LessonLayerCount] = {};
    uint32_t CloseMicroviewAfter = 0;         // set by lesson 7
    LessonWindowRecord Windows[LessonWindowRows] = {};
    uint32_t lessonStamp = 0;                 // ConversationStamp when the lesson began
    int32_t running = 0;                      // the lesson being played, 0 none
    uint8_t playerModified = 0;               // the player's unsaved-changes flag at the start
    // Shows the "All Done!" box (tests watch it); null: the in-game message box.
    int (*box)(const char* title, const char* text, const char* labels) = nullptr;
};
extern TutorialState Tutorial;
void TutorialReset();

// n >= 1 starts lesson n (a number without a lesson, or a lesson already
// running, does nothing); n = 0 stops the advisors and brings the player's
// game back.
void StartTutorial(int n);
// Runs lesson n to its end; StartTutorial's.
void TutorialLesson(int n);
// The windows back as they were before the lesson.
void RestoreWindowsAfterLesson();
// The player's zoom, scroll and plane, and the places of the control panel
// and the advisors' window, noted at a lesson's start and given back.
void NoteLessonPlaces();
void RestoreLessonView();
void RestoreLessonWindowPlaces();
// The Planetview, Mapview, Macromanager and Graphview buttons of the control
// panel and their Window-menu items follow the windows' visibility.
void SyncWindowButtons();
// Hides every visible window but the control panel, noting how to bring it
// back (the lesson's start).
void HideWindowsForLesson();

// The game's window of a table row (null when none).
Window* LessonGameWindow(int row);
