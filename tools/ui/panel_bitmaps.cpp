/*
 * Draws the control panel's art: the plate with its status boxes, engraved grooves, a darker disc
 * and rivets; the chooser's slot with its text area; and the panel buttons. Each button bitmap is
 * two frames side by side, raised then pressed, with the same icon centred on both. An icon comes
 * either from tile-set pictures stamped into a small isometric scene and shrunk by majority
 * colour, or from a character grid mapped through Ink. Tile sets are loaded once per slot into a
 * static cache shared by every call. DrawPanelBitmap dispatches on the id and GeneratePanelBitmap
 * encodes the result, returning -1 for ids it does not know.
 */
#include "tools/ui/panel_bitmaps.h"

#include <map>
#include <string>
#include <vector>

#include "tools/tiles/tile_catalogue.h"
#include "tools/tiles/tile_writer.h"

namespace {

// ---------------------------------------------------------------- frames

constexpr uint8_t kRecessShadow = 25;   // dark above and left of a sunken box
constexpr uint8_t kRecessLight = kUiLightEdge;
constexpr uint8_t kGroove = 107;        // engraved lines and the compass disc

// An engraved line across the plate: dark with a light line below it.
void Groove(IndexedImage* image, int y) {
    // The line stops 9 pixels short of each side edge, so the rivet columns at x 8 and 110 sit at
    // its ends.
    for (int x = 9; x < kPanelWidth - 9; ++x) {
        UiPut(image, x, y, kRecessShadow);
        UiPut(image, x, y + 1, kRecessLight);
    }
}

void DrawPanel(IndexedImage* image) {
    const int w = kPanelWidth, h = kPanelHeight;
    UiFramedPanel(image, w, h, kPanelPlate, kUiPlateLight, kUiPlateDark, kUiPlateFrame);
    // The status boxes: the year, the weight bars beside it, the treasury,
    // tool and cost below them; SOULs, lost souls, EMBOs and the soul rate.
    UiSunkenBox(image, 15, 7, 112, 48, kStatusBox);
    UiSunkenBox(image, 15, 358, 111, 399, kStatusBox);
    Groove(image, 53);
    Groove(image, 179);
    Groove(image, 243);
    Groove(image, 318);
    Groove(image, 348);
    // A darker disc behind the rotate buttons and the globe.
    const int cx = 43, cy = 213, r = 30;
    // A pixel is painted when its squared distance d is at most r² = 900; the outer ring with d ≥
    // 29² = 841 takes the shadow. For example, (72, 213) gives d = 841 and is shadow, while (71,
    // 213) gives d = 784 and is groove.
    for (int y = cy - r; y <= cy + r; ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
            const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d <= r * r) UiPut(image, x, y, d >= (r - 1) * (r - 1) ? kRecessShadow : kGroove);
        }
    }
    // Ten rivets in two columns, each a few rows from one of the grooves above.
    for (int x : {8, 110}) {
        for (int y : {56, 175, 246, 322, 351}) UiRivet(image, x, y);
    }
}

// ---------------------------------------------------------------- the chooser's slot

void DrawChooserSlot(IndexedImage* image) {
    const int w = kChooserSlotWidth, h = kChooserSlotHeight;
    UiStart(image, w, h, kChooserSlotFill);
    const uint8_t light[3] = {kUiOuterLine, kUiLightEdge, kUiBronze[1]};
    const uint8_t dark[3] = {kUiOuterLine, kUiBronze[5], kUiBronze[3]};
    // l is the distance to the nearer left or top edge and d the distance to the nearer right or
    // bottom edge. Within 3 pixels of an edge the smaller distance chooses the ring, and ties go
    // to the light side. Ring 0 is the outer line on every side, so a pixel such as (w-1, 1), with
    // d = 0 and l = 1, is outlined in dark[0].
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int l = x < y ? x : y;
            const int d = (w - 1 - x) < (h - 1 - y) ? (w - 1 - x) : (h - 1 - y);
            if (d < l && d < 3) UiPut(image, x, y, dark[d]);
            else if (l < 3) UiPut(image, x, y, light[l]);
        }
    }
    // Painted after the bevel, so this text area overrides any ring pixels it overlaps.
    for (int y = kChooserTextY; y < kChooserTextY + kChooserTextHeight; ++y) {
        for (int x = kChooserTextX; x < kChooserTextX + kChooserTextWidth; ++x) UiPut(image, x, y, kChooserTextFill);
    }
}

