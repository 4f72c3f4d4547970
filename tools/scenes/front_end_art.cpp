#include "tools/scenes/front_end_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/palette/palette_plan.h"
#include "tools/scenes/flic_writer.h"
#include "tools/ui/art_random.h"

namespace {

constexpr double kPi = 3.14159265358979;

// ---------------------------------------------------------------- a small canvas

struct Canvas {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

Canvas NewCanvas(int width, int height, uint8_t colour) {
    Canvas c;
    c.width = width;
    c.height = height;
    c.pixels.assign(size_t(width) * size_t(height), colour);
    return c;
}

void Put(Canvas* c, int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= c->width || y >= c->height) return;
    c->pixels[size_t(y) * size_t(c->width) + size_t(x)] = colour;
}

void Fill(Canvas* c, int x, int y, int w, int h, uint8_t colour) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) Put(c, i, j, colour);
    }
}

void Ellipse(Canvas* c, double cx, double cy, double rx, double ry, uint8_t colour) {
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y) {
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Put(c, x, y, colour);
        }
    }
}

// Rows top to bottom through the ramp in even bands.
void Bands(Canvas* c, int top, int bottom, const uint8_t* ramp, int count) {
    for (int y = top; y < bottom; ++y) {
        const int band = std::min(count - 1, (y - top) * count / std::max(1, bottom - top));
        Fill(c, 0, y, c->width, 1, ramp[band]);
    }
}

void Stars(Canvas* c, int count, int bottom, uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        const uint32_t h = Scramble(seed + uint32_t(i) * 7919U);
        const int x = int(h % uint32_t(c->width)), y = int((h >> 12) % uint32_t(std::max(1, bottom)));
        Put(c, x, y, (h & 0x300) == 0 ? 31 : 33);
    }
}

// ---------------------------------------------------------------- block letters

// 5 x 7 letters, one row per byte, bit 4 the leftmost column.
struct Glyph {
    char letter;
    uint8_t rows[7];
};
const Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
};

const Glyph* FindGlyph(char letter) {
    for (const Glyph& g : kGlyphs) {
        if (g.letter == letter) return &g;
    }
    return nullptr;
}

int WordWidth(const char* word, int scale) {
    const int n = int(std::char_traits<char>::length(word));
    return n * 6 * scale - scale;
}

// The word in gold, lit from above, with a dark outline `outline` pixels wide.
void Lettering(Canvas* c, const char* word, int left, int top, int scale, int outline) {
    static const uint8_t kGold[8] = {231, 232, 233, 234, 235, 236, 237, 238};
    const int height = 7 * scale;
    auto inside = [&](int x, int y) {
        if (y < 0 || y >= height || x < 0) return false;
        const int cell = x / (6 * scale), column = (x % (6 * scale)) / scale;
        if (cell >= int(std::char_traits<char>::length(word)) || column >= 5) return false;
        const Glyph* g = FindGlyph(word[cell]);
        return g != nullptr && ((g->rows[y / scale] >> (4 - column)) & 1) != 0;
    };
    const int width = WordWidth(word, scale);
    for (int y = -outline; y < height + outline; ++y) {
        for (int x = -outline; x < width + outline; ++x) {
            if (inside(x, y)) {
                // A bevel: the top-left of each block lighter.
                const int band = std::min(7, y * 8 / height);
                const bool edge = !inside(x - 1, y) || !inside(x, y - 1);
                Put(c, left + x, top + y, edge ? 231 : kGold[std::min(7, band + 1)]);
                continue;
            }
            bool near = false;
            for (int dy = -outline; dy <= outline && !near; ++dy) {
                for (int dx = -outline; dx <= outline && !near; ++dx) near = inside(x + dx, y + dy);
            }
            if (near) Put(c, left + x, top + y, 16);
        }
    }
}

// ---------------------------------------------------------------- the planet

// Land where a few waves over longitude and latitude add up high enough.
bool Land(double lon, double lat) {
    const double v = std::sin(3 * lon + 1.3) * std::cos(2 * lat) + 0.6 * std::sin(5 * lon - 2 * lat + 0.4) +
                     0.4 * std::cos(7 * lon + 3 * lat);
    return v > 0.35;
}

