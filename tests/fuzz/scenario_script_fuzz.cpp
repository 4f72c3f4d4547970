// A scenario's script on its own, run over every year it lasts: the input is
// the script's state as a saved scenario holds it, the position of the next
// command (byte 0, -1 to 79), the years still to wait (byte 1) and the
// script's text (the rest, cut to its 80 characters; any shorter text is
// padded with NULs). The year ends run the script pass until it stops; the
// Bad Things it starts are recorded, the Flood runs on an empty world with
// the seams' silent defaults.
//
// Checked: the position never leaves the text (or -1, stopped), a year reads
// at most a command and its argument, the text is never written, a started
// Bad Thing is 0..7 or the unknown one, and the script stops within the
// years its commands and waits can take.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sim/scenario/scenario_script.h"
#include "sim/scenario/scenario_state.h"
#include "sim/planet/planet_disasters.h"
#include "sim/planet/planet_sector.h"
#include "sim/sim_reset.h"
#include "sim/year/passes.h"

namespace {

int BadThingsStarted = 0;

void RecordBadThing(int id) {
    if (id < 0 || id > int(ScenarioUnknownBadThing)) std::abort();
    ++BadThingsStarted;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SimReset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    SimPasses.startBadThing = RecordBadThing;
    BadThingsStarted = 0;
    char text[ScenarioCommandsSize] = {};
    std::memcpy(text, data + 2, size - 2 < sizeof text ? size - 2 : sizeof text);
    std::memcpy(ScenarioCommands, text, sizeof text);
    ScenarioCommandPosition = int32_t(data[0] % (ScenarioCommandsSize + 1)) - 1;
    ScenarioWaitCounter = data[1];

    // Each command takes a year, a wait at most nine more: the script must
    // have stopped by then.
    const int years = int(data[1]) + ScenarioCommandsSize * 10 + 1;
    bool flooded = false;
    int year = 0;
    for (; year < years && SimPasses.scenarioScriptRunning(); ++year) {
        const int32_t before = ScenarioCommandPosition;
        const int started = BadThingsStarted;
        const bool waiting = ScenarioWaitCounter != 0;
        SimPasses.runScenarioCommand();
        if (PlanetDisasterState == PlanetDisasterFlood) flooded = true;
        const int32_t after = ScenarioCommandPosition;
        if (after < -1 || after > ScenarioCommandsSize) std::abort();
        if (after != -1 && (after < before || after > before + 2)) std::abort();
        if (waiting && (after != before || BadThingsStarted != started)) std::abort();
        if (BadThingsStarted > started + 1) std::abort();
        if (ScenarioWaitCounter < 0 || ScenarioWaitCounter > 9 + int(data[1])) std::abort();
    }
    if (SimPasses.scenarioScriptRunning()) std::abort();   // never stopped
    if (std::memcmp(ScenarioCommands, text, sizeof text) != 0) std::abort();

    // The next input starts from the same world: the Flood changed it.
    if (flooded) SimReset();
    ScenarioCommandPosition = -1;
    ScenarioWaitCounter = 0;
    return 0;
}
