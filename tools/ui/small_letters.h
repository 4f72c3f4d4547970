// A 3 x 5 letter set for the labels engraved on small interface buttons
// (the Graphview's and the Planetview's tenet buttons, its spans).
#pragma once

#include <cstdint>

#include "tools/ui/ui_art.h"

// The width of a label: four pixels a letter, less the last gap.
int UiSmallLabelWidth(const char* text);
// The text with a shadow one pixel down and right, its top-left at (x, y).
// Letters the set lacks are left blank.
void UiSmallLabel(IndexedImage* image, int x, int y, const char* text, uint8_t colour, uint8_t shadow);
