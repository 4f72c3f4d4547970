/*
 * Defines the shared actor counters, all starting at zero, and empty bodies for the actor calls.
 * ActorDirByView ignores the view and maps direction d to frame 2d - 2, so 1 gives 0 and 4 gives
 * 6.
 */
#include "sim/actors.h"

int8_t RoamingActors = 0;
uint8_t BoatCount = 0;
uint8_t FlockSize = 0;
uint8_t FlockHeading = 0;

int ActorDirByView(const MapView*, int direction) { return 2 * direction - 2; }
void SpawnBoat(MapView*) {}
void SpawnCameos() {}
void SpawnFlock(int) {}
void SendActorAway(int, int) {}
void ExplosionStep(Window*, MapView*, int) {}
void BoatStep(Window*, MapView*, int) {}
void MonsterStep(Window*, MapView*, int) {}
void CameoStep(Window*, MapView*, int) {}
void ConstructionStep(Window*, MapView*, int) {}
void TrainCarActorStep(Window*, MapView*, int) {}
void FlockStep(Window*, MapView*, int) {}
void InstallActorSteps() {}
void SimActorsReset() {}
