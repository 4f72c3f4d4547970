/*
 * Runs the Macromanager window: category toggles for each realm, the lock/unlock and auto/manual
 * option pairs, a focus slider and an apply button, all editing the one MacroSetting in
 * Macromanager. Category, option and slider changes each end in MacromanagerDrawStatus. That call
 * counts the setting through CountMacroTiles and stores the quote's cost in MacroCost. Apply
 * checks that stored cost and a fresh quote before executing. MacromanagerCreate returns an
 * existing window instead of making a second one, and MacromanagerOpen resets the setting on every
 * show. MsgDestroy wipes the whole state, so a later create starts over.
 */
#include "windows/mapview/macromanager.h"

#include <cstdio>

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "sim/actions/action_quote.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/numbers.h"
#include "sim/seams/seams.h"
#include "view/map_view.h"
#include "windows/shared/window_parts.h"
#include "windows/shared/window_services.h"
#include "windows/shared/window_text.h"
#include "windows/windows_reset.h"

MacromanagerState Macromanager;

namespace {

// Apply and Close get PushStyle and every other button ToggleStyle (see MakeButton). SliderRight -
// SliderLeft, SliderSpan and KnobRight - KnobLeft are all 217, so the knob moves one pixel for
// each pixel of pointer travel.
enum { ToggleStyle = 132, PushStyle = 4, HelpWidth = 120, SliderHelpWidth = 160, Offset = 20 };
enum { SliderLeft = 65, SliderRight = 282, SliderSpan = 217, KnobLeft = 49, KnobRight = 266, KnobCentre = 157 };
enum { TextColour = 26, LabelShade = 19, StatusFill = 102, BoxFill = 107 };

// The boxes go through the simulation's box seam (the platform's centred
// message box in the game), where tests answer them.

// The background while the window is being made (see MsgCreate).
Surface* Background = nullptr;

struct ButtonPlace {
    int32_t x, y;
    uint32_t bitmap;
};

// Category rows step 24 pixels down from y 95, Hell at x 152 and Heaven at x 176, and row n of
// both realms shares bitmap n + 103. Id 103 gives {152, 143, 105} and id 111 gives {176, 143,
// 105}. The generic rows (108, 116) sit at y 263 with bitmap 110, and ids with no case, such as
// MacroClose, fall to {0, 0, 601}.
ButtonPlace PlaceOf(int id) {
    if (id >= MacroHellFirst && id < MacroHellFirst + 7) return {152, (id - 101) * 24 + 95, uint32_t(id + 2)};
    if (id == MacroHellFirst + 7) return {152, 263, 110};
    if (id >= MacroHeavenFirst && id < MacroHeavenFirst + 7) return {176, (id - 109) * 24 + 95, uint32_t(id - 6)};
    if (id == MacroHeavenFirst + 7) return {176, 263, 110};
    switch (id) {
    case MacroAllHell: return {152, 287, 125};
    case MacroAllHeaven: return {176, 287, 126};
    case MacroApply: return {154, 311, 1301};
    case MacroLock: return {42, 66, 1303};
    case MacroUnlock: return {18, 66, 1304};
    case MacroAuto: return {200, 66, 400};
    case MacroManual: return {176, 66, 1305};
    default: return {0, 0, 601};
    }
}

void MakeButton(Window* window, int id) {
    const ButtonPlace place = PlaceOf(id);
    const int style = id == MacroApply || id == MacroClose ? PushStyle : ToggleStyle;
    // buttons[] is indexed by id - 101, the same index MacroButton reads back.
    Macromanager.buttons[id - MacroButtonFirst] = MakeBitmapButton(window, id, place.x, place.y, place.bitmap, style);
}

void SetPressed(int id, int pressed) {
    // Ids outside 101..124 are ignored; the last argument is 1 only while the button is visible.
    if (Window* button = MacroButton(id)) BtSetState(button, pressed, WnIsVisible(button) ? 1 : 0);
}

void ReleaseAll() {
    for (int id = MacroButtonFirst; id < MacroButtonFirst + MacroButtonCount; ++id) SetPressed(id, 0);
}

MacroSetting& Setting() { return Macromanager.setting; }

// Rect's fields run x1, x2, y1, y2, so callers pass both x bounds before the y bounds.
void Invalidate(int x1, int x2, int y1, int y2) {
    const Rect r = {x1, x2, y1, y2};
    if (Macromanager.window != nullptr) WnInvalidate(Macromanager.window, &r);
}

void Text(int x, int y, const char* text) { WindowText(Macromanager.window, x, y, TextColour, TextColour, text); }

// A category button: its bit, and the realm's "all" button follows.
void Category(int id) {
    // Bits 0..7 are Hell's ids 101..108 and bits 8..15 Heaven's 109..116, so id 110 toggles bit 9
    // and counts as Heaven. The realm's all button is pressed when this toggle completes the
    // realm's mask, and released whenever a bit is cleared.
    const int bit = id - MacroHellFirst;
    MacroSetting& s = Setting();
    s.categories = uint16_t(s.categories ^ (1u << bit));
    const int hell = bit < 8;
    const uint16_t realm = hell ? MacroHellMask : MacroHeavenMask;
    const int all = hell ? MacroAllHell : MacroAllHeaven;
    if ((s.categories & (1u << bit)) != 0) {
        if ((s.categories & realm) == realm) SetPressed(all, 1);
    } else {
        SetPressed(all, 0);
    }
}

void AllOfRealm(int id) {
    MacroSetting& s = Setting();
    const bool hell = id == MacroAllHell;
    const uint16_t realm = hell ? MacroHellMask : MacroHeavenMask;
    const int first = hell ? MacroHellFirst : MacroHeavenFirst;
    // A partly set realm becomes fully set, and only a fully set realm is cleared. With three of
    // Hell's eight bits on, a press sets all eight and presses every Hell button.
    const bool set = (s.categories & realm) != realm;
    s.categories = uint16_t(set ? (s.categories | realm) : (s.categories & ~realm));
    for (int k = 0; k < 8; ++k) SetPressed(first + k, set ? 1 : 0);
    SetPressed(id, set ? 1 : 0);
}

// Lock / unlock and auto / manual: one of each pair at most.
void Option(int id) {
    MacroSetting& s = Setting();
    // The array order matches ids 120..123, so i = id - MacroLock and i ^ 1 is its partner: Auto
    // (122) gives i 2 and other 3, Manual.
    bool* flags[] = {&s.lock, &s.unlock, &s.autoBalance, &s.manualBalance};
    const int i = id - MacroLock, other = i ^ 1;
    *flags[i] = !*flags[i];
    SetPressed(id, *flags[i] ? 1 : 0);
    // Only turning a flag on can clear its partner; turning one off may leave both off.
    if (*flags[i] && *flags[other]) {
        *flags[other] = false;
        SetPressed(MacroLock + other, 0);
    }
}

void Apply() {
    Window* window = Macromanager.window;
    const uint64_t cost = Macromanager.MacroCost;
    const MacroQuote quote = MacroApplyQuery(&MainView, Setting());
    // MacroCost is the cost kept from the last status count, while quote is fresh; either one
    // showing nothing to do ends here. Every early return releases the Apply button.
    if (cost == 0 || quote.refusal == ActionNothingNew) {
        SimDialogs.messageBox("Well, gee...", "This MacroManager setting doesn't affect any structures...", "&Oops.",
                              0);
        SetPressed(MacroApply, 0);
        return;
    }
    if (quote.refusal == ActionTooDear) {
        SimDialogs.messageBox("Nice try...", "You don't have the necessary Pennies to make this sweeping adjustment!",
                              "&Phooey!", 0);
        SetPressed(MacroApply, 0);
        return;
    }
    // The confirmation is asked only while Pennies.high is 0. An askBox answer of 2, the second
    // choice "No!", cancels.
    if (Pennies.high == 0) {
        char text[120];
        std::snprintf(text, sizeof text, "This will cost %s Pennies.  Are you sure?", FormatThousands64(quote.cost));
        if (SimDialogs.askBox("", text, "&Yes\0~&No!\0", 0) == 2) {
            SetPressed(MacroApply, 0);
            return;
        }
    }
    // MacroDone is set before ResetMacroSlider redraws the status, so the status line shows the
    // done message instead of a new count. After executing, every button is released and the
    // setting returns to MacroSetting{}.
    Macromanager.MacroDone = 1;
    CountMacroTiles(1);
    ReleaseAll();
    Setting() = MacroSetting{};
    ResetMacroSlider(window);
}

void ButtonClicked(int id) {
    // MacroDone is cleared first so the status shows a count again after any change. Close and
    // Apply return without redrawing the status here (a successful Apply redraws it through
    // ResetMacroSlider). Ids outside the handled ranges, such as the collapse button's, do
    // nothing.
    Macromanager.MacroDone = 0;
    if (id >= MacroHellFirst && id < MacroAllHell) {
        Category(id);
    } else if (id == MacroAllHell || id == MacroAllHeaven) {
        AllOfRealm(id);
    } else if (id >= MacroLock && id <= MacroManual) {
        Option(id);
    } else if (id == MacroClose) {
        // Close goes through the main window's menu command for the Macromanager item instead of
        // hiding the window here.
        if (MainWindow != nullptr) WnSendMessage(MainWindow, nullptr, MsgMenuCommand, MacromanagerMenuItem, 0);
        return;
    } else if (id == MacroApply) {
        Apply();
        return;
    } else {
        return;
    }
    MacromanagerDrawStatus();
}

void ShowButtonHelp(Window* button) { ButtonBalloon(button, HelpWidth, MacroButtonHelp(int(WgGetId(button)))); }

// True inside x 55..292 and y 13..65, bounds included; a left press there moves the knob instead
// of dragging the window.
bool InSlider(int x, int y) { return !(x < 55 || x > 292 || y < 13 || y > 65); }

}  // namespace

