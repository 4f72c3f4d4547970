/*
 * Builds every generated resource of the game's resource file and the lesson saved games.
 * kResourceRows pairs each id with its kind, a generator, the argument that generator receives,
 * and a note of what uses it. BuildRegisteredResources walks the rows in table order. It generates
 * each row's bytes, checks them against the kind's recogniser, and adds them inline to the writer.
 * The sounds of the sound table follow, rendered on `workers` child processes. AddLessonWorldFiles
 * then reads the lesson worlds from a folder and adds them under their own ids. Each step stops at
 * its first failure and leaves a message naming the resource.
 */
#include "tools/builder/resource_registry.h"

#include <algorithm>
#include <cstdio>

#include "tools/costumes/costume_art.h"
#include "tools/ui/audio_settings_bitmaps.h"
#include "tools/scenes/announcement_pictures.h"
#include "tools/scenes/credits_pictures.h"
#include "tools/cursors/cursor_art.h"
#include "tools/ui/dialog_menu_bitmaps.h"
#include "tools/scenes/disaster_animations.h"
#include "tools/fonts/font_resources.h"
#include "tools/scenes/front_end_art.h"
#include "tools/ui/graph_bitmaps.h"
#include "tools/ui/overview_bitmaps.h"
#include "tools/ui/info_window_bitmaps.h"
#include "tools/ui/helpers_bitmaps.h"
#include "tools/ui/microview_bitmaps.h"
#include "tools/palette/palette_plan.h"
#include "tools/ui/panel_bitmaps.h"
#include "tools/ui/planetview_bitmaps.h"
#include "tools/ui/save_dialog_bitmap.h"
#include "tools/ui/setup_bitmaps.h"
#include "tools/ui/shell_bitmaps.h"
#include "tools/ui/soulview_bitmaps.h"
#include "tools/sound/sound_table.h"
#include "tools/tiles/tile_catalogue.h"
#include "tools/ui/widget_bitmaps.h"
#include "tools/ui/wm_bitmaps.h"

namespace {

// Cursor rows pass the bare number to GenerateCursor as the argument. The file id is that number
// offset by kCursorResourceBase, so arrow 125 is stored at kCursorResourceBase + 125.
constexpr uint32_t Cursor(uint32_t number) {
    return kCursorResourceBase + number;
}

}  // namespace

