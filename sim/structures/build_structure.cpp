#include "sim/structures/build_structure.h"

#include <cstring>

#include "sim/actors/actor_table.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/money.h"
#include "sim/roads/road_segments.h"
#include "sim/seams/seams.h"
#include "sim/souls/outflow.h"
#include "sim/souls/soul_deposits.h"
#include "sim/structures/auto_tiling.h"
#include "sim/structures/demolition.h"
#include "sim/transit/trains.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/structure_capacity.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/scheduler.h"
#include "sim/zones/siphons.h"
#include "sim/zones/vibes.h"
#include "sim/zones/zone_growth.h"

namespace {

const int SpanSide = 3;            // karma stations and portals
const uint32_t GuideCost = 5000;
const uint32_t SiphonCost = 50000;
const uint32_t OtherCost = 500;
const uint32_t KindLotCost = 2500;
const uint32_t GenericLotCost = 1000;
const int HeavenSpecials = 5;      // 0..4 Heaven's, 5..9 Hell's

enum : uint32_t { BuiltLoveDome = 1u << 16, BuiltOmnibolge = 1u << 17 };

void Refuse() { SimAudio.playSound(SoundRefusal, 2); }
bool Refused() {
    Refuse();
    return false;
}

void CountStationBuilt() { ++StationCount; }

void Redraw(Window* window, MapView* view, int x, int y, int side) {
    SimMapPaint.redrawCell(view, window, x, y, side, 0, 0, 0, 1);
}

// The owner gets the alert bit when no road lies within the gap.
void CheckRoadAccess(int x, int y, int n, int gap) {
    if (!IsRoadFound(FindNearestRoad(x, y, n, gap))) CellSetBits(x, y, CellAlert);
}

void ClearRecords(int x, int y, int n) {
    for (int px = x; px < x + n; ++px) {
        for (int py = y; py > y - n; --py) {
            if (OnMap(px, py)) std::memset(&TileAt(px, py)->bytes[1], 0, sizeof(TileRecord) - 1);
        }
    }
}

// Souls living on zone lots that a new structure covers go back onto the
// road first; otherwise clearing the records would drop them from the tiles
// while the realm still counts them.
void EvictCoveredLots(int x, int y, int n) {
    for (int px = x; px < x + n; ++px) {
        for (int py = y; py > y - n; --py) {
            if (!OnMap(px, py)) continue;
            const int g = GetGenus(px, py);
            if (!IsZoneGenus(g)) continue;
            const uint32_t pop = GetBuildingPop(px, py);
            if (pop != 0) EvictFromZone(px, py, pop);
        }
    }
}

// The cell is land, or an empty zone lot.
bool IsLandOrLot(int x, int y) {
    const int g = GetGenus(x, y);
    if (g == GenusLand) return GetSpecies(x, y) != 11;
    if (IsZoneGenus(g)) return IsEmptyLot(GetSpecies(x, y));
    return false;
}

// A Guide is the road's Data bit 0; the view draws it from the bit, so it
// stands for as long as the road does.
bool PlaceGuide(Window* window, MapView* view, int x, int y, uint32_t cost) {
    if (GetGenus(x, y) != GenusRoad) return false;
    TileRecord* t = TileAt(x, y);
    if (t->bytes[RoadData] & RoadGuideBit) return false;
    t->bytes[RoadData] |= RoadGuideBit;
    SimMapPaint.redrawCell(view, window, x, y, 1, 0, 0, 0, 1);
    Charge(cost);
    StatusPanelDirty = 1;
    return true;
}

// Karma stations and portals stand on the Karma plane and in both realms.
// Returns false when the planes do not allow it; the caller's realm is
// selected again either way.
bool SpanPlanes(Window* window, MapView* view, int genus, int species, int x, int y) {
    const int other = OtherRealm(CurPlane);
    const PlaneScope scope(view, PlaneKarma);
    for (int px = x; px < x + SpanSide; ++px) {
        for (int py = y; py > y - SpanSide; --py) {
            if (!OnMap(px, py) || GetGenus(px, py) != GenusLand) return false;
        }
    }
    SelectPlane(view, other);
    if (genus == GenusKStation) {
        for (int px = x; px < x + SpanSide; ++px) {
            for (int py = y; py > y - SpanSide; --py) {
                CellSetBits(px, py, CellTrackShadow);
                RedrawStructureAt(px, py);
            }
        }
    } else if (!IsRegionBuildable(x, y, SpanSide)) {
        return false;
    }
    SelectPlane(view, PlaneKarma);
    PlaceFootprint(x, y, genus, species, SpanSide, false);
    Redraw(window, view, x, y, SpanSide);
    for (int px = x - 1; px <= x + SpanSide; ++px) {
        for (int py = y + 1; py >= y - SpanSide; --py) {
            const bool inside = px >= x && px < x + SpanSide && py <= y && py > y - SpanSide;
            if (inside || !OnMap(px, py) || GetGenus(px, py) != GenusTrack) continue;
            AutoTileRoadOrTrack(px, py, 0, 0, 0);
            Redraw(window, view, px, py, 1);
        }
    }
    TrackDirty = 1;
    if (genus == GenusPortal) {
        SelectPlane(view, other);
        ClearRecords(x, y, SpanSide);
        PlaceFootprint(x, y, GenusPortal, other == PlaneHell ? 4 : 3, SpanSide, true);
        Redraw(window, view, x, y, SpanSide);
    }
    return true;
}

}  // namespace

