/*
 * Draws the Soulview's window, its face button and the portrait layers into indexed pictures, and
 * GenerateSoulviewBitmap encodes them through UiEncodeBitmap. DrawSoulviewBitmap chooses by id:
 * the window and the button have their own drawers, the biography button goes to the Microview's
 * builder, and every other id goes to DrawPortraitLayer. DrawPortraitLayer finds the range holding
 * the id, starts a transparent 156 x 188 picture and calls that range's drawer with the female
 * flag and the id's offset in the range as the variant. The portraits are built only from filled
 * ellipses and rectangles painted in order, so later shapes cover earlier ones.
 */
#include "tools/ui/soulview_bitmaps.h"

#include <cmath>

#include "tools/ui/art_random.h"
#include "tools/ui/microview_bitmaps.h"

namespace {

constexpr uint8_t kFace = 102;       // the interface panels' tan
constexpr uint8_t kWell = 19;
constexpr uint8_t kStatus = 100;
constexpr uint8_t kClear = 0;        // transparent in a portrait layer
// The skin ramp as the layers hold it: shadow .. light.
constexpr uint8_t kSkin[5] = {170, 171, 172, 173, 174};
constexpr uint8_t kInk = 16;         // black outlines
constexpr uint8_t kWhite = 31;

// ------------------------------------------------------------ shapes

bool InEllipse(int x, int y, double cx, double cy, double rx, double ry) {
    // The point is scaled into the unit circle, and the boundary counts as inside: with centre
    // (10, 10), rx 5 and ry 4, the point (15, 10) gives dx = 1, dy = 0 and passes.
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

void Ellipse(IndexedImage* im, double cx, double cy, double rx, double ry, uint8_t c) {
    // The scan covers the bounding box widened by a pixel each way, because int() truncates: for
    // cx 10.5 and rx 5.5 it runs x from 4 to 17. Points off the picture are dropped by UiPut.
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y) {
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            if (InEllipse(x, y, cx, cy, rx, ry)) UiPut(im, x, y, c);
        }
    }
}

// A filled ellipse shaded from light (upper left) to shadow, in a ramp of
// five colours, with an outline.
void ShadedEllipse(IndexedImage* im, double cx, double cy, double rx, double ry, const uint8_t ramp[5]) {
    // The outline is the same ellipse grown by one pixel in each radius and painted in ink first;
    // the shaded fill then covers its interior, leaving a ring about a pixel wide.
    Ellipse(im, cx, cy, rx + 1, ry + 1, kInk);
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y) {
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            if (!InEllipse(x, y, cx, cy, rx, ry)) continue;
            // The light point sits at (-0.45, -0.55) in unit coordinates, up and left of the
            // centre, and the ramp index falls with the distance d from it. At the light point d =
            // 0 gives ramp[4]; at the centre d is about 0.71, 0.71 * 2.2 truncates to 1, and the
            // index is 3.
            const double lx = (x - cx) / rx + 0.45, ly = (y - cy) / ry + 0.55;
            const double d = std::sqrt(lx * lx + ly * ly);
            int i = 4 - int(d * 2.2);
            if (i < 0) i = 0;
            UiPut(im, x, y, ramp[i]);
        }
    }
}

// A shorter name for UiFill, with the same clipping.
void Rect(IndexedImage* im, int x, int y, int w, int h, uint8_t c) { UiFill(im, x, y, w, h, c); }

// A ramp of five entries from a light-to-dark family of eight starting at
// `first` (shadow first, as the skin ramp).
void Ramp(uint8_t first, uint8_t out[5]) {
    // out[0] is the highest index of the five and each later entry is one lower: with first = 40
    // the ramp is 46, 45, 44, 43, 42.
    for (int i = 0; i < 5; ++i) out[i] = uint8_t(first + 6 - i);
}

// ------------------------------------------------------------ the window

void DrawWindow(IndexedImage* im) {
    const int w = kSoulviewWidth, h = kSoulviewHeight;
    UiFramedPanel(im, w, h, kFace, kUiPlateLight, kUiPlateDark, kUiPlateFrame);
    UiTitleRule(im, 13, kUiPlateFrame);
    // The well's inclusive corners make it 156 x 188, exactly the size of a portrait layer.
    UiSunkenBox(im, 14, 16, 169, 203, kWell);
    UiSunkenBox(im, 17, 212, 200, 249, kStatus);
    // Five rivets at y 24, 64, 104, 144 and 184 in the column right of the well.
    for (int y = 24; y < 200; y += 40) UiRivet(im, 203, y);
    UiRivet(im, 7, 207);
    UiRivet(im, w - 9, 207);
}

