/*
 * Traces the Karma plane's track into networks that join portals and stations, and finds the track
 * that no anchor of Hell or Heaven holds up. TraceAllNetworks is the entry point. It clears the
 * visited and stray bits, zeroes every station's HookedUp byte, then runs TraceTrack from the ring
 * around each portal and then around each reached station, writing network ids into the cells.
 * TraceTrack and TraceEnter share the visited bit and TraceStack, and LinkStation hands back a
 * station's bits only on its first link of a retrace. CountConnectedTrack drives MarkStrayTrack
 * and TrackReachesAnchor through the shared stray-mark bit, which feeds both the anchors' counts
 * and the removal of pieces by RemoveTrackPieceIn.
 */
#include "sim/transit/karma_track.h"

#include <initializer_list>

#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/seams/seams.h"
#include "sim/state_record.h"
#include "sim/structures/auto_tiling.h"
#include "sim/transit/trains.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"

bool KarmaOwner(int x, int y, int* ox, int* oy) { return CellWordOwner(Karma(x, y), x, y, ox, oy); }

int KarmaOwnerGenus(int x, int y) {
    int ox, oy;
    // A part whose link leaves the map answers GenusPart, so callers that compare against the
    // station or portal genus treat it as neither.
    if (!KarmaOwner(x, y, &ox, &oy)) return GenusPart;
    return GenusOf(Karma(ox, oy));
}

// The only state in this file kept between calls; DirectionTable names its array.
KarmaTrackState KarmaTrack;