Window* MacroButton(int id) {
    if (id < MacroButtonFirst || id >= MacroButtonFirst + MacroButtonCount) return nullptr;
    return Macromanager.buttons[id - MacroButtonFirst];
}

uint32_t CountMacroTiles(int apply) {
    // Every call refreshes MacroCost from a fresh quote, so each status drawing also updates the
    // cost Apply checks. With apply and a nonzero cost the setting is executed and its count
    // returned, a negative result as 0; otherwise the quote's tile count is returned.
    const MacroQuote quote = MacroApplyQuery(&MainView, Setting());
    Macromanager.MacroCost = quote.cost;
    if (apply && quote.cost != 0) {
        const int done = MacroApplyExecute(&MainView, Setting());
        return done < 0 ? 0 : uint32_t(done);
    }
    return quote.tiles;
}

void MacromanagerDrawStatus() {
    Window* window = Macromanager.window;
    if (window == nullptr || window->surface == nullptr) return;
    Surface* s = window->surface;
    const MacroSetting& m = Setting();
    // The status line and the four value boxes are cleared first, so a setting with neither
    // balance option leaves the percentage boxes empty.
    GrFillRect(s, 15, 336, 257, 22, StatusFill);
    GrFillRect(s, 20, 51, 27, 10, BoxFill);
    GrFillRect(s, 307, 51, 27, 10, BoxFill);
    GrFillRect(s, 70, 68, 80, 20, BoxFill);
    GrFillRect(s, 229, 68, 107, 20, BoxFill);
    char text[96];
    if (m.autoBalance) {
        Text(308, 53, "AUTO");
        Text(20, 53, "AUTO");
    } else if (m.manualBalance) {
        // The focus (0..255) becomes a percentage for the right box and its complement for the
        // left. Focus 128 gives 12800 / 255 = 50, so 50% and 50%; focus 255 gives 100% right and
        // 0% left.
        const int p = m.focus * 100 / 255;
        std::snprintf(text, sizeof text, "%d%%", p);
        Text(308, 53, text);
        std::snprintf(text, sizeof text, "%d%%", 100 - p);
        Text(20, 53, text);
    }
    Invalidate(19, 48, 51, 63);
    Invalidate(307, 336, 51, 63);
    Text(70, 68, m.lock ? "LOCK tiles." : m.unlock ? "UNLOCK tiles." : "IGNORE lock status.");
    Invalidate(68, 146, 67, 88);
    Text(229, 68,
         m.autoBalance     ? "AUTO BALANCE tiles."
         : m.manualBalance ? "MANUALLY BALANCE tiles."
                           : "IGNORE balance status.");
    Invalidate(227, 330, 67, 88);
    if (Macromanager.MacroDone) {
        Text(25, 338, "Done implementing settings...");
    } else {
        // The price line is drawn only when some structure would be affected.
        const uint32_t n = CountMacroTiles(0);
        std::snprintf(text, sizeof text, "This setting would affect %s structures.", FormatThousands(n));
        Text(25, 338, text);
        if (n != 0) {
            std::snprintf(text, sizeof text, "Activating it would cost %s Pennies.",
                          FormatThousands64(Macromanager.MacroCost));
            Text(25, 348, text);
        }
    }
    Invalidate(13, 269, 336, 357);
}

