#include "sim/year/new_world.h"

#include <cstring>
#include <initializer_list>

#include "platform/app/application.h"
#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/bad_thing_actor_state.h"
#include "sim/actors/tile_animations.h"
#include "sim/history/history_state.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/random.h"
#include "sim/planet/influences.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_generation.h"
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
#include "sim/structures/auto_tiling.h"
#include "sim/tracked/tracked_souls.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/trains.h"
#include "sim/world/kept_values.h"
#include "sim/world/realm.h"
#include "sim/world/tool_credits.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "sim/zones/vibes.h"
#include "sim/zones/zone_growth.h"

namespace {

const DifficultyStart DifficultyStarts[3] = {
    {9999999, 0},    // Easy
    {6666666, 3},    // Medium
    {3333333, 15},   // Hard
};

const int RockLevel = 16;
const int GenusKarmaCentre = 10;   // on the Karma plane
const int PortalSide = 3;
const int CentralLow = 45, CentralHigh = 55;
// Limits on searches that cannot fail on any plane a new world makes; they
// only keep a broken plane from hanging the game.
const int PlacementDrawLimit = 100000;
const int VeinLimit = 10000;

int ClampedDifficulty(int difficulty) {
    return difficulty < DifficultyEasy ? DifficultyEasy : difficulty > DifficultyHard ? DifficultyHard : difficulty;
}

// Every cell of the current plane cleared to undeveloped land of species s,
// its actor-map byte and (in a realm) its tile record cleared.
void ClearPlane(int species, bool realm) {
    for (int i = 0; i < MapTiles; ++i) {
        CurCells[i] = 0;
        const int x = i % MapSize, y = i / MapSize;
        SetSlice(x, y, 1);
        SetGenus(x, y, GenusLand);
        SetSpecies(x, y, species);
        PlaneActorMap[CurPlane - 1][i] = 0;
        if (realm) std::memset(CurTiles[i].bytes, 0, sizeof CurTiles[i].bytes);
    }
}

// The plane's display state: grid and buildings shown, facing north, the
// buildings at full size.
void ShowPlaneAsNew(MapView* view, int plane) {
    StoredPlaneFlags[plane] = PlaneFlagsNewWorld;
    if (view == nullptr) return;
    view->planeFlags = static_cast<int8_t>(PlaneFlagsNewWorld);
    view->xSign = 1;
    view->ySign = 1;
    view->buildingViewToggle = 0;
}

void LayBorderWater() {
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            if (x != 0 && y != 0 && x != MapSize - 1 && y != MapSize - 1) continue;
            PlaceFootprint(x, y, GenusWater, RandomRange(RealmWaterBase - 3, RealmWaterBase), 1, true);
        }
    }
}

void LayRiver() {
    const int d1 = RandomRange(0, 1);
    const int d2 = RandomRange(0, 1);
    const int r = RandomRange(20, 80);
    if (d1 == 1) {
        if (d2 == 1) {
            CarveRiver(0, r, 5, 1, 0, 1);
        } else {
            CarveRiver(MapSize - 1, r, 5, -1, 0, 1);
        }
    } else if (d2 == 1) {
        CarveRiver(r, 0, 5, 0, 1, 1);
    } else {
        CarveRiver(r, MapSize - 1, 5, 0, -1, 1);
    }
}

// Hell or Heaven, generated.
void MakeRealm(MapView* view, int plane) {
    SelectPlane(view, plane);
    ShowPlaneAsNew(view, plane);
    CurRealm->PortList[0].x = 0;
    ClearPlane(0, true);
    CurRealm->GateCount = 0;
    LayBorderWater();
    LayRiver();
    RetileAllWater();
}

bool InCentralSquare(int x, int y) { return x >= CentralLow && x <= CentralHigh && y >= CentralLow && y <= CentralHigh; }

// The 3 x 3 block a portal at (x, y) would cover is undeveloped Karma land.
bool PortalFits(int x, int y) {
    for (int px = x; px < x + PortalSide; ++px) {
        for (int py = y - PortalSide + 1; py <= y; ++py) {
            if (!OnMap(px, py) || GetGenus(px, py) != GenusLand) return false;
        }
    }
    return true;
}

