// tile_preview <output folder>
// Writes PNG pictures of the generated tile sets for a person to look at:
// one sheet per set (every tile whole, on the map's background), and small
// map scenes of Hell, Heaven and the Karma plane laid out the way the renderer
// slices them, at full size and zoomed out, to check that roads, track and
// shores join. Reads the sets back through the tile-set reader, so what it
// shows is what the resource file holds. Write it into a build folder only.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/formats/file_output.h"
#include "tools/formats/le_bytes.h"
#include "tools/palette/palette_plan.h"
#include "tools/tiles/tile_catalogue.h"
#include "tools/tiles/tile_reader.h"

namespace {

// --- A minimal PNG writer: 8-bit RGB, stored (uncompressed) deflate blocks ---

uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0) {
    // The CRC-32 lookup table is built on first use. table[0] is 0 whatever happens, but table[1]
    // is nonzero once filled, so it serves as the filled flag.
    static uint32_t table[256];
    if (!table[1]) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // Reflected CRC-32 with polynomial 0xEDB88320, the checksum every PNG chunk carries.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    }
    // The crc argument lets a checksum continue over several buffers; the default 0 starts a new
    // one. The inversions before and after are part of the standard CRC-32.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBE32(Bytes* out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out->push_back(uint8_t(v >> s));
}

void Chunk(Bytes* png, const char* type, const Bytes& data) {
    PutBE32(png, uint32_t(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png->insert(png->end(), body.begin(), body.end());
    PutBE32(png, Crc(body.data(), body.size()));
}

// False with the reason in *error when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& indices, const Rgb* palette,
              std::string* error) {
    // Raw PNG scanlines: each row starts with filter type 0 (none), then one RGB triple per pixel
    // looked up through the palette. A 3-pixel-wide row therefore takes 1 + 9 = 10 bytes.
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const Rgb c = palette[indices[size_t(y) * size_t(width) + size_t(x)]];
            raw.push_back(c.r);
            raw.push_back(c.g);
            raw.push_back(c.b);
        }
    }
    // zlib header for deflate with a 32K window and no preset dictionary. 0x7801 is 30721 = 31 ×
    // 991, which passes zlib's header check.
    Bytes z = {0x78, 0x01};
    // Adler-32 of the uncompressed scanlines, modulo 65521. It is written big-endian after the
    // last deflate block.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // Stored deflate blocks hold at most 65535 bytes each, so 70000 raw bytes become blocks of
    // 65535 and 4465, with only the second flagged final. The at == 0 test still emits one empty
    // final block when raw is empty.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        // Block header byte: BFINAL in bit 0 and BTYPE 00 (stored). Each stored block ends on a
        // byte boundary, so every header starts a fresh byte.
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        // NLEN is the one's complement of LEN. Both are little-endian, unlike the big-endian PNG
        // fields.
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        if (raw.empty()) break;
    }
    PutBE32(&z, (b << 16) | a);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBE32(&header, uint32_t(width));
    PutBE32(&header, uint32_t(height));
    // Bit depth 8, colour type 2 (truecolour RGB), then compression, filter and interlace methods
    // all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    Chunk(&png, "IHDR", header);
    Chunk(&png, "IDAT", z);
    Chunk(&png, "IEND", {});
    return WriteFileReplacing(path, png, error) == 0;
}

// --- Images in palette indices ---

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> px;
    // Pixels are palette indices in rows of width, top row first.
    Image(int w, int h, uint8_t fill) : width(w), height(h), px(size_t(w) * size_t(h), fill) {}
    // Drawing clips at the image's edges, and index 0 is never written. A tile's 0 pixels
    // therefore leave whatever is below them showing.
    void Put(int x, int y, uint8_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height && c) px[size_t(y) * size_t(width) + size_t(x)] = c;
    }
};

// Indexed directly by slot number, so slots must stay below 32. Slots with no set keep an empty
// entry list, which Render skips.
std::vector<ParsedTileSet> gSets(32);