// ---------------------------------------------------------------- icons

// An icon: palette indices, 0 transparent.
struct Icon {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    // Row-major with no bounds check: x must be in [0, width) and y in [0, height).
    uint8_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The tile sets' pictures, each set built once per run.
const TilePicture* TilePic(int slot, int tile) {
    // Each slot's entries are built at most once. A failed build caches an empty set, so later
    // lookups for that slot return nullptr without retrying. Tiles are numbered from 1, and tile n
    // is entry n-1. Returned pointers stay valid because a cached vector is never changed after
    // insertion.
    static std::map<int, std::vector<TileEntryInput>> sets;
    auto it = sets.find(slot);
    if (it == sets.end()) {
        std::vector<TileEntryInput> entries;
        std::string error;
        if (BuildTileSetEntries(slot, &entries, &error) != 0) entries.clear();
        it = sets.emplace(slot, std::move(entries)).first;
    }
    if (tile < 1 || tile > int(it->second.size())) return nullptr;
    return &it->second[size_t(tile - 1)].picture;
}

// A small map scene: tiles stamped at their places in the ground frame of a
// side x side footprint, in painter's order.
struct Scene {
    int side;
    Icon canvas;
    int groundTop;
};

// A footprint of side x side tiles is a diamond 32*side wide and 16*side tall; `above` adds
// headroom for anything rising above the ground. For example, MakeScene(2, 40) gives a 64 x 72
// canvas, all transparent.
Scene MakeScene(int side, int above) {
    Scene s;
    s.side = side;
    s.groundTop = above;
    s.canvas.width = 32 * side;
    s.canvas.height = above + 16 * side;
    s.canvas.pixels.assign(size_t(s.canvas.width) * size_t(s.canvas.height), 0);
    return s;
}

// The picture of tile `tile` of set `slot` with its footprint's top corner
// on the top corner of ground tile (u, v).
void Stamp(Scene* scene, int slot, int tile, int u, int v) {
    const TilePicture* p = TilePic(slot, tile);
    if (p == nullptr) return;
    // Isometric placement: with side 2 and groundTop 40, tile (0,0) has its top corner at (32,
    // 40), (1,0) at (48, 48) and (0,1) at (16, 48).
    const int topX = 16 * scene->side + 16 * (u - v);
    const int topY = scene->groundTop + 8 * (u + v);
    // The picture's own footprint top lies 16*p->side pixels right of its left edge and anchor -
    // 16*p->side rows below its top. Zero pixels are skipped and off-canvas pixels are clipped.
    const int ox = topX - 16 * p->side;
    const int oy = topY - (p->anchor - 16 * p->side);
    for (int y = 0; y < p->height; ++y) {
        for (int x = 0; x < p->width; ++x) {
            const uint8_t c = p->At(x, y);
            const int sx = ox + x, sy = oy + y;
            if (c == 0 || sx < 0 || sy < 0 || sx >= scene->canvas.width || sy >= scene->canvas.height) continue;
            scene->canvas.pixels[size_t(sy) * size_t(scene->canvas.width) + size_t(sx)] = c;
        }
    }
}

// One structure's picture as a scene of its own.
Scene Single(int slot, int tile) {
    const TilePicture* p = TilePic(slot, tile);
    // A missing tile gives an empty 1 x 1 scene, so Shrink later returns an empty icon. Headroom
    // is the part of the picture above its footprint; for example, side 1 with anchor 40 gives 24
    // rows.
    const int side = p != nullptr ? p->side : 1;
    const int above = p != nullptr && p->anchor > 16 * side ? p->anchor - 16 * side : 0;
    Scene s = MakeScene(side, above);
    Stamp(&s, slot, tile, 0, 0);
    return s;
}

// A picture made small to fit w x h: cropped to what it shows, then each
// icon pixel takes the colour most of its block shows (none when the block
// is mostly empty).
Icon Shrink(const Icon& picture, int w, int h) {
    // Bounding box of the non-zero pixels. If every pixel is zero, x2 stays below x1 and a 0 x 0
    // icon is returned.
    int x1 = picture.width, y1 = picture.height, x2 = -1, y2 = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y) == 0) continue;
            if (x < x1) x1 = x;
            if (x > x2) x2 = x;
            if (y < y1) y1 = y;
            if (y > y2) y2 = y;
        }
    }
    Icon out;
    if (x2 < x1) return out;
    const double bw = x2 - x1 + 1, bh = y2 - y1 + 1;
    // f is the larger scale and never below 1, so pictures are only shrunk, never enlarged. For
    // example, a 64 x 50 box into 16 x 16 gives f = 4 and an output of 16 x 13, since the + 0.999
    // rounds 12.5 up.
    double f = bw / w > bh / h ? bw / w : bh / h;
    if (f < 1) f = 1;
    out.width = int(bw / f + 0.999);
    out.height = int(bh / f + 0.999);
    out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
    for (int iy = 0; iy < out.height; ++iy) {
        for (int ix = 0; ix < out.width; ++ix) {
            // Each icon pixel covers the source block from x1 + int(ix*f) up to x1 +
            // int((ix+1)*f). The `|| == start` tests still take one row and one column if a block
            // rounds to nothing, and pixels past the bounding box are skipped.
            const int sx1 = x1 + int(ix * f), sx2 = x1 + int((ix + 1) * f);
            const int sy1 = y1 + int(iy * f), sy2 = y1 + int((iy + 1) * f);
            int counts[256] = {};
            int filled = 0, total = 0;
            for (int y = sy1; y < sy2 || y == sy1; ++y) {
                for (int x = sx1; x < sx2 || x == sx1; ++x) {
                    if (x > x2 || y > y2) continue;
                    ++total;
                    const uint8_t c = picture.At(x, y);
                    if (c == 0) continue;
                    ++filled;
                    ++counts[c];
                }
            }
            // The pixel stays transparent unless at least 40% of its block is filled. A 16-pixel
            // block needs 7 filled pixels, since 70 ≥ 64 while 60 < 64. Among the filled colours
            // the most frequent wins, and ties go to the lower index.
            if (total == 0 || filled * 10 < total * 4) continue;
            int best = 0;
            for (int c = 1; c < 256; ++c) {
                if (counts[c] > counts[best]) best = c;
            }
            out.pixels[size_t(iy) * size_t(out.width) + size_t(ix)] = uint8_t(best);
        }
    }
    return out;
}

