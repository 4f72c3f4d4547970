/*
 * Reshapes a generated world's planes around fixed lesson tiles. Each public routine first takes
 * off the Karma-plane portals whose square reaches into its area, then resets the area's cells to
 * bare land, and then writes water, portal or rock footprints over them. SelectPlane decides which
 * plane the cell accessors (CellAt, TileAt, GetGenus, PlaceFootprint) touch, so it is called
 * before every batch of writes. Water and portals are followed by a retiling of water and a new
 * vibes field on the realm planes they change.
 */
#include "tools/scenarios/lesson_land.h"

#include <cstring>
#include <initializer_list>

#include "sim/structures/auto_tiling.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/zones/vibes.h"

namespace {

const int PortalSide = 3;

void ClearRecord(int x, int y) { std::memset(TileAt(x, y)->bytes, 0, sizeof(TileRecord)); }

// One cell back to undeveloped land of its plane.
void MakeLand(int plane, int x, int y) {
    *CellAt(x, y) &= CellTrackShadow;
    SetGenus(x, y, GenusLand);
    SetSlice(x, y, 1);
    SetSpecies(x, y, plane == PlaneKarma ? 1 : 0);
    if (plane != PlaneKarma) ClearRecord(x, y);
}

// Inclusive intervals on both axes, so rectangles that only share an edge still count. For
// example, the square 82..84 x 94..96 overlaps 70..98 x 78..98.
bool Overlaps(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2) {
    return ax1 <= bx2 && bx1 <= ax2 && ay1 <= by2 && by1 <= ay2;
}

// The portals of the Karma plane whose square reaches into the rectangle,
// taken off all three planes.
void RemovePortals(MapView* view, int x1, int y1, int x2, int y2) {
    SelectPlane(view, PlaneKarma);
    // At most 64 owners are collected. Any further portals are skipped and stay in place.
    int owners[64][2];
    int count = 0;
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            // Only a footprint's owner cell carries its genus; its square
            // lies towards +x and -y.
            if (GetGenus(x, y) != GenusPortal || count == 64) continue;
            if (Overlaps(x, y - PortalSide + 1, x + PortalSide - 1, y, x1, y1, x2, y2)) {
                owners[count][0] = x;
                owners[count][1] = y;
                ++count;
            }
        }
    }
    // Every portal found on Karma is cleared from the same cells on all three planes.
    for (int plane : {PlaneKarma, PlaneHell, PlaneHeaven}) {
        SelectPlane(view, plane);
        for (int i = 0; i < count; ++i) {
            for (int x = owners[i][0]; x < owners[i][0] + PortalSide; ++x) {
                for (int y = owners[i][1] - PortalSide + 1; y <= owners[i][1]; ++y) {
                    if (OnMap(x, y)) MakeLand(plane, x, y);
                }
            }
        }
    }
}

void Relay(MapView* view, int plane) {
    SelectPlane(view, plane);
    RetileAllWater();
    ComputeVibesField();
}

}  // namespace

void LessonClearLand(MapView* view, int plane, int x1, int y1, int x2, int y2) {
    RemovePortals(view, x1, y1, x2, y2);
    SelectPlane(view, plane);
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (OnMap(x, y)) MakeLand(plane, x, y);
        }
    }
    // Only the plane that was changed gets its shores and vibes redone.
    Relay(view, plane);
}

void LessonLayWater(MapView* view, int plane, int x1, int y1, int x2, int y2) {
    RemovePortals(view, x1, y1, x2, y2);
    SelectPlane(view, plane);
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (!OnMap(x, y)) continue;
            MakeLand(plane, x, y);
            PlaceFootprint(x, y, GenusWater, RealmWaterBase, 1, true);
            // This zeroes byte 1 of the tile record that PlaceFootprint just wrote.
            TileAt(x, y)->bytes[1] = 0;
        }
    }
    Relay(view, plane);
}

void LessonPlacePortal(MapView* view, int x, int y) {
    const int x2 = x + PortalSide - 1, y1 = y - PortalSide + 1;
    RemovePortals(view, x, y1, x2, y);
    for (int plane : {PlaneKarma, PlaneHeaven, PlaneHell}) {
        SelectPlane(view, plane);
        for (int cy = y1; cy <= y; ++cy) {
            for (int cx = x; cx <= x2; ++cx) {
                if (OnMap(cx, cy)) MakeLand(plane, cx, cy);
            }
        }
    }
    // The portal's footprint differs by plane: species 0 on Karma, 3 on Heaven and 4 on Hell.
    // Karma is not relaid afterwards.
    SelectPlane(view, PlaneKarma);
    PlaceFootprint(x, y, GenusPortal, 0, PortalSide, false);
    SelectPlane(view, PlaneHeaven);
    PlaceFootprint(x, y, GenusPortal, 3, PortalSide, true);
    SelectPlane(view, PlaneHell);
    PlaceFootprint(x, y, GenusPortal, 4, PortalSide, true);
    Relay(view, PlaneHeaven);
    Relay(view, PlaneHell);
}

void LessonPlaceRock(MapView* view, int plane, int x, int y, int species) {
    // Portals are removed before the OnMap check, so an off-map cell leaves the map untouched. The
    // shores and vibes are not redone here.
    RemovePortals(view, x, y, x, y);
    SelectPlane(view, plane);
    if (!OnMap(x, y)) return;
    MakeLand(plane, x, y);
    PlaceFootprint(x, y, GenusRock, species, 1, false);
}
