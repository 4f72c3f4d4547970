/*
 * Draws and names zone tiles: an empty or built lot for each realm, kind and level, plus flat
 * markers for hidden zones. DrawZone and NameZone unpack the same param layout and both call
 * ZoneSide, so a picture's footprint and its stated size agree. A picture takes its colours from
 * StyleOf, its footprint from DrawLot, then a building planner lists pieces that DrawPieces sorts
 * back to front and DrawKindBuilding draws in the kind's shape. The text tables are indexed by
 * kind or by level.
 */
#include "tools/tiles/tile_zones.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/tiles/tile_iso_kit.h"

namespace {

// Colours of one realm's zones of one kind: Heaven takes the light end of the
// family ramp, Hell the dark end (docs/palette.md).
struct ZoneStyle {
    int realm, kind;
    Ramp ramp;
    Shade wall, roof, trim;
    // The lot's inside, border and furrow colours; window lights plain buildings and glow the rich
    // ones.
    uint8_t lotFill, lotEdge, lotMark;
    uint8_t window, glow;
};

// Heaven takes ramp entries 0..6 and Hell 4..7, so one kind keeps its hue in both realms at a
// different lightness; Wrath in Heaven and the generic kind then replace walls and roofs.
ZoneStyle StyleOf(int realm, int kind) {
    ZoneStyle s;
    s.realm = realm;
    s.kind = kind;
    s.ramp = KindRamp(kind);
    const Ramp& r = s.ramp;
    if (realm == kHeaven) {
        s.wall = {r[0], r[1], r[3], r[4]};
        s.roof = {r[2], r[3], r[5], r[6]};
        s.trim = {233, 234, 236, 237};  // gold details
        s.lotFill = r[1];
        s.lotEdge = r[3];
        s.lotMark = r[0];
        s.window = 121;
        s.glow = kGlowCycle;
    } else {
        s.wall = {r[4], r[5], r[7], r[7]};
        s.roof = {r[5], r[6], r[7], r[7]};
        s.trim = TerrainShade(kHellRoad, 2);  // basalt details
        s.lotFill = r[5];
        s.lotEdge = r[7];
        s.lotMark = r[4];
        s.window = Terrain(kLava, 3);
        s.glow = kEmberCycle;
    }
    if (kind == kWrath && realm == kHeaven) {
        // The red family's light end is a fierce red: peaceful Heaven builds
        // white walls under red roofs, which still read as its kind from above.
        s.wall = {r[0], 33, 36, 38};
        s.roof = {r[0], r[2], r[4], r[5]};
    }
    // The generic kind uses fixed wall and roof colours per realm, not the kind's ramp.
    if (kind == kGenericKind) {
        s.wall = realm == kHeaven ? Shade{32, 34, 38, 40} : Shade{40, 42, 44, 46};
        s.roof = realm == kHeaven ? Shade{36, 38, 42, 44} : Shade{44, 45, 46, 47};
    }
    return s;
}

// The lot: the whole footprint in the kind's colour, with a darker border and
// a row of markers, so that a zone reads by its colour even at 1/8 zoom.
void DrawLot(IsoCanvas* canvas, const ZoneStyle& s, bool empty) {
    // edge is the distance, in tiles, to the nearest footprint side, so the 0.09 border has one
    // width on every footprint size.
    const double n = canvas->side;
    FillFootprint(canvas, [&](double u, double v) -> uint8_t {
        const double edge = std::min(std::min(u, v), std::min(n - u, n - v));
        if (edge < 0.09) return s.lotEdge;
        if (empty) {
            // Furrows across an empty lot, waiting for souls.
            if (edge < 0.16) return s.lotMark;
            // u + v repeats every half tile; the first quarter of each repeat takes the marker
            // colour.
            return Frac((u + v) * 2) < 0.25 ? s.lotMark : s.lotFill;
        }
        return s.lotFill;
    });
}

// One building in tile units u0..u1 by v0..v1, its height in pixels above the ground; shape can
// override the kind's own shape.
struct Piece {
    double u0, v0, u1, v1, height;
    int shape;  // 0 the kind's own shape, 1 a plain block, 2 a tower
};

// A building of the kind's own shape over the rectangle, `height` pixels tall.
void DrawKindBuilding(IsoCanvas* canvas, const ZoneStyle& s, const Piece& p, bool rich) {
    const double u0 = p.u0, v0 = p.v0, u1 = p.u1, v1 = p.v1, h = p.height;
    const double cu = (u0 + u1) / 2, cv = (v0 + v1) / 2, r = std::min(u1 - u0, v1 - v0) / 2;
    const uint8_t window = rich ? s.glow : s.window;
    // Shape 1 forces the generic block and shape 2 the Pride spire, whatever the zone's kind.
    int shape = s.kind;
    if (p.shape == 1) shape = kGenericKind;
    if (p.shape == 2) shape = kPride;
    switch (shape) {
    case kEnvy: {  // houses with gabled roofs; big windows for peering at the neighbours
        const double wall = h * 0.62;
        Box(canvas, u0, v0, u1, v1, 0, wall, s.wall);
        BoxWindows(canvas, u0, v0, u1, v1, 0, wall, 0.35, window);
        // The roof overhangs the walls by 0.04 all round; its mode follows which side of the
        // rectangle is longer.
        Roof(canvas, u0 - 0.04, v0 - 0.04, u1 + 0.04, v1 + 0.04, wall, h - wall, (u1 - u0) >= (v1 - v0) ? 1 : 2,
             s.roof);
        break;
    }
    case kAvarice: {  // vaults with stepped tops and a stack of coins
        const double wall = h * 0.6;
        Box(canvas, u0, v0, u1, v1, 0, wall, s.wall);
        BoxWindows(canvas, u0, v0, u1, v1, 0, wall, 0.45, window);
        const double inset = (u1 - u0) * 0.18;
        Box(canvas, u0 + inset, v0 + inset, u1 - inset, v1 - inset, wall, wall + h * 0.18, s.roof);
        // The coin stack rises from the stepped top to the full height, at 0.35 r.
        Cylinder(canvas, cu, cv, r * 0.35, wall + h * 0.18, h, {233, 232, 235, 236});
        break;
    }
    case kGluttony: {  // round, tiered like a cake, with a cherry on top
        // 6 pixels stay above the tiers for the cherry. Example: h = 30 gives 3 tiers of 8 pixels,
        // radii 0.98 r, 0.76 r and 0.54 r, alternating wall and roof.
        const int tiers = h < 20 ? 2 : 3;
        const double tierHeight = (h - 6) / tiers;
        for (int t = 0; t < tiers; ++t) {
            const double radius = r * (0.98 - 0.22 * t);
            Cylinder(canvas, cu, cv, radius, t * tierHeight, (t + 1) * tierHeight, t % 2 ? s.roof : s.wall);
        }
        const Pt top = Project(*canvas, cu, cv, tiers * tierHeight);
        FillBall(canvas, top.x, top.y - 3, 3 + r * 2,
                 s.realm == kHeaven ? Shade{64, 64, 66, 67} : Shade{66, 67, 69, 70});
        break;
    }
    case kSloth: {  // long low blocks with an awning and a chimney
        const double wall = h * 0.7;
        Box(canvas, u0, v0, u1, v1, 0, wall, s.wall);
        BoxWindows(canvas, u0, v0, u1, v1, 0, wall, 0.3, window);
        // A 2-pixel slab overhanging by 0.06 is the awning; the chimney sits in the back corner,
        // 15% to 30% along each side, up to h.
        Box(canvas, u0 - 0.06, v0 - 0.06, u1 + 0.06, v1 + 0.06, wall, wall + 2, s.roof);
        Box(canvas, u0 + (u1 - u0) * 0.15, v0 + (v1 - v0) * 0.15, u0 + (u1 - u0) * 0.3, v0 + (v1 - v0) * 0.3, wall + 2,
            h, s.trim);
        break;
    }
    case kLust: {  // round towers with pointed caps
        const double wall = h * 0.68;
        Cylinder(canvas, cu, cv, r * 0.8, 0, wall, s.wall);
        Cone(canvas, cu, cv, r * 0.95, wall, h - wall, s.roof);
        const Pt c = Project(*canvas, cu, cv, wall * 0.55);
        // One 3 x 4 window on the tower's axis at 55% of the wall height.
        FillRect(canvas, int(c.x) - 1, int(c.y) - 2, 3, 4, window);
        break;
    }
    case kWrath: {  // fortresses with battlements
        const double wall = h * 0.85;
        Box(canvas, u0, v0, u1, v1, 0, wall, s.wall);
        BoxWindows(canvas, u0, v0, u1, v1, 0, wall, 0.4, window);
        const double step = 0.2;
        // Merlons 0.2 wide with 0.2 gaps run along the front edges v = v1 and u = u1; the second
        // row stops 0.12 short of v1 so the shared corner is drawn once.
        for (double a = u0; a < u1 - 0.01; a += step * 2) {
            Box(canvas, a, v1 - 0.12, std::min(a + step, u1), v1, wall, h, s.roof);
        }
        for (double b = v0; b < v1 - 0.13; b += step * 2) {
            Box(canvas, u1 - 0.12, b, u1, std::min(b + step, v1 - 0.12), wall, h, s.roof);
        }
        break;
    }
    case kPride: {  // spires: a tall shaft and a steep pointed roof
        const double wall = h * 0.72;
        const double inset = (u1 - u0) * 0.12;
        // The shaft is inset 12% but the roof spans the whole rectangle, so it overhangs.
        Box(canvas, u0 + inset, v0 + inset, u1 - inset, v1 - inset, 0, wall, s.wall);
        BoxWindows(canvas, u0 + inset, v0 + inset, u1 - inset, v1 - inset, 0, wall, 0.3, window);
        Roof(canvas, u0, v0, u1, v1, wall, h - wall, 0, s.roof);
        break;
    }
    default: {  // generic: plain blocks with a flat roof and a rooftop box
        const double wall = h * 0.88;
        Box(canvas, u0, v0, u1, v1, 0, wall, s.wall);
        BoxWindows(canvas, u0, v0, u1, v1, 0, wall, 0.3, window);
        const double inset = (u1 - u0) * 0.3;
        Box(canvas, u0 + inset, v0 + inset, u1 - inset, v1 - inset, wall, h, s.roof);
        break;
    }
    }
}

// The list is taken by value so sorting leaves the caller's alone; the key is twice the centre's u
// + v, and ties keep their given order.
void DrawPieces(IsoCanvas* canvas, const ZoneStyle& s, std::vector<Piece> pieces, bool rich) {
    // Painter's order: the pieces further back (smaller u + v) first.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return a.u0 + a.u1 + a.v0 + a.v1 < b.u0 + b.u1 + b.v0 + b.v1;
    });
    for (const Piece& p : pieces) DrawKindBuilding(canvas, s, p, rich);
}