// Drawn icons: one character a pixel; '.' transparent.
uint8_t Ink(char c) {
    // Any character without a case, including '.', maps to 0 and so stays transparent.
    switch (c) {
    case 'K': return 16;    // black
    case 'W': return 31;    // white
    case 'w': return 33;    // light grey
    case 'g': return 39;    // grey
    case 'd': return 44;    // dark grey
    case 'Y': return 232;   // gold
    case 'y': return 236;   // dark gold
    case 'R': return 66;    // red
    case 'r': return 69;    // dark red
    case 'B': return 122;   // blue
    case 'b': return 125;   // deep blue
    case 'G': return 89;    // green
    case 'O': return 82;    // orange
    case 'P': return 50;    // pink
    case 'T': return 98;    // tan
    case 'S': return 220;   // silver
    case 'L': return 240;   // skin
    default: return 0;
    }
}

// The width is the longest row's length; shorter rows are padded with transparent pixels on the
// right.
Icon Drawn(const std::vector<const char*>& rows) {
    Icon icon;
    icon.height = int(rows.size());
    for (const char* r : rows) {
        const int n = int(std::string(r).size());
        if (n > icon.width) icon.width = n;
    }
    icon.pixels.assign(size_t(icon.width) * size_t(icon.height), 0);
    for (int y = 0; y < icon.height; ++y) {
        const std::string row = rows[size_t(y)];
        for (int x = 0; x < int(row.size()); ++x) icon.pixels[size_t(y) * size_t(icon.width) + size_t(x)] = Ink(row[size_t(x)]);
    }
    return icon;
}

const std::vector<const char*> kMagnifier = {
    "....KKKKK.....",
    "...KWWWWWK....",
    "..KWBBBBBWK...",
    ".KWBBBBBBBWK..",
    ".KWBBBBBBBWK..",
    ".KWBBBBBBBWK..",
    ".KWBBBBBBBWK..",
    ".KWBBBBBBBWK..",
    "..KWBBBBBWK...",
    "...KWWWWWKK...",
    "....KKKKKYYK..",
    "..........KYYK",
    "...........KYYK",
    "............KYK",
    ".............K.",
};

