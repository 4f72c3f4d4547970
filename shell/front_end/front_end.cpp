/*
 * Drives the front end on the main window. RunFrontEnd swaps in FrontEndProc and reads or measures
 * the video speed flags. It then loops through the opening animation, the intro cinematic and the
 * title menu until no replay is asked for, and EndFrontEnd puts the window procedure, palette and
 * sounds back. Every stage shares the FrontEnd record: the input handlers write its state,
 * waiting, quit, replay and menuMode fields, and the stages read them between timed waits in
 * FrontEndWaitUntil. Palette fades step each channel with an accumulator from FadeStepCount, and
 * become a single palette change on slow video or when memory runs out.
 */
#include "shell/front_end/front_end.h"

#include <cstdlib>
#include <cstring>

#include "platform/input/keyboard.h"
#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/widgets/button.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/heap/heap.h"
#include "platform/ini/ini.h"
#include "platform/input/mouse.h"
#include "platform/display/palette_effects.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "shell/front_end/front_end_audio.h"
#include "shell/main_loop/game_palette.h"
#include "shell/front_end/intro_cinematic.h"
#include "shell/front_end/opening_animation.h"
#include "shell/seams/shell_seams.h"
#include "shell/front_end/title_menu.h"
#include "sim/seams/sound_ids.h"
#include "sim/world/realm.h"
#include "view/map_view.h"
#include "view/tools/drag_state.h"
#include "sim/state_record.h"
#include "shell/savegame/save_dialog.h"

FrontEndRecord FrontEnd = {};

