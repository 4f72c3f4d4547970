#include "sim/transit/trains.h"

#include "platform/timer/timer.h"
#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/tile_animations.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/state_record.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/station_scan.h"
#include "sim/world/game_tables.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"

TrainsState Trains;

namespace {

enum : uint32_t { CarRedrawMask = 0x60000, CarLeaving = 0x80, SoundTrainFirst = 65561 };
enum { ExitCells = 12, DispatchScanLimit = 10100, TripStepsMax = 500 };

int RouteDirOf(MapCell w) { return static_cast<int>((w & KarmaRouteDirMask) >> KarmaRouteDirShift); }
int NetworkOf(MapCell w) { return static_cast<int>((w & KarmaNetworkMask) >> KarmaNetworkShift); }

bool KarmaBuildingsShown() { return (PlaneFlagsOf(PlaneKarma) & PlaneBuildingsShown) != 0; }

// Where a route may end: a portal, or, for a station reached only through
// another station, a station outside the origin's footprint.
bool IsDestination(int x, int y, int hooked, int sx, int sy) {
    const int owner = KarmaOwnerGenus(x, y);
    if (owner == GenusPortal) return true;
    if (owner != GenusKStation || (hooked & HookedFromStation) == 0) return false;
    return x < sx || x > sx + 2 || y < sy - 2 || y > sy;
}

void SetRouteDir(int x, int y, int d) {
    MapCell& w = Karma(x, y);
    w = (w & ~KarmaRouteDirMask) | (static_cast<uint32_t>(d & 3) << KarmaRouteDirShift);
}

// Step 1 of a route call from (x, y): the straight run. 1 or 0 when the
// call has its answer; 2 when it goes on branching at the cell left in
// (x, y), which is then marked (a visited cell answers 0 at once).
int RouteEnter(int* px, int* py, int direction, int hooked, int sx, int sy) {
    int x = *px, y = *py;
    if (direction != TrackDirectionNone) {
        const int dx = DirectionTable[direction].dx;
        const int dy = DirectionTable[direction].dy;
        while (!IsTrackBend(SpeciesOf(Karma(x, y)))) {
            Karma(x, y) |= KarmaVisited | KarmaOnRoute | (static_cast<uint32_t>(direction) << KarmaRouteDirShift);
            x += dx;
            y += dy;
            if (!OnMap(x, y)) return 0;
            if (GenusOf(Karma(x, y)) == GenusTrack) {
                for (int side = -1; side <= 1; side += 2) {
                    const int cx = x + side * dy, cy = y + side * dx;
                    if (OnMap(cx, cy) && KarmaOwnerGenus(cx, cy) == GenusPortal) return 1;
                }
                continue;
            }
            const int owner = KarmaOwnerGenus(x, y);
            if (owner == GenusKStation) {
                if (IsDestination(x, y, hooked, sx, sy)) return 1;
                continue;   // the run goes on through the station
            }
            return owner == GenusPortal ? 1 : 0;
        }
    }
    if (Karma(x, y) & KarmaVisited) {
        Karma(x, y) &= ~KarmaOnRoute;
        return 0;
    }
    Karma(x, y) |= KarmaVisited | KarmaOnRoute;
    *px = x;
    *py = y;
    return 2;
}

// The branching cells of the route search in progress, searched in the
// order of a recursive search on a stack of their own.
struct RouteFrame {
    int8_t x, y;
    int8_t next;
};
// Off the simulation's reset list: scratch of one route, whose top starts at 0.
RouteFrame RouteStack[MapTiles];

// The frame of a car of a train of `kind`, mirrored for the last car of
// the long train.
int ShiftLastCar(int frame, int kind, int car) {
    if (kind != 2 || car != TrainKinds[kind].carCount - 1) return frame;
    return frame < 37 ? frame + 6 : frame - 6;
}

// Launches a train when a station, an exit and a route are found.
void Launch() {
    if (StationCount == 0) return;
    int k = StationCount < 2 ? 1 : RandomRange(1, StationCount - 1);
    // The walk goes on from the last station that launched; a cursor off
    // the map (a damaged saved game) starts it at the map's first cell.
    const int cx = DispatchCursor.x, cy = DispatchCursor.y;
    const int from = cx < MapSize && cy < MapSize ? cy * MapSize + cx : MapTiles - 1;
    const int i = StationScan(KarmaCells, from, GenusKStation, k, DispatchScanLimit);
    if (i < 0) return;
    const int sx = i % MapSize, sy = i / MapSize;
    const bool inHell = GenusOf(HellCells[i]) == GenusKStation;
    if (!inHell && GenusOf(HeavenCells[i]) != GenusKStation) return;
    const MapCell realmCell = inHell ? HellCells[i] : HeavenCells[i];
    const int hooked = (inHell ? HellTiles[i] : HeavenTiles[i]).bytes[KStationHookedUp];
    if ((realmCell & CellFrozen) != 0 || hooked == 0) return;
    if (!KarmaBuildingsShown()) return;
    DispatchCursor = {static_cast<uint8_t>(sx), static_cast<uint8_t>(sy)};
    const int s = SpeciesOf(Karma(sx, sy));
    if (s >= TrainKindCount || TrainKinds[s].carCount == 0) return;

    // The exit: the n-th track cell met walking round the twelve cells beside
    // the station's sides, each with the motion that leaves the station.
    struct Exit {
        int x, y, mx, my;
    };
    const Exit around[ExitCells] = {
        {sx, sy - 3, 0, -1},     {sx + 1, sy - 3, 0, -1}, {sx + 2, sy - 3, 0, -1},
        {sx + 3, sy - 2, 1, 0},  {sx + 3, sy - 1, 1, 0},  {sx + 3, sy, 1, 0},
        {sx + 2, sy + 1, 0, 1},  {sx + 1, sy + 1, 0, 1},  {sx, sy + 1, 0, 1},
        {sx - 1, sy, -1, 0},     {sx - 1, sy - 1, -1, 0}, {sx - 1, sy - 2, -1, 0},
    };
    int n = RandomRange(1, ExitCells);
    const Exit* exit = nullptr;
    for (;;) {
        bool met = false;
        for (const Exit& e : around) {
            if (!IsTrack(e.x, e.y)) continue;
            met = true;
            exit = &e;
            if (--n == 0) break;
        }
        if (n == 0 || !met) break;
    }
    if (exit == nullptr) return;
    const int tx = exit->x, ty = exit->y, mx = exit->mx, my = exit->my;
    const int network = NetworkOf(Karma(tx, ty));
    if (BusyNetworks & (1u << network)) return;
    if (!RouteTrain(tx, ty, hooked, TrackDirectionNone, sx, sy)) return;
    const TrainKind& train = TrainKinds[s];
    if (train.carCount >= MvCountFreeActors()) return;

    BusyNetworks |= 1u << network;
    ++TrainsRunning;
    for (int c = 0; c < train.carCount; ++c) {
        const int frame = ShiftLastCar(TrainExitFrame(tx - mx, ty - my, tx, ty, s, c), s, c);
        const int slot = MvSpawnActor(tx - mx, ty - my, ActorTrainCar, frame, mx, my, 2 * c + 1, 1, PlaneKarma,
                                      CarLeaving + 8 * c, CarRedrawMask, 2, 0);
        if (slot != ActorSlotNone) ++RoamingActors;
    }
    const uint32_t now = TmGetMilliseconds();
    const uint32_t quiet = static_cast<uint32_t>(RandomRange(10000, 60000) + 33000);
    if (quiet < now - LastTrainSound) {
        SimAudio.playSound(SoundTrainFirst + s, 1);
        LastTrainSound = now;
    }
}

}  // namespace

