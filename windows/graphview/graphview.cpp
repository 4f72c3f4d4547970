/*
 * The Graphview window, made once and described entirely by the shared Graphview record. Each
 * button's id determines its place, bitmap and style. A click is routed to PressedButton, which
 * updates the record's shown flags and button states and then calls DrawGraphview. DrawGraphview
 * writes the clicked button's state into the current mode's flags, clears the plot with a "Nothing
 * to graph." note, and hands off to the drawer for the current mode. A mode change first hides
 * every option button through ResetGraphviewButtons, then shows the buttons the new mode uses.
 */
#include "windows/graphview/graphview.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "sim/history/history_state.h"
#include "sim/numbers/numbers.h"
#include "sim/seams/seams.h"
#include "sim/souls/judgement.h"
#include "view/map_view.h"
#include "windows/graphview/graph_drawers.h"
#include "windows/graphview/graph_raster.h"
#include "windows/shared/window_parts.h"
#include "windows/shared/window_services.h"
#include "windows/shared/window_text.h"
#include "windows/windows_reset.h"

GraphviewState Graphview;

namespace {

// Styles passed to MakeBitmapButton as they are: one for toggle buttons, one for the mode and span
// buttons, and one for the close button.
enum { ToggleStyle = 132, ModeStyle = 36, PushStyle = 4 };
// The window is first placed at (100, 100), sized to its bitmap, and then centred. Help balloons
// are 120 pixels wide.
enum { FirstPlace = 100, HelpWidth = 120 };
// Pair buttons use bitmap 103 plus their kind, and span buttons use 212 plus their span.
enum : uint32_t { PairBitmapFirst = 103, AllBitmap = 110, HellBitmap = 125, HeavenBitmap = 126 };
enum : uint32_t { SpanBitmapFirst = 212, ToggleBitmap = 223 };
// "Nothing to graph." is centred on x 135 at row 100.
enum { NothingX = 135, NothingY = 100, NothingColour = 12, TitleColour = 11 };

// The background while the window is being made (see MsgCreate).
Surface* Background = nullptr;

// The pair buttons' places by kind.
const struct {
    // The seven pair buttons sit in three columns, at x 194, 218 and 242.
    int16_t x, y;
} kPairPlaces[GraphPairCount] = {{194, 234}, {194, 258}, {218, 222}, {218, 246},
                                 {218, 270}, {242, 234}, {242, 258}};

struct ButtonPlace {
    int32_t x, y;
    uint32_t bitmap;
    int32_t style;
};

// Tenet buttons form columns 36 pixels apart starting at x 18, and ids from 113 up are moved 4
// pixels further right. Odd ids sit on row 228 and even ids on row 260. Mode buttons go down x 315
// every 28 rows from 24. Span buttons go down x 304 every 24 rows from 222. The first six history
// toggles stack at x 20 every 10 rows from 220, and the rest stack at x 158. Any id matched by
// none of these gets the close bitmap at (0, 0).
ButtonPlace PlaceOf(int id) {
    if (id >= GraphPairFirst && id < GraphPairFirst + GraphPairCount) {
        const int kind = id - GraphPairFirst;
        return {kPairPlaces[kind].x, kPairPlaces[kind].y, PairBitmapFirst + uint32_t(kind), ToggleStyle};
    }
    if (id == GraphAllPairs) return {266, 246, AllBitmap, ToggleStyle};
    if (id >= GraphTenetFirst && id < GraphAllTenets) {
        const int n = id - GraphTenetFirst;
        return {(n / 2) * 36 + 18 + (id >= 113 ? 4 : 0), (id % 2) != 0 ? 228 : 260, uint32_t(id + 91), ToggleStyle};
    }
    if (id == GraphAllTenets) return {166, 246, AllBitmap, ToggleStyle};
    if (id == GraphHellButton) return {304, 258, HellBitmap, ToggleStyle};
    if (id == GraphHeavenButton) return {304, 234, HeavenBitmap, ToggleStyle};
    if (id >= GraphModeFirst && id < GraphSpanFirst) {
        return {315, (id - GraphModeFirst) * 28 + 24, uint32_t(id + 96), ModeStyle};
    }
    if (id >= GraphSpanFirst && id < GraphToggleFirst) {
        return {304, 222 + (id - GraphSpanFirst) * 24, SpanBitmapFirst + uint32_t(id - GraphSpanFirst), ModeStyle};
    }
    if (id >= GraphToggleFirst && id < GraphToggleFirst + 6) {
        return {20, (id - GraphToggleFirst) * 10 + 220, ToggleBitmap, ToggleStyle};
    }
    if (id >= GraphToggleFirst + 6 && id < GraphCloseButton) {
        return {158, (id - GraphToggleFirst - 6) * 10 + 220, ToggleBitmap, ToggleStyle};
    }
    return {0, 0, GraphCloseBitmap, PushStyle};
}

void MakeButton(Window* window, int id) {
    const ButtonPlace place = PlaceOf(id);
    // Buttons are stored by their offset from GraphButtonFirst, which is the slot GraphButton
    // later reads.
    Graphview.buttons[id - GraphButtonFirst] = MakeBitmapButton(window, id, place.x, place.y, place.bitmap, place.style);
}

// Shows or hides and enables or disables a button without drawing it; the
// state is set when asked (pressed 0 or 1, -1 keeps it).
void ShowButton(int id, int show, int pressed = -1) {
    Window* button = GraphButton(id);
    if (button == nullptr) return;
    BtEnable(button, show);
    if (pressed >= 0) BtSetState(button, pressed, 0);
    WnShow(button, show);
    // A shown button is also drawn at once.
    if (show) GraphDrawButton(button);
}

void SetPressed(int id, int pressed) {
    // The third argument is 1 only while the button is visible.
    if (Window* button = GraphButton(id)) BtSetState(button, pressed, WnIsVisible(button) ? 1 : 0);
}

// The current graph is redrawn with the clicked button's new state recorded first.
void Draw(int id, int state) { DrawGraphview(Graphview.window, Graphview.view, id, state, 1); }

// A mode button that leaves the mode it was in: the old one released.
void LeaveMode(int mode) {
    // This must run before GraphMode changes, because the button it releases is found from the old
    // mode.
    SetPressed(GraphModeFirst + Graphview.GraphMode, 0);
    Graphview.GraphMode = uint8_t(mode);
}

// The realm and pair buttons are shown pressed according to the population mode's saved flags. The
// all-pairs button is shown with its state unchanged.
void ShowPopulationButtons() {
    const int m = GraphModePopulation;
    ShowButton(GraphHeavenButton, 1, int(Graphview.GraphRealmShown[m][GraphRealmHeaven] != 0));
    ShowButton(GraphHellButton, 1, int(Graphview.GraphRealmShown[m][GraphRealmHell] != 0));
    for (int k = 0; k < GraphPairCount; ++k) ShowButton(GraphPairFirst + k, 1, int(Graphview.GraphSinShown[m][k] != 0));
    ShowButton(GraphAllPairs, 1);
}

// A change happens only when a different mode is pressed. Pressing the current mode again, or a
// release, only redraws. Tenet and Belief show both realm buttons pressed whatever was saved, and
// the Tenet graph reads those buttons directly. History shows the three span buttons with the
// saved span pressed, and draws its legend after the redraw once the mode really is History.
void ModeButton(int id, int pressed) {
    const int mode = id - GraphModeFirst;
    const bool change = pressed != 0 && mode != Graphview.GraphMode;
    switch (mode) {
    case GraphModeTenet:
    case GraphModeBelief:
        if (change) {
            ResetGraphviewButtons();
            LeaveMode(mode);
            ShowButton(GraphHellButton, 1, 1);
            ShowButton(GraphHeavenButton, 1, 1);
        }
        break;
    case GraphModePopulation:
        if (change) {
            ResetGraphviewButtons();
            LeaveMode(mode);
            ShowPopulationButtons();
        }
        break;
    case GraphModeStructures:
        if (change) {
            LeaveMode(mode);
            ResetGraphviewButtons();
        }
        break;
    case GraphModeHistory:
        if (change) {
            ResetGraphviewButtons();
            LeaveMode(mode);
            for (int s = 0; s < 3; ++s) ShowButton(GraphSpanFirst + s, 1, int(uint32_t(s) == Graphview.HistorySpanShown));
        }
        Draw(id, pressed);
        if (Graphview.GraphMode == GraphModeHistory) DrawHistoryLegend(Graphview.window);
        return;
    default:
        if (change) {
            ResetGraphviewButtons();
            LeaveMode(mode);
        }
        break;
    }
    Draw(id, pressed);
}

// The close buttons send the main window the Graphview menu command. A new span releases the old
// span's button before recording the new span. A pair click leaves all-pairs pressed only while
// all seven pair flags are set. A tenet click releases all-tenets. Pressing all-tenets presses and
// draws each tenet in turn, while releasing it leaves the tenet buttons as they were. Every path
// ends by raising the window.
void PressedButton(int id, int s) {
    if (id == GraphCloseButton || id == GraphTitleClose) {
        if (MainWindow != nullptr) WnSendMessage(MainWindow, nullptr, MsgMenuCommand, GraphviewMenuItem, 0);
        return;
    }
    const int m = Graphview.GraphMode;
    if (id >= GraphModeFirst && id < GraphSpanFirst) {
        ModeButton(id, s);
    } else if (id >= GraphSpanFirst && id < GraphToggleFirst) {
        const uint32_t span = uint32_t(id - GraphSpanFirst);
        if (span != Graphview.HistorySpanShown) {
            SetPressed(GraphSpanFirst + int(Graphview.HistorySpanShown), 0);
            Graphview.HistorySpanShown = span;
        }
        Draw(id, s);
    } else if (id >= GraphToggleFirst && id < GraphCloseButton) {
        Graphview.HistoryShown[id - GraphToggleFirst] = uint32_t(s != 0);
        Draw(id, s);
    } else if (id == GraphAllPairs) {
        for (int k = 0; k < GraphPairCount; ++k) {
            Graphview.GraphSinShown[m][k] = uint32_t(s != 0);
            SetPressed(GraphPairFirst + k, s != 0);
        }
        Draw(id, s);
    } else if (id >= GraphPairFirst && id < GraphAllPairs) {
        Graphview.GraphSinShown[m][id - GraphPairFirst] = uint32_t(s != 0);
        int all = 1;
        for (int k = 0; k < GraphPairCount; ++k) all &= int(Graphview.GraphSinShown[m][k] != 0);
        SetPressed(GraphAllPairs, all);
        Draw(id, s);
    } else if (id >= GraphTenetFirst && id < GraphAllTenets) {
        SetPressed(GraphAllTenets, 0);
        Draw(id, s);
    } else if (id == GraphAllTenets) {
        if (s != 0) {
            for (int t = GraphTenetFirst; t < GraphAllTenets; ++t) {
                SetPressed(t, 1);
                Draw(t, 1);
            }
        }
        Draw(id, s);
    } else if (id == GraphHellButton || id == GraphHeavenButton) {
        Draw(id, s);
    }
    if (Graphview.window != nullptr) WnRaise(Graphview.window);
}

void ShowButtonHelp(Window* button) {
    if (button == nullptr || button->parent == nullptr) return;
    // Only a button with a parent gets help, and its text is chosen by its id.
    ButtonBalloon(button, HelpWidth, GraphButtonHelp(int(WgGetId(button))));
}

}  // namespace