// The rows are copied, so the shared pattern is untouched. A non-zero mark draws a white bar on
// row 6 over columns 4..8, and '+' also draws column 6 over rows 4..8. The pointers stay valid
// because Drawn copies the pixels before `rows` goes away.
Icon MagnifierWith(char mark) {
    std::vector<std::string> rows(kMagnifier.begin(), kMagnifier.end());
    if (mark != 0) {
        for (int d = -2; d <= 2; ++d) {
            rows[size_t(6)][size_t(6 + d)] = 'W';
            if (mark == '+') rows[size_t(6 + d)][6] = 'W';
        }
    }
    std::vector<const char*> pointers;
    for (const std::string& r : rows) pointers.push_back(r.c_str());
    return Drawn(pointers);
}

const std::vector<const char*> kGhost = {
    "....KKKKK....",
    "...KWWWWWK...",
    "..KWWWWWWWK..",
    ".KWWKWWWKWWK.",
    ".KWWKWWWKWWK.",
    ".KWWWWWWWWWK.",
    ".KWWWKKKWWWK.",
    ".KWWWWWWWWWK.",
    ".KWWWWWWWWWK.",
    ".KWWWWWWWWWK.",
    ".KWWWWWWWWWK.",
    ".KWKWWKWWKWK.",
    ".KK.KK.KK.KK.",
};

const std::vector<const char*> kGrid = {
    ".......gg.......",
    ".....gg..gg.....",
    "...gg..gg..gg...",
    ".gg..gg..gg..gg.",
    "g..gg..gg..gg..g",
    ".gg..gg..gg..gg.",
    "g..gg..gg..gg..g",
    ".gg..gg..gg..gg.",
    "...gg..gg..gg...",
    ".....gg..gg.....",
    ".......gg.......",
};

const std::vector<const char*> kGraph = {
    "K...............",
    "K...........RR..",
    "K...........RR..",
    "K.......GG..RR..",
    "K.......GG..RR..",
    "K...BB..GG..RR..",
    "K...BB..GG..RR..",
    "K...BB..GG..RR..",
    "K.YYBB..GG..RR..",
    "K.YYBB..GG..RR..",
    "K.YYBB..GG..RR..",
    "KKKKKKKKKKKKKKKK",
};

const std::vector<const char*> kGlobe = {
    ".....KKKKK.....",
    "...KKBBBBBKK...",
    "..KBBGGBBBBBK..",
    ".KBGGGGGBBBBBK.",
    ".KBGGGGBBBGGBK.",
    "KBBBGGBBBGGGBBK",
    "KBBBBGBBBBGGBBK",
    "KBBBBBBBBBBBBBK",
    "KBBBBBGGBBBBBBK",
    "KBBBBGGGGBBBBBK",
    ".KBBBBGGGBBBBK.",
    ".KBBBBBGBBBBBK.",
    "..KBBBBBBBBBK..",
    "...KKBBBBBKK...",
    ".....KKKKK.....",
};

const std::vector<const char*> kMap = {
    "KKKKKKKKKKKKKKKK",
    "KTTTGGTTTTBBTTTK",
    "KTGGGGGTTBBBBTTK",
    "KTTGGGTTTBBBTTTK",
    "KTTTTTTTTTTTTTTK",
    "KTTTTRRTTTTGGTTK",
    "KTTTRRRRTTGGGGTK",
    "KTTTTRRTTTTGGTTK",
    "KTBBTTTTTTTTTTTK",
    "KBBBBTTTGGTTTTTK",
    "KTBBTTTGGGGTTTTK",
    "KKKKKKKKKKKKKKKK",
};

const std::vector<const char*> kSliders = {
    "..K.....K.....K.",
    ".YYY....K.....K.",
    ".YYY....K.....K.",
    "..K.....K....YYY",
    "..K.....K....YYY",
    "..K....YYY....K.",
    "..K....YYY....K.",
    "..K.....K.....K.",
    "..K.....K.....K.",
    "..K.....K.....K.",
    "..K.....K.....K.",
    "..K.....K.....K.",
};

