/*
 * Opens a face file with FreeType, sets its pixel size and renders each requested character as a
 * monochrome bitmap. PlaceGlyph crops that bitmap into a FontGlyph placed in a cell of ascent +
 * descent rows. FaceHandle frees the face and then the library on every return path.
 */
#include "tools/fonts/font_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace {

// Owns the library and the face for one rendering pass.
struct FaceHandle {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FaceHandle() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Mono bitmaps hold 8 pixels per byte, leftmost in the top bit, with rows `pitch` bytes apart.
bool InkAt(const FT_Bitmap& bitmap, int x, int y) {
    const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

FontGlyph PlaceGlyph(const FT_GlyphSlot slot, const FaceSpec& spec) {
    const FT_Bitmap& bitmap = slot->bitmap;
    // The advance is in 26.6 fixed point; shifting by 6 gives whole pixels.
    const int advance = int(slot->advance.x >> 6);
    const int left = slot->bitmap_left;
    const int bitmapWidth = int(bitmap.width), bitmapRows = int(bitmap.rows);
    const int cellRows = spec.ascent + spec.descent;

    FontGlyph g;
    g.present = true;
    // Example: bearing 1, advance 5 and a bitmap 3 wide give x offset 0, one blank column and
    // width max(5, 4) = 5. Bearing -1 with advance 5 gives x offset -1 and a width of at least 6.
    g.xOffset = std::min(left, 0);
    const int leftPad = std::max(left, 0);
    g.width = std::max(advance - g.xOffset, leftPad + bitmapWidth);

    // Cell rows that carry ink, after cutting what falls outside the cell.
    const int firstRow = spec.ascent - slot->bitmap_top;
    int top = spec.ascent, bottom = spec.ascent - 1;   // empty: the rows down to the baseline
    for (int r = 0; r < bitmapRows; ++r) {
        const int row = firstRow + r;
        if (row < 0 || row >= cellRows) continue;
        for (int x = 0; x < bitmapWidth; ++x) {
            if (InkAt(bitmap, x, r)) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
                break;
            }
        }
    }
    if (top > bottom) top = 0;   // a blank glyph (the space) spans the rows above the baseline
    // Ink lying wholly below the baseline leaves top at ascent; clamping it pulls the box up to
    // include the baseline row.
    top = std::min(top, spec.ascent - 1);
    g.yOffset = top;
    g.height = bottom - top + 1;
    g.pixels.assign(size_t(g.width) * size_t(g.height), 0);
    for (int r = 0; r < bitmapRows; ++r) {
        const int row = firstRow + r;
        if (row < top || row > bottom) continue;
        for (int x = 0; x < bitmapWidth; ++x) {
            const int column = leftPad + x;
            if (InkAt(bitmap, x, r) && column < g.width) g.pixels[size_t(row - top) * size_t(g.width) + size_t(column)] = 1;
        }
    }
    return g;
}

}  // namespace

// Stops at the first code that cannot be rendered; codes before it are already written into the
// font.
int RenderFaceGlyphs(const FaceSpec& spec, int first, int last, FontImage* font, std::string* error) {
    const std::string path = std::string(VNTRL_FONT_DIR) + "/" + spec.file;
    FaceHandle handle;
    if (FT_Init_FreeType(&handle.library) != 0) {
        *error = "cannot start the font rasteriser";
        return -1;
    }
    if (FT_New_Face(handle.library, path.c_str(), 0, &handle.face) != 0) {
        *error = "cannot open the font face " + path + " (install fonts-dejavu-core)";
        return -1;
    }
    if (FT_Set_Pixel_Sizes(handle.face, 0, FT_UInt(spec.pixelSize)) != 0) {
        *error = "the face " + path + " has no size " + std::to_string(spec.pixelSize);
        return -1;
    }
    for (int code = first; code <= last; ++code) {
        const FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
        // InkAt reads one bit per pixel, so any other pixel mode is refused.
        if (FT_Load_Char(handle.face, FT_ULong(code), flags) != 0 ||
            handle.face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
            *error = "cannot render character " + std::to_string(code) + " of " + path;
            return -1;
        }
        font->glyphs[code] = PlaceGlyph(handle.face->glyph, spec);
    }
    return 0;
}