// Each set is generated and then parsed back, so the pictures come from the stored bytes. The
// first failure stops loading; only a parse failure prints its reason here.
bool LoadSets() {
    for (const TileSetInfo& info : kTileSets) {
        Bytes data;
        if (GenerateTileSet(info.slot, &data) != 0) return false;
        std::string error;
        if (ParseTileSet(data.data(), data.size(), &gSets[info.slot], &error) != 0) {
            std::fprintf(stderr, "slot %d: %s\n", info.slot, error.c_str());
            return false;
        }
    }
    return true;
}

// Nearest-neighbour enlargement by a whole factor: each source pixel becomes a scale × scale
// block. A write error is printed but not returned, so main still exits 0.
void SaveScaled(const std::string& path, const Image& image, int scale) {
    Rgb palette[kPaletteSize];
    BuildPaletteColours(palette);
    std::vector<uint8_t> px(size_t(image.width * scale) * size_t(image.height * scale));
    for (int y = 0; y < image.height * scale; ++y) {
        for (int x = 0; x < image.width * scale; ++x) {
            px[size_t(y) * size_t(image.width * scale) + size_t(x)] =
                image.px[size_t(y / scale) * size_t(image.width) + size_t(x / scale)];
        }
    }
    std::string error;
    if (!WritePng(path, image.width * scale, image.height * scale, px, palette, &error)) {
        std::fprintf(stderr, "tile_preview: %s\n", error.c_str());
    }
}

// One sheet per set: every tile whole, left to right, wrapping.
void WriteSheet(const std::string& folder, int slot) {
    // Two passes: the first lays the tiles out and measures the sheet, and the second draws. Tiles
    // are 32 × side pixels wide with 6-pixel gaps and a 4-pixel margin, wrapping before x would
    // pass 1000. With side-1 tiles, x runs 4, 42, 80, and so on.
    const ParsedTileSet& set = gSets[slot];
    const int across = 1000;
    int x = 4, y = 4, rowHeight = 0, width = 8, height = 8;
    std::vector<std::pair<int, int>> places;
    for (const ParsedTileEntry& e : set.entries) {
        const int w = 32 * e.side;
        if (x + w > across) {
            x = 4;
            y += rowHeight + 6;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += w + 6;
        rowHeight = std::max(rowHeight, e.height);
        width = std::max(width, x);
        height = std::max(height, y + rowHeight + 4);
    }
    // Palette index 19 is the background that Render and Crop also fill with.
    Image image(width, height, 19);
    for (size_t i = 0; i < set.entries.size(); ++i) {
        const ParsedTileEntry& e = set.entries[i];
        std::vector<uint8_t> pic = AssembleTilePicture(e);
        // Only slot 30 is recoloured. Indices 1 to 3 and 246 to 249 become 0 and show the
        // background, 4 to 10 become 48, and 250 and above become 72. For example 7 gives 48, 2
        // gives 0 and 251 gives 72.
        if (slot == 30) {
            // Limbo gauges as the renderer shows them: bar frame 4, fill shade 250.
            for (uint8_t& c : pic) {
                if (c >= 1 && c <= 10) c = c >= 4 ? 48 : 0;
                if (c >= 246) c = c >= 250 ? 72 : 0;
            }
        }
        for (int py = 0; py < e.height; ++py) {
            for (int px = 0; px < 32 * e.side; ++px)
                image.Put(places[i].first + px, places[i].second + py,
                          pic[size_t(py) * size_t(32 * e.side) + size_t(px)]);
        }
    }
    SaveScaled(folder + "/set" + std::to_string(slot) + ".png", image, 2);
}

// --- Map scenes, sliced and drawn in painter's order as the renderer does (facing north) ---

struct Cell {
    // By default a cell is tile 1 of set 1, drawn as one slice. Slice 0 marks a cell covered by a
    // structure whose picture is drawn from its front cells.
    int set = 1, tile = 1, slice = 1;
};

struct Scene {
    int n;
    std::vector<Cell> cells;
    explicit Scene(int size) : n(size), cells(size_t(size) * size_t(size)) {}
    // No bounds check: every caller keeps its coordinates inside the n × n grid.
    Cell& At(int x, int y) { return cells[size_t(y) * size_t(n) + size_t(x)]; }
    // A structure of side s owned by (x, y): the front edges carry slices 1..2s - 1.
    void Place(int x, int y, int set, int tile, int s) {
        for (int py = y; py > y - s; --py) {
            for (int px = x; px < x + s; ++px) At(px, py) = {set, tile, 0};
        }
        for (int i = 0; i < s; ++i) At(x + i, y).slice = i + 1;
        for (int i = 1; i < s; ++i) At(x + s - 1, y - i).slice = s + i;
    }
};

// Draws rows in increasing y, each in increasing x, over the background. Cells with slice 0, a
// tile outside their set, or a slice past 2 × side - 1 draw nothing.
Image Render(const Scene& scene) {
    const int n = scene.n;
    // The 240 pixels of headroom above the origin leave room for tall tiles on the back rows.
    Image image(32 * n + 32, 16 * n + 260, 19);
    const int originY = 240;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const Cell& c = scene.cells[size_t(y) * size_t(n) + size_t(x)];
            if (c.slice == 0 || c.tile < 1 || c.tile > int(gSets[c.set].entries.size())) continue;
            const ParsedTileEntry& e = gSets[c.set].entries[size_t(c.tile - 1)];
            if (c.slice >= 2 * e.side) continue;
            // Slices 1 to side step 16 pixels right. Slice side + 1 starts 32 pixels right of
            // slice side, and later slices are again 16 apart.
            const int left = 16 * (x - y + n) - 16 + (c.slice > e.side ? 16 : 0);
            // The |slice - side| × 8 term cancels the row offset, so every slice of one structure
            // starts on the same line. For side 2 at (9,12), each of the three slices has top 240
            // + 176 + 16 - anchor.
            const int top = originY + 8 * (x + y) + 16 - e.anchor + std::abs(c.slice - e.side) * 8;
            const ParsedTileSlice& s = e.slices[size_t(c.slice - 1)];
            for (int py = 0; py < e.height; ++py) {
                for (int px = 0; px < s.width; ++px)
                    image.Put(left + px, top + py, s.colours[size_t(py) * size_t(s.width) + size_t(px)]);
            }
        }
    }
    return image;
}