uint32_t PlacementCost(int genus, int species) {
    switch (genus) {
        case GenusSpecial: return 0;
        case GenusDome: return RowCost(DomeRows, DomeRowCount, species);
        case GenusGuide: return GuideCost;
        case GenusTopia: return RowCost(TopiaRows, TopiaRowCount, species);
        case GenusTraining: return RowCost(TrainingRows, TrainingRowCount, species);
        case GenusPort: return RowCost(PortRows, PortRowCount, species);
        case GenusBank: return RowCost(BankRows, BankRowCount, species);
        case GenusLimbo: return RowCost(LimboRows, LimboRowCount, species);
        case GenusGate: return RowCost(GateRows, GateRowCount, species / 2);
        case GenusHellZone:
        case GenusHeavenZone: return species < 91 ? KindLotCost : GenericLotCost;
        case GenusKStation: return RowCost(KStationRows, KStationRowCount, species);
        case GenusSiphon: return SiphonCost;
        default: return OtherCost;
    }
}

bool IsRegionBuildable(int x, int y, int n) {
    for (int px = x; px < x + n; ++px) {
        for (int py = y; py > y - n; --py) {
            if (!OnMap(px, py) || (*CellAt(px, py) & CellMark) != 0 || !IsLandOrLot(px, py)) return false;
        }
    }
    return true;
}

namespace {

// Where a port of side n owned by (x, y) would stand: room in the realm's
// list, inside the map's border, over land and water (at least one of
// each). The water mask and the river's zone byte for the placement.
int PortGround(int x, int y, int n, uint32_t* waterMask, uint8_t* riverZone) {
    const int count = CurRealm->PortList[0].x;
    if (count >= PortListSize - 1) return ActionListsFull;
    if (x <= 0 || y - n + 1 <= 0 || x + n >= MapSize || y >= MapSize - 1) return ActionOffMap;
    uint32_t mask = 0;
    int land = 0, water = 0, bit = 0;
    uint8_t zone = 0;
    for (int px = x; px < x + n; ++px) {
        for (int py = y; py > y - n; --py, ++bit) {
            const int g = GetGenus(px, py);
            if (g == GenusWater) {
                ++water;
                mask |= 1u << bit;
                zone = TileAt(px, py)->bytes[1];
            } else if (g == GenusLand || (IsZoneGenus(g) && IsEmptyLot(GetSpecies(px, py)))) {
                ++land;
            } else {
                return ActionUnbuildable;
            }
        }
    }
    if (land == 0 || water == 0) return ActionUnbuildable;
    *waterMask = mask;
    *riverZone = zone;
    return ActionAllowed;
}

}  // namespace