namespace {

constexpr int PaletteFirst = 10, PaletteCount = 236;
constexpr int FadeSteps = 32;
constexpr int SpeedRepeats = 50;
constexpr uint32_t SlowCopyMs = 2500, SlowPresentMs = 3625;

const char* const YesNo = "&Yes\0~&No\0";

// The keys the front end answers (virtual-key codes).

// The sounds the front end may have left loaded, in the order they go.
constexpr uint32_t kEndSounds[] = {SndOpeningMusic, SndCinematicMusic, SndTitleMusic,     SndCinematicReveal,
                                   SndCinematicRise, SndCinematicHit,   SndCinematicRumble};

void SetEntries(const PaletteEntry* palette) { DiSetPalette(palette, PaletteFirst, PaletteCount); }

// 32 steps from `from` towards `to` (sign +1 rising from black, -1 falling
// to black), each ms / 32 long; stops where it is when the stage ends.
void RunFade(PaletteEntry* working, int16_t* accumulators, int sign, uint32_t ms) {
    const PaletteEntry* target = FrontEnd.palette;
    for (int step = 0; step < FadeSteps; ++step) {
        // ms >> 5 splits the fade into 32 steps: 1000 ms gives 31 ms a step. The deadline is taken
        // before the step's work, so that work counts toward the step's time.
        const uint32_t deadline = TmGetMilliseconds() + (ms >> 5);
        // All 256 working entries move, though SetEntries passes only entries 10..245 on to the
        // display.
        for (int entry = 0; entry < 256; ++entry) {
            uint8_t* channels[3] = {&working[entry].r, &working[entry].g, &working[entry].b};
            const uint8_t values[3] = {target[entry].r, target[entry].g, target[entry].b};
            for (int c = 0; c < 3; ++c) {
                // Each channel keeps its own accumulator in a 3 x 256 block: red at 0..255, green
                // at 256..511 and blue at 512..767. Over 32 steps the counts add up to exactly the
                // target value, so a fade up from black ends on the target and a fade down from
                // the target ends at 0.
                const int count = FadeStepCount(&accumulators[c * 256 + entry], values[c]);
                *channels[c] = uint8_t(*channels[c] + sign * count);
            }
        }
        SetEntries(working);
        PresentMainWindow(nullptr);
        FrontEndWaitUntil(deadline, false);
        if (FrontEnd.state != FrontEndRunningStage) return;
    }
}

// The two working buffers of a fade; false (and FrontEndState 2) without memory.
bool TakeFadeBuffers(PaletteEntry** working, int16_t** accumulators) {
    *working = static_cast<PaletteEntry*>(HeMalloc(256 * sizeof(PaletteEntry)));
    *accumulators = static_cast<int16_t*>(HeMalloc(3 * 256 * sizeof(int16_t)));
    if (*working != nullptr && *accumulators != nullptr) {
        std::memset(*accumulators, 0, 3 * 256 * sizeof(int16_t));
        return true;
    }
    HeFree(*working);
    HeFree(*accumulators);
    *working = nullptr;
    *accumulators = nullptr;
    // With SkipAll set, FadeInPalette and PlayIntroCinematic return at once, and the front end
    // goes on to the title menu without fading.
    FrontEnd.state = FrontEndSkipAll;
    return false;
}

void BeginFrontEnd() {
    FrontEndReset();
    FrontEnd.running = 1;
    CursorForceShow(1);
    FrontEnd.state = FrontEndRunningStage;
    // The old procedure is kept in the record so that EndFrontEnd can put it back. From here on,
    // the main window's messages go to FrontEndProc.
    FrontEnd.savedProcedure = WnSetProc(MainWindow, FrontEndProc);
    WnShow(MainWindow, 1);
    WnRaise(MainWindow);
    WnActivate(MainWindow);
}

void SetDifficulty(int32_t id) {
    // Ids 2200..2202 become difficulties 1..3: 2201 - 2199 = 2.
    ChooseDifficulty(id - (DifficultyFirstId - 1));
    FrontEnd.waiting = 0;
    FrontEnd.quit = 0;
    FrontEnd.replay = 0;
}

// A start-up Load dialog: a chosen slot ends the title menu's wait.
void OpenLoadDialog(int kind) {
    const int chosen = LoadGameDialogOpenAtStart(kind);
    // A cancelled dialog (0) keeps the title menu waiting, while a chosen slot ends the wait
    // without quitting.
    FrontEnd.waiting = chosen ? 0 : 1;
    FrontEnd.quit = 0;
    FrontEnd.replay = 0;
}

void ButtonClicked(Window* window, int32_t id) {
    (void)window;
    switch (id) {
    case MainMenuFirstId:   // Start a New Game: the difficulty buttons come
        // Replay together with SkipAll makes RunFrontEnd loop again with its stages skipped up to
        // the title menu, which then comes up in difficulty mode. freshEntry 0 marks the menu as
        // not entered anew.
        FrontEnd.state = FrontEndSkipAll;
        FrontEnd.waiting = 0;
        FrontEnd.quit = 0;
        FrontEnd.replay = 1;
        FrontEnd.menuMode = MenuModeDifficulty;
        FrontEnd.freshEntry = 0;
        break;
    case MainMenuFirstId + 1: OpenLoadDialog(SaveKindGame); break;
    case MainMenuFirstId + 2: OpenLoadDialog(SaveKindScenario); break;
    // Replay with RunningStage plays the stages again from the opening animation, with the menu
    // hidden.
    case MainMenuFirstId + 3:   // Replay Cheesy Intro
        FrontEnd.waiting = 0;
        FrontEnd.quit = 0;
        FrontEnd.replay = 1;
        FrontEnd.state = FrontEndRunningStage;
        FrontEnd.menuMode = MenuModeNone;
        break;
    case MainMenuFirstId + 4: AskToQuit(); break;
    case DifficultyFirstId:
    case DifficultyFirstId + 1:
    case DifficultyFirstId + 2: SetDifficulty(id); break;
    case DifficultyFirstId + 3:   // Return to Main Menu
        ShowDifficultyButtons(0);
        FrontEnd.waiting = 0;
        FrontEnd.quit = 0;
        FrontEnd.replay = 1;
        FrontEnd.state = FrontEndSkipAll;
        FrontEnd.menuMode = MenuModeMain;
        FrontEnd.freshEntry = 0;
        break;
    default: break;
    }
}

// The menu counts as shown only in the main and difficulty modes, and only then do Tab, arrows,
// Enter and button presses move or pick a button.
bool MenuShown() { return FrontEnd.menuMode == MenuModeMain || FrontEnd.menuMode == MenuModeDifficulty; }

void KeyUp(Window* window, int32_t key) {
    switch (KbNamedKey(uint32_t(key))) {
    // Shift+Tab moves the selection back (0) and Tab moves it forward (1).
    case KbKeyTab: MoveButtonSelection(ShiftHeld ? 0 : 1); break;
    case KbKeyEnter:
        if (MenuShown()) {
            Window* button = SelectedFrontEndButton();
            if (button != nullptr) {
                // Enter pressed the button on key down (BtSetState with 1). On key up it is set
                // with 0, and its id is posted as MsgButtonClicked for ButtonClicked.
                BtSetState(button, 0, 1);
                WnPostEvent(window, window, MsgButtonClicked, WnGetWord(button, BtWordId), 0);
            }
        } else {
            FrontEnd.state = FrontEndEndStage;
        }
        break;
    case KbKeyEscape: FrontEnd.state = FrontEndSkipAll; break;
    case KbKeyArrowLeft: MoveButtonSelection(0); break;
    case KbKeyArrowRight: MoveButtonSelection(1); break;
    // Any key not named above ends the current stage, just as a left click does.
    default: FrontEnd.state = FrontEndEndStage; break;
    }
}

// The low 8 bits of a decimal number as "%d" reads it (blanks, a sign,
// digits), taken from the whole number however long it is: the flags of
// "4294967299" are 3. No number gives 0.
uint8_t LowByteOfNumber(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    uint32_t low = 0;
    // Masking after each digit keeps low within 0..255, and (a * 10 + d) mod 256 depends only on a
    // mod 256, so the result is the full number's low byte. For "300": 3, then 30, then 300 & 255
    // = 44.
    for (; *text >= '0' && *text <= '9'; ++text) low = (low * 10 + uint32_t(*text - '0')) & 0xFF;
    // A negative number gives the two's-complement low byte: -1 gives 255 and -256 gives 0.
    return uint8_t(negative ? (256 - low) & 0xFF : low);
}

}  // namespace