namespace {

// ---------------------------------------------------------------- cells of the planes


bool IsVisited(int x, int y) { return (Karma(x, y) & KarmaVisited) != 0; }
bool IsMarked(int x, int y) { return (Karma(x, y) & KarmaStrayMark) != 0; }

// A track anchor stands under (x, y) in Hell or in Heaven.
bool HasAnchor(int x, int y) {
    // Hell and Heaven use the Karma plane's row-major indexing, so one index reads the cell under
    // (x, y) in both realms.
    const int i = y * MapSize + x;
    return GenusOf(HellCells[i]) == GenusTrack || GenusOf(HeavenCells[i]) == GenusTrack;
}

// The tile record that holds the hook-up of the station owned by (x, y):
// Hell's when Hell has a station there, else Heaven's; null when neither
// realm has one.
TileRecord* StationRecord(int x, int y) {
    const int i = y * MapSize + x;
    if (GenusOf(HellCells[i]) == GenusKStation) return &HellTiles[i];
    if (GenusOf(HeavenCells[i]) == GenusKStation) return &HeavenTiles[i];
    return nullptr;
}

void ClearKarmaBits(uint32_t mask) {
    // Writes every cell of the plane, so each call costs MapTiles writes whatever the mask.
    for (MapCell& w : KarmaCells) w &= ~mask;
}

void MarkTraced(int x, int y, int n) {
    MapCell& w = Karma(x, y);
    // Replaces any earlier network id rather than merging with it, and keeps only the low four
    // bits of n, so n = 17 stores id 1.
    w = (w & ~KarmaNetworkMask) | KarmaVisited | (static_cast<uint32_t>(n & 15) << KarmaNetworkShift);
}

void Redraw(Window* window, MapView* view, int x, int y, int side) {
    SimMapPaint.redrawCell(view, window, x, y, side, 0, 0, 0, 1);
}

// Repaints the structure covering (x, y) of the current plane.
void RedrawCovering(Window* window, MapView* view, int x, int y) {
    int ox, oy;
    if (!CellOwner(x, y, &ox, &oy)) return;
    Redraw(window, view, ox, oy, StructureSize(ox, oy));
}

// ---------------------------------------------------------------- the trace

// Step 1 of a trace call from (x, y): the straight run along `direction`,
// then the visited test of the branching. Returns true when the call goes on
// branching at the cell left in (x, y) (already marked); otherwise *acc is
// the call's result.
bool TraceEnter(int* px, int* py, int direction, int n, uint32_t src, uint32_t* acc) {
    int x = *px, y = *py;
    *acc = src;
    // With TrackDirectionNone the straight run is skipped, and (x, y) itself is the cell tested
    // for branching.
    if (direction != TrackDirectionNone) {
        const int dx = DirectionTable[direction].dx;
        const int dy = DirectionTable[direction].dy;
        // Straight pieces (species 0 and 7) carry the run on, each marked as it is passed; the
        // first bend or junction ends the run and becomes the branching candidate.
        while (!IsTrackBend(SpeciesOf(Karma(x, y)))) {
            MarkTraced(x, y, n);
            x += dx;
            y += dy;
            if (!OnMap(x, y)) return false;
            const int owner = KarmaOwnerGenus(x, y);
            if (owner == GenusKStation) {
                *acc |= TraceReachedStation | LinkStation(x, y, src | TraceReachedStation);
                return false;
            }
            if (owner == GenusPortal) {
                *acc |= TraceFromPortal;
                return false;
            }
            if (GenusOf(Karma(x, y)) != GenusTrack) return false;
            // These are the two cells beside the run, perpendicular to it: for direction (1, 0)
            // they are (x, y - 1) and (x, y + 1). A station or portal there joins the network
            // without ending the run.
            for (int side = -1; side <= 1; side += 2) {
                const int sx = x + side * dy;
                const int sy = y + side * dx;
                if (!OnMap(sx, sy)) continue;
                const int g = KarmaOwnerGenus(sx, sy);
                if (g == GenusKStation) {
                    *acc |= TraceReachedStation | LinkStation(sx, sy, src | TraceReachedStation);
                } else if (g == GenusPortal) {
                    *acc |= TraceFromPortal;
                }
            }
        }
    }
    // A bend already reached by another branch ends this call with src plus what the run found, so
    // no cell gets more than one stack frame.
    if (IsVisited(x, y)) return false;
    MarkTraced(x, y, n);
    *px = x;
    *py = y;
    return true;
}

// The branching cells of the trace in progress: a depth-first search in the
// order of a recursive one, on a stack of its own (every frame is a distinct
// cell, so 10,000 frames always suffice).
struct TraceFrame {
    // The int8_t coordinates hold positions only while MapSize is at most 128. next is the
    // DirectionTable position to try next (4 when all are done), and acc gathers the bits of this
    // cell and its finished children.
    int8_t x, y;
    int8_t next;
    uint32_t acc;
};
// Off the simulation's reset list: scratch of one trace, whose top starts at 0.
TraceFrame TraceStack[MapTiles];

// ---------------------------------------------------------------- the stray walks

struct Step {
    int8_t x, y;
};

// The walks of CountConnectedTrack by north shape: per open side the
// direction and its three preferences.
struct StrayWalk {
    // dir is the open side the walk leaves by; each of the three pref steps is run as its own
    // MarkStrayTrack walk.
    Step dir;
    Step pref[3];
};
struct ShapeWalks {
    int count;
    StrayWalk walks[4];
};
constexpr Step PX{1, 0}, MX{-1, 0}, PY{0, 1}, MY{0, -1};
constexpr Step PXPY{1, 1}, PXMY{1, -1}, MXPY{-1, 1}, MXMY{-1, -1};
// Indexed by north shape 0 to 10. Straights and the bends 1, 2, 4 and 5 have two open sides, the
// junctions 3, 6, 8 and 9 have three, and the cross 10 has four, so one start runs at most twelve
// walks.
constexpr ShapeWalks WalksOfShape[11] = {
    {2, {{PX, {PX, PXPY, PXMY}}, {MX, {MX, MXPY, MXMY}}}},
    {2, {{MX, {MXPY, MX, MXMY}}, {MY, {PXMY, MY, MXMY}}}},
    {2, {{PX, {PXPY, PX, PXMY}}, {MY, {MXMY, MY, PXMY}}}},
    {3, {{PX, {PX, PXPY, PXMY}}, {MX, {MX, MXPY, MXMY}}, {MY, {MXMY, PXMY, MY}}}},
    {2, {{MX, {MXMY, MX, MXPY}}, {PY, {PXPY, PY, MXPY}}}},
    {2, {{PX, {PXMY, PX, PXPY}}, {PY, {MXPY, PY, PXPY}}}},
    {3, {{PX, {PX, PXPY, PXMY}}, {MX, {MX, MXPY, MXMY}}, {PY, {MXPY, PXPY, PY}}}},
    {2, {{PY, {PY, PXPY, MXPY}}, {MY, {MY, PXMY, MXMY}}}},
    {3, {{PY, {PY, PXPY, MXPY}}, {MY, {MY, PXMY, MXMY}}, {MX, {MXMY, MXPY, MX}}}},
    {3, {{PY, {PY, PXPY, MXPY}}, {MY, {MY, PXMY, MXMY}}, {PX, {PXMY, PXPY, PX}}}},
    {4, {{PX, {PXMY, PXPY, PX}}, {MX, {MXMY, MXPY, MX}}, {PY, {MXPY, PXPY, PY}}, {MY, {MXMY, PXMY, MY}}}},
};

// The branch probes of the junctions: (s1; s2) in order.
struct Probe {
    Step s1, s2;
};
struct JunctionProbes {
    int count;
    Probe probes[12];
};
constexpr Step Z{0, 0};
// A shape-3 junction opens to +x, -x and -y, and its probes walk each side straight or as a
// staircase of alternating steps; shapes 6, 8 and 9 do the same for their own sides.
constexpr JunctionProbes ProbesOf3 = {7, {{PX, Z}, {PX, PY}, {MX, Z}, {MX, PY}, {MY, Z}, {MY, PX}, {MY, MX}}};
constexpr JunctionProbes ProbesOf6 = {7, {{PX, Z}, {PX, PY}, {MX, Z}, {MX, PY}, {PY, Z}, {PY, PX}, {PY, MX}}};
constexpr JunctionProbes ProbesOf8 = {7, {{PY, Z}, {PY, PX}, {MY, Z}, {MY, PX}, {MX, Z}, {MX, PY}, {MX, MY}}};
constexpr JunctionProbes ProbesOf9 = {7, {{PY, Z}, {PY, MX}, {MY, Z}, {MY, MX}, {PX, Z}, {PX, PY}, {PX, MY}}};
// The cross probes all four sides, each one straight and with both turns.
constexpr JunctionProbes ProbesOf10 = {12,
                                       {{PY, MX}, {PY, Z}, {PY, PX}, {MY, MX}, {MY, Z}, {MY, PX}, {PX, Z}, {PX, PY},
                                        {PX, MY}, {MX, Z}, {MX, PY}, {MX, MY}}};

// Only junction shapes have probes. Null tells MarkStrayTrack to treat the cell as unheld without
// looking for an anchor.
const JunctionProbes* ProbesOf(int shape) {
    switch (shape) {
        case 3: return &ProbesOf3;
        case 6: return &ProbesOf6;
        case 8: return &ProbesOf8;
        case 9: return &ProbesOf9;
        case 10: return &ProbesOf10;
        default: return nullptr;
    }
}

// Caps each stray walk and each branch probe, so a loop of track cannot keep either one going
// forever.
enum { StrayWalkLimit = 300 };

// Track shapes as tiled for each orientation, for species 1..9 (0 where the
// species keeps its value); columns north, east, south, west.
constexpr int8_t NorthShape[10][4] = {
    {0, 0, 0, 0}, {1, 4, 5, 2}, {2, 5, 4, 1}, {3, 6, 6, 3}, {4, 1, 2, 5},
    {5, 2, 1, 4}, {6, 3, 3, 6}, {7, 7, 7, 7}, {8, 8, 9, 9}, {9, 9, 8, 8},
};

void RemoveTrackPieceIn(Window* window, MapView* view, int x, int y);

}  // namespace

