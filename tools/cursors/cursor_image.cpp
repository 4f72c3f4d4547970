/*
 * Pixel operations that cursor_art.cpp composes. Each one writes through CursorPlot, so drawings
 * that run past the 32-pixel square are clipped.
 */
#include "tools/cursors/cursor_image.h"

#include <cstdlib>
#include <cstring>

namespace {

// Returns the letter's position in kLetters plus one, so K is 1 and E is 15; '.' and any other
// character give 0. The '\0' test is needed because strchr also finds the terminator.
int InkOf(char c) {
    static const char kLetters[] = "KWLDRGYOTPBNSVE";   // inks 1..15
    const char* at = std::strchr(kLetters, c);
    return at && c != '\0' ? static_cast<int>(at - kLetters) + 1 : 0;
}

}  // namespace

void CursorClear(CursorImage* image) {
    std::memset(image->pixels, 0, sizeof(image->pixels));
    image->hotX = 0;
    image->hotY = 0;
}

void CursorPlot(CursorImage* image, int x, int y, uint8_t ink) {
    if (x < 0 || y < 0 || x >= kCursorSide || y >= kCursorSide) return;
    image->pixels[y][x] = ink & 15;
}

void CursorStamp(CursorImage* image, int x, int y, const char* const* rows, int rowCount) {
    for (int r = 0; r < rowCount; ++r) {
        // Rows end at their terminator and may differ in length. Ink 0 is skipped, so stamped art
        // composes over what is already drawn.
        for (int c = 0; rows[r][c] != '\0'; ++c) {
            int ink = InkOf(rows[r][c]);
            if (ink != 0) CursorPlot(image, x + c, y + r, static_cast<uint8_t>(ink));
        }
    }
}

void CursorFillDiamond(CursorImage* image, int cx, int cy, int halfWidth, int halfHeight, uint8_t ink) {
    for (int dy = -halfHeight; dy <= halfHeight; ++dy) {
        // Integer division tapers the rows: half width 8 and half height 5 give spans 8, 6, 4, 3,
        // 1, 0 from the middle outwards.
        int span = halfWidth * (halfHeight - std::abs(dy)) / halfHeight;
        for (int dx = -span; dx <= span; ++dx) CursorPlot(image, cx + dx, cy + dy, ink);
    }
}

void CursorOutline(CursorImage* image) {
    // Reads from a copy, so pixels blackened in this pass do not spread the edge further. Black
    // neighbours never trigger it, so existing K edges are not thickened.
    CursorImage before = *image;
    for (int y = 0; y < kCursorSide; ++y) {
        for (int x = 0; x < kCursorSide; ++x) {
            if (before.pixels[y][x] != kInkClear) continue;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= kCursorSide || ny >= kCursorSide) continue;
                    uint8_t ink = before.pixels[ny][nx];
                    if (ink != kInkClear && ink != kInkBlack) image->pixels[y][x] = kInkBlack;
                }
            }
        }
    }
}