void PlaceKarmaPortals(MapView* view) {
    const int count = RandomRange(3, 6);
    for (int i = 0; i < count; ++i) {
        SelectPlane(view, PlaneKarma);
        int x = 0, y = 0;
        bool found = false;
        for (int draws = 0; draws < PlacementDrawLimit && !found; ++draws) {
            x = RandomRange(1, 96);
            y = RandomRange(4, 98);
            found = !InCentralSquare(x, y) && PortalFits(x, y);
        }
        if (!found) return;
        PlaceFootprint(x, y, GenusPortal, 0, PortalSide, false);
        SelectPlane(view, PlaneHeaven);
        PlaceFootprint(x, y, GenusPortal, 3, PortalSide, true);
        SelectPlane(view, PlaneHell);
        PlaceFootprint(x, y, GenusPortal, 4, PortalSide, true);
    }
}

void GrowRocks(MapView* view, int plane) {
    SelectPlane(view, plane);
    for (int veins = 0; veins < VeinLimit && RockPotential() < NewWorldRockPotential; ++veins) {
        const int x = RandomRange(10, 90);
        const int y = RandomRange(10, 90);
        GrowRockVein(x, y, 0, 0, RockLevel, 0);
    }
}

// The ten markers kept off the map: the tracked soul's, the road code's
// eight lost-soul markers and the frame-37 one.
void ReserveMarkers() {
    MvSpawnActor(-1, -1, ActorMarker, 35, 0, 0, 99, 1, ActorPlaneParked, 0, -1, 2, 1);
    SimTracked.clear();
    for (int i = 0; i < 8; ++i) {
        LostSoulMarkers[i] =
            static_cast<uint8_t>(MvSpawnActor(-1, -1, ActorMarker, 8 + i, 0, 0, 99, 1, ActorPlaneParked, 0, -1, 1, 1));
        ++RoamingActors;
    }
    LostSoulMarkers[8] =
        static_cast<uint8_t>(MvSpawnActor(-1, -1, ActorMarker, 37, 0, 0, 99, 1, ActorPlaneParked, 0, -1, 1, 1));
}

// The scheduler's year back to its start; its clocks run on.
void ClearSchedulerYear() {
    const SchedulerState clocks = Scheduler;
    SchedulerReset();
    YearEndTime = clocks.YearEndTime;
    Scheduler.LastGatesAndTrains = clocks.LastGatesAndTrains;
    Scheduler.LastKeepAlive = clocks.LastKeepAlive;
    Scheduler.LastDoomSweep = clocks.LastDoomSweep;
    Scheduler.LastFreezeStep = clocks.LastFreezeStep;
    Scheduler.LastBluesStep = clocks.LastBluesStep;
    Scheduler.LastBirdsCheck = clocks.LastBirdsCheck;
    Scheduler.LastBatsCheck = clocks.LastBatsCheck;
}

// Every record of the world cleared; the difficulty and the last growth
// cycle's reincarnation figure carry over.
void ClearWorldRecords() {
    const uint16_t difficulty = Difficulty;
    RealmsReset();
    Difficulty = difficulty;
    WorldModelReset();
    AccountsReset();
    JudgementReset();
    ClearSchedulerYear();
    WorldScalarsReset();
    ZoneCatalogueReset();
    RoadSegmentsReset();   // the road code's direction table too
    RoadWalkReset();
    RoadPassReset();
    SoulDepositsReset();
    ArrivalsReset();
    OutflowReset();
    RealmPassReset();
    ZoneGrowthReset();
    KarmaTrackReset();     // the track's direction table too
    TrainsReset();         // trip counters and history, AverageTripTime 100
    ActorsReset();
    SimActorsReset();      // boats, roaming actors, flocks
    TileAnimationsReset();
    ToolCreditsReset();    // the money keys' credits
    PlanetClearForNewWorld();
    PlanetInfluencesReset();
    PlanetMaskReset();
    HistoryClearSeries();
    TrackedSoulsReset();
    ScenarioReset();       // every text "x", no script
    // The dice thrower's slot names an actor of the old table.
    BadThingActorsReset();
    KeptValuesReset();
}

}  // namespace

