// The world model: three planes of 100 x 100 map cells (Hell, the Karma plane
// between, Heaven), an 18-byte tile record per cell of the two realms, an
// actor-map byte per cell of every plane, and one current plane through which
// every accessor works.
//
// Coordinates are 0..99; x runs along a row, y across rows; grids are indexed
// y * 100 + x. A multi-tile structure of side n is stored at its owner cell,
// the footprint's smallest x and largest y, and covers x..x+n-1 by y-n+1..y.
// Every other cell of it is a part (genus 0) that points back to the owner:
// in its species by dx (bits 16-18) and dy (bits 20-22), the owner being at
// (x - dx, y + dy), and in the realms also in tile-record bytes 10 and 11.
// Owner links come from saved games as well: every routine here that follows
// one checks that it stays on the map and treats a link that leaves it as no
// owner at all.
#pragma once

#include <cstdint>

#include "sim/world/view_record.h"

struct RealmRecord;


enum : uint8_t { PlaneHell = 1, PlaneKarma = 2, PlaneHeaven = 3 };
// Hell and Heaven: the planes where souls live (the karma plane is none).
inline bool IsRealmPlane(int plane) { return plane == PlaneHell || plane == PlaneHeaven; }
// Heaven for Hell, Hell for Heaven.
inline int OtherRealm(int plane) { return plane == PlaneHell ? PlaneHeaven : PlaneHell; }
enum { MapSize = 100, MapTiles = MapSize * MapSize };

// ---------------------------------------------------------------- MapCell

enum : uint32_t {
    CellFrozen = 1u << 0,       // frozen (Hell Freezes Over) or blue (the Blues)
    CellAlert = 1u << 1,        // the structure lacks road access
    CellDamaged = 1u << 2,      // damaged by a Bad Thing; on a rock: tapped by a siphon
    CellTrackShadow = 1u << 3,  // karma track runs above this realm tile
    CellHidden = 1u << 4,       // hidden by a layer toggle
    CellMark = 1u << 5,         // temporary mark of tools and passes
    CellActor = 1u << 6,        // an actor is drawn over this tile
    CellHighlight = 1u << 7,    // inside a tool's drag preview
    CellUnderAttack = 1u << 15, // realms: attacked; Karma: visited by a trace
    CellVisited = 1u << 15,

    CellVibesShift = 8,
    CellVibesMask = 0x1Fu << 8,
    CellSpeciesShift = 16,
    CellSpeciesMask = 0x7Fu << 16,
    CellSliceShift = 23,
    CellSliceMask = 0xFu << 23,
    CellGenusShift = 27,
    CellGenusMask = 0x1Fu << 27,
};

enum : uint8_t {
    GenusPart = 0,
    GenusLand = 1,
    GenusWater = 2,
    GenusPattern = 3,     // the pattern structures of zone growth
    GenusSpecial = 4,
    GenusDome = 5,        // Omnibolge (Hell) / Love Dome (Heaven)
    GenusGuide = 6,
    GenusTopia = 7,
    GenusTraining = 8,
    GenusPort = 9,
    GenusRock = 10,
    GenusRoad = 12,
    GenusGate = 13,
    GenusHellZone = 14,
    GenusHeavenZone = 15,
    GenusTrack = 16,      // track on Karma; track anchor on the realms
    GenusKStation = 17,
    GenusPortal = 18,
    GenusBank = 19,
    GenusSiphon = 29,
    GenusLimbo = 30,
};
// Hell's and Heaven's zone buildings and lots.
inline bool IsZoneGenus(int genus) { return genus == GenusHellZone || genus == GenusHeavenZone; }

// ---------------------------------------------------------------- TileRecord

// 18 bytes per tile of Hell and Heaven, laid out by the genus of the cell
// (byte positions are the stored layout). Multi-byte fields sit at unaligned
// offsets and are little-endian; read and write them with the helpers below.
struct TileRecord {
    uint8_t bytes[18];
};

enum {
    TileFlagsByte = 0,      // all genera: bit 4 charged, bit 5 fill mark
    TileZoneByte = 1,       // zones and parts: kind in bits 0-3, efficiency in bits 4-7
    TileTempPop = 2,        // zones and parts: 32-bit temporary population
    TilePermPop = 6,        // zones and parts: 32-bit permanent population
    TileStepData = 10,      // zones: 32-bit "Step Data"
    TileOwnerX = 10,        // parts: owner x
    TileOwnerY = 11,        // parts: owner y
    TileLockByte = 14,      // zones: bit 7 locked
};
enum : uint8_t { TileCharged = 1u << 4, TileFillMark = 1u << 5, TileLocked = 1u << 7 };