// Table order is build order. Each id may appear once, since a second add of the same id fails the
// build. The argument column is what the generator is called with. It is often the id itself, but
// cursors get their number, tile sets the slot given to TileSetResource, and the palette 0. The
// note text reaches the error messages. Every row's bytes must pass its kind's recogniser: palette
// rows, the announcement palettes included, must be exactly the palette size, and animation rows
// must carry the FLIC magic or the "CX" tag. Raw rows pass whatever they hold.
const ResourceRow kResourceRows[] = {
    {33, kKindPalette, GeneratePalette, 0, "game palette with its cycling ranges: game start-up, front end, setup"},
    {Cursor(125), kKindCursor, GenerateCursor, 125, "arrow: default pointer of the game (125) and the setup (6125)"},
    {Cursor(132), kKindCursor, GenerateCursor, 132, "busy hourglass: file commands, full repaints"},
    {Cursor(124), kKindCursor, GenerateCursor, 124, "pick: structure chooser"},
    {Cursor(131), kKindCursor, GenerateCursor, 131, "globe: Planetview"},
    {Cursor(102), kKindCursor, GenerateCursor, 102, "tool 1: Envy/Contentment zoning"},
    {Cursor(103), kKindCursor, GenerateCursor, 103, "tool 2: Avarice/Charity zoning"},
    {Cursor(104), kKindCursor, GenerateCursor, 104, "tool 3: Gluttony/Temperance zoning"},
    {Cursor(105), kKindCursor, GenerateCursor, 105, "tool 4: Sloth/Diligence zoning"},
    {Cursor(106), kKindCursor, GenerateCursor, 106, "tool 5: Lust/Chastity zoning"},
    {Cursor(107), kKindCursor, GenerateCursor, 107, "tool 6: Wrath/Peacefulness zoning"},
    {Cursor(108), kKindCursor, GenerateCursor, 108, "tool 7: Pride/Humility zoning"},
    {Cursor(109), kKindCursor, GenerateCursor, 109, "tool 8: generic zoning"},
    {Cursor(110), kKindCursor, GenerateCursor, 110, "tool 9: Gates"},
    {Cursor(111), kKindCursor, GenerateCursor, 111, "tool 10: Roads"},
    {Cursor(112), kKindCursor, GenerateCursor, 112, "tool 11: Karma Stations"},
    {Cursor(113), kKindCursor, GenerateCursor, 113, "tool 12: Karma Track"},
    {Cursor(114), kKindCursor, GenerateCursor, 114, "tool 13: Topias"},
    {Cursor(115), kKindCursor, GenerateCursor, 115, "tool 14: Training Centers"},
    {Cursor(116), kKindCursor, GenerateCursor, 116, "tool 15: Ports"},
    {Cursor(117), kKindCursor, GenerateCursor, 117, "tool 16: Siphons and Banks"},
    {Cursor(118), kKindCursor, GenerateCursor, 118, "tool 17: special buildings"},
    {Cursor(119), kKindCursor, GenerateCursor, 119, "tool 18: Omnibolge / Love Dome"},
    {Cursor(120), kKindCursor, GenerateCursor, 120, "tool 19: Limbos"},
    {Cursor(121), kKindCursor, GenerateCursor, 121, "tool 20: nuke"},
    {Cursor(122), kKindCursor, GenerateCursor, 122, "tool 21: Microview query (also the game's starting pointer)"},
    {Cursor(123), kKindCursor, GenerateCursor, 123, "tool 22: SOULview query"},
    // Fonts rendered from DejaVu Sans (tools/fonts/font_resources.h).
    {kGameFont, kKindFont, GenerateFont, kGameFont,
     "game text font: labels, buttons, lists, dialogs, window titles (fits the 8-row title strip); "
     "Pennies sign 8, realm marks 0x13 (Hell) and 0x14 (Heaven)"},
    {kMenuFont, kKindFont, GenerateFont, kMenuFont,
     "menu and UI font: menu bar and popups (check 1, submenu arrow 3), headlines, balloons, front end; "
     "Pennies sign 8"},
    // The window manager's buttons (tools/ui/wm_bitmaps.h).
    {kCollapseButtonBitmap, kKindBitmap, GenerateWindowButtons, kCollapseButtonBitmap,
     "collapse button of collapsible windows: two 14 x 14 frames, expanded and collapsed"},
    {kCloseButtonBitmap, kKindBitmap, GenerateWindowButtons, kCloseButtonBitmap,
     "title-bar close button (full screen only): two 16 x 14 frames"},
    {kMinimiseButtonBitmap, kKindBitmap, GenerateWindowButtons, kMinimiseButtonBitmap,
     "title-bar minimise button (full screen only): two 16 x 14 frames"},
    // The dialogs' and the menus' skins (tools/ui/dialog_menu_bitmaps.h).
    {kDialogButtonBitmap, kKindBitmap, GenerateDialogMenuBitmap, kDialogButtonBitmap,
     "message-box button: two 64 x 22 frames, loaded once for each of the box's four buttons"},
    {kMessageBoxFrameBitmap, kKindBitmap, GenerateDialogMenuBitmap, kMessageBoxFrameBitmap,
     "message-box panel (stretched as nine parts) and the input box's background: 221 x 130"},
    {16400, kKindBitmap, GenerateDialogMenuBitmap, 16400, "menu frame: top-left corner, 4 x 4"},
    {16401, kKindBitmap, GenerateDialogMenuBitmap, 16401, "menu frame: top edge, 8 x 4"},
    {16402, kKindBitmap, GenerateDialogMenuBitmap, 16402, "menu frame: top-right corner, 4 x 4"},
    {16403, kKindBitmap, GenerateDialogMenuBitmap, 16403, "menu frame: right edge, 4 x 8"},
    {16404, kKindBitmap, GenerateDialogMenuBitmap, 16404, "menu frame: bottom-right corner, 4 x 4"},
    {16405, kKindBitmap, GenerateDialogMenuBitmap, 16405, "menu frame: bottom edge, 8 x 4"},
    {16406, kKindBitmap, GenerateDialogMenuBitmap, 16406, "menu frame: bottom-left corner, 4 x 4"},
    {16407, kKindBitmap, GenerateDialogMenuBitmap, 16407, "menu frame: left edge, 4 x 8"},
    {16408, kKindBitmap, GenerateDialogMenuBitmap, 16408, "menu background tile (one colour), 8 x 8"},
    // The map's tile sets: resource g + 1 holds slot g (tools/tiles/tile_catalogue.h).
    {TileSetResource(1), kKindTileset, GenerateTileSet, 1,
     "tile set 1: land, Karma plane land, explosions, building-view markers"},
    {TileSetResource(2), kKindTileset, GenerateTileSet, 2,
     "tile set 2: Hell's lava and Heaven's water with their shores, boats, the doom's surf"},
    {TileSetResource(3), kKindTileset, GenerateTileSet, 3, "tile set 3: pattern structures, the monster"},
    {TileSetResource(4), kKindTileset, GenerateTileSet, 4, "tile set 4: special buildings"},
    {TileSetResource(5), kKindTileset, GenerateTileSet, 5, "tile set 5: Omnibolges and Love Domes"},
    {TileSetResource(6), kKindTileset, GenerateTileSet, 6, "tile set 6: cameos"},
    {TileSetResource(7), kKindTileset, GenerateTileSet, 7, "tile set 7: Topias"},
    {TileSetResource(8), kKindTileset, GenerateTileSet, 8, "tile set 8: Training Centers"},
    {TileSetResource(9), kKindTileset, GenerateTileSet, 9, "tile set 9: Ports"},
    {TileSetResource(10), kKindTileset, GenerateTileSet, 10,
     "tile set 10: Karma centre, rocks, lost-soul and tracked-soul markers, alert, damage and attack overlays"},
    {TileSetResource(12), kKindTileset, GenerateTileSet, 12,
     "tile set 12: roads of both realms in every piece and traffic class"},
    {TileSetResource(13), kKindTileset, GenerateTileSet, 13, "tile set 13: Gates, closed and open"},
    {TileSetResource(14), kKindTileset, GenerateTileSet, 14,
     "tile set 14: Hell's zones: empty lots and buildings of every sin and level, generic buildings"},
    {TileSetResource(15), kKindTileset, GenerateTileSet, 15,
     "tile set 15: Heaven's zones: empty lots and buildings of every virtue and level, generic buildings"},
    {TileSetResource(16), kKindTileset, GenerateTileSet, 16, "tile set 16: karma track, track anchors, train cars"},
    {TileSetResource(17), kKindTileset, GenerateTileSet, 17,
     "tile set 17: Karma Stations on the realms and the Karma plane"},
    {TileSetResource(18), kKindTileset, GenerateTileSet, 18, "tile set 18: Karma Portals"},
    {TileSetResource(19), kKindTileset, GenerateTileSet, 19, "tile set 19: Banks"},
    {TileSetResource(20), kKindTileset, GenerateTileSet, 20, "tile set 20: Birds of Paradise"},
    {TileSetResource(21), kKindTileset, GenerateTileSet, 21, "tile set 21: Bats out of Hell"},
    {TileSetResource(22), kKindTileset, GenerateTileSet, 22, "tile set 22: one blank picture: no actor kind draws from it"},
    {TileSetResource(23), kKindTileset, GenerateTileSet, 23, "tile set 23: one blank picture: no actor kind draws from it"},
    {TileSetResource(24), kKindTileset, GenerateTileSet, 24, "tile set 24: Hell in a Handbasket"},
    {TileSetResource(25), kKindTileset, GenerateTileSet, 25, "tile set 25: Heaven Nose"},
    {TileSetResource(26), kKindTileset, GenerateTileSet, 26, "tile set 26: Paradise Pair of Dice and their thrower"},
    {TileSetResource(27), kKindTileset, GenerateTileSet, 27, "tile set 27: Disco Inferno dancer and disco ball"},
    {TileSetResource(28), kKindTileset, GenerateTileSet, 28, "tile set 28: flat zone markers of hidden buildings"},
    {TileSetResource(29), kKindTileset, GenerateTileSet, 29, "tile set 29: Ad Infinitum Siphons"},
    {TileSetResource(30), kKindTileset, GenerateTileSet, 30, "tile set 30: Limbos with their gauge codes"},
    // The scroll bars' skins (tools/ui/widget_bitmaps.h).
    {kScrollUpBitmap, kKindBitmap, GenerateScrollBarBitmap, kScrollUpBitmap,
     "scroll-bar up arrow: two 26 x 24 frames; also a button of the Soulview"},
    {kScrollDownBitmap, kKindBitmap, GenerateScrollBarBitmap, kScrollDownBitmap,
     "scroll-bar down arrow: two 26 x 24 frames; also a button of the Soulview"},
    {kScrollLeftBitmap, kKindBitmap, GenerateScrollBarBitmap, kScrollLeftBitmap,
     "scroll-bar left arrow: two 24 x 26 frames"},
    {kScrollRightBitmap, kKindBitmap, GenerateScrollBarBitmap, kScrollRightBitmap,
     "scroll-bar right arrow: two 24 x 26 frames"},
    {kScrollVTrackBitmap, kKindBitmap, GenerateScrollBarBitmap, kScrollVTrackBitmap,
     "vertical scroll-bar track tile, 26 x 8: main window, list boxes, text views, the setup's readme"},
    {kScrollHTrackBitmap, kKindBitmap, GenerateScrollBarBitmap, kScrollHTrackBitmap,
     "horizontal scroll-bar track tile, 8 x 26: main window"},
    {kScrollThumbBitmap, kKindBitmap, GenerateScrollBarBitmap, kScrollThumbBitmap,
     "scroll-bar thumb of both orientations: two 20 x 20 frames"},
    // The game shell's loading screen and help balloon (tools/ui/shell_bitmaps.h).
    {kLoadingScreenBitmap, kKindBitmap, GenerateShellBitmap, kLoadingScreenBitmap,
     "loading screen: the plate with the progress bar's trough, 400 x 64"},
    {kBalloonBodyBitmap, kKindBitmap, GenerateShellBitmap, kBalloonBodyBitmap,
     "help balloon body with its top and left frame, 300 x 200"},
    {kBalloonRightBitmap, kKindBitmap, GenerateShellBitmap, kBalloonRightBitmap,
     "help balloon right edge, 5 x 200"},
    {kBalloonBottomBitmap, kKindBitmap, GenerateShellBitmap, kBalloonBottomBitmap,
     "help balloon bottom edge, 300 x 5"},
    // The DOS setup (tools/ui/setup_bitmaps.h); it also uses 551, 581, 601,
    // 16384, 16385, 16388, 16390 and the arrow (6125).
    {kSetupBackgroundBitmap, kKindBitmap, GenerateSetupBitmap, kSetupBackgroundBitmap,
     "setup background tile, 64 x 64, sixteen greys of its own"},
    {kSetupPanelBitmap, kKindBitmap, GenerateSetupBitmap, kSetupPanelBitmap,
     "setup menu and readme panel, 460 x 316"},
    {kSetupMenuButtonBitmap, kKindBitmap, GenerateSetupBitmap, kSetupMenuButtonBitmap,
     "setup menu button: two 382 x 38 frames"},
    {kSetupInstallerBitmap, kKindBitmap, GenerateSetupBitmap, kSetupInstallerBitmap,
     "setup installer panel, 440 x 310, the path field's well at 42..424 x 47..64"},
    {kSetupRadioBitmap, kKindBitmap, GenerateSetupBitmap, kSetupRadioBitmap,
     "setup radio button: two 18 x 18 frames, empty and chosen"},
    // The Audio Settings window (tools/ui/audio_settings_bitmaps.h).
    {kAudioSettingsBitmap, kKindBitmap, GenerateAudioSettingsBitmap, kAudioSettingsBitmap,
     "Audio Settings window: its surface, 246 x 186, four switch and slider rows"},
    {kAudioSwitchBitmap, kKindBitmap, GenerateAudioSettingsBitmap, kAudioSwitchBitmap,
     "Audio Settings switch: two 14 x 14 frames, off and on"},
    // The control panel and the structure chooser (tools/ui/panel_bitmaps.h).
    {kPanelBitmap, kKindBitmap, GeneratePanelBitmap, kPanelBitmap,
     "control panel background with its status boxes, 120 x 406"},
    {103, kKindBitmap, GeneratePanelBitmap, 103, "control panel button 1, tool 1: Envy/Contentment zoning: two 22 x 22 frames"},
    {104, kKindBitmap, GeneratePanelBitmap, 104, "control panel button 2, tool 2: Avarice/Charity zoning: two 22 x 22 frames"},
    {105, kKindBitmap, GeneratePanelBitmap, 105, "control panel button 3, tool 3: Gluttony/Temperance zoning: two 22 x 22 frames"},
    {106, kKindBitmap, GeneratePanelBitmap, 106, "control panel button 4, tool 4: Sloth/Diligence zoning: two 22 x 22 frames"},
    {107, kKindBitmap, GeneratePanelBitmap, 107, "control panel button 5, tool 5: Lust/Chastity zoning: two 22 x 22 frames"},
    {108, kKindBitmap, GeneratePanelBitmap, 108, "control panel button 6, tool 6: Wrath/Peacefulness zoning: two 22 x 22 frames"},
    {109, kKindBitmap, GeneratePanelBitmap, 109, "control panel button 7, tool 7: Pride/Humility zoning: two 22 x 22 frames"},
    {110, kKindBitmap, GeneratePanelBitmap, 110, "control panel button 8, tool 8: generic zoning: two 22 x 22 frames"},
    {111, kKindBitmap, GeneratePanelBitmap, 111, "control panel button 9, tool 9: Gates: two 22 x 22 frames"},
    {112, kKindBitmap, GeneratePanelBitmap, 112, "control panel button 10, tool 10: Roads: two 22 x 22 frames"},
    {113, kKindBitmap, GeneratePanelBitmap, 113, "control panel button 11, tool 11: Karma Stations: two 22 x 22 frames"},
    {114, kKindBitmap, GeneratePanelBitmap, 114, "control panel button 12, tool 12: Karma Track: two 22 x 22 frames"},
    {115, kKindBitmap, GeneratePanelBitmap, 115, "control panel button 13, tool 13: Topias: two 22 x 22 frames"},
    {116, kKindBitmap, GeneratePanelBitmap, 116, "control panel button 14, tool 14: Training Centers: two 22 x 22 frames"},
    {117, kKindBitmap, GeneratePanelBitmap, 117, "control panel button 15, tool 15: Ports: two 22 x 22 frames"},
    {118, kKindBitmap, GeneratePanelBitmap, 118, "control panel button 16, tool 16: Siphons and Banks: two 22 x 22 frames"},
    {119, kKindBitmap, GeneratePanelBitmap, 119, "control panel button 17, tool 17: special buildings: two 22 x 22 frames"},
    {120, kKindBitmap, GeneratePanelBitmap, 120, "control panel button 18, tool 18: Omnibolge / Love Dome: two 22 x 22 frames"},
    {121, kKindBitmap, GeneratePanelBitmap, 121, "control panel button 19, tool 19: Limbos: two 22 x 22 frames"},
    {122, kKindBitmap, GeneratePanelBitmap, 122, "control panel button 20, tool 20: nuke: two 22 x 22 frames"},
    {123, kKindBitmap, GeneratePanelBitmap, 123, "control panel button 21, tool 21: Microview query: two 26 x 26 frames"},
    {124, kKindBitmap, GeneratePanelBitmap, 124, "control panel button 22, tool 22: Soulview query: two 22 x 22 frames"},
    {125, kKindBitmap, GeneratePanelBitmap, 125, "control panel button 23, toggle: Hell's buildings: two 22 x 22 frames"},
    {126, kKindBitmap, GeneratePanelBitmap, 126, "control panel button 24, toggle: Heaven's buildings: two 22 x 22 frames"},
    {127, kKindBitmap, GeneratePanelBitmap, 127, "control panel button 25, toggle: the Karma realm: two 22 x 22 frames"},
    {128, kKindBitmap, GeneratePanelBitmap, 128, "control panel button 26, toggle: the grid: two 22 x 22 frames"},
    {129, kKindBitmap, GeneratePanelBitmap, 129, "control panel button 27, toggle: Graphview: two 22 x 22 frames"},
    {130, kKindBitmap, GeneratePanelBitmap, 130, "control panel button 28, magnify: two 22 x 22 frames"},
    {131, kKindBitmap, GeneratePanelBitmap, 131, "control panel button 29, shrink: two 22 x 22 frames"},
    {132, kKindBitmap, GeneratePanelBitmap, 132, "control panel button 30, toggle: Planetview: two 22 x 22 frames"},
    {133, kKindBitmap, GeneratePanelBitmap, 133, "control panel button 31, toggle: the advisors: two 72 x 44 frames"},
    {134, kKindBitmap, GeneratePanelBitmap, 134, "control panel button 32, toggle: Mapview: two 22 x 22 frames"},
    {135, kKindBitmap, GeneratePanelBitmap, 135, "control panel button 33, face north: two 28 x 17 frames"},
    {136, kKindBitmap, GeneratePanelBitmap, 136, "control panel button 34, face south: two 28 x 17 frames"},
    {137, kKindBitmap, GeneratePanelBitmap, 137, "control panel button 35, face east: two 18 x 26 frames"},
    {138, kKindBitmap, GeneratePanelBitmap, 138, "control panel button 36, face west: two 18 x 26 frames"},
    {139, kKindBitmap, GeneratePanelBitmap, 139, "control panel button 37, toggle: Macromanager: two 22 x 22 frames"},
    {kChooserSlotBitmap, kKindBitmap, GeneratePanelBitmap, kChooserSlotBitmap,
     "structure chooser slot, tiled 5 x 2: 120 x 162 with the text area 114 x 37 at (3, 122)"},
    // The About box with its credits pictures, the planet disaster report with
    // its animations, and the information windows' close button
    // (tools/ui/info_window_bitmaps.h, tools/scenes/credits_pictures.h,
    // tools/scenes/disaster_animations.h).
    {kInfoCloseButtonBitmap, kKindBitmap, GenerateInfoWindowBitmap, kInfoCloseButtonBitmap,
     "close button of the information windows, the About box and the disaster report: two 14 x 14 frames"},
    {kAboutBoxBitmap, kKindBitmap, GenerateInfoWindowBitmap, kAboutBoxBitmap,
     "About box face, 512 x 232: the picture's well and the credits area"},
    {kDisasterReportBitmap, kKindBitmap, GenerateInfoWindowBitmap, kDisasterReportBitmap,
     "planet disaster report face, 346 x 288: the animation's well and the text panel"},
    // The Mapview and the Macromanager (tools/ui/overview_bitmaps.h); their
    // other buttons are the control panel's 103..110, 112, 114, 125, 126
    // and the close button 601.
    {kMapviewBitmap, kKindBitmap, GenerateOverviewBitmap, kMapviewBitmap,
     "Mapview face, 346 x 238: the map's well at (14, 25), the legend to (337, 222), the title boxes"},
    {400, kKindBitmap, GenerateOverviewBitmap, 400, "Mapview Temp/Perm Ratio, Macromanager auto balance: two 22 x 22 frames"},
    {401, kKindBitmap, GenerateOverviewBitmap, 401, "Mapview Efficiency: two 22 x 22 frames"},
    {402, kKindBitmap, GenerateOverviewBitmap, 402, "Mapview Vibes: two 22 x 22 frames"},
    {403, kKindBitmap, GenerateOverviewBitmap, 403, "Mapview Capacity, also the Microview's: two 22 x 22 frames"},
    {404, kKindBitmap, GenerateOverviewBitmap, 404, "Mapview Ad Infinitum: two 22 x 22 frames"},
    {kMacromanagerBitmap, kKindBitmap, GenerateOverviewBitmap, kMacromanagerBitmap,
     "Macromanager face, 352 x 366: the focus slider's groove, the boxes, the category column, the status lines"},
    {kMacroApplyBitmap, kKindBitmap, GenerateOverviewBitmap, kMacroApplyBitmap,
     "Macromanager apply, also the influence panel's wield button: two 40 x 22 frames"},
    {kMacroKnobBitmap, kKindBitmap, GenerateOverviewBitmap, kMacroKnobBitmap,
     "Macromanager slider knob, 32 x 40, key colour 0"},
    {kMacroLockBitmap, kKindBitmap, GenerateOverviewBitmap, kMacroLockBitmap, "Macromanager lock: two 22 x 22 frames"},
    {kMacroUnlockBitmap, kKindBitmap, GenerateOverviewBitmap, kMacroUnlockBitmap,
     "Macromanager unlock: two 22 x 22 frames"},
    {kMacroManualBitmap, kKindBitmap, GenerateOverviewBitmap, kMacroManualBitmap,
     "Macromanager manual balance: two 22 x 22 frames"},
    // The Planetview and its influence panel (tools/ui/planetview_bitmaps.h);
    // its close button is 601 and its wield button the Macromanager's 1301.
    {kPlanetviewBitmap, kKindBitmap, GeneratePlanetviewBitmap, kPlanetviewBitmap,
     "Planetview face, 652 x 346: the globes' starry well, the legend's well, the button column, the lower area"},
    {kPlanetModeButtonBitmap, kKindBitmap, GeneratePlanetviewBitmap, kPlanetModeButtonBitmap,
     "Planetview mode button (Population, Technology, Sin/Virtue, Tenets as its text): two 70 x 15 frames"},
    {335, kKindBitmap, GeneratePlanetviewBitmap, 335, "Planetview rotation stop: two 18 x 18 frames"},
    {336, kKindBitmap, GeneratePlanetviewBitmap, 336, "Planetview rotate left: two 18 x 18 frames"},
    {337, kKindBitmap, GeneratePlanetviewBitmap, 337, "Planetview rotate right: two 18 x 18 frames"},
    {338, kKindBitmap, GeneratePlanetviewBitmap, 338, "Planetview rotate up: two 18 x 18 frames"},
    {339, kKindBitmap, GeneratePlanetviewBitmap, 339, "Planetview rotate down: two 18 x 18 frames"},
    {kInfluenceBaseBitmap, kKindBitmap, GeneratePlanetviewBitmap, kInfluenceBaseBitmap,
     "influence panel base, 396 x 104: the amount gauge's groove, the cost strip"},
    {kInfluenceSinBitmap, kKindBitmap, GeneratePlanetviewBitmap, kInfluenceSinBitmap,
     "influence panel sin/virtue part, 196 x 104: seven selector grooves"},
    {kInfluenceTenetBitmap, kKindBitmap, GeneratePlanetviewBitmap, kInfluenceTenetBitmap,
     "influence panel tenet part, 196 x 104: the wells of the ten toggles"},
    {kInfluenceTechBitmap, kKindBitmap, GeneratePlanetviewBitmap, kInfluenceTechBitmap,
     "influence panel technology plate, 196 x 104 (loaded, the text is drawn on a plain colour)"},
    {kInfluenceAmountKnob, kKindBitmap, GeneratePlanetviewBitmap, kInfluenceAmountKnob,
     "influence amount knob, 28 x 11, key colour 0"},
    {303, kKindBitmap, GeneratePlanetviewBitmap, 303, "influence selector knob Envy/Contentment, 13 x 26"},
    {304, kKindBitmap, GeneratePlanetviewBitmap, 304, "influence selector knob Avarice/Charity, 13 x 26"},
    {305, kKindBitmap, GeneratePlanetviewBitmap, 305, "influence selector knob Gluttony/Temperance, 13 x 26"},
    {306, kKindBitmap, GeneratePlanetviewBitmap, 306, "influence selector knob Sloth/Diligence, 13 x 26"},
    {307, kKindBitmap, GeneratePlanetviewBitmap, 307, "influence selector knob Lust/Chastity, 13 x 26"},
    {308, kKindBitmap, GeneratePlanetviewBitmap, 308, "influence selector knob Wrath/Peace, 13 x 26"},
    {309, kKindBitmap, GeneratePlanetviewBitmap, 309, "influence selector knob Pride/Humility, 13 x 26"},
    {340, kKindBitmap, GeneratePlanetviewBitmap, 340, "influence selector knob Envy/Contentment, picked, 13 x 26"},
    {341, kKindBitmap, GeneratePlanetviewBitmap, 341, "influence selector knob Avarice/Charity, picked, 13 x 26"},
    {342, kKindBitmap, GeneratePlanetviewBitmap, 342, "influence selector knob Gluttony/Temperance, picked, 13 x 26"},
    {343, kKindBitmap, GeneratePlanetviewBitmap, 343, "influence selector knob Sloth/Diligence, picked, 13 x 26"},
    {344, kKindBitmap, GeneratePlanetviewBitmap, 344, "influence selector knob Lust/Chastity, picked, 13 x 26"},
    {345, kKindBitmap, GeneratePlanetviewBitmap, 345, "influence selector knob Wrath/Peace, picked, 13 x 26"},
    {346, kKindBitmap, GeneratePlanetviewBitmap, 346, "influence selector knob Pride/Humility, picked, 13 x 26"},
    {321, kKindBitmap, GeneratePlanetviewBitmap, 321, "influence tenet toggle AAAA: two 34 x 30 frames"},
    {322, kKindBitmap, GeneratePlanetviewBitmap, 322, "influence tenet toggle NAAA: two 34 x 30 frames"},
    {323, kKindBitmap, GeneratePlanetviewBitmap, 323, "influence tenet toggle OCRA: two 34 x 30 frames"},
    {324, kKindBitmap, GeneratePlanetviewBitmap, 324, "influence tenet toggle OPRA: two 34 x 30 frames"},
    {325, kKindBitmap, GeneratePlanetviewBitmap, 325, "influence tenet toggle HAHA: two 34 x 30 frames"},
    {326, kKindBitmap, GeneratePlanetviewBitmap, 326, "influence tenet toggle HOHO: two 34 x 30 frames"},
    {327, kKindBitmap, GeneratePlanetviewBitmap, 327, "influence tenet toggle SUSA: two 34 x 30 frames"},
    {328, kKindBitmap, GeneratePlanetviewBitmap, 328, "influence tenet toggle SUMA: two 34 x 30 frames"},
    {329, kKindBitmap, GeneratePlanetviewBitmap, 329, "influence tenet toggle RALF: two 34 x 30 frames"},
    {330, kKindBitmap, GeneratePlanetviewBitmap, 330, "influence tenet toggle ZUR: two 34 x 30 frames"},
    {kPlanetProjection, kKindRaw, GeneratePlanetProjection, kPlanetProjection,
     "Planetview globe projection: 170 x 170 little-endian u32, texel column | row << 16, 0 outside the disc"},
    // The Microview (tools/ui/microview_bitmaps.h); its fourth page button is
    // the Mapview's 400 and its close button 601.
    {600, kKindBitmap, GenerateMicroviewBitmap, 600,
     "Microview face, 288 x 294: title strip (22, 16), page well, button column, description lines; filler row 196"},
    {276, kKindBitmap, GenerateMicroviewBitmap, 276, "Microview PICTURE page button: two 22 x 22 frames"},
    {277, kKindBitmap, GenerateMicroviewBitmap, 277, "Microview DESCRIPTION page button: two 22 x 22 frames"},
    {278, kKindBitmap, GenerateMicroviewBitmap, 278, "Microview THINGS YOU SHOULD KNOW page button: two 22 x 22 frames"},
    {280, kKindBitmap, GenerateMicroviewBitmap, 280, "Microview ARTIST'S RENDERING button: two 22 x 22 frames"},
    {281, kKindBitmap, GenerateMicroviewBitmap, 281, "Microview LOCK toggle: two 22 x 22 frames"},
    {284, kKindBitmap, GenerateMicroviewBitmap, 284, "Microview slider knob in Hell, 20 x 22, key colour 0"},
    {286, kKindBitmap, GenerateMicroviewBitmap, 286, "Microview slider knob in Heaven, 20 x 22, key colour 0"},
    {288, kKindBitmap, GenerateMicroviewBitmap, 288, "Microview page background of pages 402 and 403, 227 x 176"},
    {289, kKindBitmap, GenerateMicroviewBitmap, 289, "Microview acceptance slider panel, 208 x 64"},
    {290, kKindBitmap, GenerateMicroviewBitmap, 290, "Microview upgrade and loan panel, 202 x 66"},
    {291, kKindBitmap, GenerateMicroviewBitmap, 291, "Microview zone controls panel, 208 x 160"},
    {292, kKindBitmap, GenerateMicroviewBitmap, 292, "Microview pattern of the pages' extra rows, 16 x 8"},
    {550, kKindBitmap, GenerateMicroviewBitmap, 550, "Microview text button (UPGRADE, LOAN, ON): two 64 x 16 frames"},
    // The advisors' window (tools/ui/helpers_bitmaps.h); its close button is 601.
    {kHelpersFaceBitmap, kKindBitmap, GenerateHelpersBitmap, kHelpersFaceBitmap,
     "advisors' window face, 320 x 215: panels 141 x 126 at (14, 14) and 140 x 126 at (161, 14), strip 282 x 70 at (14, 145)"},
    {kHelpersButtonBitmap, kKindBitmap, GenerateHelpersBitmap, kHelpersButtonBitmap,
     "advisors' problem button: two 96 x 14 frames"},
    // The Graphview (tools/ui/graph_bitmaps.h); its pair, realm and "all"
    // buttons are the control panel's 103..110, 125 and 126.
    {kGraphviewBitmap, kKindBitmap, GenerateGraphBitmap, kGraphviewBitmap,
     "Graphview face, 346 x 310: the plot's well, the mode column and the lower panel"},
    {kGraphLowerPanelBitmap, kKindBitmap, GenerateGraphBitmap, kGraphLowerPanelBitmap,
     "Graphview lower panel without buttons, 320 x 88, put back at (13, 216) on each mode change"},
    {200, kKindBitmap, GenerateGraphBitmap, 200, "Graphview tenet button HAHA: two 32 x 28 frames"},
    {201, kKindBitmap, GenerateGraphBitmap, 201, "Graphview tenet button HOHO: two 32 x 28 frames"},
    {202, kKindBitmap, GenerateGraphBitmap, 202, "Graphview tenet button OPRA: two 32 x 28 frames"},
    {203, kKindBitmap, GenerateGraphBitmap, 203, "Graphview tenet button OCRA: two 32 x 28 frames"},
    {204, kKindBitmap, GenerateGraphBitmap, 204, "Graphview tenet button ZUR: two 32 x 28 frames"},
    {205, kKindBitmap, GenerateGraphBitmap, 205, "Graphview tenet button RALF: two 32 x 28 frames"},
    {206, kKindBitmap, GenerateGraphBitmap, 206, "Graphview tenet button SUMA: two 32 x 28 frames"},
    {207, kKindBitmap, GenerateGraphBitmap, 207, "Graphview tenet button SUSA: two 32 x 28 frames"},
    {212, kKindBitmap, GenerateGraphBitmap, 212, "Graphview history span of 25 years: two 26 x 22 frames"},
    {213, kKindBitmap, GenerateGraphBitmap, 213, "Graphview history span of 500 years: two 26 x 22 frames"},
    {214, kKindBitmap, GenerateGraphBitmap, 214, "Graphview history span of 10000 years: two 26 x 22 frames"},
    {216, kKindBitmap, GenerateGraphBitmap, 216, "Graphview mode button Tenet: two 26 x 26 frames"},
    {217, kKindBitmap, GenerateGraphBitmap, 217, "Graphview mode button Population: two 26 x 26 frames"},
    {218, kKindBitmap, GenerateGraphBitmap, 218, "Graphview mode button Structures: two 26 x 26 frames"},
    {219, kKindBitmap, GenerateGraphBitmap, 219, "Graphview mode button History: two 26 x 26 frames"},
    {220, kKindBitmap, GenerateGraphBitmap, 220, "Graphview mode button Labor: two 26 x 26 frames"},
    {221, kKindBitmap, GenerateGraphBitmap, 221, "Graphview mode button Belief: two 26 x 26 frames"},
    {222, kKindBitmap, GenerateGraphBitmap, 222, "Graphview mode button Budget: two 26 x 26 frames"},
    {kGraphToggleBitmap, kKindBitmap, GenerateGraphBitmap, kGraphToggleBitmap,
     "Graphview history series toggle: two 12 x 9 frames, empty and ticked"},
    {kGraphSineTable, kKindRaw, GenerateGraphAngleTable, kGraphSineTable,
     "Graphview pies: 1,000,000 x the sine of each whole degree, 360 little-endian i32"},
    {kGraphCosineTable, kKindRaw, GenerateGraphAngleTable, kGraphCosineTable,
     "Graphview pies: 1,000,000 x the cosine of each whole degree, 360 little-endian i32"},
    // The face of the Save, Load and Delete dialogs (tools/ui/save_dialog_bitmap.h).
    {kSaveDialogBitmap, kKindBitmap, GenerateSaveDialogBitmap, kSaveDialogBitmap,
     "Save, Load and Delete dialogs' face, 356 x 198: name field, list, preview and info wells"},
    {kCreditsFirstPicture, kKindBitmap, GenerateCreditsPicture, kCreditsFirstPicture,
     "credits picture of the opening: the Great Pearly Gateway, 320 x 200"},
    {809, kKindBitmap, GenerateCreditsPicture, 809, "credits picture, 320 x 200: Heaven: the Vista Enhancement Doohicky and a seaport"},
    {810, kKindBitmap, GenerateCreditsPicture, 810, "credits picture, 320 x 200: Hell: the Grand Hell Gate among Wrath"},
    {811, kKindBitmap, GenerateCreditsPicture, 811, "credits picture, 320 x 200: Heaven: a Utopia Metropolis among Contentment"},
    {812, kKindBitmap, GenerateCreditsPicture, 812, "credits picture, 320 x 200: Hell: a Distopia Town among Gluttony"},
    {813, kKindBitmap, GenerateCreditsPicture, 813, "credits picture, 320 x 200: Hell: the Demon War College among Sloth"},
    {814, kKindBitmap, GenerateCreditsPicture, 814, "credits picture, 320 x 200: Heaven: the Supreme Love Dome"},
    {815, kKindBitmap, GenerateCreditsPicture, 815, "credits picture, 320 x 200: Heaven: a Love Dome by the river"},
    {816, kKindBitmap, GenerateCreditsPicture, 816, "credits picture, 320 x 200: Hell: the Limbo Megaplex among the generic zones"},
    {817, kKindBitmap, GenerateCreditsPicture, 817, "credits picture, 320 x 200: Hell: the Ugliness Engine among Envy"},
    {818, kKindBitmap, GenerateCreditsPicture, 818, "credits picture, 320 x 200: Heaven: the Angel University by the harbour"},
    {819, kKindBitmap, GenerateCreditsPicture, 819, "credits picture, 320 x 200: Hell: the Infernal Savings & Loan with its siphons"},
    {820, kKindBitmap, GenerateCreditsPicture, 820, "credits picture, 320 x 200: Hell: the Crinkly Cacophony Contrivance"},
    {821, kKindBitmap, GenerateCreditsPicture, 821, "credits picture, 320 x 200: Hell: the Great Infernal Gateway among Pride"},
    {822, kKindBitmap, GenerateCreditsPicture, 822, "credits picture, 320 x 200: Hell: the Secret Sin Coliseum"},
    {823, kKindBitmap, GenerateCreditsPicture, 823, "credits picture, 320 x 200: Heaven: the Creamy Candy Castle among Charity"},
    {824, kKindBitmap, GenerateCreditsPicture, 824, "credits picture, 320 x 200: Hell: a Karma Station with its rocks"},
    {825, kKindBitmap, GenerateCreditsPicture, 825, "credits picture, 320 x 200: Hell: an Omnibolge among Avarice"},
    {826, kKindBitmap, GenerateCreditsPicture, 826, "credits picture, 320 x 200: Hell: the Flatulence Ol' Factory among Lust"},
    {827, kKindBitmap, GenerateCreditsPicture, 827, "credits picture, 320 x 200: Hell: a Hellish Seaport on the lava"},
    {828, kKindBitmap, GenerateCreditsPicture, 828, "credits picture, 320 x 200: Hell: a Grand Omnibolge among Gluttony"},
    {kCreditsClosingPicture, kKindBitmap, GenerateCreditsPicture, kCreditsClosingPicture,
     "credits picture after the title: the Supreme Omnibolge on the lava river, 320 x 200"},
    // The talking heads' costumes (tools/costumes/costume_art.h).
    {2002, kKindAnimation, GenerateCostume, 2002, "Microview hot spot: a soul rising, costume on channel 3"},
    {2003, kKindAnimation, GenerateCostume, 2003, "Morgrub the demon: talking head, channel 1 of the advisors' window"},
    {2004, kKindAnimation, GenerateCostume, 2004, "Ilvane the angel: talking head, channel 2 of the advisors' window"},
    {5200, kKindAnimation, GenerateDisasterAnimation, 5200, "planet disaster report: flood, FLC 320 x 200 (also the great flood)"},
    {5201, kKindAnimation, GenerateDisasterAnimation, 5201, "planet disaster report: asteroid impact, FLC 320 x 200"},
    {5202, kKindAnimation, GenerateDisasterAnimation, 5202, "planet disaster report: plague, FLC 320 x 200"},
    {5203, kKindAnimation, GenerateDisasterAnimation, 5203, "planet disaster report: tribal conflict, FLC 320 x 200"},
    {5204, kKindAnimation, GenerateDisasterAnimation, 5204, "planet disaster report: empire expansion, FLC 320 x 200"},
    {5205, kKindAnimation, GenerateDisasterAnimation, 5205, "planet disaster report: crusade, FLC 320 x 200"},
    {5206, kKindAnimation, GenerateDisasterAnimation, 5206, "planet disaster report: war, FLC 320 x 200"},
    {5207, kKindAnimation, GenerateDisasterAnimation, 5207, "planet disaster report: nuclear holocaust, FLC 320 x 200"},
    {5208, kKindAnimation, GenerateDisasterAnimation, 5208, "planet disaster report: war resolution, FLC 320 x 200"},
    {5209, kKindAnimation, GenerateDisasterAnimation, 5209, "planet disaster report: gravity, FLC 320 x 200"},
    // The event announcements' pictures with their palettes at id + 1
    // (tools/scenes/announcement_pictures.h).
    {873, kKindBitmap, GenerateAnnouncementPicture, 873, "announcement picture, 480 x 300: no EMBOs left: an empty land at dusk"},
    {874, kKindPalette, GenerateAnnouncementPalette, 874, "palette of announcement picture 873"},
    {875, kKindBitmap, GenerateAnnouncementPicture, 875, "announcement picture, 480 x 300: the doom: four surfers on a lava sea"},
    {876, kKindPalette, GenerateAnnouncementPalette, 876, "palette of announcement picture 875"},
    {877, kKindBitmap, GenerateAnnouncementPicture, 877, "announcement picture, 480 x 300: the twilight: idle zones at dusk"},
    {878, kKindPalette, GenerateAnnouncementPalette, 878, "palette of announcement picture 877"},
    {900, kKindBitmap, GenerateAnnouncementPicture, 900, "announcement picture, 480 x 300: Heaven special 0: the Vista Enhancement Doohicky"},
    {901, kKindPalette, GenerateAnnouncementPalette, 901, "palette of announcement picture 900"},
    {902, kKindBitmap, GenerateAnnouncementPicture, 902, "announcement picture, 480 x 300: Heaven special 1: the Audio Improving Embophone"},
    {903, kKindPalette, GenerateAnnouncementPalette, 903, "palette of announcement picture 902"},
    {904, kKindBitmap, GenerateAnnouncementPicture, 904, "announcement picture, 480 x 300: Heaven special 2: the Heaven Scent Atomizer"},
    {905, kKindPalette, GenerateAnnouncementPalette, 905, "palette of announcement picture 904"},
    {906, kKindBitmap, GenerateAnnouncementPicture, 906, "announcement picture, 480 x 300: Heaven special 3: the Creamy Candy Castle"},
    {907, kKindPalette, GenerateAnnouncementPalette, 907, "palette of announcement picture 906"},
    {908, kKindBitmap, GenerateAnnouncementPicture, 908, "announcement picture, 480 x 300: Heaven special 4: the Fluffy Comfort Dispenser"},
    {909, kKindPalette, GenerateAnnouncementPalette, 909, "palette of announcement picture 908"},
    {910, kKindBitmap, GenerateAnnouncementPicture, 910, "announcement picture, 480 x 300: Hell special 5: the Ugliness Engine"},
    {911, kKindPalette, GenerateAnnouncementPalette, 911, "palette of announcement picture 910"},
    {912, kKindBitmap, GenerateAnnouncementPicture, 912, "announcement picture, 480 x 300: Hell special 6: the Crinkly Cacophony Contrivance"},
    {913, kKindPalette, GenerateAnnouncementPalette, 913, "palette of announcement picture 912"},
    {914, kKindBitmap, GenerateAnnouncementPicture, 914, "announcement picture, 480 x 300: Hell special 7: the Flatulence Ol' Factory"},
    {915, kKindPalette, GenerateAnnouncementPalette, 915, "palette of announcement picture 914"},
    {916, kKindBitmap, GenerateAnnouncementPicture, 916, "announcement picture, 480 x 300: Hell special 8: the Wellspring of Unsavoriness"},
    {917, kKindPalette, GenerateAnnouncementPalette, 917, "palette of announcement picture 916"},
    {918, kKindBitmap, GenerateAnnouncementPicture, 918, "announcement picture, 480 x 300: Hell special 9: the Tactile Degradation Gizmo"},
    {919, kKindPalette, GenerateAnnouncementPalette, 919, "palette of announcement picture 918"},
    {920, kKindBitmap, GenerateAnnouncementPicture, 920, "Microview rendering, 480 x 300: Hell zone species 11: an Envy punishment"},
    {921, kKindPalette, GenerateAnnouncementPalette, 921, "palette of Microview rendering 920"},
    {922, kKindBitmap, GenerateAnnouncementPicture, 922, "Microview rendering, 480 x 300: Hell zone species 27: a Gluttony punishment"},
    {923, kKindPalette, GenerateAnnouncementPalette, 923, "palette of Microview rendering 922"},
    {924, kKindBitmap, GenerateAnnouncementPicture, 924, "Microview rendering, 480 x 300: Hell zone species 38: a Gluttony punishment"},
    {925, kKindPalette, GenerateAnnouncementPalette, 925, "palette of Microview rendering 924"},
    {926, kKindBitmap, GenerateAnnouncementPicture, 926, "Microview rendering, 480 x 300: Hell zone species 40: a Sloth punishment"},
    {927, kKindPalette, GenerateAnnouncementPalette, 927, "palette of Microview rendering 926"},
    {928, kKindBitmap, GenerateAnnouncementPicture, 928, "Microview rendering, 480 x 300: Hell zone species 53: a Lust punishment"},
    {929, kKindPalette, GenerateAnnouncementPalette, 929, "palette of Microview rendering 928"},
    {930, kKindBitmap, GenerateAnnouncementPicture, 930, "Microview rendering, 480 x 300: Hell zone species 84: a Pride punishment"},
    {931, kKindPalette, GenerateAnnouncementPalette, 931, "palette of Microview rendering 930"},
    {932, kKindBitmap, GenerateAnnouncementPicture, 932, "Microview rendering, 480 x 300: Hell zone species 94: a generic punishment"},
    {933, kKindPalette, GenerateAnnouncementPalette, 933, "palette of Microview rendering 932"},
    {934, kKindBitmap, GenerateAnnouncementPicture, 934, "Microview rendering, 480 x 300: Heaven zone species 41: a Diligence reward"},
    {935, kKindPalette, GenerateAnnouncementPalette, 935, "palette of Microview rendering 934"},
    {936, kKindBitmap, GenerateAnnouncementPicture, 936, "Microview rendering, 480 x 300: Heaven zone species 44: a Diligence reward"},
    {937, kKindPalette, GenerateAnnouncementPalette, 937, "palette of Microview rendering 936"},
    {938, kKindBitmap, GenerateAnnouncementPicture, 938, "Microview rendering, 480 x 300: Heaven zone species 47: a Diligence reward"},
    {939, kKindPalette, GenerateAnnouncementPalette, 939, "palette of Microview rendering 938"},
    {940, kKindBitmap, GenerateAnnouncementPicture, 940, "Microview rendering, 480 x 300: Heaven zone species 56: a Chastity reward"},
    {941, kKindPalette, GenerateAnnouncementPalette, 941, "palette of Microview rendering 940"},
    {942, kKindBitmap, GenerateAnnouncementPicture, 942, "Microview rendering, 480 x 300: Heaven zone species 99: a generic reward"},
    {943, kKindPalette, GenerateAnnouncementPalette, 943, "palette of Microview rendering 942"},
    {944, kKindBitmap, GenerateAnnouncementPicture, 944, "Microview rendering, 480 x 300: a port (species 5) on a river"},
    {945, kKindPalette, GenerateAnnouncementPalette, 945, "palette of Microview rendering 944"},
    {946, kKindBitmap, GenerateAnnouncementPicture, 946, "Microview rendering, 480 x 300: a river (water species 0..17)"},
    {947, kKindPalette, GenerateAnnouncementPalette, 947, "palette of Microview rendering 946"},
    {948, kKindBitmap, GenerateAnnouncementPicture, 948, "announcement picture, 480 x 300: a billion souls in Hell: the Omnibolges"},
    {949, kKindPalette, GenerateAnnouncementPalette, 949, "palette of announcement picture 948"},
    {950, kKindBitmap, GenerateAnnouncementPicture, 950, "announcement picture, 480 x 300: a billion souls in Heaven: the Love Domes"},
    {951, kKindPalette, GenerateAnnouncementPalette, 951, "palette of announcement picture 950"},
    {5000, kKindAnimation, GenerateFrontEndAnimation, 5000, "front end: opening animation, FLC 320 x 200, tiled over the screen"},
    {5101, kKindAnimation, GenerateFrontEndAnimation, 5101, "intro cinematic A: Heaven's gates, FLC 640 x 480, looping"},
    {5103, kKindAnimation, GenerateFrontEndAnimation, 5103, "intro cinematic B: Hell's lava fields under the banner, FLC 640 x 480, looping"},
    {5104, kKindAnimation, GenerateFrontEndAnimation, 5104, "intro cinematic C: the bolt striking the planet, FLC 640 x 480"},
    {1204, kKindBitmap, GenerateFrontEndBitmap, 1204, "front end: title picture, 640 x 480"},
    {553, kKindBitmap, GenerateFrontEndBitmap, 553, "title menu buttons: 326 x 44, two 163 x 44 frames, normal and pressed"},
    {1203, kKindBitmap, GenerateFrontEndBitmap, 1203, "title menu: the frame behind every shown button, 199 x 66"},
    {1214, kKindBitmap, GenerateFrontEndBitmap, 1214, "intro cinematic: the banner revealed over B, 624 x 96"},
    {1201, kKindPalette, GenerateFrontEndPalette, 1201, "front end: palette of the speed measurement and the opening"},
    {1205, kKindPalette, GenerateFrontEndPalette, 1205, "front end: palette of the title picture and menu"},
    {1213, kKindPalette, GenerateFrontEndPalette, 1213, "front end: palette of the intro cinematic"},
    {5302, kKindRaw, GenerateStartLoadRemap, 5302, "start-up Load dialog: remap of the thumbnails into palette 1205"},
    // The Soulview: its window, its two page buttons and the 44 portrait
    // layers (tools/ui/soulview_bitmaps.h).
    {kSoulviewBitmap, kKindBitmap, GenerateSoulviewBitmap, kSoulviewBitmap,
     "the Soulview, 210 x 258: the page at (14, 16), 156 x 188, the status area to (200, 249)"},
    {kSoulviewPortraitButton, kKindBitmap, GenerateSoulviewBitmap, kSoulviewPortraitButton,
     "Soulview buttons 5000 (portrait page) and 5005 (centre map): two 22 x 22 frames"},
    {730, kKindBitmap, GenerateSoulviewBitmap, 730, "portrait layer: male head 1, 156 x 188"},
    {731, kKindBitmap, GenerateSoulviewBitmap, 731, "portrait layer: male head 2, 156 x 188"},
    {732, kKindBitmap, GenerateSoulviewBitmap, 732, "portrait layer: male head 3, 156 x 188"},
    {733, kKindBitmap, GenerateSoulviewBitmap, 733, "portrait layer: male head 4, 156 x 188"},
    {734, kKindBitmap, GenerateSoulviewBitmap, 734, "portrait layer: male head 5, 156 x 188"},
    {770, kKindBitmap, GenerateSoulviewBitmap, 770, "portrait layer: female head 1, 156 x 188"},
    {771, kKindBitmap, GenerateSoulviewBitmap, 771, "portrait layer: female head 2, 156 x 188"},
    {772, kKindBitmap, GenerateSoulviewBitmap, 772, "portrait layer: female head 3, 156 x 188"},
    {773, kKindBitmap, GenerateSoulviewBitmap, 773, "portrait layer: female head 4, 156 x 188"},
    {774, kKindBitmap, GenerateSoulviewBitmap, 774, "portrait layer: female head 5, 156 x 188"},
    {700, kKindBitmap, GenerateSoulviewBitmap, 700, "portrait layer: male hair 1, 156 x 188"},
    {701, kKindBitmap, GenerateSoulviewBitmap, 701, "portrait layer: male hair 2, 156 x 188"},
    {702, kKindBitmap, GenerateSoulviewBitmap, 702, "portrait layer: male hair 3, 156 x 188"},
    {703, kKindBitmap, GenerateSoulviewBitmap, 703, "portrait layer: male hair 4, 156 x 188"},
    {704, kKindBitmap, GenerateSoulviewBitmap, 704, "portrait layer: male hair 5, 156 x 188"},
    {740, kKindBitmap, GenerateSoulviewBitmap, 740, "portrait layer: female hair 1, 156 x 188"},
    {741, kKindBitmap, GenerateSoulviewBitmap, 741, "portrait layer: female hair 2, 156 x 188"},
    {742, kKindBitmap, GenerateSoulviewBitmap, 742, "portrait layer: female hair 3, 156 x 188"},
    {743, kKindBitmap, GenerateSoulviewBitmap, 743, "portrait layer: female hair 4, 156 x 188"},
    {744, kKindBitmap, GenerateSoulviewBitmap, 744, "portrait layer: female hair 5, 156 x 188"},
    {790, kKindBitmap, GenerateSoulviewBitmap, 790, "portrait layer: face 1, 156 x 188"},
    {791, kKindBitmap, GenerateSoulviewBitmap, 791, "portrait layer: face 2, 156 x 188"},
    {792, kKindBitmap, GenerateSoulviewBitmap, 792, "portrait layer: face 3, 156 x 188"},
    {793, kKindBitmap, GenerateSoulviewBitmap, 793, "portrait layer: face 4, 156 x 188"},
    {794, kKindBitmap, GenerateSoulviewBitmap, 794, "portrait layer: face 5, 156 x 188"},
    {710, kKindBitmap, GenerateSoulviewBitmap, 710, "portrait layer: male clothes 1, 156 x 188"},
    {711, kKindBitmap, GenerateSoulviewBitmap, 711, "portrait layer: male clothes 2, 156 x 188"},
    {712, kKindBitmap, GenerateSoulviewBitmap, 712, "portrait layer: male clothes 3, 156 x 188"},
    {713, kKindBitmap, GenerateSoulviewBitmap, 713, "portrait layer: male clothes 4, 156 x 188"},
    {714, kKindBitmap, GenerateSoulviewBitmap, 714, "portrait layer: male clothes 5, 156 x 188"},
    {750, kKindBitmap, GenerateSoulviewBitmap, 750, "portrait layer: female clothes 1, 156 x 188"},
    {751, kKindBitmap, GenerateSoulviewBitmap, 751, "portrait layer: female clothes 2, 156 x 188"},
    {752, kKindBitmap, GenerateSoulviewBitmap, 752, "portrait layer: female clothes 3, 156 x 188"},
    {753, kKindBitmap, GenerateSoulviewBitmap, 753, "portrait layer: female clothes 4, 156 x 188"},
    {754, kKindBitmap, GenerateSoulviewBitmap, 754, "portrait layer: female clothes 5, 156 x 188"},
    {720, kKindBitmap, GenerateSoulviewBitmap, 720, "portrait layer: male accessory 1, 156 x 188"},
    {721, kKindBitmap, GenerateSoulviewBitmap, 721, "portrait layer: male accessory 2, 156 x 188"},
    {722, kKindBitmap, GenerateSoulviewBitmap, 722, "portrait layer: male accessory 3, 156 x 188"},
    {723, kKindBitmap, GenerateSoulviewBitmap, 723, "portrait layer: male accessory 4, 156 x 188"},
    {724, kKindBitmap, GenerateSoulviewBitmap, 724, "portrait layer: male accessory 5, 156 x 188"},
    {760, kKindBitmap, GenerateSoulviewBitmap, 760, "portrait layer: female accessory 1, 156 x 188"},
    {761, kKindBitmap, GenerateSoulviewBitmap, 761, "portrait layer: female accessory 2, 156 x 188"},
    {762, kKindBitmap, GenerateSoulviewBitmap, 762, "portrait layer: female accessory 3, 156 x 188"},
    {763, kKindBitmap, GenerateSoulviewBitmap, 763, "portrait layer: female accessory 4, 156 x 188"},
};
// Derived from the array's size, so adding or removing a row needs no other change.
const int kResourceRowCount = sizeof(kResourceRows) / sizeof(kResourceRows[0]);