const DifficultyStart& DifficultyStartFor(int difficulty) { return DifficultyStarts[ClampedDifficulty(difficulty) - 1]; }

uint8_t DrawSinWeight(int difficulty) {
    int a, b, c;
    switch (ClampedDifficulty(difficulty)) {
        case DifficultyEasy:
            a = RandomRange(16, 112);
            b = RandomRange(16, 112);
            c = RandomRange(-32, 31);
            break;
        case DifficultyMedium:
            a = RandomRange(16, 96);
            b = RandomRange(16, 96);
            c = RandomRange(-32, 63);
            break;
        default:
            a = RandomRange(-32, 95);
            b = RandomRange(16, 80);
            c = RandomRange(16, 80);
            break;
    }
    const int w = a + b + c;
    return static_cast<uint8_t>(w < 15 ? 15 : w > 255 ? 255 : w);
}

void NewWorld() {
    MapView* view = SelectedView();
    const int callerPlane = view != nullptr ? view->plane : CurPlane;
    const DifficultyStart& start = DifficultyStartFor(Difficulty);

    // 1 to 8: the records cleared, then the starting values.
    SimAudio.stopMusic();
    ClearWorldRecords();
    GameModified = 1;
    PlanetAaaaAverage = 250;
    for (int i = 0; i < 7; ++i) SinWeights[i] = {static_cast<uint8_t>(i), DrawSinWeight(Difficulty)};
    SimWindows.setMenuItemCheck(MenuNoBadThings, 0);
    for (RealmRecord* r : {&HellRealm, &HeavenRealm}) {
        r->WageRates[WageHomegrown] = 1;
        r->WageRates[WageImported] = 4;
        r->WageRates[WageUnhoused] = 2;
        r->WageRates[WageHoused] = 0;
        r->Efficiency = 100;
        r->HomegrownAsk = 1;
    }
    TileOrientation = {1, 1};
    MainViewSigns = {1, 1};
    SetTreasury({0, start.pennies});
    RandomBadThingMask = start.randomBadThingMask;
    ModalBusy = 0;

    // 9: the markers.
    ReserveMarkers();

    // 10 to 12: the Karma plane, then Hell and Heaven.
    SelectPlane(view, PlaneKarma);
    ShowPlaneAsNew(view, PlaneKarma);
    ClearPlane(1, false);
    MakeRealm(view, PlaneHell);
    MakeRealm(view, PlaneHeaven);

    // 13 to 15: portals, rocks, and the Karma plane's visited marks cleared.
    PlaceKarmaPortals(view);
    GrowRocks(view, PlaneHell);
    GrowRocks(view, PlaneHeaven);
    SelectPlane(view, PlaneKarma);
    for (MapCell& c : KarmaCells) c &= ~CellVisited;

    // 16: the planet.
    WorldPopulation = {0, 0};
    PlanetNew();
    WorldPopulationLastYear = {0, PlanetStartPopulation};

    // 17, 18: the Karma centre, the realms' catalogues and the cells under it.
    SelectPlane(view, PlaneKarma);
    PlaceFootprint(KarmaCentreX, KarmaCentreY, GenusKarmaCentre, 0, 2, false);
    MvAddTileAnim(view, KarmaCentreX, KarmaCentreY, 0, 8, 6, PlaneKarma, 2, 0);
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(view, plane);
        InitZoneCatalogue();
        for (int x = KarmaCentreX; x <= KarmaCentreX + 1; ++x) {
            for (int y = KarmaCentreY - 1; y <= KarmaCentreY; ++y) CellSetBits(x, y, CellTrackShadow);
        }
    }

    // 19 to 22: the panel, the counters, the vibes, the windows.
    for (int id = 23; id <= 26; ++id) SimTools.showPanelButtonPressed(id);
    PlanetResetCounters();
    for (int plane : {PlaneHeaven, PlaneHell}) {
        SelectPlane(view, plane);
        ComputeVibesField();
    }
    if (callerPlane >= PlaneHell && callerPlane <= PlaneHeaven) SelectPlane(view, callerPlane);
    SimMapPaint.redrawMainView();
    StatusPanelDirty = 1;
    SimWindows.takeGraphSnapshot();
    SimWindows.refreshViewsAfterLoad();
}