uint16_t TileRead16(const TileRecord* t, int offset);
uint32_t TileRead32(const TileRecord* t, int offset);
void TileWrite16(TileRecord* t, int offset, uint16_t v);
void TileWrite32(TileRecord* t, int offset, uint32_t v);

// The zone-building catalogue of a realm, by zone species 0..131.
struct ZoneCatalogueEntry {
    uint32_t capacity;       // base capacity x the realm's scale / 20
    uint32_t baseCapacity;
    uint32_t staffNeed;
    uint8_t unused[6];
    uint8_t kind;            // SinKind 0..6, 7 generic
    int8_t vibesBonus;
};
enum { ZoneCatalogueSize = 132 };
enum { RealmIndexHell = 0, RealmIndexHeaven = 1 };

struct TilePos {
    uint8_t x, y;
};
// Owner tile of each special building 0..9 (0..4 Heaven's, 5..9 Hell's);
// (166, 166) when it does not stand.
enum { SpecialCount = 10, SpecialNowhere = 166 };

// PlaneFlags: bit 7 grid shown, bit 6 the plane's buildings shown, bit 4 (Hell
// and Heaven) the Karma plane hidden. The current plane's byte lives in the
// view; the others are stored here, by plane number (slot 0 takes the byte of
// a view that had no plane yet).
enum : uint8_t {
    PlaneGridShown = 1u << 7,
    PlaneBuildingsShown = 1u << 6,
    PlaneKarmaHidden = 1u << 4,
    PlaneFlagsNewWorld = 192,
};

// Hell's realm record (sim/world/realm.h), where a fresh world model points.
RealmRecord* HellRealmRecord();

// ---------------------------------------------------------------- the world model's state

struct WorldModelState {
    MapCell HellCells[MapTiles];
    MapCell KarmaCells[MapTiles];
    MapCell HeavenCells[MapTiles];
    TileRecord HellTiles[MapTiles];
    TileRecord HeavenTiles[MapTiles];
    // One per plane, indexed by plane - 1: bits 2-7 the actor slot drawn
    // over the tile (0 none), bits 0-1 an overlap count.
    uint8_t PlaneActorMap[3][MapTiles];
    ZoneCatalogueEntry ZoneCatalogue[2][ZoneCatalogueSize];   // by realm index
    // Owner tile of each special building 0..9 (0..4 Heaven's, 5..9 Hell's);
    // (166, 166) when it does not stand.
    TilePos SpecialIndex[SpecialCount] = {
        {SpecialNowhere, SpecialNowhere}, {SpecialNowhere, SpecialNowhere}, {SpecialNowhere, SpecialNowhere},
        {SpecialNowhere, SpecialNowhere}, {SpecialNowhere, SpecialNowhere}, {SpecialNowhere, SpecialNowhere},
        {SpecialNowhere, SpecialNowhere}, {SpecialNowhere, SpecialNowhere}, {SpecialNowhere, SpecialNowhere},
        {SpecialNowhere, SpecialNowhere}};
    uint8_t StoredPlaneFlags[4] = {PlaneFlagsNewWorld, PlaneFlagsNewWorld, PlaneFlagsNewWorld,
                                   PlaneFlagsNewWorld};
    // The orientation for which the direction-dependent pieces of the world
    // (shores, roads, track, structure slices) are currently laid. Kept apart
    // from the view's own signs; saved with the game. North in a new world.
    OrientationSigns TileOrientation = {1, 1};

    // The current plane.
    MapCell* CurCells = HellCells;
    TileRecord* CurTiles = HellTiles;                // unchanged while Karma is selected
    RealmRecord* CurRealm = HellRealmRecord();       // unchanged while Karma is selected
    ZoneCatalogueEntry* CurCatalogue = ZoneCatalogue[RealmIndexHell];
    uint8_t CurPlane = PlaneHell;
    uint8_t RealmWaterBase = 3;                      // first water species: 3 Hell, 21 Heaven
    uint8_t RealmRoadBase = 0;                       // road species offset: 0 Hell, 33 Heaven
    uint8_t RealmBoatFrame = 36;                     // first boat frame: 36 Hell, 44 Heaven
    // The view the last selection went through.
    MapView* LastView = nullptr;
};
extern WorldModelState WorldModel;