const std::vector<const char*> kHelpers = {
    "......YYYYYY..................R........R.....",
    ".....Y......Y.................RR......RR.....",
    "......YYYYYY..................RRRRRRRRRR.....",
    "....KKKKKKKKKK...............KrrrrrrrrrrK....",
    "...KLLLLLLLLLLK.............KrrrrrrrrrrrrK...",
    "..KLLLLLLLLLLLLK...........KrrrrrrrrrrrrrrK..",
    "..KLLKKLLLLKKLLK...........KrrYYrrrrrrYYrrK..",
    "..KLLLLLLLLLLLLK...........KrrrrrrrrrrrrrrK..",
    "..KLLLLLKKLLLLLK...........KrrrrrrKKrrrrrrK..",
    "..KLLLKLLLLKLLLK...........KrrKrrrrrrrrKrrK..",
    "...KLLLKKKKLLLK.............KrrKKKKKKKKrrK...",
    "WW..KLLLLLLLLK..WW...........KrrrrrrrrrrK....",
    "WWW..KKKKKKKK..WWW............KKKKKKKKKK.....",
    ".WWW.KWWWWWWK.WWW.............KrrrrrrrrK.....",
    "..WWWKWWWWWWKWWW.............KrrrrrrrrrrK....",
    "...WWKWWWWWWKWW.............KrrrrrrrrrrrrK...",
};

// Arrows of the rotate buttons, pointing up; turned for the others.
const std::vector<const char*> kArrowUp = {
    "......K......",
    ".....KWK.....",
    "....KWWWK....",
    "...KWWWWWK...",
    "..KWWWWWWWK..",
    ".KKKKWWWKKKK.",
    "....KWWWK....",
    "....KWWWK....",
    "....KKKKK....",
};

// Quarter 2 mirrors the icon top to bottom. Quarters 1 and 3 swap width and height and read the up
// icon's column y as the new row, with the tip at the right end for 1 and the left end for 3. Any
// other value returns an unchanged copy.
Icon Turned(const Icon& up, int quarter) {
    Icon out = up;
    if (quarter == 2) {
        for (int y = 0; y < up.height; ++y) {
            for (int x = 0; x < up.width; ++x) out.pixels[size_t(y) * size_t(up.width) + size_t(x)] = up.At(x, up.height - 1 - y);
        }
        return out;
    }
    if (quarter == 1 || quarter == 3) {
        out.width = up.height;
        out.height = up.width;
        out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                // Right: the up arrow's columns become rows, its top the right end.
                const int ux = y, uy = quarter == 1 ? out.width - 1 - x : x;
                out.pixels[size_t(y) * size_t(out.width) + size_t(x)] = up.At(ux, uy);
            }
        }
    }
    return out;
}

// The icon of a button, at most w x h.
Icon ButtonIcon(int id, int w, int h) {
    auto shrunk = [w, h](const Scene& s) { return Shrink(s.canvas, w, h); };
    // Ids 1..8 show four lot tiles of set 15 with a building stamped last, so it is drawn over
    // them. For example, id 3 gives lot 26: tile 27 on each ground and tile 29 at (0, 1). Id 8
    // uses tiles 92 and 93.
    if (id >= 1 && id <= 8) {
        // Lots of the tool's kind with one of its buildings.
        const int lot = id <= 7 ? (id - 1) * 13 : 91;
        const int building = id <= 7 ? lot + 2 : 92;
        Scene s = MakeScene(2, 40);
        for (int u = 0; u < 2; ++u) {
            for (int v = 0; v < 2; ++v) Stamp(&s, 15, lot + 1, u, v);
        }
        Stamp(&s, 15, building + 1, 0, 1);
        return shrunk(s);
    }
    switch (id) {
    case 9: return shrunk(Single(13, 1));
    case 10:
    case 12: {
        // Three pieces along x: Heaven's gold road, or karma track.
        Scene s = MakeScene(3, 8);
        for (int u = 0; u < 3; ++u) Stamp(&s, id == 10 ? 12 : 16, id == 10 ? 34 : 1, u, 1);
        return shrunk(s);
    }
    case 11: return shrunk(Single(17, 1));
    case 13: return shrunk(Single(7, 1));
    case 14: return shrunk(Single(8, 1));
    case 15: return shrunk(Single(9, 1));
    case 16: return shrunk(Single(19, 1));
    case 17: return shrunk(Single(4, 1));
    case 18: return shrunk(Single(5, 1));
    case 19: return shrunk(Single(30, 1));
    case 20: return shrunk(Single(1, 4));
    case 21: return MagnifierWith(0);
    case 22: return Drawn(kGhost);
    case 23: return shrunk(Single(14, 5 * 13 + 3));
    case 24: return shrunk(Single(15, 6 * 13 + 3));
    case 25: return shrunk(Single(10, 1));
    case 26: return Drawn(kGrid);
    case 27: return Drawn(kGraph);
    case 28: return MagnifierWith('+');
    case 29: return MagnifierWith('-');
    case 30: return Drawn(kGlobe);
    case 31: return Drawn(kHelpers);
    case 32: return Drawn(kMap);
    case 33: return Drawn(kArrowUp);
    case 34: return Turned(Drawn(kArrowUp), 2);
    case 35: return Turned(Drawn(kArrowUp), 1);
    case 36: return Turned(Drawn(kArrowUp), 3);
    case 37: return Drawn(kSliders);
    // Unknown ids get an empty icon, so the button is drawn as a bare face.
    default: return Icon{};
    }
}

