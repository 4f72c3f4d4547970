// The scenarios the build writes next to the resource file: each row names
// its file number, its world (seed, difficulty, the towns laid in both
// realms), the texts of its introduction and its script of yearly events.
#pragma once

#include <cstdint>

struct ScenarioRow {
    int number;                // vscenNNN.vsc
    const char* name;          // the save's name, shown in the Load dialog's list
    const char* title;         // the introduction box
    const char* description;
    const char* button;
    const char* script;        // one command a year: D digit, F, P, W digit
    uint32_t seed;             // the generator's state before the world is made
    uint16_t difficulty;       // 1 Easy, 2 Medium, 3 Hard
    int heavenLots, hellLots;  // zone lots on each side of each realm's road
};

extern const ScenarioRow kScenarioRows[];
extern const int kScenarioRowCount;
