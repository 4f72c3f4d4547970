#include "sim/roads/road_walk.h"

#include <cstring>

#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/seams/seams.h"
#include "sim/souls/soul_deposits.h"
#include "sim/state_record.h"
#include "sim/world/realm.h"
#include "sim/world/structure_capacity.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"

RoadWalkState RoadWalk;

int RoadOrientationProduct() {
    const MapView* v = SelectedView();
    int xs = v != nullptr ? v->xSign : TileOrientation.xSign;
    int ys = v != nullptr ? v->ySign : TileOrientation.ySign;
    return (xs >= 1 ? 1 : -1) * (ys >= 1 ? 1 : -1);
}

bool FollowPiece(int x, int y, int s, int* dx, int* dy) {
    const int p = GetSpecies(x, y) % 11;
    const int ox = *dx, oy = *dy;
    if (p == 0 || p == 7) return true;
    if (p == 1 || p == 5) {
        *dx = -s * oy;
        *dy = -s * ox;
        return true;
    }
    if (p == 2 || p == 4) {
        *dx = s * oy;
        *dy = s * ox;
        return true;
    }
    return false;
}

namespace {

void AgeChain(uint32_t id) {
    uint32_t s = id;
    for (int guard = 0; s != 0 && guard < RoadSegmentCount; ++guard) {
        if (RoadSegments[s].steps < SegmentStepsMax) ++RoadSegments[s].steps;
        s = NextInChain(s);
    }
}

bool InChain(uint32_t id, uint32_t other) {
    uint32_t s = id;
    for (int guard = 0; s != 0 && guard < RoadSegmentCount; ++guard) {
        if (s == other) return true;
        s = NextInChain(s);
    }
    return false;
}

// Retraces a run backwards, counting its traffic a second time.
void WalkBack(int x, int y, int dx, int dy, int n, uint32_t id) {
    const int s = RoadOrientationProduct();
    while (n > 0) {
        if (!OnMap(x, y) || !IsRoad(x, y)) return;
        AddChainTraffic(x, y, id);
        ReportTrackedStep(x, y, id);
        if (!FollowPiece(x, y, s, &dx, &dy)) return;
        x += dx;
        y += dy;
        --n;
    }
}

// ---------------------------------------------------------------- the walk machine
// A frame is a fan-out in progress: from a road (or gate) tile over the four
// WalkDirections, or around a gate's footprint. Children run to their end
// before the frame tries its next neighbour, as the recursion would.

enum : uint8_t { FrameFanOut, FrameGate };
struct WalkFrame {
    uint8_t kind;
    uint8_t x, y;
    uint8_t next;    // fan-out: next direction; gate: next tile around it
    uint8_t side;    // gate: footprint side
    uint8_t result;  // fan-out: results of its children so far
};
// Every fan-out stands on a distinct stamped road tile or ends a distinct
// run into a gate, and every gate frame on a distinct stamped gate.
enum { MaxFrames = 3 * MapTiles };
// Off the simulation's reset list: the scratch of one walk, whose start sets
// the depth, the walk's id and its stamp (handed in by the caller);
// RoadWalkReset clears them too.
WalkFrame Frames[MaxFrames];
int Depth = 0;

// Off the simulation's reset list: the walk's id and stamp, scratch as above.
uint32_t WalkId = 0;
uint16_t WalkStamp = 0;

void Push(uint8_t kind, int x, int y, int side) {
    if (Depth >= MaxFrames) return;
    Frames[Depth++] = {kind, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, static_cast<uint8_t>(side), 0};
}

void StartGate(int x, int y) {
    SetGateWalkStamp(x, y, WalkStamp);
    Push(FrameGate, x, y, StructureSize(x, y));
}

// Steps 1 to 4 of a road walk: the straight run. Returns true with the
// walk's result when it ends here; false when it pushed its fan-out.
bool StartRoad(int x, int y, int from, int* result) {
    const uint32_t id = WalkId;
    const uint16_t stamp = WalkStamp;
    if (from == -1) {
        BestPort = {255, 255, -1, 0};
        WalkLength = 0;
    }
    *result = 0;
    if (!OnMap(x, y) || !IsRoad(x, y)) return true;
    int dx = 0, dy = 0;
    if (from >= 0) {
        dx = WalkDirections[from].dx;
        dy = WalkDirections[from].dy;
    }
    int n = 1;
    const int s = RoadOrientationProduct();
    for (;;) {
        const uint32_t other = GetRoadSegment(x, y);
        if (other != 0 && other != id) MergeSegments(id, other);
        AgeChain(id);
        AddChainTraffic(x, y, id);
        SetRoadWalkStamp(x, y, stamp);
        if (RoadSegments[id].classes & TileRead16(TileAt(x, y), RoadAccess)) {
            if (VisitAroundRoadTile(x, y, id, stamp) == 1) {
                *result = 1;
                return true;
            }
        }
        ReportTrackedStep(x, y, id);
        ++WalkLength;
        if (from < 0) break;   // a walk that starts here, or enters from a gate, fans out at once
        const int ix = dx, iy = dy;
        if (!FollowPiece(x, y, s, &dx, &dy)) break;
        const int nx = x + dx, ny = y + dy;
        if (!OnMap(nx, ny)) return true;
        const int g = GetOwnerGenus(nx, ny);
        if (g == GenusRoad) {
            if (IsTileFrozen(nx, ny) || GetRoadWalkStamp(nx, ny) == stamp) {
                WalkBack(x, y, -ix, -iy, n, id);
                return true;
            }
        } else if (g == GenusGate) {
            if (IsTileFrozen(nx, ny)) {
                WalkBack(x, y, -ix, -iy, n, id);
                return true;
            }
            x = nx;
            y = ny;
            ++n;
            break;
        } else {
            WalkBack(x, y, -ix, -iy, n, id);
            return true;
        }
        x = nx;
        y = ny;
        ++n;
    }
    Push(FrameFanOut, x, y, 0);
    return false;
}

// The tile around a gate's footprint with index i: the row above and the row
// below column by column from x - 1 to x + side, then the column left and the
// column right row by row from y down to y - side + 1.
bool GateNeighbour(const WalkFrame& f, int i, int* tx, int* ty) {
    const int side = f.side;
    const int across = 2 * (side + 2);
    if (i < across) {
        *tx = f.x - 1 + i / 2;
        *ty = i % 2 == 0 ? f.y - side : f.y + 1;
        return true;
    }
    const int j = i - across;
    if (j >= 2 * side) return false;
    *tx = j % 2 == 0 ? f.x - 1 : f.x + side;
    *ty = f.y - j / 2;
    return true;
}

// Runs the frames until the bottom one is done; `done` and `result` describe
// the call that started the machine.
int RunFrames(bool done, int result) {
    const uint16_t stamp = WalkStamp;
    for (;;) {
        if (done) {
            if (Depth == 0) return result;
            WalkFrame& parent = Frames[Depth - 1];
            done = false;
            if (parent.kind == FrameFanOut) {
                parent.result = static_cast<uint8_t>(parent.result | result);
            } else if (result == 1) {
                --Depth;
                done = true;   // a gate stops at the first walk that placed everything
                continue;
            }
        }
        WalkFrame& f = Frames[Depth - 1];
        if (f.kind == FrameFanOut) {
            if (f.result != 0 || f.next >= 4) {
                const int r = f.result, x = f.x, y = f.y;
                --Depth;
                if (r == 0 && IsRoad(x, y)) {
                    AddChainTraffic(x, y, WalkId);
                    ReportTrackedStep(x, y, WalkId);
                }
                result = r;
                done = true;
                continue;
            }
            const int d = f.next++;
            const int nx = f.x + WalkDirections[d].dx, ny = f.y + WalkDirections[d].dy;
            if (!OnMap(nx, ny) || IsTileFrozen(nx, ny)) continue;
            switch (GetGenus(nx, ny)) {
                case GenusPart: {
                    int ox, oy;
                    if (TileOwner(nx, ny, &ox, &oy) && GetGenus(ox, oy) == GenusGate &&
                        GetGateWalkStamp(ox, oy) != stamp) {
                        StartGate(ox, oy);
                    }
                    break;
                }
                case GenusRoad:
                    if (GetRoadWalkStamp(nx, ny) != stamp) done = StartRoad(nx, ny, d, &result);
                    break;
                case GenusGate:
                    if (GetGateWalkStamp(nx, ny) != stamp) StartGate(nx, ny);
                    break;
                default:
                    break;
            }
        } else {
            int tx = 0, ty = 0;
            bool found = false;
            while (GateNeighbour(f, f.next, &tx, &ty)) {
                ++f.next;
                if (OnMap(tx, ty) && IsRoad(tx, ty) && !IsTileFrozen(tx, ty) && GetRoadWalkStamp(tx, ty) != stamp) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                --Depth;
                result = 0;
                done = true;
                continue;
            }
            done = StartRoad(tx, ty, -2, &result);
        }
    }
}

}  // namespace