// 1 x 1 buildings, levels 1..4: one building, taller each level.
void SmallBuilding(IsoCanvas* canvas, const ZoneStyle& s, int level) {
    // Level 1 insets 0.18 and stands 12 pixels; each level insets 0.02 less and adds 6 pixels,
    // reaching 0.12 and 30 at level 4.
    const double inset = 0.2 - 0.02 * level;
    DrawPieces(canvas, s, {{inset, inset, 1 - inset, 1 - inset, 12.0 + 6 * (level - 1), 0}}, false);
}

// 2 x 2 buildings: step 0..6 from a cluster of houses to one big building.
void MediumBuilding(IsoCanvas* canvas, const ZoneStyle& s, int step) {
    // DrawZone passes level - 5, so levels 5..11 give steps 0..6 and heights 20..62.
    const double h = 20 + 7 * step;
    std::vector<Piece> pieces;
    if (step <= 1) {
        for (int i = 0; i < 4; ++i) {
            const double u = (i % 2), v = (i / 2);
            // At step 1 the front house (i = 3, at u = v = 1) reaches full height; the other three
            // stay at 70%.
            const bool big = step == 1 && i == 3;
            pieces.push_back({u + 0.15, v + 0.15, u + 0.85, v + 0.85, big ? h : h * 0.7, 0});
        }
    } else {
        // The main block grows 0.12 per step about the footprint's centre: 1.19 at step 2, 1.67 at
        // step 6.
        const double size = 0.95 + 0.12 * step;
        pieces.push_back({1 - size / 2, 1 - size / 2, 1 + size / 2, 1 + size / 2, h, 0});
        const double a = 1 - size / 2 - 0.04;  // the annexes fit beside the main block
        // a lies 0.04 short of the main block's low u and v edges and stays above 0.3 only at
        // steps 2 (0.365) and 3 (0.305), so only they get annexes.
        if (a > 0.3) {
            pieces.push_back({0.08, 1.15, a, 1.9, h * 0.45, 1});
            pieces.push_back({1.15, 0.08, 1.9, a, h * 0.45, 1});
        }
        // Steps 5 and 6 (levels 10 and 11) add a spire in the back corner.
        if (step >= 5) pieces.push_back({0.1, 0.1, 0.55, 0.55, h * 0.7, 2});
    }
    // Windows glow from step 3, level 8, on.
    DrawPieces(canvas, s, pieces, step >= 3);
}

