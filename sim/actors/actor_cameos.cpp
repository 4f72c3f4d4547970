// The easter egg's cameos: scripted sprites that walk in from the far edges
// of the view, dance, and stomp what they stand on.
#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_support.h"
#include "sim/actors/actor_table.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"

namespace {

// Five cameos are spawned, each with a spawn side of 2 and a priority of 30.
enum { CameoCount = 5, CameoSide = 2, CameoPriority = 30 };
enum : uint32_t { SoundCameo = 65541 };
// States of the script.
enum { StateIdle = 0, StateWalking = 1, StateSideways = 2, StateBackwards = 3, StateRested = 4, StateJig = 21,
       StateDone = 22 };

// In the order of OrientationColumn.
enum Orientation { North, East, South, West };

// Converts the view's orientation signs into the column used by OrientationColumn, read as North,
// East, South or West.
Orientation OrientationOf(const MapView* view) {
    const OrientationSigns signs = SignsOf(view);
    return static_cast<Orientation>(OrientationColumn(signs.xSign, signs.ySign));
}

// The four cells under the cameo.
void Stomp(Window* window, MapView* view, const Actor& a) {
    // StompAt does nothing off the map, so a cameo at an edge stomps only the cells that exist.
    StompAt(window, view, a.x, a.y);
    StompAt(window, view, a.x, a.y - 1);
    StompAt(window, view, a.x + 1, a.y);
    StompAt(window, view, a.x + 1, a.y - 1);
}

}  // namespace

void SpawnCameos() {
    const Orientation o = OrientationOf(nullptr);
    for (int i = 0; i < CameoCount; ++i) {
        // A coin flip picks one of two edge strips for the orientation. For example, North gives
        // either x = 2 with y in 2..49, or y = 2 with x in 2..49.
        const bool first = RandomRange(0, 1) == 0;
        int x = 0, y = 0;
        switch (o) {
            case North:
                if (first) {
                    x = 2, y = RandomRange(2, 49);
                } else {
                    x = RandomRange(2, 49), y = 2;
                }
                break;
            case East:
                if (first) {
                    x = RandomRange(2, 49), y = 98;
                } else {
                    x = 2, y = RandomRange(50, 98);
                }
                break;
            case South:
                if (first) {
                    x = 98, y = RandomRange(50, 98);
                } else {
                    x = RandomRange(50, 98), y = 98;
                }
                break;
            case West:
                if (first) {
                    x = RandomRange(50, 98), y = 2;
                } else {
                    x = 98, y = RandomRange(2, 49);
                }
                break;
        }
        // Each cameo lands on Heaven or Hell with equal chance, regardless of the plane currently
        // shown.
        const int plane = RandomRange(0, 1) == 0 ? PlaneHeaven : PlaneHell;
        const int slot = MvSpawnActor(x, y, ActorCameo, 0, 0, 0, 1, CameoSide, plane, StateIdle, -1, CameoPriority, 1);
        // A failed spawn is not counted in RoamingActors.
        if (slot != ActorSlotNone) ++RoamingActors;
    }
}

void CameoStep(Window* window, MapView* view, int slot) {
    Actor& a = Actors[slot];
    if (a.plane != PlaneHell && a.plane != PlaneHeaven) return;
    PlaneScope scope(view, a.plane);
    const int f = a.shownFrame;
    auto walk = [&] {
        a.dx = XSignPositive(view) ? 1 : -1;
        a.dy = YSignPositive(view) ? 1 : -1;
    };
    auto stop = [&] { a.dx = a.dy = 0; };
    auto next = [&](int frame) { a.nextFrame = static_cast<uint8_t>(frame); };

    // Frame 0 is standing. An idle cameo sets off half the time. A rested one waits half the time;
    // otherwise it has one chance in three of a dance and otherwise walks again.
    if (f == 0) {
        if (a.state == StateIdle) {
            if (RandomRange(0, 1) == 0) {
                a.state = StateWalking;
                next(1);
            }
        } else if (a.state == StateRested) {
            if (RandomRange(0, 1) == 0) return;
            if (RandomRange(0, 2) == 0) {
                next(8);
                // The dance is a jig one time in four, and otherwise Sideways or Backwards with
                // equal chance.
                a.state = static_cast<uint8_t>(RandomRange(0, 3) == 0 ? StateJig : RandomRange(StateSideways, StateBackwards));
            } else {
                a.state = StateWalking;
                next(1);
            }
        }
    } else if (f <= 5) {
        // Frames 1 to 5 walk diagonally along the view's x and y signs, with the sound playing
        // only as the walk starts.
        if (f == 1) SimAudio.playSound(SoundCameo, 1);
        next(f + 1);
        walk();
    } else if (f == 6) {
        next(7);
        stop();
        Stomp(window, view, a);
    } else if (f == 7) {
        next(0);
        stop();
        a.state = StateRested;
    } else if (f == 8) {
        stop();
        // Only Sideways and Backwards reach this branch, because Done (22) is above Jig.
        if (a.state < StateJig) {
            SimAudio.playSound(SoundCameo, 1);
            next(a.state == StateBackwards ? 15 : 9);
        } else if (a.state == StateJig) {
            next(16);
        } else {
            next(0);
            a.state = StateRested;
        }
    } else if (f <= 15) {
        // Sideways across the view.
        const Orientation o = OrientationOf(view);
        // The sideways step is across the view: North moves +x, South -x, East +y and West -y.
        a.dx = static_cast<int8_t>(o == North ? 1 : o == South ? -1 : 0);
        a.dy = static_cast<int8_t>(o == East ? 1 : o == West ? -1 : 0);
        if (a.state == StateBackwards) {
            if (f == 9) {
                stop();
                next(8);
                a.state = StateDone;
                Stomp(window, view, a);
            } else {
                next(f - 1);
            }
            // Backwards walks the same line in reverse. When it reaches frame 9 it has already
            // stopped, so negating leaves it at zero.
            a.dx = static_cast<int8_t>(-a.dx);
            a.dy = static_cast<int8_t>(-a.dy);
        } else {
            // A sideways dance stomps on frame 14, stands still for frames 14 and 15, and finishes
            // at 15.
            if (f == 14) Stomp(window, view, a);
            if (f >= 14) stop();
            if (f == 15) {
                next(8);
                a.state = StateDone;
            } else {
                next(f + 1);
            }
        }
    } else if (f <= 18) {
        next(f + 1);
    } else if (f == 19) {
        // Each time frame 19 comes round, the jig has an even chance of ending; otherwise it loops
        // back to frame 16.
        if (RandomRange(0, 1) == 0) {
            next(8);
            a.state = StateDone;
        } else {
            next(16);
        }
    } else {
        // Any frame above 19 resets the cameo to rest.
        next(0);
        a.state = StateRested;
    }
}
