// The tracked souls' table: up to ten souls the player follows through the
// world. The table is world data the saved game stores; following the souls
// (the tick and the road code's hooks) and the Soulview that shows them
// reach the simulation through SimTracked (sim/seams/seams.h).
#pragma once

#include <cstdint>

// Where a tracked soul is.
enum : uint8_t {
    TrackedFree = 0,
    TrackedInZone = 1,
    TrackedWalking = 2,
    TrackedAtKStation = 3,
    TrackedLeftRealm = 4,
    TrackedAtGate = 5,
    TrackedTraining = 6,
    TrackedInDome = 7,
};

// One slot, fields in their stored order (37 bytes as saved: every field
// but the marker backdrop).
struct TrackedSoulSlot {
    uint8_t state;
    uint8_t markerShown;       // the map marker is on
    uint8_t pickedX, pickedY;  // the tile the player clicked
    uint8_t placeX, placeY;    // owner tile of the structure where the soul is
    uint8_t markerX, markerY;  // where the marker is drawn
    uint32_t seed;             // the soul's identity
    uint32_t permanent;        // 1 for a permanent resident
    uint8_t realm;             // 1 Hell, 3 Heaven
    uint8_t kind;              // zone kind of the building where it was picked
    uint8_t group;             // BeliefGroup
    uint32_t stay;             // remaining stay
    uint32_t segment;          // road segment it walks on, 0 none
    int8_t walkKind;           // 0..13 a destination class, 14 a KStation, 15 a Gate, -1 none
    uint32_t yearStamp;        // GameYear at the last change of place
    uint16_t stepCount;        // steps walked on the current segment
    uint8_t genus, species;    // of the place
    uint8_t markerBackdrop;    // not saved
    uint8_t stayClass;         // the bucket (2..31) the stay was drawn from
};
enum { TrackedSoulSlotCount = 10, TrackedSoulSlotBytes = 37, TrackedSoulsBlockBytes = 3 + 10 * 37 };

struct TrackedSoulsState {
    uint8_t ShownSlot = 0;      // 0..9
    uint8_t UsedSlots = 0;      // slots whose state is not free
    uint8_t WalkingSlots = 0;   // slots in state 2
    TrackedSoulSlot Slots[TrackedSoulSlotCount];
};
extern TrackedSoulsState TrackedSouls;

// Every slot free and the three counters 0 (a new world; the Soulview's own
// part of clearing is SimTracked.clear).
void TrackedSoulsReset();
