// What the structures within reach of a walked road tile do with the walking
// souls (WalkingSouls of sim/roads/road_segments.h): zones take temporary and
// permanent residents of their kinds, Training Centers permanent-bound souls
// to train, KStations souls bound for reincarnation, Gates souls bound for
// the other realm, Omnibolges and Love Domes a share of every class. What
// nothing takes goes to the realm's Limbos or is lost, leaving a lost-soul
// marker on the map. Also the bookkeeping that moves arrived souls from the
// on-their-way buckets to the placed ones.
//
// A deposit clears a class bit of the segment when that class of the walking
// souls reaches 0, and reports placed souls to the tracked-soul hooks while
// tracked souls walk on the segment.
#pragma once

#include <cstdint>

struct Window;
struct MapView;

// The class mask the zone building owned by (x, y) can still take; 0 when it
// is full.
uint16_t DepositIntoZone(int x, int y, uint32_t id, int species, uint16_t classes);
void DepositIntoTrainingCenter(int x, int y, uint32_t id);
void DepositIntoGate(int x, int y, uint32_t id);
// 0x4000 when the station still has room after taking all class-14 souls.
uint16_t DepositIntoKStation(int x, int y, uint32_t id);
// 0xFFFF, or 0 when it takes nothing.
uint16_t DepositIntoOmnibolge(int x, int y, uint32_t id);
// Puts up to n walking souls into the realm's Limbos; returns the number it
// planned to take.
uint32_t DepositIntoLimbos(uint32_t id, uint32_t n);
// n walking souls go to Limbo or are lost; the lost ones leave the marker of
// their largest group at (x, y).
void DropWalkingSouls(Window* window, MapView* view, int x, int y, uint32_t id, uint32_t n);
// Moves n souls of a class (0..13) from the destination table to the arrived
// counts of the on-their-way buckets.
void BookArrivedSouls(int cls, uint32_t n);
// Moves every arrived soul from the on-their-way buckets to the placed ones.
void SettleArrivedSouls();

enum { LostSoulMarkerCount = 9 };

struct SoulDepositsState {
    uint32_t OnTheirWayByKind[7];
    uint32_t OnTheirWayByGroup[16];
    uint8_t LostSoulMarkers[LostSoulMarkerCount];
};
extern SoulDepositsState SoulDeposits;

// The world's counts of souls on their way, by kind and by belief group.
inline uint32_t (&OnTheirWayByKind)[7] = SoulDeposits.OnTheirWayByKind;
inline uint32_t (&OnTheirWayByGroup)[16] = SoulDeposits.OnTheirWayByGroup;

// Actor slots of the lost-soul markers (0: none): groups 0..6 the kinds,
// 7 class 14 (KStation-bound), 8 class 15 (Gate-bound). A new world fills
// 0..7 with its eight road markers and 8 with its frame-37 marker.
inline uint8_t (&LostSoulMarkers)[LostSoulMarkerCount] = SoulDeposits.LostSoulMarkers;

// The counts and marker slots back to 0.
void SoulDepositsReset();
