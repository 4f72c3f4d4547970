/*
 * Draws the isometric pictures of the realms' buildings: gates, housing, training grounds, ports,
 * banks, siphons, Limbo, stations, portals, the Karma centre, special buildings, domes and the two
 * patterned sites. Each exported Draw function decodes its param and index into a realm, tier,
 * frame or variant, makes an IsoCanvas whose footprint side and pixel height fit that variant,
 * paints shapes with the tile_iso_kit helpers and hands the result to FinishCanvas to fill
 * *picture. Shapes are painted in call order, so a later shape covers an earlier one where they
 * overlap, and the order of calls sets what stands in front. LookOf supplies the shared per-realm
 * palette that most drawings use.
 */
#include "tools/tiles/tile_structures.h"

#include <algorithm>
#include <cmath>

#include "tools/tiles/tile_iso_kit.h"

namespace {

// Used by the angle arithmetic of rings, portals, spokes and column circles.
constexpr double kPi = 3.14159265358979;

// The look of one realm's structures: Heaven pearl, white and gold under a
// warm glow; Hell basalt and rust with lava-lit windows.
struct RealmLook {
    // base paints the plinth, body the walls and towers, roof the roofs, accent the trims,
    // lintels, domes, cones and pipes.
    Shade base, body, roof, accent;
    // Single colour-map values rather than four-step shades: window for plain windows, glow for
    // lit windows and halos, light only for the station clock face.
    uint8_t window, glow, light;
};

// Any realm other than kHeaven gets the Hell look, so DrawSiphon, which passes its param straight
// in, draws Hell for every value but kHeaven.
RealmLook LookOf(int realm) {
    if (realm == kHeaven) {
        return {TerrainShade(kHeavenGround, 4),
                {32, 33, 36, 38},
                {121, 122, 124, 125},
                {232, 233, 235, 236},
                121,
                kGlowCycle,
                120};
    }
    return {TerrainShade(kHellRoad, 2), TerrainShade(kHellGround, 3),
            {66, 67, 69, 70},           TerrainShade(kHellRoad, 1),
            Terrain(kLava, 3),          kEmberCycle,
            Terrain(kLava, 4)};
}

// Covers the whole footprint from height 0; callers start their walls at the plinth's height (3 by
// default, 2 for the siphon, 4 for the large sites) so the buildings stand on top of it.
void Plinth(IsoCanvas* canvas, const Shade& shade, double height = 3) {
    const double n = canvas->side;
    Box(canvas, 0, 0, n, n, 0, height, shade);
}

// Smoke or cloud puffs rising from a point.
void Puffs(IsoCanvas* canvas, const Pt& from, int count, double size, const Shade& shade) {
    // Puff i sits i * size * 1.2 pixels higher, wobbles up to 3 pixels sideways and is 15% larger
    // per step; for size 4 the puffs rise 0, 4.8 and 9.6 pixels with radii 4, 4.6 and 5.2.
    for (int i = 0; i < count; ++i) {
        FillBall(canvas, from.x + 3 * std::sin(i * 1.7), from.y - i * size * 1.2, size * (1 + 0.15 * i), shade);
    }
}

// Shades passed to FillBall for the clouds behind Heaven buildings and the smoke of Hell chimneys.
const Shade kCloud = {120, 32, 34, 36};
const Shade kSmoke = {40, 42, 44, 46};

// --- Gates ---

void HeavenGate(IsoCanvas* canvas, int tier, bool open) {
    // Painted back to front: plinth, clouds, wall halves, the opening, the lintel, the pillars and
    // last the halo, so each later piece covers the earlier ones. open picks swung-back leaves
    // over a barred opening.
    const RealmLook look = LookOf(kHeaven);
    const double n = canvas->side, mid = n / 2;
    // The gate grows 10 height units per tier, from 34 at tier 0 to 54 at tier 2.
    const double h = 34 + 10 * tier;
    Plinth(canvas, look.base);
    // Clouds behind and beside the gate.
    for (int i = 0; i < 3 + tier; ++i) {
        // Clouds march along u in steps of 0.5 near the back edge, with radii alternating 9 and 12
        // pixels; one more cloud per tier.
        const Pt c = Project(*canvas, 0.4 + 0.5 * i, 0.4, 4);
        FillBall(canvas, c.x, c.y - 6, 9 + (i % 2) * 3, kCloud);
    }
    // opening is the half-width of the gap; at tier 0 on a side 3 canvas (mid 1.5) the wall halves
    // run 0.35..1.05 and 1.95..2.65.
    const double left = 0.35, right = n - 0.35, opening = 0.45 + 0.12 * tier;
    // The wall across the middle with a glowing opening, pillars at both ends.
    Box(canvas, left, mid - 0.18, mid - opening, mid + 0.18, 3, h * 0.7, look.body);
    // The two wall halves stop at mid - opening and mid + opening, and the panel below fills
    // exactly that gap on the front face at v = mid + 0.18.
    Box(canvas, mid + opening, mid - 0.18, right, mid + 0.18, 3, h * 0.7, look.body);
    // Colour 231 fills the shut opening before the bars go over it; an open gate shows the glow
    // colour instead.
    LeftPanel(canvas, mid + 0.18, mid - opening, mid + opening, 3, h * 0.75, open ? look.glow : 231);
    if (!open) {
        // Bars 0.05 wide every 0.14 along u, drawn a hair in front of the panel at v = mid + 0.19
        // so they cover it.
        for (double u = mid - opening + 0.06; u < mid + opening; u += 0.14) {
            LeftPanel(canvas, mid + 0.19, u, u + 0.05, 3, h * 0.75, 236);
        }
    } else {
        // The two leaves swung back.
        RightPanel(canvas, mid - opening + 0.02, mid + 0.18, mid + 0.18 + opening * 0.8, 3, h * 0.72, 233);
        // The leaves are drawn on faces reaching 0.8 * opening forward from the wall, one at each
        // edge of the opening, so they read as doors swung outward.
        RightPanel(canvas, mid + opening, mid + 0.18, mid + 0.18 + opening * 0.8, 3, h * 0.72, 234);
    }
    // A lintel 0.1 wider than the opening on each side, sitting from 0.75 h to 0.85 h across the
    // gap.
    Box(canvas, mid - opening - 0.1, mid - 0.2, mid + opening + 0.1, mid + 0.2, h * 0.75, h * 0.85, look.accent);
    // Pillars stand just outside the opening's edges, each topped by an accent dome at height h.
    const double pillars[2] = {mid - opening - 0.05, mid + opening + 0.05};
    for (double u : pillars) Cylinder(canvas, u, mid, 0.2, 3, h, look.body);
    for (double u : pillars) Dome(canvas, u, mid, 0.24, h, 7, look.accent);
    // Tier 2 and above add lower end pillars at the wall's outer ends, capped with cones.
    if (tier >= 2) {
        Cylinder(canvas, left, mid, 0.18, 3, h * 0.8, look.body);
        Cylinder(canvas, right, mid, 0.18, 3, h * 0.8, look.body);
        Cone(canvas, left, mid, 0.22, h * 0.8, 12, look.accent);
        Cone(canvas, right, mid, 0.22, h * 0.8, 12, look.accent);
    }
    // The halo's outer ellipse grows 2 pixels per tier, 12 by 4 at tier 1.
    if (tier >= 1) {  // a halo over the arch
        const Pt top = Project(*canvas, mid, mid, h + 8);
        FillEllipse(canvas, top.x, top.y, 10 + 2 * tier, 4, look.glow);
        // Painting value 0 over the middle of the glow leaves the glow colour only in the
        // ellipse's rim.
        FillEllipse(canvas, top.x, top.y, 7 + 2 * tier, 2, 0);
    }
}

// Built like HeavenGate but with one wall across the whole width, a maw in its front face, teeth
// along the maw's top and a tower at each end.
void HellGate(IsoCanvas* canvas, int tier, bool open) {
    const RealmLook look = LookOf(kHell);
    const double n = canvas->side, mid = n / 2;
    const double h = 34 + 10 * tier;
    Plinth(canvas, look.base);
    const double opening = 0.45 + 0.12 * tier;
    // The wall is 0.6 thick, so its front face lies at v = mid + 0.3, where the maw panels go.
    Box(canvas, 0.3, mid - 0.3, n - 0.3, mid + 0.3, 3, h * 0.72, look.body);
    // The maw: fire when open, an iron portcullis when shut.
    LeftPanel(canvas, mid + 0.3, mid - opening, mid + opening, 3, h * 0.6, open ? kFireCycle : 46);
    if (open) {
        // A smaller, lower inner flame at 60% of the maw's width in the fire colour two steps on,
        // drawn just in front of the outer one.
        LeftPanel(canvas, mid + 0.31, mid - opening * 0.6, mid + opening * 0.6, 3, h * 0.4, uint8_t(kFireCycle + 2));
    } else {
        // Portcullis bars 0.06 wide every 0.16, then a crossbar from 0.3 h to 0.34 h across the
        // full opening.
        for (double u = mid - opening + 0.05; u < mid + opening; u += 0.16) {
            LeftPanel(canvas, mid + 0.31, u, u + 0.06, 3, h * 0.6, 44);
        }
        LeftPanel(canvas, mid + 0.31, mid - opening, mid + opening, h * 0.3, h * 0.34, 44);
    }
    // Teeth along the top of the maw.
    for (double u = mid - opening; u < mid + opening - 0.05; u += 0.18) {
        // Each tooth is a triangle between two points 0.18 apart on the maw's top edge, its tip 6
        // pixels below their midpoint; at tier 0 with mid 1.5 the teeth start at u = 1.05, 1.23,
        // 1.41, 1.59 and 1.77, the last reaching 1.95.
        const Pt a = Project(*canvas, u, mid + 0.31, h * 0.6), b = Project(*canvas, u + 0.18, mid + 0.31, h * 0.6);
        const Pt tooth[3] = {a, b, {(a.x + b.x) / 2, (a.y + b.y) / 2 + 6}};
        FillPolygon(canvas, tooth, 3, 35);
    }
    // Towers with spikes at both ends.
    const double towers[2] = {0.55, n - 0.55};
    // The towers reach the full height h, above the 0.72 h wall, and their roof height grows 4 per
    // tier.
    for (double u : towers) {
        Box(canvas, u - 0.3, mid - 0.35, u + 0.3, mid + 0.35, 3, h, look.body);
        BoxWindows(canvas, u - 0.3, mid - 0.35, u + 0.3, mid + 0.35, h * 0.4, h, 0.3, look.window);
        Roof(canvas, u - 0.3, mid - 0.35, u + 0.3, mid + 0.35, h, 16 + 4 * tier, 0, look.roof);
    }
    if (tier >= 2) {
        // Spikes every 0.5 along the wall's top; on a side 4 canvas they stand at u = 1.2, 1.7,
        // 2.2 and 2.7.
        for (double u = 1.2; u < n - 1.1; u += 0.5) Cone(canvas, u, mid, 0.12, h * 0.72, 10, look.accent);
    }
}

// --- Housing, schools, ports, banks ---

void HeavenTopia(IsoCanvas* canvas, int tier) {
    // Four blocks stand in the quarters left by two crossing roads; tier 0 draws roofed houses,
    // higher tiers domed towers, and tier 3 adds a central spire.
    const RealmLook look = LookOf(kHeaven);
    Plinth(canvas, look.base);
    // Road where u or v is within 0.2 of 2, the footprint's middle line on the side 4 canvas
    // DrawTopia makes; elsewhere 0 is returned.
    FillFootprint(canvas, [](double u, double v) -> uint8_t {
        return (std::fabs(u - 2) < 0.2 || std::fabs(v - 2) < 0.2) ? Terrain(kHeavenRoad, 3) : 0;
    });
    const double grid[4][2] = {{0.3, 0.3}, {2.3, 0.3}, {0.3, 2.3}, {2.3, 2.3}};
    for (int i = 0; i < 4; ++i) {
        const double u = grid[i][0], v = grid[i][1];
        // Diagonal neighbours share a height: at tier 0 blocks 0 and 2 are 18 and blocks 1 and 3
        // are 24; at tier 1 they swap to 38 and 32.
        const double h = 18 + 14 * tier + 6 * ((i + tier) % 2);
        // Tier 0 walls rise only to 0.6 h, and the roof starts there with height 0.45 h and
        // overhangs 0.05 on each side.
        if (tier == 0) {
            Box(canvas, u, v, u + 1.4, v + 1.4, 3, h * 0.6, look.body);
            BoxWindows(canvas, u, v, u + 1.4, v + 1.4, 3, h * 0.6, 0.4, look.window);
            Roof(canvas, u - 0.05, v - 0.05, u + 1.45, v + 1.45, h * 0.6, h * 0.45, 1, look.roof);
        } else {
            // From tier 2 the towers narrow to 1.0 and their windows take the glow colour.
            const double w = tier >= 2 ? 1.0 : 1.3;
            Box(canvas, u, v, u + w, v + w, 3, h, look.body);
            BoxWindows(canvas, u, v, u + w, v + w, 3, h, 0.3, tier >= 2 ? look.glow : look.window);
            Dome(canvas, u + w / 2, v + w / 2, w * 0.45, h, 10 + 2 * tier, look.accent);
        }
    }
    // The spire's cylinder rises to 110 and its cone to 140; the glow sits at 144, just above the
    // tip.
    if (tier >= 3) {  // the city's spire in the middle
        Cylinder(canvas, 2, 2, 0.35, 3, 110, look.body);
        Cone(canvas, 2, 2, 0.4, 110, 30, look.accent);
        const Pt top = Project(*canvas, 2, 2, 144);
        FillEllipse(canvas, top.x, top.y, 6, 2, look.glow);
    }
}

// Four blocks around crossing roads like HeavenTopia, each with a smokestack; windows glow from
// tier 1, stacks smoke from tier 2 and tier 3 adds a central tower.
void HellTopia(IsoCanvas* canvas, int tier) {
    const RealmLook look = LookOf(kHell);
    Plinth(canvas, look.base);
    FillFootprint(canvas, [](double u, double v) -> uint8_t {
        return (std::fabs(u - 2) < 0.2 || std::fabs(v - 2) < 0.2) ? Terrain(kHellRoad, 0) : 0;
    });
    const double grid[4][2] = {{0.25, 0.25}, {2.25, 0.25}, {0.25, 2.25}, {2.25, 2.25}};
    for (int i = 0; i < 4; ++i) {
        const double u = grid[i][0], v = grid[i][1];
        // Heights alternate diagonally as in HeavenTopia: at tier 0 they are 20 and 28.
        const double h = 20 + 14 * tier + 8 * ((i + tier) % 2);
        Box(canvas, u, v, u + 1.5, v + 1.5, 3, h, look.body);
        BoxWindows(canvas, u, v, u + 1.5, v + 1.5, 3, h, 0.3, tier >= 1 ? look.glow : look.window);
        Box(canvas, u + 0.2, v + 0.2, u + 0.45, v + 0.45, h, h + 12, look.accent);  // a smokestack
        // Two puffs start 2 units above the stack's top at its centre.
        if (tier >= 2) Puffs(canvas, Project(*canvas, u + 0.32, v + 0.32, h + 14), 2, 4, kSmoke);
    }
    // The central tower over the road crossing reaches 120, with its roof overhanging 0.1.
    if (tier >= 3) {
        Box(canvas, 1.6, 1.6, 2.4, 2.4, 3, 120, look.body);
        BoxWindows(canvas, 1.6, 1.6, 2.4, 2.4, 3, 120, 0.3, look.glow);
        Roof(canvas, 1.5, 1.5, 2.5, 2.5, 120, 26, 0, look.roof);
    }
}

// A long hall at the back, a side wing from tier 1, and a bell tower in the front corner whose top
// windows glow beneath a halo.
void HeavenTraining(IsoCanvas* canvas, int tier) {
    const RealmLook look = LookOf(kHeaven);
    Plinth(canvas, look.base);
    const double h = 24 + 8 * tier;
    Box(canvas, 0.3, 0.3, 2.7, 1.4, 3, h, look.body);
    BoxWindows(canvas, 0.3, 0.3, 2.7, 1.4, 3, h, 0.35, look.window);
    Roof(canvas, 0.25, 0.25, 2.75, 1.45, h, 14, 1, look.roof);
    if (tier >= 1) {
        Box(canvas, 0.3, 1.6, 1.3, 2.7, 3, h * 0.8, look.body);
        BoxWindows(canvas, 0.3, 1.6, 1.3, 2.7, 3, h * 0.8, 0.35, look.window);
        Roof(canvas, 0.25, 1.55, 1.35, 2.75, h * 0.8, 10, 2, look.roof);
    }
    // The bell tower with its halo.
    const double th = h + 26 + 8 * tier;
    // th is 50 at tier 0 (h 24) and 82 at tier 2 (h 40).
    Box(canvas, 1.8, 1.8, 2.5, 2.5, 3, th, look.body);
    // Only the top 12 units of the tower get glowing windows.
    BoxWindows(canvas, 1.8, 1.8, 2.5, 2.5, th - 12, th, 0.35, look.glow);
    Roof(canvas, 1.75, 1.75, 2.55, 2.55, th, 16, 0, look.accent);
    // The roof's apex is at th + 16, so the halo floats 8 units above it.
    const Pt halo = Project(*canvas, 2.15, 2.15, th + 24);
    FillEllipse(canvas, halo.x, halo.y, 9, 3.5, look.glow);
    FillEllipse(canvas, halo.x, halo.y, 6, 1.8, 0);
}

// Two barracks wings form an L around a drill yard, a watch tower joins from tier 1, and a flag
// stands at the ring's centre.
void HellTraining(IsoCanvas* canvas, int tier) {
    const RealmLook look = LookOf(kHell);
    Plinth(canvas, look.base);
    // The drill yard: scorched ground with a painted ring.
    FillFootprint(canvas, [](double u, double v) -> uint8_t {
        // A ring between 0.6 and 0.72 from (1.9, 1.9) in lava colour; 0 elsewhere.
        const double du = u - 1.9, dv = v - 1.9;
        const double d = std::sqrt(du * du + dv * dv);
        return (d > 0.6 && d < 0.72) ? Terrain(kLava, 2) : 0;
    });
    const double h = 18 + 8 * tier;
    Box(canvas, 0.2, 0.2, 2.8, 0.9, 3, h, look.body);
    BoxWindows(canvas, 0.2, 0.2, 2.8, 0.9, 3, h, 0.35, look.window);
    Roof(canvas, 0.15, 0.15, 2.85, 0.95, h, 8, 1, look.roof);
    Box(canvas, 0.2, 1.1, 0.9, 2.8, 3, h * 0.9, look.body);
    BoxWindows(canvas, 0.2, 1.1, 0.9, 2.8, 3, h * 0.9, 0.35, look.window);
    Roof(canvas, 0.15, 1.05, 0.95, 2.85, h * 0.9, 8, 2, look.roof);
    // A slim shaft 30 above the barracks height, topped by a wider lookout box whose windows glow.
    if (tier >= 1) {  // a watch tower
        Box(canvas, 2.2, 1.2, 2.7, 1.7, 3, h + 30, look.body);
        Box(canvas, 2.1, 1.1, 2.8, 1.8, h + 30, h + 36, look.roof);
        BoxWindows(canvas, 2.1, 1.1, 2.8, 1.8, h + 30, h + 36, 0.35, look.glow);
    }
    // The flag.
    const Pt pole = Project(*canvas, 1.9, 1.9, 3);
    // The pole is 44 + 6 * tier pixels tall, 50 at tier 1, ending at the ground point; the flag is
    // 12 by 8 at its top with a 3 by 3 emblem inside.
    FillRect(canvas, int(pole.x), int(pole.y) - 44 - 6 * tier, 2, 44 + 6 * tier, 44);
    FillRect(canvas, int(pole.x) + 2, int(pole.y) - 44 - 6 * tier, 12, 8, 66);
    FillRect(canvas, int(pole.x) + 6, int(pole.y) - 42 - 6 * tier, 3, 3, 88 + 7);
}

// A realm-coloured basin, water for Heaven and lava otherwise, fills the front part of the
// footprint with a jetty into it, a long building along the back and a lighthouse or a crane on
// the back corner.
void Port(IsoCanvas* canvas, int realm, int tier) {
    const RealmLook look = LookOf(realm);
    const double n = canvas->side;
    Plinth(canvas, look.base);
    // The basin where the boats tie up.
    FillFootprint(canvas, [&](double u, double v) -> uint8_t {
        // The basin covers u from 0.35 to n - 0.35 and v from 0.55 n to n - 0.3, leaving a strip
        // between it and the building, which ends at 0.45 n.
        if (u > 0.35 && u < n - 0.35 && v > n * 0.55 && v < n - 0.3) {
            return realm == kHeaven ? Terrain(kWater, 2) : Terrain(kLava, 2);
        }
        return 0;
    });
    // A jetty into the basin.
    Box(canvas, n / 2 - 0.15, n * 0.5, n / 2 + 0.15, n - 0.3, 0, 4, look.accent);
    const double h = 20 + 8 * tier;
    // The building stops 1.3 short of the right edge to leave the corner for the lighthouse or
    // crane.
    Box(canvas, 0.3, 0.3, n - 1.3, n * 0.45, 3, h, look.body);
    BoxWindows(canvas, 0.3, 0.3, n - 1.3, n * 0.45, 3, h, 0.4, look.window);
    Roof(canvas, 0.25, 0.25, n - 1.25, n * 0.5, h, 10, 1, look.roof);
    // Body to h + 30 with a band between h + 12 and h + 18, a lamp 4 pixels above the top point,
    // then a cone cap drawn over the lamp from h + 34.
    if (realm == kHeaven) {  // a lighthouse
        Cylinder(canvas, n - 0.7, 0.7, 0.3, 3, h + 30, {32, 33, 36, 38});
        Cylinder(canvas, n - 0.7, 0.7, 0.32, h + 12, h + 18, {66, 65, 67, 68});
        const Pt lamp = Project(*canvas, n - 0.7, 0.7, h + 30);
        FillEllipse(canvas, lamp.x, lamp.y - 4, 6, 5, look.glow);
        Cone(canvas, n - 0.7, 0.7, 0.34, h + 34, 10, look.roof);
    } else {  // a crane over the lava
        Box(canvas, n - 0.9, 0.4, n - 0.5, 0.8, 3, h + 34, look.accent);
        // The jib runs at height h + 34 from the mast's top straight along v to above the basin;
        // doubling it one pixel lower thickens it.
        const Pt top = Project(*canvas, n - 0.7, 0.6, h + 34), end = Project(*canvas, n - 0.7, n - 0.8, h + 34);
        DrawLine(canvas, int(top.x), int(top.y), int(end.x), int(end.y), 46);
        DrawLine(canvas, int(top.x), int(top.y) + 1, int(end.x), int(end.y) + 1, 44);
        // The cable drops 18 pixels from the jib's end to a 7 by 5 block.
        DrawLine(canvas, int(end.x), int(end.y), int(end.x), int(end.y) + 18, 46);
        FillRect(canvas, int(end.x) - 3, int(end.y) + 18, 7, 5, 66);
        Puffs(canvas, Project(*canvas, 1.0, 0.6, h + 10), 2, 4, kSmoke);
    }
}

// Steps over the whole footprint, a raised hall on them, rows of columns along both front faces
// and a slab and roof across the top.
void HeavenBank(IsoCanvas* canvas, int tier) {
    const RealmLook look = LookOf(kHeaven);
    const double n = canvas->side;
    Plinth(canvas, look.base);
    const double h = 16 + 10 * tier;
    // The steps rise from the plinth's 3 to 6, and the columns stand on them from 6 to h.
    Box(canvas, 0.15, 0.15, n - 0.15, n - 0.15, 3, 6, look.body);  // steps
    Box(canvas, 0.25, 0.25, n - 0.35, n - 0.35, 6, h, look.body);
    // Columns along both fronts.
    const int count = 2 + 2 * tier;
    // count + 1 columns per face, spaced evenly from 0.3 to n - 0.3: tier 0 (n 1) gives 0.3, 0.5,
    // 0.7; tier 1 (n 2) gives 0.3, 0.65, 1.0, 1.35, 1.7. Column radius grows 0.02 per tier.
    for (int i = 0; i <= count; ++i) {
        const double t = 0.3 + (n - 0.6) * i / count;
        Cylinder(canvas, t, n - 0.25, 0.06 + 0.02 * tier, 6, h, {32, 32, 34, 36});
        Cylinder(canvas, n - 0.25, t, 0.06 + 0.02 * tier, 6, h, {32, 32, 34, 36});
    }
    Box(canvas, 0.15, 0.15, n - 0.15, n - 0.15, h, h + 3, look.accent);
    // Roof height grows 4 per tier; tier 0 passes 1 as the roof style and higher tiers 0.
    Roof(canvas, 0.15, 0.15, n - 0.15, n - 0.15, h + 3, 8 + 4 * tier, tier ? 0 : 1, look.accent);
}

// A block with windows and a top slab, a bracket holding three balls on the right face, and from
// tier 1 a front door disc plus a chimney with smoke.
void HellBank(IsoCanvas* canvas, int tier) {
    const RealmLook look = LookOf(kHell);
    const double n = canvas->side;
    Plinth(canvas, look.base);
    const double h = 20 + 12 * tier;
    Box(canvas, 0.2, 0.2, n - 0.2, n - 0.2, 3, h, look.body);
    // Barred windows.
    BoxWindows(canvas, 0.2, 0.2, n - 0.2, n - 0.2, 3, h, 0.35, look.window);
    Box(canvas, 0.15, 0.15, n - 0.15, n - 0.15, h, h + 3, look.accent);
    // The three golden balls of the pawnbroker on a bracket.
    const Pt hook = Project(*canvas, n - 0.2, n / 2, h - 2);
    // The bracket runs 8 pixels right and 4 up from a point 2 units below the wall top.
    DrawLine(canvas, int(hook.x), int(hook.y), int(hook.x) + 8, int(hook.y) - 4, 46);
    const Shade gold = {231, 232, 234, 236};
    // The three balls hang in a triangle under the bracket's end: one at (+8, +1), two at (+5, +5)
    // and (+11, +5) from the hook point.
    FillBall(canvas, hook.x + 8, hook.y + 1, 2.5, gold);
    FillBall(canvas, hook.x + 5, hook.y + 5, 2.5, gold);
    FillBall(canvas, hook.x + 11, hook.y + 5, 2.5, gold);
    // The door is two concentric ellipses at height 10 on the front face; the chimney sits on the
    // roof slab from h + 3 to h + 16.
    if (tier) {  // a vault door on the front
        const Pt door = Project(*canvas, n / 2, n - 0.2, 10);
        FillEllipse(canvas, door.x, door.y, 7, 7, 44);
        FillEllipse(canvas, door.x, door.y, 4, 4, 233);
        Box(canvas, n / 2 - 0.3, n / 2 - 0.3, n / 2 + 0.3, n / 2 + 0.3, h + 3, h + 16, look.accent);
        Puffs(canvas, Project(*canvas, n / 2, n / 2, h + 18), 2, 3, kSmoke);
    }
}

// --- Limbo gauges: colour-map values the renderer swaps for gauge colours ---

// The life bar: values 10 (bottom) .. 1 (top), two rows each. Frame f shows
// the values f and above, so the bar shrinks from the top as the Limbo ages.
void LimboBar(IsoCanvas* canvas, int x, int bottom, int width) {
    // The dark frame is one pixel wider than the bar on each side and spans rows bottom - 21 to
    // bottom + 1 around the ten value bands.
    FillRect(canvas, x - 1, bottom - 21, width + 2, 23, 46);
    for (int value = 10; value >= 1; --value) {
        // Value 10 fills rows bottom - 2 and bottom - 1, value 1 rows bottom - 20 and bottom - 19.
        const int y = bottom - 2 * (11 - value);
        FillRect(canvas, x, y, width, 2, uint8_t(value));
    }
}

// The glass: values 255 (bottom) .. 246 (top), two rows each. Shade g shows
// the values g and above, so the glass fills up with this year's intake.
void LimboGlass(IsoCanvas* canvas, int x, int bottom, int width) {
    // Same frame as LimboBar but in a lighter colour.
    FillRect(canvas, x - 1, bottom - 21, width + 2, 23, 36);
    for (int value = 255; value >= 246; --value) {
        // Value 255 fills rows bottom - 2 and bottom - 1, value 246 rows bottom - 20 and bottom -
        // 19.
        const int y = bottom - 2 * (256 - value);
        FillRect(canvas, x, y, width, 2, uint8_t(value));
    }
}

// --- Karma ---

Shade KarmaShade(int level) {
    // Level picks a step of the kKarma terrain ramp, used for platforms, roofs and pillars on
    // Karma structures.
    return TerrainShade(kKarma, level);
}

// A ring of karma energy lying flat at height z.
void EnergyRing(IsoCanvas* canvas, double cu, double cv, double r, double z, double width) {
    // Scans the ellipse's bounding box with a 2-pixel margin and plots each pixel whose normalised
    // distance from the centre is near 1.
    const Pt c = Project(*canvas, cu, cv, z);
    // rx is twice ry, so the ring lies as a flat ellipse twice as wide as tall; DrawDome scales
    // its lava pit by the same pair, rounded.
    const double rx = 22.627417 * r, ry = 11.313708 * r;
    for (int y = int(c.y - ry - 2); y <= int(c.y + ry + 2); ++y) {
        for (int x = int(c.x - rx - 2); x <= int(c.x + rx + 2); ++x) {
            const double dx = (x + 0.5 - c.x) / rx, dy = (y + 0.5 - c.y) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            // The band is measured in horizontal pixels, so width 2 keeps pixels within about 2
            // pixels of the ellipse on its left and right sides.
            if (std::fabs(d - 1) * rx < width) {
                const double a = std::atan2(dy, dx);
                // The angle maps to 0..8 round the ring and modulo 4 picks a colour offset, so the
                // four colours come round twice: a = 0 gives 4, offset 0; a = pi/2 gives 6, offset
                // 2.
                Plot(canvas, x, y, uint8_t(kKarmaCycle + int((a + kPi) / (2 * kPi) * 8) % 4));
            }
        }
    }
}

}  // namespace

