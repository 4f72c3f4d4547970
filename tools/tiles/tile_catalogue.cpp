/*
 * Builds the picture entries of one tile set from a fixed catalogue and passes them to the
 * encoder. kTileSets lists the slots that have a set. kTileRows maps runs of consecutive tile
 * numbers in a slot to a draw function and its parameter, to fixed or computed texts, and to a
 * feature note. BuildTileSetEntries gathers one slot's rows, requires them to cover tiles 1..N
 * exactly once, draws each tile and checks its side against the row. GenerateTileSet then feeds
 * the result to EncodeTileSet and reports any failure on stderr. The zone sets 14 and 15 come from
 * macros that expand into fixed groups of rows.
 */
#include "tools/tiles/tile_catalogue.h"

#include <cstdio>

#include "tools/tiles/tile_iso_kit.h"
#include "tools/tiles/tile_markers.h"
#include "tools/tiles/tile_roads_track.h"
#include "tools/tiles/tile_sprites.h"
#include "tools/tiles/tile_structures.h"
#include "tools/tiles/tile_terrain.h"
#include "tools/tiles/tile_zones.h"

namespace {

// Short aliases for the colour flags that end every row. They combine as bits, as the Limbo rows
// show with kLimboCodes | kCyclingColours.
constexpr uint8_t kPlain = kPlainColours;
constexpr uint8_t kCycle = kCyclingColours;

// The zone drawer's parameter: the realm and kind, and the level of the row's
// first tile (the generic level, species - 91, for kind 7).
constexpr int ZoneParam(int realm, int kind, int firstLevel) {
    // The first level sits in the low six bits, the kind in the next three and the realm above
    // them. So firstLevel must stay below 64 and kind below 8, or the fields overlap. For realm 1,
    // kind 2 and level 5: (1 * 8 + 2) << 6 = 640, and OR 5 gives 645. The generic rows chain their
    // first levels by adding each row's count: 5 plus 13 tiles gives 18, 18 plus 2 gives 20, then
    // 21 for the unreached entries. 21 is the largest level passed here.
    return ((realm * 8 + kind) << 6) | firstLevel;
}

// Zone rows of one realm and kind: the empty lot, the 1 x 1 levels 1..4, the
// 2 x 2 levels 5..11 and the 3 x 3 level 12.
#define ZONE_ROWS(set, realm, kind)                                                                     \
    {set, kind * 13 + 1, 1, 1, DrawZone, ZoneParam(realm, kind, 0), nullptr, nullptr, NameZone,                  \
     "zoning tool: an empty lot of this kind", kPlain},                                                 \
    {set, kind * 13 + 2, 4, 1, DrawZone, ZoneParam(realm, kind, 1), nullptr, nullptr, NameZone,                  \
     "zone growth: 1 x 1 buildings, levels 1 to 4", kCycle},                                            \
    {set, kind * 13 + 6, 7, 2, DrawZone, ZoneParam(realm, kind, 5), nullptr, nullptr, NameZone,                  \
     "zone growth: 2 x 2 buildings, levels 5 to 11", kCycle},                                           \
    {set, kind * 13 + 13, 1, 3, DrawZone, ZoneParam(realm, kind, 12), nullptr, nullptr, NameZone,                 \
     "zone growth: the 3 x 3 building of level 12", kCycle}

// Generic zone rows of one realm: species 91..131 (tiles 92..132).
#define GENERIC_ZONE_ROWS(set, realm)                                                                   \
    {set, 92, 1, 1, DrawZone, ZoneParam(realm, 7, 0), nullptr, nullptr, NameZone,                                \
     "generic zoning tool: an empty lot; also drawn for hidden structures", kPlain},                    \
    {set, 93, 4, 1, DrawZone, ZoneParam(realm, 7, 1), nullptr, nullptr, NameZone,                                \
     "zone growth: generic 1 x 1 buildings", kCycle},                                                   \
    {set, 97, 13, 2, DrawZone, ZoneParam(realm, 7, 5), nullptr, nullptr, NameZone,                               \
     "zone growth: generic 2 x 2 buildings", kCycle},                                                   \
    {set, 110, 2, 3, DrawZone, ZoneParam(realm, 7, 18), nullptr, nullptr, NameZone,                               \
     "zone growth: generic 3 x 3 buildings", kCycle},                                                   \
    {set, 112, 1, 4, DrawZone, ZoneParam(realm, 7, 20), nullptr, nullptr, NameZone,                               \
     "zone growth: the generic 4 x 4 building", kCycle},                                                \
    {set, 113, 20, 2, DrawZone, ZoneParam(realm, 7, 21), nullptr, nullptr, NameZone,                              \
     "zone catalogue entries 112..131 that growth never reaches (2 x 2 by the size rule)", kCycle}

}  // namespace

// Holds one entry per slot that has a tile set, with a summary of its contents. In this file only
// the slot numbers are read, by the lookup in BuildTileSetEntries; the summaries are not read.
// Slot 11 is not listed, so asking for it fails before any row is examined.
const TileSetInfo kTileSets[kTileSetCount] = {
    {1, "land, explosions, building-view markers"},
    {2, "lava and water, shores, boats, surf"},
    {3, "pattern structures, the monster"},
    {4, "special buildings"},
    {5, "Omnibolges and Love Domes"},
    {6, "cameos"},
    {7, "Topias"},
    {8, "Training Centers"},
    {9, "Ports"},
    {10, "Karma centre, rocks, markers, alert, damage and attack overlays"},
    {12, "roads"},
    {13, "Gates"},
    {14, "Hell's zones"},
    {15, "Heaven's zones"},
    {16, "karma track, track anchors, train cars"},
    {17, "Karma Stations"},
    {18, "Karma Portals"},
    {19, "Banks"},
    {20, "Birds of Paradise"},
    {21, "Bats out of Hell"},
    {22, "one blank picture: no actor kind uses this set"},
    {23, "one blank picture: no actor kind uses this set"},
    {24, "Hell in a Handbasket"},
    {25, "Heaven Nose"},
    {26, "Paradise Pair of Dice and their thrower"},
    {27, "Disco Inferno dancer and disco ball"},
    {28, "flat zone markers"},
    {29, "Ad Infinitum Siphons"},
    {30, "Limbos"},
};