void MacromanagerStatusIfShown() {
    if (Macromanager.window != nullptr && WnIsVisible(Macromanager.window)) MacromanagerDrawStatus();
}

void DrawMacromanagerLabels(Window* window) {
    // Nine rows per realm, 24 pixels apart from y 102, each seven pixels below its button row
    // (PlaceOf starts at 95). The rows are the seven named kinds, then the generic kind, then the
    // all row.
    static const char* const kHell[] = {"ENVY Punishments",  "AVARICE Punishments", "GLUTTONY Punishments",
                                        "SLOTH Punishments", "LUST Punishments",    "WRATH Punishments",
                                        "PRIDE Punishments", "GENERIC Punishments", "ALL PUNISHMENTS!!"};
    static const char* const kHeaven[] = {"CONTENTMENT Rewards", "CHARITY Rewards",      "TEMPERANCE Rewards",
                                          "DILIGENCE Rewards",   "CHASTITY Rewards",     "PEACEFULNESS Rewards",
                                          "HUMILITY Rewards",    "GENERIC Rewards",      "ALL REWARDS!!"};
    for (int i = 0; i < 9; ++i) {
        WindowText(window, 20, 102 + 24 * i, TextColour, LabelShade, kHell[i]);
        WindowText(window, 204, 102 + 24 * i, TextColour, LabelShade, kHeaven[i]);
    }
    MacromanagerDrawStatus();
}