int TrainKindOfFrame(int frame) { return frame < 19 ? 0 : frame < 31 ? 1 : 2; }

void DispatchTrain() {
    MapView* view = SelectedView();
    const int caller = CurPlane;
    if (TrackDirty) {
        ShuffleDirections();
        TrackDirty = 0;
        SelectPlane(view, PlaneKarma);
        TraceAllNetworks();
        SelectPlane(view, caller);
    }
    SelectPlane(view, PlaneKarma);
    Launch();
    SelectPlane(view, caller);
    for (MapCell& w : KarmaCells) w &= ~KarmaVisited;
}

int RouteTrain(int x, int y, int hooked, int direction, int sx, int sy) {
    if (!OnMap(x, y)) return 0;
    int r = RouteEnter(&x, &y, direction, hooked, sx, sy);
    if (r != 2) return r;
    int top = 0;
    RouteStack[top++] = {static_cast<int8_t>(x), static_cast<int8_t>(y), 0};
    // The answer of the frame just finished, for the frame below it.
    int childFound = -1;
    for (;;) {
        RouteFrame& f = RouteStack[top - 1];
        if (childFound >= 0) {
            const int d = f.next - 1;
            if (childFound == 1) {
                SetRouteDir(f.x, f.y, d);
                if (--top == 0) return 1;
                continue;   // childFound stays 1: every frame below takes its direction too
            }
            Karma(f.x + DirectionTable[d].dx, f.y + DirectionTable[d].dy) &= ~(KarmaOnRoute | KarmaRouteDirMask);
            childFound = -1;
        }
        if (f.next >= 4) {
            Karma(f.x, f.y) &= ~KarmaOnRoute;
            if (--top == 0) return 0;
            childFound = 0;
            continue;
        }
        const int d = f.next++;
        const int nx = f.x + DirectionTable[d].dx;
        const int ny = f.y + DirectionTable[d].dy;
        if (!OnMap(nx, ny)) continue;
        if (GenusOf(Karma(nx, ny)) == GenusTrack && (Karma(nx, ny) & KarmaVisited) == 0) {
            int cx = nx, cy = ny;
            r = RouteEnter(&cx, &cy, d, hooked, sx, sy);
            if (r == 2) {
                RouteStack[top++] = {static_cast<int8_t>(cx), static_cast<int8_t>(cy), 0};
            } else {
                childFound = r;
            }
        } else if (IsDestination(nx, ny, hooked, sx, sy)) {
            childFound = 1;
        }
    }
}

