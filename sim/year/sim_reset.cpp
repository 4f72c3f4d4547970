/*
 * Puts the whole simulation back to its start by calling each module's reset in one fixed order,
 * then zeroing the treasury, seeding the random generator with 1 and resetting the seams and
 * passes last.
 */
#include "sim/year/sim_reset.h"

#include "sim/actors/actor_steps.h"
#include "sim/numbers/money.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"
#include "sim/souls/judgement.h"
#include "sim/souls/soul_flow.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/trains.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/year/passes.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "sim/zones/zone_growth.h"

void SimReset() {
    RealmsReset();
    WorldModelReset();
    PlanetStateReset();
    JudgementReset();
    SchedulerReset();
    WorldScalarsReset();
    GameTablesReset();
    SoulFlowReset();
    RealmPassReset();
    ZoneGrowthReset();
    KarmaTrackReset();
    TrainsReset();
    SimActorsReset();
    Pennies = {0, 0};
    // The same seed on every reset means each fresh start draws from the same generator state.
    RandomSetSeed(1);
    SimSeamsReset();
    SimPassesReset();
}