// ---------------------------------------------------------------- shapes

int TrackShapeForNorth(int species) {
    // Values outside 1 to 9, and species 7, pass through unchanged, so row 0 of NorthShape is
    // never read; for example, species 1 in the east column becomes shape 4.
    if (species <= 0 || species == 7 || species >= 10) return species;
    return NorthShape[species][OrientationColumn(TileOrientation.xSign, TileOrientation.ySign)];
}

bool IsTrackBend(int species) { return species != 0 && species != 7; }

// ---------------------------------------------------------------- networks

void ShuffleDirections() { ShuffleEntries(DirectionTable); }

// Every call in this file passes TraceReachedStation, which equals HookedTraced, so only a
// station's first link returns its bits. For example, a fresh station linked with 0x11 stores and
// returns 0x11; linked again with 0x21 it stores 0x31 and returns 0.
uint32_t LinkStation(int x, int y, uint32_t bits) {
    if (!OnMap(x, y)) return 0;
    int ox, oy;
    if (!KarmaOwner(x, y, &ox, &oy)) return 0;
    TileRecord* record = StationRecord(ox, oy);
    if (record == nullptr) return 0;
    const uint8_t old = record->bytes[KStationHookedUp];
    record->bytes[KStationHookedUp] = static_cast<uint8_t>(old | bits);
    if (old & HookedTraced) return 0;
    return old | bits;
}