// index 1 draws the gate open; every other index draws it shut.
void DrawGate(int param, int index, TilePicture* picture) {
    // The low bit picks the realm and the rest the tier: param 5 gives realm 1, tier 2.
    const int realm = param & 1, tier = param / 2;
    // Tier 2 and above widen the footprint to 4 and the canvas to 140 pixels high for the taller
    // gate and its end pillars.
    IsoCanvas canvas = MakeCanvas(tier >= 2 ? 4 : 3, tier >= 2 ? 140 : 110);
    if (realm == kHeaven)
        HeavenGate(&canvas, tier, index == 1);
    else
        HellGate(&canvas, tier, index == 1);
    *picture = FinishCanvas(&canvas);
}

// Always a 4 by 4 footprint; index is unused.
void DrawTopia(int param, int, TilePicture* picture) {
    const int realm = param & 1, tier = param / 2;
    // The height grows 18 pixels per tier and 60 more at tier 3 for the spire: tier 3 gives 64 +
    // 40 + 54 + 60 = 218.
    IsoCanvas canvas = MakeCanvas(4, 64 + 40 + 18 * tier + (tier >= 3 ? 60 : 0));
    if (realm == kHeaven)
        HeavenTopia(&canvas, tier);
    else
        HellTopia(&canvas, tier);
    *picture = FinishCanvas(&canvas);
}