void DrawMacroKnob(Window* window, int x, int y) {
    MacromanagerState& m = Macromanager;
    // Does nothing until both the knob bitmap and its save surface exist, which MacromanagerCreate
    // makes only when the knob resource is present.
    if (window == nullptr || window->surface == nullptr || m.knob == nullptr || m.underKnob == nullptr) return;
    Surface* s = window->surface;
    // The pixels saved under the previous knob are put back first; knobX -1 means no knob is on
    // the face. Passing x -1 removes the knob without drawing a new one and leaves knobY
    // unchanged.
    if (m.knobX != -1) DiBlit(s, m.knobX, m.knobY, m.knob->width, m.knob->height, m.underKnob, 0, 0);
    m.knobX = x;
    if (x != -1) {
        // What lies under the new position is saved before the knob is drawn over it, so the next
        // call can restore it.
        DiBlit(m.underKnob, 0, 0, m.knob->width, m.knob->height, s, x, y);
        m.knobY = y;
        DiBlitTransparent(s, x, y, m.knob->width, m.knob->height, m.knob, 0, 0, 0);
    }
    Invalidate(45, 301, 19, 58);
}

void ResetMacroSlider(Window* window) {
    // KnobCentre 157 is the midpoint of KnobLeft 49 and KnobRight 266, rounded down; the focus
    // itself is not changed here.
    DrawMacroKnob(window, KnobCentre, MacroKnobY);
    MacromanagerDrawStatus();
}

void MacroSliderTo(Window* window, int x) {
    // The pointer is clamped to 65..282, and t is its offset 0..217, scaled by ScaleClamped from
    // span 217 to 255. A t of 0 gives focus 1, so the focus set here is never 0.
    const int t = (x < SliderLeft ? SliderLeft : x > SliderRight ? SliderRight : x) - SliderLeft;
    Setting().focus = t >= 1 ? uint8_t(ScaleClamped(uint32_t(t), SliderSpan, 255)) : 1;
    // The knob's left edge sits 16 pixels left of the pointer, clamped to 49..266: pointer 65 puts
    // it at 49, and pointer 300 at 266.
    const int k = x - 16;
    DrawMacroKnob(window, k < KnobLeft ? KnobLeft : k > KnobRight ? KnobRight : k, MacroKnobY);
    MacromanagerDrawStatus();
}

Window* MacromanagerCreate() {
    if (Macromanager.window != nullptr) return Macromanager.window;
    if (MainWindow == nullptr || RcGetResourceSize(MacromanagerBitmap) == 0) return nullptr;
    // Background is kept at file scope because the window's MsgCreate paints it; it is freed
    // whether WnCreate succeeds or fails.
    Background = RcLoadBMPResource(MacromanagerBitmap, nullptr);
    if (Background == nullptr) return nullptr;
    Rect r = {Offset, Offset + Background->width - 1, Offset, Offset + Background->height - 1};
    Window* window = WnCreate(MainWindow, &r, MacromanagerProc, MacromanagerWindowFlags, 0);
    if (window == nullptr) {
        DiFreeSurface(Background);
        Background = nullptr;
        return nullptr;
    }
    Macromanager.window = window;
    WnSetText(window, "Macromanager");
    for (int id = MacroButtonFirst; id < MacroButtonFirst + MacroButtonCount; ++id) MakeButton(window, id);
    window->closeButton = MacroButton(MacroClose);
    // The labels, and the status they draw, go onto the face before the knob is loaded, so no knob
    // is drawn yet; knobX -1 records that.
    DrawMacromanagerLabels(window);
    if (RcGetResourceSize(MacroKnobBitmap) != 0) Macromanager.knob = RcLoadBMPResource(MacroKnobBitmap, nullptr);
    if (Macromanager.knob != nullptr) {
        Macromanager.underKnob = DiCreateSurface(Macromanager.knob->width, Macromanager.knob->height);
    }
    Macromanager.knobX = -1;
    WindowServices.styleTitle(window);
    WnShow(window, 0);
    DiFreeSurface(Background);
    Background = nullptr;
    return window;
}