Window* GraphButton(int id) {
    // Returns null for any id outside the button range.
    if (id < GraphButtonFirst || id >= GraphButtonFirst + GraphButtonCount) return nullptr;
    return Graphview.buttons[id - GraphButtonFirst];
}

void ClearGraphPlot() {
    if (Graphview.window == nullptr) return;
    GrFillRect(Graphview.window->surface, GraphPlotX, GraphPlotY, GraphPlotWidth, GraphPlotHeight, GraphBackground);
}

int GraphText(int32_t x, int32_t y, int a, int b, const char* text) {
    return WindowText(Graphview.window, x, y, a, b, text);
}

int GraphTextWidth(const char* text) { return WindowTextWidth(text); }

void GraphDrawButton(Window* button) {
    // The state word's bits are the draw bits: pressed, disabled, highlighted.
    if (button != nullptr) BtDraw(button, int32_t(WnGetWord(button, BtWordState)) | 3);
}

// A missing button counts as not pressed.
int GraphRealmPressed(int buttonId) {
    Window* button = GraphButton(buttonId);
    return button != nullptr && BtGetState(button) ? 1 : 0;
}

void GraphBalloon(int32_t x, int32_t y, int32_t width, const char* text) {
    WindowBalloon(Graphview.window, x, y, width, text);
}

