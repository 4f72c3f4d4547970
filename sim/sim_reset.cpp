/*
 * Lists every module of the simulation once, in reset order, with its reset routine and the
 * address, size and name of its state record, and resets the whole simulation by walking that
 * list. Rows with a null routine name a further record that the nearest row above with a routine
 * already puts back, so SimSeamsReset covers all nine seam tables and SimPassesReset both pass
 * records. Adding a module means adding a row; SimReset and the row count follow from the table
 * without other changes.
 */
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
#include "sim/world/view_record.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/passes.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "sim/zones/zone_growth.h"

// Each record named once, for its address and size; a row without a reset
// names another record the reset of the row above puts back.
#define RECORD(record) &record, sizeof record, #record

// The realms come before the world model, whose reset selects Hell.
const SimModuleReset SimModuleResets[] = {
    {"realms", RealmsReset, RECORD(Realms)},
    {"world model", WorldModelReset, RECORD(WorldModel)},
    {"accounts", AccountsReset, RECORD(Accounts)},
    {"random generator", RandomReset, RECORD(Random)},
    {"planet", PlanetStateReset, RECORD(Planet)},
    {"influences", PlanetInfluencesReset, RECORD(PlanetInfluences)},
    {"land mask", PlanetMaskReset, RECORD(PlanetMask)},
    {"judgement", JudgementReset, RECORD(Judgement)},
    {"scheduler", SchedulerReset, RECORD(Scheduler)},
    {"world scalars", WorldScalarsReset, RECORD(WorldScalars)},
    {"tool credits", ToolCreditsReset, RECORD(ToolCredits)},
    {"game tables", GameTablesReset, RECORD(GameTables)},
    {"zone catalogues", ZoneCatalogueReset, RECORD(ZoneCatalogues)},
    {"road segments", RoadSegmentsReset, RECORD(RoadSegmentState)},
    {"road walk", RoadWalkReset, RECORD(RoadWalk)},
    {"road pass", RoadPassReset, RECORD(RoadPassVars)},
    {"soul deposits", SoulDepositsReset, RECORD(SoulDeposits)},
    {"arrivals", ArrivalsReset, RECORD(Arrivals)},
    {"outflow", OutflowReset, RECORD(Outflow)},
    {"realm pass", RealmPassReset, RECORD(RealmPassVars)},
    {"zone growth", ZoneGrowthReset, RECORD(ZoneGrowth)},
    {"karma track", KarmaTrackReset, RECORD(KarmaTrack)},
    {"trains", TrainsReset, RECORD(Trains)},
    {"actor table", ActorsReset, RECORD(ActorTable)},
    {"actor steps", SimActorsReset, RECORD(ActorSteps)},
    {"tile animations", TileAnimationsReset, RECORD(TileAnims)},
    {"bad thing actors", BadThingActorsReset, RECORD(BadThingActors)},
    {"history", HistoryReset, RECORD(History)},
    {"tracked souls", TrackedSoulsReset, RECORD(TrackedSouls)},
    {"tracked souls' view", TrackedViewReset, RECORD(TrackedView)},
    {"scenario", ScenarioReset, RECORD(Scenario)},
    {"kept values", KeptValuesReset, RECORD(KeptValues)},
    {"main view record", MainViewRecordReset, RECORD(MainViewRecord)},
    {"seams", SimSeamsReset, RECORD(SimAudio)},
    {"seams", nullptr, RECORD(SimDialogs)},
    {"seams", nullptr, RECORD(SimMapPaint)},
    {"seams", nullptr, RECORD(SimWindows)},
    {"seams", nullptr, RECORD(SimTracked)},
    {"seams", nullptr, RECORD(SimDisc)},
    {"seams", nullptr, RECORD(SimDemolition)},
    {"seams", nullptr, RECORD(SimTools)},
    {"seams", nullptr, RECORD(SimPlanetDisaster)},
    {"passes", SimPassesReset, RECORD(SimPasses)},
    {"passes", nullptr, RECORD(SimWorld)},
    {"actor kinds' steps", ActorKindStepsReset, RECORD(ActorKindSteps)},
};
#undef RECORD

// The number of rows, counting those without a routine: 45 rows, of which 36 name a reset routine.
const int SimModuleResetCount = static_cast<int>(sizeof SimModuleResets / sizeof SimModuleResets[0]);

// Calls the routines in table order and ignores the state, size and record fields, so a record is
// put back only if some row names a routine that resets it.
void SimReset() {
    for (const SimModuleReset& m : SimModuleResets) {
        // A null row is skipped: its record was already put back by the routine of the nearest
        // earlier row, and calling that routine again would only repeat the work.
        if (m.reset != nullptr) m.reset();
    }
}
