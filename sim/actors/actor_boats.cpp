// Boats between the ports of a realm.
#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_support.h"
#include "sim/actors/actor_table.h"
#include "sim/numbers/random.h"
#include "sim/world/realm.h"

namespace {

enum { BoatMaxAlive = 8, BoatRunMax = 7, BoatDelay = 2, BoatSide = 2, BoatPriority = 2 };

// Open water a boat may start on: plain water, no shore piece.
bool IsOpenWater(int x, int y) {
    return OnMap(x, y) && GetGenus(x, y) == GenusWater && GetSpecies(x, y) <= RealmWaterBase;
}

bool IsWater(int x, int y) { return OnMap(x, y) && GetGenus(x, y) == GenusWater; }

// The step of each odd heading; even headings are the diagonal frames
// between them and do not move.
void HeadingStep(int h, int* mx, int* my) {
    *mx = 0;
    *my = 0;
    switch (h) {
        case 1: *my = -1; break;
        case 3: *mx = 1; break;
        case 5: *my = 1; break;
        case 7: *mx = -1; break;
        default: break;
    }
}

void SendBoatAway(int slot) {
    SendActorAway(slot);
    --RoamingActors;
    if (BoatCount > 0) --BoatCount;
}

// Turning starts at a standstill, two heading steps (a quarter turn) ahead,
// in a random direction.
uint8_t StartTurn(Actor& a, uint8_t state, bool newDirection) {
    state |= BoatTurning;
    if (newDirection) {
        if (RandomRange(0, 1) != 0) {
            state |= BoatTurnBackwards;
        } else {
            state &= ~BoatTurnBackwards;
        }
    }
    a.dx = a.dy = 0;
    return static_cast<uint8_t>((state & ~BoatCounterMask) | 2);
}

}  // namespace

void SpawnBoat(MapView*) {
    if (RandomRange(0, 6) != 0) return;
    const RealmRecord& realm = *CurRealm;
    const int ports = realm.PortList[0].x;
    if (BoatCount > BoatMaxAlive || BoatCount >= ports || ports < 2) return;
    const int entry = RandomRange(1, ports);
    if (entry >= PortListSize) return;
    const int px = realm.PortList[entry].x, py = realm.PortList[entry].y;
    if (!OnMap(px, py) || GetGenus(px, py) != GenusPort) return;
    if (*CellAt(px, py) & CellAlert) return;   // no road: nobody to ship
    const int s = StructureSize(px, py);

    // Open water beside the port: above or below its columns, else left or
    // right of its rows. Cells off the map are never looked at.
    int wx = 0, wy = 0, heading = 0, sx = 0, sy = 0;
    bool found = false;
    for (int i = px; i < px + s && !found; ++i) {
        if (py >= s && IsOpenWater(i, py - s)) {
            wx = i, wy = py - s, heading = 1, sx = 0, sy = -1, found = true;
        } else if (py + 2 < MapSize && IsOpenWater(i, py + 2)) {
            wx = i, wy = py + 2, heading = 5, sx = 0, sy = 1, found = true;
        }
    }
    for (int j = py; j > py - s && !found; --j) {
        if (px >= 2 && IsOpenWater(px - 2, j)) {
            wx = px - 2, wy = j, heading = 7, sx = -1, sy = 0, found = true;
        } else if (px + s < MapSize && IsOpenWater(px + s, j)) {
            wx = px + s, wy = j, heading = 3, sx = 1, sy = 0, found = true;
        }
    }
    if (!found) return;

    // The boat sails straight out for half the open water ahead.
    int run = 0;
    for (int cx = wx, cy = wy; IsOpenWater(cx, cy); cx += sx, cy += sy) ++run;
    const int state = (run / 2 > BoatRunMax ? BoatRunMax : run / 2) | BoatDeparting;
    const int slot = MvSpawnActor(wx - sx, wy - sy, ActorBoat, heading + RealmBoatFrame, sx, sy, BoatDelay, BoatSide,
                                  CurPlane, state, -1, BoatPriority, 0);
    if (slot == ActorSlotNone) return;
    ++RoamingActors;
    ++BoatCount;
}

void BoatStep(Window*, MapView* view, int slot) {
    Actor& a = Actors[slot];
    if (a.plane != PlaneHell && a.plane != PlaneHeaven) return;
    PlaneScope scope(view, a.plane);
    const int offset = RealmBoatFrame;
    int h = (a.shownFrame - offset) & 7;
    uint8_t state = a.state;
    const int c = state & BoatCounterMask;
    const uint32_t overflow = CurRealm->PortOverflow;

    if (OnMap(a.x, a.y) && GetOwnerGenus(a.x, a.y) == GenusPort) {
        SendBoatAway(slot);   // arrived
        return;
    }
    if (state & BoatTurning) {
        if (c > 0) {
            h = (state & BoatTurnBackwards) ? (h + 7) & 7 : (h + 1) & 7;
            a.nextFrame = static_cast<uint8_t>(h + offset);
            state = static_cast<uint8_t>((state & ~BoatCounterMask) | (c - 1));
        } else if (overflow == 0) {
            state &= ~BoatTurning;
        } else {
            // Souls wait for a boat: it turns about and keeps circling.
            state = static_cast<uint8_t>((state & ~BoatCounterMask) | 4);
        }
    } else if (state & BoatDeparting) {
        if (c > 0) {
            state = static_cast<uint8_t>((state & ~BoatCounterMask) | (c - 1));
        } else {
            state &= ~BoatDeparting;
            state = StartTurn(a, state, true);
        }
    } else if (overflow != 0) {
        state = StartTurn(a, state, true);
    } else {
        int mx, my;
        HeadingStep(h, &mx, &my);
        const int nx = a.x + mx, ny = a.y + my;
        if (nx < 0 || nx > MapSize - 2 || ny < 1 || ny > MapSize - 1) {
            SendBoatAway(slot);
            return;
        }
        if (IsWater(nx, ny) && IsWater(nx + 1, ny) && IsWater(nx, ny - 1) && IsWater(nx + 1, ny - 1)) {
            a.dx = static_cast<int8_t>(mx);
            a.dy = static_cast<int8_t>(my);
            state &= ~BoatBlocked;
        } else {
            // Blocked: a turn, in a new direction only on the first block.
            state = StartTurn(a, state, (state & BoatBlocked) == 0);
            state |= BoatBlocked;
        }
    }
    a.state = state;
}