// Always 3 by 3; each tier adds 16 pixels of height for the taller hall and tower.
void DrawTraining(int param, int, TilePicture* picture) {
    const int realm = param & 1, tier = param / 2;
    IsoCanvas canvas = MakeCanvas(3, 48 + 90 + 16 * tier);
    if (realm == kHeaven)
        HeavenTraining(&canvas, tier);
    else
        HellTraining(&canvas, tier);
    *picture = FinishCanvas(&canvas);
}

// Tier 2 and above use a side 4 footprint, so the basin, jetty and building all stretch with n.
void DrawPort(int param, int, TilePicture* picture) {
    const int realm = param & 1, tier = param / 2;
    const int side = tier >= 2 ? 4 : 3;
    IsoCanvas canvas = MakeCanvas(side, 16 * side + 80 + 8 * tier);
    Port(&canvas, realm, tier);
    *picture = FinishCanvas(&canvas);
}

// Tier 0 is a single-tile bank and higher tiers a 2 by 2 one, with 16 more pixels of height per
// tier.
void DrawBank(int param, int, TilePicture* picture) {
    const int realm = param & 1, tier = param / 2;
    const int side = tier ? 2 : 1;
    IsoCanvas canvas = MakeCanvas(side, 16 * side + 44 + 16 * tier);
    if (realm == kHeaven)
        HeavenBank(&canvas, tier);
    else
        HellBank(&canvas, tier);
    *picture = FinishCanvas(&canvas);
}

