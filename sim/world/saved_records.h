// The world's records as the saved game sees them: every module record that
// the file fills, by pointer. The writer reads the live records; a load
// reads into a stage, a copy of them taken before the load, and commits the
// stage only when the whole file was read and checked. A field the file does
// not hold (or that its version lacks) therefore keeps its value.
#pragma once

#include <memory>

#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/bad_thing_actor_state.h"
#include "sim/actors/tile_animations.h"
#include "sim/history/history_state.h"
#include "sim/numbers/accounts.h"
#include "sim/planet/influences.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_sector.h"
#include "sim/roads/road_segments.h"
#include "sim/roads/road_walk.h"
#include "sim/scenario/scenario_state.h"
#include "sim/souls/judgement.h"
#include "sim/souls/outflow.h"
#include "sim/souls/soul_deposits.h"
#include "sim/tracked/tracked_souls.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/trains.h"
#include "sim/world/kept_values.h"
#include "sim/world/realm.h"
#include "sim/world/tool_credits.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "sim/zones/zone_growth.h"

struct SavedRecords {
    WorldModelState* world;
    RealmsState* realms;
    PlanetState* planet;
    PlanetInfluencesState* influences;
    PlanetMaskState* mask;
    TileAnimationsState* tileAnimations;
    ActorTableState* actors;
    ActorStepsState* actorSteps;
    BadThingActorsState* badThings;
    RoadSegmentsState* segments;
    RoadWalkState* walk;
    SoulDepositsState* deposits;
    JudgementState* judgement;
    OutflowState* outflow;
    KarmaTrackState* track;
    TrainsState* trains;
    WorldScalarsState* scalars;
    SchedulerState* scheduler;
    AccountsState* accounts;
    RealmPassState* realmPass;
    ZoneGrowthState* zoneGrowth;
    HistoryState* history;
    TrackedSoulsState* tracked;
    ScenarioState* scenario;
    KeptValuesState* kept;
    ToolCreditsState* toolCredits;
};

// The live records.
SavedRecords LiveRecords();

// A load's copies of the records.
struct SaveStage {
    WorldModelState world;
    RealmsState realms;
    PlanetState planet;
    PlanetInfluencesState influences;
    PlanetMaskState mask;
    TileAnimationsState tileAnimations;
    ActorTableState actors;
    ActorStepsState actorSteps;
    BadThingActorsState badThings;
    RoadSegmentsState segments;
    RoadWalkState walk;
    SoulDepositsState deposits;
    JudgementState judgement;
    OutflowState outflow;
    KarmaTrackState track;
    TrainsState trains;
    WorldScalarsState scalars;
    SchedulerState scheduler;
    AccountsState accounts;
    RealmPassState realmPass;
    ZoneGrowthState zoneGrowth;
    HistoryState history;
    TrackedSoulsState tracked;
    ScenarioState scenario;
    KeptValuesState kept;
    ToolCreditsState toolCredits;

    SavedRecords Records();
};

// A stage that starts as a copy of the live records (null when there is no
// memory for it).
std::unique_ptr<SaveStage> StageLiveRecords();
// The stage's records become the live ones.
void CommitStage(const SaveStage& stage);