void AddChainTraffic(int x, int y, uint32_t id) {
    TileRecord* t = TileAt(x, y);
    uint64_t traffic = TileRead32(t, RoadTraffic);
    uint64_t served = TileRead32(t, RoadServed);
    uint32_t s = id;
    for (int guard = 0; s != 0 && guard < RoadSegmentCount; ++guard) {
        traffic += RoadSegments[s].souls;
        served += RoadSegments[s].souls;
        s = NextInChain(s);
    }
    TileWrite32(t, RoadTraffic, traffic > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(traffic));
    TileWrite32(t, RoadServed, served > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(served));
}

void ReportTrackedStep(int x, int y, uint32_t id) {
    if (TrackedWalk.classes != 0) SimTracked.walkStep(x, y, id);
}

int WalkRoad(int x, int y, uint32_t id, int from, uint16_t stamp) {
    WalkId = id;
    WalkStamp = stamp;
    Depth = 0;
    int result = 0;
    const bool done = StartRoad(x, y, from, &result);
    return RunFrames(done, result);
}

int WalkFromGate(int x, int y, uint32_t id, uint16_t stamp) {
    WalkId = id;
    WalkStamp = stamp;
    Depth = 0;
    StartGate(x, y);
    return RunFrames(false, 0);
}

void MergeSegments(uint32_t id, uint32_t other) {
    if (BestPort.x != 255) return;
    RoadSegment& a = RoadSegments[id];
    RoadSegment& b = RoadSegments[other];
    if (a.classes != b.classes) return;
    if (static_cast<uint64_t>(a.souls) + b.souls > UINT32_MAX) return;
    for (uint32_t last : CurRealm->ClassSegments) {
        if (last == other) return;
    }
    // A segment already in the chain (met again on a later walk of the same
    // segment) is not appended twice.
    if (InChain(id, other)) return;
    uint32_t end = id;
    for (int guard = 0; guard < RoadSegmentCount; ++guard) {
        uint32_t next = NextInChain(end);
        if (next == 0) break;
        end = next;
    }
    b.next = RoadSegments[end].next;
    RoadSegments[end].next = static_cast<int32_t>(other);
    LoadSegmentSouls(other);
}