// Parts of the crop outside the source keep index 19. For the 16 × 16 karma scene, 544 pixels
// wide, the detail crop's columns from 544 to 559 stay background.
Image Crop(const Image& image, int x0, int y0, int width, int height) {
    Image out(width, height, 19);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x0 + x < image.width && y0 + y < image.height) {
                out.px[size_t(y) * size_t(width) + size_t(x)] =
                    image.px[size_t(y0 + y) * size_t(image.width) + size_t(x0 + x)];
            }
        }
    }
    return out;
}

// Zoomed out as the blitter samples: every 2^shift-th pixel of every 2^shift-th row.
Image Shrink(const Image& image, int shift) {
    Image out(image.width >> shift, image.height >> shift, 19);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x)
            out.px[size_t(y) * size_t(out.width) + size_t(x)] =
                image.px[size_t(y << shift) * size_t(image.width) + size_t(x << shift)];
    }
    return out;
}

bool IsWater(const Scene& s, const std::vector<int>& water, int x, int y) {
    // Outside the map counts as water, so a river reaching the edge gets no shore along it.
    if (x < 0 || y < 0 || x >= s.n || y >= s.n) return true;
    return water[size_t(y) * size_t(s.n) + size_t(x)] != 0;
}

// Turns a 4-bit neighbour mask (1 left, 2 right, 4 at y - 1, 8 at y + 1) into a piece number: 3
// gives 0, 12 gives 7 and 15 gives 10.
int PieceOf(int m) {
    static const int kPiece[16] = {0, 0, 0, 0, 7, 1, 2, 3, 7, 4, 5, 6, 7, 8, 9, 10};
    return kPiece[m];
}

