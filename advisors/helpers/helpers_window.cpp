// The advisors' window: made once, hidden; shown with the advisors started,
// hidden or collapsed with them stopped. Its procedure drags the window by
// its body, explains its buttons, starts talks and drives the advisors'
// mouths from the voice lines' markers.
#include "advisors/helpers/helpers_window.h"

#include "advisors/advisors_seams.h"
#include "advisors/anim_channels.h"
#include "advisors/problems/problem_ranking.h"
#include "platform/display/display.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "quavr/sound_services.h"
#include "sim/numbers/random.h"
#include "view/map_view.h"

HelpersState Helpers;

void HelpersReset() { Helpers = HelpersState{}; }

namespace {

// Fps is the frame rate handed to AnStart for both advisors.
enum { PushStyle = 4, LabelColours = 0x131A13, HelpWidth = 120, DemonText = 12, AngelText = 14, Fps = 8 };
const char kTitle[] = "Morgrub and Ilvane";
// The panels and the strip, cleared to the channels' background.
const Rect kDemonPanel = {14, 154, 14, 139};
const Rect kAngelPanel = {161, 300, 14, 139};
const Rect kSpeechBox = {111, 297, 149, 210};

// Returns null when the bitmap is missing, fails to load, or the button cannot be made. The skin
// is freed here only when no button was made.
Window* MakeButton(Window* parent, int id, int32_t x, int32_t y, uint32_t bitmap, int show) {
    if (RcGetResourceSize(bitmap) == 0) return nullptr;
    Surface* skin = RcLoadBMPResource(bitmap, nullptr);
    if (skin == nullptr) return nullptr;
    // The whole two-frame width: the button takes one frame of it.
    const Rect r = {x, x + skin->width - 1, y, y + skin->height - 1};
    Window* button = BtCreateBitmap(parent, &r, id, PushStyle, skin, show);
    if (button == nullptr) DiFreeSurface(skin);
    return button;
}

void StyleTitle(Window* window) {
    if (AdvisorsHooks.styleTitle != nullptr) AdvisorsHooks.styleTitle(window);
}

// Ids HelpersFirstProblem to HelpersFirstProblem + 4 become rows 0 to 4; for example
// HelpersFirstProblem + 2 advises on row 2.
void ButtonClicked(int id) {
    if (id == HelpersClose) {
        StopAdvisorSpeech();
        // The menu's handler hides the window, clears the check mark and
        // stops the advisors.
        if (MainWindow != nullptr) WnSendMessage(MainWindow, nullptr, MsgMenuCommand, HelpersMenuCommand, 0);
        return;
    }
    if (id >= HelpersFirstProblem && id < HelpersFirstProblem + 5) AdviseOnProblem(id - HelpersFirstProblem);
}

// The window goes (the game's end): its handles and its buttons' with it,
// so that a window made later never reaches them.
void Forget(Window* window) {
    HelpersState& h = Helpers;
    // Only the current advisors' window clears the state, so destroying any other window leaves it
    // alone.
    if (window == nullptr || window != h.HelpersWindow) return;
    // Any drag in progress is ended before the handle goes.
    WnBodyDragEnd(&h.drag);
    h.HelpersWindow = nullptr;
    for (Window*& b : h.HelpersButtons) b = nullptr;
    // After this the ranking no longer labels buttons that are gone.
    ProblemRanking.labelButton = nullptr;
}

// What both procedures do with the channels' messages; 1 when it was one.
bool ChannelMessage(int32_t message, intptr_t p1, intptr_t p2) {
    // A marker comes in p2; an idle message names its channel in p1.
    switch (message) {
    case MsgAnimMarker: HelpersLipSync(int32_t(p2)); return true;
    case MsgAnimIdle: HelpersIdleGesture(int32_t(p1)); return true;
    case MsgAnimStop: HelpersStopTalking(); return true;
    default: return false;
    }
}

}  // namespace

// The advisor faces direction 2, stands at y 139 (the panels' bottom edge) and starts sequence 1.
void StartAdvisor(int channel, uint32_t costume, uint8_t text, int32_t x) {
    Window* w = Helpers.HelpersWindow;
    AnStart(channel, w, costume, -1, -1, text, HelpersBackground, Fps);
    AnSetDirection(channel, 2);
    AnSetPosition(channel, x, 139, w);
    AnPlaySequence(channel, 1);
}

