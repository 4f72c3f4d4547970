// A fresh world for the Bad Things' tests: the track world's planes, seams
// and recorders (tests/sim/track_world.h), plus a recorder of the message
// boxes and announcements, and the real demolition back in place.
#pragma once

#include <string>
#include <vector>

#include "sim/actors/bad_thing_actor_state.h"
#include "sim/badthings/bad_thing_actors.h"
#include "sim/badthings/bad_things.h"
#include "sim/structures/demolition.h"
#include "sim/world/zone_catalogue.h"
#include "tests/sim/track_world.h"

class BadWorld : public TrackWorld {
  protected:
    static inline BadWorld* Bad = nullptr;
    std::vector<std::string> boxTitles_;
    std::vector<std::string> boxTexts_;
    std::vector<int> announcements_;

    void SetUp() override {
        TrackWorld::SetUp();
        Bad = this;
        boxTitles_.clear();
        boxTexts_.clear();
        announcements_.clear();
        sounds_.clear();
        music_.clear();
        redraws_.clear();
        demolitions_.clear();
        SimDemolition.destroyStructureAt = DestroyStructureAt;
        SimDialogs.messageBox = [](const char* title, const char* text, const char*, uint32_t) {
            Bad->boxTitles_.push_back(title ? title : "");
            Bad->boxTexts_.push_back(text ? text : "");
            return 1;
        };
        SimDialogs.showAnnouncement = [](int event, uint32_t) { Bad->announcements_.push_back(event); };
        BadThingsOption = 1;
    }
    void TearDown() override {
        TrackWorld::TearDown();
        Bad = nullptr;
    }

    // Places special building i (species i) owned by (x, y) in the realm
    // selected and marks it built.
    void PlaceSpecial(int i, int x, int y) {
        PlaceFootprint(x, y, GenusSpecial, i, 4, true);
        SpecialIndex[i] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
        SpecialBuiltMask |= 1u << i;
    }
    // A tile (x, y) at repel distance d from special i's site, on the map.
    static void AtDistance(int i, int d, int* x, int* y) {
        *x = SpecialIndex[i].x + 1 + d;
        *y = SpecialIndex[i].y - 1;
    }
    void StepActor(int slot) {
        UpdateActor(nullptr, &view_, slot);
        Actors[slot].shownFrame = Actors[slot].nextFrame;
    }
    bool Shown(const std::string& text) const {
        for (const std::string& t : boxTexts_) {
            if (t == text) return true;
        }
        return false;
    }
};
