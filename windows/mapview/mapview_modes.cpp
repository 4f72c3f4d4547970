// The Mapview's eight modes: what colour each tile of the shown realm takes
// and the legend that explains it.
#include <cstdint>
#include <cstdio>

#include "platform/draw/draw.h"
#include "platform/windows/window.h"
#include "sim/numbers/numbers.h"
#include "sim/world/game_tables.h"
#include "sim/world/zone_catalogue.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "view/map_view.h"
#include "windows/mapview/mapview.h"
#include "windows/shared/window_text.h"

namespace {

// A negative colour makes ForVisibleTiles skip the tile. NotApplicable and ZoningOther are palette
// colours for tiles a mode does not rate.
enum { NotApplicable = 35, ZoningOther = 43, Unpainted = -1, LegendX = 224, LegendY = 129, LegendStep = 10 };
enum { LegendTitleX1 = 224, LegendTitleX2 = 334, LegendTitleY = 108, RealmTitleX1 = 15, RealmTitleX2 = 205 };
enum { RealmTitleY = 16, TitleColour = 26 };

// In every table, index i is the colour of legend row i and of the band the mode computes. The
// Vibes tables hold the same colours in opposite orders.
const uint8_t kRatio[] = {89, 91, 93, 94, 69, 68, 66, 64};
const uint8_t kEfficiency[] = {127, 126, 125, 124, 123, 122, 121, 120};
const uint8_t kVibesHeaven[] = {64, 66, 68, 69, 19, 94, 93, 91, 89};
const uint8_t kVibesHell[] = {89, 91, 93, 94, 19, 69, 68, 66, 64};
const uint8_t kCapacity[] = {120, 121, 122, 123, 124, 125, 126, 127};
const uint8_t kZoning[] = {10, 11, 13, 29, 15, 12, 14, 35, 98};
const uint8_t kTraffic[] = {80, 81, 82, 83, 84, 85, 86, 87};
const uint8_t kKarma[] = {72, 35, 124, 65, 88, 13};
const uint8_t kAdInfinitum[] = {10, 14, 36, 11, 13};

const char* const kRatioLabels[] = {"All Permament", "", "", "", "", "", "", "All Temporary"};
const char* const kEfficiencyLabels[] = {"F-/F", "F+/D-", "D/D+", "C-/C", "C+/B-", "B/B+", "A-/A", "A+"};
const char* const kVibesLabels[] = {"Very Bad Vibes",      "", "Slightly Bad Vibes", "", "No Vibes", "",
                                    "Slightly Good Vibes", "", "Very Good Vibes"};
const char* const kCapacityLabels[] = {"Vacant", "", "Roomy", "", "", "Cramped", "", "No Vacancy"};
const char* const kZoningHeaven[] = {"Contentment", "Charity",  "Temperance", "Diligence", "Chastity",
                                     "Peacefulness", "Humility", "Generic",    "Love Dome"};
const char* const kZoningHell[] = {"Envy", "Greed", "Gluttony", "Sloth", "Lust", "Anger", "Pride", "Generic", "Omnibolge"};
const char* const kTrafficLabels[] = {"Light", "", "", "Moderate", "", "Congested", "", "L.A. Rush Hour"};
const char* const kKarmaLabels[] = {"PORTAL", "TRACK", "STATION - Heaven", "STATION - Hell", "ANCHOR - Heaven",
                                    "ANCHOR - Hell"};
const char* const kAdInfinitumLabels[] = {"Empowered", "Unempowered", "Untapped Rocks", "Tapped Rocks", "Siphon"};

// Water's colour depends only on its owner species, split at 18.
int WaterColour(int x, int y) { return GetOwnerSpecies(x, y) < 18 ? 65 : 121; }

// The owner tile's record of the structure covering (x, y).
TileRecord* OwnerRecord(int x, int y) {
    int ox = x, oy = y;
    // A tile with no owner found is read from its own record.
    if (!TileOwner(x, y, &ox, &oy)) return TileAt(x, y);
    return TileAt(ox, oy);
}

// A dome counts its gate population as temporary. A tile with no population at all is left
// unpainted. When t is 0 the band is 0; otherwise t's share of p + t is scaled onto the top band
// 7.
int Ratio(int g, int x, int y) {
    uint32_t p = 0, t = 0;
    if (g == GenusDome) {
        const TileRecord* r = OwnerRecord(x, y);
        p = TileRead32(r, DomePermPop);
        t = TileRead32(r, DomeTempPop) + TileRead32(r, DomeGatePop);
    } else if (IsZoneGenus(g)) {
        p = GetBuildingPermPop(x, y);
        t = GetBuildingTempPop(x, y);
    } else {
        return NotApplicable;
    }
    if (p == 0 && t == 0) return Unpainted;
    return kRatio[t == 0 ? 0 : ScaleClamped(t, p + t, 7)];
}

int Efficiency(int g, int x, int y) {
    if (!IsZoneGenus(g)) return NotApplicable;
    // The efficiency is scaled from a full scale of 14 onto bands 0..7, one per efficiency colour.
    return kEfficiency[ScaleClamped(uint32_t(GetEfficiency(x, y)), 14, 7)];
}

int Vibes(int g, int x, int y, int realm) {
    int v = GetVibes(x, y);
    // Flipping the sign in Hell lets one band calculation serve both realms; the realm's table
    // then supplies the colours.
    if (realm == 0) v = -v;
    // Adding 16 moves the vibes onto a 0..32 scale, scaled to bands 0..8 for the nine vibes
    // colours.
    const int band = int(ScaleClamped(uint32_t(v + 16), 32, 8));
    if (g == GenusRoad) return NotApplicable;
    if (g == GenusWater && v == 0) return WaterColour(x, y);
    return (realm != 0 ? kVibesHeaven : kVibesHell)[band];
}

int Capacity(int g, int x, int y) {
    const TileRecord* r = OwnerRecord(x, y);
    const int species = GetOwnerSpecies(x, y);
    uint32_t value = 0, capacity = 0;
    // Each genus reads its count and capacity from its own record fields and row table. A gate
    // looks up its row by species / 2 and a karma station by a type byte in its record. Genus 11
    // is rated not applicable, like rock, road, track and portal.
    switch (g) {
    case GenusDome:
        value = TileRead32(r, DomePermPop) + TileRead32(r, DomeTempPop) + TileRead32(r, DomeGatePop);
        capacity = RowCapacity(DomeRows, DomeRowCount, species);
        break;
    case GenusTopia:
        value = TileRead32(r, 1);
        capacity = RowCapacity(TopiaRows, TopiaRowCount, species);
        break;
    case GenusTraining:
        value = TileRead32(r, TrainingLastYear);
        capacity = RowCapacity(TrainingRows, TrainingRowCount, species);
        break;
    case GenusPort:
        value = TileRead32(r, PortLastYear);
        capacity = RowCapacity(PortRows, PortRowCount, species);
        break;
    case GenusGate:
        value = TileRead32(r, GateLastYear);
        capacity = RowCapacity(GateRows, GateRowCount, species / 2);
        break;
    case GenusKStation:
        value = TileRead32(r, KStationLastYear);
        capacity = RowCapacity(KStationRows, KStationRowCount, r->bytes[KStationType]);
        break;
    case GenusRock:
    case 11:
    case GenusRoad:
    case GenusTrack:
    case GenusPortal: return NotApplicable;
    default:
        value = GetBuildingPop(x, y);
        capacity = CatalogueCapacity(species);
        break;
    }
    return kCapacity[ScaleClamped(value, capacity, 7)];
}

int Zoning(int g, int x, int y) {
    if (g == GenusDome) return kZoning[8];
    if (!IsZoneGenus(g)) return ZoningOther;
    // Species fall into groups of 13, one per zone kind. A group of 7 or more shows as Generic,
    // and domes take index 8. Example: species 40 is group 3, the fourth zoning colour.
    const int k = GetOwnerSpecies(x, y) / 13;
    return kZoning[k < 7 ? k : 7];
}

int Traffic(int g, int x, int y) {
    if (g != GenusRoad) return NotApplicable;
    // Eight log bands of four doublings each, so traffic of 2^28 or more takes the last colour.
    return kTraffic[LogBand(TileRead32(OwnerRecord(x, y), RoadTraffic), 8)];
}

bool SiphonAround(int x, int y) {
    // Checks the 3x3 block, the tile itself included; OnMap stops edge tiles from reading off the
    // map.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (OnMap(x + dx, y + dy) && GetGenus(x + dx, y + dy) == GenusSiphon) return true;
    return false;
}

int AdInfinitum(int g, int x, int y) {
    if (g == GenusWater) return IsTileCharged(x, y) ? kAdInfinitum[0] : WaterColour(x, y);
    // A rock shows as tapped when a siphon is on it or next to it.
    if (g == GenusRock) return kAdInfinitum[SiphonAround(x, y) ? 3 : 2];
    if (g == GenusSiphon) return kAdInfinitum[4];
    return kAdInfinitum[IsTileCharged(x, y) ? 0 : 1];
}

int TileColour(int mode, int realm, int x, int y) {
    const int g = GetOwnerGenus(x, y);
    // Vibes is asked before the land and water checks, so in vibes mode land and water are
    // coloured too; water with no vibes keeps its water colour.
    if (mode == MapviewVibes) return Vibes(g, x, y, realm);
    if (g == GenusLand) return Unpainted;
    // Outside Ad Infinitum, water always takes the water colour. Karma never reaches here, and an
    // unknown mode paints nothing.
    if (g == GenusWater && mode != MapviewAdInfinitum) return WaterColour(x, y);
    switch (mode) {
    case MapviewRatio: return Ratio(g, x, y);
    case MapviewEfficiency: return Efficiency(g, x, y);
    case MapviewCapacity: return Capacity(g, x, y);
    case MapviewZoning: return Zoning(g, x, y);
    case MapviewTraffic: return Traffic(g, x, y);
    case MapviewAdInfinitum: return AdInfinitum(g, x, y);
    default: return Unpainted;
    }
}

// Visits span x span tiles from the frame's origin, so at zoom 1 only a quarter of the map is
// painted. Tiles given a negative colour keep what is already drawn there.
void ForVisibleTiles(Window* window, int (*colour)(int, int, int, int), int mode, int realm) {
    const MapviewFrame& f = Mapview.frame;
    const int span = MapviewSpan(f.zoom);
    for (int x = f.originX; x < f.originX + span; ++x) {
        for (int y = f.originY; y < f.originY + span; ++y) {
            const int c = colour(mode, realm, x, y);
            if (c >= 0) MapviewPaintTile(window, x, y, c);
        }
    }
}

// The karma layer: its track and portals, then each realm's anchors and
// stations over them.
int KarmaPlaneColour(int, int, int x, int y) {
    const int g = GetGenus(x, y);
    return g == GenusTrack ? 35 : g == GenusPortal ? 72 : Unpainted;
}
int KarmaHeavenColour(int, int, int x, int y) {
    const int g = GetGenus(x, y);
    return g == GenusTrack ? 88 : g == GenusKStation ? 124 : Unpainted;
}
int KarmaHellColour(int, int, int x, int y) {
    const int g = GetGenus(x, y);
    return g == GenusTrack ? 13 : g == GenusKStation ? 65 : Unpainted;
}

// The three passes run inside one PlaneScope, and SelectPlane switches the plane each tile is read
// from. The Heaven and Hell passes paint over the karma plane's tiles where both hold something.
void DrawKarma(Window* window) {
    const struct {
        int plane;
        int (*colour)(int, int, int, int);
    } passes[] = {{PlaneKarma, KarmaPlaneColour}, {PlaneHeaven, KarmaHeavenColour}, {PlaneHell, KarmaHellColour}};
    {
        PlaneScope scope(&MainView, PlaneKarma);
        for (const auto& p : passes) {
            SelectPlane(&MainView, p.plane);
            // The karma callbacks ignore mode and realm, so 0 is passed for the realm.
            ForVisibleTiles(window, p.colour, MapviewKarma, 0);
        }
    }
    Surface* s = window->surface;
    GrFillRect(s, LegendTitleX1, LegendTitleY, LegendTitleX2 - LegendTitleX1 + 1, 8, MapviewBackground);
    WindowTextCentred(window, LegendTitleX1, LegendTitleX2, LegendTitleY, TitleColour, TitleColour, "Track");
    GrFillRect(s, RealmTitleX1, RealmTitleY, RealmTitleX2 - RealmTitleX1 + 1, 8, MapviewBackground);
    WindowTextCentred(window, RealmTitleX1, RealmTitleX2, RealmTitleY, TitleColour, TitleColour,
                      Mapview.frame.zoom != 0 ? "Karma - Zoomed In" : "Karma - Normal View");
    // With no title, only the swatches and labels are drawn; the titles were already drawn above
    // with karma's own text.
    DrawMapviewLegend(window, kKarmaLabels, kKarma, 6, nullptr);
}

int ModeColour(int mode, int realm, int x, int y) { return TileColour(mode, realm, x, y); }

}  // namespace

