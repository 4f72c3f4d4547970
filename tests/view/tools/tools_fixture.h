// Shared by the map tools' tests: a fresh world of bare land on all three
// planes with the game tables filled, the main view facing north over
// Heaven, the tools' state at its start, and recorders behind the seams the
// tools reach (sounds played, loaded and unloaded, boxes, demolitions).
// No window: the tools draw nothing without one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/sim_reset.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/sim/harness/sim_harness.h"
#include "tests/sim/view_fixture.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"
#include "view/tools/panel_seams.h"
#include "view/tools/tool_state.h"
#include "view/view_seams.h"

namespace toolstest {

struct Record {
    std::vector<uint32_t> played, loaded, unloaded;
    std::vector<std::string> boxes;
    std::vector<std::string> demolished;   // "x,y effects mode"
    int count(uint32_t id) const {
        int n = 0;
        for (uint32_t s : played) n += s == id;
        return n;
    }
};
inline Record& Rec() {
    static Record r;
    return r;
}

class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SimReset();
        ViewSeamsReset();
        PanelSeamsReset();
        ControlPanelReset();
        FillGameTables();
        MainView = TestView(0, 0, 1, 1);
        MainView.planeFlags = int8_t(PlaneFlagsNewWorld);
        for (int plane : {PlaneKarma, PlaneHell, PlaneHeaven}) {
            SelectPlane(&MainView, plane);
            HarnessClearToLand();
            if (plane != PlaneKarma) InitZoneCatalogue();
        }
        Pennies = {0, 10000000};
        Rec() = Record{};
        SimAudio.playSound = [](uint32_t id, int) { Rec().played.push_back(id); };
        SimAudio.loadSound = [](uint32_t id) { Rec().loaded.push_back(id); };
        SimAudio.unloadSound = [](uint32_t id) { Rec().unloaded.push_back(id); };
        SimDialogs.messageBox = [](const char* title, const char* text, const char* button, uint32_t) {
            Rec().boxes.push_back(std::string(title) + "|" + text + "|" + button);
            return 1;
        };
        SimDemolition.destroyStructureAt = [](Window*, MapView*, int x, int y, int effects, int mode) {
            Rec().demolished.push_back(std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(effects) +
                                       " " + std::to_string(mode));
        };
        CurrentTool = 0;
    }
    void TearDown() override {
        SimReset();
        ViewSeamsReset();
        PanelSeamsReset();
        ControlPanelReset();
    }
    static int64_t Treasury() { return MoneyToInt64(Pennies); }
    static void SetTreasury(int64_t pennies) { Pennies = MoneyFromInt64(pennies); }
    MapView* View() { return &MainView; }
};

}  // namespace toolstest
