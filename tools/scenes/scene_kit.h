// The kit of the 320 x 200 scenes (the credits pictures and the planet
// disaster animations): an isometric diorama in the map's own projection
// (ten tiles a side, 32 x 16 pixels each) under a sky, drawn with the tile
// art kit's shapes and the map's own tile pictures, in palette 33.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/tiles/tile_iso_kit.h"

constexpr int kSceneWidth = 320;
constexpr int kSceneHeight = 200;
constexpr int kSceneSide = 10;   // the diorama's side in tiles

struct Scene {
    IsoCanvas canvas;
};

// A scene filled with the background colour 19.
Scene NewScene();
// Its pixels, top row first.
const std::vector<uint8_t>& ScenePixels(const Scene& scene);
uint8_t SceneAt(const Scene& scene, int x, int y);
void ScenePut(Scene* scene, int x, int y, uint8_t colour);

// The sky: rows from top to bottom run through the ramp in even bands.
void SkyBands(Scene* scene, int top, int bottom, const uint8_t* ramp, int count);
// Every pixel of the ground plane (u, v >= 0, the diorama's back edges as
// its horizon) painted by colourAt(u, v); 0 leaves a pixel alone.
template <typename ColourAt>
void PaintGround(Scene* scene, ColourAt colourAt) {
    IsoCanvas& c = scene->canvas;
    for (int y = 0; y < kSceneHeight; ++y) {
        for (int x = 0; x < kSceneWidth; ++x) {
            double u = 0, v = 0;
            GroundAt(c, x, y, &u, &v);
            if (u < 0 || v < 0) continue;
            const uint8_t colour = colourAt(u, v);
            if (colour != 0) Plot(&c, x, y, colour);
        }
    }
}
// True when the pixel lies on the ground plane (below the horizon).
bool OnGround(const Scene& scene, int x, int y);

// A picture with transparent 0 put with its top-left corner at (x, y).
void PutPicture(Scene* scene, const TilePicture& picture, int x, int y);
// One of the map's own pictures by tile set slot and tile number (1-based):
// false when the catalogue has none.
bool CataloguePicture(int slot, int tile, TilePicture* picture);
// Stands a picture of footprint side n with its footprint's back corner on
// ground cell (cx, cy) of the diorama.
void StandPicture(Scene* scene, const TilePicture& picture, double cx, double cy);
// The same for a catalogue tile; false when there is none.
bool StandTile(Scene* scene, int slot, int tile, double cx, double cy);

// A catalogue tile on the diorama: its footprint's back corner at ground
// cell (cx, cy), side cells a side (0 in a table: taken from the picture).
struct ScenePiece {
    int slot, tile;
    double cx, cy;
    int side = 0;
};
// Places the listed pieces (slot 0 ends the list) into `placed` with their
// pictures' sides and marks the cells they cover in `taken`; pieces the
// catalogue lacks are left out.
void PlaceScenePieces(const ScenePiece* pieces, int count, std::vector<ScenePiece>* placed,
                      bool taken[kSceneSide][kSceneSide]);
// Stands the placed pieces back to front (by the footprint's front corner).
void StandBackToFront(Scene* scene, std::vector<ScenePiece>* placed);

// Small things of the planet, at ground point (u, v) and height z.
// A house: walls of `wall`, a roof of `roof`, footprint w x d tiles, h pixels high.
void House(Scene* scene, double u, double v, double w, double d, double h, const Shade& wall, const Shade& roof);
// A tree of the given size (1 normal).
void Tree(Scene* scene, double u, double v, double size, const Shade& leaves);
// An EMBO: a little person, clothes of one colour; lean -1..1 tilts it
// (running, falling); lying down when lying.
void Embo(Scene* scene, double u, double v, double z, uint8_t clothes, int lean = 0, bool lying = false);
// A puff of smoke or cloud at a screen point.
void Puff(Scene* scene, double x, double y, double r, const Shade& shade);
// A ring of a flat ellipse at a screen point (shock waves, ripples).
void Ring(Scene* scene, double cx, double cy, double rx, double ry, double thickness, uint8_t colour);

// Shades of the scenes (palette 33 entries, docs/palette.md).
extern const Shade kSceneCloud;       // greys, light
extern const Shade kSceneSmoke;       // greys, dark
extern const Shade kSceneFire;        // gold to red
extern const Shade kSceneLeaves;      // Envy greens
extern const Shade kSceneWallTan;     // Sloth tan
extern const Shade kSceneWallGrey;
extern const Shade kSceneRoofRed;     // Wrath reds
extern const Shade kSceneRoofBrown;
extern const uint8_t kSkyDay[8];      // light blue at the horizon, deep blue above
extern const uint8_t kSkyDusk[8];
extern const uint8_t kSkyRed[8];
