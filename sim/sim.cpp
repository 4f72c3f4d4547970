/*
 * Puts the whole simulation back to its start by calling each module's reset in turn, then zeroing
 * the treasury, seeding the random generator with 1 and restoring the seam and pass tables.
 */
#include "sim/sim.h"

#include "sim/actors.h"
#include "sim/game_tables.h"
#include "sim/karma_track.h"
#include "sim/judgement.h"
#include "sim/money.h"
#include "sim/passes.h"
#include "sim/planet_sector.h"
#include "sim/random.h"
#include "sim/realm_pass.h"
#include "sim/realm.h"
#include "sim/scheduler.h"
#include "sim/seams.h"
#include "sim/soul_flow.h"
#include "sim/trains.h"
#include "sim/world_model.h"
#include "sim/world_scalars.h"
#include "sim/zone_growth.h"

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
    RandomSetSeed(1);
    // Seams go back to their defaults, so any real routine installed before the reset has to be
    // installed again.
    SimSeamsReset();
    SimPassesReset();
}
