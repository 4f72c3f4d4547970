/*
 * Builds, places, shows and tracks the front end's two sets of bitmap buttons, and runs the title
 * screen around them. The button pointers, the frame surface, the menu mode and both selections
 * live in the shared FrontEnd state. CurrentSet picks the set of the current mode, so the
 * selection functions work on either set. RunTitleMenu draws the picture, waits, builds the
 * buttons and shows the set of the current mode, then idles until FrontEnd.waiting clears. A
 * button that fails to build stays null, and the functions that walk a set skip null entries.
 */
#include "shell/front_end/title_menu.h"

#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/input/mouse.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "platform/widgets/button.h"
#include "platform/windows/window.h"
#include "shell/front_end/front_end.h"
#include "shell/front_end/front_end_audio.h"
#include "sim/seams/sound_ids.h"
#include "view/map_view.h"

namespace {

constexpr int32_t ButtonStyle = BtStyleBitmap;
// The rectangle is the whole two-frame strip: the button takes half its width.
constexpr int32_t StripWidth = 326, ButtonHeight = 44;
// The frame bitmap's corner is drawn this far left of and above the button's top-left corner.
constexpr int32_t FrameLeft = 18, FrameTop = 11;
// The label's colours for font slots 0..3, slot 0 in the lowest byte.
constexpr uint32_t LabelColours = 19u | (26u << 8) | (19u << 16) | (19u << 24);

// PlaceTitleButton picks these by id: 2000..2004 take entries 0..4 here, and 2200..2203 take
// entries 0..3 of the difficulty labels.
const char* const kMainLabels[MainMenuButtonCount] = {"Start a New Game", "Load a Game", "Load a Scenario",
                                                       "Replay Cheesy Intro", "Quit Vantrel"};
const char* const kDifficultyLabels[DifficultyButtonCount] = {"Easy", "Medium", "Hard", "Return to Main Menu"};

// Returns null when there is no main window, the id has no place, the strip resource is empty or
// unloadable, or the button cannot be made. Each failure leaves the caller's slot null.
Window* MakeButton(int32_t id) {
    if (MainWindow == nullptr) return nullptr;
    // From the window's own right and bottom edges: the front end owns the
    // whole window, and the scroll bars the game's window already carries
    // must not move the buttons in.
    TitleButtonPlace place;
    // The place is measured from the last pixel column and row, not from the width and height.
    if (!PlaceTitleButton(id, WnWidth(MainWindow) - 1, WnHeight(MainWindow) - 1, &place)) return nullptr;
    if (RcGetResourceSize(TitleButtonBitmapId) == 0) return nullptr;
    Surface* bitmap = RcLoadBMPResource(TitleButtonBitmapId, nullptr);
    if (bitmap == nullptr) return nullptr;
    const Rect r = {place.x, place.x + StripWidth - 1, place.y, place.y + ButtonHeight - 1};
    Window* button = BtCreateBitmap(MainWindow, &r, id, ButtonStyle, bitmap, 0);
    // Only on this failure is the freshly loaded strip freed here.
    if (button == nullptr) {
        DiFreeSurface(bitmap);
        return nullptr;
    }
    BtSetText(button, place.label, TitleButtonFont, LabelColours, 0);
    return button;
}

// An empty range (count 0) also counts as having none.
bool NoneExists(Window* const* buttons, int count) {
    for (int i = 0; i < count; ++i) {
        if (buttons[i] != nullptr) return false;
    }
    return true;
}

// Builds a set; its first button highlighted, all hidden.
void BuildSet(Window** buttons, int count, int32_t firstId, uint8_t* selection) {
    // Button i gets id firstId + i, so the ids of a set are consecutive and the selection index is
    // id minus firstId.
    for (int i = 0; i < count; ++i) buttons[i] = MakeButton(firstId + i);
    *selection = 0;
    // The highlight matches selection 0; if button 0 failed, no button is highlighted.
    if (buttons[0] != nullptr) BtSetHighlight(buttons[0], 1);
    for (int i = 0; i < count; ++i) {
        if (buttons[i] != nullptr) WnShow(buttons[i], 0);
    }
}

void ShowSet(Window** buttons, int count, uint8_t selection, int show) {
    for (int i = 0; i < count; ++i) {
        Window* b = buttons[i];
        if (b == nullptr) continue;
        WnShow(b, show);
        if (!show) continue;
        // The selected button gets the dotted mark on top of its frame.
        BtDraw(b, BtDrawFrame | BtDrawShow | (i == selection ? BtDrawDotted : 0));
        Surface* frame = FrontEnd.buttonFrame;
        if (frame != nullptr && MainWindow->surface != nullptr) {
            // The frame is blitted straight into the main window's surface after the button is
            // drawn.
            DiBlitTransparent(MainWindow->surface, b->rect.x1 - FrameLeft, b->rect.y1 - FrameTop, frame->width,
                              frame->height, frame, 0, 0, 0);
        }
    }
    // The window is presented once after the whole set is drawn; hiding a set presents nothing.
    if (show) PresentMainWindow(nullptr);
}

// The set of the current menu mode: its buttons, count and selection.
bool CurrentSet(Window*** buttons, int* count, uint8_t** selection) {
    // Any other mode returns false, and every caller then returns without touching a selection.
    if (FrontEnd.menuMode == MenuModeMain) {
        *buttons = FrontEnd.menuButtons;
        *count = MainMenuButtonCount;
        *selection = &FrontEnd.mainSelection;
        return true;
    }
    if (FrontEnd.menuMode == MenuModeDifficulty) {
        *buttons = FrontEnd.difficultyButtons;
        *count = DifficultyButtonCount;
        *selection = &FrontEnd.difficultySelection;
        return true;
    }
    return false;
}

void Highlight(Window* button, int on) {
    if (button != nullptr) BtSetHighlight(button, on);
}

}  // namespace