void FrontEndWaitUntil(uint32_t deadline, bool endsWithStage) {
    // Taking the difference as a signed value makes a deadline already passed count as negative,
    // even across a wrap of the counter.
    auto left = [deadline] { return int32_t(deadline - TmGetMilliseconds()); };
    for (;;) {
        const bool input = SysPumpFindsInput() != 0;
        if (endsWithStage && FrontEnd.state != FrontEndRunningStage) return;
        if (left() <= 0) return;
        // When input was found, the loop pumps again without sleeping, so a burst of messages is
        // drained before any sleep.
        if (input) continue;
        // A sleep that reaches the deadline ends the wait: the frame is due.
        SysSleepToNextFrame(uint32_t(left()));
        if (left() <= 0) return;
    }
}

int FadeStepCount(int16_t* accumulator, uint8_t value) {
    // Starting from 0 with value 100: -100 needs four 32s, giving a count of 4 and a = 28. The
    // next step gives 28 - 100 = -72, which needs three 32s and leaves a = 24. a always stays
    // within 0..31.
    int16_t a = int16_t(*accumulator - value);
    int count = 0;
    while (a < 0) {
        a = int16_t(a + 32);
        ++count;
    }
    *accumulator = a;
    return count;
}

void FrontEndReset() {
    ResetRecord(FrontEnd);
    // The title menu starts out waiting, and freshEntry 1 marks its first entry.
    FrontEnd.waiting = 1;
    FrontEnd.freshEntry = 1;
    FrontEnd.menuMode = MenuModeNone;
}

int FrontEndRunning() { return FrontEnd.running; }

void ClearMainWindow() {
    if (MainWindow == nullptr || MainWindow->surface == nullptr) return;
    Surface* s = MainWindow->surface;
    GrFillRect(s, 0, 0, s->width, s->height, FrontEndBackground);
    PresentMainWindow(nullptr);
}

void PresentMainWindow(const Rect* rect) {
    if (MainWindow != nullptr) WnInvalidate(MainWindow, rect);
}

void BlackPalette() {
    PaletteEntry black[256] = {};
    SetEntries(black);
}

int LoadFrontEndPalette(uint32_t id, int apply) {
    // The old palette is freed first, so a failed load leaves none. The next fade in or fade out
    // then sets SkipAll.
    HeFree(FrontEnd.palette);
    FrontEnd.palette = nullptr;
    const uint32_t size = RcGetResourceSize(id);
    if (size == 0) return -1;
    void* resource = RcLoadResource(id);
    if (resource == nullptr) return -1;
    FrontEnd.palette = PfLoadPaletteWithCycles(nullptr, resource, size);
    HeFree(resource);
    if (FrontEnd.palette == nullptr) return -1;
    if (apply) SetEntries(FrontEnd.palette);
    return 0;
}