// Each row reads, in order: set slot, first tile, count of tiles, side of each picture, draw
// function, its parameter, fixed name and description, a namer that replaces both when non-null,
// the feature note copied into the entry's third text, and colour flags. A row covers tiles
// first..first+count-1 and hands its draw function index 0..count-1. So feature notes that speak
// of species or frames count from zero: tile 36 of slot 10 is frame 35. Within a slot the rows
// must cover 1..N without gap or overlap, in any order.
const TileRow kTileRows[] = {
    // --- Slot 1: land; explosions and building-view markers share its numbers ---
    {1, 1, 1, 1, DrawLand, 0, "Undeveloped Astral Territory",
     "Raw, unclaimed afterlife. Zone it, pave it or build on it: eternity is a seller's market.", nullptr,
     "undeveloped land while the plane's grid is shown", kPlain},
    {1, 2, 1, 1, DrawLand, 1, "Empty Astral Territory",
     "Nothing at all, as far as the eye can see. The Karma plane is mostly made of it.", nullptr,
     "land while the grid is hidden; the Karma plane's empty cells and hidden Karma cells", kPlain},
    {1, 3, 4, 1, DrawExplosion, kHell, "Infernal Explosion",
     "Brimstone, smoke and a satisfying boom: something in Hell just got demolished.", nullptr,
     "demolition in Hell: explosion frames 2 to 5", kCycle},
    {1, 7, 4, 1, DrawLand, 0, "Undeveloped Astral Territory",
     "Raw, unclaimed afterlife. Zone it, pave it or build on it: eternity is a seller's market.", nullptr,
     "land species 6 to 9 (no feature places them; drawn as plain land)", kPlain},
    {1, 11, 1, 1, DrawLand, 2, "Frozen Wasteland",
     "Hell has frozen over, at least around here. The damned are confused; the demons are furious.", nullptr,
     "Hell Freezes Over: frozen land", kPlain},
    {1, 12, 1, 2, DrawSnowperson, 0, "Snowperson",
     "Proof that Hell has frozen over: a snowperson, grinning at the damned. It melts when Hell warms up.",
     nullptr, "Hell Freezes Over: the 2 x 2 ice block", kPlain},
    {1, 13, 1, 1, DrawLand, 3, "Blue Ground",
     "This bit of Heaven has the Blues. It will cheer up once the natural perkiness returns.", nullptr,
     "My Blue Heaven: blue land", kPlain},
    {1, 14, 8, 1, DrawLand, 0, "Undeveloped Astral Territory",
     "Raw, unclaimed afterlife. Zone it, pave it or build on it: eternity is a seller's market.", nullptr,
     "land species 13 to 20 (no feature places them; drawn as plain land)", kPlain},
    {1, 22, 1, 1, DrawBuildingViewMarker, kHeaven * 16 + 1, "Heaven Footprint, 1 x 1",
     "Where a 1 x 1 structure of Heaven stands, shown under its half-size picture.", nullptr,
     "building view: footprint marker of 1 x 1 structures in Heaven", kPlain},
    {1, 23, 1, 2, DrawBuildingViewMarker, kHeaven * 16 + 2, "Heaven Footprint, 2 x 2",
     "Where a 2 x 2 structure of Heaven stands, shown under its half-size picture.", nullptr,
     "building view: footprint marker of 2 x 2 structures in Heaven", kPlain},
    {1, 24, 1, 3, DrawBuildingViewMarker, kHeaven * 16 + 3, "Heaven Footprint, 3 x 3",
     "Where a 3 x 3 structure of Heaven stands, shown under its half-size picture.", nullptr,
     "building view: footprint marker of 3 x 3 structures in Heaven", kPlain},
    {1, 25, 1, 4, DrawBuildingViewMarker, kHeaven * 16 + 4, "Heaven Footprint, 4 x 4",
     "Where a 4 x 4 structure of Heaven stands, shown under its half-size picture.", nullptr,
     "building view: footprint marker of 4 x 4 structures in Heaven", kPlain},
    {1, 26, 1, 1, DrawBuildingViewMarker, kHell * 16 + 1, "Hell Footprint, 1 x 1",
     "Where a 1 x 1 structure of Hell stands, shown under its half-size picture.", nullptr,
     "building view: footprint marker of 1 x 1 structures in Hell", kPlain},
    {1, 27, 1, 2, DrawBuildingViewMarker, kHell * 16 + 2, "Hell Footprint, 2 x 2",
     "Where a 2 x 2 structure of Hell stands, shown under its half-size picture.", nullptr,
     "building view: footprint marker of 2 x 2 structures in Hell", kPlain},
    {1, 28, 1, 3, DrawBuildingViewMarker, kHell * 16 + 3, "Hell Footprint, 3 x 3",
     "Where a 3 x 3 structure of Hell stands, shown under its half-size picture.", nullptr,
     "building view: footprint marker of 3 x 3 structures in Hell", kPlain},
    {1, 29, 1, 4, DrawBuildingViewMarker, kHell * 16 + 4, "Hell Footprint, 4 x 4",
     "Where a 4 x 4 structure of Hell stands, shown under its half-size picture.", nullptr,
     "building view: footprint marker of 4 x 4 structures in Hell", kPlain},
    {1, 30, 4, 1, DrawExplosion, kHeaven, "Heavenly Explosion",
     "A puff of glitter and a polite pop: something in Heaven just got demolished.", nullptr,
     "demolition in Heaven: explosion frames 29 to 32", kCycle},

    // --- Slot 2: Hell's lava, Heaven's water, their shores, boats and the doom's surf ---
    {2, 1, 4, 1, DrawWater, kHell, "River of Lava",
     "A slow, glowing river of molten rock. Souls cannot cross it without a Port.", nullptr,
     "plain water pieces of Hell (species 0..3; the doom's water too)", kCycle},
    {2, 5, 14, 1, DrawWater, 2 + kHell, "Lava Bank",
     "Where scorched rock meets the lava. Mind the drop.", nullptr,
     "Hell's shore pieces: the mask of land around a lava cell (1..14)", kCycle},
    {2, 19, 4, 1, DrawWater, kHeaven, "Crystal River",
     "Clear, sparkling water of Heaven. Souls cannot cross it without a Port.", nullptr,
     "plain water pieces of Heaven (species 18..21)", kCycle},
    {2, 23, 14, 1, DrawWater, 2 + kHeaven, "Cloud Bank",
     "Where the fluffy ground of Heaven meets its waters.", nullptr,
     "Heaven's shore pieces: the mask of land around a water cell (1..14)", kCycle},
    {2, 37, 8, 2, DrawBoat, kHell, "Ferry of the Damned",
     "A grim little ferry carrying souls from one Port of Hell to another. No refunds.", nullptr,
     "boats between Hell's Ports: headings 0 to 7 (frames 36..43)", kCycle},
    {2, 45, 8, 2, DrawBoat, kHeaven, "Swan Boat",
     "A graceful swan boat carrying souls from one Port of Heaven to another.", nullptr,
     "boats between Heaven's Ports: headings 0 to 7 (frames 44..51)", kCycle},
    {2, 53, 13, 2, DrawSurf, 0, "Surf's Up!",
     "The wave of doom, ridden by four surfers, turning everything in its path into water.", nullptr,
     "the bankruptcy doom's surf blocks (species 52..64)", kCycle},

    // --- Slot 3: pattern structures; the monster's frames follow them ---
    {3, 1, 1, 7, DrawPattern, 0, "Secret Sin Coliseum",
     "Built by itself when Hell's zones line up in a perfect pattern of sins. Nobody admits to knowing why.",
     nullptr, "zone growth: Hell's 7 x 7 pattern structure", kCycle},
    {3, 2, 1, 2, DrawPattern, 1, "Secret Crossroads Chapel",
     "Appears where roads and karma track frame two good neighbourhoods just so. Really cool, and secret.",
     nullptr, "zone growth: Heaven's 2 x 2 pattern structure", kCycle},
    {3, 3, 7, 4, DrawMonster, 0, "Monster",
     "A very large, very grumpy monster stomping through the afterlife. Greed has consequences.", nullptr,
     "the monster of the fifth money credit: walking frames 2 to 7, stomping frame 8", kPlain},

    // --- Slot 4: special buildings ---
    {4, 1, 1, 4, DrawSpecial, 0, "Vista Enhancement Doohicky",
     "Improves every view in Heaven so much that even the Birds of Paradise lose interest and fly home.",
     nullptr, "special building 0 of Heaven: repels the Birds of Paradise", kCycle},
    {4, 2, 1, 4, DrawSpecial, 1, "Audio Improving Embophone",
     "Pumps out music so uplifting that Heaven simply cannot get the Blues near it.", nullptr,
     "special building 1 of Heaven: keeps the Blues away", kCycle},
    {4, 3, 1, 4, DrawSpecial, 2, "Heaven Scent Atomizer",
     "Perfumes the neighbourhood so sweetly that the Heaven Nose will not set down anything near it.",
     nullptr, "special building 2 of Heaven: repels the Heaven Nose", kCycle},
    {4, 4, 1, 4, DrawSpecial, 3, "Creamy Candy Castle",
     "Too delicious to carry off in a Handbasket, and Limbos nearby last twice as long.", nullptr,
     "special building 3 of Heaven: repels the Handbasket, lengthens Limbos", kCycle},
    {4, 5, 1, 4, DrawSpecial, 4, "Fluffy Comfort Dispenser",
     "Dispenses so much fluff that the Paradise Pair of Dice bounce right off it.", nullptr,
     "special building 4 of Heaven: repels the Pair of Dice", kCycle},
    {4, 6, 1, 4, DrawSpecial, 5, "Ugliness Engine",
     "Manufactures ugliness on an industrial scale. Even the Bats out of Hell cannot bear to look.", nullptr,
     "special building 5 of Hell: repels the Bats out of Hell", kCycle},
    {4, 7, 1, 4, DrawSpecial, 6, "Crinkly Cacophony Contrivance",
     "A racket so dreadful that the Disco Inferno loses the beat and dances off the other way.", nullptr,
     "special building 6 of Hell: repels the Disco Inferno", kCycle},
    {4, 8, 1, 4, DrawSpecial, 7, "Flabbergasting Flatulence Ol' Factory",
     "Produces a smell that even the Heaven Nose refuses to sniff anything near.", nullptr,
     "special building 7 of Hell: repels the Heaven Nose", kCycle},
    {4, 9, 1, 4, DrawSpecial, 8, "Wellspring of Unsavoriness",
     "So unsavory that the Handbasket will not drop anything near it; Limbos nearby wear out twice as fast.",
     nullptr, "special building 8 of Hell: repels the Handbasket, shortens Limbos", kCycle},
    {4, 10, 1, 4, DrawSpecial, 9, "Tactile Degradation Gizmo",
     "Keeps everything around it unpleasantly warm and sticky, so Hell cannot freeze over here.", nullptr,
     "special building 9 of Hell: keeps the freeze away", kCycle},

    // --- Slot 5: Love Domes (even species, Heaven) and Omnibolges (odd, Hell) ---
    {5, 1, 1, 5, DrawDome, 0, "Love Dome",
     "A vast dome of bliss where souls of every virtue are rewarded at once. Heaven's pride and joy.",
     nullptr, "Omnibolge / Love Dome tool: Love Dome, first size (5 x 5)", kCycle},
    {5, 2, 1, 5, DrawDome, 1, "Omnibolge",
     "One enormous pit for every sin at once: the punishment of the damned, all under one roof.", nullptr,
     "Omnibolge / Love Dome tool: Omnibolge, first size (5 x 5)", kCycle},
    {5, 3, 1, 6, DrawDome, 2, "Grand Love Dome",
     "A larger Love Dome: more bliss, more souls, more upkeep.", nullptr,
     "Omnibolge / Love Dome tool: Love Dome, second size (6 x 6)", kCycle},
    {5, 4, 1, 6, DrawDome, 3, "Grand Omnibolge",
     "A larger Omnibolge: more pits, more souls, more screaming.", nullptr,
     "Omnibolge / Love Dome tool: Omnibolge, second size (6 x 6)", kCycle},
    {5, 5, 1, 7, DrawDome, 4, "Supreme Love Dome",
     "The biggest Love Dome there is. Visible from the planet on a clear night.", nullptr,
     "Omnibolge / Love Dome tool: Love Dome, third size (7 x 7)", kCycle},
    {5, 6, 1, 7, DrawDome, 5, "Supreme Omnibolge",
     "The biggest Omnibolge there is. Its smoke blots out the sky, which in Hell is saying something.",
     nullptr, "Omnibolge / Love Dome tool: Omnibolge, third size (7 x 7)", kCycle},

    // --- Slot 6: cameos ---
    {6, 1, 21, 2, DrawCameo, 0, "Cameo",
     "A surprise guest star, stomping through the afterlife for reasons best left unexplained.", nullptr,
     "the easter-egg cameos: frames 0 to 20", kPlain},

    // --- Slot 7: Topias (even rows Heaven, odd rows Hell) ---
    {7, 1, 1, 4, DrawTopia, kHeaven + 0, "Utopia Hamlet",
     "Housing for Heaven's workforce. Angels who live here do not commute, so they cost you less.", nullptr,
     "Topias tool: Heaven, first row", kCycle},
    {7, 2, 1, 4, DrawTopia, kHell + 0, "Distopia Hamlet",
     "Housing for Hell's workforce. Demons who live here do not commute, so they cost you less.", nullptr,
     "Topias tool: Hell, first row", kCycle},
    {7, 3, 1, 4, DrawTopia, kHeaven + 2, "Utopia Village",
     "Ten times the angelic housing of a hamlet, with a nicer view of the clouds.", nullptr,
     "Topias tool: Heaven, second row", kCycle},
    {7, 4, 1, 4, DrawTopia, kHell + 2, "Distopia Village",
     "Ten times the demonic housing of a hamlet, with a worse view of the lava.", nullptr,
     "Topias tool: Hell, second row", kCycle},
    {7, 5, 1, 4, DrawTopia, kHeaven + 4, "Utopia Town",
     "Towers of angelic apartments, harps included.", nullptr, "Topias tool: Heaven, third row", kCycle},
    {7, 6, 1, 4, DrawTopia, kHell + 4, "Distopia Town",
     "Towers of demonic tenements, pitchforks not included.", nullptr, "Topias tool: Hell, third row",
     kCycle},
    {7, 7, 1, 4, DrawTopia, kHeaven + 6, "Utopia Metropolis",
     "A gleaming city of angels. Twenty-two million of them, give or take a halo.", nullptr,
     "Topias tool: Heaven, fourth row", kCycle},
    {7, 8, 1, 4, DrawTopia, kHell + 6, "Distopia Metropolis",
     "A sprawling, smoking city of demons. Twenty-two million of them, give or take a horn.", nullptr,
     "Topias tool: Hell, fourth row", kCycle},

    // --- Slot 8: Training Centers ---
    {8, 1, 1, 3, DrawTraining, kHeaven + 0, "Angel School",
     "Trains good souls to become Angels. Local workers demand less than imported ones.", nullptr,
     "Training Centers tool: Heaven, first row", kCycle},
    {8, 2, 1, 3, DrawTraining, kHell + 0, "Demon Boot Camp",
     "Trains wicked souls to become Demons. Local workers demand less than imported ones.", nullptr,
     "Training Centers tool: Hell, first row", kCycle},
    {8, 3, 1, 3, DrawTraining, kHeaven + 2, "Angel College",
     "Harp, halo and wing maintenance, at a higher level.", nullptr,
     "Training Centers tool: Heaven, second row", kCycle},
    {8, 4, 1, 3, DrawTraining, kHell + 2, "Demon Drill Hall",
     "Advanced pitchfork handling and applied cackling.", nullptr, "Training Centers tool: Hell, second row",
     kCycle},
    {8, 5, 1, 3, DrawTraining, kHeaven + 4, "Angel University",
     "The finest angelic education in the afterlife. A thousand graduates a year.", nullptr,
     "Training Centers tool: Heaven, third row", kCycle},
    {8, 6, 1, 3, DrawTraining, kHell + 4, "Demon War College",
     "The finest demonic education in the afterlife. A thousand graduates a year, all of them rude.",
     nullptr, "Training Centers tool: Hell, third row", kCycle},

    // --- Slot 9: Ports ---
    {9, 1, 1, 3, DrawPort, kHeaven + 0, "Heavenly Pier",
     "Ships souls across the rivers of Heaven to other Ports. One Port alone ships nothing.", nullptr,
     "Ports tool: Heaven, first row", kCycle},
    {9, 2, 1, 3, DrawPort, kHell + 0, "Hellish Dock",
     "Ships souls across the lava of Hell to other Ports. One Port alone ships nothing.", nullptr,
     "Ports tool: Hell, first row", kCycle},
    {9, 3, 1, 3, DrawPort, kHeaven + 2, "Heavenly Harbour",
     "A busier Port of Heaven with room for many more passengers.", nullptr, "Ports tool: Heaven, second row",
     kCycle},
    {9, 4, 1, 3, DrawPort, kHell + 2, "Hellish Wharf",
     "A busier Port of Hell with room for many more miserable passengers.", nullptr,
     "Ports tool: Hell, second row", kCycle},
    {9, 5, 1, 4, DrawPort, kHeaven + 4, "Heavenly Seaport",
     "The great Port of Heaven: two million souls a year glide across the water.", nullptr,
     "Ports tool: Heaven, third row (4 x 4)", kCycle},
    {9, 6, 1, 4, DrawPort, kHell + 4, "Hellish Seaport",
     "The great Port of Hell: two million souls a year ferried across the lava, none of them happy.",
     nullptr, "Ports tool: Hell, third row (4 x 4)", kCycle},

    // --- Slot 10: the Karma centre, markers, rocks and the overlays of other pictures ---
    {10, 1, 8, 2, DrawKarmaCentre, 0, "Karma Centre",
     "The heart of the Karma plane, where the great wheel of reincarnation turns.", nullptr,
     "the Karma centre of every new world: its eight animation frames", kCycle},
    {10, 9, 1, 1, DrawLostSoulMarker, kEnvy, "Lost Souls: Envy / Contentment",
     "Souls bound for an Envy or Contentment zone got lost here.", nullptr,
     "lost-soul marker of the road pass (frame 8)", kPlain},
    {10, 10, 1, 1, DrawLostSoulMarker, kAvarice, "Lost Souls: Avarice / Charity",
     "Souls bound for an Avarice or Charity zone got lost here.", nullptr,
     "lost-soul marker of the road pass (frame 9)", kPlain},
    {10, 11, 1, 1, DrawLostSoulMarker, kGluttony, "Lost Souls: Gluttony / Temperance",
     "Souls bound for a Gluttony or Temperance zone got lost here.", nullptr,
     "lost-soul marker of the road pass (frame 10)", kPlain},
    {10, 12, 1, 1, DrawLostSoulMarker, kSloth, "Lost Souls: Sloth / Diligence",
     "Souls bound for a Sloth or Diligence zone got lost here.", nullptr,
     "lost-soul marker of the road pass (frame 11)", kPlain},
    {10, 13, 1, 1, DrawLostSoulMarker, kLust, "Lost Souls: Lust / Chastity",
     "Souls bound for a Lust or Chastity zone got lost here.", nullptr,
     "lost-soul marker of the road pass (frame 12)", kPlain},
    {10, 14, 1, 1, DrawLostSoulMarker, kWrath, "Lost Souls: Wrath / Peacefulness",
     "Souls bound for a Wrath or Peacefulness zone got lost here.", nullptr,
     "lost-soul marker of the road pass (frame 13)", kPlain},
    {10, 15, 1, 1, DrawLostSoulMarker, kPride, "Lost Souls: Pride / Humility",
     "Souls bound for a Pride or Humility zone got lost here.", nullptr,
     "lost-soul marker of the road pass (frame 14)", kPlain},
    {10, 16, 1, 1, DrawLostSoulMarker, 7, "Lost Souls: Reincarnation",
     "Souls on their way to a Karma Station got lost here.", nullptr,
     "lost-soul marker of the road pass (frame 15)", kPlain},
    {10, 17, 10, 1, DrawRock, 0, "Unliftable Rock",
     "A rock so heavy even you cannot lift it. An Ad Infinitum Siphon next to it can tap its energy.",
     nullptr, "rocks of new worlds' veins and of decayed buildings (species 16..25)", kPlain},
    {10, 27, 1, 1, DrawDamageOverlay, 0, "Guano, 1 x 1",
     "A structure soiled by a flock of Birds of Paradise or Bats out of Hell.", nullptr,
     "damage overlay of 1 x 1 structures", kPlain},
    {10, 28, 1, 2, DrawDamageOverlay, 1, "Guano, 2 x 2",
     "A structure soiled by a flock of Birds of Paradise or Bats out of Hell.", nullptr,
     "damage overlay of 2 x 2 structures", kPlain},
    {10, 29, 1, 3, DrawDamageOverlay, 2, "Guano, 3 x 3",
     "A structure soiled by a flock of Birds of Paradise or Bats out of Hell.", nullptr,
     "damage overlay of 3 x 3 structures", kPlain},
    {10, 30, 1, 4, DrawDamageOverlay, 3, "Guano, 4 x 4",
     "A structure soiled by a flock of Birds of Paradise or Bats out of Hell.", nullptr,
     "damage overlay of 4 x 4 structures", kPlain},
    {10, 31, 1, 1, DrawAlertOverlay, 0, "No Road Access, 1 x 1",
     "This structure is not close enough to a road: no soul can reach it.", nullptr,
     "alert overlay of 1 x 1 structures without road access", kPlain},
    {10, 32, 1, 2, DrawAlertOverlay, 1, "No Road Access, 2 x 2",
     "This structure is not close enough to a road: no soul can reach it.", nullptr,
     "alert overlay of 2 x 2 structures without road access", kPlain},
    {10, 33, 1, 3, DrawAlertOverlay, 2, "No Road Access, 3 x 3",
     "This structure is not close enough to a road: no soul can reach it.", nullptr,
     "alert overlay of 3 x 3 structures without road access", kPlain},
    {10, 34, 1, 4, DrawAlertOverlay, 3, "No Road Access, 4 x 4",
     "This structure is not close enough to a road: no soul can reach it.", nullptr,
     "alert overlay of 4 x 4 structures without road access", kPlain},
    {10, 35, 1, 1, DrawTrackedSoulMarker, 0, "Tracked Soul",
     "The soul you are following in the SOULview is right here.", nullptr,
     "the SOULview's tracked-soul marker, as its repaint names it", kCycle},
    {10, 36, 1, 1, DrawTrackedSoulMarker, 0, "Tracked Soul",
     "The soul you are following in the SOULview is right here.", nullptr,
     "the SOULview's tracked-soul marker actor (frame 35)", kCycle},
    {10, 37, 1, 1, DrawTapOverlay, 0, "Tapped Rock",
     "An Ad Infinitum Siphon is drawing energy from this rock.", nullptr,
     "damage overlay of rocks: tapped by a siphon", kCycle},
    {10, 38, 1, 1, DrawLostSoulMarker, 8, "Lost Souls: Other Realm",
     "Souls on their way to the other realm's Gates got lost here.", nullptr,
     "lost-soul marker of the road pass (frame 37)", kPlain},
    {10, 39, 2, 1, DrawAttack, kHell * 16 + 1, "Angel Attack, 1 x 1",
     "Idle Angels with nothing better to do are attacking this structure.", nullptr,
     "attack underlay and overlay of 1 x 1 structures in Hell", kCycle},
    {10, 41, 2, 2, DrawAttack, kHell * 16 + 2, "Angel Attack, 2 x 2",
     "Idle Angels with nothing better to do are attacking this structure.", nullptr,
     "attack underlay and overlay of 2 x 2 structures in Hell", kCycle},
    {10, 43, 2, 3, DrawAttack, kHell * 16 + 3, "Angel Attack, 3 x 3",
     "Idle Angels with nothing better to do are attacking this structure.", nullptr,
     "attack underlay and overlay of 3 x 3 structures in Hell", kCycle},
    {10, 45, 2, 4, DrawAttack, kHell * 16 + 4, "Angel Attack, 4 x 4",
     "Idle Angels with nothing better to do are attacking this structure.", nullptr,
     "attack underlay and overlay of 4 x 4 structures in Hell", kCycle},
    {10, 47, 2, 1, DrawAttack, kHeaven * 16 + 1, "Demon Attack, 1 x 1",
     "Idle Demons with nothing better to do are attacking this structure.", nullptr,
     "attack underlay and overlay of 1 x 1 structures in Heaven", kCycle},
    {10, 49, 2, 2, DrawAttack, kHeaven * 16 + 2, "Demon Attack, 2 x 2",
     "Idle Demons with nothing better to do are attacking this structure.", nullptr,
     "attack underlay and overlay of 2 x 2 structures in Heaven", kCycle},
    {10, 51, 2, 3, DrawAttack, kHeaven * 16 + 3, "Demon Attack, 3 x 3",
     "Idle Demons with nothing better to do are attacking this structure.", nullptr,
     "attack underlay and overlay of 3 x 3 structures in Heaven", kCycle},
    {10, 53, 2, 4, DrawAttack, kHeaven * 16 + 4, "Demon Attack, 4 x 4",
     "Idle Demons with nothing better to do are attacking this structure.", nullptr,
     "attack underlay and overlay of 4 x 4 structures in Heaven", kCycle},
    {10, 55, 2, 5, DrawAttack, kHeaven * 16 + 5, "Demon Attack, 5 x 5",
     "Idle Demons with nothing better to do are attacking this structure.", nullptr,
     "attack underlay and overlay of 5 x 5 structures in Heaven (Love Domes)", kCycle},
    {10, 57, 2, 6, DrawAttack, kHeaven * 16 + 6, "Demon Attack, 6 x 6",
     "Idle Demons with nothing better to do are attacking this structure.", nullptr,
     "attack underlay and overlay of 6 x 6 structures in Heaven (Love Domes)", kCycle},
    {10, 59, 2, 7, DrawAttack, kHeaven * 16 + 7, "Demon Attack, 7 x 7",
     "Idle Demons with nothing better to do are attacking this structure.", nullptr,
     "attack underlay and overlay of 7 x 7 structures in Heaven (Love Domes)", kCycle},

    // --- Slot 12: roads, piece + 11 x traffic class, Heaven's from species 33 ---
    {12, 1, 11, 1, DrawRoad, kHell * 3 + 0, "Brimstone Road",
     "A road in Hell. Souls walk it to reach their punishments; a quiet one, for now.", nullptr,
     "roads of Hell, traffic class 0 (last year 1,000 souls or fewer)", kPlain},
    {12, 12, 11, 1, DrawRoad, kHell * 3 + 1, "Busy Brimstone Road",
     "A road in Hell with a steady shuffle of the damned on it.", nullptr,
     "roads of Hell, traffic class 1 (more than 1,000 souls last year)", kCycle},
    {12, 23, 11, 1, DrawRoad, kHell * 3 + 2, "Jammed Brimstone Road",
     "A road in Hell packed with souls elbowing toward their doom.", nullptr,
     "roads of Hell, traffic class 2 (more than 100,000 souls last year)", kCycle},
    {12, 34, 11, 1, DrawRoad, kHeaven * 3 + 0, "Golden Road",
     "A road in Heaven, paved with gold, naturally. A quiet one, for now.", nullptr,
     "roads of Heaven, traffic class 0 (last year 1,000 souls or fewer)", kPlain},
    {12, 45, 11, 1, DrawRoad, kHeaven * 3 + 1, "Busy Golden Road",
     "A road in Heaven with a cheerful stream of souls on it.", nullptr,
     "roads of Heaven, traffic class 1 (more than 1,000 souls last year)", kCycle},
    {12, 56, 11, 1, DrawRoad, kHeaven * 3 + 2, "Jammed Golden Road",
     "A road in Heaven crowded with souls, all of them politely waiting their turn.", nullptr,
     "roads of Heaven, traffic class 2 (more than 100,000 souls last year)", kCycle},

    // --- Slot 13: Gates (species = row x 2 + open; even rows Heaven) ---
    {13, 1, 2, 3, DrawGate, kHeaven + 0, "Pearly Gate",
     "Where judged souls enter Heaven. It swings open when souls are coming through.", nullptr,
     "Gates tool: Heaven, first row, closed and open", kCycle},
    {13, 3, 2, 3, DrawGate, kHell + 0, "Hell Gate",
     "Where judged souls enter Hell. Abandon hope, and mind the step.", nullptr,
     "Gates tool: Hell, first row, closed and open", kCycle},
    {13, 5, 2, 3, DrawGate, kHeaven + 2, "Grand Pearly Gate",
     "A wider gate of Heaven for ten times the souls.", nullptr,
     "Gates tool: Heaven, second row, closed and open", kCycle},
    {13, 7, 2, 3, DrawGate, kHell + 2, "Grand Hell Gate",
     "A wider gate of Hell for ten times the damned.", nullptr, "Gates tool: Hell, second row, closed and open",
     kCycle},
    {13, 9, 2, 4, DrawGate, kHeaven + 4, "Pearly Gateway",
     "A towering gateway to Heaven, trumpets included.", nullptr,
     "Gates tool: Heaven, third row (4 x 4), closed and open", kCycle},
    {13, 11, 2, 4, DrawGate, kHell + 4, "Infernal Gateway",
     "A towering gateway to Hell, screams included.", nullptr,
     "Gates tool: Hell, third row (4 x 4), closed and open", kCycle},
    {13, 13, 2, 4, DrawGate, kHeaven + 6, "Great Pearly Gateway",
     "The grandest entrance to Heaven: two million souls a year and not one of them kept waiting.", nullptr,
     "Gates tool: Heaven, fourth row (4 x 4), closed and open", kCycle},
    {13, 15, 2, 4, DrawGate, kHell + 6, "Great Infernal Gateway",
     "The grandest entrance to Hell: two million souls a year, all of them kept waiting.", nullptr,
     "Gates tool: Hell, fourth row (4 x 4), closed and open", kCycle},

    // --- Slot 14: Hell's zones (punishments) ---
    ZONE_ROWS(14, kHell, kEnvy),
    ZONE_ROWS(14, kHell, kAvarice),
    ZONE_ROWS(14, kHell, kGluttony),
    ZONE_ROWS(14, kHell, kSloth),
    ZONE_ROWS(14, kHell, kLust),
    ZONE_ROWS(14, kHell, kWrath),
    ZONE_ROWS(14, kHell, kPride),
    GENERIC_ZONE_ROWS(14, kHell),

    // --- Slot 15: Heaven's zones (rewards) ---
    ZONE_ROWS(15, kHeaven, kEnvy),
    ZONE_ROWS(15, kHeaven, kAvarice),
    ZONE_ROWS(15, kHeaven, kGluttony),
    ZONE_ROWS(15, kHeaven, kSloth),
    ZONE_ROWS(15, kHeaven, kLust),
    ZONE_ROWS(15, kHeaven, kWrath),
    ZONE_ROWS(15, kHeaven, kPride),
    GENERIC_ZONE_ROWS(15, kHeaven),

    // --- Slot 16: karma track, anchors, train cars ---
    {16, 1, 11, 1, DrawTrack, 0, "Karma Track",
     "Track on the Karma plane. Trains carry reincarnating souls along it to the Karma Portals.", nullptr,
     "karma track pieces on the Karma plane (species 0..10)", kCycle},
    {16, 12, 1, 1, DrawTrackAnchor, kHeaven, "Karma Track Anchor",
     "Holds the karma track above Heaven in place.", nullptr, "karma track anchor in Heaven (species 11)",
     kCycle},
    {16, 13, 1, 1, DrawTrackAnchor, kHell, "Karma Track Anchor",
     "Holds the karma track above Hell in place.", nullptr, "karma track anchor in Hell (species 12)", kCycle},
    {16, 14, 6, 1, DrawTrainCar, 0, "Karma Coach",
     "A coach of souls on their way back to the planet.", nullptr,
     "trains of Karma Halts: the coach's six directions (frames 13..18)", kCycle},
    {16, 20, 12, 1, DrawTrainCar, 1, "Karma Express",
     "A single fast car of souls on their way back to the planet.", nullptr,
     "trains of Karma Stations: the express's twelve directions (frames 19..30)", kCycle},
    {16, 32, 12, 1, DrawTrainCar, 2, "Karma Locomotive",
     "The engine of a long karma train. Runs on pure karma; emits nothing but good vibes.", nullptr,
     "trains of Karma Terminals: the locomotive's twelve directions (frames 31..42)", kCycle},
    {16, 44, 6, 1, DrawTrainCar, 3, "Karma Carriage",
     "A carriage of a long karma train.", nullptr,
     "trains of Karma Terminals: the carriage's six directions (frames 43..48)", kCycle},

    // --- Slot 17: Karma Stations ---
    {17, 1, 1, 3, DrawStation, 0 * 4 + 0, "Karma Halt Platform",
     "The Karma plane's end of a Karma Halt, where its coaches join the karma track.", nullptr,
     "Karma Stations tool: a halt's part on the Karma plane (species 0)", kCycle},
    {17, 2, 1, 3, DrawStation, 0 * 4 + 1, "Karma Station Platform",
     "The Karma plane's end of a Karma Station, where its express joins the karma track.", nullptr,
     "Karma Stations tool: a station's part on the Karma plane (species 1)", kCycle},
    {17, 3, 1, 3, DrawStation, 0 * 4 + 2, "Karma Terminal Platform",
     "The Karma plane's end of a Karma Terminal, where its long trains join the karma track.", nullptr,
     "Karma Stations tool: a terminal's part on the Karma plane (species 2)", kCycle},
    {17, 4, 1, 3, DrawStation, 3 * 4, "Karma Platform",
     "A spare platform of the Karma plane.", nullptr, "karma station species 3 (no feature builds it)",
     kCycle},
    {17, 5, 1, 3, DrawStation, 1 * 4 + 0, "Karma Halt",
     "Sends reincarnating souls of Heaven up to the karma track, three coaches at a time.", nullptr,
     "Karma Stations tool: a halt in Heaven", kCycle},
    {17, 6, 1, 3, DrawStation, 2 * 4 + 0, "Karma Halt",
     "Sends reincarnating souls of Hell up to the karma track, three coaches at a time.", nullptr,
     "Karma Stations tool: a halt in Hell", kCycle},
    {17, 7, 1, 3, DrawStation, 1 * 4 + 1, "Karma Station",
     "Sends reincarnating souls of Heaven to the karma track on a fast express.", nullptr,
     "Karma Stations tool: a station in Heaven", kCycle},
    {17, 8, 1, 3, DrawStation, 2 * 4 + 1, "Karma Station",
     "Sends reincarnating souls of Hell to the karma track on a fast express.", nullptr,
     "Karma Stations tool: a station in Hell", kCycle},
    {17, 9, 1, 3, DrawStation, 1 * 4 + 2, "Karma Terminal",
     "The great terminal of Heaven: long trains, two locomotives, half a million souls a year.", nullptr,
     "Karma Stations tool: a terminal in Heaven", kCycle},
    {17, 10, 1, 3, DrawStation, 2 * 4 + 2, "Karma Terminal",
     "The great terminal of Hell: long trains, two locomotives, half a million souls a year.", nullptr,
     "Karma Stations tool: a terminal in Hell", kCycle},

    // --- Slot 18: Karma Portals ---
    {18, 1, 3, 3, DrawPortal, 0, "Karma Portal",
     "The way back to the planet. Trains of souls vanish into it to be born again.", nullptr,
     "Karma Portals on the Karma plane: rest frame and the two frames of an arriving train", kCycle},
    {18, 4, 1, 3, DrawPortal, 1, "Karma Portal",
     "The way back to the planet, as seen from Heaven.", nullptr, "Karma Portals on Heaven (species 3)",
     kCycle},
    {18, 5, 1, 3, DrawPortal, 2, "Karma Portal",
     "The way back to the planet, as seen from Hell.", nullptr, "Karma Portals on Hell (species 4)", kCycle},

    // --- Slot 19: Banks ---
    {19, 1, 1, 1, DrawBank, kHeaven + 0, "Heavenly Credit Union",
     "Lends you up to a million Pennies. Heaven's interest rates are, of course, very charitable.", nullptr,
     "Siphons and Banks tool: Heaven's small bank", kPlain},
    {19, 2, 1, 1, DrawBank, kHell + 0, "Hellish Pawnshop",
     "Lends you up to a million Pennies. Hell's terms are exactly as fair as you would expect.", nullptr,
     "Siphons and Banks tool: Hell's small bank", kCycle},
    {19, 3, 1, 2, DrawBank, kHeaven + 2, "Bank of Heaven",
     "Lends you up to ten million Pennies, with a smile.", nullptr, "Siphons and Banks tool: Heaven's big bank",
     kPlain},
    {19, 4, 1, 2, DrawBank, kHell + 2, "Infernal Savings & Loan",
     "Lends you up to ten million Pennies, with a smirk.", nullptr, "Siphons and Banks tool: Hell's big bank",
     kCycle},

    // --- Slots 20 and 21: flocks ---
    {20, 1, 10, 3, DrawFlyer, 0, "Bird of Paradise",
     "A Bird of Paradise. Lovely plumage; terrible manners. Watch out below.", nullptr,
     "Birds of Paradise: flight frames 0 to 7 in four directions, frames 8 and 9 driven off", kPlain},
    {21, 1, 10, 3, DrawFlyer, 1, "Bat out of Hell",
     "A Bat out of Hell, flying like one. Watch out below.", nullptr,
     "Bats out of Hell: flight frames 0 to 7 in four directions, frames 8 and 9 driven off", kPlain},

    // --- Slots 22 and 23: nothing draws from them, but a set must hold a picture ---
    {22, 1, 1, 1, DrawBlank, 0, "Blank", "Nothing to see here.", nullptr, "nothing: keeps the set from being empty",
     kPlain},
    {23, 1, 1, 1, DrawBlank, 0, "Blank", "Nothing to see here.", nullptr, "nothing: keeps the set from being empty",
     kPlain},

    // --- Slots 24 to 27: the Bad Things' actors ---
    {24, 1, 7, 3, DrawHandbasket, 0, "Hell in a Handbasket",
     "A giant flying handbasket carrying Heaven's structures off to Hell.", nullptr,
     "Hell in a Handbasket: flight frames 0 to 3, pick-up and drop frames 4 to 6", kCycle},
    {25, 1, 11, 3, DrawNose, 0, "Heaven Nose",
     "A giant nose sniffing structures out of Hell and sneezing them into Heaven.", nullptr,
     "Heaven Nose: flight frames 0 to 7, pick-up and drop frames 8 to 10", kPlain},
    {26, 1, 12, 2, DrawDie, 0, "Paradise Die",
     "One of the Paradise Pair of Dice, thundering across Heaven.", nullptr,
     "Paradise Pair of Dice: rolling frames 0 to 5, faces 1 to 6 (frames 6..11)", kPlain},
    {26, 13, 3, 5, DrawDiceThrower, 0, "Dice Thrower",
     "A high roller the size of a cathedral, shaking the dice for one more throw.", nullptr,
     "Paradise Pair of Dice: the thrower waving (frames 12, 13) and throwing (frame 14)", kCycle},
    {27, 1, 4, 4, DrawDiscoDancer, 0, "Vinnie the Disco Inferno Guy",
     "He is burning up the dance floor, and everything else in Hell.", nullptr,
     "Disco Inferno: the dancer dancing (frames 0, 1) and moving (frames 2, 3)", kCycle},
    {27, 5, 4, 2, DrawDiscoBall, 0, "Disco Ball",
     "A mirror ball turning over the Karma plane while the Disco Inferno rages below.", nullptr,
     "Disco Inferno: the disco ball fading in over the Karma plane (frames 4 to 7)", kCycle},

    // --- Slot 28: flat zone markers, tile (side - 1) x 8 + kind + 1 ---
    {28, 1, 8, 1, DrawFlatZoneMarker, 1 * 8, nullptr, nullptr, NameFlatZoneMarker,
     "hidden buildings: flat markers of 1 x 1 zones by kind", kPlain},
    {28, 9, 8, 2, DrawFlatZoneMarker, 2 * 8, nullptr, nullptr, NameFlatZoneMarker,
     "hidden buildings: flat markers of 2 x 2 zones by kind", kPlain},
    {28, 17, 8, 3, DrawFlatZoneMarker, 3 * 8, nullptr, nullptr, NameFlatZoneMarker,
     "hidden buildings: flat markers of 3 x 3 zones by kind", kPlain},
    {28, 25, 1, 4, DrawFlatZoneMarker, 4 * 8 + 7, nullptr, nullptr, NameFlatZoneMarker,
     "hidden buildings: flat marker of the generic 4 x 4 zone", kPlain},

    // --- Slot 29: Ad Infinitum Siphons (species 0 Heaven, 1 Hell) ---
    {29, 1, 1, 1, DrawSiphon, kHeaven, "Ad Infinitum Siphon",
     "Taps the rocks around it for energy that lets nearby zones grow big. The more rocks, the more charge.",
     nullptr, "Siphons and Banks tool: Heaven's siphon", kCycle},
    {29, 2, 1, 1, DrawSiphon, kHell, "Ad Infinitum Siphon",
     "Taps the rocks around it for energy that lets nearby zones grow big. The more rocks, the more charge.",
     nullptr, "Siphons and Banks tool: Hell's siphon", kCycle},

    // --- Slot 30: Limbos, with their gauge codes ---
    {30, 1, 1, 2, DrawLimbo, 0, "Limbo Bar",
     "Where souls with nowhere to go wait it out. The gauge shows its remaining life, the glass this year's "
     "intake.",
     nullptr, "Limbos tool: first row (2 x 2)", kLimboCodes | kCyclingColours},
    {30, 2, 1, 3, DrawLimbo, 1, "Limbo Lounge",
     "A roomier waiting area for twenty times as many stranded souls.", nullptr,
     "Limbos tool: second row (3 x 3)", kLimboCodes | kCyclingColours},
    {30, 3, 1, 4, DrawLimbo, 2, "Limbo Megaplex",
     "Three hundred thousand souls a year can wait here in comfort, more or less.", nullptr,
     "Limbos tool: third row (4 x 4)", kLimboCodes | kCyclingColours},
};
// The count comes from the initializer, so rows can be added without updating a constant. Each
// ZONE_ROWS gives 1+4+7+1 = 13 tiles from kind*13+1. GENERIC_ZONE_ROWS gives 1+4+13+2+1+20 = 41
// tiles from 92. Slots 14 and 15 therefore pass the gap check below only if their seven kinds fill
// tiles 1..91, and each set is then 132 tiles long.
const int kTileRowCount = sizeof(kTileRows) / sizeof(kTileRows[0]);

