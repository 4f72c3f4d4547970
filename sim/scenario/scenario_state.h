// A scenario's texts and script as the world keeps them: the title, the
// description and the button label shown when the scenario is loaded, the
// script of yearly commands, the position of its next command (-1: no script
// runs) and the years it still waits. Saved with every game; a new world
// sets every text to "x" and the position to -1.
#pragma once

#include <cstdint>

enum {
    ScenarioTitleSize = 60,
    ScenarioDescriptionSize = 256,
    ScenarioButtonSize = 40,
    ScenarioCommandsSize = 80,
};

struct ScenarioState {
    char Title[ScenarioTitleSize] = "x";
    char Description[ScenarioDescriptionSize] = "x";
    char ButtonLabel[ScenarioButtonSize] = "x";
    char ScenarioCommands[ScenarioCommandsSize] = "x";
    int32_t CommandPosition = -1;
    int32_t WaitCounter = 0;
};
extern ScenarioState Scenario;

inline char (&ScenarioCommands)[ScenarioCommandsSize] = Scenario.ScenarioCommands;
inline int32_t& ScenarioCommandPosition = Scenario.CommandPosition;
inline int32_t& ScenarioWaitCounter = Scenario.WaitCounter;

// Every text "x", no script running.
void ScenarioReset();