// With a threshold of 1,000,000 or more the unit is millions, otherwise thousands. A value below
// the threshold is written in full through FormatThousands. Otherwise it is written as whole units
// plus one truncated decimal, and a zero decimal is left out. For example, 2,350,000 gives "2.3M"
// and 4,000 gives "4K". The static buffer holds the text only until the next call.
const char* FormatGraphNumber(uint32_t value, uint32_t threshold, int glyph) {
    static char text[40];
    const uint32_t unit = threshold >= 1000000 ? 1000000 : 1000;
    if (value < threshold) {
        std::snprintf(text, sizeof text, "%s", FormatThousands(value));
    } else {
        const uint32_t d = (value % unit) / (unit / 10);
        char decimal[4] = "";
        if (d != 0) std::snprintf(decimal, sizeof decimal, ".%u", unsigned(d));
        std::snprintf(text, sizeof text, "%s%s%c", FormatThousands(value / unit), decimal, unit == 1000 ? 'K' : 'M');
    }
    if (glyph) {
        const size_t n = std::strlen(text);
        text[n] = 8;   // the penny glyph of font 500
        text[n + 1] = 0;
    }
    return text;
}

void SetGraphTitle(const char* text) {
    if (text == nullptr || Graphview.window == nullptr) return;
    char title[64];
    // The full title is cut to 63 characters.
    std::snprintf(title, sizeof title, "Graphview - %s", text);
    WnSetText(Graphview.window, title);
    WindowServices.styleTitle(Graphview.window);
}

