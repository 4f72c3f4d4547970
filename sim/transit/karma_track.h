// The karma track of the Karma plane: the shapes of its pieces, the networks
// that join karma portals and karma stations (traced again whenever the track
// changed), the count of track each anchor of Hell and Heaven holds up, and
// the removal of track no anchor holds any more: at once when an anchor is
// demolished, and one dead-end piece a year.
//
// Karma cells carry the trace state beside genus and species: bit 15
// visited by the current trace or route search, bits 11-14 the network id,
// bit 10 on a train's route, bits 8-9 the index into DirectionTable of the
// route's next step (sim/transit/trains.h), bit 5 the stray-track walk's mark.
// Neighbours off the map read as empty cells everywhere here.
//
// A station's hook-up lives in the "HookedUp" byte of its tile record in the
// realm where it was built: bit 0 a trace reached it, bit 4 from a portal,
// bit 5 from another station.
#pragma once

#include <cstdint>

#include "sim/world/world_model.h"

struct Window;
struct MapView;

// Karma cells by position.
inline MapCell& Karma(int x, int y) { return KarmaCells[y * MapSize + x]; }
// A track piece stands at (x, y); off the map reads as empty.
inline bool IsTrack(int x, int y) { return OnMap(x, y) && GenusOf(Karma(x, y)) == GenusTrack; }
// The owner of a Karma cell: a part leads back to its owner (false when the
// link leaves the map); every other cell owns itself.
bool KarmaOwner(int x, int y, int* ox, int* oy);
// The genus of the structure covering a Karma cell (0 for a part whose link
// leaves the map).
int KarmaOwnerGenus(int x, int y);

// Karma cell fields of the trace and the routes.
enum : uint32_t {
    KarmaRouteDirShift = 8,
    KarmaRouteDirMask = 3u << 8,
    KarmaOnRoute = 1u << 10,
    KarmaNetworkShift = 11,
    KarmaNetworkMask = 0xFu << 11,
    KarmaVisited = 1u << 15,
    KarmaStrayMark = 1u << 5,
};
enum { NetworkCount = 16 };

// HookedUp bits of a station's tile record.
enum : uint8_t {
    HookedTraced = 1u << 0,
    HookedFromPortal = 1u << 4,
    HookedFromStation = 1u << 5,
};
// The source bits a trace passes to the stations it reaches.
enum : uint32_t { TraceFromPortal = 0x10, TraceFromStation = 0x20, TraceReachedStation = 1 };

// One neighbour of a cell as traces and routes try it, with the index it is
// known by in the route marks.
struct TrackDirection {
    int8_t dx, dy;
    uint8_t index;
};

struct KarmaTrackState {
    TrackDirection DirectionTable[4] = {{-1, 0, 0}, {1, 0, 1}, {0, -1, 2}, {0, 1, 3}};
};
extern KarmaTrackState KarmaTrack;

// The order in which traces and routes try the four neighbours of a cell.
// A new world sets {-1, 0, 0}, {+1, 0, 1}, {0, -1, 2}, {0, +1, 3}; saved
// with the game.
inline TrackDirection (&DirectionTable)[4] = KarmaTrack.DirectionTable;
// Route and trace steps are taken by the table entry whose position is the
// two-bit direction index stored in a cell.
enum { TrackDirectionNone = -1 };

// The north-view shape (0..10) of a track cell's species as tiled for
// TileOrientation; species 0, 7 and 10 and above are unchanged.
int TrackShapeForNorth(int species);
// False for the straight pieces 0 and 7, true for every other species.
bool IsTrackBend(int species);

// Retraces every network from scratch: hook-ups, network ids, the anchors'
// counts, the stations' alerts, and the trains' busy networks cleared.
// Works on the planes' grids; the caller's plane stays selected.
void TraceAllNetworks();
// For each entry in order, nine times in ten swaps it with a random entry.
void ShuffleDirections();
// The trace from (x, y) with network id n; `bits` are the source bits
// passed on to every station reached, `direction` a DirectionTable position
// or TrackDirectionNone. Returns the source bits with bit 0 when a station
// was reached and bit 4 when a portal was, plus what the stations reached
// reported.
uint32_t TraceTrack(int x, int y, int n, uint32_t bits, int direction);
// Hooks up the station covering Karma cell (x, y) with `bits`; 0 when it
// had been reached before, else its old HookedUp value | bits.
uint32_t LinkStation(int x, int y, uint32_t bits);

// The Karma track connected to (x, y) that no other anchor holds, counting
// (x, y) itself; with remove set those pieces are removed (rows and columns
// 0 and 99 never are). 0 when (x, y) of the Karma plane is not track.
int CountConnectedTrack(Window* window, MapView* view, int x, int y, int remove);
// The stray walk from (x, y) in direction (dx, dy) with preference
// (px, py): marks and counts the track it passes, at most 300 cells.
int MarkStrayTrack(int x, int y, int dx, int dy, int px, int py);
// 1 when the branch from junction (x, y) along s1 (then s2 at each step)
// reaches an anchor over unmarked track within 300 steps.
int TrackReachesAnchor(int x, int y, int s1x, int s1y, int s2x, int s2y, int px, int py);
// Stores in every anchor of the realm (plane 1 or 3) the track it holds.
void CountAnchorTrack(int plane);
// Removes the first dead-end piece with no anchor below it (rows and
// columns 1..98, x outer); at most one a call.
void PruneStrayTrack();
// Turns one Karma track cell back into an empty cell, clears the track
// shadow in both realms and re-picks the pieces around it.
void RemoveTrackPiece(int x, int y);
// Sets the alert of every station of the realm that no trace reached from
// a portal or another station; clears it for reached ones next to a road.
void RefreshStationAlerts(int plane);

// The direction table as a new world sets it.
void KarmaTrackReset();
