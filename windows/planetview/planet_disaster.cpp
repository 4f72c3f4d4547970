/*
 * Builds, fills and drives the disaster report window. The first report, or PlanetDisasterCreate,
 * only builds the window hidden from its bitmap. Later reports clear the text area and, while the
 * menu item is checked, write the headline and the killed and injured lines. They then send the
 * window MsgPlanetDisasterPlay, whose handler starts the animation. The window and its drag live
 * in PlanetDisaster; Background is set only while WnCreate runs, so that MsgCreate can copy the
 * face.
 */
#include "windows/planetview/planet_disaster.h"

#include <cstdio>

#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "view/map_view.h"
#include "windows/shared/window_services.h"
#include "windows/windows_reset.h"

PlanetDisasterState PlanetDisaster;

namespace {

// CloseStyle is the close button's style; FirstPlaceX and FirstPlaceY place the window before
// WnCentre moves it; HelpWidth is the balloon's width.
enum { CloseStyle = 4, FirstPlaceX = 100, FirstPlaceY = 100, HelpWidth = 120 };
enum : uint32_t { TextFont = 500, HeadlineFont = 501 };
enum { TextColour = 19, HeadlineColour = 26, HeadlineShadow = 19, AnimationBackground = 19 };
// The headline is drawn at HeadlineY, and the two text lines are placed upward from LinesBottom;
// HeadlineRight is the right edge of the text rectangle.
enum { HeadlineY = 228, LinesBottom = 272, TextLeft = 18, HeadlineRight = 329 };

// Indexed by type 0 to 9. A type added below DisasterTypeCount without a row gets a null headline
// and animation 0, which WriteReport and Play treat as none.
const struct {
    const char* headline;
    uint32_t animation;
} kDisasters[DisasterTypeCount] = {
    {"FLOOD STRIKES!", 5200},
    {"ASTEROID IMPACTS!", 5201},
    {"PLAGUE STRIKES!", 5202},
    {"TRIBAL CONFLICT!", 5203},
    {"EMPIRE SEEKS EXPANSION!", 5204},
    {"PONTIFF CALLS FOR A CRUSADE!", 5205},
    {"WAR BREAKS OUT!", 5206},
    {"NUCLEAR HOLOCAUST!", 5207},
    {"SENATE APPROVES WAR RESOLUTION!", 5208},
    {"GRAVITY GOES BONKERS!", 5209},
};
// The great flood (type 100) lies outside the table; it has its own headline and reuses the
// flood's animation 5200.
const char* const kGreatFloodHeadline = "It's the mother of all floods!";
constexpr uint32_t kGreatFloodAnimation = 5200;

// The background while the window is being made (see MsgCreate).
Surface* Background = nullptr;

void Build() {
    // A bitmap that is not there would be fatal to load: then there is no report.
    if (MainWindow == nullptr || RcGetResourceSize(PlanetDisasterBitmap) == 0) return;
    Background = RcLoadBMPResource(PlanetDisasterBitmap, nullptr);
    if (Background == nullptr) return;
    // The rectangle is {x1, x2, y1, y2} with both ends inclusive, hence the -1: a face 350 wide
    // spans x 100 to 449.
    Rect r = {FirstPlaceX, FirstPlaceX + Background->width - 1, FirstPlaceY, FirstPlaceY + Background->height - 1};
    Window* window = WnCreate(MainWindow, &r, PlanetDisasterProc, PlanetDisasterWindowFlags, 0);
    // MsgCreate copies the face while WnCreate runs; after that the bitmap is freed and the
    // pointer cleared, so no later MsgCreate blits freed memory.
    DiFreeSurface(Background);
    Background = nullptr;
    if (window == nullptr) return;
    PlanetDisasterWindow = window;
    WnCentre(window);
    if (RcGetResourceSize(PlanetDisasterCloseBitmap) != 0) {
        Surface* close = RcLoadBMPResource(PlanetDisasterCloseBitmap, nullptr);
        Window* button = BtCreateBitmap(window, nullptr, PlanetDisasterCloseButton, CloseStyle, close);
        // When no button was made, nothing else holds the bitmap, so it is freed here.
        if (button == nullptr) DiFreeSurface(close);
        window->closeButton = button;
    }
    WnSetText(window, "Disaster Strikes the Planet!");
    WindowServices.styleTitle(window);
    WindowServices.stopDisasterAnimation();
}

// The font's colour slots 1 and up, kept to be put back.
struct SlotsSet {
    uint32_t font;
    uint8_t saved[FtColourSlots];
    int count;
    SlotsSet(uint32_t f, int first, int second) : font(f), saved{}, count(FtGetColours(f, FtColourSlots, saved)) {
        uint8_t slots[FtColourSlots];
        for (int i = 0; i < FtColourSlots; ++i) slots[i] = saved[i];
        slots[1] = uint8_t(first);
        // A negative second leaves slot 2 as it was; the text font passes -1 and changes only slot
        // 1.
        if (second >= 0) slots[2] = uint8_t(second);
        FtSetColourSlots(font, FtColourSlots, slots);
    }
    ~SlotsSet() { FtSetColourSlots(font, count < FtColourSlots ? count : FtColourSlots, saved); }
};

// Both SlotsSet objects recolour their fonts for the drawing and restore them on return, headline
// first, in reverse order of construction. The previously selected font is restored at the end,
// unless FtSelectFont reported 0.
void WriteReport(Window* window, int type, uint32_t killed) {
    SlotsSet text(TextFont, TextColour, -1);
    SlotsSet headline(HeadlineFont, HeadlineColour, HeadlineShadow);
    const uint32_t previous = FtSelectFont(HeadlineFont);
    const char* title = PlanetDisasterHeadline(type);
    // The text area spans x 16 to 329 and y 223 to 274, the same rectangle that
    // PlanetDisasterReport invalidates.
    Rect across = {DisasterTextX, HeadlineRight, DisasterTextY, DisasterTextY + DisasterTextHeight - 1};
    if (title != nullptr) {
        // The clip is passed by pointer, so each draw gets a fresh copy of across.
        Rect clip = across;
        FtDrawText(window, DisasterTextX, HeadlineY, &across, &clip, title, FtCentre | FtPlainSpaces);
    }
    FtSelectFont(TextFont);
    const int h = FtHeight(TextFont);
    char killedLine[96], injuredLine[96];
    PlanetDisasterLines(type, killed, killedLine, injuredLine, int(sizeof killedLine));
    Rect clip = across;
    // With a font height h of 12, the killed line goes at y 248 and the injured line at 262, that
    // is h + 2 lower.
    FtDrawText(window, TextLeft, LinesBottom - 2 * h, &across, &clip, killedLine, FtPlainSpaces);
    if (injuredLine[0] != 0) {
        clip = across;
        FtDrawText(window, TextLeft, LinesBottom - 2 * h + h + 2, &across, &clip, injuredLine, FtPlainSpaces);
    }
    if (previous != 0) FtSelectFont(previous);
}

// Returns at once for id 0 or while an animation is still playing, so a report that comes during
// playback does not restart it. Otherwise it blanks the animation area, raises and shows the
// window, and plays the animation there.
intptr_t Play(Window* window, uint32_t id) {
    if (id == 0 || WindowServices.disasterAnimationPlaying()) return 0;
    if (window->surface != nullptr) {
        GrFillRect(window->surface, DisasterAnimationX, DisasterAnimationY, DisasterAnimationWidth,
                   DisasterAnimationHeight, AnimationBackground);
    }
    WindowServices.stopDisasterAnimation();
    WnRaise(window);
    WnShow(window, 1);
    WindowServices.playDisasterAnimation(window, id, DisasterAnimationX, DisasterAnimationY);
    return 0;
}

}  // namespace