// The 3 x 3 landmark of level 12: a grand building and four corner towers.
void GrandBuilding(IsoCanvas* canvas, const ZoneStyle& s) {
    // The middle block is 1.6 tiles square and 92 pixels tall, the corner spires 0.5 tiles and 40
    // pixels.
    std::vector<Piece> pieces = {
        {0.7, 0.7, 2.3, 2.3, 92, 0}, {0.1, 0.1, 0.6, 0.6, 40, 2}, {0.1, 2.4, 0.6, 2.9, 40, 2},
        {2.4, 0.1, 2.9, 0.6, 40, 2}, {2.4, 2.4, 2.9, 2.9, 40, 2},
    };
    DrawPieces(canvas, s, pieces, true);
}

// Generic buildings by generic level G (species - 91).
void GenericBuilding(IsoCanvas* canvas, const ZoneStyle& s, int g) {
    // g arrives as the zone's level; the canvas side comes from ZoneSide, so levels 1..4 draw as
    // small buildings.
    const int side = canvas->side;
    if (side == 1) {
        SmallBuilding(canvas, s, g);
        return;
    }
    std::vector<Piece> pieces;
    if (side == 2) {
        // Levels 5..17 give steps 0..12; levels 21 and up repeat those steps every 13 levels (21
        // gives 0, 33 gives 12, 34 gives 0).
        const int step = g <= 17 ? g - 5 : (g - 21) % 13;  // 0..12
        const double h = 18 + 4 * step;
        // Below step 4, four quadrant blocks whose heights cycle through 0.6, 0.7 and 0.8 of h as
        // i + step changes.
        if (step < 4) {
            for (int i = 0; i < 4; ++i) {
                const double u = (i % 2), v = (i / 2);
                pieces.push_back({u + 0.14, v + 0.14, u + 0.86, v + 0.86, h * (0.6 + 0.1 * ((i + step) % 3)), 1});
            }
        } else {
            pieces.push_back({0.2, 0.2, 1.3, 1.3, h, 1});
            pieces.push_back({1.35, 0.2, 1.85, 0.8, h * 0.5, 1});
            pieces.push_back({0.2, 1.35, 0.8, 1.85, h * 0.55, 1});
            // From step 8 a spire stands in the front corner.
            if (step >= 8) pieces.push_back({1.1, 1.1, 1.85, 1.85, h * 0.75, 2});
        }
    } else if (side == 3) {
        // Levels 18 and 19 share 3 x 3; level 18 stands 80 pixels, level 19 stands 96.
        const double h = g == 18 ? 80 : 96;
        pieces = {{0.2, 0.2, 1.6, 1.6, h, 1},
                  {1.7, 0.3, 2.7, 1.3, h * 0.6, 1},
                  {0.3, 1.7, 1.3, 2.7, h * 0.55, 1},
                  {1.6, 1.6, 2.7, 2.7, h * 0.8, 2}};
    } else {
        // Level 20's 4 x 4 layout: seven fixed pieces up to 120 pixels.
        pieces = {{0.2, 0.2, 1.8, 1.8, 120, 1}, {2.1, 0.2, 3.7, 1.4, 80, 2}, {0.2, 2.1, 1.4, 3.7, 86, 2},
                  {1.6, 1.6, 2.9, 2.9, 100, 1}, {3.0, 3.0, 3.8, 3.8, 40, 2}, {3.0, 1.8, 3.8, 2.7, 56, 1},
                  {1.8, 3.0, 2.7, 3.8, 50, 1}};
    }
    DrawPieces(canvas, s, pieces, true);
}

