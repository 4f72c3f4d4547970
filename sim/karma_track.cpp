/*
 * Defines the four-entry direction table and the track routines, which change no state and return
 * fixed results: TraceTrack hands its bits back, the counts and LinkStation give 0, and a north
 * track shape is the species number itself.
 */
#include "sim/karma_track.h"

// Four unit steps, each carrying its own position 0..3 as its third value.
TrackDirection DirectionTable[4] = {{-1, 0, 0}, {1, 0, 1}, {0, -1, 2}, {0, 1, 3}};

int TrackShapeForNorth(int species) { return species; }
bool IsTrackBend(int species) { return species != 0 && species != 7; }
void TraceAllNetworks() {}
void ShuffleDirections() {}
uint32_t TraceTrack(int, int, int, uint32_t bits, int) { return bits; }
uint32_t LinkStation(int, int, uint32_t) { return 0; }
int CountConnectedTrack(Window*, MapView*, int, int, int) { return 0; }
int MarkStrayTrack(int, int, int, int, int, int) { return 0; }
int TrackReachesAnchor(int, int, int, int, int, int, int, int) { return 0; }
void CountAnchorTrack(int) {}
void PruneStrayTrack() {}
void RemoveTrackPiece(int, int) {}
void RefreshStationAlerts(int) {}
void KarmaTrackReset() {}
