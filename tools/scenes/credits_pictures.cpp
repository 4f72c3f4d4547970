/*
 * Draws the credits pictures from a spec table. DrawCreditsPicture finds the id's spec. Draw then
 * paints the realm's sky and its ground, with a river or a lake of cycling colours. It places the
 * listed great structures, then fills the free dry cells with seeded random zone buildings, some
 * two cells square, and stands everything back to front. The scene's pixels become the image at
 * the scene's own size, and GenerateCreditsPicture encodes it as a BMP, returning -1 for an
 * unknown id.
 */
#include "tools/scenes/credits_pictures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "tools/scenes/scene_kit.h"
#include "tools/ui/art_random.h"

namespace {

enum Water { kNoWater, kRiver, kLake };

// One row per picture: the listed pieces are placed first, and the zones of kind then fill the
// free, dry cells, their dice seeded from seed.
struct PictureSpec {
    uint32_t id;
    int realm;          // kHell or kHeaven
    int kind;           // the zones around: SinKindArt (kGenericKind for the generic zones)
    Water water;
    ScenePiece pieces[3];    // slot 0 ends the list
    uint32_t seed;
};

// The structures of each picture (tile set slot, tile number, place).
const PictureSpec kPictures[] = {
    {30000, kHeaven, kPride, kLake, {{13, 13, 3, 2.5}, {29, 1, 8, 1}}, 11},
    {830, kHell, kWrath, kRiver, {{5, 6, 1.5, 1.5}}, 12},
    {809, kHeaven, kSloth, kLake, {{4, 1, 1, 1}, {9, 5, 5.5, 4.5}}, 13},
    {810, kHell, kWrath, kNoWater, {{13, 7, 3.5, 3.5}}, 14},
    {811, kHeaven, kEnvy, kNoWater, {{7, 7, 3, 3}}, 15},
    {812, kHell, kGluttony, kNoWater, {{7, 6, 3, 2.5}}, 16},
    {813, kHell, kSloth, kNoWater, {{8, 6, 3.5, 3}, {19, 2, 1, 7}}, 17},
    {814, kHeaven, kLust, kNoWater, {{5, 5, 1.5, 1.5}}, 18},
    {815, kHeaven, kLust, kRiver, {{5, 1, 2.5, 2.5}}, 19},
    {816, kHell, kGenericKind, kNoWater, {{30, 3, 3, 3}}, 20},
    {817, kHell, kEnvy, kNoWater, {{4, 6, 3, 3}}, 21},
    {818, kHeaven, kWrath, kLake, {{8, 5, 2, 2}, {9, 3, 6, 5}}, 22},
    {819, kHell, kAvarice, kNoWater, {{19, 4, 3, 3}, {29, 2, 6, 2}, {29, 2, 2, 6}}, 23},
    {820, kHell, kWrath, kNoWater, {{4, 7, 3, 3}}, 24},
    {821, kHell, kPride, kNoWater, {{13, 15, 3, 3}}, 25},
    {822, kHell, kPride, kNoWater, {{3, 1, 1.5, 1.5}}, 26},
    {823, kHeaven, kAvarice, kNoWater, {{4, 4, 3, 3}}, 27},
    {824, kHell, kSloth, kNoWater, {{17, 8, 3.5, 3.5}, {10, 17, 1, 1}, {10, 19, 8, 7}}, 28},
    {825, kHell, kAvarice, kNoWater, {{5, 2, 2.5, 2.5}}, 29},
    {826, kHell, kLust, kNoWater, {{4, 8, 3, 3}}, 30},
    {827, kHell, kLust, kLake, {{9, 6, 3, 1}, {2, 39, 5.5, 6.5}}, 31},
    {828, kHell, kGluttony, kNoWater, {{5, 4, 2, 2}}, 32},
};

// Water: a river across the ground or a lake at the front corner.
bool InWater(Water water, double u, double v) {
    switch (water) {
    // A band within 0.9 of the line v = 0.6u + 5.6; at u = 0 it covers v from 4.7 to 6.5.
    case kRiver: return std::fabs(v - 0.6 * u - 5.6) < 0.9;
    // A disc of squared radius 10 about (9, 9): (7, 7) lies inside at 8, while (6, 8) at exactly
    // 10 does not.
    case kLake: return (u - 9) * (u - 9) + (v - 9) * (v - 9) < 10;
    default: return false;
    }
}

uint8_t GroundColour(const PictureSpec& spec, double u, double v) {
    if (InWater(spec.water, u, v)) {
        // Cycling entries: the water shimmers (Heaven) or the lava flows (Hell).
        const int wave = int(std::floor(Frac(u * 0.7 + v * 1.3) * 6));
        return uint8_t(spec.realm == kHeaven ? kHeavenWaterCycle + wave : kLavaCycle + wave);
    }
    // Alternates between neighbouring unit cells like a checkerboard.
    const int patch = int(std::floor(u) + std::floor(v)) % 2;
    if (spec.realm == kHeaven) {
        const double puff = std::sin(u * 1.7) + std::cos(v * 1.3);
        return Terrain(kHeavenGround, puff > 0.8 ? 4 : (patch ? 3 : 2));
    }
    const double crack = std::fabs(Frac(u * 0.5 + v * 0.25) - 0.5);
    if (crack < 0.03) return Terrain(kLava, 3);
    return Terrain(kHellGround, patch ? 2 : 1);
}

int ZoneSlot(int realm) { return realm == kHeaven ? 15 : 14; }
// Zone tile of a kind at a level: 1..4 stand on one cell, 5..11 on two.
int ZoneTile(int kind, int level) {
    // Generic zones use their own run: levels 1..4 give tiles 93..96, and levels 5..11 give
    // 97..103.
    if (kind == kGenericKind) return level <= 4 ? 93 + (level - 1) : 97 + (level - 5);
    // For example level 5 gives kind * 13 + 6.
    return kind * 13 + 1 + level;
}

void Draw(const PictureSpec& spec, Scene* scene) {
    const uint8_t* sky = spec.realm == kHeaven ? kSkyDay : kSkyRed;
    SkyBands(scene, 0, 120, sky, 8);
    PaintGround(scene, [&](double u, double v) { return GroundColour(spec, u, v); });

    // The great structures first, then zones on the free cells around them.
    bool taken[kSceneSide][kSceneSide] = {};
    std::vector<ScenePiece> placed;
    PlaceScenePieces(spec.pieces, int(std::size(spec.pieces)), &placed, taken);
    // Seeded from the spec's seed, so the same id always gives the same zones.
    Dice dice{spec.seed * 2654435761u};
    for (int x = 0; x < kSceneSide; ++x) {
        for (int y = 0; y < kSceneSide; ++y) {
            // Cells are tested at their centres for water, and also skipped when dice.Roll(10)
            // comes out below 3.
            if (taken[x][y] || InWater(spec.water, x + 0.5, y + 0.5) || dice.Roll(10) < 3) continue;
            // Now and then a two-cell building where the cells are free.
            const bool big = x + 1 < kSceneSide && y + 1 < kSceneSide && !taken[x + 1][y] && !taken[x][y + 1] &&
                             !taken[x + 1][y + 1] && !InWater(spec.water, x + 1.5, y + 1.5) && dice.Roll(4) == 0;
            // Two-cell buildings take levels 5..11 and one-cell buildings 1..4, matching
            // ZoneTile's split. Because && stops early, Roll(4) is drawn only when the
            // neighbouring cells pass, so changing those tests shifts every later roll.
            const int level = big ? 5 + dice.Roll(7) : 1 + dice.Roll(4);
            placed.push_back(ScenePiece{ZoneSlot(spec.realm), ZoneTile(spec.kind, level), double(x), double(y), big ? 2 : 1});
            taken[x][y] = true;
            // All four cells are claimed, so later iterations skip the ones the building covers.
            if (big) taken[x + 1][y] = taken[x][y + 1] = taken[x + 1][y + 1] = true;
        }
    }
    // Sorting back to front lets nearer pieces overdraw the ones behind them.
    StandBackToFront(scene, &placed);
}

const PictureSpec* SpecOf(uint32_t id) {
    for (const PictureSpec& spec : kPictures) {
        if (spec.id == id) return &spec;
    }
    return nullptr;
}

}  // namespace

bool DrawCreditsPicture(uint32_t id, IndexedImage* image) {
    const PictureSpec* spec = SpecOf(id);
    if (spec == nullptr) return false;
    Scene scene = NewScene();
    Draw(*spec, &scene);
    // No enlargement: the image takes the scene's own size.
    image->width = kSceneWidth;
    image->height = kSceneHeight;
    image->pixels = ScenePixels(scene);
    return true;
}

int GenerateCreditsPicture(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawCreditsPicture(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}
