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

// The script's "W" takes one digit: a wait is 0 to 9 years. A saved game
// holding any other (a negative one would never run out) is refused.
enum { ScenarioLongestWait = 9 };
inline bool ScenarioWaitValid(int32_t years) { return years >= 0 && years <= ScenarioLongestWait; }

// Every text "x", no script running.
void ScenarioReset();