// Every realm, tenet, pair, history-toggle and span button is hidden with its pressed state kept.
// Mode buttons and the close button are not touched. The saved lower-panel bitmap is then copied
// back over that area. Without the panel the buttons are hidden but the area is not repainted.
void ResetGraphviewButtons() {
    for (int id : {GraphHellButton, GraphHeavenButton}) ShowButton(id, 0);
    for (int id = GraphTenetFirst; id <= GraphAllTenets; ++id) ShowButton(id, 0);
    for (int id = GraphPairFirst; id <= GraphAllPairs; ++id) ShowButton(id, 0);
    for (int id = GraphToggleFirst; id < GraphCloseButton; ++id) ShowButton(id, 0);
    for (int id = GraphSpanFirst; id < GraphToggleFirst; ++id) ShowButton(id, 0);
    Window* window = Graphview.window;
    Surface* panel = Graphview.GraphLowerPanel;
    if (window == nullptr || window->surface == nullptr || panel == nullptr) return;
    DiBlit(window->surface, GraphLowerPanelX, GraphLowerPanelY, panel->width, panel->height, panel, 0, 0);
    const Rect area = {GraphLowerPanelX, GraphLowerPanelX + panel->width - 1, GraphLowerPanelY,
                       GraphLowerPanelY + panel->height - 1};
    WnInvalidate(window, &area);
}

