/*
 * Draws the Planetview window, its buttons and the influence panels' plates, knobs and toggles as
 * palette indices in an IndexedImage, and builds the globe's projection table.
 * DrawPlanetviewBitmap maps a bitmap id to one drawing helper, and GeneratePlanetviewBitmap
 * encodes that image with UiEncodeBitmap. GeneratePlanetProjection writes one
 * PlanetProjectionEntry per globe pixel. The helpers share the colour constants, and kSinColours
 * ties each selector knob to its strip on the sin panel.
 */
#include "tools/ui/planetview_bitmaps.h"

#include <cmath>

#include "tools/ui/art_random.h"
#include "tools/ui/small_letters.h"

namespace {

constexpr uint8_t kFace = 102;    // the interface panels' tan
constexpr uint8_t kWell = 19;     // legend and panels' background
constexpr uint8_t kSpace = 16;    // the black behind the globes
constexpr uint8_t kStar = 31;
constexpr uint8_t kLabel = 26;
constexpr uint8_t kLabelShadow = 25;
constexpr uint8_t kKey = 0;       // the knobs' see-through colour
constexpr double kPi = 3.14159265358979323846;

// Indexed by sin kind 0..6: strip k of the sin panel and the selector knob of kind k use the same
// entry, so the two stay matched.
const uint8_t kSinColours[7] = {10, 11, 13, 29, 15, 12, 14};

// ---------------------------------------------------------------- the window

// A planet with a ring and a moon, engraved into the plate on the right.
void DrawEmblem(IndexedImage* image, int cx, int cy) {
    // A disc of radius 34 with a two-pixel dark rim (32² < d ≤ 34²), lighter where i + j < -10
    // towards the upper left.
    for (int j = -40; j <= 40; ++j) {
        for (int i = -40; i <= 40; ++i) {
            const int d = i * i + j * j;
            if (d <= 34 * 34) UiPut(image, cx + i, cy + j, d > 32 * 32 ? kUiBronze[5] : (i + j < -10 ? kUiBronze[1] : kUiBronze[3]));
        }
    }
    // 720 half-degree steps trace one full turn of a 58 by 14 ellipse, each point light with a
    // dark pixel under it.
    for (int a = 0; a < 720; ++a) {
        const double t = a * kPi / 360;
        const int x = cx + int(std::lround(58 * std::cos(t))), y = cy + int(std::lround(14 * std::sin(t)));
        // Points with a negative sine lie above the centre, on the ring's far side; those within
        // 33 columns of the centre fall on the disc and are skipped, so the ring passes behind the
        // planet above and in front of it below.
        if (std::sin(t) < 0 && std::abs(x - cx) < 33) continue;   // behind the planet
        UiPut(image, x, y, kUiBronze[0]);
        UiPut(image, x, y + 1, kUiBronze[5]);
    }
    // The moon has radius 6, sits 48 right of and 44 above the planet's centre, and is lit on its
    // upper left half.
    for (int j = -6; j <= 6; ++j) {
        for (int i = -6; i <= 6; ++i) {
            if (i * i + j * j <= 36) UiPut(image, cx + 48 + i, cy - 44 + j, i + j < 0 ? kUiBronze[0] : kUiBronze[2]);
        }
    }
}

void DrawWindow(IndexedImage* image) {
    const int w = kPlanetviewWidth, h = kPlanetviewHeight;
    UiFramedPanel(image, w, h, kFace, kUiPlateLight, kUiPlateDark, kUiPlateFrame);
    UiTitleRule(image, 13, kUiPlateFrame);
    // The globes' well: space with a few stars.
    UiSunkenBox(image, 12, 26, 391, 205, kSpace);
    for (int y = 26; y <= 205; ++y) {
        for (int x = 12; x <= 391; ++x) {
            // Scramble of the position gives the same stars on every run; r % 97 == 0 marks about
            // one pixel in 97, and (r >> 8) % 3 picks the star colour or a dim bronze for it.
            const uint32_t r = Scramble(uint32_t(y * 1000 + x));
            if (r % 97 == 0) UiPut(image, x, y, (r >> 8) % 3 == 0 ? kStar : uint8_t(kUiBronze[0]));
        }
    }
    UiSunkenBox(image, 415, 25, 489, 159, kWell);
    UiSunkenBox(image, 413, 171, 491, 305, kUiBronze[3]);
    UiSunkenBox(image, 4, 226, 399, 329, kWell);
    // The plate on the right with its emblem.
    UiSunkenBox(image, 500, 25, 640, 329, kUiBronze[2]);
    DrawEmblem(image, 570, 150);
    // One rivet near each corner of the emblem plate.
    for (int x : {505, 633}) {
        for (int y : {30, 322}) UiRivet(image, x, y);
    }
    UiRivet(image, 7, h - 9);
    UiRivet(image, w - 9, h - 9);
}

// ---------------------------------------------------------------- buttons

void DrawModeButton(IndexedImage* image) {
    // Both frames get a rivet 3 pixels in from either end; the pressed flag changes nothing here.
    UiTwoFrames(image, 70, 15, [&](int x, int y, bool) {
        UiRivet(image, x + 3, y + 6);
        UiRivet(image, x + 65, y + 6);
    });
}

// Stop, left, right, up, down.
void DrawRotateButton(IndexedImage* image, int n) {
    UiTwoFrames(image, 18, 18, [&](int x, int y, bool) {
        // The frame's centre pixel (8, 8) of 18 x 18.
        const int cx = x + 8, cy = y + 8;
        // n 0 is stop: a 7 x 7 square in colour 12 about the centre.
        if (n == 0) {
            UiFill(image, cx - 3, cy - 3, 7, 7, 12);
            return;
        }
        // Row t of the arrow is 2t + 1 pixels long, so the tip is one pixel 3 from the centre and
        // the base is nine pixels one past it; for left the tip is at cx - 3 and the base spans cy
        // - 4..cy + 4 at cx + 1.
        for (int t = 0; t < 5; ++t) {
            for (int s = -t; s <= t; ++s) {
                int px = 0, py = 0;
                switch (n) {
                case 1: px = cx - 3 + t, py = cy + s; break;   // left: the tip on the left
                case 2: px = cx + 3 - t, py = cy + s; break;
                case 3: px = cx + s, py = cy - 3 + t; break;   // up
                default: px = cx + s, py = cy + 3 - t; break;
                }
                UiPut(image, px, py, kLabel);
            }
        }
    });
}

// Both tables are indexed by toggle n 0..9, which is the id less 321.
const char* const kTenetLabels[10] = {"AAAA", "NAAA", "OCRA", "OPRA", "HAHA", "HOHO", "SUSA", "SUMA", "RALF", "ZUR"};
const uint8_t kTenetLit[10] = {12, 41, 36, 36, 36, 36, 11, 11, 10, 10};

void DrawTenetToggle(IndexedImage* image, int n) {
    const int w = 34, h = 30;
    UiTwoFrames(image, w, h, [&](int x, int y, bool pressed) {
        // A 21 x 8 lamp at (6, 5): dark in the up frame, the toggle's lit colour in the pressed
        // frame.
        UiSunkenBox(image, x + 6, y + 5, x + 26, y + 12, pressed ? kTenetLit[n] : kUiBronze[5]);
        // Centred by (34 - width) / 2; integer division leaves an odd spare pixel on the right.
        UiSmallLabel(image, x + (w - UiSmallLabelWidth(kTenetLabels[n])) / 2, y + 18, kTenetLabels[n], kLabel,
                     kLabelShadow);
    });
}

// ---------------------------------------------------------------- panels

void DrawPlate(IndexedImage* image, int w, int h) {
    UiStart(image, w, h, kFace);
    // A dark row at y 1 and a light row at y 2, two pixels short of each side, cut a groove under
    // the top edge.
    for (int x = 2; x < w - 2; ++x) {
        UiPut(image, x, 1, kUiBronze[5]);
        UiPut(image, x, 2, kUiLightEdge);
    }
}

void DrawBase(IndexedImage* image) {
    DrawPlate(image, 396, 104);
    // The gauge's groove spans 316..343 x 6..98, with a black slot two pixels wide at x 329..330
    // down its middle.
    UiSunkenBox(image, 316, 6, 343, 98, kUiBronze[5]);
    UiFill(image, 329, 8, 2, 89, kSpace);
    // Nine ticks at y 10..90, every 10; t 0, 4 and 8 (y 10, 50, 90) are 4 wide, the rest 2.
    for (int t = 0; t <= 8; ++t) UiFill(image, 346, 10 + 10 * t, t % 4 == 0 ? 4 : 2, 1, kUiBronze[5]);
    UiSunkenBox(image, 3, 94, 102, 102, 26);
    UiSunkenBox(image, 4, 5, 105, 88, kUiBronze[3]);
    DrawEmblem(image, 54, 46);
    for (int x : {4, 386}) UiRivet(image, x, 8);
}

void DrawSinPanel(IndexedImage* image) {
    DrawPlate(image, 196, 104);
    for (int k = 0; k < 7; ++k) {
        // Groove k spans x 25 + 24k to 12 past it (k 6 ends at 181), with a slot at x + 5 and the
        // sin's colour strip at x + 15, just right of the groove.
        const int x = 25 + 24 * k;
        UiSunkenBox(image, x, 5, x + 12, 98, kUiBronze[5]);
        UiFill(image, x + 5, 8, 3, 88, kSpace);
        UiFill(image, x + 15, 10, 2, 84, kSinColours[k]);
    }
    // A halo for the virtues at the top, a flame for the sins below.
    for (int i = -5; i <= 5; ++i) {
        // Two arcs meet at (12, 12): the first rises to y 8 at i = ±5 (25 / 6 = 4), the second
        // falls to y 16.
        UiPut(image, 12 + i, 12 - (i * i) / 6, 36);
        UiPut(image, 12 + i, 16 + (i * i) / 6 - 4, 36);
    }
    // The flame's row t (y 84..91) is t + 1 wide from x 12 - t/2; its first three rows use colour
    // 13, the others 12.
    for (int t = 0; t < 8; ++t) UiFill(image, 12 - t / 2, 84 + t, t + 1, 1, t < 3 ? 13 : 12);
}

void DrawTenetPanel(IndexedImage* image) {
    DrawPlate(image, 196, 104);
    const int places[10][2] = {{117, 233}, {117, 293}, {155, 247}, {155, 281}, {193, 247},
                               {193, 281}, {231, 233}, {231, 293}, {269, 233}, {269, 293}};
    // Each place less (112, 226) is a toggle's corner on this plate, and the box reaches one pixel
    // past the 34 x 30 toggle; {117, 233} gives a toggle at (5, 7) and a box 4..39 x 6..37.
    for (const auto& p : places) UiSunkenBox(image, p[0] - 112 - 1, p[1] - 226 - 1, p[0] - 112 + 34, p[1] - 226 + 30, kUiBronze[4]);
    // The groups: AAAA with NAAA, the four fates, and the two pairs.
    UiFill(image, 21, 38, 2, 28, kUiBronze[5]);
    UiFill(image, 136, 38, 2, 28, kUiBronze[5]);
    UiFill(image, 174, 38, 2, 28, kUiBronze[5]);
}

// ---------------------------------------------------------------- knobs

void DrawAmountKnob(IndexedImage* image) {
    // Columns 0 and 27 keep the key colour, so only the 26-pixel body shows.
    UiStart(image, 28, kAmountKnobHeight, kKey);
    UiFill(image, 1, 0, 26, kAmountKnobHeight, kUiOuterLine);
    UiFill(image, 2, 1, 24, kAmountKnobHeight - 2, kUiBronze[2]);
    UiFill(image, 2, 1, 24, 1, kUiBronze[0]);
    // The dark line on row 5, the middle of 11, marks the knob's position.
    UiFill(image, 2, kAmountKnobHeight / 2, 24, 1, kUiBronze[5]);
}

void DrawSelectorKnob(IndexedImage* image, int kind, bool picked) {
    UiStart(image, 13, kSelectorKnobHeight, kKey);
    // Picked knobs are ringed in kStar; kind must be 0..6 to index kSinColours.
    UiFill(image, 0, 0, 13, kSelectorKnobHeight, picked ? kStar : kUiOuterLine);
    UiFill(image, 1, 1, 11, kSelectorKnobHeight - 2, kSinColours[kind]);
    // A two-pixel bar across rows 12..13, the knob's middle.
    UiFill(image, 2, kSelectorKnobHeight / 2 - 1, 9, 2, kUiOuterLine);
}

}  // namespace