// A realm: a river with its shores, a road network, zones of every kind and a few structures.
Scene RealmScene(int realm) {
    const int n = 24;
    Scene s(n);
    std::vector<int> water(size_t(n) * size_t(n), 0), road(size_t(n) * size_t(n), 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The river spans rows 3 to 5 from x = 2 to the edge, plus columns 17 and 18 for rows
            // 3 to 12. Road cells that fall on it are dropped.
            const bool river = (y >= 3 && y <= 5 && x >= 2) || (x >= 17 && x <= 18 && y >= 3 && y <= 12);
            water[size_t(y) * size_t(n) + size_t(x)] = river ? 1 : 0;
            const bool isRoad = (y == 9 && x <= 16) || (x == 8 && y >= 7) || (y == 16 && x >= 3 && x <= 22) ||
                                (x == 13 && y >= 9 && y <= 16) || (x == 20 && y >= 14);
            road[size_t(y) * size_t(n) + size_t(x)] = (isRoad && !river) ? 1 : 0;
        }
    }
    const int base = realm == 0 ? 3 : 21;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (water[size_t(y) * size_t(n) + size_t(x)]) {
                int m = 0;
                if (!IsWater(s, water, x - 1, y)) m |= 1;
                if (!IsWater(s, water, x + 1, y)) m |= 2;
                if (!IsWater(s, water, x, y - 1)) m |= 4;
                if (!IsWater(s, water, x, y + 1)) m |= 8;
                // Fully open water (m 0) and water with land on all four sides (m 15) cycle four
                // tiles by x + y. For realm 0, (10,4) gives 3 - 2 = 1, which is tile 2, and (10,3)
                // with land above gives 3 + 4 = 7, which is tile 8.
                const int species = (m == 0 || m == 15) ? base - (x + y) % 4 : base + m;
                s.At(x, y) = {2, species + 1, 1};
            } else if (road[size_t(y) * size_t(n) + size_t(x)]) {
                auto at = [&](int px, int py) {
                    return px >= 0 && py >= 0 && px < n && py < n && road[size_t(py) * size_t(n) + size_t(px)];
                };
                const int m =
                    (at(x - 1, y) ? 1 : 0) | (at(x + 1, y) ? 2 : 0) | (at(x, y - 1) ? 4 : 0) | (at(x, y + 1) ? 8 : 0);
                // Each traffic level has 11 pieces and each realm 33 tiles. For realm 0, (4,9) has
                // road left and right (m 3, piece 0) and traffic 13 % 3 = 1, which gives tile 12
                // of set 12.
                const int traffic = (x + y) % 3;
                s.At(x, y) = {12, PieceOf(m) + 11 * traffic + (realm == 0 ? 0 : 33) + 1, 1};
            }
        }
    }
    const int zoneSet = realm == 0 ? 14 : 15;
    // A row of every kind: an empty lot and levels 1..4, then 2 x 2 and 3 x 3 buildings.
    for (int kind = 0; kind < 8; ++kind) {
        // Kinds 0 to 6 start at kind × 13 and kind 7 at 91. Kinds 0 to 3 fill rows 10 to 13 and
        // kinds 4 to 7 fill rows 19 to 22, with levels 0 to 4 at x = 1 to 5.
        const int first = kind < 7 ? kind * 13 : 91;
        for (int level = 0; level < 5; ++level) {
            const int x = 1 + level, y = 10 + kind % 4 + (kind >= 4 ? 0 : 0);
            if (kind < 4)
                s.Place(x, y + 0, zoneSet, first + level + 1, 1);
            else
                s.Place(x + 9 - 9, 19 + kind - 4, zoneSet, first + level + 1, 1);
        }
    }
    // Placed after the terrain, so each footprint replaces any water, road or earlier structure
    // under it. For example, (6,23) with side 4 covers x = 6 to 9 and takes over the road at x =
    // 8.
    s.Place(9, 12, zoneSet, 0 * 13 + 8 + 1, 2);
    s.Place(11, 12, zoneSet, 4 * 13 + 11 + 1, 2);
    s.Place(9, 15, zoneSet, 6 * 13 + 12 + 1, 3);
    s.Place(14, 15, zoneSet, 2 * 13 + 12 + 1, 3);
    s.Place(14, 12, zoneSet, 91 + 10 + 1, 2);
    s.Place(6, 23, zoneSet, 111 + 1, 4);
    s.Place(10, 23, 13, realm == 0 ? 3 + 1 : 1 + 1, 3);
    s.Place(13, 23, 30, 2, 3);
    s.Place(16, 23, 7, realm == 0 ? 2 : 1, 4);
    s.Place(1, 2, 10, 18, 1);
    s.Place(2, 2, 10, 20, 1);
    s.Place(1, 1, 29, realm == 0 ? 2 : 1, 1);
    s.Place(21, 12, 9, realm == 0 ? 2 : 1, 3);
    return s;
}