// An iterative depth-first search that tries neighbours in DirectionTable order, as the recursive
// form would. A finished frame ORs its acc into its parent's, and the bottom frame's acc is the
// result. Stations receive only `bits` plus TraceReachedStation, never what other branches
// gathered.
uint32_t TraceTrack(int x, int y, int n, uint32_t bits, int direction) {
    uint32_t acc = bits;
    // Off the map the result is `bits`; a start with no branching cell returns what TraceEnter's
    // run gathered.
    if (!OnMap(x, y) || !TraceEnter(&x, &y, direction, n, bits, &acc)) return acc;
    int top = 0;
    TraceStack[top++] = {static_cast<int8_t>(x), static_cast<int8_t>(y), 0, acc};
    for (;;) {
        // The reference stays valid while a child is pushed, because the push writes the next slot
        // of a fixed array.
        TraceFrame& f = TraceStack[top - 1];
        if (f.next >= 4) {
            const uint32_t result = f.acc;
            if (--top == 0) return result;
            TraceStack[top - 1].acc |= result;
            continue;
        }
        const int d = f.next++;
        const int nx = f.x + DirectionTable[d].dx;
        const int ny = f.y + DirectionTable[d].dy;
        if (!OnMap(nx, ny)) continue;
        const int owner = KarmaOwnerGenus(nx, ny);
        // A station is linked through any of its cells, visited or not, so every side of it
        // reaches the same record.
        if (owner == GenusKStation) {
            f.acc |= TraceReachedStation | LinkStation(nx, ny, bits | TraceReachedStation);
        } else if (GenusOf(Karma(nx, ny)) == GenusTrack && !IsVisited(nx, ny)) {
            int cx = nx, cy = ny;
            uint32_t child;
            // The child run starts on the neighbour and keeps going in direction d, so straight
            // sections need no frames; only the cell the run stops on is pushed.
            if (TraceEnter(&cx, &cy, d, n, bits, &child)) {
                TraceStack[top++] = {static_cast<int8_t>(cx), static_cast<int8_t>(cy), 0, child};
            } else {
                f.acc |= child;
            }
        } else if (owner == GenusPortal) {
            f.acc |= TraceFromPortal;
        }
    }
}

namespace {

// Starts a trace from every unvisited track cell of the ring around the 3 x 3
// structure owned by (ox, oy); true when one of them reached a station.
bool TraceRing(int ox, int oy, int* n, uint32_t src) {
    bool reached = false;
    // (cx, cy) is the centre of the footprint ox to ox+2 by oy-2 to oy. The ring is the 16 cells
    // at Chebyshev distance exactly 2 from it, scanned over the 5 x 5 box.
    const int cx = ox + 1, cy = oy - 1;
    for (int x = ox - 1; x <= ox + 3; ++x) {
        for (int y = oy - 3; y <= oy + 1; ++y) {
            if (!OnMap(x, y)) continue;
            const int ax = x > cx ? x - cx : cx - x;
            const int ay = y > cy ? y - cy : cy - y;
            if ((ax > ay ? ax : ay) != 2) continue;
            if (!IsTrack(x, y) || IsVisited(x, y)) continue;
            // Only a trace that reached a station moves n on, wrapping from 15 to 0. Track that
            // reached none keeps the id the next reaching trace will use.
            if (TraceTrack(x, y, *n, src, TrackDirectionNone) & TraceReachedStation) {
                *n = (*n + 1) & 15;
                reached = true;
            }
        }
    }
    return reached;
}

}  // namespace

