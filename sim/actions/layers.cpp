/*
 * Hides and shows layers of the world by setting or clearing CellHidden on its cells and keeping
 * the planes' PlaneFlags in step. SetPlaneFlagBits writes the stored byte and copies it into any
 * view showing that plane. The cell accessors take no plane argument, so each walk of the map
 * comes after a SelectPlane.
 */
#include "sim/actions/layers.h"

#include <initializer_list>

#include "sim/world/world_model.h"

namespace {

// A zone cell is a zone's own cell or a part cell whose owner is a zone.
bool IsZoneCell(int x, int y) {
    const int g = GetGenus(x, y);
    return IsZoneGenus(g) || (g == GenusPart && IsZoneGenus(GetOwnerGenus(x, y)));
}

void MarkHidden(int x, int y, int hide) {
    if (hide) CellSetBits(x, y, CellHidden);
    else CellClearBits(x, y, CellHidden);
}

}  // namespace

// Planes outside Hell to Heaven are ignored. For example, flags 0x05 with mask 0x04 and on = 0
// give 0x01.
void SetPlaneFlagBits(MapView* view, int plane, unsigned mask, int on) {
    if (plane < PlaneHell || plane > PlaneHeaven) return;
    uint8_t flags = PlaneFlagsOf(plane);
    flags = static_cast<uint8_t>(on ? (flags | mask) : (flags & ~mask));
    StoredPlaneFlags[plane] = flags;
    // Both the selected view and `view` receive the new byte when they show this plane.
    for (MapView* v : {SelectedView(), view}) {
        if (v != nullptr && v->plane == plane) v->planeFlags = static_cast<int8_t>(flags);
    }
}

// Any realm other than Hell or Heaven is ignored, and then no plane is selected.
void HideRealmZones(MapView* view, int realm, int hide) {
    if (realm != PlaneHell && realm != PlaneHeaven) return;
    SelectPlane(view, realm);
    SetPlaneFlagBits(view, realm, PlaneBuildingsShown, !hide);
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            if (IsZoneCell(x, y)) MarkHidden(x, y, hide);
        }
    }
}

// Every cell on the Karma plane that is not bare land is hidden or shown. Then the flags are set,
// and Hell is left selected.
void HideKarmaLayer(MapView* view, int hide) {
    SelectPlane(view, PlaneKarma);
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            if (GetGenus(x, y) != GenusLand) MarkHidden(x, y, hide);
        }
    }
    SetPlaneFlagBits(view, PlaneKarma, PlaneBuildingsShown, !hide);
    SetPlaneFlagBits(view, PlaneHeaven, PlaneKarmaHidden, hide);
    SetPlaneFlagBits(view, PlaneHell, PlaneKarmaHidden, hide);
    SelectPlane(view, PlaneHell);
}