// ------------------------------------------------------------ the buttons

void DrawPortraitButton(IndexedImage* im) {
    // Two 22 x 22 frames side by side, 44 x 22 in all. The lambda is given the frame's offset, one
    // pixel down and right on the pressed frame, so the face moves with the press; the pressed
    // flag itself is not used.
    UiTwoFrames(im, 22, 22, [&](int x, int y, bool) {
        // An ink ellipse with a fill one pixel smaller inside it leaves a one-pixel outline; two
        // ink pixels make the eyes, a 4 x 1 bar the mouth, and a 12 x 3 block the shoulders.
        Ellipse(im, x + 10.5, y + 9, 5.5, 6.5, kInk);
        Ellipse(im, x + 10.5, y + 9, 4.5, 5.5, 97);
        UiPut(im, x + 9, y + 8, kInk);
        UiPut(im, x + 12, y + 8, kInk);
        Rect(im, x + 9, y + 12, 4, 1, 66);
        Rect(im, x + 5, y + 16, 12, 3, 122);
    });
}

// ------------------------------------------------------------ the portraits

constexpr int kCx = kPortraitWidth / 2;   // the head's centre line

// The variant is the id's offset within its range, at most 4, and it indexes the drawers'
// five-entry tables.
struct Layer {
    bool female;
    int variant;
};

// Layer 1: the head, ears and neck in the skin ramp.
void DrawHead(IndexedImage* im, Layer l) {
    static const double kWidths[5] = {36, 40, 33, 44, 38};
    static const double kHeights[5] = {46, 44, 50, 42, 48};
    // A female head is 3 pixels narrower and 2 shorter: male variant 3 has radii 44 x 42, female
    // variant 3 has 41 x 40.
    const double rx = kWidths[l.variant] - (l.female ? 3 : 0), ry = kHeights[l.variant] - (l.female ? 2 : 0);
    const double cy = 78;
    // The neck first, the head over it.
    Rect(im, kCx - 13, int(cy + ry - 10), 26, 40, kInk);
    Rect(im, kCx - 12, int(cy + ry - 10), 24, 40, kSkin[2]);
    Rect(im, kCx + 4, int(cy + ry - 10), 8, 40, kSkin[1]);
    // The ears are centred on the head's side edges and drawn before it, so the head covers their
    // inner halves.
    ShadedEllipse(im, kCx - rx, cy + 4, 7, 11, kSkin);
    ShadedEllipse(im, kCx + rx, cy + 4, 7, 11, kSkin);
    ShadedEllipse(im, kCx, cy, rx, ry, kSkin);
    // A jaw: square for some, pointed for others.
    if (l.variant % 2 == 1 && !l.female) Rect(im, kCx - int(rx * 0.6), int(cy + ry * 0.55), int(rx * 1.2), 8, kSkin[1]);
}

// Layer 2: the hair.
void DrawHair(IndexedImage* im, Layer l) {
    static const uint8_t kColours[5] = {40, 72, 64, 96, 32};
    uint8_t ramp[5];
    // The female flag shifts the colour choice by two: female variant 4 takes kColours[(4 + 2) %
    // 5], which is 72.
    Ramp(kColours[(l.variant + (l.female ? 2 : 0)) % 5], ramp);
    const double top = 36;
    switch (l.variant) {
    case 0:   // a short crop
        ShadedEllipse(im, kCx, top + 12, 40, 16, ramp);
        break;
    case 1:   // a side parting with a fringe
        ShadedEllipse(im, kCx - 6, top + 10, 42, 18, ramp);
        ShadedEllipse(im, kCx - 22, top + 24, 14, 12, ramp);
        break;
    case 2:   // bald on top, tufts at the sides (long curls for her)
        if (l.female) {
            ShadedEllipse(im, kCx - 38, top + 50, 14, 40, ramp);
            ShadedEllipse(im, kCx + 38, top + 50, 14, 40, ramp);
            ShadedEllipse(im, kCx, top + 10, 40, 16, ramp);
        } else {
            ShadedEllipse(im, kCx - 40, top + 32, 8, 14, ramp);
            ShadedEllipse(im, kCx + 40, top + 32, 8, 14, ramp);
        }
        break;
    case 3:   // a towering quiff or a beehive
        ShadedEllipse(im, kCx + 4, top - 6, 30, 30, ramp);
        ShadedEllipse(im, kCx, top + 14, 42, 14, ramp);
        break;
    default:   // spikes or a bob
        if (l.female) {
            ShadedEllipse(im, kCx, top + 24, 48, 34, ramp);
        } else {
            // Seven spikes 11 pixels apart. i % 2 is -1 for negative odd i, which still counts as
            // true, so every odd spike on both sides is raised 4 pixels.
            for (int i = -3; i <= 3; ++i) ShadedEllipse(im, kCx + i * 11, top + 4 - (i % 2 ? 4 : 0), 7, 16, ramp);
            ShadedEllipse(im, kCx, top + 14, 38, 12, ramp);
        }
        break;
    }
    // Variants 2 and 4 draw their own long hair for women, so only the other three get the extra
    // side locks.
    if (l.female && l.variant != 2 && l.variant != 4) {
        ShadedEllipse(im, kCx - 40, top + 48, 10, 34, ramp);
        ShadedEllipse(im, kCx + 40, top + 48, 10, 34, ramp);
    }
}

