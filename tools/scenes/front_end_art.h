// The front end's art: the opening animation 5000 (a planet turning between
// Heaven's glow and Hell's fire, 320 x 200, tiled by the game over the
// screen, as long as the opening's music), the cinematic's three animations
// (5101 Heaven's gates and 5103 Hell's lava fields, both looping: their last
// frame equals their first, so the jump back to frame 2 is seamless; 5104
// the bolt that strikes the planet). In A and B the band of the banner (rows
// 305 to 400, where the game reveals the banner a column at a time) never
// changes from frame to frame, so the revealed columns stay while the rest
// moves. Then the title picture 1204, the title menu's button strip 553 and
// its frame 1203, the cinematic's banner 1214, the front end's palettes
// 1201, 1205 and 1213 and the remap table 5302 for the start-up Load dialog.
//
// Everything is drawn in palette 33's index space, and the three palettes
// carry palette 33's colours, so the interface entries (message box, Load
// dialog, buttons, fonts) stay what they are in the game; the remap table
// therefore maps every index to itself.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kOpeningAnimation = 5000;
constexpr uint32_t kCinematicHeaven = 5101;   // A
constexpr uint32_t kCinematicHell = 5103;     // B
constexpr uint32_t kCinematicStrike = 5104;   // C
constexpr uint32_t kTitlePicture = 1204;
constexpr uint32_t kTitleButtonStrip = 553;
constexpr uint32_t kTitleButtonFrame = 1203;
constexpr uint32_t kCinematicBanner = 1214;
constexpr uint32_t kFrontEndPaletteOpening = 1201;
constexpr uint32_t kFrontEndPaletteTitle = 1205;
constexpr uint32_t kFrontEndPaletteCinematic = 1213;
constexpr uint32_t kStartLoadRemap = 5302;

// The game decodes one frame of each tile a pass, a pass lasting two thirds
// of the frame delay (80 ms here), and holds the opening until its music
// (about 24.7 s) has ended: 320 frames keep the first tile moving to the end
// of the music and a little past it, and the later tiles, which start 5
// passes apart, longer still.
constexpr int kOpeningWidth = 320, kOpeningHeight = 200, kOpeningFrames = 320;
constexpr uint32_t kOpeningFrameMs = 120;
constexpr int kCinematicWidth = 640, kCinematicHeight = 480;
constexpr int kCinematicLoopFrames = 16;   // A and B: frame 16 equals frame 1
constexpr int kStrikeFrames = 10;
constexpr uint32_t kCinematicFrameMs = 125;
// The strip is 326 x 44: two frames of 163 x 44, normal and pressed (the
// game passes the strip's size and the button takes half of it).
constexpr int kTitleButtonStripWidth = 326, kTitleButtonWidth = 163, kTitleButtonHeight = 44;
// The frame is drawn 18 left of and 11 above a button; its 8-pixel border
// leaves a margin around the button and ends 10 pixels short of its
// picture's edges, so it stays inside a 640-pixel screen.
constexpr int kButtonFrameLeft = 18, kButtonFrameTop = 11, kButtonFrameBorder = 8;
constexpr int kBannerWidth = 624, kBannerHeight = 96;

// The frames of animation `id` (5000, 5101, 5103, 5104); empty for another id.
std::vector<std::vector<uint8_t>> FrontEndFrames(uint32_t id);
// Draws bitmap `id` (1204, 553, 1203, 1214); false for another id.
bool DrawFrontEndBitmap(uint32_t id, IndexedImage* image);

// The resource generators.
int GenerateFrontEndAnimation(uint32_t id, Bytes* out);
int GenerateFrontEndBitmap(uint32_t id, Bytes* out);
int GenerateFrontEndPalette(uint32_t id, Bytes* out);
int GenerateStartLoadRemap(uint32_t id, Bytes* out);