// A globe at (cx, cy), turned by `turn` radians, lit from the upper left.
void Planet(Canvas* c, double cx, double cy, double r, double turn) {
    static const uint8_t kSea[5] = {122, 123, 124, 125, 126};
    static const uint8_t kLand[5] = {88, 89, 90, 92, 94};
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y) {
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            const double dx = (x - cx) / r, dy = (y - cy) / r;
            const double d2 = dx * dx + dy * dy;
            if (d2 > 1.0) continue;
            const double dz = std::sqrt(1.0 - d2);
            const double lat = std::asin(std::clamp(dy, -1.0, 1.0));
            const double lon = std::atan2(dx, dz) + turn;
            const double light = std::clamp(0.2 + 0.8 * (-0.5 * dx - 0.5 * dy + 0.7 * dz), 0.0, 1.0);
            const int level = std::min(4, int((1.0 - light) * 5));
            uint8_t colour = Land(lon, lat) ? kLand[level] : kSea[level];
            if (std::fabs(lat) > 1.2) colour = level < 3 ? 26 : 34;   // the ice caps
            Put(c, x, y, colour);
        }
    }
}

// A soft ring of glow around a disc: colour by distance.
void Glow(Canvas* c, double cx, double cy, double r0, double r1, const uint8_t* ramp, int count) {
    for (int y = int(cy - r1); y <= int(cy + r1); ++y) {
        for (int x = int(cx - r1); x <= int(cx + r1); ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d < r0 || d > r1) continue;
            const int band = std::min(count - 1, int((d - r0) / (r1 - r0) * count));
            if ((Scramble(uint32_t(x * 131 + y * 977)) & 3) < uint32_t(3 - band * 3 / count)) Put(c, x, y, ramp[band]);
        }
    }
}

// ---------------------------------------------------------------- the opening

// The opening lasts as long as its music: over its frames the planet turns
// once, Heaven's light and Hell's fire breathe and flicker, a moon circles
// the planet and a comet crosses the sky, so every frame differs from the
// one before. The motions are slow, so each frame's delta stays small.
std::vector<uint8_t> OpeningFrame(int frame) {
    const double t = double(frame) / kOpeningFrames;   // 0 .. 1 over the piece
    const double turn = 2 * kPi * t;
    Canvas c = NewCanvas(kOpeningWidth, kOpeningHeight, 16);
    Stars(&c, 90, kOpeningHeight, 11);
    // A few stars twinkle in turn.
    for (int i = 0; i < 12; ++i) {
        const uint32_t h = Scramble(977U + uint32_t(i) * 131U);
        const int x = int(h % uint32_t(kOpeningWidth)), y = 24 + int((h >> 12) % 150U);
        if (((frame + i * 5) / 6) % 4 == 0) {
            Put(&c, x, y, 31);
            Put(&c, x - 1, y, 33);
            Put(&c, x + 1, y, 33);
            Put(&c, x, y - 1, 33);
            Put(&c, x, y + 1, 33);
        }
    }
    // A comet crosses the sky three times over the piece, high up.
    const double sweep = std::fmod(t * 3, 1.0);
    const double cx = -40 + sweep * 400, cy = 40 + 30 * sweep;
    for (int k = 0; k < 24; ++k) Put(&c, int(cx - k), int(cy - k * 0.3), k < 3 ? 31 : (k < 10 ? 26 : 33));
    // Heaven's light above, Hell's fire below, both breathing.
    const double breath = 0.5 + 0.5 * std::sin(turn * 6);
    static const uint8_t kHeavenGlow[4] = {26, 34, 123, 125};
    static const uint8_t kHellGlow[4] = {81, 66, 68, 70};
    for (int x = 0; x < kOpeningWidth; ++x) {
        const int heaven = int(14 + 6 * breath + 4 * std::sin(x * 0.05 + turn * 10));
        for (int y = 0; y < heaven; ++y) Put(&c, x, y, kHeavenGlow[std::min(3, y * 4 / std::max(1, heaven))]);
        const int hell = int(16 + 8 * breath + 6 * std::sin(x * 0.09 - turn * 16) + 3 * std::sin(x * 0.31 + turn * 40));
        for (int y = 0; y < hell; ++y) Put(&c, x, kOpeningHeight - 1 - y, kHellGlow[std::min(3, y * 4 / std::max(1, hell))]);
    }
    Glow(&c, 160, 100, 56, 66 + 4 * breath, kHeavenGlow, 4);
    // The moon circles four times, passing behind the planet on the far side.
    const double orbit = turn * 4;
    const double mx = 160 + 88 * std::cos(orbit), my = 100 + 18 * std::sin(orbit);
    const bool behind = std::sin(orbit) < 0;
    if (behind) Ellipse(&c, mx, my, 7, 7, 34);
    Planet(&c, 160, 100, 56, turn);
    if (!behind) {
        Ellipse(&c, mx, my, 7, 7, 34);
        Ellipse(&c, mx - 2, my - 2, 3, 3, 26);
    }
    return c.pixels;
}