bool PlacePort(int x, int y, int species, int n) {
    RealmRecord& r = *CurRealm;
    const int count = r.PortList[0].x;
    uint32_t mask = 0;
    uint8_t riverZone = 0;
    if (PortGround(x, y, n, &mask, &riverZone) != ActionAllowed) return false;
    GameModified = 1;
    EvictCoveredLots(x, y, n);
    ClearRecords(x, y, n);
    PlaceFootprint(x, y, GenusPort, species, n, true);
    TileRecord* t = TileAt(x, y);
    t->bytes[PortRiverZone] = riverZone;
    TileWrite32(TileAt(x, y - 1), 2, mask);
    TileWrite32(t, PortWaiting, 0);
    TileWrite32(t, PortLastYear, 0);
    t->bytes[PortBoats] = 3;
    t->bytes[PortCurBoat] = 1;
    // Into the first freed entry, else after the last; the list stays dense.
    int entry = count + 1;
    for (int i = 1; i <= count + 1 && i < PortListSize; ++i) {
        if (r.PortList[i].x & 0x80) {
            entry = i;
            break;
        }
    }
    r.PortList[entry] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
    r.PortList[0].x = static_cast<uint8_t>(count + 1);
    if (!IsRoadFound(FindNearestRoad(x, y, n, StructureRoadGap)) && (*CellAt(x, y) & CellAlert) == 0) {
        CellSetBits(x, y, CellAlert);
    }
    return true;
}