bool PlaceTitleButton(int32_t id, int32_t right, int32_t bottom, TitleButtonPlace* place) {
    // A window 1280 x 720 gives right 1279 and bottom 719, so halfR is 639 and quarterR is 319.
    // Button 2001 then stands at x 566, 2002 at 1108, and 2003 and 2004 at 238 and 878 with y 656.
    const int32_t halfR = right >> 1, quarterR = right >> 2;
    switch (id) {
    case 2000: *place = {id, kMainLabels[0], 22, 19}; return true;
    case 2001: *place = {id, kMainLabels[1], halfR - 73, 19}; return true;
    case 2002: *place = {id, kMainLabels[2], right - 171, 19}; return true;
    case 2003: *place = {id, kMainLabels[3], quarterR - 81, bottom - 63}; return true;
    case 2004: *place = {id, kMainLabels[4], quarterR + halfR - 80, bottom - 63}; return true;
    case 2200: *place = {id, kDifficultyLabels[0], 22, 19}; return true;
    case 2201: *place = {id, kDifficultyLabels[1], halfR - 73, 19}; return true;
    case 2202: *place = {id, kDifficultyLabels[2], right - 171, 19}; return true;
    // The return button takes the bottom row at 2001's x, below the middle of the three difficulty
    // buttons.
    case 2203: *place = {id, kDifficultyLabels[3], halfR - 73, bottom - 63}; return true;
    default: return false;
    }
}

void BuildFrontEndButtons() {
    // The frame is loaded once and kept until DestroyFrontEndButtons frees it.
    if (FrontEnd.buttonFrame == nullptr && RcGetResourceSize(TitleButtonFrameId) != 0) {
        FrontEnd.buttonFrame = RcLoadBMPResource(TitleButtonFrameId, nullptr);
    }
    // The main set is built only when none of it exists, so repeated calls make no duplicates, and
    // a set with some buttons missing is not retried.
    if (NoneExists(FrontEnd.menuButtons, MainMenuButtonCount)) {
        BuildSet(FrontEnd.menuButtons, MainMenuButtonCount, MainMenuFirstId, &FrontEnd.mainSelection);
    }
    // The difficulty set is built only once the menu is in difficulty mode.
    if (FrontEnd.menuMode == MenuModeDifficulty && NoneExists(FrontEnd.difficultyButtons, DifficultyButtonCount)) {
        BuildSet(FrontEnd.difficultyButtons, DifficultyButtonCount, DifficultyFirstId, &FrontEnd.difficultySelection);
    }
}

void ShowMenuButtons(int show) {
    ShowSet(FrontEnd.menuButtons, MainMenuButtonCount, FrontEnd.mainSelection, show);
}

void ShowDifficultyButtons(int show) {
    ShowSet(FrontEnd.difficultyButtons, DifficultyButtonCount, FrontEnd.difficultySelection, show);
}