// Layer 3: eyes, brows, nose and mouth (shared by both).
void DrawFeatures(IndexedImage* im, Layer l) {
    const int eyeY = 74, v = l.variant;
    static const int kSpread[5] = {14, 16, 12, 18, 15};
    const int s = kSpread[v];
    for (int side : {-1, 1}) {
        const int ex = kCx + side * s;
        // Variant 3 widens and variant 2 flattens the eye; the ink ellipse is always one pixel
        // larger than the white inside it.
        Ellipse(im, ex, eyeY, v == 3 ? 7 : 6, v == 2 ? 3 : 5, kInk);
        Ellipse(im, ex, eyeY, v == 3 ? 6 : 5, v == 2 ? 2 : 4, kWhite);
        // The pupil sits one pixel right of centre, except in variant 4, where it moves two pixels
        // outward on each side.
        Ellipse(im, ex + (v == 4 ? side * 2 : 1), eyeY + 1, 2, 2, kInk);
        // Brows: level, raised, scowling.
        const int tilt = v == 1 ? -2 : v == 4 ? 2 : 0;
        for (int i = -5; i <= 5; ++i) {
            // The offset is side * i * tilt / 5, truncated toward zero. With tilt -2 on the left
            // eye (side -1), i = 5 is the end nearest the centre line and gets +2, so the inner
            // ends drop 2 rows and the outer ends rise 2; tilt 2 does the reverse. Each brow is
            // two rows thick.
            UiPut(im, ex + i, eyeY - 9 + (side * i * tilt) / 5, kInk);
            UiPut(im, ex + i, eyeY - 8 + (side * i * tilt) / 5, kInk);
        }
    }
    // The nose in the skin's shadow.
    static const int kNose[5] = {10, 14, 8, 18, 12};
    // The ridge runs down from eyeY + 4 and moves one pixel right every five rows, and a 7 x 2
    // base closes it. For variant 3 that is 18 rows, reaching x = kCx + 4, with the base at row
    // 96.
    for (int y = 0; y < kNose[v]; ++y) UiPut(im, kCx + 1 + y / 5, eyeY + 4 + y, kSkin[0]);
    Rect(im, kCx - 3, eyeY + 4 + kNose[v], 7, 2, kSkin[0]);
    // The mouth: a grin, a frown, an O, a smirk, a toothy smile.
    const int my = 106;
    switch (v) {
    case 0:
        // Integer division gives row my + 2 at the centre and my at i = ±10, so the ends sit
        // higher than the middle.
        for (int i = -10; i <= 10; ++i) UiPut(im, kCx + i, my + (100 - i * i) / 40, kInk);
        break;
    case 1:
        // At the centre (81 - 0) / 30 = 2 gives row my + 1; at i = ±9 it gives row my + 3, so the
        // middle is higher than the ends.
        for (int i = -9; i <= 9; ++i) UiPut(im, kCx + i, my + 3 - (81 - i * i) / 30, kInk);
        break;
    case 2:
        Ellipse(im, kCx, my, 5, 6, kInk);
        Ellipse(im, kCx, my, 3, 4, 66);
        break;
    case 3:
        // The row is my - i / 4, truncated: my + 2 at i = -8 falling to my - 2 at i = 10.
        for (int i = -8; i <= 10; ++i) UiPut(im, kCx + i, my - i / 4, kInk);
        break;
    default:
        // An ink block with a white 19 x 4 strip inside it, and ink dots at i = -6, -2, 2 and 6 on
        // row my separating the teeth.
        Rect(im, kCx - 10, my - 2, 21, 7, kInk);
        Rect(im, kCx - 9, my - 1, 19, 4, kWhite);
        for (int i = -6; i <= 6; i += 4) UiPut(im, kCx + i, my, kInk);
        break;
    }
}

