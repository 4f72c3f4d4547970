/*
 * Removes structures from the map. DestroyStructureAt resolves the cell to its owner tile and
 * side, releases any attackers, then hands off by genus to one handler. Each handler clears the
 * footprint through ClearFootprint and undoes that genus's bookkeeping: realm lists, counters,
 * capacities, evicted souls. ShowDemolition then plays the sound, spawns the explosions and
 * repaints, but only when the handler returned true. DemolitionQuery applies the handlers' refusal
 * rules without changing anything. Everything works on CurPlane and CurRealm, and handlers that
 * switch planes select the caller's plane again before returning.
 */
#include "sim/structures/demolition.h"

#include <initializer_list>

#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/seams/seams.h"
#include "sim/souls/gates_limbos.h"
#include "sim/souls/outflow.h"
#include "sim/souls/soul_deposits.h"
#include "sim/structures/auto_tiling.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/trains.h"
#include "sim/world/realm.h"
#include "sim/world/structure_capacity.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "sim/zones/siphons.h"
#include "sim/zones/zone_growth.h"

namespace {

const int StationSide = 3;
const int PortalSide = 3;
// Written to both coordinates of a special's index entry when it is demolished on hard difficulty.
const uint8_t NoSite = 120;
// State bits wiped from every cell that ClearFootprint or RestorePortGround turns back into
// ground.
const uint32_t ClearedBits = CellFrozen | CellAlert | CellDamaged | CellHidden | CellMark | CellUnderAttack;
// In RefreshAccessAlerts, a karma station's alert is cleared only when at least one of these bits
// is set.
const uint8_t HookedUpBits = HookedTraced | HookedFromPortal | HookedFromStation;

// Hell maps to HellRealm; any other plane, Karma included, maps to HeavenRealm.
RealmRecord& RealmOf(int plane) { return plane == PlaneHell ? HellRealm : HeavenRealm; }

// The owner of the cell at (x, y) and the side its structure was placed
// with: on the realms from the part's tile record, on the Karma plane (which
// has no records) from the cell's own link.
struct Owner {
    int x, y, side;
};
Owner OwnerOf(int x, int y) {
    Owner o = {x, y, 1};
    if (CurPlane == PlaneKarma) {
        // With no owner link the cell stands for itself with side 1, so a single-cell handler
        // still works on it.
        if (!CellOwner(x, y, &o.x, &o.y)) return {x, y, 1};
        const int g = GetGenus(o.x, o.y);
        o.side = (g == GenusKStation || g == GenusPortal) ? 3 : 1;
        return o;
    }
    if (!TileOwner(x, y, &o.x, &o.y)) return {x, y, 1};
    o.side = StructureSize(o.x, o.y);
    return o;
}

void Redraw(Window* window, MapView* view, int x, int y, int side, int tileSet, int tile, int present) {
    SimMapPaint.redrawCell(view, window, x, y, side, 0, tileSet, tile, present);
}

// A question box with the map tools' drag preview held off while it is open;
// true when the first answer was chosen.
bool Ask(const char* title, const char* text, const char* labels) {
    SimTools.holdDragPreview(1);
    const int answer = SimDialogs.askBox(title, text, labels, 0);
    SimTools.holdDragPreview(0);
    // The drag state is reset after every answer, yes or no.
    SimTools.resetDragState();
    return answer == 1;
}

void Refuse() { SimAudio.playSound(SoundRefusal, 2); }

// The Karma track that only this anchor held goes with it.
void RemoveAnchoredTrack(Window* window, MapView* view, int x, int y) {
    CountConnectedTrack(window, view, x, y, 1);
}
void CountStationRemoved() {
    // Never takes the station count below zero.
    if (StationCount > 0) --StationCount;
}
void CountExplosionSpawned() { ++RoamingActors; }

void RemoveFromPortList(int x, int y) {
    // Slot 0's x holds the count and entries sit in slots 1..count. For example, with count 3,
    // removing slot 2 moves slot 3 down, marks slot 3 {255, 255} and sets the count to 2. Only the
    // first match goes.
    RealmRecord& r = *CurRealm;
    int count = r.PortList[0].x;
    // Clamping keeps the scan inside the array even if the stored count is too large.
    if (count > PortListSize - 1) count = PortListSize - 1;
    for (int i = 1; i <= count; ++i) {
        if (r.PortList[i].x != x || r.PortList[i].y != y) continue;
        for (int j = i; j < count; ++j) r.PortList[j] = r.PortList[j + 1];
        r.PortList[count] = {255, 255};
        r.PortList[0].x = static_cast<uint8_t>(count - 1);
        return;
    }
}

void RemoveFromGateList(int x, int y) {
    // Unlike the port list, entries start at slot 0; the vacated last slot is zeroed and GateCount
    // drops by one.
    RealmRecord& r = *CurRealm;
    const int count = GateListCount();
    for (int i = 0; i < count; ++i) {
        if (r.GateList[i].x != x || r.GateList[i].y != y) continue;
        for (int j = i; j + 1 < count; ++j) r.GateList[j] = r.GateList[j + 1];
        r.GateList[count - 1] = {0, 0};
        r.GateCount = static_cast<uint8_t>(count - 1);
        return;
    }
}

void RemoveFromBankList(int x, int y) {
    RealmRecord& r = *CurRealm;
    // The list is only compacted here; BankCount is decremented by DemolishBank.
    const int count = r.BankCount < BankListSize ? static_cast<int>(r.BankCount) : static_cast<int>(BankListSize);
    for (int i = 0; i < count; ++i) {
        if (r.BankList[i].x != x || r.BankList[i].y != y) continue;
        for (int j = i; j + 1 < count; ++j) r.BankList[j] = r.BankList[j + 1];
        r.BankList[count - 1] = {0, 0};
        break;
    }
}

// A port gives back the water it was built over: the mask it keeps in the
// record of the tile above its owner, bit k for the k-th cell with x outer
// and y inner from the owner downwards.
void RestorePortGround(int x, int y, int side) {
    // Off the map the mask is 0, so the whole footprint becomes land.
    const uint32_t mask = OnMap(x, y - 1) ? TileRead32(TileAt(x, y - 1), 2) : 0;
    const int w = RealmWaterBase;
    int k = 0;
    // k grows for every footprint cell, even off-map ones, so each bit keeps its position. For
    // side 3: bit 0 is (x, y), bit 1 is (x, y-1), bit 3 is (x+1, y). Cells past bit 31 become
    // land.
    for (int px = x; px < x + side; ++px) {
        for (int py = y; py > y - side; --py, ++k) {
            if (!OnMap(px, py)) continue;
            if (k < 32 && (mask >> k) & 1u) {
                SetGenus(px, py, GenusWater);
                SetSpecies(px, py, RandomRange(w - 3, w));
            } else {
                SetGenus(px, py, GenusLand);
                SetSpecies(px, py, 0);
            }
            SetSlice(px, py, 1);
            CellClearBits(px, py, ClearedBits);
        }
    }
    // Shores are auto-tiled only after every cell is set, so each water tile sees its final
    // neighbours.
    for (int px = x; px < x + side; ++px) {
        for (int py = y; py > y - side; --py) {
            if (OnMap(px, py) && GetGenus(px, py) == GenusWater) AutoTileShore(px, py);
        }
    }
}

// Residents the eviction could not send anywhere (tiles of a generic
// building without a kind) leave the realm's count with the building, as
// lost souls, so that the count stays the sum of the zone tiles.
void RemoveStrandedResidents(int x, int y, int side) {
    RealmRecord& r = *CurRealm;
    for (int px = x; px < x + side; ++px) {
        for (int py = y; py > y - side; --py) {
            if (!OnMap(px, py)) continue;
            // Tiles whose zone kind is SinGeneric or above are removed with kind -1.
            const int kind = GetZoneKind(px, py) < SinGeneric ? GetZoneKind(px, py) : -1;
            const uint32_t before = r.TotalSouls;
            RemoveTempPop(px, py, GetTempPop(px, py), kind);
            RemovePermPop(px, py, GetPermPop(px, py), kind);
            // Whatever the two removals took from TotalSouls is counted as lost. For example, 120
            // before and 100 after adds 20 to LostSouls, ZoneLosses and LostSoulsYear.
            const uint32_t gone = before - r.TotalSouls;
            r.LostSouls += gone;
            r.ZoneLosses += gone;
            LostSoulsYear += gone;
            // The tile's population fields are zeroed whatever the removals did.
            TileWrite32(TileAt(px, py), TileTempPop, 0);
            TileWrite32(TileAt(px, py), TilePermPop, 0);
        }
    }
}

// A lost-soul marker or the frame-37 marker pinned on a road that goes.
void UnpinMarker(Window* window, MapView* view, int x, int y) {
    const int slot = GetActorAt(x, y);
    if (slot == 0) return;
    // Only an actor whose slot is listed as a non-zero lost-soul marker is unlinked and repainted.
    for (uint8_t marker : LostSoulMarkers) {
        if (marker == 0 || marker != slot) continue;
        MvLinkActor(view, x, y, 1, slot, 0);
        SimMapPaint.redrawCell(view, window, x, y, 1, -slot, 0, 0, 1);
        return;
    }
}

void ClearTrackShadow(Window* window, MapView* view, int plane, int x, int y) {
    // Leaves this plane selected; the caller selects its own plane again.
    SelectPlane(view, plane);
    for (int px = x; px < x + StationSide; ++px) {
        for (int py = y; py > y - StationSide; --py) {
            if (!OnMap(px, py)) continue;
            CellClearBits(px, py, CellTrackShadow);
            int ox, oy;
            if (!TileOwner(px, py, &ox, &oy)) continue;
            // A structure covering several cells of the 3 x 3 square is repainted once for each of
            // them.
            Redraw(window, view, ox, oy, StructureSize(ox, oy), 0, 0, 1);
        }
    }
}

// Clears the portal owned by (x, y) on a plane where one stands.
void ClearPortalOn(Window* window, MapView* view, int plane, int x, int y, int tile) {
    // Leaves the plane selected. Mode 0 means a portal's ground never becomes water.
    SelectPlane(view, plane);
    if (GetGenus(x, y) != GenusPortal) return;
    ClearFootprint(x, y, PortalSide, 0);
    Redraw(window, view, x, y, PortalSide, GenusPortal, tile, 1);
}

}  // namespace