// Rows already added stay in the writer when a later row fails. Workers is used only for the
// sounds. The table rows are generated one after another in this process.
int BuildRegisteredResources(ResourceFileWriter* writer, std::string* error, int workers) {
    for (int i = 0; i < kResourceRowCount; ++i) {
        const ResourceRow& row = kResourceRows[i];
        // Used only in error messages, for example "resource 33 (palette, game palette with its
        // cycling ranges: ...)".
        const std::string name = "resource " + std::to_string(row.id) + " (" + ResourceKindName(row.kind) + ", " +
                                 row.usedBy + ")";
        Bytes data;
        // A generator signals failure by any non-zero return; its own message is not carried up.
        if (row.generate(row.argument, &data) != 0) {
            *error = "cannot generate " + name;
            return -1;
        }
        // This check catches generated bytes whose header would not satisfy the kind's loader
        // before they reach the file.
        if (!ResourceKindMatches(row.kind, data.data(), data.size())) {
            *error = "generated " + name + " does not have the form of its kind";
            return -1;
        }
        // Any non-zero return from the writer is reported as a repeated id.
        if (RfwAddInline(writer, row.id, data) != 0) {
            *error = "resource id " + std::to_string(row.id) + " is registered twice";
            return -1;
        }
    }
    // The sounds: one row each in the sound table (tools/sound/sound_table.h),
    // rendered in child processes.
    return BuildSoundResources(writer, error, workers);
}

