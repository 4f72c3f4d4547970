/*
 * Draws each announcement picture from a table of specs. DrawAnnouncementPicture looks up the id,
 * then, in this order, paints the sky bands, paints the spec's ground and stands the structures.
 * The structures are the listed pieces, an optional river and seeded zone buildings on the free
 * cells, all sorted back to front. It then draws the extra figures on top and enlarges the scene
 * into the image with a two-line frame. The generators encode that as a BMP, or give the same
 * palette for every picture's id + 1.
 */
#include "tools/scenes/announcement_pictures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "tools/palette/palette_plan.h"
#include "tools/scenes/scene_kit.h"
#include "tools/ui/art_random.h"

// The same 29 ids as kPictures, in ascending order; each has a row there.
const uint32_t kAnnouncementPictureIds[kAnnouncementPictureCount] = {
    873, 875, 877, 900, 902, 904, 906, 908, 910, 912, 914, 916, 918, 920, 922,
    924, 926, 928, 930, 932, 934, 936, 938, 940, 942, 944, 946, 948, 950};

namespace {

// What the ground under a picture is painted as.
enum Ground { kHeavenLand, kHellLand, kLavaSea, kBarren };
// Figures drawn over the finished buildings, or a river laid among them.
enum Extra { kNone, kEmptyLand, kSurfers, kIdle, kRiver };

// One row per picture: its listed pieces are placed first, zones fill the free cells only when
// kind is 0 or more, and seed drives their dice.
struct PictureSpec {
    uint32_t id;
    int realm;          // kHell or kHeaven: the zones around
    int kind;           // SinKindArt of the zones; -1 for none
    Ground ground;
    const uint8_t* sky;
    ScenePiece pieces[2];    // slot 0 ends the list
    Extra extra;
    uint32_t seed;
};

// The special buildings are tiles 1..10 of slot 4 (Heaven's five, then
// Hell's); the domes of a billion souls are slot 5's.
const PictureSpec kPictures[] = {
    {873, kHeaven, -1, kBarren, kSkyDusk, {}, kEmptyLand, 41},
    {875, kHell, -1, kLavaSea, kSkyRed, {}, kSurfers, 42},
    {877, kHeaven, kSloth, kHeavenLand, kSkyDusk, {}, kIdle, 43},
    {900, kHeaven, kSloth, kHeavenLand, kSkyDay, {{4, 1, 3, 3}}, kNone, 44},
    {902, kHeaven, kEnvy, kHeavenLand, kSkyDay, {{4, 2, 3, 3}}, kNone, 45},
    {904, kHeaven, kLust, kHeavenLand, kSkyDay, {{4, 3, 3, 3}}, kNone, 46},
    {906, kHeaven, kAvarice, kHeavenLand, kSkyDay, {{4, 4, 3, 3}}, kNone, 47},
    {908, kHeaven, kPride, kHeavenLand, kSkyDay, {{4, 5, 3, 3}}, kNone, 48},
    {910, kHell, kEnvy, kHellLand, kSkyRed, {{4, 6, 3, 3}}, kNone, 49},
    {912, kHell, kWrath, kHellLand, kSkyRed, {{4, 7, 3, 3}}, kNone, 50},
    {914, kHell, kLust, kHellLand, kSkyRed, {{4, 8, 3, 3}}, kNone, 51},
    {916, kHell, kGluttony, kHellLand, kSkyRed, {{4, 9, 3, 3}}, kNone, 52},
    {918, kHell, kSloth, kHellLand, kSkyRed, {{4, 10, 3, 3}}, kNone, 53},
    {948, kHell, kAvarice, kHellLand, kSkyRed, {{5, 4, 2, 2}, {5, 2, 6.5, 6}}, kNone, 54},
    {950, kHeaven, kLust, kHeavenLand, kSkyDay, {{5, 5, 1.5, 1.5}, {5, 1, 6.5, 6}}, kNone, 55},
    // The Microview's renderings: one zone building of note (slot 14 Hell's,
    // 15 Heaven's, tile = species + 1) among its kind, a port, a river.
    {920, kHell, kEnvy, kHellLand, kSkyRed, {{14, 12, 4, 4}}, kNone, 56},
    {922, kHell, kGluttony, kHellLand, kSkyRed, {{14, 28, 4, 4}}, kNone, 57},
    {924, kHell, kGluttony, kHellLand, kSkyRed, {{14, 39, 4, 4}}, kNone, 58},
    {926, kHell, kSloth, kHellLand, kSkyRed, {{14, 41, 4, 4}}, kNone, 59},
    {928, kHell, kLust, kHellLand, kSkyRed, {{14, 54, 4, 4}}, kNone, 60},
    {930, kHell, kPride, kHellLand, kSkyRed, {{14, 85, 4, 4}}, kNone, 61},
    {932, kHell, kWrath, kHellLand, kSkyRed, {{14, 95, 4, 4}}, kNone, 62},
    {934, kHeaven, kSloth, kHeavenLand, kSkyDay, {{15, 42, 4, 4}}, kNone, 63},
    {936, kHeaven, kSloth, kHeavenLand, kSkyDay, {{15, 45, 4, 4}}, kNone, 64},
    {938, kHeaven, kSloth, kHeavenLand, kSkyDay, {{15, 48, 4, 4}}, kNone, 65},
    {940, kHeaven, kLust, kHeavenLand, kSkyDay, {{15, 57, 4, 4}}, kNone, 66},
    {942, kHeaven, kGluttony, kHeavenLand, kSkyDay, {{15, 100, 4, 4}}, kNone, 67},
    {944, kHeaven, -1, kHeavenLand, kSkyDay, {{9, 6, 4, 4}}, kRiver, 68},
    {946, kHeaven, -1, kHeavenLand, kSkyDusk, {}, kRiver, 69},
};

// Colour of the ground at scene position (u, v); patch alternates between neighbouring unit cells
// like a checkerboard.
uint8_t GroundColour(Ground ground, double u, double v) {
    const int patch = int(std::floor(u) + std::floor(v)) % 2;
    switch (ground) {
    case kHeavenLand: {
        const double puff = std::sin(u * 1.7) + std::cos(v * 1.3);
        // Where sin(1.7u) + cos(1.3v) passes 0.8, for example at (0, 0) where it is 1, the
        // lightest shade shows through the checkerboard.
        return Terrain(kHeavenGround, puff > 0.8 ? 4 : (patch ? 3 : 2));
    }
    case kHellLand: {
        const double crack = std::fabs(Frac(u * 0.5 + v * 0.25) - 0.5);
        // Thin lava cracks run where the fraction of u/2 + v/4 lies within 0.03 of a half, for
        // example at (1, 0).
        if (crack < 0.03) return Terrain(kLava, 3);
        return Terrain(kHellGround, patch ? 2 : 1);
    }
    // Six consecutive palette entries from kLavaCycle are picked by the fraction of 0.4u + 0.9v.
    case kLavaSea: return uint8_t(kLavaCycle + int(std::floor(Frac(u * 0.4 + v * 0.9) * 6)));
    case kBarren: return Terrain(kHeavenMeadow, patch ? 1 : 2);
    }
    // Not reached for the four grounds above.
    return 0;
}

int ZoneSlot(int realm) { return realm == kHeaven ? 15 : 14; }
// For example kind 2 at level 3 gives tile 2 * 13 + 1 + 3 = 30.
int ZoneTile(int kind, int level) { return kind * 13 + 1 + level; }

// The taken grid records every occupied cell: the listed pieces claim theirs first, so the river
// and the zones only fill what is left.
void StandBuildings(const PictureSpec& spec, Scene* scene) {
    bool taken[kSceneSide][kSceneSide] = {};
    std::vector<ScenePiece> placed;
    PlaceScenePieces(spec.pieces, int(std::size(spec.pieces)), &placed, taken);
    if (spec.extra == kRiver) {
        // A river (water tile 1) winds across the land, one cell wide.
        for (int u = 0; u < kSceneSide; ++u) {
            // The river drops one row every three columns: u = 0..2 at v = 6, u = 3..5 at v = 5,
            // and it stops once v goes below 0.
            const int v = 6 - u / 3;
            if (v < 0 || taken[u][v]) continue;
            placed.push_back(ScenePiece{2, 1, double(u), double(v), 1});
            taken[u][v] = true;
        }
    }
    if (spec.kind >= 0) {
        // The dice are seeded from the spec's seed, so the same id gives the same layout on every
        // run.
        Dice dice{spec.seed * 2654435761u};
        for (int x = 0; x < kSceneSide; ++x) {
            for (int y = 0; y < kSceneSide; ++y) {
                // Free cells are also skipped when dice.Roll(10) comes out below 3.
                if (taken[x][y] || dice.Roll(10) < 3) continue;
                // Idle zones stand at level 1: nobody works there.
                const int level = spec.extra == kIdle ? 1 : 1 + dice.Roll(4);
                placed.push_back(ScenePiece{ZoneSlot(spec.realm), ZoneTile(spec.kind, level), double(x), double(y), 1});
                taken[x][y] = true;
            }
        }
    }
    // Sorting back to front lets nearer pieces overdraw the ones behind them.
    StandBackToFront(scene, &placed);
}

// Runs after StandBuildings, so these figures are drawn over the buildings.
void DrawExtra(const PictureSpec& spec, Scene* scene) {
    switch (spec.extra) {
    case kEmptyLand:
        // Empty houses and trees; one EMBO lies where the last one fell.
        House(scene, 2, 2, 1.4, 1.2, 10, kSceneWallTan, kSceneRoofBrown);
        House(scene, 6, 3, 1.2, 1.4, 9, kSceneWallGrey, kSceneRoofRed);
        House(scene, 3.5, 6.5, 1.3, 1.3, 11, kSceneWallTan, kSceneRoofRed);
        for (double t : {1.0, 4.5, 7.5, 8.5}) Tree(scene, t, 9 - t * 0.6, 1.0, kSceneLeaves);
        Embo(scene, 5.5, 6, 0, kSceneRoofRed.top, 0, true);
        break;
    case kSurfers:
        // Smoke over the lava sea; four surfers ride a wave of fire, each on
        // a board of its own.
        for (int i = 0; i < 7; ++i) Puff(scene, 20 + 47 * i, 30 + (i * 37) % 30, 10 + (i * 5) % 9, kSceneSmoke);
        for (int i = 0; i < 4; ++i) {
            // The surfers climb the wave diagonally: (1.5, 6.5), (3.5, 5.1), (5.5, 3.7), (7.5,
            // 2.3).
            const double u = 1.5 + 2.0 * i, v = 6.5 - 1.4 * i;
            const Pt crest = Project(scene->canvas, u + 0.6, v + 0.6, 0);
            Puff(scene, crest.x, crest.y + 2, 9, kSceneFire);
            const Pt board = Project(scene->canvas, u, v, 3);
            Ring(scene, board.x, board.y, 9, 3, 3, kSceneRoofBrown.top);
            // Every other surfer faces the other way.
            Embo(scene, u, v, 3, kSceneSmoke.edge, i % 2 == 0 ? 1 : -1);
        }
        break;
    case kIdle:
        // Idle workers stand about the empty zones.
        for (int i = 0; i < 6; ++i) Embo(scene, 1.5 + 1.3 * i, 8.5 - 0.9 * i, 0, kSceneWallGrey.left);
        break;
    default: break;
    }
}

// Linear search of kPictures; null for an id with no row.
const PictureSpec* SpecOf(uint32_t id) {
    for (const PictureSpec& spec : kPictures) {
        if (spec.id == id) return &spec;
    }
    return nullptr;
}

// The scene enlarged by half, in a frame of two lines.
void Enlarge(const Scene& scene, IndexedImage* image) {
    image->width = kAnnouncementPictureWidth;
    image->height = kAnnouncementPictureHeight;
    image->pixels.assign(size_t(image->width) * image->height, 0);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            // Nearest-neighbour sampling: with the scene 320 wide and the image 480, output
            // columns 0, 1, 2, 3 read scene columns 0, 0, 1, 2.
            uint8_t c = SceneAt(scene, x * kSceneWidth / image->width, y * kSceneHeight / image->height);
            // Distance to the nearest border: the outermost ring becomes the outer line and the
            // next ring grey, covering the scene's own edge pixels.
            const int edge = std::min(std::min(x, y), std::min(image->width - 1 - x, image->height - 1 - y));
            if (edge == 0) c = kUiOuterLine;
            else if (edge == 1) c = kSceneWallGrey.edge;
            image->pixels[size_t(y) * image->width + x] = c;
        }
    }
}

}  // namespace

bool DrawAnnouncementPicture(uint32_t id, IndexedImage* image) {
    const PictureSpec* spec = SpecOf(id);
    if (spec == nullptr) return false;
    Scene scene = NewScene();
    SkyBands(&scene, 0, 120, spec->sky, 8);
    PaintGround(&scene, [&](double u, double v) { return GroundColour(spec->ground, u, v); });
    StandBuildings(*spec, &scene);
    DrawExtra(*spec, &scene);
    Enlarge(scene, image);
    return true;
}

int GenerateAnnouncementPicture(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawAnnouncementPicture(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}

int GenerateAnnouncementPalette(uint32_t id, Bytes* out) {
    // A palette exists only for an id one above a picture, for example 874 for 873.
    if (SpecOf(id - 1) == nullptr) return -1;
    return GeneratePalette(0, out);
}
