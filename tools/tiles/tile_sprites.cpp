/*
 * Draws the sprite frames for moving things (explosions, boats, a monster, walking figures,
 * flyers, train cars, a flying basket, a winged nose, dice, a dice thrower, a disco dancer and a
 * disco ball) by painting filled shapes onto an isometric canvas and storing the result with
 * FinishCanvas. Each public Draw function reads `param` as a realm or variant and `index` as the
 * frame, builds a fresh canvas, paints back to front so later shapes cover earlier ones, and
 * finishes it. Human figures share the Figure record and DrawFigure, train cars share CarBody, and
 * flyers share Wings.
 */
#include "tools/tiles/tile_sprites.h"

#include <cmath>

#include "tools/tiles/tile_iso_kit.h"

namespace {

// Used to turn frame numbers into angles: walk phases, the die's turn and the basket handle's arc.
constexpr double kPi = 3.14159265358979;

// A Shade's four entries are used as top, left, right and edge, as DrawBoat shows when it builds
// one from deck, hull.left, hull.right and hull.edge; here all four come from consecutive slots
// starting at kFireCycle.
const Shade kFire = {uint8_t(kFireCycle), uint8_t(kFireCycle + 1), uint8_t(kFireCycle + 2), uint8_t(kFireCycle + 3)};
const Shade kSmoke = {38, 40, 43, 45};
const Shade kCloud = {120, 32, 34, 36};
const Shade kSkin = {239, 240, 242, 243};
const Shade kGold = {231, 232, 234, 236};

// The point on screen under the middle of the footprint.
Pt Centre(const IsoCanvas& canvas) {
    // Half the canvas side in ground units, at height 0. For a side of 2 this is ground (1, 1),
    // the point DrawBoat and DrawDie use directly. Callers subtract from the returned screen y to
    // raise things above the ground.
    const double half = canvas.side / 2.0;
    return Project(canvas, half, half, 0);
}

void Rect(IsoCanvas* canvas, double x, double y, double w, double h, uint8_t c) {
    // Each of x, y, w and h is rounded on its own, so a rectangle's right edge can land one pixel
    // off from x + w. For example, x = 2.5 and w = 2.5 both round away from zero to 3.
    FillRect(canvas, int(std::lround(x)), int(std::lround(y)), int(std::lround(w)), int(std::lround(h)), c);
}

// A thick line: a limb, a pole, a wing strut.
void Limb(IsoCanvas* canvas, double x0, double y0, double x1, double y1, double width, uint8_t c) {
    // Builds a quad offset by half the width to each side of the segment and adds a round cap at
    // the far end only, so the start stays square. For example, (0, 0) to (0, 10) at width 4 gives
    // px = -2, py = 0, which makes a quad from x = -2 to x = 2.
    const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    // A near-zero length would divide by zero below, so the limb becomes a dot as wide as the
    // limb.
    if (len < 0.01) {
        FillEllipse(canvas, x0, y0, width / 2, width / 2, c);
        return;
    }
    const double px = -dy / len * width / 2, py = dx / len * width / 2;
    const Pt quad[4] = {{x0 + px, y0 + py}, {x1 + px, y1 + py}, {x1 - px, y1 - py}, {x0 - px, y0 - py}};
    FillPolygon(canvas, quad, 4, c);
    FillEllipse(canvas, x1, y1, width / 2, width / 2, c);
}

// Screen direction of a boat heading (0 up, then clockwise in eighths) as a
// ground direction, so hulls foreshorten like the map.
void HeadingGround(int heading, double* du, double* dv) {
    // Eight headings, each stored as a ground step of -1, 0 or 1 on each axis, so `heading` must
    // be 0..7. Diagonal rows are normalised by √2: row 2, (1, -1), becomes about (0.707, -0.707).
    static const int kDirs[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    const double len = std::sqrt(double(kDirs[heading][0] * kDirs[heading][0] + kDirs[heading][1] * kDirs[heading][1]));
    *du = kDirs[heading][0] / len;
    *dv = kDirs[heading][1] / len;
}

// A walking figure seen from the front (or in profile): head, body, arms,
// legs; `phase` swings the legs, `arms` 0 down, 1 one raised, 2 both raised.
struct Figure {
    // Screen pixels; every body part is placed relative to this point.
    double x, y;  // between the feet
    // Multiplies every pixel offset in DrawFigure. The hips sit 22 × scale and the shoulders 40 ×
    // scale above the feet.
    double scale;
    uint8_t shirt, trousers, hat, shoe;
    // Radians fed to sin. Its sine times 4 × scale is the leg swing, so 0 stands still.
    double phase;
    // 0 leaves both hands hanging below the shoulders, 1 raises the right hand only, and 2 or more
    // raises both.
    int arms;
    bool profile;
    // Pixels by which the right foot and its shoe rise above the ground line.
    double lift;  // raises the right foot (stomping)
};

void DrawFigure(IsoCanvas* canvas, const Figure& f) {
    const double s = f.scale;
    // The two legs swing in opposite directions, and each shoe follows the foot end of its leg.
    // With phase π/2 and scale 1, legSwing is 4, so the left foot ends at x - 7 and the right at x
    // + 7.
    const double legSwing = std::sin(f.phase) * 4 * s;
    const double hip = f.y - 22 * s, shoulder = f.y - 40 * s;
    // Legs.
    Limb(canvas, f.x - 3 * s, hip, f.x - 3 * s - legSwing, f.y - 2 * s, 5 * s, f.trousers);
    Limb(canvas, f.x + 3 * s, hip, f.x + 3 * s + legSwing, f.y - 2 * s - f.lift, 5 * s, f.trousers);
    Rect(canvas, f.x - 6 * s - legSwing, f.y - 3 * s, 6 * s, 3 * s, f.shoe);
    Rect(canvas, f.x + 1 * s + legSwing, f.y - 3 * s - f.lift, 6 * s, 3 * s, f.shoe);
    // Body.
    const Pt torso[4] = {{f.x - 7 * s, shoulder}, {f.x + 7 * s, shoulder}, {f.x + 6 * s, hip}, {f.x - 6 * s, hip}};
    FillPolygon(canvas, torso, 4, f.shirt);
    // Arms.
    const double armSwing = f.profile ? -legSwing : 0;
    // A raised hand sits 16 × scale above the shoulder and a lowered one 14 × scale below it. At
    // scale 1.6 a raised hand is 25.6 px above the shoulder line.
    const double leftUp = f.arms >= 2 ? -16 * s : 14 * s, rightUp = f.arms >= 1 ? -16 * s : 14 * s;
    Limb(canvas, f.x - 7 * s, shoulder + 2 * s, f.x - 11 * s + armSwing, shoulder + leftUp, 4 * s, f.shirt);
    Limb(canvas, f.x + 7 * s, shoulder + 2 * s, f.x + 11 * s - armSwing, shoulder + rightUp, 4 * s, f.shirt);
    FillEllipse(canvas, f.x - 11 * s + armSwing, shoulder + leftUp, 2.5 * s, 2.5 * s, kSkin.left);
    FillEllipse(canvas, f.x + 11 * s - armSwing, shoulder + rightUp, 2.5 * s, 2.5 * s, kSkin.left);
    // Head, cap and face.
    const double head = shoulder - 7 * s;
    FillBall(canvas, f.x, head, 7 * s, kSkin);
    Rect(canvas, f.x - 7 * s, head - 7 * s, 14 * s, 4 * s, f.hat);
    // The visor strip sits toward the facing side in profile and is centred in the front view.
    Rect(canvas, f.x + (f.profile ? 2 : -2) * s, head - 4 * s, 8 * s, 2 * s, f.hat);
    // A profile shows one eye on the facing side; the front view shows two eyes and a mouth.
    if (f.profile) {
        Rect(canvas, f.x + 3 * s, head - 1 * s, 2 * s, 2 * s, 47);
    } else {
        Rect(canvas, f.x - 3 * s, head - 1 * s, 2 * s, 2 * s, 47);
        Rect(canvas, f.x + 1 * s, head - 1 * s, 2 * s, 2 * s, 47);
        Rect(canvas, f.x - 2 * s, head + 3 * s, 4 * s, 1 * s, 69);
    }
}

// The sprite of a car: a box oriented along its motion on the track.
void CarBody(IsoCanvas* canvas, double cu, double cv, double du, double dv, double length, double width, double z0,
             double z1, const Shade& shade) {
    // (pu, pv) is the motion direction turned a quarter. The four corners lie at the centre ± half
    // the length along the motion and ± half the width across it, and Prism raises them from z0 to
    // z1. For du = 1, dv = 0, length 0.74 and width 0.34, the corners are at cu ± 0.37 and cv ±
    // 0.17.
    const double pu = -dv, pv = du;
    const double l = length / 2, w = width / 2;
    const double ground[4][2] = {{cu + du * l + pu * w, cv + dv * l + pv * w},
                                 {cu + du * l - pu * w, cv + dv * l - pv * w},
                                 {cu - du * l - pu * w, cv - dv * l - pv * w},
                                 {cu - du * l + pu * w, cv - dv * l + pv * w}};
    Prism(canvas, ground, 4, z0, z1, shade);
}

// Wings of a flyer, spread left and right across the screen and beating up
// or down; the heading shows in where the head and tail go.
void Wings(IsoCanvas* canvas, double x, double y, double span, bool up, uint8_t near, uint8_t far) {
    // Raised wings put their tips 0.8 × span above the body, lowered ones 0.35 × span below. With
    // span 20 that is y - 16 or y + 7.
    const double tip = up ? -span * 0.8 : span * 0.35;
    const Pt left[4] = {{x - 3, y - 3}, {x - span, y + tip}, {x - span * 0.55, y + tip * 0.4 + 4}, {x - 3, y + 3}};
    const Pt right[4] = {{x + 3, y - 3}, {x + span, y + tip}, {x + span * 0.55, y + tip * 0.4 + 4}, {x + 3, y + 3}};
    // The far wing is painted first, so the near wing overlaps it at the body.
    FillPolygon(canvas, left, 4, far);
    FillPolygon(canvas, right, 4, near);
}

}  // namespace

// In Hell the radius grows 5, 9, 13, 17 over frames 0..3. The fireball shows in frames 0..2 and
// gives way to a smoke ball and an ash patch in frame 3. The lava pool appears from frame 1 and
// the smoke puffs from frame 2.
void DrawExplosion(int param, int index, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(1, 16 + 40);
    const Pt c = Centre(canvas);
    if (param == kHell) {
        const double r = 5 + 4 * index;
        if (index < 3) FillBall(&canvas, c.x, c.y - r - 2, r, kFire);
        if (index >= 1) FillEllipse(&canvas, c.x, c.y - 2, r * 1.1, r * 0.45, Terrain(kLava, 3));
        if (index >= 2) {
            FillBall(&canvas, c.x - 6, c.y - 2 * r - 4, r * 0.6, kSmoke);
            FillBall(&canvas, c.x + 6, c.y - 2 * r - 8, r * 0.5, kSmoke);
        }
        if (index == 3) {
            FillBall(&canvas, c.x, c.y - 12, 10, kSmoke);
            FillEllipse(&canvas, c.x, c.y - 2, 10, 4, Terrain(kHellAsh, 1));
        }
        // The ember count is 4 + index. Each ember sits at angle i × 1.9 + index on an ellipse
        // that widens with the frame, and its colour steps through four slots from kEmberCycle.
        for (int i = 0; i < 4 + index; ++i) {  // flying embers
            const double a = i * 1.9 + index;
            Rect(&canvas, c.x + std::cos(a) * (6 + 3 * index), c.y - r - 2 + std::sin(a) * (5 + 3 * index), 2, 2,
                 uint8_t(kEmberCycle + i % 4));
        }
    } else {
        // Heaven's cloud grows more slowly, with r = 4, 6, 8, 10. Side puffs at ± 0.7 r join it
        // from frame 1.
        const double r = 4 + 2 * index;
        if (index < 3) FillBall(&canvas, c.x, c.y - r - 3, r, kCloud);
        if (index >= 1) {
            FillBall(&canvas, c.x - r * 0.7, c.y - r, r * 0.6, kCloud);
            FillBall(&canvas, c.x + r * 0.7, c.y - r, r * 0.6, kCloud);
        }
        for (int i = 0; i < 5 + index; ++i) {  // sparkles
            const double a = i * 1.3 + index * 0.7;
            const double x = c.x + std::cos(a) * (6 + 2 * index), y = c.y - r - 3 + std::sin(a) * (5 + 2 * index);
            // A 3×1 and a 1×3 rectangle cross at (x, y) to make a small plus-shaped sparkle.
            Rect(&canvas, x - 1, y, 3, 1, uint8_t(kGlowCycle + i % 4));
            Rect(&canvas, x, y - 1, 1, 3, uint8_t(kGlowCycle + i % 4));
        }
    }
    *picture = FinishCanvas(&canvas);
}

// `index` is a heading 0..7, mapped through HeadingGround. The hull is drawn around ground (1, 1):
// bow 0.75 ahead, widest (± 0.28) at 0.3 ahead, transom (± 0.24) at 0.6 behind. For heading (1, 0)
// the bow is at (1.75, 1) and the stern corners at (0.4, 0.76) and (0.4, 1.24).
void DrawBoat(int param, int index, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(2, 32 + 44);
    double du = 0, dv = 0;
    HeadingGround(index, &du, &dv);
    const double pu = -dv, pv = du;
    const double outline[6][2] = {{1 + du * 0.75, 1 + dv * 0.75},
                                  {1 + du * 0.3 + pu * 0.28, 1 + dv * 0.3 + pv * 0.28},
                                  {1 - du * 0.6 + pu * 0.24, 1 - dv * 0.6 + pv * 0.24},
                                  {1 - du * 0.6 - pu * 0.24, 1 - dv * 0.6 - pv * 0.24},
                                  {1 + du * 0.3 - pu * 0.28, 1 + dv * 0.3 - pv * 0.28},
                                  {1 + du * 0.75, 1 + dv * 0.75}};
    const bool heaven = param == kHeaven;
    const Shade hull = heaven ? Shade{32, 33, 36, 38} : TerrainShade(kHellGround, 2);
    const uint8_t deck = heaven ? uint8_t(34) : Terrain(kHellGround, 3);
    // The wake behind the boat.
    const Pt wake = Project(canvas, 1 - du * 0.8, 1 - dv * 0.8, 0);
    // The wake is painted before the hull so the hull covers its front.
    FillEllipse(&canvas, wake.x, wake.y, 6, 2, heaven ? uint8_t(kHeavenWaterCycle + 3) : uint8_t(kLavaCycle + 1));
    // Prism gets the first five outline points; the sixth row repeats the bow.
    Prism(&canvas, outline, 5, 0, 5, {deck, hull.left, hull.right, hull.edge});
    if (heaven) {
        // The swan: its neck and head rise at the bow, its wings fold along the sides.
        const Pt bow = Project(canvas, 1 + du * 0.55, 1 + dv * 0.55, 5);
        Limb(&canvas, bow.x, bow.y, bow.x, bow.y - 14, 3, 32);
        FillBall(&canvas, bow.x, bow.y - 15, 3, kCloud);
        // The sign of du - dv picks the beak's side. Heading (1, 0) gives +1, so the beak points
        // right; heading (-1, 0) gives -1, so it points left. The ground diagonal (-1, -1) gives
        // 0, which counts as right.
        const double side = (du - dv) >= 0 ? 1 : -1;  // the beak points where the boat goes on screen
        Rect(&canvas, bow.x + (side > 0 ? 2 : -5), bow.y - 16, 4, 2, 82);
        const Pt mid = Project(canvas, 1 - du * 0.1, 1 - dv * 0.1, 6);
        FillEllipse(&canvas, mid.x, mid.y - 2, 9, 4, 33);
        FillEllipse(&canvas, mid.x, mid.y - 3, 6, 2, 32);
    } else {
        // The hooded ferryman with his lantern at the stern.
        const Pt stern = Project(canvas, 1 - du * 0.35, 1 - dv * 0.35, 5);
        const Pt robe[3] = {{stern.x - 5, stern.y}, {stern.x + 5, stern.y}, {stern.x, stern.y - 18}};
        FillPolygon(&canvas, robe, 3, Terrain(kHellAsh, 0));
        FillEllipse(&canvas, stern.x, stern.y - 15, 3, 3, Terrain(kHellAsh, 1));
        Rect(&canvas, stern.x + 5, stern.y - 22, 1, 20, 44);  // the pole
        const Pt lamp = Project(canvas, 1 + du * 0.5, 1 + dv * 0.5, 5);
        Rect(&canvas, lamp.x, lamp.y - 10, 1, 10, 44);
        FillEllipse(&canvas, lamp.x, lamp.y - 11, 2.5, 2.5, uint8_t(kFireCycle + 1));
    }
    *picture = FinishCanvas(&canvas);
}

// Frames 0..5 walk through one full cycle, with phase = index × π/3. The step is sin(phase) × 8,
// and the bob is |cos(phase)| × 3, so the body rises twice per cycle. At frame 1 the step is about
// 6.9 and the bob 1.5. Frame 6 is the stomp: no step, a bob of 6, the right foot lifted 26, both
// arms raised and dust on the ground.
void DrawMonster(int, int index, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(4, 64 + 110);
    const Pt c = Centre(canvas);
    const Ramp g = KindRamp(kEnvy);
    const bool stomp = index == 6;
    const double phase = index * kPi / 3;
    const double step = stomp ? 0 : std::sin(phase) * 8;
    const double bob = stomp ? 6 : std::fabs(std::cos(phase)) * 3;
    const double body = c.y - 58 - bob;
    // Legs and feet.
    Limb(&canvas, c.x - 12, body + 22, c.x - 14 - step, c.y - 4, 11, g[5]);
    const double liftRight = stomp ? 26 : 0;
    Limb(&canvas, c.x + 12, body + 22, c.x + 14 + step, c.y - 4 - liftRight, 11, g[4]);
    FillEllipse(&canvas, c.x - 16 - step, c.y - 3, 9, 4, g[7]);
    FillEllipse(&canvas, c.x + 16 + step, c.y - 3 - liftRight, 9, 4, g[7]);
    // Body, belly, arms.
    FillBall(&canvas, c.x, body, 28, {g[2], g[3], g[5], g[6]});
    FillEllipse(&canvas, c.x - 4, body + 6, 14, 16, g[1]);
    const double armLift = stomp ? -24 : std::cos(phase) * 6;
    // The arms move opposite each other: armLift is added on the left and subtracted on the right.
    Limb(&canvas, c.x - 24, body - 6, c.x - 38, body + 10 + armLift, 8, g[4]);
    Limb(&canvas, c.x + 24, body - 6, c.x + 38, body + 10 - armLift, 8, g[5]);
    // Head with horns, eyes and a toothy grin.
    const double head = body - 32;
    FillBall(&canvas, c.x, head, 16, {g[2], g[3], g[5], g[6]});
    const Pt hornL[3] = {{c.x - 12, head - 8}, {c.x - 6, head - 12}, {c.x - 18, head - 28}};
    const Pt hornR[3] = {{c.x + 12, head - 8}, {c.x + 6, head - 12}, {c.x + 18, head - 28}};
    FillPolygon(&canvas, hornL, 3, 220);
    FillPolygon(&canvas, hornR, 3, 222);
    FillEllipse(&canvas, c.x - 6, head - 3, 4, 4, 32);
    FillEllipse(&canvas, c.x + 6, head - 3, 4, 4, 32);
    Rect(&canvas, c.x - 6, head - 3, 2, 2, 47);
    Rect(&canvas, c.x + 6, head - 3, 2, 2, 47);
    FillEllipse(&canvas, c.x, head + 7, 9, 4, 71);
    // Four teeth at x offsets -6, -2, 2 and 6.
    for (int i = -3; i <= 3; i += 2) Rect(&canvas, c.x + i * 2, head + 4, 2, 3, 32);
    if (stomp) {  // dust where the other foot came down
        FillBall(&canvas, c.x - 30, c.y - 6, 8, kSmoke);
        FillBall(&canvas, c.x - 4, c.y - 4, 7, kSmoke);
    }
    *picture = FinishCanvas(&canvas);
}

void DrawCameo(int, int index, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(2, 32 + 96);
    const Pt c = Centre(canvas);
    // The fields follow Figure's order: scale 1.6, then shirt, trousers, hat and shoe, with phase
    // 0, arms 0, front view and no lift. Frame 0 and any frame above 20 keep this standing pose.
    Figure f = {c.x, c.y - 2, 1.6, 122, 46, 66, 47, 0, 0, false, 0};
    bool dust = false;
    if (index >= 1 && index <= 5) {  // walking away from the viewer's side
        // Steps of 2π/5, so frames 1..5 run the phase from 0.4π to 2π, one full leg swing.
        f.phase = index * kPi / 2.5;
    } else if (index == 6) {
        f.lift = 14;
        f.arms = 2;
    } else if (index == 7) {
        dust = true;
        f.arms = 2;
    } else if (index == 8) {
        f.arms = 1;
    } else if (index >= 9 && index <= 15) {  // side-stepping, in profile
        f.profile = true;
        // Steps of π/2, so the swing repeats every four frames: frame 9 gives sin(4.5π) = 1, frame
        // 10 gives 0 and frame 11 gives -1.
        f.phase = index * kPi / 2;
        if (index == 14) {
            f.lift = 12;
            dust = true;
        }
    } else if (index >= 16 && index <= 19) {  // a little dance
        // Odd frames raise both arms and lean the legs one way (+0.8); even frames raise one arm
        // and lean the other way (-0.8).
        f.arms = (index % 2) ? 2 : 1;
        f.phase = (index % 2) ? 0.8 : -0.8;
    } else if (index == 20) {
        f.arms = 1;
    }
    DrawFigure(&canvas, f);
    if (dust) {
        FillBall(&canvas, c.x - 14, c.y - 5, 6, kSmoke);
        FillBall(&canvas, c.x + 14, c.y - 4, 5, kSmoke);
    }
    *picture = FinishCanvas(&canvas);
}

void DrawFlyer(int param, int index, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(3, 48 + 70);
    const Pt c = Centre(canvas);
    // Frames in pairs by screen direction: down-right, down-left, up-left,
    // up-right; frames 8 and 9 climb away.
    static const double kDir[5][2] = {{1, 0.5}, {-1, 0.5}, {-1, -0.5}, {1, -0.5}, {0.3, -1}};
    const int pair = index / 2;
    const double len = std::sqrt(kDir[pair][0] * kDir[pair][0] + kDir[pair][1] * kDir[pair][1]);
    const double dx = kDir[pair][0] / len, dy = kDir[pair][1] / len;
    const bool up = index % 2 == 0;
    // The climbing pair (frames 8 and 9) flies 10 px higher.
    const double x = c.x, y = c.y - 46 - (pair == 4 ? 10 : 0);
    // A shadow on the ground.
    FillEllipse(&canvas, c.x, c.y - 2, 9, 3, param == 0 ? Terrain(kHeavenGround, 1) : Terrain(kHellAsh, 0));
    // Both plumes start behind the body and trail opposite the direction. The head sits 9 px ahead
    // and the beak 13 px ahead.
    if (param == 0) {  // Bird of Paradise: gold body, blue head, long pink and red plumes
        Limb(&canvas, x - dx * 8, y - dy * 8, x - dx * 26 - dy * 4, y - dy * 26 + 8, 3, 49);
        Limb(&canvas, x - dx * 8, y - dy * 8, x - dx * 24 + dy * 4, y - dy * 24 + 12, 3, 66);
        Wings(&canvas, x, y, 20, up, 90, 91);
        FillEllipse(&canvas, x, y, 9, 5, 74);
        FillBall(&canvas, x + dx * 9, y + dy * 9 - 2, 4, {121, 122, 124, 125});
        Rect(&canvas, x + dx * 13 - 1, y + dy * 13 - 2, 3, 2, 233);
    } else {  // Bat out of Hell: leathery wings, red eyes
        Wings(&canvas, x, y, 24, up, Terrain(kHellAsh, 3), Terrain(kHellAsh, 2));
        // The membrane's ribs.
        const double tip = up ? -24 * 0.8 : 24 * 0.35;
        DrawLine(&canvas, int(x) - 3, int(y), int(x - 24), int(y + tip), Terrain(kHellAsh, 1));
        DrawLine(&canvas, int(x) + 3, int(y), int(x + 24), int(y + tip), Terrain(kHellAsh, 1));
        FillEllipse(&canvas, x, y, 7, 5, 46);
        FillBall(&canvas, x + dx * 6, y + dy * 6 - 3, 4, {44, 45, 46, 47});
        const Pt ear[3] = {
            {x + dx * 6 - 3, y + dy * 6 - 5}, {x + dx * 6, y + dy * 6 - 6}, {x + dx * 6 - 2, y + dy * 6 - 11}};
        FillPolygon(&canvas, ear, 3, 46);
        Rect(&canvas, x + dx * 8 - 2, y + dy * 6 - 4, 2, 1, 64);
        Rect(&canvas, x + dx * 8 + 1, y + dy * 6 - 4, 2, 1, 64);
    }
    *picture = FinishCanvas(&canvas);
}

void DrawTrainCar(int param, int index, TilePicture* picture) {
    // Rows 0..11 hold the ground direction (m[0], m[1]) and the car's centre on the tile (m[2],
    // m[3]), so `index` must be 0..11.
    IsoCanvas canvas = MakeCanvas(1, 16 + 20);
    // Direction codes 1..12 (index + 1): motion in the ground frame, and where
    // on the tile the car stands (bends put it toward the bend's corner).
    static const double kMotion[12][4] = {
        {-1, 0, 0.5, 0.5},   {-1, 1, 0.38, 0.38}, {-1, -1, 0.62, 0.38}, {-1, -1, 0.38, 0.62},
        {-1, 1, 0.62, 0.62}, {0, -1, 0.5, 0.5},   {1, 0, 0.5, 0.5},     {1, -1, 0.38, 0.38},
        {1, 1, 0.62, 0.38},  {1, 1, 0.38, 0.62},  {1, -1, 0.62, 0.62},  {0, 1, 0.5, 0.5},
    };
    const double* m = kMotion[index];
    const double len = std::sqrt(m[0] * m[0] + m[1] * m[1]);
    const double du = m[0] / len, dv = m[1] / len;
    // Bend rows have both direction components non-zero. They get a shorter car (0.56 instead of
    // 0.74) placed toward a corner at 0.38 or 0.62.
    const bool bend = m[0] != 0 && m[1] != 0;
    const double length = bend ? 0.56 : 0.74;
    Shade body;
    switch (param) {
    case 0: body = TerrainShade(kKarma, 3); break;   // coach: violet
    case 1: body = {219, 220, 222, 224}; break;      // express: silver
    case 2: body = TerrainShade(kKarma, 1); break;   // locomotive: deep violet
    default: body = TerrainShade(kKarma, 4); break;  // carriage: pale violet
    }
    CarBody(&canvas, m[2], m[3], du, dv, length, 0.34, 2, 9, body);
    // Windows along the roof line.
    const Pt mid = Project(canvas, m[2], m[3], 9);
    FillEllipse(&canvas, mid.x, mid.y, 3, 1.5, uint8_t(kSoulCycle + 1));
    if (param == 1 || param == 2) {
        // Only the twelve-frame cars have a front: a cab and a headlight.
        const double fu = m[2] + du * length * 0.32, fv = m[3] + dv * length * 0.32;
        CarBody(&canvas, fu, fv, du, dv, length * 0.3, 0.3, 9, 13, param == 2 ? TerrainShade(kKarma, 2) : body);
        const Pt lamp = Project(canvas, m[2] + du * length * 0.5, m[3] + dv * length * 0.5, 6);
        FillEllipse(&canvas, lamp.x, lamp.y, 1.5, 1.5, uint8_t(kKarmaCycle + 3));
    }
    *picture = FinishCanvas(&canvas);
}

void DrawHandbasket(int, int index, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(3, 48 + 80);
    const Pt c = Centre(canvas);
    const double x = c.x, y = c.y - 40;
    // Frames 0..3 fly empty, with wings up on even frames. Frames 4..6 carry loads 1..3 with wings
    // held down.
    const bool carrying = index >= 4;
    const bool flapUp = !carrying && index % 2 == 0;
    // Frames 0 and 1 swap which wing gets the lighter ash shade.
    const bool alongX = index < 2;
    // Flames licking under the basket.
    FillBall(&canvas, x, y + 14, 6, kFire);
    // Little bat wings either side.
    const double wingY = flapUp ? y - 18 : y - 4;
    const Pt left[3] = {{x - 12, y - 8}, {x - 12, y}, {x - 34, wingY}};
    const Pt right[3] = {{x + 12, y - 8}, {x + 12, y}, {x + 34, wingY}};
    FillPolygon(&canvas, left, 3, alongX ? Terrain(kHellAsh, 1) : Terrain(kHellAsh, 0));
    FillPolygon(&canvas, right, 3, alongX ? Terrain(kHellAsh, 0) : Terrain(kHellAsh, 1));
    if (carrying) {  // the load: a structure of side 1, 2 or 3, poking out of the basket
        // The load size grows with its side: load 1 gives halves 11 wide and 16 tall, and the roof
        // peak rises 2 px more per load. It is painted before the tub so the tub covers its base.
        const int load = index - 3;
        const double w = 6 + 5 * load, h = 8 + 8 * load;
        Rect(&canvas, x - w, y - 6 - h, w, h, 36);
        Rect(&canvas, x, y - 6 - h, w, h, 40);
        const Pt roof[3] = {{x - w - 2, y - 6 - h}, {x + w + 2, y - 6 - h}, {x, y - 12 - h - 2 * load}};
        FillPolygon(&canvas, roof, 3, 122);
    }
    // The basket: a wicker tub with a weave and a handle.
    const Pt tub[4] = {{x - 16, y - 8}, {x + 16, y - 8}, {x + 11, y + 10}, {x - 11, y + 10}};
    FillPolygon(&canvas, tub, 4, 98);
    for (int row = 0; row < 4; ++row) Rect(&canvas, x - 14 + row, y - 6 + 4 * row, 28 - 2 * row, 1, 101);
    for (int col = -12; col <= 12; col += 4) Rect(&canvas, x + col, y - 7, 1, 16, 100);
    FillEllipse(&canvas, x, y - 8, 16, 4, 99);
    FillEllipse(&canvas, x, y - 8, 13, 2.5, 102);
    // Twenty-one 2×2 dots trace a half ellipse, 15 px wide each side and 22 px tall, from angle 0
    // to π above the rim.
    for (int i = 0; i <= 20; ++i) {
        const double a = kPi * i / 20;
        Rect(&canvas, x - 15 * std::cos(a), y - 8 - 22 * std::sin(a), 2, 2, 101);
    }
    *picture = FinishCanvas(&canvas);
}

void DrawNose(int, int index, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(3, 48 + 80);
    const Pt c = Centre(canvas);
    const double x = c.x, y = c.y - 44;
    // Pairs of frames by heading (down-left, down-right, up-right, up-left);
    // frames 8..10 hold a load of side 1..3 under the nostrils.
    static const double kFacing[4] = {-1, 1, 1, -1};
    // Frames 8..10 reuse heading 0 and keep the wings down. The loads 1..3 hang below y + 18.
    const int pair = index < 8 ? index / 2 : 0;
    const double face = kFacing[pair];
    const bool flapUp = index < 8 && index % 2 == 0;
    // Angel wings.
    const double wingY = flapUp ? y - 26 : y - 10;
    const Pt wingL[3] = {{x - 6, y - 10}, {x - 2, y}, {x - 30, wingY}};
    const Pt wingR[3] = {{x + 6, y - 10}, {x + 2, y}, {x + 30, wingY}};
    FillPolygon(&canvas, wingL, 3, 32);
    FillPolygon(&canvas, wingR, 3, 34);
    if (index >= 8) {
        const int load = index - 7;
        const double w = 6 + 5 * load, h = 8 + 8 * load;
        Rect(&canvas, x - w, y + 18, w, h, Terrain(kHellGround, 3));
        Rect(&canvas, x, y + 18, w, h, Terrain(kHellGround, 2));
    }
    // The nose: a bridge and a bulbous tip turned toward its heading.
    const Pt bridge[4] = {{x - 5, y - 22}, {x + 5, y - 22}, {x + 8 * face + 4, y + 4}, {x + 8 * face - 8, y + 4}};
    FillPolygon(&canvas, bridge, 4, kSkin.left);
    FillBall(&canvas, x + 8 * face, y + 6, 11, kSkin);
    FillEllipse(&canvas, x + 8 * face - 7, y + 12, 5, 3, kSkin.right);
    FillEllipse(&canvas, x + 8 * face + 7, y + 12, 5, 3, kSkin.right);
    FillEllipse(&canvas, x + 8 * face - 6, y + 13, 2.5, 1.5, 245);
    FillEllipse(&canvas, x + 8 * face + 6, y + 13, 2.5, 1.5, 245);
    *picture = FinishCanvas(&canvas);
}

void DrawDie(int, int index, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(2, 32 + 44);
    const Shade white = {32, 33, 36, 38};
    const uint8_t pip = 66;
    if (index < 6) {
        // Tumbling: the cube turned and lifted a little differently every frame.
        const double lift = (index % 3) * 6;
        const double a = index * kPi / 12;
        const double r = 0.55;
        double ground[4][2];
        for (int i = 0; i < 4; ++i) {
            // The four corners lie 0.55 from (1, 1), a quarter turn apart, forming a square turned
            // by a.
            ground[i][0] = 1 + r * std::cos(a + i * kPi / 2);
            ground[i][1] = 1 + r * std::sin(a + i * kPi / 2);
        }
        Disc(&canvas, 1, 1, 0.5, 0, Terrain(kHeavenGround, 1));  // shadow
        Prism(&canvas, ground, 4, 4 + lift, 4 + lift + 20, white);
        const Pt top = Project(canvas, 1, 1, 24 + lift);
        // The top face shows index % 3 + 1 pips in a row 6 px apart.
        for (int i = 0; i <= index % 3; ++i) FillEllipse(&canvas, top.x - 6 + 6 * i, top.y, 2, 1.2, pip);
        const Pt side = Project(canvas, 1 + 0.3, 1 + 0.5, 14 + lift);
        FillEllipse(&canvas, side.x, side.y, 1.5, 2, pip);
    } else {
        // Landed: the top face shows 1..6.
        const int face = index - 5;
        Box(&canvas, 0.6, 0.6, 1.4, 1.4, 0, 20, white);
        const Pt c = Project(canvas, 1, 1, 20);
        // Row 0 is empty, so a face number indexes the table directly. Offsets of -1..1 become ±
        // 0.22 ground units from the top's centre; face 3, for example, lies along the diagonal
        // (-0.22, -0.22), (0, 0), (0.22, 0.22).
        static const int kPips[7][6][2] = {{},
                                           {{0, 0}},
                                           {{-1, -1}, {1, 1}},
                                           {{-1, -1}, {0, 0}, {1, 1}},
                                           {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
                                           {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
                                           {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}};
        for (int i = 0; i < face; ++i) {
            // Pip offsets in the top face's own frame, turned onto the diamond.
            const double pu = 0.22 * kPips[face][i][0], pv = 0.22 * kPips[face][i][1];
            const Pt p = Project(canvas, 1 + pu, 1 + pv, 20);
            FillEllipse(&canvas, p.x, p.y, 2, 1.2, pip);
        }
        const Pt side = Project(canvas, 1.2, 1.4, 10);
        FillEllipse(&canvas, side.x, side.y, 1.5, 2, pip);
        (void)c;
    }
    *picture = FinishCanvas(&canvas);
}

void DrawDiceThrower(int, int index, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(5, 80 + 176);
    const Pt c = Centre(canvas);
    // The default arms value of 1 raises the right hand. Frame 1 lowers it and drops the dice;
    // frame 2 raises both hands.
    Figure f = {c.x, c.y - 4, 3.0, 32, 46, 46, 47, 0, 1, false, 0};
    if (index == 1) f.arms = 0;
    if (index == 2) f.arms = 2;
    DrawFigure(&canvas, f);
    // A halo and a bow tie: a high roller of Heaven.
    const double head = c.y - 4 - 40 * 3 - 7 * 3;
    FillEllipse(&canvas, c.x, head - 26, 14, 4, kGlowCycle);
    FillEllipse(&canvas, c.x, head - 26, 10, 2, 0);
    FillRect(&canvas, int(c.x) - 5, int(c.y) - 4 - 40 * 3, 10, 4, 66);
    if (index != 1) {  // dice in the raised hand
        // Matches DrawFigure's raised right hand, at 11 × scale right of the feet and 16 × scale
        // above the shoulder.
        const double hx = c.x + 11 * 3, hy = c.y - 4 - 40 * 3 - 16 * 3;
        FillRect(&canvas, int(hx) - 4, int(hy) - 10, 8, 8, 32);
        FillRect(&canvas, int(hx) - 1, int(hy) - 7, 2, 2, 66);
    }
    *picture = FinishCanvas(&canvas);
}

void DrawDiscoDancer(int, int index, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(4, 64 + 110);
    const Pt c = Centre(canvas);
    Figure f = {c.x, c.y - 4, 2.3, 32, 34, 47, 47, 0, 1, false, 0};
    // Odd frames raise one arm and even frames both. Frames 0 and 1 stand still; later frames
    // alternate a ±1.2 leg phase.
    f.arms = (index % 2) ? 1 : 2;
    f.phase = index >= 2 ? ((index % 2) ? 1.2 : -1.2) : 0;
    // Flames around his feet: the floor is on fire.
    for (int i = -2; i <= 2; ++i) FillBall(&canvas, c.x + i * 12, c.y - 6 - (i + 2 + index) % 3 * 3, 6, kFire);
    DrawFigure(&canvas, f);
    // A big dark hairdo over the cap.
    const double head = c.y - 4 - 40 * 2.3 - 7 * 2.3;
    FillBall(&canvas, c.x, head - 8, 13, {45, 46, 47, 47});
    // The face ball is redrawn at 0.9 of the head's radius over the hair and cap, and new eyes and
    // a new mouth are added on it.
    FillBall(&canvas, c.x, head, 7 * 2.3 * 0.9, kSkin);
    Rect(&canvas, c.x - 5, head - 2, 3, 3, 47);
    Rect(&canvas, c.x + 3, head - 2, 3, 3, 47);
    Rect(&canvas, c.x - 4, head + 6, 8, 2, 69);
    *picture = FinishCanvas(&canvas);
}

void DrawDiscoBall(int, int index, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(2, 32 + 90);
    const Pt c = Centre(canvas);
    // The radius grows 6, 9, 12, ... with index. The chain runs from the canvas top down to the
    // ball's top.
    const double r = 6 + 3 * index;
    const double y = c.y - 60;
    Rect(&canvas, c.x, 0, 1, y - r, 44);  // the chain
    for (int py = int(y - r); py <= int(y + r); ++py) {
        for (int px = int(c.x - r); px <= int(c.x + r); ++px) {
            // Each pixel is tested by its centre against the unit circle in ball-relative units.
            const double dx = (px + 0.5 - c.x) / r, dy = (py + 0.5 - y) / r;
            if (dx * dx + dy * dy > 1) continue;
            // Mirror facets: a checker of silvers, brighter toward the upper left.
            const int facet = (int(std::floor((px - c.x) / 3)) + int(std::floor((py - y) / 3))) & 1;
            // The shade grows with dx + dy from the top left to the bottom right, and 3 - index is
            // added before the cap at 7. At index 3 the centre gives int(3) + facet, so colour 222
            // or 223.
            const int shade = int((dx + dy + 2) * 1.5) + facet;
            Plot(&canvas, px, py, uint8_t(219 + std::min(7, shade + (3 - index))));
        }
    }
    // Glints that turn with the soul shimmer once the ball is fully lit.
    for (int i = 0; i < index + 1; ++i) {
        const double a = i * 2.1;
        Rect(&canvas, c.x + std::cos(a) * (r + 6), y + std::sin(a) * (r + 4), 2, 2, uint8_t(kSoulCycle + i % 4));
    }
    *picture = FinishCanvas(&canvas);
}