// ---- The lesson worlds: saved games 10000..10008, lesson n loading 9999 + n.
const ResourceFileRow kLessonWorldFiles[] = {
    {10000, "lesson10000.vsg", "lesson 1 world, \"Getting Started\": open land in both realms"},
    {10001, "lesson10001.vsg", "lesson 2 world, \"Lost SOULs\": a Heaven whose roads leave zones unreached"},
    {10002, "lesson10002.vsg", "lesson 3 world, \"Basic Karma\": a Karma Portal at (82, 96), open Hell beside it"},
    {10003, "lesson10003.vsg", "lesson 4 world, \"Your Workforce\": towns in both realms"},
    {10004, "lesson10004.vsg", "lesson 5 world, \"Graphs and Maps\": towns in both realms"},
    {10005, "lesson10005.vsg", "lesson 6 world, \"Limbos\": a Heaven district on road tiles (41..43, 44)"},
    {10006, "lesson10006.vsg", "lesson 7 world, \"Rocks and Siphons\": rocks in Hell by a town"},
    {10007, "lesson10007.vsg", "lesson 8 world, \"Ports\": a river through Hell"},
    {10008, "lesson10008.vsg", "lesson 9 world, \"Basic Economics\": towns in both realms"},
};
// Also derived from the array's size, like kResourceRowCount.
const int kLessonWorldFileCount = static_cast<int>(sizeof kLessonWorldFiles / sizeof kLessonWorldFiles[0]);