const char* PlanetDisasterHeadline(int type) {
    if (type == DisasterGreatFlood) return kGreatFloodHeadline;
    return type >= 0 && type < DisasterTypeCount ? kDisasters[type].headline : nullptr;
}

uint32_t PlanetDisasterAnimation(int type) {
    if (type == DisasterGreatFlood) return kGreatFloodAnimation;
    return type >= 0 && type < DisasterTypeCount ? kDisasters[type].animation : 0;
}

// The building call drops its own type and killed. Only reports that find a window draw anything.
void PlanetDisasterReport(int type, uint32_t killed) {
    Window* window = PlanetDisasterWindow;
    if (window == nullptr) {
        Build();
        return;
    }
    if (window->surface != nullptr) {
        // The text area is cleared with the background's own colour there.
        const uint8_t background =
            window->surface->pixels[size_t(DisasterTextY) * size_t(window->surface->pitch) + DisasterTextX];
        GrFillRect(window->surface, DisasterTextX, DisasterTextY, DisasterTextWidth, DisasterTextHeight, background);
    }
    if (!WindowServices.menuChecked(PlanetDisasterMenuItem)) return;
    WriteReport(window, type, killed);
    Rect shown = {DisasterTextX, HeadlineRight, DisasterTextY, LinesBottom + 2};
    WnInvalidate(window, &shown);
    if (window->collapsed) WnSetMinimised(window, 0);
    // p1 carries the animation id (0 for an unknown type, which Play ignores) and p2 carries the
    // type.
    WnSendMessage(window, window, MsgPlanetDisasterPlay, intptr_t(PlanetDisasterAnimation(type)), type);
}

// With a capacity of 0 or less, neither buffer is written, not even the terminator. The injured
// count is drawn between half and twice the killed: 1000 killed gives 500 to 2000. Both bounds are
// capped at INT32_MAX, so 3,000,000,000 killed draws between 1,500,000,000 and 2,147,483,647.
void PlanetDisasterLines(int type, uint32_t killed, char* killedLine, char* injuredLine, int capacity) {
    const size_t n = capacity > 0 ? size_t(capacity) : 0;
    if (n == 0) return;
    injuredLine[0] = 0;
    if (type == DisasterGreatFlood) {
        std::snprintf(killedLine, n, "All but a handful of EMBOs Killed");
        return;
    }
    std::snprintf(killedLine, n, "%s  EMBOs Killed", FormatThousands(killed));
    const int64_t twice = int64_t(killed) * 2, half = int64_t(killed) / 2;
    const int32_t injured = RandomRange(int32_t(half > INT32_MAX ? INT32_MAX : half),
                                        int32_t(twice > INT32_MAX ? INT32_MAX : twice));
    std::snprintf(injuredLine, n, "%s  Injured", FormatThousands(uint32_t(injured)));
}

