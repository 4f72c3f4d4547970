// The advisors' window: its face 850 (Morgrub's panel on the left, Ilvane's
// on the right, the speech strip across the bottom, all in colour 19, the
// channels' background) and the problem button 852, two frames that stay
// left of the speech boxes (x 111 on).
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kHelpersFaceBitmap = 850;
constexpr uint32_t kHelpersButtonBitmap = 852;
constexpr int kHelpersWidth = 320, kHelpersHeight = 215;
constexpr int kHelpersButtonWidth = 96, kHelpersButtonHeight = 14;   // a frame; the buttons stand 14 apart

bool DrawHelpersBitmap(uint32_t id, IndexedImage* image);
int GenerateHelpersBitmap(uint32_t id, Bytes* out);
