// The Disco Inferno: a dancer boogies across Hell burning what it steps on,
// while a disco ball turns over the Karma plane; once the dancer dances off
// Hell's limits the Bad Thing ends and the ball fades out.
#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_support.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/bad_thing_actor_state.h"
#include "sim/badthings/bad_thing_actors.h"
#include "sim/badthings/bad_things.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/structures/special_hit.h"
#include "sim/world/view_record.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"

namespace {

// DiscoStep treats every frame from BallFrame up as the ball, which turns up to BallTop.
enum { DancerSide = 4, BallSide = 2, DiscoPriority = 30, BallFrame = 4, BallTop = 7, AwayBase = 124 };
enum { BounceReach = 12, SpareReach = 11 };

void Dancer(Window* window, MapView* view, int slot) {
    Actor& a = Actors[slot];
    const int f = a.shownFrame;
    // On frames 0 and 1, a random one in four chance stops the dancer and switches it to frame 2
    // or 3.
    if (f <= 1) {
        if (RandomRange(0, 3) == 0) {
            a.dx = a.dy = 0;
            a.nextFrame = static_cast<uint8_t>(f + 2);
        } else {
            a.nextFrame = static_cast<uint8_t>(f == 0 ? 1 : 0);
        }
    } else {
        const int r = RandomRange(-1, 1);
        const bool main = RandomRange(0, 1) == 0;
        // a.state is the heading set by SpawnDisco: 1 is +y, 2 is -y, 3 is +x, 4 is -x. Each step
        // either drives that axis at speed 1 or sets the other axis to -1..1.
        switch (a.state) {
            case 1: main ? (void)(a.dy = 1) : (void)(a.dx = static_cast<int8_t>(r)); break;
            case 2: main ? (void)(a.dy = -1) : (void)(a.dx = static_cast<int8_t>(r)); break;
            case 3: main ? (void)(a.dx = 1) : (void)(a.dy = static_cast<int8_t>(r)); break;
            case 4: main ? (void)(a.dx = -1) : (void)(a.dy = static_cast<int8_t>(r)); break;
            default: break;
        }
        if (SpecialWithin(DiscoRepeller, a.x, a.y, BounceReach)) {
            MarkSpecialHit(DiscoRepeller);
            SimAudio.playSound(SoundBounceOff, 1);
            a.dx = static_cast<int8_t>(-a.dx);
            a.dy = static_cast<int8_t>(-a.dy);
            static const uint8_t reversed[5] = {0, 2, 1, 4, 3};
            // A bounce swaps heading 1 with 2 and 3 with 4 to match the reversed velocity.
            if (a.state <= 4) a.state = reversed[a.state];
        }
        a.nextFrame = static_cast<uint8_t>(f - 2);
    }
    if (a.dx == 0 && a.dy == 0) return;
    const int nx = a.x + a.dx, ny = a.y + a.dy;
    // Leaving x 0..95 or y 4..99 ends the disco. The velocity is set to AwayBase less the next
    // position.
    if (nx > 95 || nx < 0 || ny > 99 || ny < 4) {
        if (BadThingActors.DiscoCount > 0) --BadThingActors.DiscoCount;
        a.dx = static_cast<int8_t>(AwayBase - nx);
        a.dy = static_cast<int8_t>(AwayBase - ny);
        --RoamingActors;
        EndDisco();
    }
    // The dancer's footprint at its next place burns; cells off the map
    // (an x of -1) are left alone.
    for (int i = 0; i <= 3; ++i) {
        for (int j = 3; j >= 0; --j) {
            const int cx = nx + i, cy = ny - j;
            if (cx >= 99 || cy < 0 || !OnMap(cx, cy)) continue;
            if (SpecialDistance(DiscoRepeller, cx, cy) <= SpareReach) continue;
            StompAt(window, view, cx, cy);
        }
    }
}

void Ball(int slot) {
    Actor& a = Actors[slot];
    const int f = a.shownFrame;
    // While the disco bit is set, the ball turns up to BallTop and holds there. After the end it
    // counts back down and leaves at BallFrame.
    if (ActiveBadThings & (1u << BadThingDisco)) {
        a.nextFrame = static_cast<uint8_t>(f < BallTop ? f + 1 : BallTop);
        return;
    }
    if (f <= BallFrame) {
        SendActorAway(slot, AwayBase);
        --RoamingActors;
        return;
    }
    a.nextFrame = static_cast<uint8_t>(f - 1);
}

}  // namespace

bool SpawnDisco() {
    int x, y, heading;
    // The dancer starts on a random edge of Hell with its heading pointing inward. Only the
    // dancer's spawn decides success; the Karma-plane ball may fail to spawn.
    if (RandomRange(0, 1) == 0) {
        y = RandomRange(5, 90);
        if (RandomRange(0, 1) == 0) {
            x = 95, heading = 4;
        } else {
            x = 0, heading = 3;
        }
    } else {
        x = RandomRange(5, 90);
        if (RandomRange(0, 1) == 0) {
            y = 99, heading = 2;
        } else {
            y = 4, heading = 1;
        }
    }
    const int slot =
        MvSpawnActor(x, y, ActorDisco, 0, 0, 0, 1, DancerSide, PlaneHell, heading, -1, DiscoPriority, 1);
    if (slot == ActorSlotNone) return false;
    SimAudio.playMusicTrack(MusicDisco);
    ++RoamingActors;
    ++BadThingActors.DiscoCount;
    SimMapPaint.redrawMainView();
    if (MvSpawnActor(49, 50, ActorDisco, BallFrame, 0, 0, 4, BallSide, PlaneKarma, 0, -1, DiscoPriority, 1) !=
        ActorSlotNone) {
        ++RoamingActors;
    }
    return true;
}

void EndDisco() { EndBadThing(BadThingDisco); }

void DiscoStep(Window* window, MapView* view, int slot) {
    Actor& a = Actors[slot];
    QuietYears = 0;
    // The ball is stepped in any plane, the dancer only in Hell.
    if (a.shownFrame >= BallFrame) {
        Ball(slot);
        return;
    }
    if (a.plane != PlaneHell) return;
    PlaneScope scope(view, a.plane);
    Dancer(window, view, slot);
}