// The plot is reset to the "Nothing to graph." note with GraphDrawn at 0. Each drawer that finds
// data overwrites the note and sets GraphDrawn. With `redraw` at 0 only the note remains. The
// population drawer is called twice: first with 0 to get its largest value, then with that value
// to draw. A zero result leaves only the title set.
void DrawGraphview(Window* window, MapView* view, int id, int state, int redraw) {
    if (window == nullptr || window != Graphview.window) return;
    if (view != nullptr) Graphview.view = view;
    const int m = Graphview.GraphMode;
    const uint32_t s = uint32_t(state != 0);
    if (id >= GraphPairFirst && id < GraphAllPairs) Graphview.GraphSinShown[m][id - GraphPairFirst] = s;
    if (id >= GraphTenetFirst && id < GraphAllTenets) Graphview.GraphTenetShown[m][id - GraphTenetFirst] = s;
    if (id == GraphAllTenets) {
        for (uint32_t& flag : Graphview.GraphTenetShown[m]) flag = s;
    }
    if (id == GraphHellButton) Graphview.GraphRealmShown[m][GraphRealmHell] = s;
    if (id == GraphHeavenButton) Graphview.GraphRealmShown[m][GraphRealmHeaven] = s;

    ClearGraphPlot();
    const char* nothing = "Nothing to graph.";
    GraphText(NothingX - GraphTextWidth(nothing) / 2, NothingY, NothingColour, GraphBackground, nothing);
    Graphview.GraphDrawn = 0;
    if (redraw) {
        switch (m) {
        case GraphModeTenet: DrawTenetGraph(window); break;
        case GraphModePopulation:
            if (const uint32_t largest = DrawPopulationGraph(window, Graphview.view, 0)) {
                DrawPopulationGraph(window, Graphview.view, largest);
            } else {
                SetGraphTitle("Population Graph");
            }
            break;
        case GraphModeStructures: DrawStructuresGraph(window); break;
        case GraphModeHistory: DrawHistoryGraph(window); break;
        case GraphModeLabor: DrawLaborGraph(window); break;
        case GraphModeBelief: DrawBeliefGraph(window); break;
        case GraphModeBudget: DrawBudgetGraph(window); break;
        default: break;
        }
    }
    const Rect plot = {GraphPlotX, GraphPlotRight, GraphPlotY, GraphPlotBottom};
    WnInvalidate(window, &plot);
}

void RefreshGraphview() {
    // Replays a press of the current mode's button, using MainView while no view has been given
    // yet.
    DrawGraphview(Graphview.window, Graphview.view != nullptr ? Graphview.view : &MainView,
                  GraphModeFirst + Graphview.GraphMode, 1, 1);
}

// Returns the existing window if there is one. A new window needs the main window and the
// background bitmap. Background is held only across WnCreate, so that MsgCreate can put the face
// on, and is freed straight after. All shown flags start set, the first three history toggles
// start on, the mode starts as Population and the span as 0. The window is made hidden.
Window* CreateGraphview() {
    if (Graphview.window != nullptr) return Graphview.window;
    if (MainWindow == nullptr || RcGetResourceSize(GraphviewBitmap) == 0) return nullptr;
    Background = RcLoadBMPResource(GraphviewBitmap, nullptr);
    if (Background == nullptr) return nullptr;
    Rect r = {FirstPlace, FirstPlace + Background->width - 1, FirstPlace, FirstPlace + Background->height - 1};
    Window* window = WnCreate(MainWindow, &r, GraphviewProc, GraphviewWindowFlags, 0);
    DiFreeSurface(Background);
    Background = nullptr;
    if (window == nullptr) return nullptr;
    Graphview.window = window;
    WnCentre(window);

    // The kind-order tables and the sin weights are world tables: this is
    // harmless only because the window is made at start-up before any world
    // exists (every world made or loaded sets its own). Keep that order.
    ResetKindOrderAndWeights();
    ClearGraphSnapshots();

    LoadGraphAngles();
    if (RcGetResourceSize(GraphLowerPanelBitmap) != 0) {
        Graphview.GraphLowerPanel = RcLoadBMPResource(GraphLowerPanelBitmap, nullptr);
    }
    WnSetText(window, "Graphview");
    for (int id = GraphButtonFirst; id < GraphButtonFirst + GraphButtonCount; ++id) MakeButton(window, id);
    window->closeButton = GraphButton(GraphCloseButton);

    for (int m = 0; m < GraphModeCount; ++m) {
        for (uint32_t& flag : Graphview.GraphSinShown[m]) flag = 1;
        for (uint32_t& flag : Graphview.GraphRealmShown[m]) flag = 1;
        for (uint32_t& flag : Graphview.GraphTenetShown[m]) flag = 1;
    }
    for (int i = 0; i < GraphHistoryToggleCount; ++i) Graphview.HistoryShown[i] = i < 3 ? 1 : 0;
    Graphview.GraphMode = GraphModePopulation;
    Graphview.HistorySpanShown = 0;

    ResetGraphviewButtons();
    for (int id = GraphTenetFirst; id <= GraphAllTenets; ++id) ShowButton(id, 0);
    for (int id = GraphPairFirst; id <= GraphAllPairs; ++id) ShowButton(id, 1, 1);
    // Only the Population mode button starts pressed.
    for (int id = GraphModeFirst; id < GraphSpanFirst; ++id) SetPressed(id, id == GraphModeFirst + int(GraphModePopulation));
    ShowButton(GraphHellButton, 1, int(Graphview.GraphRealmShown[GraphModePopulation][GraphRealmHell] != 0));
    ShowButton(GraphHeavenButton, 1, int(Graphview.GraphRealmShown[GraphModePopulation][GraphRealmHeaven] != 0));

    WindowServices.styleTitle(window);
    WnInvalidate(window, nullptr);
    RefreshGraphview();
    WnShow(window, 0);
    return window;
}

