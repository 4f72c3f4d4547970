// The front end: everything between start-up and the loading screen. The
// opening animation and the intro cinematic, the title picture and the title
// menu with its difficulty buttons. While it runs it owns the main window
// (its procedure is FrontEndProc) and the palette. Every stage can be cut
// short: a click or a key ends the current stage, Esc skips to the title
// menu.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;

enum FrontEndStage : uint8_t {
    FrontEndRunningStage = 0,   // the current stage plays
    FrontEndEndStage = 1,       // end the current stage
    FrontEndSkipAll = 2,        // skip every stage up to the title menu
};
enum VideoSpeedFlag : uint8_t {
    VideoSlowPresent = 1,   // present every second opening pass; fades become palette changes
    VideoSlowCopy = 2,      // the opening shrinks to one 320 x 200 tile
};
enum FrontEndMenuMode : uint8_t { MenuModeNone = 0, MenuModeMain = 1, MenuModeDifficulty = 3 };

enum : int32_t {
    FrontEndBackground = 19,
    MainMenuButtonCount = 5,
    DifficultyButtonCount = 4,
    MainMenuFirstId = 2000,         // 2000..2004
    DifficultyFirstId = 2200,       // 2200..2203
    OpeningPaletteId = 1201,
    TitlePaletteId = 1205,
    CinematicPaletteId = 1213,
    TitlePictureId = 1204,
    TitleButtonBitmapId = 553,
    TitleButtonFrameId = 1203,
    TitleButtonFont = 501,
    FrontEndFadeMs = 1000,
    TitleWaitMs = 5000,
};

// The front end's state, alive while it runs.
struct FrontEndRecord {
    uint8_t state;           // FrontEndStage
    uint8_t videoSpeed;      // VideoSpeedFlag bits
    intptr_t (*savedProcedure)(Window*, int32_t, intptr_t, intptr_t);   // the main window's, put back at the end
    PaletteEntry* palette;   // FrontEndPalette: what the current stage fades to and from
    uint8_t waiting;         // the title menu waits while 1
    int32_t quit;            // 1 when Quit was chosen and confirmed
    uint8_t replay;          // the whole front end runs again
    uint8_t menuMode;        // FrontEndMenuMode
    uint8_t mainSelection;   // 0..4
    uint8_t difficultySelection;   // 0..3
    uint8_t freshEntry;      // the title menu is entered anew (the pointer must be shown)
    Window* menuButtons[MainMenuButtonCount];
    Window* difficultyButtons[DifficultyButtonCount];
    Surface* buttonFrame;    // bitmap 1203, drawn behind every shown button
    uint8_t running;         // RunFrontEnd is inside its run
};
extern FrontEndRecord FrontEnd;

// Runs the front end on the main window: 1 when the player chose Quit and
// confirmed it, else 0 (a new game with DifficultyVar, or StartSlot set by
// the Load dialog).
int RunFrontEnd();
intptr_t FrontEndProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
// 1 while RunFrontEnd runs.
int FrontEndRunning();
// The state back to its start (no buttons, no palette held).
void FrontEndReset();

// The front end's timed waits. Each pumps at least once; a pump that finds
// no input is followed by a sleep until the next frame is due (the
// deadline, or what the platform's idle pass waits for: SysSleepToNextFrame),
// so an idle front end takes no more of the processor than its frames need.
// Until the deadline has passed; with `endsWithStage`, also until the
// current stage is ended (FrontEndState no longer 0).
void FrontEndWaitUntil(uint32_t deadline, bool endsWithStage);

// The pieces the stages share.
uint8_t MeasureVideoSpeed();
// Frees the previous FrontEndPalette and builds one from palette resource
// `id`; with apply set, entries 10..245 are set from it. 0, or -1 when the
// resource is missing or malformed (FrontEndPalette is then none).
int LoadFrontEndPalette(uint32_t id, int apply);
void FadeOutPalette(uint32_t ms);
void FadeInPalette(uint32_t ms);
// One step of a fade for one channel: a -= v, then count the additions of
// 32 that bring a back to zero or above. 32 steps from a = 0 move a channel
// by exactly v.
int FadeStepCount(int16_t* accumulator, uint8_t value);
// Draws the surface centred in the main window's surface (clipped).
void DrawBitmapCentred(Surface* picture);
// Fills the main window's surface with colour 19 and presents it.
void ClearMainWindow();
// Presents the rectangle of the main window (the whole window for null).
void PresentMainWindow(const Rect* rect);
// Sets entries 10..245 to black.
void BlackPalette();
// The quit question of button 2004, the title button and closing the window.
void AskToQuit();
void EndFrontEnd();
