// The face of the Save, Load and Delete dialogs (bitmap 605), 356 x 198 in
// the bronze style of the other interface art (palette 33): a title strip;
// the name field's well at 23..230 x 22..37 and the list's at 21..232 x
// 50..189; the preview's well at 243..346 x 22..99 (104 x 78) and the two
// info lines' at 243..346 x 105..124; the buttons' place at x 267 from y 139.
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kSaveDialogBitmap = 605;
constexpr int kSaveDialogWidth = 356;
constexpr int kSaveDialogHeight = 198;

bool DrawSaveDialogBitmap(IndexedImage* image);
int GenerateSaveDialogBitmap(uint32_t id, Bytes* out);
