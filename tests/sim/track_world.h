// A fresh world for the tests of the karma track, the trains and the
// actors: the simulation reset, the game tables filled, the Karma plane
// empty (land species 1) and both realms undeveloped land, the actor steps
// installed, a view facing north with the Karma plane selected, and
// recorders on the painting, sound and demolition seams.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/headless.h"
#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/tile_animations.h"
#include "sim/seams/seams.h"
#include "sim/sim_reset.h"
#include "sim/structures/auto_tiling.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/trains.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "tests/sim/harness/sim_harness.h"

struct RedrawCall {
    int plane, x, y, side, slot;
};
struct DemolishCall {
    int plane, x, y, effects, mode;
};

class TrackWorld : public ::testing::Test {
  protected:
    MapView view_{};

    static inline TrackWorld* Current = nullptr;
    std::vector<RedrawCall> redraws_;
    std::vector<DemolishCall> demolitions_;
    std::vector<uint32_t> sounds_;
    std::vector<uint32_t> music_;
    int microviewRefreshes_ = 0;

    void SetUp() override {
        Current = this;
        HlReset();
        SimReset();
        ActorsReset();
        ActorKindStepsReset();
        InstallActorSteps();
        TileAnimationsReset();
        FillGameTables();
        TileOrientation = {1, 1};

        std::memset(&view_, 0, sizeof view_);
        view_.width = view_.height = MapSize;
        view_.tileWidth = 32;
        view_.tileHeight = 16;
        view_.xSign = view_.ySign = 1;
        view_.redrawActorX = view_.redrawActorY = -1;
        view_.redrawGenusMask = -1;
        view_.planeFlags = static_cast<int8_t>(PlaneFlagsNewWorld);

        for (int plane : {PlaneHell, PlaneHeaven, PlaneKarma}) {
            SelectPlane(&view_, plane);
            HarnessClearToLand();
        }

        SimMapPaint.redrawCell = [](MapView*, Window*, int x, int y, int side, int slot, int, int, int) {
            Current->redraws_.push_back({CurPlane, x, y, side, slot});
        };
        SimAudio.playSound = [](uint32_t id, int) { Current->sounds_.push_back(id); };
        SimAudio.playMusicTrack = [](uint32_t id) { Current->music_.push_back(id); };
        SimDemolition.destroyStructureAt = [](Window*, MapView*, int x, int y, int effects, int mode) {
            Current->demolitions_.push_back({CurPlane, x, y, effects, mode});
        };
        SimWindows.microviewRefresh = [](MapView*) { ++Current->microviewRefreshes_; };
    }

    void TearDown() override {
        SimSeamsReset();
        ActorKindStepsReset();
        Current = nullptr;
    }

    // ------------------------------------------------------------ laying the planes

    static MapCell& KarmaAt(int x, int y) { return KarmaCells[y * MapSize + x]; }
    static int KarmaGenus(int x, int y) { return static_cast<int>(KarmaAt(x, y) >> CellGenusShift); }
    static int NetworkAt(int x, int y) { return static_cast<int>((KarmaAt(x, y) & KarmaNetworkMask) >> KarmaNetworkShift); }
    static int RouteDirAt(int x, int y) { return static_cast<int>((KarmaAt(x, y) & KarmaRouteDirMask) >> KarmaRouteDirShift); }

