#include "sim/scenario/scenario_script.h"

#include "sim/planet/planet_disasters.h"
#include "sim/scenario/scenario_state.h"
#include "sim/year/passes.h"

namespace {

// The script's character at `i`; past the stored text it reads as its end.
char CommandAt(int32_t i) {
    if (i < 0 || i >= ScenarioCommandsSize) return '\0';
    return ScenarioCommands[i];
}

// The character after a "D" or "W", consumed unless it is the script's end.
char TakeArgument() {
    const char c = CommandAt(ScenarioCommandPosition);
    if (c != '\0') ++ScenarioCommandPosition;
    return c;
}

}  // namespace

bool ScenarioScriptRunning() { return ScenarioCommandPosition >= 0; }

void RunScenarioCommand() {
    if (ScenarioCommandPosition < 0) return;
    if (ScenarioWaitCounter != 0) {
        --ScenarioWaitCounter;
        return;
    }
    const char command = CommandAt(ScenarioCommandPosition);
    ++ScenarioCommandPosition;
    switch (command) {
    case 'D':
    case 'd': {
        const char digit = TakeArgument();
        if (digit == '\0') break;
        SimPasses.startBadThing(digit >= '1' && digit <= '8' ? digit - '1' : int(ScenarioUnknownBadThing));
        break;
    }
    case 'F':
    case 'f': TheFlood(); break;
    case 'P':
    case 'p': break;
    case 'W':
    case 'w': {
        const char digit = TakeArgument();
        ScenarioWaitCounter = digit >= '0' && digit <= '0' + ScenarioLongestWait ? digit - '0' : 0;
        break;
    }
    default: ScenarioCommandPosition = -1; break;
    }
}