// Fills both texts for the tile at index within row. A namer computes both from the row's
// parameter and the index; the zone and flat-marker rows use one and leave their fixed texts null.
// Otherwise every tile of the row shares the same fixed strings.
void TileRowTexts(const TileRow& row, int index, std::string* name, std::string* description) {
    // The namer has to set both strings itself; nothing here clears them before the call.
    if (row.namer) {
        // The row's parameter, not the tile number, tells the namer what it is naming. For zone
        // rows that is the value packed by ZoneParam; for flat markers it is side times 8, plus 7
        // for the generic 4 x 4.
        row.namer(row.param, index, name, description);
        // Returning here lets the namer win over any fixed texts the row also holds. Below, a null
        // fixed text becomes an empty string, because constructing a std::string from a null
        // pointer is undefined.
        return;
    }
    *name = row.name ? row.name : "";
    *description = row.description ? row.description : "";
}

// On success, fills entries with one entry per tile of slot, in tile order, and returns 0. On
// failure, stores a message in error and returns -1. A slot listed in kTileSets but with no rows
// returns 0 with no entries. If drawing stops partway, entries keeps the tiles already pushed, so
// callers must go by the return value. For example, slot 27 has rows 1..4 and 5..8, so byTile
// grows to 8, and tile 6 is drawn by the disco ball row with index 1.
int BuildTileSetEntries(int slot, std::vector<TileEntryInput>* entries, std::string* error) {
    // Clearing first keeps a reused vector from mixing in an earlier slot's tiles, including on
    // the early error returns.
    entries->clear();
    // Becomes true as soon as any kTileSets entry names slot. A slot listed twice makes no
    // difference to this test.
    bool known = false;
    for (const TileSetInfo& info : kTileSets) known = known || info.slot == slot;
    // An unknown slot is refused before any row is read, so rows whose set is missing from
    // kTileSets can never be built.
    if (!known) {
        *error = "slot " + std::to_string(slot) + " has no tile set";
        // Every failure returns -1 with a message that names the slot. Up to the second pass,
        // entries is still empty.
        return -1;
    }
    // Rows of a set may be listed in any order; tile numbers must run 1..count without gaps.
    std::vector<const TileRow*> byTile;
    // Visits every row of the catalogue, because a slot's rows need not be adjacent. Rows of other
    // slots are skipped by the test below.
    for (int i = 0; i < kTileRowCount; ++i) {
        const TileRow& row = kTileRows[i];
        if (row.set != slot) continue;
        // The sum is done in size_t. Its value means nothing when first is below 1, but it is used
        // only after the next check has rejected that case.
        const size_t last = size_t(row.first) + row.count - 1;
        // A count below 1 gives the row no tiles, and a first tile below 1 would point before tile
        // 1. Both stop the build instead of being skipped quietly.
        if (row.first < 1 || row.count < 1) {
            *error = "slot " + std::to_string(slot) + ": a row without tiles";
            return -1;
        }
        // Grows the index up to the row's last tile, filling new places with null. It never
        // shrinks, so its final size is the highest last tile of any row in the slot.
        if (byTile.size() < last) byTile.resize(last, nullptr);
        // Tile t lives at byTile[t - 1] because tiles count from 1.
        for (size_t t = row.first; t <= last; ++t) {
            // An earlier row of the same slot has already claimed this tile. The check runs per
            // tile, so a row lying wholly inside another is caught too, and the first clash in
            // catalogue order is reported.
            if (byTile[t - 1]) {
                *error = "slot " + std::to_string(slot) + ": tile " + std::to_string(t) + " is drawn by two rows";
                return -1;
            }
            // The pointer refers into the static kTileRows, so it stays valid through the second
            // pass.
            byTile[t - 1] = &row;
        }
    }
    // The second pass walks in tile order, so entries come out sorted by tile number whatever the
    // order of the rows in the catalogue.
    for (size_t t = 1; t <= byTile.size(); ++t) {
        const TileRow* row = byTile[t - 1];
        // A null place below the highest tile is a gap. No tile above it can be missing, because
        // the vector's size is that highest tile. The lowest missing tile is reported and any
        // later gaps go unreported.
        if (!row) {
            *error = "slot " + std::to_string(slot) + ": no row draws tile " + std::to_string(t);
            return -1;
        }
        // The tile's position inside its row, counting from 0. For tile 6 of a row that starts at
        // 5, it is 1.
        const int index = int(t) - row->first;
        // A fresh entry for each tile: the draw call fills its picture and TileRowTexts fills its
        // texts.
        TileEntryInput entry;
        // The draw function fills the picture from the row's parameter and this index. Any result
        // it returns is ignored, so the side comparison below is the only check on what it drew.
        row->draw(row->param, index, &entry.picture);
        // A mismatch stops the whole set instead of storing a picture whose side disagrees with
        // the row. For example, a draw yielding side 2 for a row of side 7 reports "was drawn with
        // side 2, its row says 7".
        if (entry.picture.side != row->side) {
            *error = "slot " + std::to_string(slot) + ": tile " + std::to_string(t) + " was drawn with side " +
                     std::to_string(entry.picture.side) + ", its row says " + std::to_string(row->side);
            return -1;
        }
        // Texts come from the same row and index as the picture, so a namer sees exactly the
        // position the draw function saw.
        TileRowTexts(*row, index, &entry.name, &entry.description);
        // The row's feature note is the same for every tile of the row; the index does not change
        // it.
        entry.third = row->feature;
        // Moved, since entry is not touched again in this iteration.
        entries->push_back(std::move(entry));
    }
    // Reached only when every tile from 1 to the highest was drawn by exactly one row with the
    // expected side.
    return 0;
}

// Builds and encodes one slot's tile set into out. Returns 0 on success, or -1 after printing one
// line to stderr if building or encoding fails.
int GenerateTileSet(uint32_t slot, Bytes* out) {
    std::vector<TileEntryInput> entries;
    // One error string serves both steps, so the printed message comes from whichever step failed.
    std::string error;
    // The || short-circuits, so EncodeTileSet runs only after BuildTileSetEntries has returned 0
    // and never sees a partly built list. The slot is converted to int for the catalogue lookup.
    if (BuildTileSetEntries(int(slot), &entries, &error) != 0 || EncodeTileSet(entries, out, &error) != 0) {
        // For example, slot 11 prints "tile set of slot 11: slot 11 has no tile set".
        std::fprintf(stderr, "tile set of slot %u: %s\n", slot, error.c_str());
        // The caller learns only success or failure; the reason has already been written to
        // stderr.
        return -1;
    }
    return 0;
}