namespace {

// Step 1: the clicked tile becomes the owner tile for the view's
// orientation. False when the footprint would leave the map.
bool OwnerTileForOrientation(const MapView* view, int n, int* x, int* y) {
    const int xSign = view != nullptr ? view->xSign : 1;
    const int ySign = view != nullptr ? view->ySign : 1;
    if (ySign < 1) {
        if (*y + n - 1 >= MapSize) return false;
        *y += n - 1;
    } else if (*y - n + 1 < 0) {
        return false;
    }
    if (xSign >= 0) {
        if (*x + n - 1 >= MapSize) return false;
    } else {
        if (*x - n + 1 < 0) return false;
        *x -= n - 1;
    }
    return true;
}

// What step 3 decided.
enum class RealmRule { Allowed, Refused, Failed, PlacedGuide, PlacedPort };

// Step 3: the realm's rules. A Guide and a Port are placed here whole.
RealmRule CheckRealmRules(Window* window, MapView* view, int genus, int species, int x, int y, bool byTool,
                          uint32_t cost) {
    const int realm = CurPlane;
    switch (genus) {
        case GenusSpecial:
            if (species < 0 || species >= SpecialCount || (SpecialBuiltMask & (1u << species)) != 0) {
                return RealmRule::Failed;
            }
            if ((species < HeavenSpecials) != (realm == PlaneHeaven)) return RealmRule::Refused;
            return RealmRule::Allowed;
        case GenusDome:
            return (species % 2 == 0) != (realm == PlaneHeaven) ? RealmRule::Refused : RealmRule::Allowed;
        case GenusGuide:
            return PlaceGuide(window, view, x, y, cost) ? RealmRule::PlacedGuide : RealmRule::Failed;
        case GenusPort: {
            const int side = RowSide(PortRows, PortRowCount, species);
            if (!PlacePort(x, y, species, side)) return RealmRule::Refused;
            if (byTool) Redraw(window, view, x, y, side);
            Charge(cost);
            SimAudio.playSound(SoundPort, 2);
            StatusPanelDirty = 1;
            return RealmRule::PlacedPort;
        }
        case GenusSiphon:
            return SiphonOutput(x, y) == 0 ? RealmRule::Refused : RealmRule::Allowed;
        default:
            return RealmRule::Allowed;
    }
}

// Step 5: room in the realm's lists; a Gate is entered in its list.
bool EnterInRealmLists(RealmRecord& r, int genus, int x, int y) {
    if ((genus == GenusGate && r.GateCount >= GateListSize) || (genus == GenusBank && r.BankCount >= BankListSize)) {
        return false;
    }
    if (genus == GenusGate) r.GateList[r.GateCount++] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
    return true;
}

// Step 6: stations and portals span the planes; their species in the realm
// follows from the type picked. False when the planes do not allow it.
bool SpanStationOrPortal(Window* window, MapView* view, int genus, int type, int x, int y, int* species) {
    if (genus != GenusKStation && genus != GenusPortal) return true;
    if (!SpanPlanes(window, view, genus, type, x, y)) return false;
    const bool heaven = CurPlane == PlaneHeaven;
    *species = genus == GenusKStation ? type * 2 + (heaven ? 4 : 5) : (heaven ? 3 : 4);
    return true;
}

// Step 7: the footprint, over whatever lots it covers.
void LayFootprint(int genus, int species, int n, int x, int y) {
    GameModified = 1;
    EvictCoveredLots(x, y, n);
    ClearRecords(x, y, n);
    PlaceFootprint(x, y, genus, species, n, true);
}

// Step 8 for a zone lot or building: every tile gets its kind and its
// starting factors. A lot that is not empty costs nothing.
uint32_t SetUpZone(int species, int n, int x, int y, uint32_t cost) {
    if (!IsEmptyLot(species)) cost = 0;
    const int kind = (species < 91 || species > 111) ? species / 13 : SinGeneric;
    for (int px = x; px < x + n; ++px) {
        for (int py = y; py > y - n; --py) {
            if (!OnMap(px, py)) continue;
            SetZoneKind(px, py, kind);
            TileRecord* z = TileAt(px, py);
            z->bytes[ZoneRnDFactor] = 128;
            z->bytes[ZoneProductionShare] = 127;
            z->bytes[TileLockByte] = 127;
            z->bytes[ZoneBlissLevel] = 15;
        }
    }
    CheckRoadAccess(x, y, n, StructureRoadGap);
    if ((PlaneFlagsOf(CurPlane) & PlaneBuildingsShown) == 0) CellSetBits(x, y, CellHidden);
    return cost;
}

void SetUpKStation(int type, int n, int x, int y) {
    TileRecord* t = TileAt(x, y);
    t->bytes[KStationHookedUp] = 0;
    CellSetBits(x, y, CellAlert);
    TileWrite32(t, KStationWaiting, 0);
    TileWrite32(t, KStationLastYear, 0);
    t->bytes[KStationType] = static_cast<uint8_t>(type);
    ComputeVibesField();
    CountStationBuilt();
    CheckRoadAccess(x, y, n, StructureRoadGap);
    TrackDirty = 1;
    SimAudio.playSound(SoundKStation + static_cast<uint32_t>(type), 2);
}

void SetUpBank(RealmRecord& r, int species, int x, int y) {
    TileRecord* t = TileAt(x, y);
    r.BankList[r.BankCount] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
    TileWrite32(t, 1, 0);
    t->bytes[5] = 0;
    t->bytes[6] = 0;
    r.BankCount += 1;
    r.BankCapacity += RowCapacity(BankRows, BankRowCount, species);
    CellClearBits(x, y, CellAlert);
    SimAudio.playSound(SoundBank, 2);
}

// Step 8: what each kind sets up in its records, lists and counters, with
// its sound. Returns the cost still to pay.
uint32_t SetUpStructure(int genus, int species, int type, int n, int x, int y, uint32_t cost) {
    const bool heaven = CurPlane == PlaneHeaven;
    RealmRecord& r = *CurRealm;
    TileRecord* t = TileAt(x, y);
    switch (genus) {
        case GenusSpecial:
            SpecialBuiltMask |= 1u << species;
            SpecialIndex[species] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
            CellClearBits(x, y, CellAlert);
            SimAudio.playSound(heaven ? SoundSpecialHeaven : SoundSpecialHell, 2);
            SimTools.pressToolButton(1);
            break;
        case GenusDome:
            t->bytes[DomeGrabFactor] = 100;
            TileWrite16(t, DomeLastSegment, 0);
            ComputeVibesField();
            CheckRoadAccess(x, y, n, StructureRoadGap);
            SpecialBuiltMask |= species % 2 == 1 ? BuiltOmnibolge : BuiltLoveDome;
            SimAudio.playSound(species % 2 == 1 ? SoundOmnibolge : SoundLoveDome, 2);
            break;
        case GenusTopia:
            TileWrite32(t, 1, 0);
            SimAudio.playSound(heaven ? SoundTopiaHeaven : SoundTopiaHell, 2);
            break;
        case GenusTraining:
            t->bytes[TrainingEmpFactor] = static_cast<uint8_t>(100 - (species & ~1) * 10);
            CheckRoadAccess(x, y, n, StructureRoadGap);
            SimAudio.playSound(heaven ? SoundTrainingHeaven : SoundTrainingHell, 2);
            break;
        case GenusRoad:
            CellClearBits(x, y, CellAlert);
            TileWrite16(t, RoadAccess, ClassMaskAll);
            AutoTileRoadOrTrack(x, y, 1, 1, 0);
            break;
        case GenusGate:
            CheckRoadAccess(x, y, n, GateRoadGap);
            ComputeVibesField();
            SimAudio.playSound(heaven ? SoundGateHeaven : SoundGateHell, 2);
            break;
        case GenusHellZone:
        case GenusHeavenZone:
            return SetUpZone(species, n, x, y, cost);
        case GenusKStation:
            SetUpKStation(type, n, x, y);
            break;
        case GenusBank:
            SetUpBank(r, species, x, y);
            break;
        case GenusSiphon:
            TapAdjacentRocks(x, y);
            TileWrite32(t, SiphonOwnOutput, SiphonOutput(x, y));
            CellClearBits(x, y, CellAlert);
            SimAudio.playSound(SoundSiphon, 2);
            break;
        case GenusLimbo:
            t->bytes[LimboRoadX] = 255;
            t->bytes[LimboRoadY] = 255;
            r.LimboCount += 1;
            r.LimboCapacity += LimboRowCapacity(species);
            CellClearBits(x, y, CellAlert);
            SimAudio.playSound(SoundLimbo, 2);
            break;
        default:
            break;
    }
    return cost;
}

// Steps 9 and 10: shown (when placed by a tool) and paid.
void ShowAndCharge(Window* window, MapView* view, int n, int x, int y, bool byTool, uint32_t cost) {
    if (byTool) {
        Redraw(window, view, x, y, n);
        SimWindows.microviewRefresh(view);
        SimWindows.macromanagerDrawStatus();
    }
    Charge(cost);
    StatusPanelDirty = 1;
}

}  // namespace

