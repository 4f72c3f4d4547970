/*
 * Selects the current plane for the world model and provides the cell and tile accessors that act
 * on it. SelectPlane points CurCells, CurTiles, the realm and the catalogue at one plane; when
 * given a view, it also fills the view's plane fields and remembers the view as LastView. A
 * structure of side n has its owner cell at (x, y) and covers x..x+n-1 by y-n+1..y. Every other
 * cell of it becomes a part whose species encodes the offset back to the owner. Most accessors act
 * on the selected plane, so a plane must be selected before they are used.
 */
#include "sim/world/world_model.h"

#include <cstring>

#include "sim/state_record.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"

WorldModelState WorldModel;

namespace {

// Off the simulation's reset list: a short name for a field of WorldModel, which is on it.
MapView*& LastView = WorldModel.LastView;

// Clips the footprint x..x+n-1 by y-n+1..y to the map.
struct Footprint {
    int x1, x2, y1, y2;
};
Footprint ClipFootprint(int x, int y, int n) {
    Footprint f = {x, x + n - 1, y - n + 1, y};
    if (f.x1 < 0) f.x1 = 0;
    if (f.y1 < 0) f.y1 = 0;
    if (f.x2 > MapSize - 1) f.x2 = MapSize - 1;
    if (f.y2 > MapSize - 1) f.y2 = MapSize - 1;
    return f;
}

}  // namespace

// Both readers are little-endian and take a tile_fields offset; neither checks the offset against
// the record's size.
uint16_t TileRead16(const TileRecord* t, int offset) {
    return static_cast<uint16_t>(t->bytes[offset] | (t->bytes[offset + 1] << 8));
}

uint32_t TileRead32(const TileRecord* t, int offset) {
    return static_cast<uint32_t>(t->bytes[offset]) | (static_cast<uint32_t>(t->bytes[offset + 1]) << 8) |
           (static_cast<uint32_t>(t->bytes[offset + 2]) << 16) |
           (static_cast<uint32_t>(t->bytes[offset + 3]) << 24);
}

void TileWrite16(TileRecord* t, int offset, uint16_t v) {
    t->bytes[offset] = static_cast<uint8_t>(v);
    t->bytes[offset + 1] = static_cast<uint8_t>(v >> 8);
}