// ---------------------------------------------------------------- the cinematic

// A cloud bank repeating every `period` pixels, moved `shift` to the right.
void CloudBank(Canvas* c, int top, int depth, int period, int shift, const uint8_t* ramp) {
    for (int x = 0; x < c->width; ++x) {
        const double p = double(((x - shift) % period + period) % period) / period * 2 * kPi;
        const int h = int(depth * (0.6 + 0.25 * std::sin(p) + 0.15 * std::sin(3 * p + 1)));
        for (int y = 0; y < h; ++y) Put(c, x, top - y, ramp[std::min(3, y * 4 / std::max(1, h))]);
        for (int y = top; y < c->height; ++y) Put(c, x, y, ramp[0]);
    }
}

// Frame f of a 15-frame cycle: clouds drift one period in 15 frames; the
// gates and the sky between rows 120 and 410 stand still.
std::vector<uint8_t> HeavenFrame(int frame) {
    const int f = frame % (kCinematicLoopFrames - 1);
    Canvas c = NewCanvas(kCinematicWidth, kCinematicHeight, 127);
    static const uint8_t kSky[8] = {127, 126, 125, 124, 123, 122, 121, 120};
    Bands(&c, 0, 420, kSky, 8);
    Stars(&c, 60, 110, 29);
    // The gates: two pillars of gold and an arch, with a glow behind.
    static const uint8_t kHalo[4] = {26, 120, 121, 122};
    Glow(&c, 320, 240, 60, 150, kHalo, 4);
    Ellipse(&c, 320, 240, 60, 60, 26);
    for (int side = -1; side <= 1; side += 2) {
        const int x = 320 + side * 110 - 18;
        Fill(&c, x, 180, 36, 230, 233);
        Fill(&c, x, 180, 6, 230, 231);
        Fill(&c, x + 30, 180, 6, 230, 236);
        Fill(&c, x - 8, 170, 52, 14, 232);
    }
    for (int a = 0; a <= 180; ++a) {
        const double t = a * kPi / 180;
        const int x = int(320 - 110 * std::cos(t)), y = int(180 - 70 * std::sin(t));
        Fill(&c, x - 6, y - 6, 13, 13, 232);
    }
    for (int x = 228; x < 412; x += 23) Fill(&c, x, 190, 4, 220, 235);
    // Wisps high in the sky drift right, the cloud floor drifts left.
    for (int k = 0; k < 5; ++k) {
        const double x = std::fmod(k * 160.0 + f * 160.0 / 15, 800.0) - 80;
        Ellipse(&c, x, 60 + (k % 3) * 16, 46, 9, 34);
        Ellipse(&c, x + 10, 56 + (k % 3) * 16, 30, 6, 26);
    }
    static const uint8_t kCloud[4] = {32, 33, 34, 26};
    CloudBank(&c, 450, 36, 160, -f * 160 / 15, kCloud);
    return c.pixels;
}

// Rows 300 to 412 are a ledge of basalt that stands still under the banner;
// above it the lava field and its flames flow, below it the lava falls.
std::vector<uint8_t> HellFrame(int frame) {
    const int f = frame % (kCinematicLoopFrames - 1);
    const double t = f * 2 * kPi / 15;
    Canvas c = NewCanvas(kCinematicWidth, kCinematicHeight, 16);
    static const uint8_t kSky[8] = {16, 16, 19, 71, 70, 69, 68, 67};
    Bands(&c, 0, 200, kSky, 8);
    // Jagged mountains of dark rock.
    for (int x = 0; x < kCinematicWidth; ++x) {
        const int h = int(50 + 30 * std::fabs(std::sin(x * 0.021)) + 25 * std::fabs(std::sin(x * 0.057 + 1)));
        for (int y = 210 - h; y < 240; ++y) Put(&c, x, y, y < 210 - h + 3 ? 69 : 47);
    }
    // The lava: glowing seams flowing one period in 15 frames.
    static const uint8_t kLava[6] = {72, 81, 82, 65, 66, 68};
    auto lava = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < kCinematicWidth; ++x) {
                const double p = (x + y * 0.5) * 2 * kPi / 120 + t;
                const double v = std::sin(p) + 0.7 * std::sin(x * 2 * kPi / 160 - t + y * 0.03);
                Put(&c, x, y, kLava[5 - std::clamp(int((v + 1.7) / 3.4 * 6), 0, 5)]);
            }
        }
    };
    lava(240, 300);
    lava(412, kCinematicHeight);
    // The ledge: blocks of dark stone with a lit top edge.
    for (int y = 300; y < 412; ++y) {
        for (int x = 0; x < kCinematicWidth; ++x) {
            const int row = (y - 300) / 28, col = (x + (row & 1) * 40) / 80;
            const bool joint = (y - 300) % 28 == 0 || (x + (row & 1) * 40) % 80 == 0;
            uint8_t colour = joint ? 16 : ((Scramble(uint32_t(row * 31 + col)) & 1) ? 46 : 47);
            if (y < 303) colour = 71;
            Put(&c, x, y, colour);
        }
    }
    // Flames licking up at the ledge's edge.
    for (int x = 0; x < kCinematicWidth; x += 4) {
        const int h = int(12 + 10 * std::fabs(std::sin(x * 0.13 + t)) + 6 * std::sin(x * 0.05 - t));
        Fill(&c, x, 300 - h, 3, h, h > 20 ? 81 : 66);
    }
    return c.pixels;
}