bool BuildStructure(Window* window, MapView* view, int genus, int species, int n, int x, int y, bool byTool,
                    bool free) {
    if (CurPlane != PlaneHell && CurPlane != PlaneHeaven) return false;
    if (!OnMap(x, y) || n < 1) return false;
    if (!free && !OwnerTileForOrientation(view, n, &x, &y)) return Refused();
    uint32_t cost = free ? 0 : PlacementCost(genus, species);
    // Step 2: the price is at hand; a free structure is placed even in debt.
    if (cost != 0 && !CanAfford(cost)) return Refused();
    switch (CheckRealmRules(window, view, genus, species, x, y, byTool, cost)) {
        case RealmRule::Refused: return Refused();
        case RealmRule::Failed: return false;
        case RealmRule::PlacedGuide:
        case RealmRule::PlacedPort: return true;
        case RealmRule::Allowed: break;
    }
    // Step 4: the ground.
    if (!IsRegionBuildable(x, y, n)) {
        if (byTool) Refuse();
        return false;
    }
    if (!EnterInRealmLists(*CurRealm, genus, x, y)) return Refused();
    const int type = species;
    if (!SpanStationOrPortal(window, view, genus, type, x, y, &species)) return Refused();
    LayFootprint(genus, species, n, x, y);
    cost = SetUpStructure(genus, species, type, n, x, y, cost);
    ShowAndCharge(window, view, n, x, y, byTool, cost);
    return true;
}