// Picture height for a footprint: room for the tallest building drawn on it.
int ZoneHeight(int side) {
    // 16 rows per footprint side plus headroom; the tallest planned pieces are 30 pixels on 1 x 1,
    // 66 on 2 x 2, 96 on 3 x 3 and 120 on 4 x 4.
    switch (side) {
    case 1: return 16 + 40;
    case 2: return 32 + 72;
    case 3: return 48 + 110;
    default: return 64 + 136;
    }
}

// Sin kinds: levels 0..4 on 1 x 1, 5..11 on 2 x 2, 12 and up on 3 x 3. Generic: 0..4 on 1 x 1,
// 5..17 on 2 x 2, 18 and 19 on 3 x 3, 20 on 4 x 4, annexes above 20 back on 2 x 2.
int ZoneSide(int kind, int level) {
    if (kind < kGenericKind) return level <= 4 ? 1 : (level <= 11 ? 2 : 3);
    if (level <= 4) return 1;
    if (level <= 17) return 2;
    if (level <= 19) return 3;
    if (level == 20) return 4;
    return 2;
}

// --- Names and texts ---

const char* const kHellPrefix[8] = {"Green-Eyed", "Money-Grubber", "Gut-Buster", "Couch-Potato",
                                    "Heartbreak", "Hothead",       "Vanity",     "Evil"};