std::vector<uint8_t> StrikeFrame(int frame) {
    Canvas c = NewCanvas(kCinematicWidth, kCinematicHeight, 16);
    Stars(&c, 120, kCinematicHeight, 53);
    Planet(&c, 320, 300, 110, 0.4 + frame * 0.05);
    // The bolt grows from the top to the planet over the first frames, the
    // flash spreads and fades over the rest.
    const int reach = std::min(190, frame * 48);
    int x = 320;
    for (int y = 0; y < reach; y += 6) {
        const int next = 320 + int((Scramble(uint32_t(y * 37)) % 41)) - 20;
        for (int k = 0; k < 6; ++k) {
            const int bx = x + (next - x) * k / 6;
            Fill(&c, bx - 2, y + k, 5, 1, 26);
            Put(&c, bx, y + k, 31);
        }
        x = next;
    }
    if (frame >= 4) {
        const double r = (frame - 3) * 40.0;
        static const uint8_t kFlash[4] = {31, 26, 72, 81};
        Glow(&c, 320, 190, 0, r, kFlash, 4);
    }
    return c.pixels;
}

std::vector<std::vector<uint8_t>> Frames(int count, std::vector<uint8_t> (*draw)(int)) {
    std::vector<std::vector<uint8_t>> frames;
    for (int f = 0; f < count; ++f) frames.push_back(draw(f));
    return frames;
}

// ---------------------------------------------------------------- the bitmaps

void TitlePicture(IndexedImage* image) {
    Canvas c = NewCanvas(640, 480, 16);
    static const uint8_t kSky[8] = {127, 126, 125, 124, 123, 122, 121, 120};
    Bands(&c, 0, 240, kSky, 8);
    static const uint8_t kCloud[4] = {32, 33, 34, 26};
    CloudBank(&c, 240, 60, 160, 40, kCloud);
    static const uint8_t kHell[8] = {67, 68, 69, 70, 71, 119, 16, 16};
    Bands(&c, 240, 480, kHell, 8);
    for (int x = 0; x < 640; x += 3) {
        const int h = int(20 + 16 * std::fabs(std::sin(x * 0.07)) + 10 * std::sin(x * 0.013));
        Fill(&c, x, 480 - h, 2, h, h > 30 ? 81 : 66);
    }
    Planet(&c, 320, 330, 64, 1.1);
    Lettering(&c, "VANTREL", (640 - WordWidth("VANTREL", 12)) / 2, 126, 12, 4);
    image->width = c.width;
    image->height = c.height;
    image->pixels = c.pixels;
}

// Two faces side by side: normal on the left, pressed on the right.
void ButtonStrip(IndexedImage* image) {
    // A dark tan face: the label (26) and the selection's dotted frame (19)
    // both show on it.
    UiStart(image, kTitleButtonStripWidth, kTitleButtonHeight, 102);
    UiBevelFace(image, 0, kTitleButtonWidth, kTitleButtonHeight, false, 102, 103, 19);
    UiBevelFace(image, kTitleButtonWidth, kTitleButtonWidth, kTitleButtonHeight, true, 102, 103, 19);
}