Scene KarmaScene() {
    const int n = 16;
    Scene s(n);
    // Every cell starts as tile 2 of set 1. Track cells then take set 16 tile PieceOf(mask) + 1,
    // with no traffic or realm offset.
    for (Cell& c : s.cells) c = {1, 2, 1};
    std::vector<int> track(size_t(n) * size_t(n), 0);
    for (int x = 1; x < 15; ++x) track[size_t(4) * size_t(n) + size_t(x)] = 1;
    for (int y = 4; y < 15; ++y) track[size_t(y) * size_t(n) + size_t(10)] = 1;
    for (int y = 4; y < 12; ++y) track[size_t(y) * size_t(n) + size_t(3)] = 1;
    for (int x = 3; x < 10; ++x) track[size_t(11) * size_t(n) + size_t(x)] = 1;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (!track[size_t(y) * size_t(n) + size_t(x)]) continue;
            auto at = [&](int px, int py) {
                return px >= 0 && py >= 0 && px < n && py < n && track[size_t(py) * size_t(n) + size_t(px)];
            };
            const int m =
                (at(x - 1, y) ? 1 : 0) | (at(x + 1, y) ? 2 : 0) | (at(x, y - 1) ? 4 : 0) | (at(x, y + 1) ? 8 : 0);
            s.At(x, y) = {16, PieceOf(m) + 1, 1};
        }
    }
    // The structures go in last, so they replace the track or ground under their footprints.
    s.Place(11, 3, 17, 1, 3);
    s.Place(4, 10, 18, 1, 3);
    s.Place(12, 14, 10, 1, 2);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    // Exits 2 on bad usage and 1 when a set fails to load. Failed PNG writes are only printed.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tile_preview <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!LoadSets()) return 1;
    for (const TileSetInfo& info : kTileSets) WriteSheet(folder, info.slot);
    const Scene scenes[3] = {RealmScene(0), RealmScene(1), KarmaScene()};
    const char* names[3] = {"hell", "heaven", "karma"};
    for (int i = 0; i < 3; ++i) {
        const Image full = Render(scenes[i]);
        SaveScaled(folder + "/scene_" + names[i] + ".png", full, 1);
        SaveScaled(folder + "/scene_" + names[i] + "_half.png", Shrink(full, 1), 1);
        // The detail crop is 260 × 180 from (300,260), enlarged three times. For a realm scene,
        // whose picture is 800 × 644, the crop lies wholly inside it.
        SaveScaled(folder + "/scene_" + names[i] + "_detail.png", Crop(full, 300, 260, 260, 180), 3);
        // The quarter and eighth pictures are enlarged by 2 and 4, so all three zoomed-out
        // pictures come out about half the full size and can be compared side by side.
        SaveScaled(folder + "/scene_" + names[i] + "_quarter.png", Shrink(full, 2), 2);
        SaveScaled(folder + "/scene_" + names[i] + "_eighth.png", Shrink(full, 3), 4);
    }
    std::printf("tile_preview: wrote sheets and scenes to %s\n", folder.c_str());
    return 0;
}
