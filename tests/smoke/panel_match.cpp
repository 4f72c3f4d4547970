// Finds the control panel in a screenshot of the game's window (an X window
// dump, as xwd_colours reads it): the panel's background bitmap, as the
// resource builder draws it, must match the screen pixel for pixel wherever
// no button covers it and the game writes no status text. The panel is
// looked for near the window's top-left corner (below the menu bar).
// With "graphview" after the sizes it finds the Graphview instead, in its
// Population mode: the frame of its face and the part of its lower panel
// that no button covers, anywhere in the upper left of the game's screen.
// With "mapview", "macromanager" or "soulview" it finds that window's face
// by its frame below the title strip (their insides change with the world);
// "soulview-portrait" and "soulview-biography" also want the Soulview's two
// page buttons, the one of that page pressed.
// With "planetview" it finds the Planetview (wider than the screen) by the
// left part of its frame and the strip below its lower area. With
// "microview" it finds the Microview's face by its sides down to the filler
// row (its height follows the tile's picture).
// With "helpers" it finds the advisors' window by its face outside the
// panels and the speech strip; an earlier dump after it makes it print how
// many pixels of each advisor's panel changed since.
// Usage: panel_match DUMP X Y WIDTH HEIGHT [FACE [EARLIER-DUMP]]
//        [graphview|mapview|macromanager|planetview|microview|soulview|soulview-portrait|soulview-biography]
// Prints where the picture was found and how many pixels matched; exits 1
// when fewer than 99 in 100 compared pixels match at the best place.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/palette/palette_plan.h"
#include "tools/ui/graph_bitmaps.h"
#include "tools/ui/helpers_bitmaps.h"
#include "tools/ui/microview_bitmaps.h"
#include "tools/ui/overview_bitmaps.h"
#include "tools/ui/panel_bitmaps.h"
#include "tools/ui/planetview_bitmaps.h"
#include "tools/ui/soulview_bitmaps.h"

namespace {

uint32_t Big32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
}

int Fail(const char* why) {
    std::fprintf(stderr, "panel_match: %s\n", why);
    return 1;
}

