/*
 * Tests the Karma-plane train code on small track worlds built with the TrackWorld fixture.
 * RouteTrain marks a route from a station's exit to a portal or another station. DispatchTrain
 * picks the next station after DispatchCursor and spawns its cars. Ticking the Karma plane runs
 * those cars until the trip is booked into TripHistory and AverageTripTime. Most tests start from
 * PortalLineStation and check cars, counters and route bits before and after RunTrains. The last
 * tests call the frame and trip-time helpers directly, setting TileOrientation for each view.
 * TripHistory[15] is the newest trip.
 */
#include "sim/transit/trains.h"

#include "sim/numbers/random.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/sim/track_world.h"

namespace {

class TrainsTest : public TrackWorld {
  protected:
    // The portal at (10, 22) (x 10..12, y 20..22), seven pieces of track
    // (13..19, 21), a Hell station of `type` owned by (20, 22), traced.
    void PortalLineStation(int type = 0) {
        PlacePortal(10, 22);
        PlaceStation(20, 22, type, PlaneHell);
        LayTrackLine(13, 21, 19, 21);
        // Traced here so the station's hook-up byte is set before any dispatch. Tests that need
        // dirty or untraced track lay their world by hand.
        TraceAllNetworks();
    }

    // Ticks the Karma plane until no train car is left (at most n ticks).
    int RunTrains(int n = 400) {
        for (int i = 0; i < n; ++i) {
            if (LiveActors(ActorTrainCar) == 0) return i;
            Tick(PlaneKarma);
        }
        return n;
    }
};

// ---------------------------------------------------------------- routes

TEST_F(TrainsTest, RouteLeadsFromTheExitToThePortal) {
    PortalLineStation();
    // RouteTrain returns 1 when it finds a destination. It starts from the track piece beside the
    // station and is given the station's hook-up flags and owner cell.
    EXPECT_EQ(RouteTrain(19, 21, HookedTraced | HookedFromPortal, TrackDirectionNone, 20, 22), 1);
    int ex, ey;
    // FollowRoute walks the marked directions and reports the last cell. (12, 21) lies in the
    // portal's footprint on the line's row.
    FollowRoute(19, 21, &ex, &ey);
    EXPECT_EQ(ex, 12);
    EXPECT_EQ(ey, 21);
    for (int x = 13; x <= 19; ++x) EXPECT_NE(KarmaAt(x, 21) & KarmaOnRoute, 0u) << x;
}

TEST_F(TrainsTest, RouteFindsThePortalThroughBranchesAndDeadEnds) {
    PlacePortal(10, 42);
    PlaceStation(40, 22, 1, PlaneHeaven);
    LayTrackLine(23, 10, 23, 42);   // a trunk with dead ends at both ends
    LayTrackLine(13, 41, 22, 41);   // to the portal's ring
    LayTrackLine(24, 21, 39, 21);   // to the station
    LayTrackLine(31, 12, 31, 20);   // a spur to nowhere
    LayTrackLine(32, 12, 34, 12);
    TraceAllNetworks();
    ASSERT_NE(HookedUp(40, 22), 0);
    for (int seed = 1; seed <= 6; ++seed) {
        RandomSetSeed(seed);
        ShuffleDirections();
        // Route bits and visited bits from the previous seed are cleared so each search starts
        // fresh.
        ClearRoute(NetworkAt(39, 21));
        for (MapCell& w : KarmaCells) w &= ~KarmaVisited;
        ASSERT_EQ(RouteTrain(39, 21, HookedUp(40, 22), TrackDirectionNone, 40, 22), 1) << seed;
        int ex, ey;
        FollowRoute(39, 21, &ex, &ey);
        EXPECT_GE(ex, 10);
        EXPECT_LE(ex, 12);
        EXPECT_GE(ey, 40);
        EXPECT_LE(ey, 42) << seed;
    }
}

// Without a portal there is nowhere to go. The search returns 0 and leaves no route bit at its
// start.
TEST_F(TrainsTest, NoRouteWithoutADestination) {
    PlaceStation(20, 22, 0, PlaneHell);
    LayTrackLine(13, 21, 19, 21);
    EXPECT_EQ(RouteTrain(19, 21, HookedTraced | HookedFromPortal, TrackDirectionNone, 20, 22), 0);
    EXPECT_EQ(KarmaAt(19, 21) & KarmaOnRoute, 0u);
}

// ---------------------------------------------------------------- dispatch and the trip

TEST_F(TrainsTest, TrainRunsToThePortalAndBooksItsTrip) {
    // Kind 0 sends TrainKinds[0].carCount cars, one running train and one busy network. It moves
    // the cursor to the station's owner cell and clears every visited bit after its search.
    PortalLineStation(0);
    SelectPlane(&view_, PlaneKarma);
    DispatchTrain();
    EXPECT_EQ(LiveActors(ActorTrainCar), TrainKinds[0].carCount);
    EXPECT_EQ(RoamingActors, TrainKinds[0].carCount);
    EXPECT_EQ(TrainsRunning, 1);
    EXPECT_EQ(BusyNetworks, 1u);
    EXPECT_EQ(DispatchCursor.x, 20);
    EXPECT_EQ(DispatchCursor.y, 22);
    for (MapCell w : KarmaCells) EXPECT_EQ(w & KarmaVisited, 0u);
    // Slot 0 is skipped. Each car starts at (20, 21) heading -x toward the track, showing one of
    // the six frames from 13.
    for (int slot = 1; slot < ActorCount; ++slot) {
        const Actor& a = Actors[slot];
        if (a.kind != ActorTrainCar) continue;
        EXPECT_EQ(a.x, 20);
        EXPECT_EQ(a.y, 21);
        EXPECT_EQ(a.dx, -1);
        EXPECT_EQ(a.plane, PlaneKarma);
        EXPECT_EQ(a.redrawMask, 0x60000);
        EXPECT_GE(a.shownFrame, 13);
        EXPECT_LT(a.shownFrame, 19);
    }

    EXPECT_LT(RunTrains(), 400);
    // The first car stepped onto six more pieces after the exit.
    EXPECT_EQ(AverageTripTime, 6);
    EXPECT_EQ(TripHistory[15], 6);
    EXPECT_EQ(TrainsRunning, 0);
    EXPECT_EQ(BusyNetworks, 0u);
    EXPECT_EQ(RoamingActors, 0);
    // Route and direction bits along the line are cleared once the trip ends, so the network can
    // route again.
    for (int x = 13; x <= 19; ++x) EXPECT_EQ(KarmaAt(x, 21) & (KarmaOnRoute | KarmaRouteDirMask), 0u) << x;
    // The portal turns its wheel.
    bool animated = false;
    for (const TileAnimation& t : TileAnimations) {
        animated = animated || (t.plane == PlaneKarma && t.x == 10 && t.y == 22 && t.count == 3);
    }
    EXPECT_TRUE(animated);
}

// Kind 1 has a single car. With one station, each dispatch picks it again, so three trips fill the
// three newest history slots with 6.
TEST_F(TrainsTest, OneStationSendsTrainAfterTrainAndTheAverageMoves) {
    PortalLineStation(1);
    for (int i = 0; i < 3; ++i) {
        SelectPlane(&view_, PlaneKarma);
        DispatchTrain();
        ASSERT_EQ(LiveActors(ActorTrainCar), 1) << i;
        EXPECT_EQ(DispatchCursor.x, 20);
        RunTrains();
    }
    EXPECT_EQ(TripHistory[13], 6);
    EXPECT_EQ(TripHistory[14], 6);
    EXPECT_EQ(TripHistory[15], 6);
    EXPECT_EQ(AverageTripTime, 6);
}

// SetUp is rerun for each case so one case's damage does not carry into the next. A failed
// dispatch must leave the car count, TrainsRunning and BusyNetworks unchanged.
TEST_F(TrainsTest, NoTrainFromAStationThatCannotSendOne) {
    struct Case {
        const char* name;
        void (*spoil)(MapView* view);
    };
    const Case cases[] = {
        {"frozen", [](MapView*) { HellCells[22 * MapSize + 20] |= CellFrozen; }},
        {"not hooked up", [](MapView*) { HellTiles[22 * MapSize + 20].bytes[KStationHookedUp] = 0; }},
        {"buildings hidden",
         [](MapView* view) {
             SelectPlane(view, PlaneKarma);
             view->planeFlags = static_cast<int8_t>(view->planeFlags & ~PlaneBuildingsShown);
         }},
        {"no stations counted", [](MapView*) { StationCount = 0; }},
        {"too few actor slots",
         [](MapView*) {
             // Only slots 1..3 are freed. That is one short for kind 0's three cars, given the
             // next test passes with four free slots.
             FillActorTable();
             for (int slot = 1; slot <= 3; ++slot) Actors[slot] = Actor{};
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        PortalLineStation(0);
        c.spoil(&view_);
        const int before = LiveActors(ActorTrainCar);
        SelectPlane(&view_, PlaneKarma);
        DispatchTrain();
        EXPECT_EQ(LiveActors(ActorTrainCar), before) << c.name;
        EXPECT_EQ(TrainsRunning, 0) << c.name;
        EXPECT_EQ(BusyNetworks, 0u) << c.name;
    }
}

TEST_F(TrainsTest, FourFreeSlotsAreEnoughForThreeCars) {
    PortalLineStation(0);
    FillActorTable();
    for (int slot = 1; slot <= 4; ++slot) Actors[slot] = Actor{};
    SelectPlane(&view_, PlaneKarma);
    DispatchTrain();
    EXPECT_EQ(LiveActors(ActorTrainCar), 3);
}

// The second dispatch finds the network busy. It adds no cars and no train.
TEST_F(TrainsTest, BusyNetworkGetsNoSecondTrain) {
    PortalLineStation(0);
    SelectPlane(&view_, PlaneKarma);
    DispatchTrain();
    DispatchTrain();
    EXPECT_EQ(LiveActors(ActorTrainCar), 3);
    EXPECT_EQ(TrainsRunning, 1);
}

// The Heaven station is reached only through the Hell station, so its hook-up says
// HookedFromStation. Its train runs back along x 23..29 and stops at (22, 21), beside the Hell
// station.
TEST_F(TrainsTest, StationReachedThroughAStationSendsItsTrainsToAnotherStation) {
    PlacePortal(10, 22);
    PlaceStation(20, 22, 0, PlaneHell);
    LayTrackLine(13, 21, 19, 21);
    PlaceStation(30, 22, 1, PlaneHeaven);
    LayTrackLine(23, 21, 29, 21);
    TraceAllNetworks();
    ASSERT_EQ(HookedUp(30, 22), HookedTraced | HookedFromStation);
    // The next station after the cursor is the Heaven one.
    DispatchCursor = {29, 22};
    SelectPlane(&view_, PlaneKarma);
    DispatchTrain();
    ASSERT_EQ(LiveActors(ActorTrainCar), 1);
    int ex, ey;
    FollowRoute(29, 21, &ex, &ey);
    EXPECT_EQ(ex, 22);
    EXPECT_EQ(ey, 21);
    RunTrains();
    // A trip that ended at a station is added to the next one.
    EXPECT_EQ(TripHistory[14], 0);
    EXPECT_EQ(TripHistory[15], 6);
    EXPECT_EQ(TrainsRunning, 0);
}

// Kind 2 has four cars. Only the trace inside DispatchTrain can have set the hook-up, and CurPlane
// must be Karma afterwards.
TEST_F(TrainsTest, DirtyTrackIsTracedBeforeTheDispatch) {
    PlacePortal(10, 22);
    PlaceStation(20, 22, 2, PlaneHell);
    LayTrackLine(13, 21, 19, 21);
    TrackDirty = 1;
    SelectPlane(&view_, PlaneKarma);
    DispatchTrain();
    EXPECT_EQ(TrackDirty, 0);
    EXPECT_EQ(HookedUp(20, 22), HookedTraced | HookedFromPortal);
    EXPECT_EQ(LiveActors(ActorTrainCar), 4);
    EXPECT_EQ(CurPlane, PlaneKarma);
}

// The last SimStep argument gates the dispatch: 0 sends nothing and 3 sends the train. The view's
// plane is Heaven again afterwards.
TEST_F(TrainsTest, SchedulerDispatchesEveryHalfSecondOfRunningTime) {
    PortalLineStation(0);
    SelectPlane(&view_, PlaneHeaven);
    HlAdvance(501);
    SimStep(nullptr, nullptr, nullptr, &view_, 0);
    EXPECT_EQ(LiveActors(ActorTrainCar), 0);   // paused
    SimStep(nullptr, nullptr, nullptr, &view_, 3);
    EXPECT_EQ(LiveActors(ActorTrainCar), 3);
    EXPECT_EQ(CurPlane, PlaneHeaven);
}

// Turning the piece at 15 into land cuts the route. The three steps taken are booked as a trip
// that missed, added to the newest slot instead of starting a new one.
TEST_F(TrainsTest, CarEndsWhereItsRouteLeavesTheTrack) {
    PortalLineStation(1);
    SelectPlane(&view_, PlaneKarma);
    DispatchTrain();
    // The track is cut under the running train: the car ends at the gap and
    // the trip counts as one that missed the portal.
    KarmaAt(15, 21) = (KarmaAt(15, 21) & ~CellGenusMask) | (static_cast<uint32_t>(GenusLand) << CellGenusShift);
    RunTrains();
    EXPECT_EQ(BusyNetworks, 0u);
    EXPECT_EQ(TrainsRunning, 0);
    EXPECT_EQ(TripHistory[14], 0);
    EXPECT_EQ(TripHistory[15], 3);
}

// ---------------------------------------------------------------- frames and trip times

TEST_F(TrainsTest, CarFramesByMotionTrainAndView) {
    // Fields are the view signs, the motion, the train kind, the car index, the next step and the
    // expected frame. The frame is the car's first frame plus its turned code minus one. For
    // example, kind 2 car 0 starts at 31, so code 7 gives 37.
    struct Case {
        int8_t xs, ys;
        int dx, dy, kind, car, ndx, ndy, frame;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 1, 0, 13},    // +x straight: code 7, folded into six frames
        {1, 1, 0, 1, 0, 0, 0, 1, 18},    // +y straight: code 12 -> 6
        {1, 1, 0, -1, 0, 1, 0, -1, 18},  // -y straight: code 6
        {1, 1, 1, 0, 2, 0, 1, 0, 37},    // twelve frames: code 7
        {1, 1, 1, 0, 2, 1, 0, 1, 43 + 3},  // +x turning +y: code 10 -> 4 on a six-frame car
        {1, 1, -1, 0, 1, 0, 0, 1, 23},   // -x turning +y: code 5
        {1, -1, 0, 1, 1, 0, 0, 1, 24},   // east: code 12 shows as 6
        {-1, -1, 1, 0, 1, 0, 1, 0, 19},  // south: code 7 shows as 1
        {-1, 1, 0, -1, 2, 0, -1, 0, 41},  // west: code 4 shows as 11
    };
    for (const Case& c : cases) {
        TileOrientation = {c.xs, c.ys};
        EXPECT_EQ(TrainCarFrame(c.dx, c.dy, c.kind, c.car, 0, c.ndx, c.ndy), c.frame)
            << int(c.xs) << "," << int(c.ys) << " (" << c.dx << "," << c.dy << ") kind " << c.kind << " car " << c.car;
    }
    // Without the next step the track shape gives it.
    TileOrientation = {1, 1};
    EXPECT_EQ(TrainCarFrame(1, 0, 0, 0, 0, 0, 0), 13);
    EXPECT_EQ(TrainCarFrame(0, 1, 1, 0, 7, 0, 0), 19 + 11);
    EXPECT_EQ(TrainCarFrame(1, 0, 1, 0, 2, 0, 0), 19 + 9);   // bend 2: on to +y
}

// Each table gives TrainFrameByView's code for codes 1..12 in one orientation. Codes outside
// 1..12, such as 0 and 13, pass through unchanged.
TEST_F(TrainsTest, FrameCodesTurnWithTheView) {
    const int north[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const int east[12] = {1, 4, 5, 2, 3, 12, 7, 10, 11, 8, 9, 6};
    const int south[12] = {7, 11, 10, 9, 8, 12, 1, 5, 4, 3, 2, 6};
    const int west[12] = {7, 9, 8, 11, 10, 6, 1, 3, 2, 5, 4, 12};
    struct View {
        int8_t xs, ys;
        const int* codes;
    };
    for (const View& v : {View{1, 1, north}, View{1, -1, east}, View{-1, -1, south}, View{-1, 1, west}}) {
        TileOrientation = {v.xs, v.ys};
        for (int code = 1; code <= 12; ++code) EXPECT_EQ(TrainFrameByView(code), v.codes[code - 1]) << code;
        EXPECT_EQ(TrainFrameByView(0), 0);
        EXPECT_EQ(TrainFrameByView(13), 13);
    }
}

TEST_F(TrainsTest, TripTimesAverageTheLastSixteen) {
    struct Step {
        int steps, reached, average;
    };
    const Step steps[] = {
        {10, 1, 10},   // only the newest
        {20, 1, 15},   // 10 and 20
        {5, 0, 17},    // (10 + 25) / 2: the station's trip joins the newest
        {0, 1, 12},    // clamped to 1: (10 + 25 + 1) / 3
        {900, 1, 134}, // clamped to 500: (10 + 25 + 1 + 500) / 4
    };
    for (const Step& s : steps) {
        RecordTripTime(s.steps, s.reached);
        EXPECT_EQ(AverageTripTime, s.average) << s.steps;
    }
    // Twenty trips push every earlier value out of the sixteen slots, so the average is exactly
    // 40.
    for (int i = 0; i < 20; ++i) RecordTripTime(40, 1);
    EXPECT_EQ(AverageTripTime, 40);
    // Two hundred missed trips of 500 would sum past 65535 in slot 15. The slot stops there.
    for (int i = 0; i < 200; ++i) RecordTripTime(500, 0);
    EXPECT_EQ(TripHistory[15], 65535);   // holds rather than wraps
}

// TrainsRunning is zeroed only when no actor is left on Karma. The car linked at (50, 50) keeps
// the count at 2 until it is unlinked.
TEST_F(TrainsTest, TrainCountIsResetWhenNoActorIsLeftOnKarma) {
    TrainsRunning = 2;
    const int slot = MvSpawnActor(50, 50, ActorTrainCar, 13, 0, 0, 1, 1, PlaneKarma, 128, 0x60000, 2, 0);
    SelectPlane(&view_, PlaneKarma);
    MvLinkActor(&view_, 50, 50, 1, slot, 1);
    ResetTrainCount();
    EXPECT_EQ(TrainsRunning, 2);
    MvLinkActor(&view_, 50, 50, 1, slot, 0);
    ResetTrainCount();
    EXPECT_EQ(TrainsRunning, 0);
}

}  // namespace