// Each row's file is folder + "/" + file, for example folder/lesson10000.vsg. It is read whole,
// and only its first four bytes are checked before it is added under the row's id. The first
// unreadable, short or unsigned file ends the call with -1 and a message naming the path and the
// row's use. Files already added stay in the writer.
int AddLessonWorldFiles(ResourceFileWriter* writer, const std::string& folder, std::string* error) {
    static const uint8_t kSignature[4] = {'V', 'N', 'S', 'V'};
    for (int i = 0; i < kLessonWorldFileCount; ++i) {
        const ResourceFileRow& row = kLessonWorldFiles[i];
        const std::string path = folder + "/" + row.file;
        Bytes data;
        // A file that cannot be opened is not reported here. Its data stays empty, and the
        // signature check below fails with the same message as for an unsigned file.
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            // The file is read in 64 KiB pieces on the stack and appended to data, so a file of
            // any size is read whole.
            uint8_t chunk[65536];
            size_t got;
            while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + got);
            std::fclose(f);
        }
        // The size test comes first, so std::equal never reads past a file shorter than the four
        // signature bytes.
        if (data.size() < sizeof kSignature || !std::equal(kSignature, kSignature + 4, data.begin())) {
            *error = "cannot read the saved game " + path + " (" + row.usedBy + ")";
            return -1;
        }
        // As with the table rows, any non-zero return from the writer is reported as a repeated
        // id, including a clash with a table row's id.
        if (RfwAddInline(writer, row.id, data) != 0) {
            *error = "resource id " + std::to_string(row.id) + " is registered twice";
            return -1;
        }
    }
    return 0;
}
