// The words of the Save, Load and Delete dialogs: their titles, the info
// lines under the preview and the help balloons of their controls.
#pragma once

#include <cstddef>
#include <cstdint>

enum SaveDialogControl : int32_t {
    SaveDialogLoadButton = 1000,
    SaveDialogSaveButton = 1002,
    SaveDialogCancelButton = 1003,   // also the close button
    SaveDialogDeleteButton = 1004,
    SaveDialogNameEntry = 10000,
    SaveDialogList = 10001,
    SaveDialogListBar = 10002,
};
enum SaveDialogWhich { SaveDialogSave = 0, SaveDialogLoad = 1, SaveDialogDelete = 2 };

// "Save a Game", "Save a Scenario", "Load a Game", "Load a Scenario",
// "Delete a Game"; `scenario` for the save kind scenario.
const char* SaveDialogTitle(int which, bool scenario);
// "Year:  %lu" into `out`.
void SaveInfoYearText(uint32_t year, char* out, size_t size);
// "Difficulty:  EASY", "...MEDIUM", and "...HARD" for any other value.
const char* SaveInfoDifficultyText(int difficulty);
// The help balloon's text of a control (the Load button's by the kind).
const char* SaveDialogHelpText(int32_t control, bool scenario);