// param is the realm itself here; a one-tile pump standing on a low plinth of height 2.
void DrawSiphon(int param, int, TilePicture* picture) {
    const RealmLook look = LookOf(param);
    IsoCanvas canvas = MakeCanvas(1, 16 + 50);
    Plinth(&canvas, look.base, 2);
    // Pipes reaching out to the rocks around it.
    Box(&canvas, 0.05, 0.42, 0.95, 0.58, 2, 5, look.accent);
    Box(&canvas, 0.42, 0.05, 0.58, 0.95, 2, 5, look.accent);
    // The tower's body rises to 26, a collar rings it from 18 to 22, and a cone caps it from 26;
    // the orb floats at 38, above the cone's tip at 34.
    Cylinder(&canvas, 0.5, 0.5, 0.22, 2, 26, look.body);
    Cylinder(&canvas, 0.5, 0.5, 0.26, 18, 22, look.accent);
    Cone(&canvas, 0.5, 0.5, 0.24, 26, 8, look.roof);
    const Pt orb = Project(canvas, 0.5, 0.5, 38);
    FillEllipse(&canvas, orb.x, orb.y, 5, 5, kKarmaCycle);
    FillEllipse(&canvas, orb.x - 1, orb.y - 1, 2, 2, uint8_t(kKarmaCycle + 2));
    *picture = FinishCanvas(&canvas);
}

