// The title picture and the title menu: five main buttons (2000..2004) and
// four difficulty buttons (2200..2203), bitmap buttons made from the 326 x 44 two-frame strip 553, with a
// frame drawn behind each shown one, chosen with the mouse, Tab, the arrow
// keys and Enter.
#pragma once

#include <cstdint>

struct Window;

// Where button `id` stands in a main window whose client area ends at
// (right, bottom); false for an id that is not a front-end button.
struct TitleButtonPlace {
    int32_t id;
    const char* label;
    int32_t x, y;
};
bool PlaceTitleButton(int32_t id, int32_t right, int32_t bottom, TitleButtonPlace* place);

// Shows the title picture, waits, shows the buttons and waits for the
// player's choice.
void RunTitleMenu();
void BuildFrontEndButtons();
void ShowMenuButtons(int show);
void ShowDifficultyButtons(int show);
void DestroyFrontEndButtons();
// Over the set of the current menu mode: the highlight moves one button on
// (forward) or back, wrapping around.
void MoveButtonSelection(int forward);
// The pressed button becomes the selection of its set.
void SelectFrontEndButton(int32_t id);
// The selected button of the current menu mode's set, or null.
Window* SelectedFrontEndButton();