void TrainCarStep(Window*, MapView* view, int px, int py, int x, int y, int slot, int frame) {
    if (slot <= 0 || slot >= ActorCount || !OnMap(x, y)) return;
    Actor& a = Actors[slot];
    const int kind = TrainKindOfFrame(frame);
    const int car = (a.state >> 3) & 7;
    if (a.state & CarLeaving) a.delay = a.countdown = 1;

    const MapCell here = Karma(x, y);
    const TrackDirection motion = DirectionTable[RouteDirOf(here)];
    const int network = NetworkOf(here);
    a.dx = motion.dx;
    a.dy = motion.dy;
    const int nx = x + motion.dx, ny = y + motion.dy;
    bool reached = false;
    if (OnMap(nx, ny) && !(nx == px && ny == py)) {
        const int genus = KarmaBuildingsShown() ? KarmaOwnerGenus(nx, ny) : 0;
        if (genus == GenusTrack) {
            if (car == 0 && TripCounters[network] < UINT16_MAX) ++TripCounters[network];
            const TrackDirection& next = DirectionTable[RouteDirOf(Karma(nx, ny))];
            a.nextFrame = static_cast<uint8_t>(
                ShiftLastCar(TrainCarFrame(motion.dx, motion.dy, kind, car, frame, next.dx, next.dy), kind, car));
            return;
        }
        if (genus == GenusPortal) {
            reached = true;
            int ox, oy;
            if (KarmaOwner(nx, ny, &ox, &oy) && SpeciesOf(Karma(ox, oy)) == 0) {
                MvAddTileAnim(view, ox, oy, 0, 3, 2, PlaneKarma, 3, TileAnimOneShot | TileAnimBounce);
            }
        }
    }
    // The end of the line.
    SendActorAway(slot);
    --RoamingActors;
    if (car == 0) {
        RecordTripTime(TripCounters[network], reached);
        TripCounters[network] = 0;
    }
    if (kind < TrainKindCount && car == TrainKinds[kind].carCount - 1) {
        ClearRoute(network);
        BusyNetworks &= ~(1u << network);
        if (TrainsRunning > 0) --TrainsRunning;
    }
}

