// The DOS setup's bitmaps, in the bronze style of the game's interface:
//
//   4505  the background tile, 64 x 64, with a palette of its own (sixteen
//         greys); the setup maps it onto the program palette's greys
//         32..47 and tiles it over the screen.
//   4506  the menu's and the readme's panel, 460 x 316: a framed plate with
//         a title strip; the readme's text view covers 16..455 x 14..312.
//   4507  the menu button: two 382 x 38 frames (the five buttons stand at
//         x 39 from y 61, 53 pixels apart).
//   4550  the installer's panel, 440 x 310: the path field's well at
//         42..424 x 47..64, grooves under the three sections.
//   4999  the round radio button: two 18 x 18 frames, empty and chosen.
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kSetupBackgroundBitmap = 4505;
constexpr uint32_t kSetupPanelBitmap = 4506;
constexpr uint32_t kSetupMenuButtonBitmap = 4507;
constexpr uint32_t kSetupInstallerBitmap = 4550;
constexpr uint32_t kSetupRadioBitmap = 4999;

constexpr int kSetupTile = 64;
constexpr int kSetupPanelWidth = 460, kSetupPanelHeight = 316;
constexpr int kSetupMenuButtonWidth = 382, kSetupMenuButtonHeight = 38;
constexpr int kSetupInstallerWidth = 440, kSetupInstallerHeight = 310;
constexpr int kSetupRadio = 18;

int GenerateSetupBitmap(uint32_t id, Bytes* out);