void FadeOutPalette(uint32_t ms) {
    if (FrontEnd.palette == nullptr) {
        FrontEnd.state = FrontEndSkipAll;
        return;
    }
    PaletteEntry* working = nullptr;
    int16_t* accumulators = nullptr;
    // A fade out runs only while the stage is playing, presents are fast and both buffers could be
    // had. Otherwise the palette goes black at once.
    if (FrontEnd.state == FrontEndRunningStage && (FrontEnd.videoSpeed & VideoSlowPresent) == 0 &&
        TakeFadeBuffers(&working, &accumulators)) {
        // The fade starts from the stage's palette, which is set again first, so each step moves
        // down from the colours on screen.
        std::memcpy(working, FrontEnd.palette, 256 * sizeof(PaletteEntry));
        SetEntries(working);
        RunFade(working, accumulators, -1, ms);
        HeFree(working);
        HeFree(accumulators);
        return;
    }
    BlackPalette();
}

void FadeInPalette(uint32_t ms) {
    if (FrontEnd.state == FrontEndSkipAll) return;
    if (FrontEnd.palette == nullptr) {
        FrontEnd.state = FrontEndSkipAll;
        return;
    }
    PaletteEntry* working = nullptr;
    int16_t* accumulators = nullptr;
    // On fast video the fade in resets the state to running, so an EndStage left over from the
    // last stage does not cut it short. On slow video the palette is set in one change.
    if ((FrontEnd.videoSpeed & VideoSlowPresent) == 0) {
        FrontEnd.state = FrontEndRunningStage;
        if (TakeFadeBuffers(&working, &accumulators)) {
            std::memset(working, 0, 256 * sizeof(PaletteEntry));
            BlackPalette();
            RunFade(working, accumulators, +1, ms);
            HeFree(working);
            HeFree(accumulators);
            return;
        }
    }
    SetEntries(FrontEnd.palette);
}

void DrawBitmapCentred(Surface* picture) {
    if (MainWindow == nullptr || MainWindow->surface == nullptr || picture == nullptr) return;
    Surface* s = MainWindow->surface;
    // Centring uses halves: a 320 x 200 picture on a 640 x 480 surface lands at (160, 140).
    int32_t x = (s->width >> 1) - (picture->width >> 1), y = (s->height >> 1) - (picture->height >> 1);
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    // Width and height are clipped to what fits right of and below the corner. Because the corner
    // is clamped to 0, a picture larger than the surface shows its top-left part.
    const int32_t w = picture->width < s->width - x ? picture->width : s->width - x;
    const int32_t h = picture->height < s->height - y ? picture->height : s->height - y;
    DiBlit(s, x, y, w, h, picture, 0, 0);
}

uint8_t MeasureVideoSpeed() {
    char value[80];
    // A Video Settings string found in the ini file takes the place of the measurement.
    if (IniGetString(value, sizeof value, "Video Settings") != nullptr) {
        // The low 8 bits of the number are the flags; no number gives 0.
        return LowByteOfNumber(value);
    }
    if (MainWindow == nullptr || MainWindow->surface == nullptr) return 0;
    Surface* screen = MainWindow->surface;
    Surface* offscreen = DiCreateSurface(screen->width, screen->height);
    if (offscreen == nullptr) return 0;
    ClearMainWindow();
    LoadFrontEndPalette(OpeningPaletteId, 1);
    GrFillRect(offscreen, 0, 0, offscreen->width, offscreen->height, FrontEndBackground);
    uint32_t start = TmGetMilliseconds();
    // Fifty full-surface copies time the blit, and fifty presents of the top-left corner time the
    // present. 1 is added to each elapsed time.
    for (int i = 0; i < SpeedRepeats; ++i) DiBlit(screen, 0, 0, screen->width, screen->height, offscreen, 0, 0);
    const uint32_t copyMs = TmGetMilliseconds() - start + 1;
    // The fields are x1, x2, y1, y2, all inclusive, so the corner is at most 320 x 200 pixels.
    const Rect corner = {0, ScreenWidth < 319 ? ScreenWidth : 319, 0, ScreenHeight < 199 ? ScreenHeight : 199};
    start = TmGetMilliseconds();
    for (int i = 0; i < SpeedRepeats; ++i) PresentMainWindow(&corner);
    const uint32_t presentMs = TmGetMilliseconds() - start + 1;
    DiFreeSurface(offscreen);
    uint8_t flags = 0;
    // 2500 ms over 50 copies is 50 ms a copy, and 3625 ms over 50 presents is 72.5 ms a present.
    // Going above either sets its flag.
    if (copyMs > SlowCopyMs) flags |= VideoSlowCopy;
    if (presentMs > SlowPresentMs) flags |= VideoSlowPresent;
    return flags;
}

