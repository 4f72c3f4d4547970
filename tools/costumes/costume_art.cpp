/*
 * Builds the costume descriptions for the hot spot and two advisors. Each cel is drawn on a
 * CostumeCanvas and cut into spec->cels, and the command streams are appended to spec->streams
 * through StreamBuilder. Each Make function first sets the palette, then draws every cel variant
 * into an AdvisorCels record or a frame list, and only then builds streams and sequence entries
 * that name those cel indexes. CostumeSpecFor resets the spec and picks the builder by id.
 * GenerateCostume writes the spec to bytes and checks them by decoding.
 */
#include "tools/costumes/costume_art.h"

#include <cmath>
#include <vector>

#include "tools/costumes/costume_canvas.h"
#include "tools/costumes/costume_check.h"
#include "tools/palette/palette_plan.h"

namespace {

// The advisors' sheet: the panel's drawing area with the origin at its
// bottom centre, one row below the sheet, so that the dirty box the codec
// grows (one past the cel's bottom) stays inside the panel.
constexpr int kW = 120, kH = 124, kOx = 60, kOy = kH + 1;

// Limb numbers are also the bit positions in the writer's limb mask. They also set the order of
// each entry's records, because the writer sorts records by this value.
enum Limb { kLimbBack = 0, kLimbBody = 1, kLimbEyes = 2, kLimbBrows = 3, kLimbMouth = 4, kLimbExtra = 5 };
// Stream variables that the blink and breath holds count down in. The two streams use separate
// numbers, so their holds run independently.
enum { kVarBlink = 3, kVarBreath = 4 };
enum : uint16_t { kJumpIfPositive = 0xC074 };   // 0 < var: the hold

// Costume colours as palette entries of palette 33 (all in 11..175, where
// the game maps costume colours); RGBS repeats their colours.
void SetColours(CostumeSpec* spec, const std::vector<uint8_t>& entries) {
    // Looks up the full game palette so each chosen entry is paired with its RGB colour. The
    // palette and colours end up the same length, which the writer requires when colours are
    // present.
    Rgb palette[kPaletteSize];
    BuildPaletteColours(palette);
    spec->palette = entries;
    spec->colours.clear();
    for (uint8_t e : entries) spec->colours.push_back({palette[e].r, palette[e].g, palette[e].b});
}

// Returns the new cel's index in spec->cels, which is the number the streams use to name it.
uint32_t AddCel(CostumeSpec* spec, const CostumeCel& cel) {
    spec->cels.push_back(cel);
    return uint32_t(spec->cels.size() - 1);
}

// Four consecutive entry indexes per sequence, one per facing; for example, sequence 41 gives 164,
// 165, 166 and 167.
std::vector<uint32_t> Facings(uint32_t sequence) { return {sequence * 4, sequence * 4 + 1, sequence * 4 + 2, sequence * 4 + 3}; }

struct Range {
    uint16_t start, length;
};

// Cels shown one per step; the length reaches the last value, where a
// play-once limb stays (nothing shown when it ends empty).
Range CelList(CostumeSpec* spec, const std::vector<uint32_t>& cels, bool endEmpty) {
    // StreamBuilder appends to spec->streams, so every range returned here is an offset into one
    // stream shared by the whole costume.
    StreamBuilder s{&spec->streams};
    const uint16_t start = s.Here();
    uint16_t last = start;
    for (uint32_t c : cels) {
        // Each value's offset is recorded before it is written, so after the loop `last` points at
        // the final value.
        last = s.Here();
        s.Cel(c);
    }
    if (endEmpty) {
        last = s.Here();
        s.Nothing();
    }
    // The length is the offset of the final value, not a byte count. For cels 5 and 9 at start
    // 100, last is 101 and the length is 1; with endEmpty, the Nothing value at 102 becomes last
    // and the length is 2.
    return {start, uint16_t(last - start)};
}

// A command stream that shows `still` and holds it (the position does not
// change) for a random number of steps, then plays `between` one per step
// and comes back.
Range HoldStream(CostumeSpec* spec, uint32_t still, const std::vector<uint32_t>& between, int var, int lo, int hi) {
    StreamBuilder s{&spec->streams};
    const uint16_t start = s.Here();
    // The still cel is shown on every step of the hold, so the limb repeats one picture while the
    // counter runs down.
    s.Cel(still);
    // Each pass subtracts one from the counter; while it stays above zero, the jump goes back to
    // start and the still cel is shown again.
    s.AddVar(var, -1);
    s.JumpIf(kJumpIfPositive, start, var, 0);
    // Once the counter is no longer positive, it is reseeded to a value in lo..hi and the
    // in-between cels play one per step before the jump back. With blink's 18..40, the eyes stay
    // open for that many steps between blinks.
    s.Random(var, lo, hi);
    for (uint32_t c : between) s.Cel(c);
    s.JumpTo(start);
    // The length runs to the last byte the stream wrote, which is the end of the final jump rather
    // than a cel value.
    return {start, uint16_t(s.Here() - start - 1)};
}

// Breathing: two bodies, each held.
Range BreathStream(CostumeSpec* spec, uint32_t in, uint32_t out) {
    StreamBuilder s{&spec->streams};
    const uint16_t start = s.Here();
    for (uint32_t body : {in, out}) {
        // Each body loops on its own cel while the breath counter is above zero. It then reseeds
        // the counter to 10..16 and falls through to the other body, so in and out alternate, each
        // with a random hold.
        const uint16_t here = s.Here();
        s.Cel(body);
        s.AddVar(kVarBreath, -1);
        s.JumpIf(kJumpIfPositive, here, kVarBreath, 0);
        s.Random(kVarBreath, 10, 16);
    }
    // After the out body's hold, the stream returns to the in body.
    s.JumpTo(start);
    return {start, uint16_t(s.Here() - start - 1)};
}

// One idle sequence: the limb it animates and the cels it plays once. endEmpty leaves the limb
// blank afterwards instead of holding the last cel.
struct Gesture {
    uint32_t sequence;
    int limb;
    std::vector<uint32_t> cels;
    bool endEmpty;
};

// Cel indexes that one advisor supplies to AddSequences. mouths is indexed by shape, so mouths[k]
// becomes sequence k + 2.
struct AdvisorCels {
    std::vector<uint32_t> backRest;      // limb 0 (empty: none)
    uint32_t bodyIn, bodyOut;
    uint32_t eyesOpen, eyesHalf, eyesClosed;
    std::vector<uint32_t> browsRest;     // limb 3 (empty: none)
    uint32_t mouths[7];                  // sequences 2..8
    std::vector<uint32_t> extraRest;     // limb 5 (empty: off)
    std::vector<Gesture> gestures;
};

// Emits the rest entry first, then sequences 2..8, then the gestures. Each gets its own stream
// range, and the entry records reach spec->entries in that order.
void AddSequences(CostumeSpec* spec, const AdvisorCels& a) {
    CostumeEntry rest;
    // The rest record serves both sequence 0 and sequence 1, so entry indexes 0..7 share one table
    // record.
    rest.indexes = Facings(0);
    for (uint32_t i : Facings(1)) rest.indexes.push_back(i);
    // Helper for limbs that show a fixed list of cels with type 3, staying on the last one.
    const auto once = [&](int limb, const std::vector<uint32_t>& cels) {
        const Range r = CelList(spec, cels, false);
        rest.limbs.push_back({limb, 3, r.start, r.length});
    };
    if (!a.backRest.empty()) once(kLimbBack, a.backRest);
    // Breath and blink are the only looping limbs in the rest entry, and both are stored with type
    // 6.
    const Range breath = BreathStream(spec, a.bodyIn, a.bodyOut);
    rest.limbs.push_back({kLimbBody, 6, breath.start, breath.length});
    const Range blink = HoldStream(spec, a.eyesOpen, {a.eyesHalf, a.eyesClosed, a.eyesHalf}, kVarBlink, 18, 40);
    rest.limbs.push_back({kLimbEyes, 6, blink.start, blink.length});
    if (!a.browsRest.empty()) once(kLimbBrows, a.browsRest);
    // mouths[4] is shape 4, the same cel that sequence 6 shows.
    once(kLimbMouth, {a.mouths[4]});
    // An advisor with no extra rest cels still gets a limb 5 record, of type 1, which the writer
    // stores without a stream range.
    if (!a.extraRest.empty())
        once(kLimbExtra, a.extraRest);
    else
        rest.limbs.push_back({kLimbExtra, 1});
    spec->entries.push_back(rest);
    // Each mouth entry holds only a limb 4 record; sequence 2 gets mouths[0] and sequence 8 gets
    // mouths[6].
    for (uint32_t sequence = 2; sequence <= 8; ++sequence) {
        const Range r = CelList(spec, {a.mouths[sequence - 2]}, false);
        spec->entries.push_back({Facings(sequence), {{kLimbMouth, 3, r.start, r.length}}});
    }
    // Gestures likewise carry a single type 3 limb record, at the facings of their own sequence
    // number.
    for (const Gesture& g : a.gestures) {
        const Range r = CelList(spec, g.cels, g.endEmpty);
        spec->entries.push_back({Facings(g.sequence), {{g.limb, 3, r.start, r.length}}});
    }
}

// Cuts the full sheet with the sheet origin, so Whole cels get offsets -60 and -125 (0 minus kOx,
// 0 minus kOy).
CostumeCel Whole(const CostumeCanvas& c) { return c.Cut(0, 0, kW, kH, kOx, kOy); }

// ---------------------------------------------------------------- Morgrub

enum MorgrubColour : uint8_t {
    // Morgrub's colour indexes into his 32-entry palette. Index 0 stays transparent; the canvas
    // starts filled with it and Outline treats it as empty.
    kMOutline = 1, kMSkin1, kMSkin2, kMSkin3, kMSkin4, kMSkin5,
    kMHorn1, kMHorn2, kMHorn3, kMHorn4,
    kMEye, kMPupil,
    kMCloak1, kMCloak2, kMCloak3, kMCloak4,
    kMGold1, kMGold2, kMGold3,
    kMMouth, kMTeeth, kMTongue, kMBeard, kMNail,
    kMColourCount = 32,
};
// Ramps list shades from light to dark; kMSkinDark reuses the three darkest skin shades for the
// neck and ears.
const CostumeRamp kMSkin = {{kMSkin1, kMSkin2, kMSkin3, kMSkin4}, 4};
const CostumeRamp kMSkinDark = {{kMSkin3, kMSkin4, kMSkin5}, 3};
const CostumeRamp kMHorn = {{kMHorn1, kMHorn2, kMHorn3, kMHorn4}, 4};
const CostumeRamp kMCloak = {{kMCloak1, kMCloak2, kMCloak3, kMCloak4}, 4};

// Shapes are drawn back to front (cloak and clasp, neck, horns, ears, then the face), so later
// shapes cover earlier ones, and Outline runs last to trace the combined silhouette. lift moves
// only the cloak and its trimmings, which is the difference between bodyIn and bodyOut.
void MorgrubBody(CostumeCanvas* c, double lift) {
    c->Polygon({2, 124, 6, 104 - lift, 26, 90 - lift, 60, 86 - lift, 94, 90 - lift, 114, 104 - lift, 118, 124}, kMCloak);
    c->Stroke(24, 93 - lift, 46, 100 - lift, 3, kMGold2);
    c->Stroke(96, 93 - lift, 74, 100 - lift, 3, kMGold2);
    c->FlatEllipse(60, 108 - lift, 5, 5, kMGold1);
    c->FlatEllipse(60, 108 - lift, 2, 2, kMGold3);
    // The neck is not lifted, so only the shoulders move between the two bodies.
    c->Ellipse(60, 86, 13, 12, kMSkinDark);
    // Horns curl up and out, behind the head's edge.
    c->Polygon({38, 34, 26, 20, 20, 8, 19, 1, 28, 9, 37, 17, 46, 26}, kMHorn);
    c->Polygon({82, 34, 94, 20, 100, 8, 101, 1, 92, 9, 83, 17, 74, 26}, kMHorn);
    // Pointed ears.
    c->Polygon({33, 48, 14, 38, 20, 50, 34, 60}, kMSkinDark);
    c->Polygon({87, 48, 106, 38, 100, 50, 86, 60}, kMSkinDark);
    c->Ellipse(60, 52, 28, 32, kMSkin);
    c->Polygon({36, 66, 60, 90, 84, 66, 60, 78}, kMSkin);
    // Cheek bones and the goatee.
    c->Stroke(38, 60, 46, 66, 1.5, kMSkin4);
    c->Stroke(82, 60, 74, 66, 1.5, kMSkin4);
    c->FlatPolygon({53, 82, 60, 98, 67, 82, 60, 86}, kMBeard);
    c->Stroke(60, 52, 58, 60, 1.5, kMSkin4);   // the nose's line
    c->FlatEllipse(57, 61, 2, 1, kMSkin5);
    c->FlatEllipse(63, 61, 2, 1, kMSkin5);
    c->Outline(kMOutline);
}

// open 2 draws the eye with a slit pupil, 1 draws a narrower eye under a lid line, and 0 draws
// only a lid line. The two eye centres are at x 49 and x 71.
void MorgrubEyes(CostumeCanvas* c, int open) {
    for (int side : {-1, 1}) {
        const double x = 60 + side * 11;
        if (open == 2) {
            c->FlatEllipse(x, 46, 7, 4, kMEye);
            c->FlatPolygon({x - 1, 42, x + 1, 42, x + 1, 50, x - 1, 50}, kMPupil);
        } else if (open == 1) {
            c->FlatEllipse(x, 47, 7, 3, kMEye);
            c->FlatEllipse(x, 47, 1, 2, kMPupil);
            c->Stroke(x - 7, 45, x + 7, 45, 2, kMSkin4);
        } else {
            c->Stroke(x - 7, 47, x + 7, 47, 2, kMSkin4);
        }
    }
}

// The outer ends of the brows rise by raise and the inner ends by half that, so raise 4 lifts the
// outer end 4 pixels and the inner end 2.
void MorgrubBrows(CostumeCanvas* c, double raise) {
    c->Stroke(40, 36 - raise, 54, 41 - raise / 2, 3, kMBeard);
    c->Stroke(80, 36 - raise, 66, 41 - raise / 2, 3, kMBeard);
}

// Mouth shapes at y 70: closed, open, wide, round, rest, lip-teeth, tongue.
void AdvisorMouth(CostumeCanvas* c, int shape, uint8_t lip, uint8_t inside, uint8_t teeth, uint8_t tongue, double y) {
    switch (shape) {
        case 0: c->Stroke(49, y, 71, y, 2, lip); break;
        case 1:
            c->FlatEllipse(60, y + 1, 8, 6, lip);
            c->FlatEllipse(60, y + 1, 6, 4.5, inside);
            c->FlatPolygon({54, y - 3, 66, y - 3, 66, y - 1, 54, y - 1}, teeth);
            break;
        case 2:
            c->FlatEllipse(60, y, 12, 4, lip);
            c->FlatEllipse(60, y, 10, 2.5, inside);
            c->FlatPolygon({51, y - 2, 69, y - 2, 69, y, 51, y}, teeth);
            break;
        case 3:
            c->FlatEllipse(60, y + 1, 5, 6, lip);
            c->FlatEllipse(60, y + 1, 3, 4, inside);
            break;
        case 4:
            c->Stroke(48, y - 1, 56, y + 1, 2, lip);
            c->Stroke(56, y + 1, 64, y + 1, 2, lip);
            c->Stroke(64, y + 1, 72, y - 3, 2, lip);
            break;
        case 5:
            c->FlatEllipse(60, y, 9, 3, lip);
            c->FlatPolygon({52, y - 2, 68, y - 2, 68, y + 1, 52, y + 1}, teeth);
            break;
        default:
            c->FlatEllipse(60, y + 1, 9, 5, lip);
            c->FlatEllipse(60, y + 1, 7, 3.5, inside);
            c->FlatEllipse(60, y + 3, 5, 2, tongue);
            break;
    }
}

// height is measured up from the sheet's bottom row, so 18 puts the palm centre at y 106 and 40
// puts it at y 84. The sleeve polygon always starts at the bottom edge.
void MorgrubHand(CostumeCanvas* c, double height) {
    const double y = 124 - height;
    c->Polygon({96, 124, 112, 124, 92, y + 10, 80, y + 8}, kMCloak);
    c->Ellipse(84, y, 9, 8, kMSkin);
    for (int f = 0; f < 3; ++f) {
        const double fx = 78 + f * 5;
        // Three fingers 5 pixels apart, each a thick stroke tipped with a thinner nail stroke.
        c->Stroke(fx, y - 4, fx - 2, y - 12, 3, kMSkin2);
        c->Stroke(fx - 2, y - 12, fx - 3, y - 15, 1.5, kMNail);
    }
    c->Outline(kMOutline);
}

void MakeMorgrub(CostumeSpec* spec) {
    // Thirty-two entries, one per colour index including 0, matching kMColourCount, so the writer
    // packs runs with a 3-bit count.
    SetColours(spec, {19, 17, 64, 66, 67, 69, 71, 96, 98, 100, 102, 11, 16, 151, 141, 131, 17, 72, 74, 77,
                      71, 26, 50, 17, 26, 19, 19, 19, 19, 19, 19, 19});
    AdvisorCels a;
    // lift 0 becomes bodyIn and lift 1 becomes bodyOut.
    for (int lift : {0, 1}) {
        CostumeCanvas c(kW, kH);
        MorgrubBody(&c, lift);
        (lift ? a.bodyOut : a.bodyIn) = AddCel(spec, Whole(c));
    }
    // The pointers let the loop over open 0..2 fill closed, half and open in turn.
    uint32_t* eyes[3] = {&a.eyesClosed, &a.eyesHalf, &a.eyesOpen};
    for (int open = 0; open < 3; ++open) {
        // Each variant gets a fresh canvas, so nothing from the previous one reaches its cut. The
        // eye box at (36, 38) gets offsets -24 and -87.
        CostumeCanvas c(kW, kH);
        MorgrubEyes(&c, open);
        *eyes[open] = AddCel(spec, c.Cut(36, 38, 48, 16, kOx, kOy));
    }
    std::vector<uint32_t> brows;
    // Three brow heights: brows[0], the lowest, is the rest cel, and the gesture climbs to
    // brows[2] and back.
    for (int raise : {0, 2, 4}) {
        CostumeCanvas c(kW, kH);
        MorgrubBrows(&c, raise);
        brows.push_back(AddCel(spec, c.Cut(36, 28, 48, 16, kOx, kOy)));
    }
    a.browsRest = {brows[0]};
    for (int shape = 0; shape < 7; ++shape) {
        CostumeCanvas c(kW, kH);
        // The mouth is drawn at y 71 and cut from (44, 62) with 18 rows, so every shape, including
        // the tongue below the lip, lands inside the cel.
        AdvisorMouth(&c, shape, kMSkin5, kMMouth, kMTeeth, kMTongue, 71);
        a.mouths[shape] = AddCel(spec, c.Cut(44, 62, 32, 18, kOx, kOy));
    }
    std::vector<uint32_t> hand;
    for (int height : {18, 30, 40}) {
        CostumeCanvas c(kW, kH);
        MorgrubHand(&c, height);
        // The hand cut covers x 64..119 and y 60..123, which holds the sleeve and the fingertips
        // even at height 40.
        hand.push_back(AddCel(spec, c.Cut(64, 60, 56, 64, kOx, kOy)));
    }
    // Sequence 41 lifts the brows and lowers them back to rest. Sequence 44 raises the hand,
    // alternates between the two upper heights, and with endEmpty set leaves the limb blank when
    // done, as in the rest entry.
    a.gestures = {{41, kLimbBrows, {brows[1], brows[2], brows[2], brows[2], brows[2], brows[1], brows[0]}, false},
                  {44, kLimbExtra, {hand[0], hand[1], hand[2], hand[1], hand[2], hand[1], hand[2], hand[1], hand[0]}, true}};
    AddSequences(spec, a);
}

// ---------------------------------------------------------------- Ilvane

enum IlvaneColour : uint8_t {
    // Ilvane's colour indexes, with the same 32-entry size and transparent 0 as Morgrub's.
    kIOutline = 1, kISkin1, kISkin2, kISkin3, kISkin4,
    kIHair1, kIHair2, kIHair3, kIHair4,
    kIRobe1, kIRobe2, kIRobe3, kIRobe4,
    kIWing1, kIWing2, kIWing3, kIWing4,
    kIIris, kIPupil, kIWhite, kICheek, kILip, kIMouth, kITongue, kITrim, kIHalo1, kIHalo2, kISpark,
    kIColourCount = 32,
};
const CostumeRamp kISkin = {{kISkin1, kISkin2, kISkin3, kISkin4}, 4};
const CostumeRamp kIHair = {{kIHair1, kIHair2, kIHair3, kIHair4}, 4};
const CostumeRamp kIRobe = {{kIRobe1, kIRobe2, kIRobe3, kIRobe4}, 4};
const CostumeRamp kIWing = {{kIWing1, kIWing2, kIWing3, kIWing4}, 4};

// Each side is the same polygon mirrored through x 60 by the lambda. raise lifts the middle points
// by raise and the tip by twice that, so raise 10 moves the tip from y 36 to y 16, and the feather
// strokes rise with the wing.
void IlvaneWings(CostumeCanvas* c, double raise) {
    for (int side : {-1, 1}) {
        const auto x = [side](double dx) { return 60 + side * dx; };
        c->Polygon({x(20), 96, x(44), 70 - raise, x(58), 36 - 2 * raise, x(60), 60 - raise, x(56), 84, x(40), 104}, kIWing);
        for (int f = 0; f < 3; ++f)
            c->Stroke(x(30 + 6 * f), 92 - 4 * f, x(46 + 4 * f), 70 - 8 * f - raise, 1, kIWing4);
    }
    c->Outline(kIOutline);
}

// The first hair polygon goes under the neck and face, so it shows only around them. A second hair
// polygon then goes on top as the fringe.
void IlvaneBody(CostumeCanvas* c, double lift) {
    c->Polygon({8, 124, 12, 106 - lift, 32, 92 - lift, 60, 88 - lift, 88, 92 - lift, 108, 106 - lift, 112, 124}, kIRobe);
    c->Stroke(44, 92 - lift, 60, 110 - lift, 2.5, kITrim);
    c->Stroke(76, 92 - lift, 60, 110 - lift, 2.5, kITrim);
    // Long hair behind the head and over the shoulders.
    c->Polygon({30, 44, 24, 96, 40, 100, 48, 60, 72, 60, 80, 100, 96, 96, 90, 44, 60, 16}, kIHair);
    c->Ellipse(60, 84, 9, 10, kISkin);
    c->Ellipse(60, 54, 25, 30, kISkin);
    c->Polygon({34, 48, 38, 28, 52, 20, 68, 20, 82, 28, 86, 48, 76, 34, 64, 38, 54, 32, 44, 40}, kIHair);
    c->FlatEllipse(46, 64, 4, 2.5, kICheek);
    c->FlatEllipse(74, 64, 4, 2.5, kICheek);
    c->Stroke(60, 54, 61, 62, 1.2, kISkin3);
    c->Outline(kIOutline);
}

void IlvaneEyes(CostumeCanvas* c, int open) {
    for (int side : {-1, 1}) {
        const double x = 60 + side * 10;
        if (open == 2) {
            c->FlatEllipse(x, 52, 6, 5, kIWhite);
            c->FlatEllipse(x, 52.5, 3.5, 4, kIIris);
            c->FlatEllipse(x, 53, 1.5, 2, kIPupil);
            c->Put(int(x) - 2, 50, kISpark);
            c->Stroke(x - 6, 47, x + 6, 47, 1.2, kIOutline);
        } else if (open == 1) {
            c->FlatEllipse(x, 53, 6, 3, kIWhite);
            c->FlatEllipse(x, 53, 3.5, 2.5, kIIris);
            c->Stroke(x - 6, 50, x + 6, 50, 2, kIOutline);
        } else {
            c->Stroke(x - 6, 53, x, 55, 1.2, kIOutline);
            c->Stroke(x, 55, x + 6, 53, 1.2, kIOutline);
        }
    }
}

// Rings the head with dots every 0.02 radians (about 315 of them) on an ellipse centred at (60,
// 10) with radii 22 and 5, and dots on the upper half take kIHalo2. glint 1..3 adds a cross-shaped
// sparkle at x 51, 60 or 69, placed lower for 2 (y 15) than for 1 and 3 (y 13); glint 0 adds none.
void IlvaneHalo(CostumeCanvas* c, int glint) {
    for (double t = 0; t < 6.2832; t += 0.02) {
        const double x = 60 + 22 * std::cos(t), y = 10 + 5 * std::sin(t);
        c->FlatEllipse(x, y, 1.6, 1.6, std::sin(t) < 0 ? kIHalo2 : kIHalo1);
    }
    if (glint > 0) {
        const double x = 42 + glint * 9, y = 10 + (glint == 2 ? 5 : 3);
        c->Stroke(x - 4, y, x + 4, y, 1, kISpark);
        c->Stroke(x, y - 4, x, y + 4, 1, kISpark);
        c->FlatEllipse(x, y, 1.5, 1.5, kISpark);
    }
}

void MakeIlvane(CostumeSpec* spec) {
    // The same 32-entry size as Morgrub's, so the writer packs both costumes the same way.
    SetColours(spec, {19, 25, 96, 97, 98, 100, 72, 73, 75, 77, 32, 34, 36, 39, 26, 33, 35, 38, 122, 126, 31,
                      49, 67, 70, 50, 14, 11, 73, 31, 19, 19, 19});
    AdvisorCels a;
    std::vector<uint32_t> wings;
    // wings[0] is the folded rest pose on limb 0; the raised poses are used only by the flutter
    // gesture.
    for (int raise : {0, 5, 10}) {
        CostumeCanvas c(kW, kH);
        IlvaneWings(&c, raise);
        wings.push_back(AddCel(spec, Whole(c)));
    }
    a.backRest = {wings[0]};
    for (int lift : {0, 1}) {
        CostumeCanvas c(kW, kH);
        IlvaneBody(&c, lift);
        (lift ? a.bodyOut : a.bodyIn) = AddCel(spec, Whole(c));
    }
    uint32_t* eyes[3] = {&a.eyesClosed, &a.eyesHalf, &a.eyesOpen};
    for (int open = 0; open < 3; ++open) {
        CostumeCanvas c(kW, kH);
        IlvaneEyes(&c, open);
        *eyes[open] = AddCel(spec, c.Cut(40, 44, 40, 14, kOx, kOy));
    }
    for (int shape = 0; shape < 7; ++shape) {
        CostumeCanvas c(kW, kH);
        AdvisorMouth(&c, shape, kILip, kIMouth, kIWhite, kITongue, 72);
        a.mouths[shape] = AddCel(spec, c.Cut(44, 63, 32, 18, kOx, kOy));
    }
    std::vector<uint32_t> halo;
    for (int glint = 0; glint < 4; ++glint) {
        CostumeCanvas c(kW, kH);
        IlvaneHalo(&c, glint);
        // The halo cut, x 30..89 and y 0..19, holds the whole ring and every glint position.
        halo.push_back(AddCel(spec, c.Cut(30, 0, 60, 20, kOx, kOy)));
    }
    a.extraRest = {halo[0]};
    // Both gestures end on their limb's rest cel and stay there, since endEmpty is false.
    a.gestures = {{45, kLimbExtra, {halo[1], halo[2], halo[3], halo[2], halo[1], halo[0]}, false},
                  {61, kLimbBack, {wings[1], wings[2], wings[1], wings[2], wings[1], wings[0]}, false}};
    AddSequences(spec, a);
}

// ---------------------------------------------------------------- the hot spot

enum SoulColour : uint8_t { kSOutline = 1, kSGlow1, kSGlow2, kSGlow3, kSGlow4, kSEye, kSColourCount = 16 };
const CostumeRamp kSGlow = {{kSGlow1, kSGlow2, kSGlow3, kSGlow4}, 4};

// A soul rising out of the structure, fading as it goes.
void MakeHotSpot(CostumeSpec* spec) {
    // Sixteen entries to match kSColourCount, which gives the writer a 4-bit run count.
    SetColours(spec, {19, 124, 31, 120, 121, 122, 16, 19, 19, 19, 19, 19, 19, 19, 19, 19});
    constexpr int w = 24, h = 40;
    std::vector<uint32_t> frames;
    for (int f = 0; f < 8; ++f) {
        CostumeCanvas c(w, h);
        // Each frame rises 3 pixels, from y 30 to y 9. From frame 5 on, it shrinks by a fifth per
        // frame, giving sizes 0.8, 0.6 and 0.4 for frames 5..7.
        const double y = 30 - 3.0 * f, size = f < 5 ? 1.0 : 1.0 - 0.2 * (f - 4);
        c.Ellipse(12, y, 7 * size, 7 * size, kSGlow);
        // The tail's point shifts one pixel with f % 2, so it sways from frame to frame.
        c.Polygon({12 - 7 * size, y, 12 + 7 * size, y, 12 + 2 * size + (f % 2), y + 10 * size, 12, y + 6 * size,
                   12 - 3 * size, y + 9 * size},
                  kSGlow);
        c.Outline(kSOutline);
        c.Put(10, int(y) - 1, kSEye);
        c.Put(14, int(y) - 1, kSEye);
        // Origin (12, h) puts the drawing origin at the bottom centre of the 24 x 40 cel, giving
        // offsets -12 and -40.
        frames.push_back(AddCel(spec, c.Cut(0, 0, w, h, 12, h)));
    }
    // The rise plays once and ends empty. The still range is only the empty value, so entries 0..7
    // show nothing.
    const Range rise = CelList(spec, frames, true);
    const Range still = CelList(spec, {}, true);
    spec->entries.push_back({{0, 1, 2, 3, 4, 5, 6, 7}, {{0, 3, still.start, still.length}}});
    // The four facings of sequence 3 play the rise.
    spec->entries.push_back({Facings(3), {{0, 3, rise.start, rise.length}}});
}

}  // namespace

// Resets spec before building, so no cels, streams or entries from an earlier spec carry into the
// new one. For other ids it returns false and leaves the spec default.
bool CostumeSpecFor(uint32_t id, CostumeSpec* spec) {
    *spec = CostumeSpec{};
    switch (id) {
        case kCostumeHotSpot: MakeHotSpot(spec); return true;
        case kCostumeMorgrub: MakeMorgrub(spec); return true;
        case kCostumeIlvane: MakeIlvane(spec); return true;
        default: return false;
    }
}

// Returns -1 for an unknown id or a failed write, and otherwise CheckCostume's result; the error
// text from either is dropped here.
int GenerateCostume(uint32_t id, Bytes* out) {
    CostumeSpec spec;
    std::string error;
    if (!CostumeSpecFor(id, &spec) || WriteCostume(spec, out, &error) != 0) return -1;
    return CheckCostume(*out, spec, &error);
}