bool Near(int a, int b) { return a - b <= 8 && b - a <= 8; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) return Fail("usage: panel_match DUMP X Y WIDTH HEIGHT");
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 100) return Fail("no dump");
    const uint32_t headerSize = Big32(d, 0), width = Big32(d, 16), height = Big32(d, 20);
    const uint32_t byteOrder = Big32(d, 28), bitsPerPixel = Big32(d, 44), bytesPerLine = Big32(d, 48);
    const uint32_t colourCount = Big32(d, 76);
    if (bitsPerPixel != 32) return Fail("only 32 bits per pixel are read");
    const long x0 = std::atol(argv[2]), y0 = std::atol(argv[3]), w = std::atol(argv[4]), h = std::atol(argv[5]);
    if (x0 < 0 || y0 < 0 || w < 640 || h < 480 || uint64_t(x0 + w) > width || uint64_t(y0 + h) > height) {
        return Fail("the window does not lie in the dump");
    }
    const uint64_t pixels = uint64_t(headerSize) + uint64_t(colourCount) * 12;
    if (pixels + uint64_t(bytesPerLine) * height > d.size()) return Fail("the dump is cut short");
    // The game's screen is 640 x 480, scaled by a whole factor.
    const long scale = w / 640;
    auto screen = [&](long x, long y, int* r, int* g, int* b) {
        const size_t at = size_t(pixels + uint64_t(y0 + y * scale) * bytesPerLine + uint64_t(x0 + x * scale) * 4);
        *r = byteOrder == 0 ? d[at + 2] : d[at + 1];
        *g = byteOrder == 0 ? d[at + 1] : d[at + 2];
        *b = byteOrder == 0 ? d[at] : d[at + 3];
    };

    const char* face = argc > 6 ? argv[6] : "panel";
    const bool graphview = std::strcmp(face, "graphview") == 0;
    const bool soulview = std::strncmp(face, "soulview", 8) == 0;
    const int page = std::strcmp(face, "soulview-portrait") == 0 ? 1 : std::strcmp(face, "soulview-biography") == 0 ? 2 : 0;
    const bool overview = std::strcmp(face, "mapview") == 0 || std::strcmp(face, "macromanager") == 0 || soulview;
    const bool planetview = std::strcmp(face, "planetview") == 0;
    const bool microview = std::strcmp(face, "microview") == 0;
    const bool helpers = std::strcmp(face, "helpers") == 0;
    IndexedImage panel;
    const bool drawn = helpers     ? DrawHelpersBitmap(kHelpersFaceBitmap, &panel)
                       : planetview  ? DrawPlanetviewBitmap(kPlanetviewBitmap, &panel)
                       : microview ? DrawMicroviewBitmap(kMicroviewFaceBitmap, &panel)
                       : graphview ? DrawGraphBitmap(kGraphviewBitmap, &panel)
                       : soulview ? DrawSoulviewBitmap(kSoulviewBitmap, &panel)
                       : overview ? DrawOverviewBitmap(face[1] == 'a' && face[2] == 'p' ? kMapviewBitmap
                                                                                        : kMacromanagerBitmap,
                                                        &panel)
                                  : DrawPanelBitmap(kPanelBitmap, &panel);
    if (!drawn) return Fail("no bitmap to look for");
    Rgb colours[kPaletteSize];
    BuildPaletteColours(colours);
    // The pixels to compare.
    std::vector<uint8_t> compare(size_t(panel.width) * size_t(panel.height),
                                 graphview || overview || planetview || microview || helpers ? 0 : 1);
    auto mark = [&](int x1, int y1, int x2, int y2, uint8_t on) {
        for (int y = y1; y <= y2 && y < panel.height; ++y) {
            for (int x = x1; x <= x2 && x < panel.width; ++x) compare[size_t(y) * size_t(panel.width) + size_t(x)] = on;
        }
    };
    long searchWidth = 40, searchHeight = 60;
    if (helpers) {
        // Below the title strip, all but the two panels and the speech
        // strip, where the advisors and the buttons stand.
        mark(0, 15, panel.width - 1, panel.height - 1, 1);
        mark(14, 14, 154, 139, 0);
        mark(161, 14, 300, 139, 0);
        // (a lesson clears the strip 288 wide, to x 301).
        mark(14, 145, 301, 214, 0);
        searchWidth = 640 - panel.width;
        searchHeight = 480 - panel.height;
    } else if (planetview) {
        // The left frame down to the bottom, and the strip below the lower
        // area; the rest may lie past the screen's right edge.
        // (the lower area's texts begin at x 6).
        mark(0, 15, 5, panel.height - 1, 1);
        mark(0, 331, 399, panel.height - 1, 1);
        searchWidth = 640 - 400;
        searchHeight = 480 - panel.height;
    } else if (microview) {
        // The sides beside the page and the button column, down to the
        // filler row.
        mark(0, 15, 12, 195, 1);
        mark(276, 15, panel.width - 1, 195, 1);
        searchWidth = 640 - panel.width;
        searchHeight = 480 - 196;
    } else if (overview) {
        // The frame below the title strip: left, right and bottom.
        mark(0, 15, 4, panel.height - 1, 1);
        mark(panel.width - 5, 15, panel.width - 1, panel.height - 1, 1);
        mark(0, panel.height - 5, panel.width - 1, panel.height - 1, 1);
        searchWidth = 640 - panel.width;
        searchHeight = 480 - panel.height;
        // The page buttons, the shown page's pressed (the right frame).
        for (int b = 0; b < 2 && page != 0; ++b) {
            IndexedImage button;
            if (!DrawSoulviewBitmap(b == 0 ? kSoulviewPortraitButton : kSoulviewBiographyButton, &button)) continue;
            const int fw = button.width / 2, bx = 176 + (24 - fw) / 2, by = b == 0 ? 18 : 18 + button.height + 5;
            const int frame = page == b + 1 ? 1 : 0;
            for (int y = 0; y < button.height; ++y) {
                for (int x = 0; x < fw; ++x) {
                    panel.pixels[size_t(by + y) * size_t(panel.width) + size_t(bx + x)] =
                        button.pixels[size_t(y) * size_t(button.width) + size_t(frame * fw + x)];
                }
            }
            mark(bx, by, bx + fw - 1, by + button.height - 1, 1);
        }
    } else if (graphview) {
        // Below the title strip: the left and right frame, the bottom frame
        // and the lower panel left of the pair buttons.
        mark(0, 15, 12, panel.height - 1, 1);
        mark(panel.width - 5, 15, panel.width - 1, panel.height - 1, 1);
        mark(0, panel.height - 6, panel.width - 1, panel.height - 1, 1);
        mark(13, 216, 190, 303, 1);
        searchWidth = 640 - panel.width;
        searchHeight = 480 - panel.height;
    } else {
        // Neither under a button nor in a status box.
        for (int id = 1; id <= kPanelButtonCount; ++id) {
            int x = 0, y = 0, bw = 0, bh = 0;
            PanelButtonCorner(id, &x, &y);
            PanelButtonFrameSize(id, &bw, &bh);
            mark(x, y, x + bw - 1, y + bh - 1, 0);
        }
        for (const auto& box : kPanelStatusBoxes) mark(box[0], box[1], box[2], box[3], 0);
    }

    long total = 0;
    for (uint8_t on : compare) total += on;
    // A place with more misses than a good match may have is left early.
    const long allowedMisses = total / 100;
    long bestX = -1, bestY = -1, bestMatch = -1, bestMisses = total + 1, compared = total;
    // The main window's lower scroll bar covers the screen's last rows: a
    // window the cascade put low (the Macromanager and the Planetview below
    // the advisors' window) is compared above it.
    const long visibleBottom = 480 - 26;
    for (long py = 0; py <= searchHeight; ++py) {
        for (long px = 0; px <= searchWidth; ++px) {
            long match = 0, misses = 0, considered = 0;
            for (int y = 0; y < panel.height && misses <= allowedMisses; ++y) {
                if (py + y >= visibleBottom) break;
                for (int x = 0; x < panel.width; ++x) {
                    if (!compare[size_t(y) * size_t(panel.width) + size_t(x)]) continue;
                    int r, g, b;
                    screen(px + x, py + y, &r, &g, &b);
                    const Rgb& c = colours[panel.pixels[size_t(y) * size_t(panel.width) + size_t(x)]];
                    ++considered;
                    if (Near(r, c.r) && Near(g, c.g) && Near(b, c.b)) ++match;
                    else ++misses;
                }
            }
            // The fewest misses win (where rows are cut, the most matches
            // alone would prefer a place that compares more rows).
            if (misses <= allowedMisses && considered * 2 > total &&
                (misses < bestMisses || (misses == bestMisses && match > bestMatch))) {
                bestMatch = match;
                bestMisses = misses;
                bestX = px;
                bestY = py;
                compared = considered;
            }
        }
    }
    std::printf("%s at (%ld, %ld): %ld of %ld pixels match\n", face, bestX, bestY,
                bestMatch, compared);
    if (bestMatch * 100 < compared * 99) return 1;
    if (helpers && argc > 7) {
        // Each panel against an earlier screenshot: how many of its pixels
        // changed (the advisors breathe, blink and gesture).
        std::ifstream earlierIn(argv[7], std::ios::binary);
        const std::vector<uint8_t> e((std::istreambuf_iterator<char>(earlierIn)), std::istreambuf_iterator<char>());
        if (e.size() != d.size()) return Fail("the earlier screenshot differs in size");
        const long panels[2][4] = {{14, 14, 154, 139}, {161, 14, 300, 139}};
        long moved[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            for (long y = panels[k][1]; y <= panels[k][3]; ++y) {
                for (long x = panels[k][0]; x <= panels[k][2]; ++x) {
                    const size_t at =
                        size_t(pixels + uint64_t(y0 + (bestY + y) * scale) * bytesPerLine + uint64_t(x0 + (bestX + x) * scale) * 4);
                    moved[k] += d[at] != e[at] || d[at + 1] != e[at + 1] || d[at + 2] != e[at + 2];
                }
            }
        }
        // The speech strip below them: the subtitles the advisors speak.
        long spoke = 0;
        for (long y = 145; y <= 214; ++y) {
            for (long x = 14; x <= 301; ++x) {
                const size_t at =
                    size_t(pixels + uint64_t(y0 + (bestY + y) * scale) * bytesPerLine + uint64_t(x0 + (bestX + x) * scale) * 4);
                spoke += d[at] != e[at] || d[at + 1] != e[at + 1] || d[at + 2] != e[at + 2];
            }
        }
        std::printf("helpers: morgrub moved %ld ilvane moved %ld\n", moved[0], moved[1]);
        std::printf("helpers: speech strip changed %ld\n", spoke);
    }
    if (planetview) {
        // The front globe is drawn over the starry well: most of its disc
        // differs from the face.
        long disc = 0, globe = 0;
        for (int y = 31; y <= 200; ++y) {
            for (int x = 17; x <= 186; ++x) {
                if ((x - 102) * (x - 102) + (y - 116) * (y - 116) > 80 * 80) continue;
                ++disc;
                int r, g, b;
                screen(bestX + x, bestY + y, &r, &g, &b);
                const Rgb& c = colours[panel.pixels[size_t(y) * size_t(panel.width) + size_t(x)]];
                globe += !(Near(r, c.r) && Near(g, c.g) && Near(b, c.b));
            }
        }
        std::printf("planetview: %ld of %ld pixels of the front disc show the globe\n", globe, disc);
        if (globe * 2 < disc) return 1;
    }
    return 0;
}