void DrawLimbo(int param, int, TilePicture* picture) {
    // Row 0 is a 2 by 2 building 76 pixels high; row 2 a 4 by 4 one, 64 + 44 + 28 = 136 pixels
    // high.
    const int row = param, side = row + 2;
    const double n = side;
    IsoCanvas canvas = MakeCanvas(side, 16 * side + 44 + 14 * row);
    // The base box is drawn here rather than with Plinth so it takes its own grey shade instead of
    // a realm look.
    const Shade base = {38, 40, 42, 44}, body = {36, 38, 42, 44}, roof = KarmaShade(2);
    Box(&canvas, 0, 0, n, n, 0, 3, base);
    const double h = 30 + 12 * row;
    Box(&canvas, 0.3, 0.3, n - 0.3, n - 0.3, 3, h, body);
    Roof(&canvas, 0.25, 0.25, n - 0.25, n - 0.25, h, 8 + 4 * row, 1, roof);
    // A limbo pole across the front, for the waiting souls to pass the time.
    const Pt p0 = Project(canvas, 0.6, n - 0.15, 3), p1 = Project(canvas, n - 0.6, n - 0.15, 3);
    FillRect(&canvas, int(p0.x), int(p0.y) - 12, 2, 12, 98);
    FillRect(&canvas, int(p1.x), int(p1.y) - 12, 2, 12, 98);
    DrawLine(&canvas, int(p0.x), int(p0.y) - 10, int(p1.x), int(p1.y) - 10, 74);
    // A queue of waiting souls along the right face, and a neon sign over the door.
    for (int i = 0; i < 3 + row; ++i) {
        // 3 + row souls spaced along v at x = n - 0.12; the last one's v stays below n - 0.5. Row
        // 0 puts them at 0.5, 0.9 and 1.3.
        const Pt soul = Project(canvas, n - 0.12, 0.5 + (n - 1.0) * i / (2.5 + row), 3);
        FillEllipse(&canvas, soul.x, soul.y - 5, 2, 3, 32);
        FillRect(&canvas, int(soul.x) - 2, int(soul.y) - 4, 4, 3, 34);
    }
    // The sign is two panels, the second 0.01 in front and slightly smaller, so the first shows as
    // an outline in another karma colour.
    LeftPanel(&canvas, n - 0.3, n * 0.55, n * 0.85, h - 9, h - 4, uint8_t(kKarmaCycle + 1));
    LeftPanel(&canvas, n - 0.29, n * 0.57, n * 0.83, h - 8, h - 5, uint8_t(kKarmaCycle + 3));
    // The life gauge on the left face, the glass of this year's intake on the right.
    const Pt bar = Project(canvas, n * 0.35, n - 0.3, h * 0.5 - 12);
    LimboBar(&canvas, int(bar.x) - 2, int(bar.y), 4 + row);
    const Pt glass = Project(canvas, n - 0.3, n * 0.4, h * 0.5 - 12);
    LimboGlass(&canvas, int(glass.x) - 3, int(glass.y), 5 + row);
    *picture = FinishCanvas(&canvas);
}

// param / 4 is the place and its low two bits plus index the size type: param 5 with index 1 gives
// place 1, type 2.
void DrawStation(int param, int index, TilePicture* picture) {
    const int place = param / 4, type = (param & 3) + index;
    IsoCanvas canvas = MakeCanvas(3, 48 + 90 + 14 * type);
    // Places 0 and 3 float on the Karma plane; place 0 alone adds the ring and pillar, so place 3
    // is a bare platform with crossing track lines.
    if (place == 0 || place == 3) {
        // On the Karma plane: a floating platform where the track meets the station.
        Box(&canvas, 0.1, 0.1, 2.9, 2.9, 0, 4, KarmaShade(2));
        FillFootprint(&canvas, [](double u, double v) -> uint8_t {
            return (std::fabs(u - 1.5) < 0.1 || std::fabs(v - 1.5) < 0.1) ? Terrain(kKarma, 4) : 0;
        });
        if (place == 0) {
            // The ring's radius grows 0.2 per type, from 0.6, and lies at height 8 around a pillar
            // that grows 10 per type.
            EnergyRing(&canvas, 1.5, 1.5, 0.6 + 0.2 * type, 8, 2.5);
            Cylinder(&canvas, 1.5, 1.5, 0.25, 4, 20 + 10 * type, KarmaShade(4));
            const Pt top = Project(canvas, 1.5, 1.5, 20 + 10 * type);
            FillEllipse(&canvas, top.x, top.y - 3, 5, 4, uint8_t(kKarmaCycle + 1));
        }
    } else {
        // Place 1 uses the Heaven look; every other place reaching this branch uses Hell.
        const RealmLook look = LookOf(place == 1 ? kHeaven : kHell);
        Plinth(&canvas, look.base);
        const double h = 22 + 10 * type;
        Box(&canvas, 0.3, 0.3, 2.7, 1.6, 3, h, look.body);
        BoxWindows(&canvas, 0.3, 0.3, 2.7, 1.6, 3, h, 0.35, look.window);
        Roof(&canvas, 0.2, 0.2, 2.8, 1.7, h, 10 + 4 * type, 1, look.roof);
        // The beam that lifts souls to the track above.
        Cylinder(&canvas, 2.0, 2.2, 0.35, 3, 10, KarmaShade(3));
        const Pt beam = Project(canvas, 2.0, 2.2, 10);
        // A column of 7-pixel strips 60 + 10 * type rows tall above the beam's base; the colour
        // steps every 3 rows through the four karma offsets.
        for (int i = 0; i < 60 + 10 * type; ++i) {
            FillRect(&canvas, int(beam.x) - 3, int(beam.y) - i, 7, 1, uint8_t(kKarmaCycle + (i / 3) % 4));
        }
        // From type 1 a narrow tower rises 20 above the hall, with a round face in the realm's
        // light colour on its front.
        if (type >= 1) {  // a clock tower
            Box(&canvas, 0.4, 1.8, 0.9, 2.4, 3, h + 20, look.body);
            const Pt face = Project(canvas, 0.65, 2.4, h + 12);
            FillEllipse(&canvas, face.x, face.y, 3, 3, look.light);
            Roof(&canvas, 0.35, 1.75, 0.95, 2.45, h + 20, 10, 0, look.roof);
        }
    }
    *picture = FinishCanvas(&canvas);
}