intptr_t GraphviewProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    // self is still null during MsgCreate, because Graphview.window is set only after WnCreate
    // returns. That is why the face comes from Background and this window. Every message also goes
    // on to WnDefaultProc.
    Window* self = Graphview.window;
    switch (message) {
    case MsgCreate:
        // The face goes in before the collapse button keeps what it covers.
        PutWindowFace(window, Background);
        break;
    case MsgMouseMove: WnBodyDragMove(&Graphview.drag, self, int32_t(p1), int32_t(p2)); break;
    case MsgLButtonDown:
        if (self == nullptr) break;
        WnBodyDragStart(&Graphview.drag, self, int32_t(p1), int32_t(p2), 1);
        break;
    case MsgLButtonUp: WnBodyDragRelease(&Graphview.drag); break;
    case MsgCaptureLost:
        // A drag whose capture went elsewhere ends as a release would.
        WnBodyDragEnd(&Graphview.drag);
        break;
    case MsgRButtonDown:
        // A right click in the window explains the graph at that point.
        if (self != nullptr) ExplainGraphPoint(int32_t(p1), int32_t(p2));
        break;
    case MsgButtonRightClick: ShowButtonHelp(window); break;
    case MsgButtonPressed: PressedButton(int(p1), int(p2)); break;
    case MsgDestroy:
        // Only the Graphview itself resets the whole record. Graphview.window becomes null again,
        // so a later CreateGraphview builds the window from scratch.
        if (window == self) {
            WnBodyDragEnd(&Graphview.drag);
            if (Graphview.GraphLowerPanel != nullptr) DiFreeSurface(Graphview.GraphLowerPanel);
            Graphview = GraphviewState{};
        }
        break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}

void GraphviewReset() { ResetRecordAndPadding(Graphview); }

// The simulation redraws the current mode with id 0 and state 0, and keeps the saved view when
// `view` is null.
void GraphviewDrawFromSimulation(Window* window, MapView* view) { DrawGraphview(window, view, 0, 0, 1); }

// The window's records on the windows' reset list (windows/windows_reset.h):
// its record and the background it holds while it is being made.
namespace {

// Graphview is cleared through GraphviewReset, and Background is listed as a plain record.
const PlatformStateRecord GraphviewRecords[] = {
    PLATFORM_RECORD_RESET(Graphview, GraphviewReset),
    PLATFORM_RECORD(Background),
};

}  // namespace

// The records are registered on the reset list under the name "graphview".
const PlatformModuleReset GraphviewStateRecords = PLATFORM_MODULE(GraphviewRecords, "graphview");