void TraceAllNetworks() {
    // Both clears and the zeroed HookedUp bytes make this a full retrace: every visited test and
    // LinkStation's first-link rule start fresh.
    ClearKarmaBits(KarmaVisited | KarmaStrayMark);
    for (int i = 0; i < MapTiles; ++i) {
        if (GenusOf(HellCells[i]) == GenusKStation) HellTiles[i].bytes[KStationHookedUp] = 0;
        if (GenusOf(HeavenCells[i]) == GenusKStation) HeavenTiles[i].bytes[KStationHookedUp] = 0;
    }
    int n = 0;
    // One counter n runs through the portal pass and the station pass, so ids keep increasing
    // across both.
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GenusOf(Karma(x, y)) == GenusPortal) TraceRing(x, y, &n, TraceFromPortal);
        }
    }
    // Stations reached so far pass the hook-up on; a station newly reached
    // this way may pass it on to stations already scanned, so the scan starts
    // over after each one that reached another.
    bool again = true;
    // Visited marks persist across restarts, and a restart needs a trace that marked at least one
    // new cell, so the unvisited track shrinks and the loop ends.
    while (again) {
        again = false;
        for (int x = 0; x < MapSize && !again; ++x) {
            for (int y = 0; y < MapSize && !again; ++y) {
                if (GenusOf(Karma(x, y)) != GenusKStation) continue;
                const TileRecord* record = StationRecord(x, y);
                // A Karma station with no station in either realm counts as not hooked up.
                const uint8_t hooked = record != nullptr ? record->bytes[KStationHookedUp] : 0;
                // HookedTraced alone is enough: any station some trace reached passes its hook-up
                // on with TraceFromStation.
                if ((hooked & (HookedTraced | HookedFromPortal | HookedFromStation)) == 0) continue;
                again = TraceRing(x, y, &n, TraceFromStation);
            }
        }
    }
    ClearKarmaBits(KarmaVisited | KarmaStrayMark);
    CountAnchorTrack(PlaneHeaven);
    CountAnchorTrack(PlaneHell);
    // Drops the marks CountConnectedTrack leaves on rows and columns 0 and MapSize - 1, which its
    // sweep never unmarks.
    ClearKarmaBits(KarmaVisited | KarmaStrayMark);
    RefreshStationAlerts(PlaneHell);
    RefreshStationAlerts(PlaneHeaven);
    // Network ids were just renumbered, so busy bits set under the old numbering would name other
    // networks.
    BusyNetworks = 0;
}

void RefreshStationAlerts(int plane) {
    if (plane != PlaneHell && plane != PlaneHeaven) return;
    MapView* view = SelectedView();
    const int caller = CurPlane;
    // GetGenus, TileAt and the cell-bit calls read the selected plane, so the realm is selected
    // here and the caller's plane is restored afterwards.
    SelectPlane(view, plane);
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) != GenusKStation) continue;
            const uint8_t hooked = TileAt(x, y)->bytes[KStationHookedUp];
            const bool alert = (*CellAt(x, y) & CellAlert) != 0;
            // Only stations whose alert bit actually changes reach the repaint; one already
            // alerted, or a reached one with no road within 3 cells, is skipped.
            if ((hooked & (HookedFromPortal | HookedFromStation)) == 0) {
                if (alert) continue;
                CellSetBits(x, y, CellAlert);
            } else {
                if (!alert || !IsRoadFound(FindNearestRoad(x, y, 3, StructureRoadGap))) continue;
                CellClearBits(x, y, CellAlert);
            }
            Redraw(nullptr, view, x, y, 3);
            SimWindows.microviewRefresh(view);
        }
    }
    SelectPlane(view, caller);
}

// ---------------------------------------------------------------- anchors and stray track

int TrackReachesAnchor(int x, int y, int s1x, int s1y, int s2x, int s2y, int px, int py) {
    // A branch back along the preference, or against it, is not a branch.
    if (s1x == 0 && s2y == 0) {
        // With a vertical s1 and a horizontal s2 the pair's direction is (s2x, s1y): s1 = MY, s2 =
        // PX under preference PXMY gives (1, -1), so the answer is 0.
        if ((s2x == px && s1y == py) || (s2x == -px && s1y == -py)) return 0;
    } else if ((s1x == px && s2y == py) || (s1x == -px && s2y == -py)) {
        // Otherwise the direction reads as (s1x, s2y); s1 = PX with s2 = Z under preference PX
        // gives (1, 0) and is rejected.
        return 0;
    }
    // Moves the shared (x, y) one step and returns 0 on leaving track or meeting a marked cell, 1
    // on a cell with an anchor, or -1 to go on.
    auto stepTo = [&](int dx, int dy) -> int {
        x += dx;
        y += dy;
        if (!IsTrack(x, y) || IsMarked(x, y)) return 0;
        return HasAnchor(x, y) ? 1 : -1;
    };
    // Each round takes an s1 step and, unless s2 is Z, an s2 step. For example, {PX, PY} from (5,
    // 5) visits (6, 5), (6, 6), (7, 6) and so on, up to 600 cells.
    for (int i = 0; i < StrayWalkLimit; ++i) {
        int r = stepTo(s1x, s1y);
        if (r >= 0) return r;
        if (s2x == 0 && s2y == 0) continue;
        r = stepTo(s2x, s2y);
        if (r >= 0) return r;
    }
    return 0;
}

