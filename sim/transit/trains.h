// Karma trains: every 500 ms of running game time a hooked-up karma station
// sends a train of one to four car actors along routed track to a karma
// portal, or to another station when it was reached only through one. The
// route is written into the track cells (sim/transit/karma_track.h); each car
// follows it, and the first car measures the trip, whose running average
// the planet's yearly update reads.
#pragma once

#include <cstdint>

struct Window;
struct MapView;

// A station's tile.
struct DispatchPos {
    uint8_t x, y;
};

struct TrainsState {
    uint8_t StationCount = 0;
    DispatchPos DispatchCursor = {0, 0};
    uint8_t TrainsRunning = 0;
    uint32_t BusyNetworks = 0;
    uint16_t TripCounters[16];
    uint16_t TripHistory[16];
    uint16_t AverageTripTime = 100;
    uint32_t LastTrainSound = 0;
};
extern TrainsState Trains;

// Stations on the Karma plane: building adds one, demolition removes one.
inline uint8_t& StationCount = Trains.StationCount;
// The last station a train left from (not saved).
inline DispatchPos& DispatchCursor = Trains.DispatchCursor;
// Trains on their way.
inline uint8_t& TrainsRunning = Trains.TrainsRunning;
// Bit n set while a train runs on network n.
inline uint32_t& BusyNetworks = Trains.BusyNetworks;
// Steps of the first car of the train on each network.
inline uint16_t (&TripCounters)[16] = Trains.TripCounters;
// The last trip lengths (entry 15 the newest) and their running average
// (100 in a new world).
inline uint16_t (&TripHistory)[16] = Trains.TripHistory;
inline uint16_t& AverageTripTime = Trains.AverageTripTime;
// Clock of the last departure sound (not saved).
inline uint32_t& LastTrainSound = Trains.LastTrainSound;

// A car's kind of train by its frame: below 19 kind 0, below 31 kind 1,
// else kind 2.
int TrainKindOfFrame(int frame);

// Every 500 ms of running game time, Karma selected: retraces dirty track,
// picks the next station and an exit track beside it, routes and launches
// a train.
void DispatchTrain();
// Lays a route from exit track cell (x, y) of the station owned by
// (sx, sy); hooked is that station's HookedUp. 1 when a destination was
// found.
int RouteTrain(int x, int y, int hooked, int direction, int sx, int sy);
// The behaviour step of car `slot`, previously on (px, py), now on (x, y).
void TrainCarStep(Window* window, MapView* view, int px, int py, int x, int y, int slot, int frame);
// The frame of car c of a train of `kind` moving (dx, dy) whose next step
// is (ndx, ndy) ((0, 0): derived from the track shape).
int TrainCarFrame(int dx, int dy, int kind, int car, int shape, int ndx, int ndy);
// The frame of a car leaving (px, py) for exit cell (x, y).
int TrainExitFrame(int px, int py, int x, int y, int kind, int car);
// A direction code 1..12 turned for the orientation the pieces are laid in.
int TrainFrameByView(int code);
// Books a trip of `steps` (clamped to 1..500); a trip that ended at a
// station and not at a portal is added to the current one.
void RecordTripTime(int steps, int reached);
// Every track cell of the network loses its route and visited marks.
void ClearRoute(int network);
// Year end: the count of running trains back to 0 when no actor is drawn on
// the Karma plane.
void ResetTrainCount();

// Everything above back to a new world's values.
void TrainsReset();
