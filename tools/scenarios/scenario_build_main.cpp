// Writes the builder's scenario files into a folder (the folder of the
// resource file):
//   scenario_build <folder>
#include <cstdio>

#include "host/headless.h"
#include "tools/scenarios/scenario_build.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scenario_build <folder>\n");
        return 2;
    }
    // The simulation runs on the headless host's clock, which stands still.
    HlReset();
    return WriteScenarioFiles(argv[1]) == 0 ? 0 : 1;
}