inline MapCell (&HellCells)[MapTiles] = WorldModel.HellCells;
inline MapCell (&KarmaCells)[MapTiles] = WorldModel.KarmaCells;
inline MapCell (&HeavenCells)[MapTiles] = WorldModel.HeavenCells;
inline TileRecord (&HellTiles)[MapTiles] = WorldModel.HellTiles;
inline TileRecord (&HeavenTiles)[MapTiles] = WorldModel.HeavenTiles;
inline uint8_t (&PlaneActorMap)[3][MapTiles] = WorldModel.PlaneActorMap;
inline ZoneCatalogueEntry (&ZoneCatalogue)[2][ZoneCatalogueSize] = WorldModel.ZoneCatalogue;
inline TilePos (&SpecialIndex)[SpecialCount] = WorldModel.SpecialIndex;
inline uint8_t (&StoredPlaneFlags)[4] = WorldModel.StoredPlaneFlags;
inline OrientationSigns& TileOrientation = WorldModel.TileOrientation;
inline MapCell*& CurCells = WorldModel.CurCells;
inline TileRecord*& CurTiles = WorldModel.CurTiles;
inline RealmRecord*& CurRealm = WorldModel.CurRealm;
inline ZoneCatalogueEntry*& CurCatalogue = WorldModel.CurCatalogue;
inline uint8_t& CurPlane = WorldModel.CurPlane;
inline uint8_t& RealmWaterBase = WorldModel.RealmWaterBase;
inline uint8_t& RealmRoadBase = WorldModel.RealmRoadBase;
inline uint8_t& RealmBoatFrame = WorldModel.RealmBoatFrame;

// ---------------------------------------------------------------- current plane

// Makes plane 1, 2 or 3 current, in the view as well (its cells, actor map,
// vertical origin, plane flags and overdraw margins). Selecting Karma keeps
// the realm-level selection on the last realm. The view may be null (only the
// world's selection changes). A routine that selects another plane for its
// work selects the caller's plane again before it returns.
void SelectPlane(MapView* view, int plane);
// The view the last selection went through (null when none); the footprint
// writer reads the current plane's flags from it.
MapView* SelectedView();
// Selects a plane for the length of a block and the caller's plane again at
// its end; a plane that already is current is not selected again.
struct PlaneScope {
    MapView* view;
    int caller;
    PlaneScope(MapView* v, int plane) : view(v), caller(CurPlane) {
        if (plane != CurPlane) SelectPlane(view, plane);
    }
    ~PlaneScope() {
        if (caller != CurPlane) SelectPlane(view, caller);
    }
    PlaneScope(const PlaneScope&) = delete;
    PlaneScope& operator=(const PlaneScope&) = delete;
};
// The PlaneFlags of plane 1, 2 or 3: the byte of the view the last selection
// went through while that view shows the plane, the stored byte otherwise.
uint8_t PlaneFlagsOf(int plane);

// Puts the whole world model back to its start: every grid, actor map and
// catalogue cleared, no special standing, every plane's flags 192, Hell
// selected without a view.
void WorldModelReset();

// ---------------------------------------------------------------- accessors
// All on the current plane (tile records on the current realm); x, y 0..99.

inline MapCell* CellAt(int x, int y) { return &CurCells[y * MapSize + x]; }
inline TileRecord* TileAt(int x, int y) { return &CurTiles[y * MapSize + x]; }
inline bool OnMap(int x, int y) { return x >= 0 && x < MapSize && y >= 0 && y < MapSize; }

// The fields of a cell word.
inline int GenusOf(MapCell w) { return static_cast<int>(w >> CellGenusShift); }
inline int SpeciesOf(MapCell w) { return static_cast<int>((w & CellSpeciesMask) >> CellSpeciesShift); }
inline int SliceOf(MapCell w) { return static_cast<int>((w & CellSliceMask) >> CellSliceShift); }

// Inline: the passes read cells millions of times a year.
inline int GetGenus(int x, int y) { return static_cast<int>(*CellAt(x, y) >> CellGenusShift); }
inline bool IsRoad(int x, int y) { return GetGenus(x, y) == GenusRoad; }
// Keeps bits 0-26.
inline void SetGenus(int x, int y, int g) {
    MapCell* c = CellAt(x, y);
    *c = (*c & ~CellGenusMask) | ((static_cast<uint32_t>(g) & 0x1F) << CellGenusShift);
}
inline int GetSpecies(int x, int y) { return static_cast<int>((*CellAt(x, y) & CellSpeciesMask) >> CellSpeciesShift); }
// Keeps every other field.
inline void SetSpecies(int x, int y, int s) {
    MapCell* c = CellAt(x, y);
    *c = (*c & ~CellSpeciesMask) | ((static_cast<uint32_t>(s) & 0x7F) << CellSpeciesShift);
}
inline int GetSlice(int x, int y) { return static_cast<int>((*CellAt(x, y) & CellSliceMask) >> CellSliceShift); }
// Keeps every other field.
inline void SetSlice(int x, int y, int n) {
    MapCell* c = CellAt(x, y);
    *c = (*c & ~CellSliceMask) | ((static_cast<uint32_t>(n) & 0xF) << CellSliceShift);
}
inline void CellSetBits(int x, int y, uint32_t mask) { *CellAt(x, y) |= mask; }
inline void CellClearBits(int x, int y, uint32_t mask) { *CellAt(x, y) &= ~mask; }
// The genus and species of the structure covering the cell: the cell's own,
// or for a part its owner's (a part whose link leaves the map reports genus 0
// and species 0).
int GetOwnerGenus(int x, int y);
int GetOwnerSpecies(int x, int y);
// The owner tile of a part from its cell's dx, dy; false when the link
// leaves the map. A cell that is not a part is its own owner.
bool CellOwner(int x, int y, int* ox, int* oy);
// The same for cell word w standing at (x, y) on any plane.
bool CellWordOwner(MapCell w, int x, int y, int* ox, int* oy);
// The owner tile of a part from its tile record (bytes 10, 11); false when
// that lies off the map. A cell that is not a part is its own owner.
bool TileOwner(int x, int y, int* ox, int* oy);