int TrainFrameByView(int code) {
    // Columns north, east, south, west.
    static const int8_t byView[12][4] = {
        {1, 1, 7, 7},   {2, 4, 11, 9}, {3, 5, 10, 8}, {4, 2, 9, 11}, {5, 3, 8, 10}, {6, 12, 12, 6},
        {7, 7, 1, 1},   {8, 10, 5, 3}, {9, 11, 4, 2}, {10, 8, 3, 5}, {11, 9, 2, 4}, {12, 6, 6, 12},
    };
    if (code < 1 || code > 12) return code;
    return byView[code - 1][OrientationColumn(TileOrientation.xSign, TileOrientation.ySign)];
}

int TrainCarFrame(int dx, int dy, int kind, int car, int shape, int ndx, int ndy) {
    if (ndx == 0 && ndy == 0) {
        switch (shape) {
            case 0: ndx = dx; break;
            case 1:
            case 5: ndx = -dy; ndy = -dx; break;
            case 2:
            case 4: ndx = dy; ndy = dx; break;
            case 7: ndy = dy; break;
            default: break;
        }
    }
    int code;
    if (dx == 1) {
        code = ndx == 1 ? 7 : ndy == 1 ? 10 : 8;
    } else if (dy == 1) {
        code = ndy == 1 ? 12 : ndx == 1 ? 9 : 2;
    } else if (dy == -1) {
        code = ndy == -1 ? 6 : ndx == 1 ? 11 : 4;
    } else {
        code = ndx == -1 ? 1 : ndy == 1 ? 5 : 3;
    }
    code = TrainFrameByView(code);
    if (kind < 0 || kind >= TrainKindCount || car < 0 || car >= 7) return 0;
    if (TrainKinds[kind].frameCount[car] < code) code -= 6;
    return TrainKinds[kind].firstFrame[car] + code - 1;
}

int TrainExitFrame(int px, int py, int x, int y, int kind, int car) {
    if (!OnMap(x, y)) return 0;
    const MapCell w = Karma(x, y);
    const TrackDirection& d = DirectionTable[RouteDirOf(w)];
    return TrainCarFrame(x - px, y - py, kind, car, SpeciesOf(w), d.dx, d.dy);
}

void RecordTripTime(int steps, int reached) {
    if (steps < 1) steps = 1;
    if (steps > TripStepsMax) steps = TripStepsMax;
    uint32_t sum = 0, count = 0;
    for (int i = 0; i < 15; ++i) {
        if (reached) TripHistory[i] = TripHistory[i + 1];
        if (TripHistory[i] != 0) {
            sum += TripHistory[i];
            ++count;
        }
    }
    if (reached) {
        TripHistory[15] = static_cast<uint16_t>(steps);
    } else {
        // A trip that ended at a station goes on with the next one; the
        // entry holds at its largest value rather than wrap.
        const uint32_t longer = TripHistory[15] + static_cast<uint32_t>(steps);
        TripHistory[15] = static_cast<uint16_t>(longer > UINT16_MAX ? UINT16_MAX : longer);
    }
    AverageTripTime = static_cast<uint16_t>((sum + TripHistory[15]) / (count + 1));
}

void ClearRoute(int network) {
    // The network's track cells: genus and network bits compared at once,
    // and every cell written (unchanged off the network), so that the sweep
    // runs without a branch per cell.
    const uint32_t key = (static_cast<uint32_t>(GenusTrack) << CellGenusShift) |
                         (static_cast<uint32_t>(network & 15) << KarmaNetworkShift);
    const uint32_t keyBits = static_cast<uint32_t>(CellGenusMask) | static_cast<uint32_t>(KarmaNetworkMask);
    const uint32_t keep = ~static_cast<uint32_t>(KarmaVisited | KarmaOnRoute | KarmaRouteDirMask);
    for (MapCell& w : KarmaCells) w &= (w & keyBits) == key ? keep : ~0u;
}

void ResetTrainCount() {
    if (TrainsRunning == 0) return;
    for (uint8_t byte : PlaneActorMap[PlaneKarma - 1]) {
        if ((byte >> 2) != 0) return;
    }
    TrainsRunning = 0;
}

void TrainsReset() {
    ResetRecord(Trains);
}
