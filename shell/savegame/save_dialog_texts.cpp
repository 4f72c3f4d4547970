/*
 * Maps dialog kinds and control ids to fixed English strings for titles, info lines and help
 * balloons; only the year line is built at run time.
 */
#include "shell/savegame/save_dialog_texts.h"

#include <cstdio>

const char* SaveDialogTitle(int which, bool scenario) {
    switch (which) {
    case SaveDialogSave: return scenario ? "Save a Scenario" : "Save a Game";
    case SaveDialogLoad: return scenario ? "Load a Scenario" : "Load a Game";
    default: return "Delete a Game";
    }
}

void SaveInfoYearText(uint32_t year, char* out, size_t size) {
    // snprintf cuts the text to fit `size` bytes and always ends it with a zero when `size` is
    // above zero.
    std::snprintf(out, size, "Year:  %lu", static_cast<unsigned long>(year));
}

const char* SaveInfoDifficultyText(int difficulty) {
    // Every value other than 1 and 2, zero included, reads as HARD.
    if (difficulty == 1) return "Difficulty:  EASY";
    if (difficulty == 2) return "Difficulty:  MEDIUM";
    return "Difficulty:  HARD";
}

const char* SaveDialogHelpText(int32_t control, bool scenario) {
    switch (control) {
    case SaveDialogLoadButton:
        return scenario ? "This button LOADS the selected scenario from disk."
                        : "This button LOADS the selected savegame from disk.";
    case SaveDialogSaveButton: return "This button SAVES the selected savegame to disk.";
    case SaveDialogCancelButton: return "This button CLOSES the window.";
    case SaveDialogDeleteButton: return "This button permanently DELETES the selected savegame.";
    case SaveDialogNameEntry: return "This edit control allows you to type in a DESCRIPTION for the selected savegame.";
    // Any id not listed, such as the list's, gets this text.
    default: return "I have no idea what this button does.";
    }
}