void MacromanagerOpen() {
    Window* window = Macromanager.window;
    if (window == nullptr) return;
    ReleaseAll();
    // Manual is pressed and then the setting is rebuilt with manualBalance on, so the button and
    // the flag agree before ResetMacroSlider draws the status.
    SetPressed(MacroManual, 1);
    Setting() = MacroSetting{};
    Setting().manualBalance = true;
    Macromanager.MacroDone = 0;
    ResetMacroSlider(window);
    // It opens where it shows whole, wherever the cascade or a drag left it.
    KeepInsideMainClient(window);
    WnShow(window, 1);
    WnRaise(window);
}

intptr_t MacromanagerProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    MacromanagerState& m = Macromanager;
    Window* self = m.window;
    const int32_t x = int32_t(p1), y = int32_t(p2);
    switch (message) {
    case MsgCreate:
        PutWindowFace(window, Background);
        break;
    case MsgLButtonDown:
        // A press outside the slider starts a body drag of the window. A press inside captures the
        // mouse so the slider keeps following the pointer outside the window, and clears the done
        // flag because the setting changes.
        if (self == nullptr || window != self) break;
        if (!InSlider(x, y)) {
            WnBodyDragStart(&m.drag, self, x, y, 1);
            return 0;
        }
        WnSetCapture(self);
        m.MacroDone = 0;
        m.sliderDrag = 1;
        MacroSliderTo(self, x);
        return 0;
    case MsgMouseMove:
        // During a slider drag every move rescales the focus and redraws the knob and status;
        // otherwise the move goes to the body drag.
        if (m.sliderDrag) {
            MacroSliderTo(self, x);
        } else {
            WnBodyDragMove(&m.drag, self, x, y);
        }
        break;
    case MsgLButtonUp:
        // The release position gets one last MacroSliderTo after the capture is released.
        if (m.sliderDrag) {
            m.sliderDrag = 0;
            if (WnGetCapture() == self) WnReleaseCapture();
            MacroSliderTo(self, x);
        }
        WnBodyDragRelease(&m.drag);
        break;
    case MsgCaptureLost:
        m.sliderDrag = 0;
        WnBodyDragEnd(&m.drag);
        break;
    case MsgRButtonDown:
        // The help area (x 66..281, y 20..58) is narrower than InSlider's press area.
        if (window == self && x > SliderLeft && x < SliderRight && y > 19 && y < 59) {
            WindowBalloon(self, x, y, SliderHelpWidth,
                    "This slider controls the FOCUS of the selected tiles' funding. Sliding to the left will steer the "
                    "focus towards Research, which benefits PERMANENT residents.  Sliding to the right will shift "
                    "the focus to Production, which benefits TEMPORARY residents.");
        }
        break;
    case MsgButtonRightClick: ShowButtonHelp(window); break;
    case MsgButtonClicked: ButtonClicked(int(p1)); break;
    case MsgDestroy:
        // Only the Macromanager's own window frees the knob surfaces and returns the whole state
        // to its defaults. Its window pointer becomes null, so MacromanagerCreate can make the
        // window again.
        if (window == self) {
            WnBodyDragEnd(&m.drag);
            if (m.knob != nullptr) DiFreeSurface(m.knob);
            if (m.underKnob != nullptr) DiFreeSurface(m.underKnob);
            m = MacromanagerState{};
        }
        break;
    default: break;
    }
    // Every message except the two handled left-button presses reaches WnDefaultProc.
    return WnDefaultProc(window, message, p1, p2);
}

void MacromanagerReset() { ResetRecordAndPadding(Macromanager); }

// The window's records on the windows' reset list (windows/windows_reset.h):
// its record and the background it holds while it is being made.
namespace {

const PlatformStateRecord MacromanagerRecords[] = {
    PLATFORM_RECORD_RESET(Macromanager, MacromanagerReset),
    PLATFORM_RECORD(Background),
};

}  // namespace

const PlatformModuleReset MacromanagerStateRecords = PLATFORM_MODULE(MacromanagerRecords, "macromanager");