void ClearFootprint(int x, int y, int side, int mode) {
    // Covers the square from (x, y) towards larger x and smaller y; off-map cells are skipped.
    GameModified = 1;
    const bool karma = CurPlane == PlaneKarma;
    // The Karma plane never becomes water. Its land gets species 1, the realms' land gets species
    // 0.
    const bool water = (mode & DemolishToWater) != 0 && !karma;
    for (int px = x; px < x + side; ++px) {
        for (int py = y; py > y - side; --py) {
            if (!OnMap(px, py)) continue;
            if (water) {
                SetGenus(px, py, GenusWater);
                SetSpecies(px, py, RandomRange(0, 3));
            } else {
                SetGenus(px, py, GenusLand);
                SetSpecies(px, py, karma ? 1 : 0);
            }
            SetSlice(px, py, 1);
            CellClearBits(px, py, ClearedBits);
        }
    }
}

namespace {

// One demolition as the genus handlers see it.
struct Demolition {
    Window* window;
    MapView* view;
    int x, y;          // the cell asked for
    Owner o;           // the structure covering it
    int genus, species;
    int mode;
    bool force;        // also water, rocks, portals and the land kinds
    // No question box; a refused bank also makes no refusal sound.
    bool askNothing;
    // The plane current when the demolition began; handlers that switch planes select it again.
    int plane;
    int effects;       // a handler may take the showing away
};

// What removing a structure of a genus does. False when it stays (refused,
// answered no, or a kind that only a forced demolition removes).
typedef bool (*DemolishFn)(Demolition& d);

bool DemolishLand(Demolition& d) {
    const int s = d.species;
    // Forced, species 10 to 12 go; otherwise only 10 and 12 go. Species 11 refuses with the sound,
    // and any other species stays silently.
    if (d.force ? (s < 10 || s > 12) : (s != 10 && s != 12)) {
        if (!d.force && s == 11) Refuse();
        return false;
    }
    ClearFootprint(d.o.x, d.o.y, d.o.side, d.mode);
    return true;
}

bool DemolishWater(Demolition& d) {
    if (!d.force) return false;
    ClearFootprint(d.o.x, d.o.y, d.o.side, d.mode);
    // Replaces the whole effects mask, so the final repaint is not presented.
    d.effects = DemolishNoPresent;
    return true;
}

bool DemolishFootprint(Demolition& d) {
    ClearFootprint(d.o.x, d.o.y, d.o.side, d.mode);
    return true;
}

// A pattern structure's residents leave as a zone's do.
bool DemolishPattern(Demolition& d) {
    EvictFromPattern(d.o.x, d.o.y, d.o.side);
    ClearFootprint(d.o.x, d.o.y, d.o.side, d.mode);
    return true;
}

bool DemolishSpecial(Demolition& d) {
    if (!d.askNothing &&
        !Ask("Uhhh...", "Are you absotively sure you wannna nuke this Special Structure?", "&Yes!\0~&No!\0")) {
        return false;
    }
    ClearFootprint(d.o.x, d.o.y, d.o.side, d.mode);
    const int s = d.species;
    // On hard difficulty the special's index entry is emptied; otherwise its bit in
    // SpecialBuiltMask is cleared. A species outside 0..SpecialCount changes neither.
    if (s >= 0 && s < SpecialCount) {
        if (Difficulty == DifficultyHard) {
            SpecialIndex[s] = {NoSite, NoSite};
        } else {
            SpecialBuiltMask &= ~(1u << s);
        }
    }
    return true;
}

bool DemolishDome(Demolition& d) {
    if (!d.askNothing) {
        const bool yes = d.plane == PlaneHell
                             ? Ask("Uhhh...", "Are you absotively sure you wannna nuke this Omnibolge?",
                                   "Heck &Yes!\0~Heck &No!\0")
                             : Ask("Uhhh...", "Are you absotively sure you wannna nuke this Love Dome?",
                                   "&Sure!\0~&No Way!\0");
        if (!yes) return false;
    }
    // The three dome populations are read before the footprint is cleared and subtracted from the
    // realm's DomeSouls.
    const TileRecord* t = TileAt(d.o.x, d.o.y);
    MoneySub(&CurRealm->DomeSouls, TileRead32(t, DomePermPop));
    MoneySub(&CurRealm->DomeSouls, TileRead32(t, DomeTempPop));
    MoneySub(&CurRealm->DomeSouls, TileRead32(t, DomeGatePop));
    ClearFootprint(d.o.x, d.o.y, d.o.side, d.mode);
    return true;
}

bool DemolishPort(Demolition& d) {
    // No ClearFootprint here; RestorePortGround rebuilds the ground, including the water the port
    // was built over.
    RemoveFromPortList(d.o.x, d.o.y);
    RestorePortGround(d.o.x, d.o.y, d.o.side);
    return true;
}

bool DemolishRock(Demolition& d) {
    if (!d.force) return false;
    ClearFootprint(d.o.x, d.o.y, d.o.side, d.mode);
    return true;
}

bool DemolishRoad(Demolition& d) {
    TileAt(d.o.x, d.o.y)->bytes[RoadData] &= static_cast<uint8_t>(~RoadGuideBit);   // the Guide goes with it
    ClearFootprint(d.o.x, d.o.y, 1, d.mode);
    // Mode 0 sets the road-access alert on nearby structures that have lost their last road within
    // reach.
    RefreshAccessAlerts(d.o.x, d.o.y, 0);
    AutoTileRoadOrTrack(d.o.x, d.o.y, 1, 1, 0);
    UnpinMarker(d.window, d.view, d.o.x, d.o.y);
    return true;
}

bool DemolishGate(Demolition& d) {
    ClearFootprint(d.o.x, d.o.y, d.o.side, d.mode);
    RemoveFromGateList(d.o.x, d.o.y);
    return true;
}

bool DemolishZone(Demolition& d) {
    // Evicts before clearing, since eviction and the stranded count read the tiles' populations.
    EvictFromZone(d.o.x, d.o.y, GetBuildingPop(d.o.x, d.o.y));
    RemoveStrandedResidents(d.o.x, d.o.y, d.o.side);
    ClearFootprint(d.o.x, d.o.y, d.o.side, d.mode);
    CellClearBits(d.x, d.y, CellMark);
    return true;
}

bool DemolishTrack(Demolition& d) {
    // On the Karma plane only the single track cell goes, never to water, and no anchored track is
    // counted.
    if (d.plane == PlaneKarma) {
        ClearFootprint(d.o.x, d.o.y, 1, 0);
    } else {
        ClearFootprint(d.o.x, d.o.y, d.o.side, d.mode);
        RemoveAnchoredTrack(d.window, d.view, d.o.x, d.o.y);
    }
    TrackDirty = 1;
    return true;
}

// The realm a karma station stands in (its Karma footprint's owner tile
// carries the station there too); 0 when neither realm holds it.
int StationRealm(MapView* view, int x, int y) {
    // Hell is checked before Heaven.
    for (int realm : {PlaneHell, PlaneHeaven}) {
        const PlaneScope scope(view, realm);
        if (GetGenus(x, y) == GenusKStation) return realm;
    }
    return 0;
}

// A station goes from every plane whichever plane it was demolished from:
// its realm's footprint, the Karma plane's, and the other realm's track
// shadow; the caller's plane is selected again.
bool DemolishKStation(Demolition& d) {
    // Traced from Hell: the Hell footprint is cleared with the caller's mode, the Karma footprint
    // if a station stands there, then Heaven's track shadow, and Hell is selected again.
    int realm = d.plane;
    int mode = d.mode;
    if (d.plane == PlaneKarma) {
        realm = StationRealm(d.view, d.o.x, d.o.y);
        // A Karma station with no realm counterpart loses only its Karma footprint; the station
        // count is left unchanged.
        if (realm == 0) {
            ClearFootprint(d.o.x, d.o.y, d.o.side, 0);
            TrackDirty = 1;
            return true;
        }
        // Clearing the realm from the Karma plane never turns the realm's ground into water.
        mode = 0;
        SelectPlane(d.view, realm);
    }
    // The species is read from the realm's owner tile before clearing, because both repaints need
    // it.
    const int species = GetSpecies(d.o.x, d.o.y);
    CountStationRemoved();
    ClearFootprint(d.o.x, d.o.y, StationSide, mode);
    // From the Karma plane the realm's picture is repainted here; from the
    // realm the demolition's own repaint shows it.
    if (d.plane == PlaneKarma) Redraw(d.window, d.view, d.o.x, d.o.y, StationSide, GenusKStation, species + 1, 1);
    SelectPlane(d.view, PlaneKarma);
    if (GetGenus(d.o.x, d.o.y) == GenusKStation) {
        ClearFootprint(d.o.x, d.o.y, StationSide, 0);
        Redraw(d.window, d.view, d.o.x, d.o.y, StationSide, GenusKStation, species / 2 - 1, 1);
    }
    ClearTrackShadow(d.window, d.view, OtherRealm(realm), d.o.x, d.o.y);
    SelectPlane(d.view, d.plane);
    TrackDirty = 1;
    return true;
}

bool DemolishPortal(Demolition& d) {
    if (!d.force) return false;
    // Each of the three planes is cleared only where its owner tile still holds a portal.
    for (int plane : {PlaneHell, PlaneKarma, PlaneHeaven}) {
        ClearPortalOn(d.window, d.view, plane, d.o.x, d.o.y, d.species / 2);
    }
    SelectPlane(d.view, d.plane);
    TrackDirty = 1;
    return true;
}

bool DemolishBank(Demolition& d) {
    // The bank stays while field 1 of its tile record is non-zero.
    if (TileRead32(TileAt(d.o.x, d.o.y), 1) != 0) {
        if (!d.askNothing) Refuse();
        return false;
    }
    RemoveFromBankList(d.o.x, d.o.y);
    ClearFootprint(d.o.x, d.o.y, d.o.side, d.mode);
    RealmRecord& r = *CurRealm;
    if (r.BankCount > 0) --r.BankCount;
    // The species' row capacity comes off the realm's total, floored at zero; the limbo handler
    // does the same.
    const uint32_t capacity = RowCapacity(BankRows, BankRowCount, d.species);
    r.BankCapacity = r.BankCapacity > capacity ? r.BankCapacity - capacity : 0;
    return true;
}

bool DemolishSiphon(Demolition& d) {
    // A siphon is always a single cell, and the rocks it tapped are released.
    ClearFootprint(d.o.x, d.o.y, 1, d.mode);
    UntapRocks(d.o.x, d.o.y);
    return true;
}

bool DemolishLimbo(Demolition& d) {
    ClearFootprint(d.o.x, d.o.y, d.o.side, d.mode);
    RealmRecord& r = *CurRealm;
    if (r.LimboCount > 0) --r.LimboCount;
    const uint32_t capacity = LimboRowCapacity(d.species);
    r.LimboCapacity = r.LimboCapacity > capacity ? r.LimboCapacity - capacity : 0;
    return true;
}

// Anything else becomes plain ground of its plane.
bool DemolishOther(Demolition& d) {
    // Only the clicked cell changes, and its cell bits are left as they are.
    SetGenus(d.x, d.y, GenusLand);
    SetSpecies(d.x, d.y, d.plane == PlaneKarma ? 1 : 0);
    SetSlice(d.x, d.y, 1);
    return true;
}

DemolishFn DemolisherOf(int genus) {
    // Genera with no case here fall through to DemolishOther.
    switch (genus) {
        case GenusLand: return DemolishLand;
        case GenusWater: return DemolishWater;
        case GenusPattern: return DemolishPattern;
        case GenusTopia:
        case GenusTraining: return DemolishFootprint;
        case GenusSpecial: return DemolishSpecial;
        case GenusDome: return DemolishDome;
        case GenusPort: return DemolishPort;
        case GenusRock: return DemolishRock;
        case GenusRoad: return DemolishRoad;
        case GenusGate: return DemolishGate;
        case GenusHellZone:
        case GenusHeavenZone: return DemolishZone;
        case GenusTrack: return DemolishTrack;
        case GenusKStation: return DemolishKStation;
        case GenusPortal: return DemolishPortal;
        case GenusBank: return DemolishBank;
        case GenusSiphon: return DemolishSiphon;
        case GenusLimbo: return DemolishLimbo;
        default: return DemolishOther;
    }
}

// The attackers of a structure under attack go home.
void ReleaseAttackers(const Demolition& d) {
    RealmRecord& other = RealmOf(OtherRealm(d.plane));
    // Computed in 64 bits so the product cannot wrap. Staff need 4 gives 20: Attacking 50 becomes
    // 30, Attacking 15 becomes 0.
    const uint64_t back = 5ull * StructureStaffNeed(d.o.x, d.o.y, 0);
    other.Attacking = back >= other.Attacking ? 0 : other.Attacking - static_cast<uint32_t>(back);
}

// The sound, the explosions at the footprint's corners and the repaint.
void ShowDemolition(const Demolition& d, bool underAttack) {
    const int side = d.o.side;
    // Explosions are spawned at the four corners when side is at least 2, and at the owner cell
    // alone for side 1. For side 3 at (10, 20) the corners are (10, 20), (12, 20), (10, 18) and
    // (12, 18).
    const int present = (d.effects & DemolishNoPresent) ? 0 : 1;
    if (d.effects & DemolishSound) {
        // DemolishOtherSound selects the one fixed sound; otherwise the sound is drawn by
        // RandomRange from SoundDemolishFirst to SoundDemolishFirst + 3.
        SimAudio.playSound((d.mode & DemolishOtherSound)
                               ? SoundDemolishOther
                               : static_cast<uint32_t>(RandomRange(SoundDemolishFirst, SoundDemolishFirst + 3)),
                           3);
    }
    if (d.effects & DemolishExplode) {
        if (underAttack) Redraw(d.window, d.view, d.o.x, d.o.y, side, GenusRock, side * 2 + 37, present);
        const int frame = d.plane == PlaneHeaven ? 29 : 2;
        const int corners[4][2] = {{d.o.x, d.o.y}, {d.o.x + side - 1, d.o.y}, {d.o.x, d.o.y - side + 1},
                                   {d.o.x + side - 1, d.o.y - side + 1}};
        for (int i = 0; i < (side >= 2 ? 4 : 1); ++i) {
            if (MvSpawnActor(corners[i][0], corners[i][1], ActorExplosion, frame, 0, 0, 1, 1, d.plane, 3, -1, 2, 1) !=
                ActorSlotNone) {
                // Each explosion spawned counts as a roaming actor.
                CountExplosionSpawned();
            }
        }
    }
    // Repaints with the genus and species read before demolition; the map itself now holds the
    // cleared ground.
    Redraw(d.window, d.view, d.o.x, d.o.y, side, d.genus, d.species + 1, present);
    SimWindows.microviewRefresh(d.view);
    SimWindows.macromanagerDrawStatus();
}

}  // namespace