int VisitAroundRoadTile(int x, int y, uint32_t id, uint16_t stamp) {
    (void)stamp;
    const uint16_t old = TileRead16(TileAt(x, y), RoadAccess);
    uint16_t access = 0;
    const bool cutLeft = x > 0 && IsRoad(x - 1, y);
    const bool cutRight = x < MapSize - 1 && IsRoad(x + 1, y);
    const bool cutUp = y > 0 && IsRoad(x, y - 1);
    const bool cutDown = y < MapSize - 1 && IsRoad(x, y + 1);
    const bool columnsOuter = RandomRange(0, 1) == 0;
    const int o = columnsOuter ? x : y, in = columnsOuter ? y : x;
    const bool outerLowCut = columnsOuter ? cutLeft : cutUp;
    const bool outerHighCut = columnsOuter ? cutRight : cutDown;
    const bool innerLowCut = columnsOuter ? cutUp : cutLeft;
    const bool innerHighCut = columnsOuter ? cutDown : cutRight;
    int olo = outerLowCut ? o : o - 3, ohi = outerHighCut ? o : o + 3;
    if (olo < 0) olo = 0;
    if (ohi > MapSize - 1) ohi = MapSize - 1;
    // An odd raw draw runs a range from its high end down.
    const bool outerDown = olo != ohi && (RandomDraw() & 1) != 0;
    for (int i = 0; i <= ohi - olo; ++i) {
        const int ov = outerDown ? ohi - i : olo + i;
        const int reach = 3 - (ov > o ? ov - o : o - ov);
        int ilo = innerLowCut ? in : in - reach, ihi = innerHighCut ? in : in + reach;
        if (ilo < 0) ilo = 0;
        if (ihi > MapSize - 1) ihi = MapSize - 1;
        const bool innerDown = ilo != ihi && (RandomDraw() & 1) != 0;
        for (int j = 0; j <= ihi - ilo; ++j) {
            const int iv = innerDown ? ihi - j : ilo + j;
            const int cx = columnsOuter ? ov : iv, cy = columnsOuter ? iv : ov;
            if (cx == x && cy == y) continue;
            int ox = cx, oy = cy;
            if (GetGenus(cx, cy) == GenusPart && !TileOwner(cx, cy, &ox, &oy)) continue;
            if (IsTileFrozen(ox, oy)) continue;
            const uint16_t classes = RoadSegments[id].classes;
            const int species = GetSpecies(ox, oy);
            switch (GetGenus(ox, oy)) {
                case GenusDome:
                    access |= DepositIntoOmnibolge(ox, oy, id);
                    break;
                case GenusTraining:
                    if (classes & ClassMaskPermanent) DepositIntoTrainingCenter(ox, oy, id);
                    access |= old & ClassMaskPermanent;
                    break;
                case GenusPort: {
                    SetPortWalkMark(ox, oy, static_cast<uint16_t>(id));
                    const int64_t room = static_cast<int64_t>(PortRowCapacity(species)) -
                                         TileRead32(TileAt(ox, oy), PortWaiting);
                    if (room > static_cast<int64_t>(BestPort.room)) {
                        BestPort = {static_cast<uint8_t>(ox), static_cast<uint8_t>(oy),
                                    static_cast<int32_t>(WalkLength), static_cast<uint32_t>(room)};
                    }
                    if (room > 0) access = ClassMaskAll;
                    break;
                }
                case GenusGate:
                    if (classes & ClassMaskGate) DepositIntoGate(ox, oy, id);
                    access = ClassMaskAll;
                    break;
                case GenusHellZone:
                case GenusHeavenZone:
                    if (species < 91) {
                        const int k = species / 13;
                        const uint16_t mask = static_cast<uint16_t>((1u << k) | (1u << (k + ClassPermanentFirst)));
                        if ((classes & mask) == 0) {
                            access |= old & mask;
                        } else {
                            access |= DepositIntoZone(ox, oy, id, species, classes);
                        }
                    } else {
                        access |= DepositIntoZone(ox, oy, id, species, classes);
                    }
                    break;
                case GenusKStation:
                    if (classes & ClassMaskKStation) {
                        access |= DepositIntoKStation(ox, oy, id);
                    } else {
                        access |= old & ClassMaskKStation;
                    }
                    break;
                default:
                    break;
            }
        }
    }
    TileWrite16(TileAt(x, y), RoadAccess, access);
    // A tracked soul keeps walking until it is placed.
    if (TrackedWalk.classes != 0) {
        uint16_t& classes = RoadSegments[id].classes;
        if ((classes & TrackedWalk.classes) != TrackedWalk.classes || classes == 0 || WalkingSouls.total == 0) {
            for (int c = 0; c < 16; ++c) {
                if ((TrackedWalk.classes & (1u << c)) == 0) continue;
                classes = static_cast<uint16_t>(classes | (1u << c));
                WalkingSouls.byClass[c] += TrackedWalk.byClass[c];
                WalkingSouls.total += TrackedWalk.byClass[c];
            }
        }
    }
    return RoadSegments[id].classes == 0 || WalkingSouls.total == 0 ? 1 : 0;
}

void RoadWalkReset() {
    ResetRecord(RoadWalk);
    // The scratch of a walk in progress.
    Depth = 0;
    WalkId = 0;
    WalkStamp = 0;
}
