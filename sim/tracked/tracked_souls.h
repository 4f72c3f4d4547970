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

struct MapView;

// What following the souls reaches above the simulation: the Soulview's
// redraws and the pump that keeps the game alive during a visible step. The
// game installs the Soulview's routines and its pass pump (the one that
// leaves input queued); until then each does nothing.
struct TrackedSoulViewSeam {
    void (*redraw)();                // the whole Soulview (status and page)
    void (*status)();                // its status lines
    void (*cleared)();               // every slot was freed: portrait page, redraw, toggle
    void (*markerShown)(int shown);  // the tracking toggle follows the shown slot
    void (*pumpStep)();              // one pump step that takes no input
};
extern TrackedSoulViewSeam TrackedView;
void TrackedViewReset();

// The walk kinds beyond the road code's destination classes.
enum { TrackedWalkNone = -1, TrackedWalkKStation = 14, TrackedWalkGate = 15 };
// Years after which a reincarnated, lost, exited or vanished soul's slot is
// free again; the stay units of one bucket.
enum { TrackedSlotYears = 5, TrackedStayUnit = 1057, TrackedStepWaitMs = 100, TrackedStepSleepMs = 10 };

// Draws the seed and the permanence of the soul picked in the building at
// place (x, y) of the current realm (its number among the building's souls
// from the one generator).
uint32_t SoulSeed(int x, int y, uint32_t* permanent);
// Gives slot a new soul picked at tile (x, y) of the view's plane.
void TrackedSoulFill(int slot, MapView* view, int x, int y);
// Erases its marker and zeroes the slot.
void TrackedSoulFree(int slot);
// Frees every slot and tells the Soulview.
void TrackedSoulsClear();
// One yearly step of every used slot.
void TrackedSoulsTick();
// Draws (on 1) or erases (0) the slot's map marker on its realm's plane.
void TrackedSoulMarker(int slot, int on);
// The Soulview's own changes: the slot it shows (taken mod 10), and a used
// slot's marker flag with its marker drawn or erased to match.
void TrackedSoulsShowSlot(int slot);
void TrackedSoulSetMarkerShown(int slot, int shown);
// The years the Soulview shows: -1 permanent, 0 unless in a zone.
int TrackedSoulYearsShown(const TrackedSoulSlot& s);
// The used and walking counters recounted from the slots' states.
void RecountTrackedSlots();

// The road code's hooks (SimTracked), on the current realm's slots.
uint16_t TrackedSoulsPlaced(int x, int y, uint32_t segment);
uint16_t TrackedSoulKindsOnSegment(uint32_t segment);
void TrackedSoulWalkStep(int x, int y, uint32_t segment);
void TrackedSoulsLeaveRealm(int x, int y, uint32_t segment, uint32_t count, int kind);
void TrackedSoulsSegmentPooled(uint32_t segment, uint32_t count);
void TrackedSoulMarkersRelayout();