void DestroyStructureAt(Window* window, MapView* view, int x, int y, int effects, int mode) {
    if (!OnMap(x, y)) return;
    // Force implies askNothing. Only a realm structure can be under attack, and its attackers are
    // released before the handler runs, even if the handler then keeps the structure.
    Demolition d = {window, view, x, y, OwnerOf(x, y), 0, 0, mode, false, false, CurPlane, effects};
    d.genus = GetGenus(d.o.x, d.o.y);
    d.species = GetSpecies(d.o.x, d.o.y);
    d.force = (mode & DemolishForce) != 0;
    d.askNothing = d.force || (mode & DemolishAskNothing) != 0;
    const bool underAttack = d.plane != PlaneKarma && IsUnderAttack(d.o.x, d.o.y);
    if (underAttack) ReleaseAttackers(d);
    // A handler returning false leaves everything unshown and unpainted.
    if (!DemolisherOf(d.genus)(d)) return;
    ShowDemolition(d, underAttack);
}

ActionQuote DemolitionQuery(int x, int y, int mode) {
    // The cost is always 0. Land, water, rock, portal and bank follow their handlers' refusal
    // rules, and special and dome report that a question would be asked unless askNothing holds.
    if (!OnMap(x, y)) return {0, ActionOffMap};
    const Owner o = OwnerOf(x, y);
    const int genus = GetGenus(o.x, o.y), s = GetSpecies(o.x, o.y);
    const bool force = (mode & DemolishForce) != 0;
    const bool askNothing = force || (mode & DemolishAskNothing) != 0;
    switch (genus) {
        case GenusLand: {
            const bool goes = force ? s >= 10 && s <= 12 : s == 10 || s == 12;
            return {0, goes ? ActionAllowed : ActionStays};
        }
        case GenusWater:
        case GenusRock:
        case GenusPortal: return {0, force ? ActionAllowed : ActionStays};
        case GenusBank: return {0, TileRead32(TileAt(o.x, o.y), 1) != 0 ? ActionStays : ActionAllowed};
        case GenusSpecial:
        case GenusDome: return {0, ActionAllowed, !askNothing};
        default: return {0, ActionAllowed};
    }
}

