// The scenario's introduction: right after a scenario was loaded (and at
// start-up when the loaded world's script stands at its start), the in-game
// message box shows the scenario's title, its description and its one
// button, centred, without time-out.
#pragma once

#include <cstddef>

// The box's label block for a button label kept in a field of `labelSize`
// bytes: the label (at most labelSize - 1 characters, whether or not the
// field holds its NUL), then the empty string that ends the block. A label
// without text gives "&OK", so that the box always has its one button (a
// box without a button cannot be shown). `block` must hold labelSize + 1
// bytes; returns it.
const char* ScenarioIntroLabels(const char* label, size_t labelSize, char* block);

// The shell's default introduction box, on the scenario's texts in the
// world (asked through the shell's questions, as every other box). The
// control panel shows the loaded world's figures before the box opens.
void ShowScenarioIntroBox();