const char* const kHeavenPrefix[8] = {"Contentment", "Charity",  "Temperance", "Diligence",
                                      "Chastity",    "Peaceful", "Humble",     "Good"};
const char* const kHellSin[8] = {"Envy", "Avarice", "Gluttony", "Sloth", "Lust", "Wrath", "Pride", "Evil"};
const char* const kHeavenVirtue[8] = {"Contentment", "Charity",      "Temperance", "Diligence",
                                      "Chastity",    "Peacefulness", "Humility",   "Good"};
const char* const kHellSouls[8] = {"envious", "avaricious", "gluttonous", "slothful",
                                   "lustful", "wrathful",   "proud",      "evil"};
const char* const kHeavenSouls[8] = {"contented", "charitable", "temperate", "diligent",
                                     "chaste",    "peaceful",   "humble",    "good"};
// Nouns are indexed by level; NameZone names level 0 separately.
const char* const kHellNouns[13] = {"Lot",   "Shack", "Hovel", "Den",     "Pit",     "Block",   "Yard",
                                    "Works", "Hall",  "Tower", "Complex", "Citadel", "Colossus"};
const char* const kHeavenNouns[13] = {"Lot",     "Cottage", "Bungalow", "Chalet", "Villa",  "Lodge",   "Garden",
                                      "Terrace", "Manor",   "Spire",    "Campus", "Palace", "Paradise"};
// These run to level 20; NameZone calls higher levels annexes.
const char* const kHellGenericNouns[21] = {
    "Lot",      "Shack",   "Hovel", "Den",   "Pit",     "Block",   "Yard", "Works",   "Arcade",   "Hall",      "Bazaar",
    "Barracks", "Foundry", "Mill",  "Tower", "Complex", "Dungeon", "Keep", "Citadel", "Fortress", "Metropolis"};
const char* const kHeavenGenericNouns[21] = {"Lot",      "Cottage",   "Bungalow",      "Chalet", "Villa",   "Lodge",
                                             "Garden",   "Terrace",   "Arcade",        "Hall",   "Market",  "Cloister",
                                             "Workshop", "Mill",      "Spire",         "Campus", "Gallery", "Manor",
                                             "Palace",   "Cathedral", "Celestial City"};

// A built zone's description opens with its kind's fate.
const char* const kHellFate[8] = {
    "Envious souls spend eternity peering over the fence at neighbours who always have it better.",
    "Greedy souls count coins they can never spend, forever, with slightly sticky fingers.",
    "Gluttons are served endless banquets of food they cannot stand, in portions they cannot finish.",
    "Slothful souls are made to do every chore there is, all the time, with no lunch break.",
    "Lustful souls are stood up on blind dates, again and again, for all eternity.",
    "Wrathful souls are stuck in traffic behind someone who never uses their indicator. Forever.",
    "Proud souls watch every embarrassing moment of their lives replayed on a very large screen.",
    "Souls who were just plain bad go here to be generally miserable, whatever their speciality.",
};
const char* const kHeavenFate[8] = {
    "Contented souls relax among neighbours who are every bit as happy as they are.",
    "Charitable souls are given back everything they ever gave away, with interest.",
    "Temperate souls enjoy perfectly balanced meals that never leave them too full.",
    "Diligent souls get to finish every job they ever started, and then put their feet up.",
    "Chaste souls enjoy the purest of company and the nicest of manners.",
    "Peaceful souls lounge in a world where nobody ever raises their voice.",
    "Humble souls are quietly thanked for everything they did, without any fuss.",
    "Souls who were simply good go here to be generally delighted, whatever their speciality.",
};

}  // namespace