// param 0 draws the Karma-plane ring, 1 a Heaven ground vortex and any other value a Hell one;
// index only matters on the Karma plane.
void DrawPortal(int param, int index, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(3, 48 + 80);
    if (param == 0) {
        // On the Karma plane: a ring of energy standing upright; it flares as a train arrives.
        Box(&canvas, 0.2, 0.2, 2.8, 2.8, 0, 3, KarmaShade(1));
        // The ellipse is 26 pixels wide and 32 tall around a centre at height 36, so it reads as
        // an upright ring rather than one lying flat.
        const Pt c = Project(canvas, 1.5, 1.5, 36);
        const double rx = 26, ry = 32;
        for (int y = int(c.y - ry - 4); y <= int(c.y + ry + 4); ++y) {
            for (int x = int(c.x - rx - 4); x <= int(c.x + rx + 4); ++x) {
                const double dx = (x + 0.5 - c.x) / rx, dy = (y + 0.5 - c.y) / ry;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d > 1.12) continue;
                // The rim band from 0.9 to 1.12 is split into a left and a right shade.
                if (d > 0.9)
                    Plot(&canvas, x, y, dx < 0 ? Terrain(kKarma, 4) : Terrain(kKarma, 2));
                else if (index > 0 || d > 0.65) {
                    const double a = std::atan2(dy, dx) + d * 4;
                    // Adding 8 pi keeps the value positive so the modulo stays in 0..3; each
                    // quarter turn of angle steps one colour, d * 4 twists the bands into a
                    // spiral, and each frame shifts every pixel one step: a = 0 gives 16, offset
                    // 0, in frame 0 and offset 1 in frame 1.
                    Plot(&canvas, x, y, uint8_t(kKarmaCycle + int((a + 8 * kPi) * 2 / kPi + index) % 4));
                }
            }
        }
        // Frame 2 adds a centre ellipse at 45% of the ring's radii.
        if (index == 2) FillEllipse(&canvas, c.x, c.y, rx * 0.45, ry * 0.45, 120);
    } else {
        const RealmLook look = LookOf(param == 1 ? kHeaven : kHell);
        Plinth(&canvas, look.base);
        // A vortex in the ground, guarded by four obelisks.
        const Pt c = Project(canvas, 1.5, 1.5, 3);
        // A flat 34 by 17 pixel ellipse scanned with a 2-pixel margin; angle plus d * 5 twists the
        // four colour bands into a whirl, and the middle quarter of the radius takes the darkest
        // karma shade.
        for (int y = int(c.y - 20); y <= int(c.y + 20); ++y) {
            for (int x = int(c.x - 36); x <= int(c.x + 36); ++x) {
                const double dx = (x + 0.5 - c.x) / 34, dy = (y + 0.5 - c.y) / 17;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d > 1) continue;
                const double a = std::atan2(dy, dx) + d * 5;
                Plot(&canvas, x, y,
                     d < 0.25 ? Terrain(kKarma, 0) : uint8_t(kKarmaCycle + int((a + 8 * kPi) * 2 / kPi) % 4));
            }
        }
        // The obelisks stand 0.35 in from each corner, 30 high, with karma-coloured caps.
        const double posts[4][2] = {{0.35, 0.35}, {2.65, 0.35}, {0.35, 2.65}, {2.65, 2.65}};
        for (const auto& p : posts) {
            Box(&canvas, p[0] - 0.15, p[1] - 0.15, p[0] + 0.15, p[1] + 0.15, 3, 30, look.body);
            Roof(&canvas, p[0] - 0.15, p[1] - 0.15, p[0] + 0.15, p[1] + 0.15, 30, 8, 0, KarmaShade(3));
        }
    }
    *picture = FinishCanvas(&canvas);
}

void DrawKarmaCentre(int, int index, TilePicture* picture) {
    // A 2 by 2 tile; index is the animation frame and turns the spokes.
    IsoCanvas canvas = MakeCanvas(2, 32 + 40);
    // The wheel of reincarnation, lying flat; it turns a sixteenth of a turn a
    // frame, so its six spokes come round again after eight frames.
    Cylinder(&canvas, 1, 1, 0.96, 0, 5, KarmaShade(2));
    // The disc at height 5 sits on the base's top, and the energy ring just inside its edge is
    // drawn over it.
    Disc(&canvas, 1, 1, 0.86, 5, Terrain(kKarma, 1));
    EnergyRing(&canvas, 1, 1, 0.8, 5, 2);
    const Pt hub = Project(canvas, 1, 1, 5);
    for (int spoke = 0; spoke < 6; ++spoke) {
        // Spokes are pi / 3 apart and each frame adds pi / 24, so eight frames move them by one
        // spoke spacing; frame 3 puts spoke 1 at pi / 3 + pi / 8.
        const double a = spoke * kPi / 3 + index * kPi / 24;
        // Rims lie 0.72 from the hub, inside the ring's radius of 0.8.
        const Pt rim = Project(canvas, 1 + 0.72 * std::cos(a), 1 + 0.72 * std::sin(a), 5);
        DrawLine(&canvas, int(hub.x), int(hub.y), int(rim.x), int(rim.y), Terrain(kKarma, 4));
        // A second line one pixel right thickens each spoke in a darker step.
        DrawLine(&canvas, int(hub.x) + 1, int(hub.y), int(rim.x) + 1, int(rim.y), Terrain(kKarma, 3));
        // The ball's first shade step cycles through the karma offsets by spoke, so spokes 4 and 5
        // reuse the offsets of spokes 0 and 1.
        FillBall(&canvas, rim.x, rim.y - 3, 3,
                 {uint8_t(kKarmaCycle + spoke % 4), Terrain(kKarma, 4), Terrain(kKarma, 3), Terrain(kKarma, 2)});
    }
    // The hub dome is drawn after the spokes to cover where they meet, and a ball of the four
    // cycle colours floats above it at height 14.
    Dome(&canvas, 1, 1, 0.22, 5, 9, KarmaShade(4));
    const Pt top = Project(canvas, 1, 1, 14);
    FillBall(&canvas, top.x, top.y - 4, 4,
             {uint8_t(kKarmaCycle), uint8_t(kKarmaCycle + 1), uint8_t(kKarmaCycle + 2), uint8_t(kKarmaCycle + 3)});
    *picture = FinishCanvas(&canvas);
}

