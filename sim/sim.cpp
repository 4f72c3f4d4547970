#include "sim/sim.h"

#include "sim/game_tables.h"
#include "sim/judgement.h"
#include "sim/money.h"
#include "sim/passes.h"
#include "sim/planet_sector.h"
#include "sim/random.h"
#include "sim/realm.h"
#include "sim/scheduler.h"
#include "sim/seams.h"
#include "sim/soul_flow.h"
#include "sim/world_model.h"
#include "sim/world_scalars.h"

void SimReset() {
    RealmsReset();
    WorldModelReset();
    PlanetStateReset();
    JudgementReset();
    SchedulerReset();
    WorldScalarsReset();
    GameTablesReset();
    SoulFlowReset();
    Pennies = {0, 0};
    RandomSetSeed(1);
    SimSeamsReset();
    SimPassesReset();
}