void DrawZone(int param, int index, TilePicture* picture) {
    // param packs (8 x realm + kind) << 6 with a starting level in its low six bits, and index
    // adds to that level. Example: param 645 gives 645 >> 6 = 10, so realm 1 and kind 2, and level
    // 5 + index.
    const int realm = (param >> 6) / 8, kind = (param >> 6) % 8;
    const int level = (param & 63) + index;
    const int side = ZoneSide(kind, level);
    // Level 0 is always 1 x 1, a flat 16-row picture; buildings get their footprint's headroom.
    IsoCanvas canvas = MakeCanvas(side, level == 0 ? kTileHeight : ZoneHeight(side));
    const ZoneStyle style = StyleOf(realm, kind);
    DrawLot(&canvas, style, level == 0);
    // Sin kinds pick the planner by side: MediumBuilding takes level - 5 as its step, and 3 x 3
    // draws the same grand building whatever the level.
    if (level > 0) {
        if (kind == kGenericKind)
            GenericBuilding(&canvas, style, level);
        else if (side == 1)
            SmallBuilding(&canvas, style, level);
        else if (side == 2)
            MediumBuilding(&canvas, style, level - 5);
        else
            GrandBuilding(&canvas, style);
    }
    *picture = FinishCanvas(&canvas);
}

void NameZone(int param, int index, std::string* name, std::string* description) {
    const int realm = (param >> 6) / 8, kind = (param >> 6) % 8;
    const int level = (param & 63) + index;
    const bool hell = realm == kHell;
    const char* souls = hell ? kHellSouls[kind] : kHeavenSouls[kind];
    const std::string what = hell ? "punishment" : "reward";
    if (level == 0) {
        *name = std::string(hell ? kHellSin[kind] : kHeavenVirtue[kind]) + " Lot";
        *description = "An empty lot zoned as a " + what + " for " + souls +
                       " souls. It grows into a building once souls arrive and the lot has a road nearby.";
        return;
    }
    std::string noun;
    // Example: generic level 23 becomes Annex 3; a Hell zone of kind 5 at level 9 is the Hothead
    // Tower.
    if (kind == kGenericKind) {
        noun = level <= 20 ? (hell ? kHellGenericNouns : kHeavenGenericNouns)[level]
                           : std::string("Annex ") + std::to_string(level - 20);
    } else {
        noun = (hell ? kHellNouns : kHeavenNouns)[level];
    }
    *name = std::string(hell ? kHellPrefix[kind] : kHeavenPrefix[kind]) + " " + noun;
    // The size comes from ZoneSide, the rule that sizes the picture.
    const int side = ZoneSide(kind, level);
    std::string size = std::to_string(side) + " x " + std::to_string(side);
    std::string stage;
    // Generic zones state only their level; sin kinds give it out of 12, level 12 being called the
    // grandest.
    if (kind == kGenericKind) {
        stage = "A generic " + what + " of " + size + ", level " + std::to_string(level) + ". It takes " + souls +
                " souls of every kind.";
    } else if (level == 12) {
        stage = "The grandest " + what + " of its kind: " + size + ", level 12 of 12.";
    } else {
        stage = "A " + what + " of " + size + ", level " + std::to_string(level) + " of 12.";
    }
    *description = std::string(hell ? kHellFate[kind] : kHeavenFate[kind]) + " " + stage;
}

void DrawFlatZoneMarker(int param, int index, TilePicture* picture) {
    // param packs 8 x side + kind, and index adds to the kind: param 17 with index 2 gives side 2,
    // kind 3. The picture is the footprint alone, 16 rows per side.
    const int side = param / 8, kind = param % 8 + index;
    IsoCanvas canvas = MakeCanvas(side, kTileHeight * side);
    const Ramp r = KindRamp(kind);
    const double n = side;
    // A 0.08-tile border of ramp entry 6, then stripes along u - v every 2/3 tile alternating
    // entries 3 and 4.
    FillFootprint(&canvas, [&](double u, double v) -> uint8_t {
        const double edge = std::min(std::min(u, v), std::min(n - u, n - v));
        if (edge < 0.08) return r[6];
        return Frac((u - v) * 1.5) < 0.5 ? r[3] : r[4];
    });
    *picture = FinishCanvas(&canvas);
}

void NameFlatZoneMarker(int param, int index, std::string* name, std::string* description) {
    // Markers carry no realm, so the name gives the sin and the virtue together.
    const int side = param / 8, kind = param % 8 + index;
    const std::string size = std::to_string(side) + " x " + std::to_string(side);
    if (kind == kGenericKind) {
        *name = "Hidden Generic Zone, " + size;
    } else {
        *name = std::string("Hidden ") + kHellSin[kind] + " / " + kHeavenVirtue[kind] + " Zone, " + size;
    }
    *description = "A zone whose buildings are hidden from view; only its kind and size are shown.";
}