void TileWrite32(TileRecord* t, int offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) t->bytes[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A plane outside Hell..Heaven leaves everything unchanged. Otherwise the outgoing plane's flags
// are saved from the view before the view is repointed.
void SelectPlane(MapView* view, int plane) {
    if (plane < PlaneHell || plane > PlaneHeaven) return;
    if (view != nullptr) {
        // A view that has never selected a plane (plane 0) stores its flags into slot 0.
        StoredPlaneFlags[view->plane <= PlaneHeaven ? view->plane : 0] =
            static_cast<uint8_t>(view->planeFlags);
    }
    MapCell* cells = plane == PlaneHell ? HellCells : plane == PlaneKarma ? KarmaCells : HeavenCells;
    CurCells = cells;
    CurPlane = static_cast<uint8_t>(plane);
    if (view != nullptr) {
        int32_t top = plane == PlaneHell ? PlaneTopHell : plane == PlaneKarma ? PlaneTopKarma : PlaneTopHeaven;
        view->cells = cells;
        view->actorMap = PlaneActorMap[plane - 1];
        // The plane's top is scaled by zoom and magnify, then scroll is added. For example, Karma
        // at zoomShift 1 with magnify 1 gives (932 >> 1) << 1 = 932, plus ScrollY.
        view->originY = ((top >> view->zoomShift) << view->magnify) + ScrollY;
        view->planeFlags = static_cast<int8_t>(StoredPlaneFlags[plane]);
        view->overdrawBelow = plane == PlaneKarma ? 128 : 460;
        view->overdrawAbove = 72;
        view->plane = static_cast<uint8_t>(plane);
        // Only a selection made with a view changes LastView, so a null-view call keeps the
        // previous view.
        LastView = view;
    }
    // Karma sets no realm branch, so CurRealm, CurCatalogue, CurTiles and the base numbers keep
    // the values from the last Hell or Heaven selection.
    if (plane == PlaneHell) {
        CurRealm = &HellRealm;
        CurCatalogue = ZoneCatalogue[RealmIndexHell];
        CurTiles = HellTiles;
        RealmWaterBase = 3;
        RealmRoadBase = 0;
        RealmBoatFrame = 36;
    } else if (plane == PlaneHeaven) {
        CurRealm = &HeavenRealm;
        CurCatalogue = ZoneCatalogue[RealmIndexHeaven];
        CurTiles = HeavenTiles;
        RealmWaterBase = 21;
        RealmRoadBase = 33;
        RealmBoatFrame = 44;
    }
}

MapView* SelectedView() { return LastView; }

// The selected view's flags take precedence, because SelectPlane copies them back to the stored
// array only when the view leaves that plane.
uint8_t PlaneFlagsOf(int plane) {
    if (LastView != nullptr && LastView->plane == plane) return static_cast<uint8_t>(LastView->planeFlags);
    return StoredPlaneFlags[plane];
}

// Selecting Hell after the reset gives the Cur pointers and the realm values a valid plane again.
void WorldModelReset() {
    ResetRecord(WorldModel);
    SelectPlane(nullptr, PlaneHell);
}

// ---------------------------------------------------------------- cell fields

bool CellWordOwner(MapCell w, int x, int y, int* ox, int* oy) {
    *ox = x;
    *oy = y;
    // A part's species holds dx in bits 0-2 and dy in bits 4-6, as PlaceFootprint writes them. The
    // owner lies at x-dx, y+dy. When that point is off the map the function returns false and the
    // outputs stay at x, y.
    if ((w >> CellGenusShift) != GenusPart) return true;
    const uint32_t s = (w & CellSpeciesMask) >> CellSpeciesShift;
    const int dx = static_cast<int>(s & 7);
    const int dy = static_cast<int>((s >> 4) & 7);
    if (!OnMap(x - dx, y + dy)) return false;
    *ox = x - dx;
    *oy = y + dy;
    return true;
}

bool CellOwner(int x, int y, int* ox, int* oy) { return CellWordOwner(*CellAt(x, y), x, y, ox, oy); }

bool TileOwner(int x, int y, int* ox, int* oy) {
    *ox = x;
    *oy = y;
    if (GetGenus(x, y) != GenusPart) return true;
    // The owner bytes are read from the tile record, which PlaceFootprint writes only for realm
    // placements.
    const TileRecord* t = TileAt(x, y);
    int tx = t->bytes[TileOwnerX];
    int ty = t->bytes[TileOwnerY];
    if (!OnMap(tx, ty)) return false;
    *ox = tx;
    *oy = ty;
    return true;
}

int GetOwnerGenus(int x, int y) {
    int ox, oy;
    // A part whose owner would fall off the map reports GenusPart.
    if (!CellOwner(x, y, &ox, &oy)) return GenusPart;
    return GetGenus(ox, oy);
}

int GetOwnerSpecies(int x, int y) {
    int ox, oy;
    if (!CellOwner(x, y, &ox, &oy)) return 0;
    return GetSpecies(ox, oy);
}

// ---------------------------------------------------------------- tile fields

int GetEfficiency(int x, int y) { return TileAt(x, y)->bytes[TileZoneByte] >> 4; }

// Each tile contributes its high-nibble efficiency of 0-15. For example, n=2 covers four tiles,
// for a sum of at most 60.
int SumEfficiency(int x, int y, int n) {
    Footprint f = ClipFootprint(x, y, n);
    int sum = 0;
    for (int py = f.y1; py <= f.y2; ++py) {
        for (int px = f.x1; px <= f.x2; ++px) sum += GetEfficiency(px, py);
    }
    return sum;
}

int GetZoneKind(int x, int y) { return TileAt(x, y)->bytes[TileZoneByte] & 0x0F; }

void SetZoneKind(int x, int y, int k) {
    uint8_t* b = &TileAt(x, y)->bytes[TileZoneByte];
    *b = static_cast<uint8_t>((*b & 0xF0) | (k & 0x0F));
}

bool IsTileCharged(int x, int y) { return (TileAt(x, y)->bytes[TileFlagsByte] & TileCharged) != 0; }

// Clears the charged and fill marks on the selected plane's tiles only.
void ClearTileMarks() {
    for (int i = 0; i < MapTiles; ++i) {
        CurTiles[i].bytes[TileFlagsByte] &= static_cast<uint8_t>(~(TileCharged | TileFillMark));
    }
}

bool IsUnderAttack(int x, int y) { return (*CellAt(x, y) & CellUnderAttack) != 0; }
bool IsTileLocked(int x, int y) { return (TileAt(x, y)->bytes[TileLockByte] & TileLocked) != 0; }

void FootprintSetBits(int x, int y, int n, uint32_t mask) {
    Footprint f = ClipFootprint(x, y, n);
    for (int py = f.y1; py <= f.y2; ++py) {
        for (int px = f.x1; px <= f.x2; ++px) CellSetBits(px, py, mask);
    }
}

void FootprintClearBits(int x, int y, int n, uint32_t mask) {
    Footprint f = ClipFootprint(x, y, n);
    for (int py = f.y1; py <= f.y2; ++py) {
        for (int px = f.x1; px <= f.x2; ++px) CellClearBits(px, py, mask);
    }
}

void FreezeFootprint(int x, int y, int n) { FootprintSetBits(x, y, n, CellFrozen); }

void ThawFootprint(int x, int y, int n) { FootprintClearBits(x, y, n, CellFrozen); }

int GetActorSlotAt(const MapView* view, int x, int y) {
    if (view == nullptr || view->actorMap == nullptr) return 0;
    // The slot is the byte shifted right by two, so it ranges 0-63. The coordinates are not
    // checked.
    return view->actorMap[y * MapSize + x] >> 2;
}

// ---------------------------------------------------------------- sizes

int ZoneBuildingSize(int species) {
    // Zone species below 91 come in runs of 13. Within a run, positions 0-4 are size 1, 5-11 are
    // size 2 and 12 is size 3; for example, species 25 gives 25 % 13 = 12, so size 3.
    if (species < 91) {
        int level = species % 13;
        if (level <= 4) return 1;
        if (level <= 11) return 2;
        return 3;
    }
    if (species <= 95) return 1;
    if (species == 109 || species == 110) return 3;
    if (species == 111) return 4;
    return 2;
}

int StructureSize(int x, int y) {
    int ox = x, oy = y;
    if (GetGenus(x, y) == GenusPart) {
        // A part whose owner lies off the map counts as a single tile.
        if (!TileOwner(x, y, &ox, &oy)) return 1;
    }
    return StructureSideOfOwner(GetGenus(ox, oy), GetSpecies(ox, oy));
}

int StructureSideOfOwner(int genus, int species) {
    switch (genus) {
        case GenusLand: return species == 11 ? 2 : 1;
        case GenusWater: return species >= 52 ? 2 : 1;
        // Hell's pattern structure is 7 x 7; Heaven's (species 1) is placed 2 x 2,
        // and everything that walks its footprint must use the side it was placed with.
        case GenusPattern: return species == 1 ? 2 : 7;
        case GenusSpecial:
        case GenusTopia: return 4;
        // Each pair of dome species grows the side by one: species 0-1 give 5 and species 2-3 give
        // 6.
        case GenusDome: return species / 2 + 5;
        case GenusTraining: return RowSide(TrainingRows, TrainingRowCount, species);
        // Each run of four port species grows the side by one, starting from 3.
        case GenusPort: return species / 4 + 3;
        case GenusGate: return RowSide(GateRows, GateRowCount, species / 2);
        case GenusHellZone:
        case GenusHeavenZone: return ZoneBuildingSize(species);
        case GenusKStation:
        case GenusPortal: return 3;
        case GenusBank: return RowSide(BankRows, BankRowCount, species);
        case GenusLimbo: return RowSide(LimboRows, LimboRowCount, species);
        default: return 1;   // every other genus, and a part owned by a part
    }
}

// ---------------------------------------------------------------- placing

void NumberFrontEdges(int x, int y, int n) {
    // The signs choose the starting corner. Slices 1..n run along x from it, and n+1..2n-1 run
    // along y from the far end. For example, facing north with n=3, the slices go (x,y)=1,
    // (x+1,y)=2, (x+2,y)=3, (x+2,y-1)=4, (x+2,y-2)=5.
    const int a = TileOrientation.xSign >= 1 ? 1 : -1;
    const int b = TileOrientation.ySign >= 1 ? 1 : -1;
    int cx = a > 0 ? x : x + n - 1;
    int cy = b > 0 ? y : y - n + 1;
    int slice = 1;
    for (int i = 0; i < n; ++i, ++slice) {
        if (OnMap(cx, cy)) SetSlice(cx, cy, slice);
        if (i < n - 1) cx += a;
    }
    for (int j = 1; j < n; ++j, ++slice) {
        cy -= b;
        if (OnMap(cx, cy)) SetSlice(cx, cy, slice);
    }
}

void PlaceFootprint(int x, int y, int genus, int species, int n, bool realm) {
    if (!OnMap(x, y)) return;
    // A single cell gets slice 1 directly, since it has no front edges to number.
    if (n < 2) {
        SetSpecies(x, y, species);
        SetGenus(x, y, genus);
        SetSlice(x, y, 1);
    } else {
        Footprint f = ClipFootprint(x, y, n);
        for (int px = f.x1; px <= f.x2; ++px) {
            for (int py = f.y2; py >= f.y1; --py) {
                // The loop zeroes every slice, owner included, so that NumberFrontEdges afterwards
                // numbers only the front edges.
                if (px == x && py == y) {
                    SetSpecies(x, y, species);
                    SetSlice(x, y, 0);
                    continue;
                }
                SetGenus(px, py, GenusPart);
                // For example, px=x+2 and py=y-1 give species (1<<4)+2 = 18, which CellWordOwner
                // decodes back to the owner.
                SetSpecies(px, py, ((y - py) << 4) + (px - x));
                SetSlice(px, py, 0);
                if (realm) {
                    TileRecord* t = TileAt(px, py);
                    // The owner is kept in one byte per axis, which is enough because coordinates
                    // stay below MapSize.
                    t->bytes[TileOwnerX] = static_cast<uint8_t>(x);
                    t->bytes[TileOwnerY] = static_cast<uint8_t>(y);
                }
            }
        }
        SetGenus(x, y, genus);
        NumberFrontEdges(x, y, n);
    }
    CellClearBits(x, y, CellAlert);
    // While the plane hides buildings, a realm placement hides only zone genera, and any other
    // placement hides every genus except land. Cells of the footprint that are not hidden are
    // shown again.
    if ((PlaneFlagsOf(CurPlane) & PlaneBuildingsShown) == 0) {
        // An n below 1 is treated as a single cell here.
        Footprint f = ClipFootprint(x, y, n < 1 ? 1 : n);
        for (int py = f.y1; py <= f.y2; ++py) {
            for (int px = f.x1; px <= f.x2; ++px) {
                bool hide = realm ? IsZoneGenus(genus) : genus != GenusLand;
                if (hide) {
                    CellSetBits(px, py, CellHidden);
                } else {
                    CellClearBits(px, py, CellHidden);
                }
            }
        }
    }
}
