// The window manager's buttons, drawn by code in the game palette's index
// space (docs/palette.md): 552, the collapse button of collapsible windows,
// and 560 and 561, the close and minimise buttons of a title bar. Each holds
// two frames side by side, normal on the left and pressed on the right.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kCollapseButtonBitmap = 552;
constexpr uint32_t kCloseButtonBitmap = 560;
constexpr uint32_t kMinimiseButtonBitmap = 561;

// The collapse button fills the 14-row title strip at its right end.
constexpr int kCollapseFrameWidth = 14;
constexpr int kCollapseFrameHeight = 14;
constexpr int kTitleButtonFrameWidth = 16;
constexpr int kTitleButtonFrameHeight = 14;

// Draws the bitmap `id`; false for an id that is not one of these.
bool DrawWindowButtons(uint32_t id, IndexedImage* image);

// The resource generator: the BMP of bitmap `id`.
int GenerateWindowButtons(uint32_t id, Bytes* out);
