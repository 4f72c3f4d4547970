#include "view/tools/layers.h"

#include <initializer_list>

#include "sim/world/world_model.h"
#include "view/map_view.h"

namespace {

bool IsZoneCell(int x, int y) {
    const int g = GetGenus(x, y);
    return IsZoneGenus(g) || (g == GenusPart && IsZoneGenus(GetOwnerGenus(x, y)));
}

void MarkHidden(int x, int y, int hide) {
    if (hide) CellSetBits(x, y, CellHidden);
    else CellClearBits(x, y, CellHidden);
}

}  // namespace

void SetPlaneFlagBits(int plane, unsigned mask, int on) {
    if (plane < PlaneHell || plane > PlaneHeaven) return;
    uint8_t flags = PlaneFlagsOf(plane);
    flags = static_cast<uint8_t>(on ? (flags | mask) : (flags & ~mask));
    StoredPlaneFlags[plane] = flags;
    // A view that shows the plane holds its byte and stores it back when it
    // selects another plane.
    for (MapView* view : {SelectedView(), &MainView}) {
        if (view != nullptr && view->plane == plane) view->planeFlags = static_cast<int8_t>(flags);
    }
}

void ToggleLayer(int button, int hide) {
    switch (button) {
    case LayerHellButton:
    case LayerHeavenButton: {
        const int realm = button == LayerHellButton ? PlaneHell : PlaneHeaven;
        SelectPlane(&MainView, realm);
        SetPlaneFlagBits(realm, PlaneBuildingsShown, !hide);
        for (int y = 0; y < MapSize; ++y) {
            for (int x = 0; x < MapSize; ++x) {
                if (IsZoneCell(x, y)) MarkHidden(x, y, hide);
            }
        }
        return;
    }
    case LayerKarmaButton:
        SelectPlane(&MainView, PlaneKarma);
        for (int y = 0; y < MapSize; ++y) {
            for (int x = 0; x < MapSize; ++x) {
                if (GetGenus(x, y) != GenusLand) MarkHidden(x, y, hide);
            }
        }
        SetPlaneFlagBits(PlaneKarma, PlaneBuildingsShown, !hide);
        SetPlaneFlagBits(PlaneHeaven, PlaneKarmaHidden, hide);
        SetPlaneFlagBits(PlaneHell, PlaneKarmaHidden, hide);
        SelectPlane(&MainView, PlaneHell);
        return;
    default: return;
    }
}
