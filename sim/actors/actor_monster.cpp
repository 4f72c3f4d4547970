// The monster: walks a realm stomping structures, and once its stomps are
// used up jumps to the other realm at the next edge it meets.
#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_support.h"
#include "sim/actors/actor_table.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"

namespace {

enum { FrameStill = 1, FrameFootDown = 3, FrameStomp = 8, FrameWalkFirst = 2, FrameWalkLast = 7 };
// The box the monster walks in, by its anchor.
enum { WalkMinX = 1, WalkMaxX = 96, WalkMinY = 4, WalkMaxY = 99 };

// One axis of a new heading: away from a near edge, any way in the middle.
int DrawAxis(int at) {
    if (at < 20) return RandomRange(0, 1);
    if (at > 80) return RandomRange(-1, 0);
    return RandomRange(-1, 1);
}

// Something to stomp: any structure but the portals (land, water and the
// parts that lead nowhere are not).
bool IsStompable(int genus) { return genus == GenusPart || (genus > GenusWater && genus != GenusPortal); }

}  // namespace

void MonsterStep(Window* window, MapView* view, int slot) {
    Actor& a = Actors[slot];
    if (a.plane != PlaneHell && a.plane != PlaneHeaven) return;
    PlaneScope scope(view, a.plane);
    const int f = a.shownFrame;
    if (f <= FrameStill) return;
    // The foot is the corner of the sprite nearest the viewer.
    const int footX = XSignPositive(view) ? a.x : a.x + 3;
    const int footY = YSignPositive(view) ? a.y : a.y - 3;

    if (f == FrameFootDown && a.state > 0 && OnMap(footX, footY) && IsStompable(GetOwnerGenus(footX, footY))) {
        --a.state;
        a.nextFrame = FrameStomp;
        a.dx = a.dy = 0;
        return;
    }
    if (f == FrameStomp) {
        a.nextFrame = 4;
        int dx, dy;
        do {
            dx = DrawAxis(a.x);
            dy = DrawAxis(a.y);
        } while (dx == 0 && dy == 0);
        a.dx = static_cast<int8_t>(dx);
        a.dy = static_cast<int8_t>(dy);
        StompAt(window, view, footX, footY);
        return;
    }

    // Walking: reflected at the edges of its box.
    const int nx = a.x + a.dx, ny = a.y + a.dy;
    bool reflected = false;
    if (nx > WalkMaxX || nx < WalkMinX) {
        a.dx = static_cast<int8_t>(-a.dx);
        a.dy = static_cast<int8_t>(RandomRange(-1, 1));
        reflected = true;
    }
    if (ny > WalkMaxY || ny < WalkMinY) {
        a.dy = static_cast<int8_t>(-a.dy);
        a.dx = static_cast<int8_t>(RandomRange(-1, 1));
        reflected = true;
    }
    if (reflected && a.state == 0) {
        // Worn out here: on to the other realm with fresh stomps. It leaves
        // this plane's actor map now and is linked there as a new actor.
        a.state = MonsterStomps;
        const int side = a.side < 0 ? -a.side : a.side;
        MvLinkActor(view, a.x, a.y, side, slot, 0);
        SimMapPaint.redrawCell(view, window, a.x, a.y, side, -slot, 0, 0, 0);
        a.plane = static_cast<uint8_t>(OtherRealm(a.plane));
        a.side = static_cast<int8_t>(-side);
    }
    a.nextFrame = static_cast<uint8_t>(f == FrameWalkLast ? FrameWalkFirst : f + 1);
}
