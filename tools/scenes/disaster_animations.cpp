/*
 * Renders the disaster animations as lists of palette-indexed frames and encodes one as an FLC.
 * Each disaster function draws a single frame from nothing, given only its frame number and the
 * frame count. It fills a Village with per-thing lifts, destructions and poses, lets DrawVillage
 * paint the sky, the ground and the depth-sorted houses, trees and EMBOs, then overlays its own
 * effects and recolours regions through Tint. kAnimations maps each resource id to its function.
 * DisasterFrames renders every frame on a fresh scene, and GenerateDisasterAnimation passes those
 * frames with the full palette to the FLIC encoder. No state carries from one frame to the next,
 * so any frame can be drawn alone.
 */
#include "tools/scenes/disaster_animations.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/palette/palette_plan.h"
#include "tools/scenes/flic_writer.h"
#include "tools/scenes/scene_kit.h"

namespace {

constexpr double kPi = 3.14159265358979;

// ---------------------------------------------------------------- the village

struct HouseSpec {
    // u and v are the ground corner, w and d the footprint along u and v, and h the wall height,
    // drawn in the same pixel units as a lift.
    double u, v, w, d, h;
    // grey picks the grey wall shade over tan, and brown picks the brown roof shade over red.
    bool grey, brown;
};
struct TreeSpec {
    // size scales the canopy: a lifted tree's ball has radius 6 * size.
    double u, v, size;
};
struct EmboSpec {
    double u, v;
    uint8_t clothes;
};

// Back to front, so that each thing covers what stands behind it.
const HouseSpec kHouses[] = {
    {3.2, 0.6, 1.0, 1.4, 16, true, true},  {1.0, 1.4, 1.2, 1.0, 14, false, false}, {6.2, 1.0, 1.6, 1.0, 12, false, false},
    {1.4, 4.4, 1.0, 1.0, 12, true, false}, {7.8, 3.6, 1.0, 1.2, 14, false, true},  {4.6, 6.2, 1.4, 1.0, 15, false, false},
    {7.2, 7.2, 1.0, 1.0, 12, true, true},
};
const TreeSpec kTrees[] = {
    {8.9, 0.8, 1.0}, {0.6, 2.9, 0.9}, {2.8, 2.7, 1.1}, {5.3, 3.1, 1.0}, {9.1, 5.8, 0.9},
    {0.5, 7.4, 1.2}, {3.1, 8.7, 1.0}, {5.9, 8.9, 0.9}, {9.2, 9.2, 1.1},
};
const EmboSpec kEmbos[] = {
    {4.2, 2.2, 66}, {4.8, 2.6, 123}, {2.6, 5.6, 84},  {3.4, 5.2, 51}, {5.8, 4.6, 91},
    {6.4, 5.4, 75}, {4.0, 7.6, 66},  {7.0, 5.8, 123}, {8.4, 8.6, 51}, {2.2, 7.0, 91},
};

// Fields of three greens and a dirt road across the middle.
uint8_t Fields(double u, double v) {
    // Distance in v from the line v = 0.35u + 3.4, so the road is a diagonal band 0.7 wide. For
    // example, u = 0 and v = 3.4 gives 0, the road's centre, which takes entry 98; the outer 0.13
    // on each side takes 99.
    const double road = std::fabs(v - u * 0.35 - 3.4);
    if (road < 0.35) return road < 0.22 ? 98 : 99;
    // Squares of 2.5 units are numbered so that neighbours differ. For example, u = 3 and v = 6
    // gives 1 * 3 + 2 = 5, and 5 % 4 = 1 picks kGreens[1].
    const int plot = (int(std::floor(u / 2.5)) * 3 + int(std::floor(v / 2.5))) % 4;
    static const uint8_t kGreens[4] = {90, 91, 89, 92};
    // Furrows on every other plot.
    if (plot == 3 && Frac(u * 2.0) < 0.25) return 93;
    return kGreens[plot];
}

// Which of the village's things a frame shows, and how each is moved.
struct Village {
    // Every per-thing array is indexed like its table and sized 16, which covers all of the 7
    // houses, 9 trees and 10 EMBOs.
    double lift[16] = {};                 // houses, lifted (gravity) in pixels
    bool gone[16] = {};                   // houses destroyed
    double treeLift[16] = {};
    double emboLift[16] = {};
    // lying and emboLift go to Embo for the EMBO of the same index.
    bool lying[16] = {};
    bool hideEmbos = false;
    const uint8_t* sky = kSkyDay;
    // Runs after the fields are painted and before any thing is drawn, so whatever it paints lies
    // under houses, trees and EMBOs.
    std::function<void(Scene*)> afterGround;   // marks on the ground, under the things standing on it
};

void DrawHouseLifted(Scene* scene, const HouseSpec& h, double lift) {
    const Shade& wall = h.grey ? kSceneWallGrey : kSceneWallTan;
    const Shade& roof = h.brown ? kSceneRoofBrown : kSceneRoofRed;
    // An unlifted house goes through the kit's House helper; a lifted one is built here from a box
    // and a roof raised by lift.
    if (lift <= 0) {
        House(scene, h.u, h.v, h.w, h.d, h.h, wall, roof);
        return;
    }
    IsoCanvas* c = &scene->canvas;
    Box(c, h.u, h.v, h.u + h.w, h.v + h.d, lift, lift + h.h, wall);
    // The roof overhangs by 0.05 on each side, sits on the wall top and is h * 0.7 + 3 tall, with
    // its orientation chosen by the longer side. For example, house 0 (w 1.0, d 1.4, h 16) gets
    // option 2 and a height of 14.2.
    Roof(c, h.u - 0.05, h.v - 0.05, h.u + h.w + 0.05, h.v + h.d + 0.05, lift + h.h, h.h * 0.7 + 3,
         h.w >= h.d ? 1 : 2, roof);
}

void Rubble(Scene* scene, const HouseSpec& h) {
    IsoCanvas* c = &scene->canvas;
    // A destroyed house leaves a low smoke-shaded heap 3 high, inset by 0.1, with two small
    // coloured patches on its top centre.
    Box(c, h.u + 0.1, h.v + 0.1, h.u + h.w - 0.1, h.v + h.d - 0.1, 0, 3, kSceneSmoke);
    const Pt p = Project(*c, h.u + h.w / 2, h.v + h.d / 2, 3);
    FillRect(c, int(p.x) - 3, int(p.y) - 2, 4, 2, 44);
    FillRect(c, int(p.x) + 1, int(p.y) - 3, 3, 2, 102);
}

void DrawVillage(Scene* scene, const Village& village) {
    // Order matters: sky, then fields, then the afterGround marks, then the things; each layer
    // covers the one before.
    SkyBands(scene, 0, 120, village.sky, 8);
    PaintGround(scene, Fields);
    if (village.afterGround) village.afterGround(scene);
    // Things by depth: houses, trees and EMBOs interleaved by u + v.
    struct Thing {
        double depth;
        int kind, index;
    };
    std::vector<Thing> things;
    // A house sorts by its corner plus 1.5, so it is drawn after trees and EMBOs near its front
    // corner. For example, house 0 sorts at 5.3 and the tree at (2.8, 2.7) at 5.5, so that tree
    // covers the house.
    for (int i = 0; i < int(std::size(kHouses)); ++i) things.push_back({kHouses[i].u + kHouses[i].v + 1.5, 0, i});
    for (int i = 0; i < int(std::size(kTrees)); ++i) things.push_back({kTrees[i].u + kTrees[i].v, 1, i});
    if (!village.hideEmbos) {
        for (int i = 0; i < int(std::size(kEmbos)); ++i) things.push_back({kEmbos[i].u + kEmbos[i].v, 2, i});
    }
    // stable_sort keeps the insertion order (houses, then trees, then EMBOs) among equal depths,
    // so ties draw the same way on every frame.
    std::stable_sort(things.begin(), things.end(), [](const Thing& a, const Thing& b) { return a.depth < b.depth; });
    for (const Thing& t : things) {
        switch (t.kind) {
        case 0:
            if (village.gone[t.index]) Rubble(scene, kHouses[t.index]);
            else DrawHouseLifted(scene, kHouses[t.index], village.lift[t.index]);
            break;
        case 1: {
            const TreeSpec& tree = kTrees[t.index];
            // A lifted tree is drawn as a trunk and a canopy ball at the lifted point, not through
            // Tree.
            if (village.treeLift[t.index] > 0) {
                const Pt p = Project(scene->canvas, tree.u, tree.v, village.treeLift[t.index]);
                FillRect(&scene->canvas, int(p.x) - 1, int(p.y) - 6, 2, 6, 103);
                FillBall(&scene->canvas, p.x, p.y - 6 - 4 * tree.size, 6 * tree.size, kSceneLeaves);
            } else {
                Tree(scene, tree.u, tree.v, tree.size, kSceneLeaves);
            }
            break;
        }
        default: {
            const EmboSpec& e = kEmbos[t.index];
            Embo(scene, e.u, e.v, village.emboLift[t.index], e.clothes, 0, village.lying[t.index]);
            break;
        }
        }
    }
}

// ---------------------------------------------------------------- tints

Rgb Colour(uint8_t index) {
    // The palette's colours are built on the first call and cached in these statics for every
    // later lookup.
    static Rgb colours[kPaletteSize];
    static bool built = false;
    if (!built) {
        BuildPaletteColours(colours);
        built = true;
    }
    return colours[index];
}

int Light(uint8_t index) {
    const Rgb c = Colour(index);
    // Weighted brightness with the green-heavy weights 30/59/11, whose sum is 100; white (255,
    // 255, 255) gives 255.
    return (30 * c.r + 59 * c.g + 11 * c.b) / 100;
}

// Each pixel the test picks becomes the ramp's entry of its brightness
// (the ramp runs dark to light).
template <typename Pick>
void Tint(Scene* scene, const uint8_t* ramp, int count, Pick pick) {
    for (int y = 0; y < kSceneHeight; ++y) {
        for (int x = 0; x < kSceneWidth; ++x) {
            if (!pick(x, y)) continue;
            // Brightness is split into count equal bands and clamped to the last one. For example,
            // with count 6 a brightness of 200 gives 1200 / 256 = 4, so ramp[4].
            const int level = std::min(count - 1, Light(SceneAt(*scene, x, y)) * count / 256);
            ScenePut(scene, x, y, ramp[level]);
        }
    }
}

const uint8_t kWaterRamp[6] = {115, 125, 135, 145, 155, 165};
const uint8_t kFlashRamp[5] = {82, 80, 73, 72, 31};
const uint8_t kMiasmaRamp[5] = {95, 94, 54, 53, 92};
const uint8_t kEmberRamp[5] = {71, 69, 67, 65, 81};

// Linear 0..1 between from and to, clamped outside them; Ease(7, 0, 14) is 0.5.
double Ease(int frame, int from, int to) {
    if (frame <= from) return 0;
    if (frame >= to) return 1;
    return double(frame - from) / double(to - from);
}

// ---------------------------------------------------------------- the disasters

void Rain(Scene* scene, int frame, int strength) {
    for (int i = 0; i < strength; ++i) {
        // Each streak keeps its index-based offset and moves 23 pixels right and 17 down per
        // frame, wrapping at the width and at y 190.
        const int x = int((i * 97 + frame * 23) % kSceneWidth);
        const int y = int((i * 53 + frame * 17) % 190);
        DrawLine(&scene->canvas, x, y, x - 2, y + 6, 33);
    }
}

void Flood(Scene* scene, int frame, int frames) {
    Village v;
    v.sky = kSkyDusk;
    // t reaches 1 at frame frames - 4, so the water stands still for the last four frames.
    const double t = Ease(frame, 0, frames - 4);
    // The EMBOs climb onto what is left as the water rises.
    for (int i = 0; i < 16; ++i) v.emboLift[i] = t > 0.5 ? 8 : 0;
    DrawVillage(scene, v);
    // Heavy clouds and rain.
    for (int i = 0; i < 7; ++i) Puff(scene, 20 + i * 48 + 6 * std::sin(frame * 0.3 + i), 14 + (i % 3) * 6, 18, kSceneSmoke);
    Rain(scene, frame, 60);
    // The water rises from the front; everything under it turns to water.
    const double line = 200 - t * 118;
    Tint(scene, kWaterRamp, 6, [&](int x, int y) { return y > line + 2 * std::sin((x + frame * 6) * 0.08); });
    for (int k = 0; k < 5; ++k) {
        // Five foam rows 14 pixels apart under the waterline, scrolling down 2 pixels per frame
        // and wrapping every 7 frames; each row has 9-pixel dashes every 24 pixels.
        const int y = int(line) + 8 + k * 14 + (frame * 2) % 14;
        for (int x = (k * 37 + frame * 5) % 24; x < kSceneWidth; x += 24) DrawLine(&scene->canvas, x, y, x + 9, y, 175);
    }
}

void Asteroid(Scene* scene, int frame, int) {
    Village v;
    // Frames 0..11 show the fall and frames 12 onward the impact.
    const int impact = 12;
    const Pt ground = Project(scene->canvas, 5.2, 4.4, 0);
    if (frame >= impact) {
        v.gone[3] = v.gone[5] = true;
        // At impact houses 3 and 5 become rubble and every EMBO whose index is not a multiple of 3
        // lies down.
        for (int i = 0; i < 16; ++i) v.lying[i] = (i % 3) != 0;
    }
    DrawVillage(scene, v);
    if (frame < impact) {
        // t = (frame + 1) / 12, so the rock reaches the ground point on frame 11, entering from
        // (330, -20) off the top right.
        const double t = double(frame + 1) / impact;
        const double x = 330 + (ground.x - 330) * t, y = -20 + (ground.y + 20) * t;
        for (int k = 8; k >= 1; --k) {
            // Eight tail puffs trail up and to the right, larger further back, with the four
            // nearest the rock in fire and the rest in smoke.
            Puff(scene, x + k * 9 * (1 - 0.2 * t), y - k * 7, 3 + k * 0.8, k < 4 ? kSceneFire : kSceneSmoke);
        }
        Puff(scene, x, y, 7, Shade{72, 81, 84, 68});
        Puff(scene, x - 1, y - 1, 5, Shade{130, 140, 150, 160});
        return;
    }
    const int after = frame - impact;
    // The whole picture flashes on the impact frame and the two after it.
    if (after < 3) {
        // The flash: everything whitens, then comes back.
        Tint(scene, kFlashRamp, 5, [](int, int) { return true; });
    }
    IsoCanvas* c = &scene->canvas;
    FillEllipse(c, ground.x, ground.y, 34, 15, 106);
    FillEllipse(c, ground.x, ground.y + 1, 26, 10, 104);
    // The shock ring grows 9 pixels in radius per frame after impact and is half as tall as wide.
    const double r = 20 + after * 9.0;
    Ring(scene, ground.x, ground.y, r, r / 2, 2, 82);
    for (int k = 0; k < 6; ++k) {
        const double rise = after * (3.0 + k % 3);
        Puff(scene, ground.x - 30 + k * 12, ground.y - 10 - rise, 8 + after * 0.7, k % 2 ? kSceneSmoke : kSceneCloud);
    }
    for (int k = 0; k < 5; ++k) Puff(scene, ground.x - 16 + k * 8, ground.y - 4 - (k % 2) * 3, 5 + (frame + k) % 3, kSceneFire);
}

void Plague(Scene* scene, int frame, int frames) {
    Village v;
    // The front sweeps from x -40 to x 340 over the animation; frames is the divisor and must be
    // nonzero.
    const double front = -40 + (frame * 380.0) / frames;   // the miasma's leading edge, screen x
    for (int i = 0; i < int(std::size(kEmbos)); ++i) {
        // An EMBO falls once the front has passed its ground point by 20 pixels.
        v.lying[i] = Project(scene->canvas, kEmbos[i].u, kEmbos[i].v, 0).x < front - 20;
    }
    v.sky = kSkyDusk;
    DrawVillage(scene, v);
    // Sickly clouds rolling in from the left, the ground under them stained.
    Tint(scene, kMiasmaRamp, 5,
         [&](int x, int y) { return x < front - 10 + 8 * std::sin(y * 0.1 + frame * 0.4) && OnGround(*scene, x, y); });
    for (int k = 0; k < 9; ++k) {
        const double x = front - 20 - k * 38 + 10 * std::sin(frame * 0.5 + k);
        const double y = 70 + (k * 29) % 100;
        Puff(scene, x, y, 14 + (k % 3) * 4, Shade{92, 94, 53, 54});
    }
}

void Charge(Scene* scene, double u, double v, uint8_t clothes, int lean, int frame, bool fallen) {
    // Bobs a pixel on alternate frames; the spear runs from the shoulder forward in the lean
    // direction and is left out for a fallen fighter.
    Embo(scene, u, v, (frame % 2) ? 1 : 0, clothes, lean, fallen);
    if (fallen) return;
    const Pt p = Project(scene->canvas, u, v, 0);
    DrawLine(&scene->canvas, int(p.x) + lean * 2, int(p.y) - 9, int(p.x) - lean * 5, int(p.y) - 2, 103);
}

void TribalConflict(Scene* scene, int frame, int frames) {
    Village v;
    v.hideEmbos = true;
    DrawVillage(scene, v);
    // The two lines close over the first two thirds of the animation, each side advancing 3.6
    // units, from u 0.6 and from u 9.4.
    const double t = Ease(frame, 0, frames * 2 / 3);
    for (int i = 0; i < 7; ++i) {
        const double row = 2.2 + i * 0.9;
        // After the clash, rows 1 and 4 fall on the left side; on the right only row 1 falls,
        // since row 4 is excluded.
        const bool fallen = frame > frames * 2 / 3 && (i % 3) == 1;
        Charge(scene, 0.6 + t * 3.6 + (i % 2) * 0.3, row, 66, 1, frame, fallen);
        // The right side passes frame + 1, so the two sides bob out of step.
        Charge(scene, 9.4 - t * 3.6 - (i % 2) * 0.3, row, 123, -1, frame + 1, fallen && i != 4);
    }
    if (frame > frames / 2) {
        for (int k = 0; k < 5; ++k) {
            const Pt p = Project(scene->canvas, 5.0, 2.5 + k * 1.3, 0);
            Puff(scene, p.x + 5 * std::sin(frame + k), p.y - 6 - (frame % 4), 6 + (frame + k) % 4, Shade{98, 99, 100, 101});
        }
    }
}

void Banner(Scene* scene, double u, double v, uint8_t cloth, uint8_t emblem, int frame) {
    const Pt p = Project(scene->canvas, u, v, 0);
    IsoCanvas* c = &scene->canvas;
    DrawLine(c, int(p.x), int(p.y), int(p.x), int(p.y) - 22, 103);
    // The cloth and emblem drop one pixel on odd frames, giving the flag its wave.
    const int wave = (frame % 2);
    FillRect(c, int(p.x) + 1, int(p.y) - 22 + wave, 9, 6, cloth);
    FillRect(c, int(p.x) + 4, int(p.y) - 20 + wave, 3, 2, emblem);
}

void EmpireExpansion(Scene* scene, int frame, int frames) {
    // The empire's border sweeps across the fields behind its legion: the
    // land it holds turns to its gold, the border itself is red.
    const double t = Ease(frame, 0, frames - 2);
    // The border runs from u -1 to u 10 and reaches its end at frame frames - 2.
    const double border = -1 + t * 11;
    Village v;
    v.hideEmbos = true;
    v.afterGround = [border](Scene* s) {
        PaintGround(s, [border](double u, double w) -> uint8_t {
            // A thin band within 0.08 of the border takes entry 66; held land behind it is a
            // checkerboard of 2.5-unit squares in 75 and 76.
            if (std::fabs(u - border) < 0.08) return 66;
            if (u >= border) return 0;
            return uint8_t((int(std::floor(u / 2.5)) + int(std::floor(w / 2.5))) % 2 ? 75 : 76);
        });
    };
    DrawVillage(scene, v);
    for (int rank = 0; rank < 3; ++rank) {
        for (int file = 0; file < 4; ++file) {
            // Three ranks of four trail the border 0.55 apart; a soldier whose u would be negative
            // is skipped.
            const double u = border - rank * 0.55, w = 3.0 + file * 0.6;
            if (u < 0) continue;
            Embo(scene, u, w, (frame + rank + file) % 2, 76, 1);
        }
        if (border - rank * 0.55 > 0) Banner(scene, border - rank * 0.55, 5.6, 68, 72, frame + rank);
    }
    // Once the sweep is done, one more banner is planted at (6, 2).
    if (t >= 1) Banner(scene, 6.0, 2.0, 68, 72, frame);
}

void Crusade(Scene* scene, int frame, int frames) {
    Village v;
    v.hideEmbos = true;
    DrawVillage(scene, v);
    IsoCanvas* c = &scene->canvas;
    // The pontiff's temple at the back, with its balcony and the pontiff.
    Box(c, 7.4, 0.4, 9.4, 2.0, 0, 24, Shade{219, 220, 222, 224});
    Dome(c, 8.4, 1.2, 0.8, 24, 16, Shade{231, 232, 234, 236});
    // The balcony is on the temple's front face at height 14, and the pontiff is drawn standing on
    // it.
    const Pt balcony = Project(*c, 8.4, 2.0, 14);
    FillRect(c, int(balcony.x) - 6, int(balcony.y), 12, 2, 236);
    FillRect(c, int(balcony.x) - 1, int(balcony.y) - 7, 3, 7, 31);
    FillRect(c, int(balcony.x) - 1, int(balcony.y) - 11, 3, 3, 232);
    if ((frame / 3) % 2 == 0) FillRect(c, int(balcony.x) + 2, int(balcony.y) - 9, 3, 1, 240);   // the arm waves
    // The host marches out from the temple with its banners.
    const double t = Ease(frame, 0, frames - 1);
    for (int i = 0; i < 12; ++i) {
        // Marchers leave at 0.55-unit intervals along the route, and anyone whose turn has not
        // come yet is skipped. The host covers 9 units by the last frame.
        const double along = t * 9.0 - i * 0.55;
        if (along < 0) continue;
        // The route runs from the temple toward the front left, 0.75 down in u and 0.55 up in v
        // per unit, with odd marchers offset sideways.
        const double u = 8.0 - along * 0.75, w = 2.6 + along * 0.55 + (i % 2) * 0.4;
        Embo(scene, u, w, (frame + i) % 2, i % 4 == 0 ? 232 : 220, -1);
        if (i % 4 == 0) Banner(scene, u + 0.2, w, 31, 232, frame + i);
    }
}

void Tank(Scene* scene, double u, double v, int facing, bool firing, uint8_t colour) {
    IsoCanvas* c = &scene->canvas;
    // The tank's shade is the four palette entries starting at colour, so colour + 3 must stay
    // within 255.
    const Shade body = {uint8_t(colour), uint8_t(colour + 1), uint8_t(colour + 2), uint8_t(colour + 3)};
    Box(c, u, v, u + 0.8, v + 0.6, 0, 5, body);
    Box(c, u + 0.2, v + 0.15, u + 0.6, v + 0.45, 5, 8, body);
    const Pt p = Project(*c, u + 0.4, v + 0.3, 7);
    // The barrel points 12 pixels left or right by facing, and a firing tank shows a fire puff
    // just beyond its tip.
    const int tip = int(p.x) + facing * 12;
    DrawLine(c, int(p.x), int(p.y), tip, int(p.y) - 2, colour + 3);
    if (firing) Puff(scene, tip + facing * 3, p.y - 3, 4, kSceneFire);
}

void War(Scene* scene, int frame, int frames) {
    Village v;
    v.hideEmbos = true;
    // House i is destroyed after frame 6 + 3i, so the last of the seven falls after frame 24.
    for (int i = 0; i < int(std::size(kHouses)); ++i) v.gone[i] = frame > 6 + i * 3;
    v.sky = frame > frames / 2 ? kSkyDusk : kSkyDay;
    DrawVillage(scene, v);
    // The four tanks fire in turn, one each frame in a cycle of four.
    Tank(scene, 0.4, 6.0, 1, frame % 4 == 0, 76);
    Tank(scene, 1.2, 8.2, 1, frame % 4 == 2, 76);
    Tank(scene, 8.8, 1.2, -1, frame % 4 == 1, 36);
    Tank(scene, 9.0, 3.4, -1, frame % 4 == 3, 36);
    // Shells in flight and bursts where they land.
    for (int k = 0; k < 4; ++k) {
        // Each shell loops across the field every 9 frames, its phase shifted by 7 frames per
        // shell, rising up to 80 pixels in a sine arc.
        const double t = Frac((frame + k * 7) / 9.0);
        const double x = 40 + t * 240, y = 150 - std::sin(t * kPi) * 80 - k * 10;
        ScenePut(scene, int(x), int(y), 31);
        ScenePut(scene, int(x) + 1, int(y), 82);
    }
    for (int i = 0; i < int(std::size(kHouses)); ++i) {
        if (!v.gone[i]) continue;
        const HouseSpec& h = kHouses[i];
        const Pt p = Project(scene->canvas, h.u + h.w / 2, h.v + h.d / 2, 4);
        // since counts frames from the house's destruction, so its smoke climbs 2 pixels and grows
        // 0.6 per frame.
        const int since = frame - (6 + i * 3);
        Puff(scene, p.x, p.y - 4, 5 + (frame + i) % 3, kSceneFire);
        Puff(scene, p.x + 2, p.y - 14 - since * 2, 6 + since * 0.6, kSceneSmoke);
    }
}

void Nuclear(Scene* scene, int frame, int frames) {
    Village v;
    const Pt centre = Project(scene->canvas, 5.5, 3.5, 0);
    // The blast front stays at radius 0 for three frames and then grows 14 pixels per frame.
    const double wave = frame < 3 ? 0 : (frame - 3) * 14.0;
    for (int i = 0; i < int(std::size(kHouses)); ++i) {
        const HouseSpec& h = kHouses[i];
        const Pt p = Project(scene->canvas, h.u, h.v, 0);
        // The y distance is doubled to match the ring's half-height ellipse, so a house falls when
        // its corner is inside the drawn ring.
        v.gone[i] = std::hypot(p.x - centre.x, (p.y - centre.y) * 2) < wave;
    }
    for (int i = 0; i < 16; ++i) v.lying[i] = frame > 4;
    v.sky = frame < 6 ? kSkyDay : kSkyRed;
    DrawVillage(scene, v);
    // The first three frames are only the white flash; the early return leaves out the wave and
    // the cloud.
    if (frame < 3) {
        Tint(scene, kFlashRamp, 5, [](int, int) { return true; });
        return;
    }
    // The shock wave and the scorched ground inside it.
    Tint(scene, kEmberRamp, 5, [&](int x, int y) {
        return OnGround(*scene, x, y) && std::hypot(x - centre.x, (y - centre.y) * 2) < wave - 6;
    });
    Ring(scene, centre.x, centre.y, wave, wave / 2, 2, 82);
    // The mushroom: a stem and a cap that climbs and widens.
    const double rise = std::min(1.0, (frame - 3) / double(frames - 10));
    const double capY = centre.y - 20 - rise * 80, capR = 14 + rise * 22;
    IsoCanvas* c = &scene->canvas;
    for (double y = centre.y - 4; y > capY; y -= 4) {
        // The stem is puffs every 4 pixels from the ground to the cap, widening 0.05 per pixel of
        // height, with a slight wobble.
        const double w = 5 + (centre.y - y) * 0.05;
        Puff(scene, centre.x + std::sin(y * 0.2 + frame) * 1.5, y, w, Shade{81, 83, 67, 69});
    }
    Puff(scene, centre.x - capR * 0.6, capY + 4, capR * 0.6, Shade{80, 82, 66, 69});
    Puff(scene, centre.x + capR * 0.6, capY + 4, capR * 0.6, Shade{80, 82, 66, 69});
    Puff(scene, centre.x, capY - 2, capR * 0.75, Shade{72, 81, 83, 66});
    FillEllipse(c, centre.x, centre.y, 20, 8, 82);
}

void Senate(Scene* scene, int frame) {
    IsoCanvas* c = &scene->canvas;
    const Shade marble = {219, 220, 222, 224};
    Box(c, 3.6, 1.4, 6.6, 3.4, 0, 4, marble);               // steps
    Box(c, 3.9, 1.6, 6.3, 3.1, 4, 22, Shade{220, 221, 223, 225});
    for (int k = 0; k < 6; ++k) Cylinder(c, 4.0 + k * 0.45, 3.25, 0.09, 4, 22, marble);
    Box(c, 3.8, 1.5, 6.4, 3.35, 22, 25, marble);
    Dome(c, 5.1, 2.35, 1.0, 25, 18, Shade{231, 232, 234, 236});
    // Height 43 is the dome's top (base 25 plus height 18), where the flagpole stands; the flag
    // changes colour every two frames.
    const Pt top = Project(*c, 5.1, 2.35, 43);
    DrawLine(c, int(top.x), int(top.y), int(top.x), int(top.y) - 8, 236);
    FillRect(c, int(top.x) + 1, int(top.y) - 8, 6, 4, (frame / 2) % 2 ? 68 : 66);
}

void WarResolution(Scene* scene, int frame, int frames) {
    Village v;
    v.hideEmbos = true;
    DrawVillage(scene, v);
    Senate(scene, frame);
    // The senators vote: arms go up along the steps.
    const int vote = std::min(10, frame);
    for (int i = 0; i < 10; ++i) {
        const double u = 3.8 + i * 0.3, w = 3.8 + (i % 2) * 0.3;
        Embo(scene, u, w, 0, i % 2 ? 31 : 35);
        if (i < vote) {
            const Pt p = Project(scene->canvas, u, w, 0);
            ScenePut(scene, int(p.x) + 2, int(p.y) - 6, 240);
            ScenePut(scene, int(p.x) + 2, int(p.y) - 7, 240);
        }
    }
    // Approved: the missiles leave from behind the hills.
    const int launch = frames / 2;
    if (frame <= launch) return;
    for (int k = 0; k < 3; ++k) {
        const int since = frame - launch - k * 2;
        if (since <= 0) continue;
        // A missile climbs 9 pixels and drifts 2.5 right per frame; its trail is drawn back down
        // the same slope, up to seven puffs long.
        const double x = 30 + k * 120 + since * 2.5, y = 110 - since * 9.0;
        for (int s = 1; s < since && s < 8; ++s) Puff(scene, x - s * 2.5, y + s * 9, 3 + s * 0.5, kSceneCloud);
        FillRect(&scene->canvas, int(x) - 1, int(y) - 6, 3, 8, 221);
        ScenePut(scene, int(x), int(y) - 7, 66);
        Puff(scene, x, y + 4, 3, kSceneFire);
    }
}

void Gravity(Scene* scene, int frame, int frames) {
    Village v;
    for (int i = 0; i < 16; ++i) {
        // House i starts to rise at frame (5i) % 11, and its lift 0.35 t squared speeds up over
        // time. For example, i = 1 starts at frame 5 and is 35 up at frame 15.
        const double start = (i * 5) % 11;
        const double t = std::max(0.0, frame - start);
        v.lift[i] = t * t * 0.35;
        // Trees rise at a steady 2.2 per frame from frame (3i) % 9, and EMBOs at 3 per frame from
        // frame 2 + (7i) % 8.
        v.treeLift[i] = std::max(0.0, double(frame - (i * 3) % 9)) * 2.2;
        v.emboLift[i] = std::max(0.0, frame - 2.0 - (i * 7) % 8) * 3.0;
    }
    (void)frames;
    DrawVillage(scene, v);
    // Dust that falls up.
    for (int k = 0; k < 30; ++k) {
        const int x = (k * 71) % kSceneWidth;
        // Thirty specks each rise 3..6 pixels per frame and wrap every 190 pixels.
        const int y = 190 - ((k * 37 + frame * (3 + k % 4)) % 190);
        ScenePut(scene, x, y, 100);
    }
}

// Maps each resource id to its frame painter; DisasterFrames looks ids up here in order.
const struct {
    uint32_t id;
    void (*draw)(Scene*, int frame, int frames);
} kAnimations[kDisasterAnimationCount] = {
    {5200, Flood},   {5201, Asteroid},        {5202, Plague}, {5203, TribalConflict}, {5204, EmpireExpansion},
    {5205, Crusade}, {5206, War},             {5207, Nuclear}, {5208, WarResolution}, {5209, Gravity},
};

}  // namespace

std::vector<std::vector<uint8_t>> DisasterFrames(uint32_t id) {
    std::vector<std::vector<uint8_t>> frames;
    for (const auto& a : kAnimations) {
        if (a.id != id) continue;
        // Every frame starts from a new scene, because each painter draws its whole frame from the
        // frame number alone.
        for (int f = 0; f < kDisasterFrames; ++f) {
            Scene scene = NewScene();
            a.draw(&scene, f, kDisasterFrames);
            frames.push_back(ScenePixels(scene));
        }
    }
    // An id not in the table yields no frames.
    return frames;
}

int GenerateDisasterAnimation(uint32_t id, Bytes* out) {
    FlicMovie movie;
    movie.format = FlicFormat::Flc;
    movie.width = kSceneWidth;
    movie.height = kSceneHeight;
    movie.delay = kDisasterFrameMs;
    // For an unknown id the list is empty, so FlicEncode fails and returns -1; its error text is
    // not passed on.
    movie.frames = DisasterFrames(id);
    BuildPaletteColours(movie.colours);
    std::string error;
    return FlicEncode(movie, out, &error);
}