    // Lays track on the Karma plane from a picture: '#' track, anything else
    // leaves the cell; row r is y = top + r, column c is x = left + c. The
    // pieces are then picked from their neighbours.
    void LayTrack(int left, int top, const std::vector<std::string>& rows) {
        const int caller = CurPlane;
        SelectPlane(&view_, PlaneKarma);
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] != '#') continue;
                const int x = left + static_cast<int>(c), y = top + static_cast<int>(r);
                PlaceFootprint(x, y, GenusTrack, 0, 1, false);
            }
        }
        RetileTrack();
        SelectPlane(&view_, caller);
    }
    void LayTrackLine(int x1, int y1, int x2, int y2) {
        const int caller = CurPlane;
        SelectPlane(&view_, PlaneKarma);
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
            for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) PlaceFootprint(x, y, GenusTrack, 0, 1, false);
        }
        RetileTrack();
        SelectPlane(&view_, caller);
    }
    void RetileTrack() {
        for (int x = 0; x < MapSize; ++x) {
            for (int y = 0; y < MapSize; ++y) {
                if (GetGenus(x, y) == GenusTrack) AutoTileRoadOrTrack(x, y, 0, 0, 0);
            }
        }
    }

    // A karma station of `type` owned by (x, y) on the Karma plane and in the
    // realm it was built in, as the building routine leaves it: not hooked
    // up, its alert set.
    void PlaceStation(int x, int y, int type, int realm) {
        const int caller = CurPlane;
        SelectPlane(&view_, PlaneKarma);
        PlaceFootprint(x, y, GenusKStation, type, 3, false);
        SelectPlane(&view_, realm);
        for (int px = x; px < x + 3; ++px) {
            for (int py = y - 2; py <= y; ++py) std::memset(TileAt(px, py)->bytes, 0, sizeof(TileRecord));
        }
        PlaceFootprint(x, y, GenusKStation, type * 2 + (realm == PlaneHeaven ? 4 : 5), 3, true);
        TileAt(x, y)->bytes[KStationType] = static_cast<uint8_t>(type);
        CellSetBits(x, y, CellAlert);
        SelectPlane(&view_, caller);
        ++StationCount;
    }
    static uint8_t HookedUp(int x, int y) {
        const int i = y * MapSize + x;
        if ((HellCells[i] >> CellGenusShift) == GenusKStation) return HellTiles[i].bytes[KStationHookedUp];
        return HeavenTiles[i].bytes[KStationHookedUp];
    }
    // A karma portal owned by (x, y) on the Karma plane and both realms.
    void PlacePortal(int x, int y) {
        const int caller = CurPlane;
        SelectPlane(&view_, PlaneKarma);
        PlaceFootprint(x, y, GenusPortal, 0, 3, false);
        SelectPlane(&view_, PlaneHell);
        PlaceFootprint(x, y, GenusPortal, 4, 3, true);
        SelectPlane(&view_, PlaneHeaven);
        PlaceFootprint(x, y, GenusPortal, 3, 3, true);
        SelectPlane(&view_, caller);
    }
    // A track anchor in a realm.
    void PlaceAnchor(int x, int y, int realm) {
        const int caller = CurPlane;
        SelectPlane(&view_, realm);
        PlaceFootprint(x, y, GenusTrack, realm == PlaneHell ? 12 : 11, 1, true);
        SelectPlane(&view_, caller);
    }
    static uint8_t AnchorPieces(int x, int y, int realm) {
        return (realm == PlaneHell ? HellTiles : HeavenTiles)[y * MapSize + x].bytes[TrackAnchorPieces];
    }

    // Follows the route marks from (x, y); returns the cell reached that is
    // no longer track (or (-1, -1) after 10,000 steps).
    static void FollowRoute(int x, int y, int* ex, int* ey) {
        for (int i = 0; i < MapTiles; ++i) {
            if (!OnMap(x, y) || KarmaGenus(x, y) != GenusTrack) {
                *ex = x;
                *ey = y;
                return;
            }
            const TrackDirection& d = DirectionTable[RouteDirAt(x, y)];
            x += d.dx;
            y += d.dy;
        }
        *ex = *ey = -1;
    }

    // ------------------------------------------------------------ actors

    static int LiveActors(int kind) {
        int n = 0;
        for (int slot = 1; slot < ActorCount; ++slot) n += Actors[slot].kind == kind ? 1 : 0;
        return n;
    }
    // Fills every free actor slot with a parked marker.
    static void FillActorTable() {
        while (MvSpawnActor(-1, -1, ActorMarker, 35, 0, 0, 99, 1, ActorPlaneParked, 0, -1, 2, 1) != ActorSlotNone) {
        }
    }
    // One 125 ms tick of a plane, as the frame update runs it.
    void Tick(int plane, int running = 1) {
        const int caller = CurPlane;
        SelectPlane(&view_, plane);
        MvAnimateActors(nullptr, &view_, plane, running);
        SelectPlane(&view_, caller);
    }
};