// Layer 4: the clothes at the bottom of the picture.
void DrawClothes(IndexedImage* im, Layer l) {
    static const uint8_t kColours[5] = {120, 64, 88, 48, 80};
    uint8_t ramp[5];
    // The female flag shifts the colour choice by one.
    Ramp(kColours[(l.variant + (l.female ? 1 : 0)) % 5], ramp);
    const int top = 146;
    // The body ellipse is centred at row 186 with a vertical radius of 36, so it reaches past the
    // picture's bottom edge, which UiPut clips.
    ShadedEllipse(im, kCx, top + 40, 70, 36, ramp);
    switch (l.variant) {
    case 0:   // a collar and tie, or a necklace
        if (l.female) {
            // The beads are 4 pixels apart; the centre bead is at row top + 4 and the end beads at
            // top + 256 / 40 + 4 = top + 10.
            for (int i = -16; i <= 16; i += 4) Ellipse(im, kCx + i, top + 4 + (i * i) / 40, 2, 2, 231);
        } else {
            Rect(im, kCx - 4, top + 2, 8, 30, 66);
            Rect(im, kCx - 3, top + 2, 6, 28, 64);
        }
        break;
    case 1:   // stripes
        for (int y = top + 8; y < kPortraitHeight; y += 8) {
            for (int x = kCx - 70; x <= kCx + 70; ++x) {
                // The test reads back what is already painted: only shirt pixels, neither
                // transparent nor ink, turn white. Stripes are two rows high, every 8 rows.
                if (x >= 0 && x < kPortraitWidth && im->pixels[y * kPortraitWidth + x] != kClear &&
                    im->pixels[y * kPortraitWidth + x] != kInk) {
                    UiPut(im, x, y, kWhite);
                    UiPut(im, x, y + 1, kWhite);
                }
            }
        }
        break;
    case 2:   // a V neck
        // Twenty rows of skin, starting 4 rows above the collar: row 0 is 20 wide from kCx - 10,
        // and each row below is one pixel narrower, down to 1.
        for (int y = 0; y < 20; ++y) Rect(im, kCx - (20 - y) / 2, top + y - 4, 20 - y, 1, kSkin[2]);
        break;
    case 3:   // buttons down the front
        // Buttons every 10 rows from row 156 to row 186.
        for (int y = top + 10; y < kPortraitHeight; y += 10) Ellipse(im, kCx, y, 2, 2, 231);
        break;
    default:   // polka dots
        for (int i = 0; i < 30; ++i) {
            // Each dot gets its own Dice, seeded from its index. A dot is drawn only where the
            // pixel under its centre is not transparent, that is, on the shirt.
            Dice d{uint32_t(i * 977 + 5)};
            const int x = kCx - 60 + d.Roll(120), y = top + 8 + d.Roll(36);
            if (im->pixels[y * kPortraitWidth + x] != kClear) Ellipse(im, x, y, 3, 3, kWhite);
        }
        break;
    }
}