// Karma draws its own layers, titles and legend. Each other mode paints the realm's tiles and then
// its legend, which also redraws the realm title.
void DrawMapviewMode(Window* window, int mode, int realm) {
    if (window == nullptr || window->surface == nullptr) return;
    if (mode == MapviewKarma) {
        DrawKarma(window);
        return;
    }
    ForVisibleTiles(window, ModeColour, mode, realm);
    const bool heaven = realm != 0;
    switch (mode) {
    case MapviewRatio: DrawMapviewLegend(window, kRatioLabels, kRatio, 8, "Temp/Perm Ratio"); break;
    case MapviewEfficiency: DrawMapviewLegend(window, kEfficiencyLabels, kEfficiency, 8, "Efficiency"); break;
    case MapviewVibes:
        DrawMapviewLegend(window, kVibesLabels, heaven ? kVibesHeaven : kVibesHell, 9, "Vibes");
        break;
    case MapviewCapacity: DrawMapviewLegend(window, kCapacityLabels, kCapacity, 8, "Capacity"); break;
    case MapviewZoning:
        DrawMapviewLegend(window, heaven ? kZoningHeaven : kZoningHell, kZoning, 9, "Zoning");
        break;
    case MapviewTraffic: DrawMapviewLegend(window, kTrafficLabels, kTraffic, 8, "Traffic"); break;
    case MapviewAdInfinitum:
        DrawMapviewLegend(window, kAdInfinitumLabels, kAdInfinitum, 5, "Ad Infinitum Charge");
        break;
    default: break;
    }
}