// Starts at the neighbour (x + dx, y + dy), never at (x, y). (dx, dy) carries the motion, so bends
// know how they were entered.
int MarkStrayTrack(int x, int y, int dx, int dy, int px, int py) {
    int count = 0;
    x += dx;
    y += dy;
    auto turnToX = [&] {
        x += px;
        dx = px;
        dy = 0;
    };
    auto turnToY = [&] {
        y += py;
        dx = 0;
        dy = py;
    };
    auto go = [&](int sx, int sy) {
        dx = sx;
        dy = sy;
        x += sx;
        y += sy;
    };
    for (int i = 0; i < StrayWalkLimit; ++i) {
        // The walk ends at a cell with an anchor, which holds its own track, or at the first
        // non-track cell.
        if (!IsTrack(x, y) || HasAnchor(x, y)) break;
        const int shape = TrackShapeForNorth(SpeciesOf(Karma(x, y)));
        bool holdsAnchor = false;
        // A junction with any branch that reaches an anchor stays unmarked, but the walk still
        // passes through it.
        if (const JunctionProbes* probes = ProbesOf(shape)) {
            for (int p = 0; p < probes->count && !holdsAnchor; ++p) {
                const Probe& b = probes->probes[p];
                holdsAnchor = TrackReachesAnchor(x, y, b.s1.x, b.s1.y, b.s2.x, b.s2.y, px, py) != 0;
            }
        }
        // The mark lasts until CountConnectedTrack's sweep, so a cell is counted once across all
        // of that call's walks.
        if (!holdsAnchor && !IsMarked(x, y)) {
            Karma(x, y) |= KarmaStrayMark;
            ++count;
        }
        bool stop = false;
        switch (shape) {
            case 0: x += dx; break;
            case 7: y += dy; break;
            // Bends turn by the axis of arrival: shape 1 entered vertically leaves towards -x, and
            // entered horizontally leaves towards -y.
            case 1: dx == 0 ? go(-1, 0) : go(0, -1); break;
            case 2: dx != 0 ? go(0, -1) : go(1, 0); break;
            case 4: dx == 0 ? go(-1, 0) : go(0, 1); break;
            case 5: dx == -1 ? go(0, 1) : go(1, 0); break;
            case 3:
            case 6:
                // At these junctions a preference with no x step stops the walk, a pure-x
                // preference goes straight through, and a diagonal one turns onto the other axis.
                if (px == 0) {
                    stop = true;
                } else if (py == 0) {
                    x += dx;
                } else {
                    dx == 0 ? turnToX() : turnToY();
                }
                break;
            case 8:
            case 9:
                if (py == 0) {
                    stop = true;
                } else if (px == 0) {
                    y += dy;
                } else {
                    dx == 0 ? turnToX() : turnToY();
                }
                break;
            // At the cross a single-axis preference steps along that axis, and a diagonal one
            // switches axis at each crossing.
            case 10:
                if (py == 0) {
                    x += px;
                } else if (px == 0) {
                    y += py;
                } else {
                    (dx == 0 && dy != 0) ? turnToX() : turnToY();
                }
                break;
            default: stop = true; break;
        }
        if (stop) break;
    }
    return count;
}