// Layer 5: an accessory.
void DrawAccessory(IndexedImage* im, Layer l) {
    const int v = l.variant;
    if (l.female) {
        switch (v) {
        case 0:   // earrings
            Ellipse(im, kCx - 40, 96, 3, 5, 231);
            Ellipse(im, kCx + 40, 96, 3, 5, 231);
            break;
        case 1:   // a flower
            for (int i = 0; i < 5; ++i) {
                // 1.2566 is about 2π / 5, so the five petals stand 72 degrees apart on a circle of
                // radius 6 around (kCx + 30, 38).
                const double a = i * 1.2566;
                Ellipse(im, kCx + 30 + 6 * std::cos(a), 38 + 6 * std::sin(a), 4, 4, 48);
            }
            Ellipse(im, kCx + 30, 38, 3, 3, 72);
            break;
        case 2:   // cat-eye glasses
            for (int side : {-1, 1}) {
                Ellipse(im, kCx + side * 15, 74, 10, 8, kInk);
                // The lens is filled with 0, the layer's transparent index, so only the ink rim
                // stays.
                Ellipse(im, kCx + side * 15, 74, 8, 6, 0);
            }
            Rect(im, kCx - 5, 72, 10, 2, kInk);
            break;
        default:   // a little halo, or little horns
            for (int x = -22; x <= 22; ++x) {
                // dy is the half-height of an ellipse 22 wide and 6 high: 6 at x = 0 (rows 12 and
                // 24) and 0 at x = ±22. The upper arc is drawn in 231 and the lower in 233.
                const int dy = int(6 * std::sqrt(1.0 - (x * x) / 484.0));
                UiPut(im, kCx + x, 18 - dy, 231);
                UiPut(im, kCx + x, 18 + dy, 233);
            }
            break;
        }
        return;
    }
    switch (v) {
    case 0:   // a moustache
        Ellipse(im, kCx - 7, 100, 9, 4, 40);
        Ellipse(im, kCx + 7, 100, 9, 4, 40);
        break;
    case 1:   // round spectacles
        for (int side : {-1, 1}) {
            Ellipse(im, kCx + side * 15, 74, 10, 10, kInk);
            Ellipse(im, kCx + side * 15, 74, 8, 8, 0);
        }
        Rect(im, kCx - 5, 73, 10, 2, kInk);
        break;
    case 2:   // a bowler hat
        // The brim comes first, then the crown over it, then a band in colour 66 across the crown.
        Rect(im, kCx - 48, 38, 96, 6, kInk);
        Ellipse(im, kCx, 30, 32, 16, kInk);
        Rect(im, kCx - 32, 34, 64, 4, 66);
        break;
    case 3:   // a beard
        Ellipse(im, kCx, 112, 30, 18, 42);
        // A skin-coloured ellipse at the mouth's row (106) over the beard's upper middle.
        Ellipse(im, kCx, 106, 10, 4, kSkin[2]);
        break;
    default:   // horns
        for (int side : {-1, 1}) {
            // Each horn is 16 ellipses, climbing one row a step from row 30 to 15. They move
            // outward by one pixel every two steps, from 26 to 33, and narrow from 5 to 2 pixels
            // across.
            for (int i = 0; i < 16; ++i) Ellipse(im, kCx + side * (26 + i / 2), 30 - i, 5 - i / 4, 2, 66);
        }
        break;
    }
}

bool DrawPortraitLayer(uint32_t id, IndexedImage* im) {
    struct Range {
        uint32_t first;
        int count;
        bool female;
        void (*draw)(IndexedImage*, Layer);
    };
    // The faces have only one range, drawn with the female flag off, and the female accessories
    // have four ids, 760..763.
    static const Range kRanges[] = {
        {730, 5, false, DrawHead},     {770, 5, true, DrawHead},     {700, 5, false, DrawHair},
        {740, 5, true, DrawHair},      {790, 5, false, DrawFeatures}, {710, 5, false, DrawClothes},
        {750, 5, true, DrawClothes},   {720, 5, false, DrawAccessory}, {760, 4, true, DrawAccessory},
    };
    for (const Range& r : kRanges) {
        // A half-open range test. Ids between the ranges, such as 705 or 775..789, match nothing
        // and give false; id 742, for example, is female hair, variant 2.
        if (id < r.first || id >= r.first + uint32_t(r.count)) continue;
        // The picture is sized and cleared here, because the layer drawers only paint into it.
        UiStart(im, kPortraitWidth, kPortraitHeight, kClear);
        r.draw(im, Layer{r.female, int(id - r.first)});
        return true;
    }
    return false;
}

}  // namespace

bool DrawSoulviewBitmap(uint32_t id, IndexedImage* image) {
    switch (id) {
    case kSoulviewBitmap: DrawWindow(image); return true;
    case kSoulviewPortraitButton: DrawPortraitButton(image); return true;
    // One page button with the Microview: its DESCRIPTION button is ours.
    case kSoulviewBiographyButton: return DrawMicroviewBitmap(kSoulviewBiographyButton, image);
    default: return DrawPortraitLayer(id, image);
    }
}

int GenerateSoulviewBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    // -1 for an id no drawer knows, otherwise UiEncodeBitmap's result.
    if (!DrawSoulviewBitmap(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}