void DrawMapviewLegend(Window* window, const char* const* labels, const uint8_t* colours, int count,
                       const char* title) {
    if (window == nullptr || window->surface == nullptr) return;
    Surface* s = window->surface;
    // The title bands are filled with the background first so a shorter title leaves no earlier
    // text behind.
    if (title != nullptr) {
        GrFillRect(s, LegendTitleX1, LegendTitleY, LegendTitleX2 - LegendTitleX1 + 1, 8, MapviewBackground);
        WindowTextCentred(window, LegendTitleX1, LegendTitleX2, LegendTitleY, TitleColour, TitleColour, title);
        GrFillRect(s, RealmTitleX1, RealmTitleY, RealmTitleX2 - RealmTitleX1 + 1, 8, MapviewBackground);
        const bool heaven = Mapview.MapviewRealm != 0;
        char text[48];
        std::snprintf(text, sizeof text, Mapview.frame.zoom != 0 ? "%s - Zoomed In" : "%s - Normal View",
                      heaven ? "Heaven" : "Hell");
        // The realm title's colour follows the realm.
        const int c = heaven ? 123 : 64;
        WindowTextCentred(window, RealmTitleX1, RealmTitleX2, RealmTitleY, c, c, text);
    }
    for (int i = 0; i < count; ++i) {
        // Row i is at y = 129 + 10i; for example, the ninth row of Vibes or Zoning is at 209.
        const int y = LegendY + i * LegendStep;
        GrFillRect(s, LegendX, y, 10, 10, colours[i]);
        if (labels != nullptr) WindowText(window, LegendX + 12, y, TitleColour, TitleColour, labels[i]);
    }
}