Window* CreateHelpersWindow() {
    HelpersState& h = Helpers;
    // The window is made only once; later calls return it.
    if (h.HelpersWindow != nullptr) return h.HelpersWindow;
    if (MainWindow == nullptr || RcGetResourceSize(HelpersFaceBitmap) == 0) return nullptr;
    Surface* face = RcLoadBMPResource(HelpersFaceBitmap, nullptr);
    if (face == nullptr) return nullptr;
    AnSetSubtitleFont(HelpersFont);
    const Rect& c = MainWindow->clientRect;
    // The window's size comes from the face bitmap, and it sits HelpersBottomGap above the bottom
    // of the main window's client area.
    const int32_t top = c.y2 - face->height - HelpersBottomGap;
    Rect r = {HelpersX, HelpersX + face->width - 1, top, top + face->height - 1};
    Window* w = WnCreate(MainWindow, &r, HelpersProc, HelpersWindowFlags, 0);
    if (w == nullptr) {
        DiFreeSurface(face);
        return nullptr;
    }
    h.HelpersWindow = w;
    WnSetText(w, kTitle);
    if (w->surface != nullptr) DiBlit(w->surface, 0, 0, face->width, face->height, face, 0, 0);
    h.HelpersButtons[0] = MakeButton(w, HelpersClose, 0, 0, HelpersCloseBitmap, 1);
    // Problem button k sits at x 14 and y 145 + k x HelpersButtonPitch. All five are made hidden
    // and shown by ShowHelpers.
    for (int k = 0; k < 5; ++k) {
        h.HelpersButtons[1 + k] =
            MakeButton(w, HelpersFirstProblem + k, 14, 145 + HelpersButtonPitch * k, HelpersButtonBitmap, 0);
    }
    w->closeButton = h.HelpersButtons[0];
    StyleTitle(w);
    WnInvalidate(w, nullptr);
    h.DemonCostume = AnLoadCostume(2003);
    h.AngelCostume = AnLoadCostume(2004);
    // The face is freed on every path once it has been drawn into the window's surface.
    DiFreeSurface(face);
    // Installing HelpersLabelButton lets the ranking write its rows onto these buttons.
    ProblemRanking.labelButton = HelpersLabelButton;
    ProblemRanking.HelpersProcInstalled = 1;
    return w;
}

void ShowHelpers(int on) {
    HelpersState& h = Helpers;
    Window* w = h.HelpersWindow;
    // Turning off stops speech and channels 1 and 2 but leaves the window itself as it is.
    if (on == 0) {
        StopAdvisorSpeech();
        AnStop(1);
        AnStop(2);
        return;
    }
    if (w == nullptr) return;
    WnSetText(w, kTitle);
    WnRaise(w);
    StyleTitle(w);
    WnSetProc(w, HelpersProc);
    ProblemRanking.HelpersProcInstalled = 1;
    for (const Rect& area : {HelpersSpeechStrip, kDemonPanel, kAngelPanel}) AnClearArea(w, &area, HelpersBackground);
    // Index 0, the close button, is left alone; only the problem buttons are enabled and shown.
    for (int k = 1; k < HelpersButtonCount; ++k) {
        Window* b = h.HelpersButtons[k];
        if (b == nullptr) continue;
        BtEnable(b, 1);
        WgShow(b, 1);
        BtSetState(b, 1, 1);
    }
    // The stop flag is cleared before the advisors start, so new talks can speak.
    h.AdvisorStopFlag = 0;
    StartAdvisor(1, h.DemonCostume, DemonText, 80);
    StartAdvisor(2, h.AngelCostume, AngelText, 235);
    h.DemonSpeechBox = h.AngelSpeechBox = kSpeechBox;
    // The ranking runs before the window shows, so the buttons carry fresh labels.
    RankProblems();
    WnShow(w, 1);
    WnInvalidate(w, nullptr);
}

void HelpersLipSync(int32_t marker) {
    // Markers 0 to 63 drive channel 1 and markers from 64 drive channel 2. Example: marker 10
    // plays sequence 11 on channel 1, and marker 70 plays sequence 7 on channel 2. A sequence
    // outside 1 to 63 only arms the marker.
    const int32_t n = marker + 1;
    const int channel = n < 65 ? 1 : 2;
    const int32_t sequence = n < 65 ? n : n - 64;
    AnArmMarker(channel);
    if (sequence >= 1 && sequence <= 63) AnPlaySequence(channel, uint32_t(sequence));
}

void HelpersIdleGesture(int32_t channel) {
    // A gesture plays only when RandomRange(0, 5) gives 0. The second draw then picks one of the
    // channel's two gesture sequences.
    if (RandomRange(0, 5) != 0) return;
    const int32_t pick = RandomRange(0, 1);
    if (channel == 2) {
        AnPlaySequence(2, pick == 0 ? 45 : 61);
    } else {
        AnPlaySequence(1, pick == 0 ? 41 : 44);
    }
}

// Clears both markers so that no further lip-sync arrives, then puts both advisors back at rest.
void HelpersStopTalking() {
    AnClearMarker(2);
    AnClearMarker(1);
    AnPlaySequence(1, HelpersRestSequence);
    AnPlaySequence(2, HelpersRestSequence);
}

