// The art of the Mapview and the Macromanager: their faces, the Mapview's
// mode buttons 400..404 (403 also the Microview's), the apply button 1301
// (also the influence panel's wield button), the lock, unlock and manual
// balance buttons and the slider's knob (key colour 0).
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kMapviewBitmap = 604;
constexpr uint32_t kOverviewButtonFirst = 400;   // .. 404
constexpr uint32_t kMacromanagerBitmap = 1300;
constexpr uint32_t kMacroApplyBitmap = 1301;
constexpr uint32_t kMacroKnobBitmap = 1302;
constexpr uint32_t kMacroLockBitmap = 1303;
constexpr uint32_t kMacroUnlockBitmap = 1304;
constexpr uint32_t kMacroManualBitmap = 1305;

constexpr int kMapviewWidth = 346;
constexpr int kMapviewHeight = 238;
constexpr int kMacromanagerWidth = 352;
constexpr int kMacromanagerHeight = 366;

bool DrawOverviewBitmap(uint32_t id, IndexedImage* image);
int GenerateOverviewBitmap(uint32_t id, Bytes* out);
