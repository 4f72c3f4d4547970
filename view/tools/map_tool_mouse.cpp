#include "view/tools/map_tool_mouse.h"

#include "sim/seams/seams.h"
#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "sim/world/world_model.h"
#include "view/tools/line_tools.h"
#include "view/tools/tool_state.h"
#include "view/tools/zoning.h"

namespace {

enum { NukeEffects = DemolishSound | DemolishExplode, NukeMode = 0 };

// The species a pick becomes in Hell: the realms' variants lie one row on
// (two species for the Gates, whose species also count open and closed).
int RealmSpecies(int genus, int species) {
    if (CurPlane != PlaneHell) return species;
    switch (genus) {
    case GenusGate: return species + 2;
    case GenusTopia:
    case GenusTraining:
    case GenusPort:
    case GenusBank:
    case GenusSiphon: return species + 1;
    default: return species;
    }
}

// Everything but zoning and the lines: nothing while dragging; the nuke
// acts on the press and on every move too.
int ActAtTile(Window* window, MapView* view, int sx, int sy, int px, int py, int cx, int cy, int tool) {
    if (tool < 0) {
        ZoneRect(window, view, sx, sy, sx, sy, ZoneErase, -tool);
        return 0;
    }
    const bool release = cx < 0;
    const int x = release ? -1 - cx : cx;
    if (tool != ToolNuke && !release) return cx != px || cy != py ? 1 : 0;
    ZoneRect(window, view, sx, sy, sx, sy, ZoneErase, tool);
    if (!OnMap(x, cy)) return 0;
    if (tool == ToolNuke) {
        SimDemolition.destroyStructureAt(window, view, x, cy, NukeEffects, NukeMode);
        return 1;
    }
    if (IsChooserTool(tool)) PlaceToolStructure(window, view, x, cy);
    return 1;
}

}  // namespace

bool PlaceToolStructure(Window* window, MapView* view, int x, int y) {
    if (CurrentTool != ToolSiphonsBanks && !ToolState.ToolChosen) {
        SimAudio.playSound(SoundRefusal, 2);
        return false;
    }
    return BuildStructure(window, view, ToolGenus, RealmSpecies(ToolGenus, ToolSpecies), ToolSize, x, y, true,
                          false);
}

int MapToolMouse(Window* window, MapView* view, int sx, int sy, int px, int py, int cx, int cy, int tool) {
    const int kind = tool < 0 ? -tool : tool;
    if (kind >= 1 && kind <= ToolLastZoning) return ZoningDrag(window, view, sx, sy, px, py, cx, cy, tool);
    if (kind == ToolRoads) return RoadDrag(window, view, sx, sy, px, py, cx, cy, tool);
    if (kind == ToolTrack) return TrackDrag(window, view, sx, sy, px, py, cx, cy, tool);
    return ActAtTile(window, view, sx, sy, px, py, cx, cy, tool);
}
