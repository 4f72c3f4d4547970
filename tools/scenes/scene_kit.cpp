/*
 * Paints still scenes onto an isometric canvas held inside a Scene, which starts filled with
 * colour 19. Callers lay down sky bands and ground, then place catalogue tiles: PlaceScenePieces
 * records each drawable piece and marks the grid cells it covers, and StandBackToFront then sorts
 * those records by depth and draws each through StandTile. Houses, trees, small figures, puffs and
 * rings are drawn straight onto the same canvas with the shared Shade colour sets declared here.
 */
#include "tools/scenes/scene_kit.h"

#include <algorithm>
#include <cmath>

#include "tools/tiles/tile_catalogue.h"

namespace {
constexpr int kLimboSlot = 30;
constexpr uint8_t kLimboBarColour = 48, kLimboFillColour = 72;
}  // namespace

const Shade kSceneCloud = {32, 34, 37, 40};
const Shade kSceneSmoke = {38, 41, 44, 47};
const Shade kSceneFire = {72, 81, 65, 68};
const Shade kSceneLeaves = {89, 91, 93, 95};
const Shade kSceneWallTan = {96, 98, 100, 102};
const Shade kSceneWallGrey = {33, 35, 38, 41};
const Shade kSceneRoofRed = {65, 67, 69, 70};
const Shade kSceneRoofBrown = {101, 102, 103, 71};
// Sky ramps run from the top of the picture down to the horizon.
const uint8_t kSkyDay[8] = {125, 124, 124, 123, 123, 122, 121, 120};
const uint8_t kSkyDusk[8] = {127, 126, 125, 55, 54, 53, 84, 82};
const uint8_t kSkyRed[8] = {71, 70, 69, 68, 67, 86, 84, 82};

Scene NewScene() {
    Scene s;
    s.canvas = MakeCanvas(kSceneSide, kSceneHeight);
    std::fill(s.canvas.picture.pixels.begin(), s.canvas.picture.pixels.end(), uint8_t(19));
    return s;
}

const std::vector<uint8_t>& ScenePixels(const Scene& scene) { return scene.canvas.picture.pixels; }
uint8_t SceneAt(const Scene& scene, int x, int y) { return PixelAt(scene.canvas, x, y); }
void ScenePut(Scene* scene, int x, int y, uint8_t colour) { Plot(&scene->canvas, x, y, colour); }

// Fills rows top to bottom inclusive with a bottom < top or count <= 0 guard, so the ramp index
// never goes out of range; with top 0, bottom 99 and count 8, row 99 takes entry 99 * 8 / 100 = 7.
void SkyBands(Scene* scene, int top, int bottom, const uint8_t* ramp, int count) {
    if (bottom < top || count <= 0) return;
    const int rows = bottom - top + 1;
    for (int y = top; y <= bottom; ++y) {
        const uint8_t c = ramp[std::min(count - 1, (y - top) * count / rows)];
        for (int x = 0; x < kSceneWidth; ++x) Plot(&scene->canvas, x, y, c);
    }
}

// True when GroundAt gives non-negative u and v for the pixel.
bool OnGround(const Scene& scene, int x, int y) {
    double u = 0, v = 0;
    GroundAt(scene.canvas, x, y, &u, &v);
    return u >= 0 && v >= 0;
}

// Colour 0 is treated as transparent and leaves the scene untouched.
void PutPicture(Scene* scene, const TilePicture& picture, int x, int y) {
    for (int j = 0; j < picture.height; ++j) {
        for (int i = 0; i < picture.width; ++i) {
            const uint8_t c = picture.At(i, j);
            if (c != 0) Plot(&scene->canvas, x + i, y + j, c);
        }
    }
}

// Searches kTileRows in order and draws with the first row whose set matches the slot and whose
// range holds the tile, passing the tile's offset within that row; false when no row matches.
bool CataloguePicture(int slot, int tile, TilePicture* picture) {
    for (int i = 0; i < kTileRowCount; ++i) {
        const TileRow& row = kTileRows[i];
        if (row.set != slot || tile < row.first || tile >= row.first + row.count) continue;
        row.draw(row.param, tile - row.first, picture);
        return true;
    }
    return false;
}

// The picture is placed so that its anchor row sits on the projected ground point (cx + side, cy +
// side), shifted left by kTileHalfWidth per cell of its side.
void StandPicture(Scene* scene, const TilePicture& picture, double cx, double cy) {
    const int n = picture.side;
    const Pt bottom = Project(scene->canvas, cx + n, cy + n, 0);
    PutPicture(scene, picture, int(std::lround(bottom.x)) - kTileHalfWidth * n, int(std::lround(bottom.y)) - picture.anchor);
}

// The list ends at the first piece with slot 0 or at count, and pieces the catalogue cannot draw
// are skipped without marking anything. Covered cells run from the truncated corner up to the
// ceiling of corner plus side and are clipped to the grid: cx 2.5 with side 2 marks columns 2, 3
// and 4.
void PlaceScenePieces(const ScenePiece* pieces, int count, std::vector<ScenePiece>* placed,
                      bool taken[kSceneSide][kSceneSide]) {
    for (int i = 0; i < count && pieces[i].slot != 0; ++i) {
        const ScenePiece& piece = pieces[i];
        TilePicture picture;
        if (!CataloguePicture(piece.slot, piece.tile, &picture)) continue;
        placed->push_back({piece.slot, piece.tile, piece.cx, piece.cy, picture.side});
        for (int x = int(piece.cx); x < int(std::ceil(piece.cx + picture.side)) && x < kSceneSide; ++x) {
            for (int y = int(piece.cy); y < int(std::ceil(piece.cy + picture.side)) && y < kSceneSide; ++y) {
                if (x >= 0 && y >= 0) taken[x][y] = true;
            }
        }
    }
}