// A gold frame around a button, its inside and its margins transparent (0).
void ButtonFrame(IndexedImage* image) {
    const int w = kTitleButtonWidth + 2 * kButtonFrameLeft, h = kTitleButtonHeight + 2 * kButtonFrameTop;
    UiStart(image, w, h, 0);
    static const uint8_t kGold[8] = {231, 232, 233, 234, 235, 236, 237, 238};
    const int left = kButtonFrameLeft - kButtonFrameBorder - 1, top = kButtonFrameTop - kButtonFrameBorder;
    const int right = w - 1 - left, bottom = h - 1 - top;   // the border's outer edges
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const int fromEdge = std::min(std::min(x - left, right - x), std::min(y - top, bottom - y));
            if (fromEdge >= kButtonFrameBorder) continue;
            // Lit on the top and left, shaded on the bottom and right.
            const bool lit = (x - left == fromEdge && x < w / 2) || (y - top == fromEdge && y < h / 2);
            uint8_t colour = kGold[std::min(7, 1 + fromEdge)];
            if (fromEdge == 0 || fromEdge == kButtonFrameBorder - 1) colour = lit ? 231 : 238;
            UiPut(image, x, y, colour);
        }
    }
    // Rivets in the corners.
    for (int cy : {top + 3, bottom - 4}) {
        for (int cx : {left + 3, right - 4}) {
            UiPut(image, cx, cy, 231);
            UiPut(image, cx + 1, cy, 232);
            UiPut(image, cx, cy + 1, 236);
            UiPut(image, cx + 1, cy + 1, 238);
        }
    }
}

void Banner(IndexedImage* image) {
    Canvas c = NewCanvas(kBannerWidth, kBannerHeight, 0);
    const int scale = 11;
    Lettering(&c, "VANTREL", (kBannerWidth - WordWidth("VANTREL", scale)) / 2, (kBannerHeight - 7 * scale) / 2, scale,
              3);
    image->width = c.width;
    image->height = c.height;
    image->pixels = c.pixels;
}

}  // namespace

std::vector<std::vector<uint8_t>> FrontEndFrames(uint32_t id) {
    switch (id) {
    case kOpeningAnimation: return Frames(kOpeningFrames, OpeningFrame);
    case kCinematicHeaven: return Frames(kCinematicLoopFrames, HeavenFrame);
    case kCinematicHell: return Frames(kCinematicLoopFrames, HellFrame);
    case kCinematicStrike: return Frames(kStrikeFrames, StrikeFrame);
    default: return {};
    }
}

bool DrawFrontEndBitmap(uint32_t id, IndexedImage* image) {
    switch (id) {
    case kTitlePicture: TitlePicture(image); return true;
    case kTitleButtonStrip: ButtonStrip(image); return true;
    case kTitleButtonFrame: ButtonFrame(image); return true;
    case kCinematicBanner: Banner(image); return true;
    default: return false;
    }
}

namespace {

// A and B keep every frame after the first a delta of the one before (the
// smallest chunk might be a whole frame, which would wipe the banner the
// game reveals over the band that never changes).
int EncodeDeltas(const FlicMovie& movie, Bytes* out) {
    std::vector<Bytes> records;
    for (size_t i = 0; i < movie.frames.size(); ++i) {
        const std::vector<uint8_t>& frame = movie.frames[i];
        std::vector<Bytes> chunks;
        if (i == 0) {
            chunks.push_back(FlicChunk(kFlicColor256, FlicColourData(movie.colours, false)));
            chunks.push_back(FlicChunk(kFlicByteRun, FlicByteRunData(frame.data(), movie.width, movie.height)));
        } else {
            Bytes delta;
            if (FlicDeltaFlcData(movie.frames[i - 1].data(), frame.data(), movie.width, movie.height, &delta)) {
                chunks.push_back(FlicChunk(kFlicDeltaFlc, delta));
            }
        }
        records.push_back(FlicFrameRecord(chunks));
    }
    *out = FlicAssemble(FlicFormat::Flc, movie.width, movie.height, movie.delay, records);
    return out->empty() ? -1 : 0;
}

}  // namespace

int GenerateFrontEndAnimation(uint32_t id, Bytes* out) {
    FlicMovie movie;
    movie.format = FlicFormat::Flc;
    movie.frames = FrontEndFrames(id);
    if (movie.frames.empty()) return -1;
    const bool opening = id == kOpeningAnimation;
    movie.width = opening ? kOpeningWidth : kCinematicWidth;
    movie.height = opening ? kOpeningHeight : kCinematicHeight;
    movie.delay = opening ? kOpeningFrameMs : kCinematicFrameMs;
    BuildPaletteColours(movie.colours);
    if (id == kCinematicHeaven || id == kCinematicHell) return EncodeDeltas(movie, out);
    std::string error;
    return FlicEncode(movie, out, &error);
}

int GenerateFrontEndBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawFrontEndBitmap(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}

int GenerateFrontEndPalette(uint32_t, Bytes* out) {
    *out = BuildPaletteResource();
    return 0;
}

int GenerateStartLoadRemap(uint32_t, Bytes* out) {
    out->resize(256);
    for (int i = 0; i < 256; ++i) (*out)[size_t(i)] = uint8_t(i);
    return 0;
}