void DrawButton(int id, IndexedImage* image) {
    int fw = 0, fh = 0;
    PanelButtonFrameSize(id, &fw, &fh);
    UiStart(image, 2 * fw, fh, kUiOuterLine);
    // The icon keeps at least 3 pixels of margin on each side. In a 22 x 22 frame, a 16 x 13 icon
    // lands at (left + 3, 4), and the pressed frame moves it one pixel right and down.
    const Icon icon = ButtonIcon(id, fw - 6, fh - 6);
    for (int frame = 0; frame < 2; ++frame) {
        const bool pressed = frame == 1;
        const int left = frame * fw;
        UiBevelFace(image, left, fw, fh, pressed, kUiBronze[2], kUiBronze[4], kUiBronze[1]);
        const int shift = pressed ? 1 : 0;
        const int ox = left + (fw - icon.width) / 2 + shift, oy = (fh - icon.height) / 2 + shift;
        for (int y = 0; y < icon.height; ++y) {
            for (int x = 0; x < icon.width; ++x) {
                const uint8_t c = icon.At(x, y);
                if (c != 0) UiPut(image, ox + x, oy + y, c);
            }
        }
    }
}

}  // namespace

void PanelButtonFrameSize(int id, int* width, int* height) {
    // Most buttons use 22 x 22 frames; the cases below are the exceptions.
    int w = 22, h = 22;
    switch (id) {
    case 21: w = h = 26; break;
    case 31: w = 72, h = 44; break;
    case 33:
    case 34: w = 28, h = 17; break;
    case 35:
    case 36: w = 18, h = 26; break;
    default: break;
    }
    *width = w;
    *height = h;
}

void PanelButtonCorner(int id, int* x, int* y) {
    static const int kCorners[17][2] = {
        {84, 272}, {40, 246}, {16, 321}, {40, 321}, {64, 321}, {88, 321}, {16, 246}, {75, 182}, {91, 206},
        {33, 203}, {8, 272},  {88, 246}, {30, 183}, {30, 226}, {56, 200}, {13, 200}, {64, 246},
    };
    // Ids 1..20 form a grid of four columns, 24 pixels apart, starting at (16, 59); for example,
    // id 6 is at column 1, row 1, which is (40, 83). Ids from 21 read the 17-entry table, and any
    // other id gets (0, 0).
    if (id >= 1 && id <= 20) {
        *x = ((id - 1) % 4) * 24 + 16;
        *y = ((id - 1) / 4) * 24 + 59;
    } else if (id > 20 && id <= kPanelButtonCount) {
        *x = kCorners[id - 21][0];
        *y = kCorners[id - 21][1];
    } else {
        *x = *y = 0;
    }
}

bool DrawPanelBitmap(uint32_t id, IndexedImage* image) {
    if (id == kPanelBitmap) {
        DrawPanel(image);
        return true;
    }
    if (id == kChooserSlotBitmap) {
        DrawChooserSlot(image);
        return true;
    }
    // Bitmap ids map to 1-based button ids, so kPanelButtonBitmapFirst draws button 1.
    if (id >= kPanelButtonBitmapFirst && id < kPanelButtonBitmapFirst + kPanelButtonCount) {
        DrawButton(int(id - kPanelButtonBitmapFirst) + 1, image);
        return true;
    }
    return false;
}

// Returns -1 for an id no drawer handles; otherwise it returns UiEncodeBitmap's result.
int GeneratePanelBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawPanelBitmap(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}
