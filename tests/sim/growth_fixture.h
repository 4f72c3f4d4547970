// A fresh world for the tests of growth, building and demolition: the soul
// world of soul_fixture.h with the realm pass, zone growth, actors, track
// and trains at their start too, the Karma plane empty, and recorders on
// the seams the routines call (sounds, boxes with scripted answers, redraws).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/seams/seams.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/trains.h"
#include "sim/year/realm_pass.h"
#include "sim/zones/zone_growth.h"
#include "tests/sim/soul_fixture.h"

struct GrowthRecord {
    std::vector<uint32_t> sounds;
    std::vector<std::string> boxes;      // "title|text|button" of every box
    std::deque<int> answers;             // the next answers of question boxes (1 when none)
    std::vector<int> announcements;
    int redraws = 0;
    int heldPreview = 0;                 // holds minus releases
    int dragResets = 0;
    std::vector<int> pressedButtons;
};
inline GrowthRecord* GrowthRecorder = nullptr;

inline void RecordGrowthSound(uint32_t id, int) { GrowthRecorder->sounds.push_back(id); }
inline int RecordGrowthBox(const char* title, const char* text, const char* button, uint32_t) {
    GrowthRecorder->boxes.push_back(std::string(title) + "|" + text + "|" + button);
    return 1;
}
inline int RecordGrowthAsk(const char* title, const char* text, const char* labels, uint32_t) {
    GrowthRecorder->boxes.push_back(std::string(title) + "|" + text + "|" + labels);
    if (GrowthRecorder->answers.empty()) return 1;
    const int answer = GrowthRecorder->answers.front();
    GrowthRecorder->answers.pop_front();
    return answer;
}
inline void RecordGrowthAnnouncement(int event, uint32_t) { GrowthRecorder->announcements.push_back(event); }
inline void RecordGrowthRedraw(MapView*, Window*, int, int, int, int, int, int, int) { ++GrowthRecorder->redraws; }

inline void ResetGrowthWorld(int plane, GrowthRecord* record) {
    ResetSoulWorld(plane);
    SelectPlane(nullptr, PlaneKarma);
    HarnessClearToLand();
    for (RealmRecord* r : {&HellRealm, &HeavenRealm}) {
        r->WageRates[WageHomegrown] = 1;
        r->WageRates[WageImported] = 4;
        r->WageRates[WageUnhoused] = 2;
        r->WageRates[WageHoused] = 0;
        r->HomegrownAsk = 1;
    }
    SelectPlane(nullptr, plane);
    *record = GrowthRecord();
    GrowthRecorder = record;
    SimAudio.playSound = RecordGrowthSound;
    SimDialogs.messageBox = RecordGrowthBox;
    SimDialogs.askBox = RecordGrowthAsk;
    SimDialogs.showAnnouncement = RecordGrowthAnnouncement;
    SimMapPaint.redrawCell = RecordGrowthRedraw;
    SimTools.holdDragPreview = [](int hold) { GrowthRecorder->heldPreview += hold ? 1 : -1; };
    SimTools.resetDragState = [] { ++GrowthRecorder->dragResets; };
    SimTools.pressToolButton = [](int id) { GrowthRecorder->pressedButtons.push_back(id); };
}

// The current realm's catalogue at the scale of its base capacities (20).
inline void UnscaleCatalogue() {
    for (int i = 0; i < ZoneCatalogueSize; ++i) CurCatalogue[i].capacity = CurCatalogue[i].baseCapacity;
    CurRealm->ZoneScale = 20;
}

// Fills every actor slot.
inline void FillActorTable() {
    while (MvSpawnActor(0, 0, ActorMarker, 0, 0, 0, 1, 1, ActorPlaneParked, 0, -1, 1, 0) != ActorSlotNone) {
    }
}

// The efficiency nibble of every tile of the footprint owned by (x, y).
inline void SetFootprintEfficiency(int x, int y, int side, int e) {
    for (int px = x; px < x + side; ++px) {
        for (int py = y; py > y - side; --py) {
            uint8_t& b = TileAt(px, py)->bytes[TileZoneByte];
            b = uint8_t((b & 0x0F) | (e << 4));
        }
    }
}

inline void ChargeFootprint(int x, int y, int side) {
    for (int px = x; px < x + side; ++px) {
        for (int py = y; py > y - side; --py) {
            if (OnMap(px, py)) TileAt(px, py)->bytes[TileFlagsByte] |= TileCharged;
        }
    }
}

// A test on a fresh growth world of Heaven, seen through a north-facing view
// with a new world's plane flags.
class GrowthWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGrowthWorld(PlaneHeaven, &record_);
        view_ = MapView{};
        view_.xSign = 1;
        view_.ySign = 1;
        view_.planeFlags = int8_t(PlaneFlagsNewWorld);
        SelectPlane(&view_, PlaneHeaven);
    }
    void TearDown() override { SimSeamsReset(); }
    GrowthRecord record_;
    MapView view_;
};