void DrawSpecial(int param, int row, TilePicture* picture) {
    // param plus row picks one of the special buildings: 0..4 are Heaven's, 5..8 Hell's, and the
    // default case draws every other value.
    const int index = param + row;
    IsoCanvas canvas = MakeCanvas(4, 64 + 120);
    const bool heaven = index < 5;
    const RealmLook look = LookOf(heaven ? kHeaven : kHell);
    // A 4-unit plinth, so every building below starts at height 4.
    Plinth(&canvas, look.base, 4);
    const Shade gold = {231, 232, 234, 236}, silver = {219, 221, 223, 225};
    switch (index) {
    case 0: {  // a great telescope of lenses on a tower
        Box(&canvas, 1.3, 1.3, 2.7, 2.7, 4, 40, look.body);
        BoxWindows(&canvas, 1.3, 1.3, 2.7, 2.7, 4, 40, 0.4, look.window);
        Cylinder(&canvas, 2, 2, 0.4, 40, 70, gold);
        // The lenses are drawn left of the tower's top point, from the large outer lens in to a
        // glowing highlight.
        const Pt eye = Project(canvas, 2, 2, 80);
        FillEllipse(&canvas, eye.x - 12, eye.y, 14, 10, 233);
        FillEllipse(&canvas, eye.x - 14, eye.y, 10, 7, 121);
        FillEllipse(&canvas, eye.x - 16, eye.y - 2, 4, 3, look.glow);
        break;
    }
    case 1: {  // a giant gramophone horn
        Box(&canvas, 1.2, 1.2, 2.8, 2.8, 4, 28, {72, 73, 75, 76});
        Cylinder(&canvas, 2, 2, 0.9, 28, 32, gold);
        const Pt a = Project(canvas, 2, 2, 36);
        // A four-point polygon from a 4-pixel throat at the base up to a wide mouth, topped by the
        // mouth's two ellipses.
        const Pt horn[4] = {{a.x - 2, a.y}, {a.x + 2, a.y}, {a.x + 34, a.y - 50}, {a.x - 10, a.y - 70}};
        FillPolygon(&canvas, horn, 4, 232);
        FillEllipse(&canvas, a.x + 12, a.y - 60, 24, 12, 234);
        FillEllipse(&canvas, a.x + 12, a.y - 60, 18, 8, 237);
        // Three glowing notes, each 6 pixels further right and 8 lower than the last.
        for (int i = 0; i < 3; ++i) FillRect(&canvas, int(a.x) + 40 + 6 * i, int(a.y) - 86 + 8 * i, 3, 6, look.glow);
        break;
    }
    case 2: {  // a perfume bottle with its bulb
        Cylinder(&canvas, 2, 2, 1.1, 4, 54, {58, 48, 50, 51});
        Cylinder(&canvas, 2, 2, 0.3, 54, 70, gold);
        Dome(&canvas, 2, 2, 0.45, 70, 12, gold);
        // The bulb hangs 6 pixels right of the bottle's back corner at height 60.
        const Pt bulb = Project(canvas, 2.9, 1.1, 60);
        FillBall(&canvas, bulb.x + 6, bulb.y, 9, {49, 50, 52, 53});
        Puffs(&canvas, Project(canvas, 1.6, 1.6, 86), 3, 5, {58, 48, 59, 49});
        break;
    }
    case 3: {  // a candy castle
        const Shade pink = {58, 48, 49, 50}, cream = {96, 97, 98, 99};
        Box(&canvas, 0.8, 0.8, 3.2, 3.2, 4, 38, cream);
        BoxWindows(&canvas, 0.8, 0.8, 3.2, 3.2, 4, 38, 0.45, look.glow);
        // Each tower's centre sits on a corner of the keep, and the central tower rises from the
        // keep's top at 38 to 76.
        const double towers[4][2] = {{0.8, 0.8}, {3.2, 0.8}, {0.8, 3.2}, {3.2, 3.2}};
        for (const auto& t : towers) {
            Cylinder(&canvas, t[0], t[1], 0.35, 4, 56, pink);
            Cone(&canvas, t[0], t[1], 0.42, 56, 26, {32, 58, 48, 49});
        }
        Cylinder(&canvas, 2, 2, 0.5, 38, 76, pink);
        Cone(&canvas, 2, 2, 0.6, 76, 34, {32, 58, 48, 49});
        break;
    }
    case 4: {  // the fluffy comfort dispenser: a cloud machine with a chute
        Box(&canvas, 1.0, 1.0, 3.0, 3.0, 4, 30, {121, 120, 122, 123});
        Box(&canvas, 2.6, 1.6, 3.7, 2.4, 4, 14, gold);
        // Five balls shrinking from radius 14 to 10, stepping along u with heights cycling 36, 42,
        // 48.
        for (int i = 0; i < 5; ++i) {
            const Pt c = Project(canvas, 1.4 + 0.3 * i, 1.4 + 0.2 * (i % 2), 36 + 6 * (i % 3));
            FillBall(&canvas, c.x, c.y - 8, 14 - i, kCloud);
        }
        break;
    }
    case 5: {  // the ugliness engine: a lopsided factory of smokestacks
        Box(&canvas, 0.6, 0.6, 3.4, 2.6, 4, 40, look.body);
        BoxWindows(&canvas, 0.6, 0.6, 3.4, 2.6, 4, 40, 0.4, look.glow);
        for (int i = 0; i < 3; ++i) {
            // Stacks at u 1.2, 2.2 and 3.2 rise to 70, 80 and 90, each smoking from 2 above its
            // top.
            Cylinder(&canvas, 1.2 + i, 1.2, 0.28, 40, 70 + 10 * i, look.accent);
            Puffs(&canvas, Project(canvas, 1.2 + i, 1.2, 72 + 10 * i), 3, 5, {92, 93, 94, 95});
        }
        Cylinder(&canvas, 2.6, 3.2, 0.6, 4, 14, {90, 92, 94, 95});  // a vat of green slime
        break;
    }
    case 6: {  // the cacophony contrivance: organ pipes and horns
        Box(&canvas, 0.8, 1.0, 3.2, 3.2, 4, 24, look.body);
        for (int i = 0; i < 7; ++i) {
            // Seven pipes 0.35 apart along u from 0.9, their tops cycling 40, 52, 64 and 76.
            Cylinder(&canvas, 0.9 + 0.35 * i, 1.6, 0.15, 24, 40 + 12 * (i % 4), silver);
        }
        for (int i = 0; i < 3; ++i) {
            Cone(&canvas, 1.2 + 0.9 * i, 2.8, 0.35, 24, 18, {231, 233, 235, 236});
        }
        break;
    }
    case 7: {  // the flatulence factory: tanks leaking green gas
        Box(&canvas, 0.8, 0.8, 2.6, 3.2, 4, 34, look.body);
        BoxWindows(&canvas, 0.8, 0.8, 2.6, 3.2, 4, 34, 0.4, look.window);
        Cylinder(&canvas, 3.1, 1.4, 0.55, 4, 40, {90, 91, 93, 94});
        Dome(&canvas, 3.1, 1.4, 0.55, 40, 10, {91, 92, 94, 95});
        Cylinder(&canvas, 3.1, 2.8, 0.45, 4, 30, {90, 91, 93, 94});
        Puffs(&canvas, Project(canvas, 3.1, 1.4, 54), 4, 6, {88, 89, 91, 92});
        break;
    }
    case 8: {  // the wellspring of unsavoriness: a fountain of sludge
        Cylinder(&canvas, 2, 2, 1.4, 4, 14, look.body);
        Disc(&canvas, 2, 2, 1.2, 14, 102);
        Disc(&canvas, 2, 2, 0.9, 14, 103);
        Cylinder(&canvas, 2, 2, 0.2, 14, 50, look.accent);
        const Pt spout = Project(canvas, 2, 2, 50);
        FillBall(&canvas, spout.x, spout.y - 4, 10, {99, 100, 102, 103});
        for (int i = 0; i < 4; ++i) {
            // Four streams run from the spout to points 34 pixels lower, at -30, -10, +10 and +30
            // pixels across.
            DrawLine(&canvas, int(spout.x), int(spout.y), int(spout.x) - 30 + 20 * i, int(spout.y) + 34, 101);
        }
        break;
    }
    default: {  // the degradation gizmo: a heater of glowing coils and spikes
        Box(&canvas, 0.8, 0.8, 3.2, 3.2, 4, 30, look.body);
        for (int i = 0; i < 4; ++i) {
            // Four pairs of panels on the u = 3.2 face, 0.25 wide every 0.55; the second panel of
            // each pair is two fire colours on from the first.
            LeftPanel(&canvas, 3.2, 1.0 + 0.55 * i, 1.25 + 0.55 * i, 8, 26, uint8_t(kFireCycle + i % 4));
            RightPanel(&canvas, 3.2, 1.0 + 0.55 * i, 1.25 + 0.55 * i, 8, 26, uint8_t(kFireCycle + (i + 2) % 4));
        }
        for (int i = 0; i < 3; ++i) {
            // A 3 by 3 grid of spikes on the roof at 1.2, 2.0 and 2.8 in each direction.
            for (int j = 0; j < 3; ++j) Cone(&canvas, 1.2 + 0.8 * i, 1.2 + 0.8 * j, 0.15, 30, 20, look.accent);
        }
        break;
    }
    }
    *picture = FinishCanvas(&canvas);
}

