// The scenario script: each command and wait at the year ends that run it,
// with the script's ends (a "D" or "W" right before the NUL, unknown
// digits, a script filling its whole text).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sim/badthings/bad_things.h"
#include "sim/planet/planet_disasters.h"
#include "sim/planet/planet_sector.h"
#include "sim/scenario/scenario_script.h"
#include "sim/scenario/scenario_state.h"
#include "sim/seams/seams.h"
#include "sim/sim_reset.h"
#include "sim/year/passes.h"

namespace {

std::vector<std::string>* events = nullptr;

struct ScenarioScript : ::testing::Test {
    void SetUp() override {
        SimReset();
        events = &log;
        SimPasses.startBadThing = [](int id) { events->push_back("D" + std::to_string(id)); };
        SimDialogs.messageBox = [](const char* title, const char*, const char*, uint32_t) {
            events->push_back(std::string("box ") + title);
            return 1;
        };
        SimPlanetDisaster.report = [](int type, uint32_t) { events->push_back("report " + std::to_string(type)); };
    }
    void TearDown() override {
        events = nullptr;
        SimReset();
    }
    // Runs `years` year ends of `script` from its start; what each did, "."
    // for nothing seen, and "end" once the script stopped.
    std::vector<std::string> Play(const char* script, int years) {
        std::memset(ScenarioCommands, 0, sizeof ScenarioCommands);
        std::memcpy(ScenarioCommands, script, std::strlen(script) + 1);
        ScenarioCommandPosition = 0;
        ScenarioWaitCounter = 0;
        std::vector<std::string> years_;
        for (int i = 0; i < years; ++i) {
            if (!SimPasses.scenarioScriptRunning()) {
                years_.push_back("end");
                continue;
            }
            log.clear();
            SimPasses.runScenarioCommand();
            std::string seen;
            for (const std::string& e : log) seen += (seen.empty() ? "" : ",") + e;
            if (seen.empty()) seen = ".";
            if (!SimPasses.scenarioScriptRunning()) seen += "|stop";
            years_.push_back(seen);
        }
        return years_;
    }
    std::vector<std::string> log;
};

using Years = std::vector<std::string>;

TEST_F(ScenarioScript, CommandsAndWaitsYearByYear) {
    struct Case {
        const char* script;
        Years years;
    };
    const Case cases[] = {
        // Blues, a wait of 2, two quiet years, the Flood, the end.
        {"D3W2F", {"D2", ".", ".", ".", "box Here it comes!,report 100", ".|stop", "end"}},
        {"PPP", {".", ".", ".", ".|stop", "end"}},
        {"x", {".|stop", "end"}},                       // a new world's text
        {"", {".|stop", "end"}},
        {"d1d8", {"D0", "D7", ".|stop"}},               // either case
        {"D9", {"D8", ".|stop"}},                       // unknown, positive
        {"D0P", {"D8", ".", ".|stop"}},                 // '0' is unknown too, never -1
        {"D", {".", ".|stop", "end"}},                  // ends right after "D": nothing starts
        {"PD", {".", ".", ".|stop", "end"}},
        {"W", {".", ".|stop", "end"}},                  // ends right after "W": no wait
        {"WxP", {".", ".", ".|stop"}},                  // a non-digit waits 0 and is consumed
        {"W0P", {".", ".", ".|stop"}},
        {"w9D1", {".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "D0", ".|stop"}},
        {"P?P", {".", ".|stop", "end"}},                // any other character ends it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.script, int(c.years.size())), c.years) << '"' << c.script << '"';
    }
}

TEST_F(ScenarioScript, TheFloodCommandFloodsThePlanet) {
    Play("F", 1);
    EXPECT_EQ(PlanetDisasterState, PlanetDisasterFlood);
}

TEST_F(ScenarioScript, AScriptFillingItsWholeTextStopsAtItsEnd) {
    std::memset(ScenarioCommands, 'P', sizeof ScenarioCommands);   // no NUL at all
    ScenarioCommandPosition = 0;
    for (int i = 0; i < ScenarioCommandsSize; ++i) SimPasses.runScenarioCommand();
    EXPECT_TRUE(SimPasses.scenarioScriptRunning());
    SimPasses.runScenarioCommand();
    EXPECT_FALSE(SimPasses.scenarioScriptRunning());
    // "D" as the very last stored character reads nothing beyond it.
    ScenarioCommands[ScenarioCommandsSize - 1] = 'D';
    ScenarioCommandPosition = ScenarioCommandsSize - 1;
    log.clear();
    SimPasses.runScenarioCommand();
    EXPECT_TRUE(log.empty());
    SimPasses.runScenarioCommand();
    EXPECT_FALSE(SimPasses.scenarioScriptRunning());
}

TEST_F(ScenarioScript, TheScriptIsWiredIntoThePassTable) {
    SimPassesReset();
    EXPECT_EQ(SimPasses.scenarioScriptRunning, &ScenarioScriptRunning);
    EXPECT_EQ(SimPasses.runScenarioCommand, &RunScenarioCommand);
    EXPECT_EQ(SimPasses.startBadThing, &StartBadThing) << "an ordinary start";
}

TEST_F(ScenarioScript, NoScriptRunsOnANewWorldOrAfterTheEnd) {
    EXPECT_FALSE(SimPasses.scenarioScriptRunning());
    SimPasses.runScenarioCommand();
    EXPECT_EQ(ScenarioCommandPosition, -1);
    EXPECT_TRUE(log.empty());
}

}  // namespace