// -15..16. Inline: the vibes field is spread cell by cell many times a year.
inline int GetVibes(int x, int y) { return static_cast<int>((*CellAt(x, y) & CellVibesMask) >> CellVibesShift) - 15; }
inline void SetVibes(int x, int y, int v) {
    MapCell* c = CellAt(x, y);
    *c = (*c & ~CellVibesMask) | ((static_cast<uint32_t>(v + 15) & 0x1F) << CellVibesShift);
}
int GetEfficiency(int x, int y);            // 0..15
int SumEfficiency(int x, int y, int n);
int GetZoneKind(int x, int y);              // 0..6, 7 generic or none
void SetZoneKind(int x, int y, int k);
bool IsTileCharged(int x, int y);
void ClearTileMarks();
bool IsUnderAttack(int x, int y);
// Inline, as the other cell readers: the road walks ask them for every step.
inline bool IsTileFrozen(int x, int y) { return (*CellAt(x, y) & CellFrozen) != 0; }
inline bool IsTileDamaged(int x, int y) { return (*CellAt(x, y) & CellDamaged) != 0; }
bool IsTileLocked(int x, int y);
void FreezeFootprint(int x, int y, int n);
void ThawFootprint(int x, int y, int n);
// Sets or clears `mask` in every cell of the side-n footprint owned by
// (x, y); cells off the map are left out.
void FootprintSetBits(int x, int y, int n, uint32_t mask);
void FootprintClearBits(int x, int y, int n, uint32_t mask);
int GetActorSlotAt(const MapView* view, int x, int y);
// The actor over (x, y) on the current plane, 0 for none. Inline: the road
// walks and trains ask for it at every step.
inline int GetActorAt(int x, int y) {
    if ((*CellAt(x, y) & CellActor) == 0) return 0;
    return PlaneActorMap[CurPlane - 1][y * MapSize + x] >> 2;
}

// The column of an orientation in the tables kept per orientation: 0 north
// (+x, +y), 1 east (+x, -y), 2 south (-x, -y), 3 west (-x, +y); a sign below
// 1 counts as negative.
inline int OrientationColumn(int xSign, int ySign) {
    if (xSign >= 1) return ySign >= 1 ? 0 : 1;
    return ySign >= 1 ? 3 : 2;
}

// Numbers the slices along a side-n footprint's front edges (owner (x, y))
// for the orientation the pieces are laid in: n cells along x, then n - 1
// along y from the last of them.
void NumberFrontEdges(int x, int y, int n);

// Manhattan distance of (cx, cy) from the side-n footprint owned by (x, y);
// 0 inside it.
inline int FootprintDistance(int x, int y, int n, int cx, int cy) {
    const int dx = cx < x ? x - cx : cx > x + n - 1 ? cx - (x + n - 1) : 0;
    const int dy = cy < y - n + 1 ? y - n + 1 - cy : cy > y ? cy - y : 0;
    return dx + dy;
}

// Footprint side of a zone building by species.
int ZoneBuildingSize(int species);
// Footprint side of the structure covering (x, y), 1..7.
int StructureSize(int x, int y);
// Footprint side of the structure whose owner cell holds this genus and
// species (not a part). Plain land, most of a map, is answered here without
// a call: the yearly pass asks for every cell.
int StructureSideOfOwner(int genus, int species);
inline int StructureSide(int genus, int species) {
    if (genus == GenusLand) return species == 11 ? 2 : 1;
    return StructureSideOfOwner(genus, species);
}
// Writes a structure of side n owned by (x, y); realm set links the pieces
// to the owner in the tile records. Cells that would lie off the map are
// left alone.
void PlaceFootprint(int x, int y, int genus, int species, int n, bool realm);
