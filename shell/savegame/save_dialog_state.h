// The open save dialog's state, shared by its window procedure and its
// drawing.
#pragma once

#include <cstdint>

#include "shell/savegame/save_list.h"

struct Window;

struct SaveDialogState {
    Window* window;
    Window* list;
    Window* entry;      // the Save dialog's name field
    int which;          // SaveDialogWhich
    int atStart;        // the front end's Load
    int scenario;
    int result;
    int closed;
    uint8_t* remap;     // 256 entries, the front end's only
    // The slots saved without a name: their lines show UnnamedSaveText
    // so that they can be seen and chosen, while the name is still empty.
    uint8_t unnamed[SaveListSlots];   // by slot
};
extern SaveDialogState SaveDialogNow;

// What a list line shows for a save whose name is empty.
constexpr const char* UnnamedSaveText = "(no name)";

// The layout inside the dialog (x1, x2, y1, y2).
enum {
    SaveDialogPreviewX = 243,
    SaveDialogPreviewY = 22,
    SaveDialogInfoX2 = 346,
    SaveDialogYearY = 105,
    SaveDialogDifficultyY = 115,
    SaveDialogInfoHeight = 10,
    SaveDialogNameX1 = 23,
    SaveDialogNameX2 = 230,
    SaveDialogNameY1 = 22,
    SaveDialogNameY2 = 37,
};

// The preview: the main view scaled down (Save) or the thumbnail of the
// slot's file (Load, Delete; nothing for a file without one).
void SaveDialogDrawMainPreview();
void SaveDialogDrawSlotPreview(int32_t slot);
// The year and difficulty lines: the running game's (current) or the
// cached ones of the selected line.
void SaveDialogShowInfo(int current);
// The selected line's name in the name area (Load, Delete).
void SaveDialogDrawName(const char* text);
