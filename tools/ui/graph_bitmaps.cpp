/*
 * Draws the graph window's pictures by code: the framed window with its plot well and mode column,
 * the lower panel, the eight tenet buttons, three span buttons, seven mode buttons and a tick
 * toggle. DrawGraphBitmap maps each id or id range to one drawer, and GenerateGraphBitmap encodes
 * whatever it drew, returning -1 for an unknown id. The lower panel is drawn twice from one
 * routine: inside the window at (13, 216) and as its own bitmap at the origin.
 * GenerateGraphAngleTable is separate and writes a sine or cosine table of 360 degrees.
 */
#include "tools/ui/graph_bitmaps.h"

#include <cmath>
#include <cstring>

#include "tools/ui/small_letters.h"
#include "windows/graphview/graph_angles.h"

namespace {

constexpr uint8_t kFace = 102;   // the interface panels' tan
constexpr uint8_t kWell = 19;    // the plot's background
constexpr uint8_t kLabel = 26;   // light text on the bronze buttons
constexpr uint8_t kLabelShadow = 25;

int LabelWidth(const char* text) { return UiSmallLabelWidth(text); }

// Every label gets the same shadow colour, whatever its text colour.
void Label(IndexedImage* image, int x, int y, const char* text, uint8_t colour) {
    UiSmallLabel(image, x, y, text, colour, kLabelShadow);
}

// ---------------------------------------------------------------- buttons

const char* const kTenets[8] = {"HAHA", "HOHO", "OPRA", "OCRA", "ZUR", "RALF", "SUMA", "SUSA"};
// Index n matches kTenets, so n must stay within 0..7 as DrawGraphBitmap guarantees.
const uint8_t kTenetColours[8] = {12, 123, 88, 11, 12, 123, 12, 123};

void DrawTenetButton(IndexedImage* image, int n) {
    const int w = 32, h = 28;
    // The callback ignores its bool, so both frames get an identical label and bar.
    UiTwoFrames(image, w, h, [&](int x, int y, bool) {
        // Centred by integer halving: a label 19 pixels wide starts at x + (32 - 19) / 2 = x + 6.
        Label(image, x + (w - LabelWidth(kTenets[n])) / 2, y + 8, kTenets[n], kLabel);
        UiFill(image, x + 8, y + 17, 16, 3, kTenetColours[n]);
    });
}

const char* const kSpans[3] = {"25", "500", "10K"};

void DrawSpanButton(IndexedImage* image, int n) {
    const int w = 26, h = 22;
    UiTwoFrames(image, w, h, [&](int x, int y, bool) {
        Label(image, x + (w - LabelWidth(kSpans[n])) / 2, y + 5, kSpans[n], kLabel);
        // A little time axis under the number, longer for the longer spans.
        const int len = 6 + 4 * n;
        UiFill(image, x + (w - len) / 2, y + 13, len, 1, kLabel);
        for (int t = 0; t <= len; t += 3) UiPut(image, x + (w - len) / 2 + t, y + 14, kLabel);
    });
}

// The picture of a mode on a 26 x 26 face: a small well with the graph in it.
void DrawModeIcon(IndexedImage* image, int mode, int x, int y) {
    // The 17-pixel well spans left..left + 16 inside the 26-pixel face, leaving about four pixels
    // of face on each side.
    const int left = x + 4, top = y + 4, size = 17;
    UiSunkenBox(image, left, top, left + size - 1, top + size - 1, kWell);
    switch (mode) {
    case 0: {   // Tenet: a pie of three slices
        const int cx = left + 8, cy = top + 8;
        for (int j = -7; j <= 7; ++j) {
            for (int i = -7; i <= 7; ++i) {
                if (i * i + j * j > 49) continue;
                // The row offset is negated because image rows grow downward, so angles run
                // counter-clockwise from the right: the top pixel (0, -7) gives 90 degrees, in the
                // first slice.
                const double a = std::atan2(-double(j), double(i)) * 180.0 / 3.14159265358979323846;
                const double deg = a < 0 ? a + 360 : a;
                // Slices cover 0..150, 150..260 and 260..360 degrees.
                UiPut(image, cx + i, cy + j, deg < 150 ? 12 : deg < 260 ? 123 : 88);
            }
        }
        break;
    }
    case 1: {   // Population: bars of permanent and temporary souls
        // Each row holds a dark part followed directly by a light part; rows are 3 high and 4
        // apart, filling top + 1..top + 15.
        const int lengths[4][2] = {{8, 4}, {5, 6}, {11, 3}, {4, 3}};
        const uint8_t dark[4] = {10, 77, 86, 126}, light[4] = {88, 11, 13, 14};
        for (int r = 0; r < 4; ++r) {
            UiFill(image, left + 1, top + 1 + 4 * r, lengths[r][0], 3, dark[r]);
            UiFill(image, left + 1 + lengths[r][0], top + 1 + 4 * r, lengths[r][1], 3, light[r]);
        }
        break;
    }
    case 2: {   // Structures: pairs of columns
        const int heights[3][2] = {{12, 8}, {6, 14}, {10, 10}};
        for (int c = 0; c < 3; ++c) {
            // Columns stand on a common base at row top + 15; each pair is two 2-pixel columns
            // side by side, pairs 6 pixels apart.
            UiFill(image, left + 1 + 6 * c, top + 16 - heights[c][0], 2, heights[c][0], 12);
            UiFill(image, left + 3 + 6 * c, top + 16 - heights[c][1], 2, heights[c][1], 14);
        }
        break;
    }
    case 3: {   // History: two lines over the years
        const int a[6] = {13, 11, 12, 8, 6, 3}, b[6] = {14, 14, 12, 12, 10, 9};
        for (int i = 0; i < 5; ++i) {
            for (int t = 0; t <= 3; ++t) {
                // Integer division truncates toward zero: from 13 to 11, t = 1 gives 13 + (-2) / 3
                // = 13 and t = 2 gives 12. The t = 3 point shares its x with the next segment's t
                // = 0 and lands on the same height.
                UiPut(image, left + 1 + 3 * i + t, top + a[i] + (a[i + 1] - a[i]) * t / 3, 14);
                UiPut(image, left + 1 + 3 * i + t, top + b[i] + (b[i + 1] - b[i]) * t / 3, 12);
            }
        }
        break;
    }
    case 4: {   // Labor: two columns of lines of text
        for (int r = 0; r < 6; ++r) {
            // Lengths run 6, 4, 5, 6, 3, 4; row 0 starts one pixel further left as a heading, and
            // the right column is always one pixel shorter.
            const int len = r == 0 ? 6 : 3 + (r * 5) % 4;
            UiFill(image, left + 1 + (r == 0 ? 0 : 1), top + 1 + 3 * r, len, 1, 14);
            UiFill(image, left + 9 + (r == 0 ? 0 : 1), top + 1 + 3 * r, len - 1, 1, 12);
        }
        break;
    }
    case 5: {   // Belief: bars in the four groups' colours
        const uint8_t colours[4] = {123, 12, 11, 88};
        const int lengths[4] = {9, 14, 6, 11};
        for (int r = 0; r < 4; ++r) UiFill(image, left + 1, top + 1 + 4 * r, lengths[r], 3, colours[r]);
        break;
    }
    default: {   // Budget: a penny with the ledger's two rules
        const int cx = left + 8, cy = top + 7;
        for (int j = -5; j <= 5; ++j) {
            for (int i = -5; i <= 5; ++i) {
                const int d = i * i + j * j;
                // Points at squared distance 17..25 form the penny's rim colour; the rest is its
                // face.
                if (d <= 25) UiPut(image, cx + i, cy + j, d >= 17 ? 76 : 73);
            }
        }
        for (int j = -3; j <= 3; ++j) UiPut(image, cx, cy + j, 77);
        UiFill(image, left + 1, top + 14, 7, 1, 14);
        UiFill(image, left + 9, top + 14, 7, 1, 12);
        break;
    }
    }
}

void DrawModeButton(IndexedImage* image, int mode) {
    UiTwoFrames(image, 26, 26, [&](int x, int y, bool) { DrawModeIcon(image, mode, x, y); });
}

void DrawToggle(IndexedImage* image) {
    const int w = 12, h = 9;
    UiStart(image, 2 * w, h, kUiOuterLine);
    // Frame 0 is raised and empty; frame 1 is pressed and holds the tick.
    for (int frame = 0; frame < 2; ++frame) {
        const int x = frame * w;
        UiBevelFace(image, x, w, h, frame == 1, kUiBronze[2], kUiBronze[4], kUiBronze[1]);
        UiFill(image, x + 3, 2, 6, 5, kWell);
        if (frame == 1) {
            // A tick in the small window.
            UiPut(image, x + 4, 4, 88);
            UiPut(image, x + 5, 5, 88);
            UiPut(image, x + 6, 4, 88);
            UiPut(image, x + 7, 3, 88);
        }
    }
}

// ---------------------------------------------------------------- the window

void DrawLowerPanel(IndexedImage* image, int ox, int oy) {
    const int w = kGraphLowerPanelWidth, h = kGraphLowerPanelHeight;
    UiFill(image, ox, oy, w, h, kFace);
    // An engraved line under the plot and rivets at the corners.
    for (int x = 2; x < w - 2; ++x) {
        UiPut(image, ox + x, oy + 1, kUiBronze[5]);
        UiPut(image, ox + x, oy + 2, kUiLightEdge);
    }
    // Four rivets, each 4 to 6 pixels in from a corner of the panel.
    for (int x : {4, w - 6}) {
        for (int y : {6, h - 6}) UiRivet(image, ox + x, oy + y);
    }
}

void DrawWindow(IndexedImage* image) {
    const int w = kGraphviewWidth, h = kGraphviewHeight;
    UiFramedPanel(image, w, h, kFace, kUiPlateLight, kUiPlateDark, kUiPlateFrame);
    UiTitleRule(image, 13, kUiPlateFrame);
    // The plot well is 299 by 200 pixels with its top left at (14, 16).
    UiSunkenBox(image, 14, 16, 14 + 299 - 1, 16 + 200 - 1, kWell);
    // The mode buttons sit in a recessed column.
    UiSunkenBox(image, 314, 22, 314 + 28 - 1, 22 + 7 * 28 - 1, kUiBronze[3]);
    DrawLowerPanel(image, 13, 216);
    UiRivet(image, 327, 226);
    UiRivet(image, 7, h - 9);
    UiRivet(image, w - 9, h - 9);
}

}  // namespace

