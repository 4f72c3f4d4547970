// The Save, Load and Delete dialogs: one modal layout over bitmap 605 with
// the save list (10001), the name (entry 10000 in the Save dialog), the
// 104 x 78 preview, the year and difficulty lines and two buttons. Each open
// call runs the platform's messages until the dialog closes and returns its
// result; only one of them is open at a time.
#pragma once

#include <cstdint>

struct Window;

enum {
    SaveDialogBitmap = 605,
    SaveDialogCloseBitmap = 601,
    SaveDialogButtonBitmap = 551,
    SaveDialogRemap = 5302,     // the front end's colour remap for the previews
};

// What a Load dialog lists: saved games or scenarios.
enum SaveDialogKind { SaveKindGame = 0, SaveKindScenario = 1 };

// 1 when saved; 0 when cancelled, refused, failed or another dialog is open.
int SaveGameDialogOpen();
// 1 when loaded; 0 otherwise.
int LoadGameDialogOpen(int kind);
// 1 when the last deletion removed its file; 0 otherwise.
int DeleteGameDialogOpen();
// The front end's Load: 1 with StartSlot set to the chosen slot, 0 when
// cancelled or another dialog is open.
int LoadGameDialogOpenAtStart(int kind);

// The dialog's questions ("Overwrite existing save game?", "Delete game?")
// at a screen point: the 1-based answer. DlgMessageBox by default.
extern int (*SaveDialogAsk)(int32_t x, int32_t y, const char* title, const char* text, const char* labels);

// The open dialog's window and its controls, for tests (null when closed).
Window* SaveDialogWindow();
Window* SaveDialogListWindow();
Window* SaveDialogEntryWindow();
// The dialog's state back to closed, the question back to its default.
void SaveDialogReset();
// The open dialog's state alone back to its start (no dialog open).
void SaveDialogStateReset();