void DrawDome(int param, int row, TilePicture* picture) {
    // Even values draw the Love Dome, odd values the Omnibolge.
    const int index = param + row;
    // Each pair of values shares a size: 0 and 1 give side 5, 2 and 3 side 6.
    const int side = index / 2 + 5;
    const double n = side, c = n / 2;
    // 16 and then 14 pixels of height per unit of side, plus 60.
    IsoCanvas canvas = MakeCanvas(side, 16 * side + 60 + 14 * side);
    if (index % 2 == 0) {  // Love Dome
        const RealmLook look = LookOf(kHeaven);
        Plinth(&canvas, look.base, 4);
        // Six of the twelve columns, those at 150 through 300 degrees, are drawn before the dome
        // so the dome paints over them.
        for (int i = 0; i < 12; ++i) {  // a ring of columns
            const double a = i * kPi / 6;
            if (std::sin(a) + std::cos(a) < -0.2)
                Cylinder(&canvas, c + (c - 0.4) * std::cos(a), c + (c - 0.4) * std::sin(a), 0.12, 4, 22,
                         {32, 32, 34, 36});
        }
        // Radius c - 0.7 and height 17 times that: side 5 gives a radius of 1.8 and a crown near
        // 34.6.
        Dome(&canvas, c, c, c - 0.7, 4, 17 * (c - 0.7), {58, 48, 49, 51});
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6;
            // The other six columns are drawn after the dome and stand in front of it.
            if (std::sin(a) + std::cos(a) >= -0.2)
                Cylinder(&canvas, c + (c - 0.4) * std::cos(a), c + (c - 0.4) * std::sin(a), 0.12, 4, 22,
                         {32, 32, 34, 36});
        }
        // The spire starts 4 units above the crown, and the heart is two circles over a downward
        // triangle 12 to 21 pixels above the spire's base.
        const Pt top = Project(canvas, c, c, 8 + 17 * (c - 0.7));
        FillRect(&canvas, int(top.x) - 1, int(top.y) - 16, 3, 16, 233);
        // A golden heart on the spire.
        FillEllipse(&canvas, top.x - 3, top.y - 22, 4, 4, 232);
        FillEllipse(&canvas, top.x + 3, top.y - 22, 4, 4, 232);
        const Pt heart[3] = {{top.x - 7, top.y - 21}, {top.x + 7, top.y - 21}, {top.x, top.y - 12}};
        FillPolygon(&canvas, heart, 3, 232);
        FillEllipse(&canvas, top.x - 3, top.y - 23, 1.5, 1.5, look.glow);
    } else {  // Omnibolge: a vast pit ringed by a wall, with a lake of fire at its bottom
        const RealmLook look = LookOf(kHell);
        Plinth(&canvas, look.base, 4);
        // The wall grows with the site: 37 at side 5, 40 at side 6.
        const double wall = 22 + 3 * side;
        Cylinder(&canvas, c, c, c - 0.3, 4, wall, look.body);
        for (int ring = 0; ring < 4; ++ring) {
            // Four terraces step down 4 units each and shrink 20% in radius; at side 5 their radii
            // are 2.0, 1.6, 1.2 and 0.8 at heights 35, 31, 27 and 23.
            Disc(&canvas, c, c, (c - 0.5) * (1 - 0.2 * ring), wall - 2 - 4 * ring,
                 ring % 2 ? Terrain(kHellGround, 1) : Terrain(kHellGround, 2));
        }
        const Pt pit = Project(canvas, c, c, wall - 18);
        // The lava sits at wall - 18 with radii 30% of c - 0.5 in pixels, about 13.6 by 6.8 at
        // side 5, and a brighter core half that size.
        FillEllipse(&canvas, pit.x, pit.y, (c - 0.5) * 0.3 * 22.6, (c - 0.5) * 0.3 * 11.3, kLavaCycle);
        FillEllipse(&canvas, pit.x, pit.y, (c - 0.5) * 0.15 * 22.6, (c - 0.5) * 0.15 * 11.3, uint8_t(kLavaCycle + 3));
        // Arches along the outside of the wall, lit from within.
        for (int i = 0; i < 10; ++i) {
            // Ten arches spaced 0.088 pi apart on the wall's outside, from about 0.39 pi before
            // the angle pi / 4 to 0.41 pi after it.
            const double t = 0.15 + 0.08 * i;
            const double a = kPi * 0.25 + (t - 0.5) * kPi * 1.1;
            const Pt p = Project(canvas, c + (c - 0.3) * std::cos(a), c + (c - 0.3) * std::sin(a), 8);
            FillRect(&canvas, int(p.x) - 2, int(p.y) - 10, 4, 8, look.glow);
        }
        // Smoke rises from above the pit's back, 10 units over the wall.
        Puffs(&canvas, Project(canvas, c - 0.5, c - 0.5, wall + 10), 4, 6, kSmoke);
    }
    *picture = FinishCanvas(&canvas);
}

void DrawPattern(int param, int, TilePicture* picture) {
    // param 0 draws the coliseum on a 7 by 7 footprint; any other value draws the chapel on 2 by
    // 2.
    if (param == 0) {  // Hell's coliseum of the seven sins
        IsoCanvas canvas = MakeCanvas(7, 112 + 90);
        const RealmLook look = LookOf(kHell);
        Plinth(&canvas, look.base, 4);
        Cylinder(&canvas, 3.5, 3.5, 3.2, 4, 40, look.body);
        // Tiers step down from the wall's top at 40 to a lava floor at 28 whose middle takes the
        // lava colour range.
        Disc(&canvas, 3.5, 3.5, 2.9, 40, Terrain(kHellGround, 1));
        Disc(&canvas, 3.5, 3.5, 2.4, 34, Terrain(kHellGround, 2));
        Disc(&canvas, 3.5, 3.5, 1.9, 28, Terrain(kLava, 1));
        Disc(&canvas, 3.5, 3.5, 1.0, 28, kLavaCycle);
        // Fourteen arches 0.2 radians apart, centred on the angle pi / 4.
        for (int i = 0; i < 14; ++i) {  // arches round the front of the wall
            const double a = kPi * 0.25 + (i - 6.5) * 0.2;
            const Pt p = Project(canvas, 3.5 + 3.2 * std::cos(a), 3.5 + 3.2 * std::sin(a), 10);
            FillRect(&canvas, int(p.x) - 3, int(p.y) - 16, 6, 14, look.glow);
        }
        for (int kind = 0; kind < 7; ++kind) {  // a banner of every sin
            // Seven banners 0.45 radians apart, centred on 1.25 pi, the side opposite the arches,
            // on the rim just inside the wall.
            const double a = kPi * 1.25 + (kind - 3) * 0.45;
            const Pt p = Project(canvas, 3.5 + 3.0 * std::cos(a), 3.5 + 3.0 * std::sin(a), 40);
            // Each banner is painted with steps 2 and 5 of its kind's ramp, a field and a stripe
            // across it.
            const Ramp r = KindRamp(kind);
            FillRect(&canvas, int(p.x), int(p.y) - 40, 2, 40, 46);
            FillRect(&canvas, int(p.x) + 2, int(p.y) - 40, 12, 9, r[2]);
            FillRect(&canvas, int(p.x) + 2, int(p.y) - 33, 12, 2, r[5]);
        }
        *picture = FinishCanvas(&canvas);
        return;
    }
    // Heaven's crossroads chapel.
    IsoCanvas canvas = MakeCanvas(2, 32 + 100);
    const RealmLook look = LookOf(kHeaven);
    Plinth(&canvas, look.base, 3);
    // Two paths of colour 233 cross through the footprint's centre, where u or v is within 0.12 of
    // 1.
    FillFootprint(&canvas, [](double u, double v) -> uint8_t {
        return (std::fabs(u - 1) < 0.12 || std::fabs(v - 1) < 0.12) ? 233 : 0;
    });
    Box(&canvas, 0.4, 0.4, 1.6, 1.6, 3, 30, look.body);
    BoxWindows(&canvas, 0.4, 0.4, 1.6, 1.6, 3, 30, 0.4, look.glow);
    Dome(&canvas, 1, 1, 0.55, 30, 18, {121, 122, 124, 125});
    // The dome's crown is at 48; the spire rises 14 pixels from there and a ring halo floats 4
    // pixels above it, its middle covered by value 0 as on Heaven's gate.
    const Pt top = Project(canvas, 1, 1, 48);
    FillRect(&canvas, int(top.x) - 1, int(top.y) - 14, 3, 14, 232);
    FillEllipse(&canvas, top.x, top.y - 18, 7, 2.5, look.glow);
    FillEllipse(&canvas, top.x, top.y - 18, 4, 1, 0);
    *picture = FinishCanvas(&canvas);
}