// Ids that match no branch return false without any drawing.
bool DrawPlanetviewBitmap(uint32_t id, IndexedImage* image) {
    if (id == kPlanetviewBitmap) {
        DrawWindow(image);
    } else if (id == kPlanetModeButtonBitmap) {
        DrawModeButton(image);
    } else if (id >= kPlanetRotateFirst && id < kPlanetRotateFirst + 5) {
        DrawRotateButton(image, int(id - kPlanetRotateFirst));
    } else if (id == kInfluenceBaseBitmap) {
        DrawBase(image);
    } else if (id == kInfluenceSinBitmap) {
        DrawSinPanel(image);
    } else if (id == kInfluenceTenetBitmap) {
        DrawTenetPanel(image);
    } else if (id == kInfluenceTechBitmap) {
        // The technology panel is only a flat plate in colour 103, without DrawPlate's groove.
        UiStart(image, 196, 104, 103);
    } else if (id == kInfluenceAmountKnob) {
        DrawAmountKnob(image);
    } else if (id >= kInfluenceSelectorFirst && id < kInfluenceSelectorFirst + 7) {
        DrawSelectorKnob(image, int(id - kInfluenceSelectorFirst), false);
    } else if (id >= kInfluencePickedFirst && id < kInfluencePickedFirst + 7) {
        DrawSelectorKnob(image, int(id - kInfluencePickedFirst), true);
    } else if (id >= kInfluenceTenetFirst && id < kInfluenceTenetFirst + 10) {
        DrawTenetToggle(image, int(id - kInfluenceTenetFirst));
    } else {
        return false;
    }
    return true;
}

int GeneratePlanetviewBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    // -1 for an id the drawing does not know; otherwise UiEncodeBitmap's result.
    if (!DrawPlanetviewBitmap(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}

uint32_t PlanetProjectionEntry(int k, int r) {
    // Pixel centres about the disc's centre pixel (85, 85); radius 85.
    const double radius = 85.0;
    // Row r grows downward, so the texel row v grows downward too.
    const double dx = k - 85, dy = r - 85;
    if (dx * dx + dy * dy > radius * radius) return 0;
    // Orthographic view: dy = R sin(lat) and dx = R cos(lat) sin(lon), solved here for both
    // angles.
    const double lat = std::asin(dy / radius);
    const double c = std::cos(lat);
    // Near the poles c tends to 0 and only the dx 0 pixel is inside, so s is set to 0 there
    // instead of dividing; the clamp absorbs rounding that pushes |s| just past 1.
    const double s = c > 1e-9 ? dx / (radius * c) : 0.0;
    const double lon = std::asin(s < -1 ? -1 : s > 1 ? 1 : s);
    // A hemisphere is 180 degrees: 320 texels across and down.
    const auto texel = [](double angle) {
        // Angles -π/2..π/2 map to 0..320, and 320 is clamped to 319; the centre gives 160, and
        // pixel (0, 85) gives longitude -π/2 and column 0.
        const long t = std::lround(160.0 + angle * 320.0 / kPi);
        return uint32_t(t < 0 ? 0 : t > 319 ? 319 : t);
    };
    const uint32_t u = texel(lon), v = texel(lat);
    // The centre pixel gives 160 | 160 << 16 = 10485920.
    const uint32_t e = u | v << 16;
    return e != 0 ? e : 1;   // 0 marks the outside
}

int GeneratePlanetProjection(uint32_t id, Bytes* out) {
    if (id != kPlanetProjection) return -1;
    // Cleared first so out holds only the table: 170 × 170 entries of 4 bytes, 115600 bytes in
    // all.
    out->clear();
    for (int r = 0; r < kGlobeSide; ++r) {
        for (int k = 0; k < kGlobeSide; ++k) PutU32(out, PlanetProjectionEntry(k, r));
    }
    return 0;
}
