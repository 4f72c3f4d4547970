/*
 * Makes a scenario's world from a catalogue row with the game's own routines. BuildScenarioWorld
 * resets the simulation, fills the tables, prepares the view, then seeds the generator and sets
 * the difficulty before NewWorld. It then lays a town in Hell and one in Heaven and copies the
 * row's texts into Scenario. LayTown builds on whichever plane SelectPlane made current, and
 * FindTownSite and FreeBlock test that same plane's land, so each town goes to its own realm.
 */
#include "tools/scenarios/scenario_world.h"

#include <cstring>

#include "sim/scenario/scenario_state.h"
#include "sim/sim_reset.h"
#include "sim/structures/build_structure.h"
#include "sim/numbers/random.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/view_record.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/year/new_world.h"

namespace {

// Rows above the road a gate takes, and the row below it.
const int TownRowsAbove = 3, TownRowsBelow = 1;
// Tiles of road before the first lot: the gate and a gap.
const int TownLotsStart = 5;

}  // namespace

void PrepareScenarioView(MapView* v) {
    // Every field not set below starts at zero.
    std::memset(v, 0, sizeof *v);
    v->width = v->height = MapSize;
    v->tileWidth = 32;
    v->tileHeight = 16;
    v->zoomShift = 2;
    v->xSign = v->ySign = 1;
    v->redrawActorX = v->redrawActorY = -1;
    v->redrawGenusMask = -1;
    v->planeFlags = static_cast<int8_t>(PlaneFlagsNewWorld);
}

namespace {

bool FreeBlock(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (!OnMap(x, y) || !IsRegionBuildable(x, y, 1)) return false;
        }
    }
    return true;
}

bool Build(MapView* view, int genus, int species, int side, int x, int y) {
    return BuildStructure(nullptr, view, genus, species, side, x, y, false, true);
}

// The town of the current realm: a road, a gate at its west end and `lots`
// empty lots of the seven kinds in turn on each side.
void LayTown(MapView* view, int lots) {
    // The gate and a gap take five tiles and each lot two more, plus one: 7 lots need 5 + 14 + 1 =
    // 20 tiles, the last lot at offset 17.
    const TownSite site = FindTownSite(TownLotsStart + 2 * lots + 1);
    // With no free strip the realm gets no town.
    if (site.length == 0) return;
    const bool hell = CurPlane == PlaneHell;
    const int zone = hell ? GenusHellZone : GenusHeavenZone;
    for (int i = 0; i < site.length; ++i) Build(view, GenusRoad, RealmRoadBase, 1, site.x + i, site.y);
    // The tools take Hell's gate two rows on.
    Build(view, GenusGate, hell ? 2 : 0, 3, site.x + 1, site.y - 1);
    for (int k = 0; k < lots; ++k) {
        // Lots sit on every other tile and cycle through the kinds, kind k taking species k * 13.
        const int x = site.x + TownLotsStart + 2 * k, kind = k % SinKindCount;
        Build(view, zone, kind * 13, 1, x, site.y - 1);
        Build(view, zone, kind * 13, 1, x, site.y + 1);
    }
}

}  // namespace

TownSite FindTownSite(int length) {
    for (int step = 0; step < MapSize; ++step) {
        // 50, 51, 49, 52, 48 ...
        const int y = MapSize / 2 + (step % 2 == 0 ? step / 2 : -(step / 2 + 1));
        // Rows whose gate rows or row below would leave the map are skipped.
        if (y - TownRowsAbove < 0 || y + TownRowsBelow >= MapSize) continue;
        for (int x = 0; x + length <= MapSize; ++x) {
            // The block spans three rows above the road to one below, and the westernmost free x
            // on the row wins.
            if (FreeBlock(x, y - TownRowsAbove, x + length - 1, y + TownRowsBelow)) return {x, y, length};
        }
    }
    return {};
}

void BuildScenarioWorld(const ScenarioRow& row, MapView* view) {
    SimReset();
    FillGameTables();
    PrepareScenarioView(view);
    SelectPlane(view, PlaneHeaven);
    // The seed and the difficulty are set before NewWorld, so the world follows from the row
    // alone.
    RandomSetSeed(row.seed);
    Difficulty = row.difficulty;
    NewWorld();
    SelectPlane(view, PlaneHell);
    LayTown(view, row.hellLots);
    // Heaven is laid last, so it is the plane left selected in `view`.
    SelectPlane(view, PlaneHeaven);
    LayTown(view, row.heavenLots);

    // Each copy takes at most size - 1 bytes, so longer texts are cut and the last byte is left
    // alone.
    std::strncpy(Scenario.Title, row.title, sizeof Scenario.Title - 1);
    std::strncpy(Scenario.Description, row.description, sizeof Scenario.Description - 1);
    std::strncpy(Scenario.ButtonLabel, row.button, sizeof Scenario.ButtonLabel - 1);
    std::strncpy(Scenario.ScenarioCommands, row.script, sizeof Scenario.ScenarioCommands - 1);
    ScenarioCommandPosition = 0;
    ScenarioWaitCounter = 0;
    BadThingsOption = 1;
}