// Sorted by cx + cy + 2 * side so pieces with a larger sum are drawn later and cover those behind
// them; the stable sort keeps equal keys in the order they were placed.
void StandBackToFront(Scene* scene, std::vector<ScenePiece>* placed) {
    std::stable_sort(placed->begin(), placed->end(), [](const ScenePiece& a, const ScenePiece& b) {
        return a.cx + a.cy + 2 * a.side < b.cx + b.cy + 2 * b.side;
    });
    for (const ScenePiece& p : *placed) StandTile(scene, p.slot, p.tile, p.cx, p.cy);
}

// Returns false, drawing nothing, when the catalogue has no picture for the slot and tile.
bool StandTile(Scene* scene, int slot, int tile, double cx, double cy) {
    TilePicture picture;
    if (!CataloguePicture(slot, tile, &picture)) return false;
    if (slot == kLimboSlot) {
        // A Limbo's gauge codes, shown as the map shows a full gauge.
        for (uint8_t& c : picture.pixels) {
            // Codes 1 to 10 become the bar colour and codes from 246 up become the fill colour.
            if (c >= 1 && c <= 10) c = kLimboBarColour;
            else if (c >= 246) c = kLimboFillColour;
        }
    }
    StandPicture(scene, picture, cx, cy);
    return true;
}

// Roof extends 0.05 past each wall and reaches h * 0.7 + 3 above the walls' top; its last argument
// is 1 when the house is at least as wide as it is deep, otherwise 2.
void House(Scene* scene, double u, double v, double w, double d, double h, const Shade& wall, const Shade& roof) {
    IsoCanvas* c = &scene->canvas;
    Box(c, u, v, u + w, v + d, 0, h, wall);
    // A door and a window on the lit face.
    LeftPanel(c, v + d, u + w * 0.2, u + w * 0.4, 0, h * 0.6, wall.edge);
    LeftPanel(c, v + d, u + w * 0.6, u + w * 0.8, h * 0.4, h * 0.75, 121);
    Roof(c, u - 0.05, v - 0.05, u + w + 0.05, v + d + 0.05, h, h * 0.7 + 3, w >= d ? 1 : 2, roof);
}

void Tree(Scene* scene, double u, double v, double size, const Shade& leaves) {
    IsoCanvas* c = &scene->canvas;
    const Pt base = Project(*c, u, v, 0);
    const int trunk = int(std::lround(6 * size));
    // The trunk is two pixels wide and round(6 * size) tall, and the ball of leaves, with radius 6
    // * size, is centred 4 * size above its top.
    FillRect(c, int(base.x) - 1, int(base.y) - trunk, 2, trunk, 103);
    FillBall(c, base.x, base.y - trunk - 4 * size, 6 * size, leaves);
}

void Embo(Scene* scene, double u, double v, double z, uint8_t clothes, int lean, bool lying) {
    IsoCanvas* c = &scene->canvas;
    const Pt p = Project(*c, u, v, z);
    const int x = int(std::lround(p.x)), y = int(std::lround(p.y));
    // A lying figure is a 5 x 2 body with two head pixels at its right end; lean only applies to a
    // standing figure, shifting its body and head sideways over fixed legs.
    if (lying) {
        FillRect(c, x - 3, y - 1, 5, 2, clothes);
        Plot(c, x + 2, y - 1, 240);
        Plot(c, x + 2, y - 2, 242);
        return;
    }
    // Legs, body, head: seven pixels tall.
    Plot(c, x - 1, y, 45);
    Plot(c, x + 1, y, 45);
    Plot(c, x - 1, y - 1, 45);
    Plot(c, x + 1, y - 1, 45);
    FillRect(c, x - 1 + lean, y - 4, 3, 3, clothes);
    Plot(c, x + lean, y - 5, 240);
    Plot(c, x + lean, y - 6, 241);
    Plot(c, x - 1 + lean, y - 6, 244);
}

void Puff(Scene* scene, double x, double y, double r, const Shade& shade) { FillBall(&scene->canvas, x, y, r, shade); }

void Ring(Scene* scene, double cx, double cy, double rx, double ry, double thickness, uint8_t colour) {
    IsoCanvas* c = &scene->canvas;
    // Non-positive radii would divide by zero below, so nothing is drawn.
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry - thickness)); y <= int(std::ceil(cy + ry + thickness)); ++y) {
        for (int x = int(std::floor(cx - rx - thickness)); x <= int(std::ceil(cx + rx + thickness)); ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            // Tested at pixel centres: a pixel is lit when its normalised distance from the
            // ellipse, scaled by rx, is within thickness.
            if (std::fabs(d - 1.0) * rx <= thickness) Plot(c, x, y, colour);
        }
    }
}