intptr_t HelpersProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    HelpersState& h = Helpers;
    // Falls back to the message's window while no advisors' window is stored.
    Window* self = h.HelpersWindow != nullptr ? h.HelpersWindow : window;
    switch (message) {
    case MsgLButtonDown:
        // Drags start and move only from the window's body, never from its buttons.
        if (window == self) WnBodyDragStart(&h.drag, self, int32_t(p1), int32_t(p2), 1);
        break;
    case MsgMouseMove:
        if (window == self) WnBodyDragMove(&h.drag, self, int32_t(p1), int32_t(p2));
        break;
    // Release and lost capture end a drag whichever window reports them.
    case MsgLButtonUp: WnBodyDragRelease(&h.drag); break;
    case MsgCaptureLost: WnBodyDragEnd(&h.drag); break;
    case MsgButtonPressed: WnRaise(self); break;
    case MsgButtonRightClick:
        WnRaise(self);
        HelpersButtonHelp(window);
        break;
    case MsgButtonClicked: ButtonClicked(int(p1)); break;
    case MsgMinimise:
        // A nonzero p1 (collapsing) stops the advisors, and zero restarts them through
        // ShowHelpers.
        if (window == self) ShowHelpers(p1 != 0 ? 0 : 1);
        break;
    case MsgDestroy: Forget(window); break;
    default: ChannelMessage(message, p1, p2); break;
    }
    // Every message, handled or not, also reaches the default procedure.
    return WnDefaultProc(window, message, p1, p2);
}

// The lesson variant handles only destruction and the channels' messages, with no dragging or
// buttons.
intptr_t LessonHelpersProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgDestroy) Forget(window);
    ChannelMessage(message, p1, p2);
    return WnDefaultProc(window, message, p1, p2);
}

const char* HelpersHelpText(int id, int collapsed) {
    static const char* const kProblem[5] = {
        "This button will prompt Ilvane and Morgrub to advise you on the MOST IMPORTANT problem facing your Vantrel.",
        "This button will prompt Ilvane and Morgrub to advise you on the 2nd MOST IMPORTANT problem facing your "
        "Vantrel.",
        "This button will prompt Ilvane and Morgrub to advise you on the 3rd MOST IMPORTANT problem facing your "
        "Vantrel.",
        "This button will prompt Ilvane and Morgrub to advise you on the 4th MOST IMPORTANT problem facing your "
        "Vantrel.",
        "This button will prompt Ilvane and Morgrub to advise you on the 5th MOST IMPORTANT problem facing your "
        "Vantrel.",
    };
    if (id == 1) return collapsed ? "This button MAXIMIZES the window" : "This button MINIMIZES the window";
    if (id == HelpersClose) return "This button CLOSES the Helper Window.";
    if (id >= HelpersFirstProblem && id < HelpersFirstProblem + 5) return kProblem[id - HelpersFirstProblem];
    return "I have no idea what this button does.";
}

void HelpersButtonHelp(Window* button) {
    if (button == nullptr || button->parent == nullptr || AdvisorsHooks.showBalloon == nullptr) return;
    Window* parent = button->parent;
    // The button's centre starts in parent coordinates, goes to the screen and then to the main
    // window's. Example: x1 10 and x2 29 give x 19.
    int32_t x = (button->rect.x1 + button->rect.x2) / 2, y = (button->rect.y1 + button->rect.y2) / 2;
    WnToScreenPoint(parent, &x, &y);
    if (MainWindow != nullptr) WnToWindowPoint(MainWindow, &x, &y);
    const int collapsed = Helpers.HelpersWindow != nullptr && WnIsMinimised(Helpers.HelpersWindow);
    AdvisorsHooks.showBalloon(x, y, HelpWidth, HelpersHelpText(int(WgGetId(button)), collapsed), 1, 1);
}

void HelpersLabelButton(int row, const char* label) {
    // Rows 0 to 4 label buttons 1 to 5; index 0 is the close button.
    if (row < 0 || row >= 5) return;
    Window* b = Helpers.HelpersButtons[1 + row];
    if (b == nullptr) return;
    // The face is drawn with its new label at once, in its pressed state,
    // shown or not: a label set while the window is hidden (the year's
    // ranking, the ranking at opening) is the one the player sees, never
    // an older one left on the face while the talk follows the new.
    BtSetText(b, label, HelpersFont, LabelColours, 0);
    BtSetState(b, BtGetState(b), 1);
}

void StopAdvisorSpeech() {
    // The flag makes PlayTalk pass over the rest of a talk, and stopping the stream cuts off the
    // line now playing.
    Helpers.AdvisorStopFlag = 1;
    SoStopStream(AnSpeechSlot);
}

void AllowAdvisorSpeech() { Helpers.AdvisorStopFlag = 0; }
