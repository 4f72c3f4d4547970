// Writes the lesson worlds, each checked by loading it back, into a folder
// from which the resource builder takes them:
//   lesson_build <folder>
#include <cstdio>

#include "host/headless.h"
#include "tools/scenarios/lesson_worlds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lesson_build <folder>\n");
        return 2;
    }
    // The simulation runs on the headless host's clock, which stands still.
    HlReset();
    return WriteLessonWorlds(argv[1]) == 0 ? 0 : 1;
}