void AskToQuit() {
    // Only answer 1 (Yes) acts; any other answer leaves the front end as it was.
    if (ShellQuestions.ask("", "Do You Really Want To Quit?", YesNo) == 1) {
        FrontEnd.waiting = 0;
        FrontEnd.quit = 1;
        FrontEnd.replay = 0;
        // A player who has said Yes does not sit through the rest of the
        // animations: they end as Esc ends them, and the title menu returns
        // as soon as it has shown its buttons.
        FrontEnd.state = FrontEndSkipAll;
    }
}

intptr_t FrontEndProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    switch (message) {
    case MsgButtonPressed:
        if (MenuShown()) SelectFrontEndButton(int32_t(p1));
        break;
    // A left click anywhere ends the current stage.
    case MsgLButtonUp: FrontEnd.state = FrontEndEndStage; break;
    case MsgKeyDown:
        if (KbNamedKey(uint32_t(p1)) == KbKeyEnter && MenuShown()) {
            Window* button = SelectedFrontEndButton();
            if (button != nullptr) BtSetState(button, 1, 1);
        }
        break;
    case MsgKeyUp: KeyUp(window, int32_t(p1)); break;
    case MsgButtonClicked: ButtonClicked(window, int32_t(p1)); break;
    case MsgTitleButton:
    // The title button and a close request both ask the question rather than quitting outright.
    case MsgAppClose: AskToQuit(); break;
    default: break;
    }
    // Every message also goes on to the default procedure after the front end has handled it.
    return WnDefaultProc(window, message, p1, p2);
}

void EndFrontEnd() {
    // Music, the listed sounds and each narration line of both voices are stopped and unloaded,
    // whichever stage was the last to run.
    FrontEndAudio.stopMusic();
    for (uint32_t id : kEndSounds) {
        FrontEndAudio.stopSound(id);
        FrontEndAudio.unloadSound(id);
    }
    for (uint32_t i = 0; i < SndNarrationIlvaneCount; ++i) {
        FrontEndAudio.stopSound(SndNarrationIlvane + i);
        FrontEndAudio.unloadSound(SndNarrationIlvane + i);
    }
    for (uint32_t i = 0; i < SndNarrationMorgrubCount; ++i) {
        FrontEndAudio.stopSound(SndNarrationMorgrub + i);
        FrontEndAudio.unloadSound(SndNarrationMorgrub + i);
    }
    HeFree(FrontEnd.palette);
    FrontEnd.palette = nullptr;
    DestroyFrontEndButtons();
    ClearMainWindow();
    ReloadGamePalette(0);
    PresentMainWindow(nullptr);
    // This puts back the procedure that BeginFrontEnd saved. The saved pointer is then cleared, so
    // a second EndFrontEnd does not set it again.
    if (MainWindow != nullptr && FrontEnd.savedProcedure != nullptr) WnSetProc(MainWindow, FrontEnd.savedProcedure);
    FrontEnd.savedProcedure = nullptr;
    // Input left over from the front end is flushed so that it does not reach the game view.
    WnFlushInput();
    GameViewActive = 1;
}

int RunFrontEnd() {
    if (MainWindow == nullptr) return 0;
    BeginFrontEnd();
    // The speed is measured once per run, before any stage, and every pass of the loop reads this
    // value.
    FrontEnd.videoSpeed = MeasureVideoSpeed();
    FrontEnd.state = FrontEndRunningStage;
    do {
        WnFlushInput();
        FrontEnd.replay = 0;
        FrontEnd.waiting = 1;
        FrontEnd.quit = 0;
        CursorShow(0);
        ShowMenuButtons(0);
        ShowDifficultyButtons(0);
        PlayOpeningAnimation();
        FadeOutPalette(FrontEndFadeMs);
        PlayIntroCinematic();
        FadeOutPalette(FrontEndFadeMs);
        RunTitleMenu();
        // A replay clears the screen so that the next pass starts on the background colour.
        if (FrontEnd.replay) ClearMainWindow();
    } while (FrontEnd.replay);
    CursorShow(0);
    EndFrontEnd();
    // quit is read before running is cleared, and it is the only result RunFrontEnd returns.
    const int quit = FrontEnd.quit;
    FrontEnd.running = 0;
    return quit;
}