bool DrawGraphBitmap(uint32_t id, IndexedImage* image) {
    if (id == kGraphviewBitmap) {
        DrawWindow(image);
        return true;
    }
    if (id == kGraphLowerPanelBitmap) {
        // Standalone, the image must first be sized and filled, since DrawLowerPanel only draws
        // into an existing image.
        UiStart(image, kGraphLowerPanelWidth, kGraphLowerPanelHeight, kFace);
        DrawLowerPanel(image, 0, 0);
        return true;
    }
    if (id >= kGraphTenetButtonFirst && id < kGraphTenetButtonFirst + 8) {
        DrawTenetButton(image, int(id - kGraphTenetButtonFirst));
        return true;
    }
    if (id >= kGraphSpanButtonFirst && id < kGraphSpanButtonFirst + 3) {
        DrawSpanButton(image, int(id - kGraphSpanButtonFirst));
        return true;
    }
    // Only modes 0..6 reach DrawModeIcon, so its default case draws just mode 6.
    if (id >= kGraphModeButtonFirst && id < kGraphModeButtonFirst + 7) {
        DrawModeButton(image, int(id - kGraphModeButtonFirst));
        return true;
    }
    if (id == kGraphToggleBitmap) {
        DrawToggle(image);
        return true;
    }
    return false;
}

int GenerateGraphBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawGraphBitmap(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}

int GenerateGraphAngleTable(uint32_t id, Bytes* out) {
    if (id != kGraphSineTable && id != kGraphCosineTable) return -1;
    for (int degree = 0; degree < 360; ++degree) {
        PutU32(out, uint32_t(id == kGraphSineTable ? GraphSineOf(degree) : GraphCosineOf(degree)));
    }
    return 0;
}
