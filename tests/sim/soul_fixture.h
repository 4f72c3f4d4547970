// A fresh world for the tests of the soul passes: the simulation and the
// soul passes reset, the game tables filled, both realms undeveloped land
// with their zone catalogues at scale 1, the given realm selected without a
// view. Each realm's efficiency is 100, as in a new world.
#pragma once

#include "host/headless.h"
#include "sim/actors/actor_table.h"
#include "sim/sim_reset.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/world/zone_catalogue.h"
#include "tests/sim/harness/sim_harness.h"

inline void ResetSoulWorld(int plane) {
    HlReset();
    SimReset();
    ActorsReset();
    FillGameTables();
    for (int p : {PlaneHell, PlaneHeaven}) {
        SelectPlane(nullptr, p);
        HarnessClearToLand();
        InitZoneCatalogue();
        CurRealm->Efficiency = 100;   // as a new world sets it
    }
    SelectPlane(nullptr, plane);
}
