// What the actors do: the behaviour step of each actor kind the simulation
// owns (explosions, boats, the monster, cameos, zone buildings under
// construction, train cars, birds and bats), the spawners of boats, cameos
// and flocks, and the counters kept with them. The table of actors, the
// per-tick driver that moves them and the links into the planes' actor maps
// are in sim/actors/actor_table.h; the steps reach the driver through its
// table of kind steps, which InstallActorSteps fills.
//
// Every step works on the actor's own plane (the tick selects it); repaints
// go through the world's painting seam and demolition through
// SimDemolition, so everything runs headless.
#pragma once

#include <cstdint>

struct Window;
struct MapView;

struct ActorStepsState {
    int8_t RoamingActors = 0;
    uint8_t BoatCount = 0;
    uint8_t FlockSize = 0;
    uint8_t FlockHeading = 0;
};
extern ActorStepsState ActorSteps;

// Raised for every explosion, boat, cameo, road marker, zone-building actor,
// train car and Bad-Thing actor spawned; lowered when an explosion, boat,
// zone-building actor, train car or Bad-Thing actor sends itself away.
// Kept for the saved game only.
inline int8_t& RoamingActors = ActorSteps.RoamingActors;
// Boats alive in both realms.
inline uint8_t& BoatCount = ActorSteps.BoatCount;
// Size of the last flock (3..8) and the last heading frame a member chose.
inline uint8_t& FlockSize = ActorSteps.FlockSize;
inline uint8_t& FlockHeading = ActorSteps.FlockHeading;

// The boat's state byte.
enum : uint8_t {
    BoatCounterMask = 7,
    BoatBlocked = 1u << 3,
    BoatTurning = 1u << 4,
    BoatTurnBackwards = 1u << 5,
    BoatDeparting = 1u << 7,
};

// Stomps a new monster has before it jumps realms.
enum { MonsterStomps = 10 };

// The first frame of the two-frame group of direction 1 (+x), 2 (+y),
// 3 (-x) or 4 (-y) for the view's orientation (the main view when null);
// any other direction d gives 2d - 2.
int ActorDirByView(const MapView* view, int direction);

// Once a year per realm, that realm selected: maybe a boat leaves one of its
// ports.
void SpawnBoat(MapView* view);
// The easter egg: five cameos at the far edges of the view.
void SpawnCameos();
// Birds of Paradise over Heaven (plane 3) or Bats Out Of Hell over Hell
// (plane 1).
void SpawnFlock(int plane);
// The members of the flock of plane 3 (birds) or 1 (bats) still alive: a
// flock has gone only when this is 0, whatever its sightings say (its
// members cannot step while the game's loop is held by a box).
int FlockMembersAlive(int plane);

// Sends an actor off the map: its next move takes it to (base, base), and
// the tick frees it.
void SendActorAway(int slot, int base = 127);

// The behaviour steps, one per kind (ActorStepFn of sim/actors/actor_table.h).
void ExplosionStep(Window* window, MapView* view, int slot);
void BoatStep(Window* window, MapView* view, int slot);
void MonsterStep(Window* window, MapView* view, int slot);
void CameoStep(Window* window, MapView* view, int slot);
void ConstructionStep(Window* window, MapView* view, int slot);
void TrainCarActorStep(Window* window, MapView* view, int slot);
void FlockStep(Window* window, MapView* view, int slot);

// Enters the steps above into the actor table's kind steps. The game
// calls it once at start-up; tests call it after resetting that table.
void InstallActorSteps();

// The counters above back to 0.
void SimActorsReset();
