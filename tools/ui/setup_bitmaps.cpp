/*
 * Builds the setup program's bitmaps: a tiling flagstone background, a framed panel, the installer
 * panel, a two-frame menu button and a two-frame radio button. GenerateSetupBitmap picks the
 * drawing by id and encodes it with UiEncodeBitmap in the game palette's indices. The exception is
 * the background: EncodeBackground gives it its own 16 greys and calls BmpEncode directly, so its
 * pixels index those greys.
 */
#include "tools/ui/setup_bitmaps.h"

#include "tools/formats/bmp_writer.h"
#include "tools/palette/palette_plan.h"
#include "tools/ui/art_random.h"

namespace {

constexpr uint8_t kFace = 102;   // the interface panels' tan
constexpr uint8_t kWell = 19;
constexpr int kFrame = 4;
constexpr int kGreys = 16;

// Flagstones of four sizes with a mortar line, each stone shaded by its
// own chance and flecked: indices 0 (light) .. 15 (dark) of its own greys.
void DrawBackground(IndexedImage* image) {
    // Colour 12 is the mortar left in the one-pixel ring around each stone.
    UiStart(image, kSetupTile, kSetupTile, 12);
    const struct {
        int x, y, w, h;
    } stones[] = {{0, 0, 40, 24}, {40, 0, 24, 24}, {0, 24, 24, 40}, {24, 24, 40, 18}, {24, 42, 40, 22}};
    for (int s = 0; s < int(sizeof stones / sizeof stones[0]); s++) {
        const auto& st = stones[s];
        // Each stone gets a base tone of 3..7.
        const int tone = 3 + int(Scramble(uint32_t(s) * 7919u + 4505u) % 5u);
        for (int y = st.y + 1; y < st.y + st.h - 1; y++)
            for (int x = st.x + 1; x < st.x + st.w - 1; x++) {
                // Noise of -1..+1 per pixel, -2 on the lit edge and +3 on the shaded one; tone 7
                // on a shaded edge with noise +1 gives 11, clamped into 0..14.
                int c = tone + int(Scramble(uint32_t(y * kSetupTile + x) + 17u) % 3u) - 1;
                if (x == st.x + 1 || y == st.y + 1) c -= 2;           // lit edge
                if (x == st.x + st.w - 2 || y == st.y + st.h - 2) c += 3;   // shaded edge
                UiPut(image, x, y, uint8_t(c < 0 ? 0 : c > 14 ? 14 : c));
            }
    }
}

int EncodeBackground(Bytes* out) {
    IndexedImage image;
    DrawBackground(&image);
    Rgb greys[kGreys];
    for (int i = 0; i < kGreys; i++) {
        // v falls from 200 by 11 a step to 35, with blue kept 10 lower for a warm grey; mortar
        // index 12 becomes (68, 64, 58).
        const int v = 200 - i * 11;
        greys[i] = Rgb{uint8_t(v), uint8_t(v - 4), uint8_t(v - 10)};
    }
    return BmpEncode(image.pixels.data(), image.width, image.height, greys, kGreys, out);
}

void DrawPanel(IndexedImage* image, int w, int h) {
    UiFramedPanel(image, w, h, kFace, kUiPlateLight, kUiPlateDark, kFrame);
    UiTitleRule(image, 13, kFrame);
    // A rivet near each corner, the top ones at y 16 under the title rule at 13.
    for (int x : {8, w - 10})
        for (int y : {h - 10, 16}) UiRivet(image, x, y);
}

void DrawInstaller(IndexedImage* image) {
    const int w = kSetupInstallerWidth, h = kSetupInstallerHeight;
    DrawPanel(image, w, h);
    UiSunkenBox(image, 42, 47, 424, 64, kWell);
    // Three more rules split the panel below the name field.
    for (int y : {74, 186, 268}) UiTitleRule(image, y, 30);
}

void DrawRadio(IndexedImage* image) {
    const int d = kSetupRadio;
    UiStart(image, 2 * d, d, kFace);
    for (int frame = 0; frame < 2; frame++) {
        const int ox = frame * d;
        for (int y = 0; y < d; y++)
            for (int x = 0; x < d; x++) {
                // Doubled offsets centre the circle between pixels for even d and on one for odd
                // d; r2 above (d - 1)² is outside radius (d - 1) / 2 and keeps the face colour.
                const int dx = 2 * x + 1 - d, dy = 2 * y + 1 - d, r2 = dx * dx + dy * dy;
                if (r2 > (d - 1) * (d - 1)) continue;
                uint8_t c = kWell;
                // The last two pixels inside the edge (doubled radius d - 5 to d - 1) form the
                // rim, dark towards the upper left and light towards the lower right.
                if (r2 > (d - 5) * (d - 5)) c = dx + dy < 0 ? kUiBronze[5] : kUiLightEdge;   // a sunken rim
                // The pressed frame's mark has radius 3 (doubled 6), with colour 232 within radius
                // 1.5.
                if (frame == 1 && r2 <= 36) c = r2 <= 9 ? 232 : 236;                      // the gold mark
                UiPut(image, ox + x, y, c);
            }
    }
}

}  // namespace

int GenerateSetupBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    switch (id) {
    // Returns at once, skipping UiEncodeBitmap below, because the background carries its own
    // palette.
    case kSetupBackgroundBitmap: return EncodeBackground(out);
    case kSetupPanelBitmap: DrawPanel(&image, kSetupPanelWidth, kSetupPanelHeight); break;
    case kSetupMenuButtonBitmap:
        UiTwoFrames(&image, kSetupMenuButtonWidth, kSetupMenuButtonHeight, [&](int x, int y, bool) {
            UiRivet(&image, x + 8, y + 18);
            UiRivet(&image, x + kSetupMenuButtonWidth - 11, y + 18);
        });
        break;
    case kSetupInstallerBitmap: DrawInstaller(&image); break;
    case kSetupRadioBitmap: DrawRadio(&image); break;
    // -1 for any id this switch does not draw.
    default: return -1;
    }
    return UiEncodeBitmap(image, out);
}