// Marks (x, y) first so no walk counts it again. The final sweep unmarks every marked interior
// track cell and, with remove set, deletes it, (x, y) included.
int CountConnectedTrack(Window* window, MapView* view, int x, int y, int remove) {
    if (!IsTrack(x, y)) return 0;
    int count = 1;
    const int shape = TrackShapeForNorth(SpeciesOf(Karma(x, y)));
    ClearKarmaBits(KarmaStrayMark);
    Karma(x, y) |= KarmaStrayMark;
    // A shape outside the table leaves the count at 1, for (x, y) alone.
    if (shape >= 0 && shape <= 10) {
        const ShapeWalks& walks = WalksOfShape[shape];
        for (int w = 0; w < walks.count; ++w) {
            const StrayWalk& walk = walks.walks[w];
            for (const Step& p : walk.pref) count += MarkStrayTrack(x, y, walk.dir.x, walk.dir.y, p.x, p.y);
        }
    }
    // Edge rows and columns are skipped here, though the walks did count them.
    for (int cx = 1; cx < MapSize - 1; ++cx) {
        for (int cy = 1; cy < MapSize - 1; ++cy) {
            if (!IsMarked(cx, cy) || GenusOf(Karma(cx, cy)) != GenusTrack) continue;
            Karma(cx, cy) &= ~KarmaStrayMark;
            if (remove) RemoveTrackPieceIn(window, view, cx, cy);
        }
    }
    return count;
}

void CountAnchorTrack(int plane) {
    if (plane != PlaneHell && plane != PlaneHeaven) return;
    MapCell* cells = plane == PlaneHell ? HellCells : HeavenCells;
    TileRecord* tiles = plane == PlaneHell ? HellTiles : HeavenTiles;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            const int i = y * MapSize + x;
            if (GenusOf(cells[i]) != GenusTrack) continue;
            // Each realm track cell is an anchor whose count comes from the Karma track at the
            // same position, 0 where there is none; the byte is capped, so 300 pieces store 255.
            const int count = CountConnectedTrack(nullptr, SelectedView(), x, y, 0);
            tiles[i].bytes[TrackAnchorPieces] = static_cast<uint8_t>(count > 255 ? 255 : count);
        }
    }
}

void PruneStrayTrack() {
    ClearKarmaBits(KarmaStrayMark);
    for (int x = 1; x < MapSize - 1; ++x) {
        for (int y = 1; y < MapSize - 1; ++y) {
            if (GenusOf(Karma(x, y)) != GenusTrack || HasAnchor(x, y)) continue;
            // Any non-land Karma neighbour counts, including stations and portals; with fewer than
            // two, the piece is isolated or a dead end.
            int neighbours = 0;
            if (GenusOf(Karma(x - 1, y)) != GenusLand) ++neighbours;
            if (GenusOf(Karma(x + 1, y)) != GenusLand) ++neighbours;
            if (GenusOf(Karma(x, y - 1)) != GenusLand) ++neighbours;
            if (GenusOf(Karma(x, y + 1)) != GenusLand) ++neighbours;
            if (neighbours >= 2) continue;
            // Only the first dead end is removed; a neighbour it leaves as a new dead end waits
            // for the next call.
            RemoveTrackPieceIn(nullptr, SelectedView(), x, y);
            return;
        }
    }
}

void RemoveTrackPiece(int x, int y) { RemoveTrackPieceIn(nullptr, SelectedView(), x, y); }

namespace {

void RemoveTrackPieceIn(Window* window, MapView* view, int x, int y) {
    if (!OnMap(x, y)) return;
    const int caller = CurPlane;
    // An empty Karma cell; only the actor-map mirror bit stays.
    MapCell& w = Karma(x, y);
    // Network, route and visited bits go with the piece, so later traces and routes see plain
    // land.
    w = (w & CellActor) | (static_cast<uint32_t>(GenusLand) << CellGenusShift) | (1u << CellSpeciesShift) |
        (1u << CellSliceShift);
    // Clears the track shadow under the cell in each realm and repaints whatever structure covers
    // it there.
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(view, plane);
        CellClearBits(x, y, CellTrackShadow);
        RedrawCovering(window, view, x, y);
    }
    SelectPlane(view, PlaneKarma);
    AutoTileRoadOrTrack(x, y, 1, 0, 0);
    Redraw(window, view, x, y, 1);
    // The pieces around were re-picked; auto-tiling leaves their repaint to us.
    static const int around[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (const auto& d : around) {
        if (IsTrack(x + d[0], y + d[1])) Redraw(window, view, x + d[0], y + d[1], 1);
    }
    SelectPlane(view, caller);
}

}  // namespace

void KarmaTrackReset() {
    ResetRecord(KarmaTrack);
}