Window* PlanetDisasterCreate() {
    // A report of type 0 with no window only builds the window; it draws nothing.
    if (PlanetDisasterWindow == nullptr) PlanetDisasterReport(0, 0);
    return PlanetDisasterWindow;
}

// Buttons with any other id get the fallback text. For the collapse button, the text follows the
// parent window's current minimised state.
void PlanetDisasterShowHelp(Window* button) {
    if (button == nullptr || button->parent == nullptr || MainWindow == nullptr) return;
    const int32_t id = int32_t(WgGetId(button));
    const char* text = "I have no idea what this button does.";
    if (id == PlanetDisasterCloseButton) text = "This button CLOSES the window.";
    if (id == WnCollapseButtonId) {
        text = WnIsMinimised(button->parent) ? "This button MAXIMIZES the window" : "This button MINIMIZES the window";
    }
    // The balloon is placed in the main window: the button's centre is taken there.
    int32_t x = (button->rect.x1 + button->rect.x2) / 2, y = (button->rect.y1 + button->rect.y2) / 2;
    WnToScreenPoint(button->parent, &x, &y);
    WnToWindowPoint(MainWindow, &x, &y);
    WindowServices.showBalloon(x, y, HelpWidth, text, 1, 1);
}

// The window acted on is the stored report window rather than the window argument. When no window
// is stored, the play, press and drag-start cases do nothing.
intptr_t PlanetDisasterProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    Window* self = PlanetDisasterWindow;
    switch (message) {
    case MsgCreate:
        // The face goes in before the collapse button keeps what it covers.
        if (Background != nullptr && window->surface != nullptr) {
            DiBlit(window->surface, 0, 0, Background->width, Background->height, Background, 0, 0);
        }
        break;
    case MsgPlanetDisasterPlay:
        if (self == nullptr) return 0;
        Play(self, uint32_t(p1));
        return 0;
    case MsgMouseMove: WnBodyDragMove(&PlanetDisaster.drag, self, int32_t(p1), int32_t(p2)); break;
    case MsgLButtonDown:
        if (self == nullptr) break;
        WnBodyDragStart(&PlanetDisaster.drag, self, int32_t(p1), int32_t(p2), 1);
        break;
    case MsgLButtonUp: WnBodyDragRelease(&PlanetDisaster.drag); break;
    case MsgCaptureLost:
        // A drag whose capture went elsewhere ends as a release would.
        WnBodyDragEnd(&PlanetDisaster.drag);
        break;
    case MsgButtonPressed:
        if (p1 == PlanetDisasterCloseButton && self != nullptr) {
            // Hidden on the press; an animation still playing ends after its
            // frame, so the game does not wait on a picture nobody sees.
            WnShow(self, 0);
            WindowServices.stopDisasterAnimation();
            WnRaise(self);
        }
        break;
    case MsgButtonRightClick: PlanetDisasterShowHelp(window); break;
    case MsgClose:
        if (self == nullptr) break;
        // The window stays for the next report; its animation stops.
        // Forgetting it here would leave it behind hidden, still the one
        // the file commands hide, while the next report only built a new
        // hidden window and showed nothing.
        WindowServices.stopDisasterAnimation();
        WnShow(self, 0);
        // Activation goes back to the Planetview when it is visible, otherwise to the main window.
        if (Window* planetview = WindowServices.planetview(); WnIsVisible(planetview)) WnActivate(planetview);
        else if (MainWindow != nullptr) WnActivate(MainWindow);
        break;
    case MsgDestroy:
        // The stored window is forgotten only when it is the one destroyed, so the next report
        // builds a new window.
        if (window == self) {
            WindowServices.stopDisasterAnimation();
            WnBodyDragEnd(&PlanetDisaster.drag);
            PlanetDisasterWindow = nullptr;
        }
        break;
    default: break;
    }
    // Every message except MsgPlanetDisasterPlay also reaches the default procedure.
    return WnDefaultProc(window, message, p1, p2);
}

int PlanetDisasterPlaying() { return WindowServices.disasterAnimationPlaying(); }

void PlanetDisasterHide() {
    if (WnIsVisible(PlanetDisasterWindow)) WnShow(PlanetDisasterWindow, 0);
}

void PlanetDisasterReset() { ResetRecordAndPadding(PlanetDisaster); }

// The window's records on the windows' reset list (windows/windows_reset.h):
// its record and the background it holds while it is being made.
namespace {

const PlatformStateRecord PlanetDisasterRecords[] = {
    PLATFORM_RECORD_RESET(PlanetDisaster, PlanetDisasterReset),
    PLATFORM_RECORD(Background),
};

}  // namespace

const PlatformModuleReset PlanetDisasterStateRecords = PLATFORM_MODULE(PlanetDisasterRecords, "planet disaster report");