void RefreshAccessAlerts(int x, int y, int mode) {
    // Visits the cells within distance 3 of (x, y), counting x and y steps together: 25 cells. For
    // example, (x+2, y-1) is at distance 3 and is visited, while (x+2, y-2) at distance 4 is
    // skipped.
    for (int tx = x - 3; tx <= x + 3; ++tx) {
        for (int ty = y - 3; ty <= y + 3; ++ty) {
            if (!OnMap(tx, ty)) continue;
            const int distance = (tx > x ? tx - x : x - tx) + (ty > y ? ty - y : y - ty);
            if (distance > 3) continue;
            int ox, oy;
            if (!TileOwner(tx, ty, &ox, &oy)) continue;
            const int g = GetGenus(ox, oy);
            int reach;
            switch (g) {
                case GenusDome: case GenusTraining: case GenusPort:
                case GenusHellZone: case GenusHeavenZone: case GenusKStation:
                    reach = StructureRoadGap;
                    break;
                case GenusGate:
                    reach = GateRoadGap;
                    break;
                default:
                    continue;
            }
            const int side = StructureSize(ox, oy);
            const bool alerted = (*CellAt(ox, oy) & CellAlert) != 0;
            // Mode 0 only raises alerts, on structures with no road within reach. Any other mode
            // only clears them, and a station must also be hooked up. The distance is measured to
            // the scanned cell, not to the owner.
            if (mode == 0) {
                if (!IsRoadFound(FindNearestRoad(ox, oy, side, reach)) && !alerted) {
                    CellSetBits(ox, oy, CellAlert);
                    SimMapPaint.redrawCell(SelectedView(), nullptr, ox, oy, side, 0, 0, 0, 1);
                }
            } else if (distance <= reach && alerted &&
                       (g != GenusKStation || (TileAt(ox, oy)->bytes[KStationHookedUp] & HookedUpBits) != 0)) {
                CellClearBits(ox, oy, CellAlert);
                SimMapPaint.redrawCell(SelectedView(), nullptr, ox, oy, side, 0, 0, 0, 1);
            }
        }
    }
}

void RedrawStructureAt(int x, int y) {
    if (!OnMap(x, y)) return;
    int ox, oy;
    // A part cell repaints its owner's whole structure, side 3 on the Karma plane; any other cell
    // repaints itself alone.
    if (GetGenus(x, y) == GenusPart && CellOwner(x, y, &ox, &oy)) {
        const int side = CurPlane == PlaneKarma ? 3 : StructureSize(ox, oy);
        SimMapPaint.redrawCell(SelectedView(), nullptr, ox, oy, side, 0, 0, 0, 1);
        return;
    }
    SimMapPaint.redrawCell(SelectedView(), nullptr, x, y, 1, 0, 0, 0, 1);
}
