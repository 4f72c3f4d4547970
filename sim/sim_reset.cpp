#include "sim/sim_reset.h"

#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/bad_thing_actor_state.h"
#include "sim/actors/tile_animations.h"
#include "sim/history/history_state.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/random.h"
#include "sim/planet/influences.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_sector.h"
#include "sim/roads/road_pass.h"
#include "sim/roads/road_segments.h"
#include "sim/roads/road_walk.h"
#include "sim/scenario/scenario_state.h"
#include "sim/seams/seams.h"
#include "sim/souls/arrivals.h"
#include "sim/souls/judgement.h"
#include "sim/souls/outflow.h"
#include "sim/souls/soul_deposits.h"
#include "sim/tracked/tracked_souls.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/trains.h"
#include "sim/world/game_tables.h"
#include "sim/world/kept_values.h"
#include "sim/world/realm.h"
#include "sim/world/tool_credits.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/passes.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "sim/zones/zone_growth.h"

// The realms come before the world model, whose reset selects Hell.
const SimModuleReset SimModuleResets[] = {
    {"realms", RealmsReset},
    {"world model", WorldModelReset},
    {"accounts", AccountsReset},
    {"random generator", RandomReset},
    {"planet", PlanetStateReset},
    {"influences", PlanetInfluencesReset},
    {"land mask", PlanetMaskReset},
    {"judgement", JudgementReset},
    {"scheduler", SchedulerReset},
    {"world scalars", WorldScalarsReset},
    {"tool credits", ToolCreditsReset},
    {"game tables", GameTablesReset},
    {"zone catalogues", ZoneCatalogueReset},
    {"road segments", RoadSegmentsReset},
    {"road walk", RoadWalkReset},
    {"road pass", RoadPassReset},
    {"soul deposits", SoulDepositsReset},
    {"arrivals", ArrivalsReset},
    {"outflow", OutflowReset},
    {"realm pass", RealmPassReset},
    {"zone growth", ZoneGrowthReset},
    {"karma track", KarmaTrackReset},
    {"trains", TrainsReset},
    {"actor table", ActorsReset},
    {"actor steps", SimActorsReset},
    {"tile animations", TileAnimationsReset},
    {"bad thing actors", BadThingActorsReset},
    {"history", HistoryReset},
    {"tracked souls", TrackedSoulsReset},
    {"scenario", ScenarioReset},
    {"kept values", KeptValuesReset},
    {"seams", SimSeamsReset},
    {"passes", SimPassesReset},
    {"actor kinds' steps", ActorKindStepsReset},
};
const int SimModuleResetCount = static_cast<int>(sizeof SimModuleResets / sizeof SimModuleResets[0]);

void SimReset() {
    for (const SimModuleReset& m : SimModuleResets) m.reset();
}