namespace {

// Step 6 without placing: a station's or portal's 3 x 3 square is open land
// on the Karma plane, and a portal's is buildable in the other realm too.
int SpanRefusal(MapView* view, int genus, int x, int y) {
    const int other = OtherRealm(CurPlane);
    const PlaneScope scope(view, PlaneKarma);
    for (int px = x; px < x + SpanSide; ++px) {
        for (int py = y; py > y - SpanSide; --py) {
            if (!OnMap(px, py) || GetGenus(px, py) != GenusLand) return ActionUnbuildable;
        }
    }
    if (genus != GenusPortal) return ActionAllowed;
    SelectPlane(view, other);
    return IsRegionBuildable(x, y, SpanSide) ? ActionAllowed : ActionUnbuildable;
}

// Step 3 without placing: the realm's rules, and a Guide's or a Port's own
// ground (they are placed whole there).
int RealmRuleRefusal(int genus, int species, int x, int y) {
    switch (genus) {
        case GenusSpecial:
            if (species < 0 || species >= SpecialCount || (SpecialBuiltMask & (1u << species)) != 0) {
                return ActionRealmRule;
            }
            return (species < HeavenSpecials) != (CurPlane == PlaneHeaven) ? ActionRealmRule : ActionAllowed;
        case GenusDome:
            return (species % 2 == 0) != (CurPlane == PlaneHeaven) ? ActionRealmRule : ActionAllowed;
        case GenusGuide:
            return GetGenus(x, y) == GenusRoad && (TileAt(x, y)->bytes[RoadData] & RoadGuideBit) == 0
                       ? ActionAllowed
                       : ActionUnbuildable;
        case GenusPort: {
            uint32_t mask = 0;
            uint8_t zone = 0;
            return PortGround(x, y, RowSide(PortRows, PortRowCount, species), &mask, &zone);
        }
        case GenusSiphon:
            return SiphonOutput(x, y) == 0 ? ActionRealmRule : ActionAllowed;
        default:
            return ActionAllowed;
    }
}

}  // namespace

ActionQuote StructureQuery(MapView* view, int genus, int species, int n, int x, int y, bool free) {
    if (CurPlane != PlaneHell && CurPlane != PlaneHeaven) return {0, ActionNoRealm};
    if (!OnMap(x, y) || n < 1) return {0, ActionOffMap};
    if (!free && !OwnerTileForOrientation(view, n, &x, &y)) return {0, ActionOffMap};
    const uint32_t cost = free ? 0 : PlacementCost(genus, species);
    if (!CanAfford(cost)) return {0, ActionTooDear};
    const int rule = RealmRuleRefusal(genus, species, x, y);
    if (rule != ActionAllowed) return {0, rule};
    if (genus == GenusGuide || genus == GenusPort) return {cost, ActionAllowed};
    if (!IsRegionBuildable(x, y, n)) return {0, ActionUnbuildable};
    const RealmRecord& r = *CurRealm;
    if ((genus == GenusGate && r.GateCount >= GateListSize) || (genus == GenusBank && r.BankCount >= BankListSize)) {
        return {0, ActionListsFull};
    }
    if (genus == GenusKStation || genus == GenusPortal) {
        const int span = SpanRefusal(view, genus, x, y);
        if (span != ActionAllowed) return {0, span};
    }
    // A zone lot that is not empty (a grown building) costs nothing.
    if ((genus == GenusHellZone || genus == GenusHeavenZone) && !IsEmptyLot(species)) return {0, ActionAllowed};
    return {cost, ActionAllowed};
}