void DestroyFrontEndButtons() {
    // Both sets are hidden before the frame and buttons go away; with show 0 nothing is presented.
    ShowMenuButtons(0);
    ShowDifficultyButtons(0);
    DiFreeSurface(FrontEnd.buttonFrame);
    FrontEnd.buttonFrame = nullptr;
    // Each slot is set back to null, so the next BuildFrontEndButtons builds the sets again.
    for (Window*& b : FrontEnd.menuButtons) {
        if (b != nullptr) WnDestroy(b);
        b = nullptr;
    }
    for (Window*& b : FrontEnd.difficultyButtons) {
        if (b != nullptr) WnDestroy(b);
        b = nullptr;
    }
}

void MoveButtonSelection(int forward) {
    Window** buttons = nullptr;
    int count = 0;
    uint8_t* selection = nullptr;
    if (!CurrentSet(&buttons, &count, &selection)) return;
    // Adding count before the modulo keeps going back from 0 in range: with 5 buttons, (0 + 5 - 1)
    // % 5 is 4, and going forward from 4 gives 0.
    Highlight(buttons[*selection], 0);
    *selection = uint8_t(forward ? (*selection + 1) % count : (*selection + count - 1) % count);
    Highlight(buttons[*selection], 1);
}

void SelectFrontEndButton(int32_t id) {
    Window** buttons = nullptr;
    int count = 0;
    uint8_t* selection = nullptr;
    if (!CurrentSet(&buttons, &count, &selection)) return;
    const int32_t first = FrontEnd.menuMode == MenuModeMain ? MainMenuFirstId : DifficultyFirstId;
    // Ids outside the current set are ignored; for example, 2001 in difficulty mode leaves the
    // selection as it is.
    if (id < first || id >= first + count) return;
    Highlight(buttons[*selection], 0);
    *selection = uint8_t(id - first);
    Highlight(buttons[*selection], 1);
}

Window* SelectedFrontEndButton() {
    Window** buttons = nullptr;
    int count = 0;
    uint8_t* selection = nullptr;
    if (!CurrentSet(&buttons, &count, &selection)) return nullptr;
    // This can still be null when that button failed to build.
    return buttons[*selection];
}

void RunTitleMenu() {
    // The title music starts once and keeps playing through switches between sets.
    FrontEndAudio.stopMusic();
    FrontEndAudio.playMusicTrack(SndTitleMusic);
    for (;;) {
        WnFlushInput();
        // A missing or unloadable picture ends the whole front end through FrontEndSkipAll.
        if (RcGetResourceSize(TitlePictureId) == 0) {
            FrontEnd.state = FrontEndSkipAll;
            return;
        }
        Surface* picture = RcLoadBMPResource(TitlePictureId, nullptr);
        if (picture == nullptr) {
            FrontEnd.state = FrontEndSkipAll;
            return;
        }
        if (MainWindow->surface != nullptr) {
            Surface* s = MainWindow->surface;
            GrFillRect(s, 0, 0, s->width, s->height, FrontEndBackground);
        }
        DrawBitmapCentred(picture);
        LoadFrontEndPalette(TitlePaletteId, 0);
        FadeInPalette(FrontEndFadeMs);
        PresentMainWindow(nullptr);
        FrontEndWaitUntil(TmGetMilliseconds() + TitleWaitMs, true);

        // The first pass with no mode yet opens on the main set.
        if (FrontEnd.menuMode == MenuModeNone) FrontEnd.menuMode = MenuModeMain;
        DiFreeSurface(picture);
        LoadFrontEndPalette(TitlePaletteId, 1);
        PresentMainWindow(nullptr);

        BuildFrontEndButtons();
        if (FrontEnd.menuMode == MenuModeMain) ShowMenuButtons(1);
        if (FrontEnd.menuMode == MenuModeDifficulty) ShowDifficultyButtons(1);
        // The cursor is shown only when freshEntry is already set; a pass that follows a set
        // switch comes with it at 0 and skips this.
        if (FrontEnd.freshEntry) CursorShow(1);
        FrontEnd.freshEntry = 1;

        // Input handling runs inside the idle loop until something clears FrontEnd.waiting.
        SysIdleWhile([] { return FrontEnd.waiting != 0; });

        // If freshEntry is still 1, the wait ended with a choice rather than a set switch, so the
        // music stops and the menu returns.
        if (FrontEnd.freshEntry) {
            FrontEndAudio.stopMusic();
            FrontEndAudio.unloadSound(SndTitleMusic);
            return;
        }
        // A button switched the button set: the same picture, the other set.
        FrontEnd.replay = 0;
        // The flags are restored for the next wait, and both sets are hidden so only the new
        // mode's set is shown when the loop draws the picture again.
        FrontEnd.waiting = 1;
        FrontEnd.quit = 0;
        ShowMenuButtons(0);
        ShowDifficultyButtons(0);
    }
}
