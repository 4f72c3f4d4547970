#include "shell/main_loop/scenario_intro.h"

#include <cstring>

#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "sim/scenario/scenario_state.h"
#include "sim/seams/seams.h"
#include "sim/year/scheduler.h"

namespace {

// The text of a field that came from a file: at most size - 1 characters,
// always ended.
void CopyField(char* out, const char* field, size_t size) {
    const size_t n = strnlen(field, size - 1);
    std::memcpy(out, field, n);
    out[n] = 0;
}

const char DefaultLabel[] = "&OK";

// The box holds the game before its next step would redraw the panel: the
// panel's figures are brought up to the loaded world first, as that step
// would, so that the box never stands over the previous game's.
void ShowLoadedFigures() {
    if (!StatusPanelDirty) return;
    StatusPanelDirty = 0;
    SimWindows.drawStatusPanel(GameWindows[GwControlPanel]);
    SimWindows.drawSinWeightBars();
}

}  // namespace

const char* ScenarioIntroLabels(const char* label, size_t labelSize, char* block) {
    CopyField(block, label, labelSize);
    if (block[0] == 0) std::memcpy(block, DefaultLabel, sizeof DefaultLabel);
    block[std::strlen(block) + 1] = 0;
    return block;
}

void ShowScenarioIntroBox() {
    char title[ScenarioTitleSize], description[ScenarioDescriptionSize];
    char labels[ScenarioButtonSize + 1];
    static_assert(sizeof DefaultLabel <= ScenarioButtonSize, "the default label fits the block");
    CopyField(title, Scenario.Title, sizeof title);
    CopyField(description, Scenario.Description, sizeof description);
    ScenarioIntroLabels(Scenario.ButtonLabel, sizeof Scenario.ButtonLabel, labels);
    ShowLoadedFigures();
    AskPlayer(title, description, labels);
}
