/*
 * Builds each font by rendering printable ASCII from a DejaVu face into a fresh FontImage, then
 * setting the header values and redrawing the confusable letters. The special glyphs go in last,
 * so they replace anything rendered or mended at their codes. BuildFontImage resets the image and
 * picks the builder, BuildFontBytes encodes the result, and GenerateFont serves the registry for
 * 500 and 501 only.
 */
#include "tools/fonts/font_resources.h"

#include <utility>
#include <vector>

#include "tools/fonts/font_art.h"
#include "tools/fonts/font_render.h"

namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;

// Game fonts come with text colours the game uses most (26 on 19); callers
// set their own before drawing.
void GameSlots(FontImage* image) {
    image->slots[1] = 26;
    image->slots[2] = 19;
}

int BuildGameFont(FontImage* image, std::string* error) {
    // Ascent 6 plus descent 2 gives cell rows 0..7, the 8 rows the title strip allows.
    const FaceSpec face = {"DejaVuSans.ttf", 8, 6, 2};
    if (RenderFaceGlyphs(face, kFirstPrintable, kLastPrintable, image, error) != 0) return -1;
    image->bitsPerPixel = 2;
    image->lineHeight = kGameFontLineHeight;
    image->emptyStyle = kEmptyBySharedRecord;
    GameSlots(image);
    MendSmallFontLetters(image);
    image->glyphs[8] = GameFontPennySign();
    image->glyphs[0x13] = GameFontHellMark();
    image->glyphs[0x14] = GameFontHeavenMark();
    return 0;
}

int BuildMenuFont(FontImage* image, std::string* error) {
    const FaceSpec face = {"DejaVuSans.ttf", 11, 9, 3};
    if (RenderFaceGlyphs(face, kFirstPrintable, kLastPrintable, image, error) != 0) return -1;
    image->bitsPerPixel = 2;
    image->lineHeight = kMenuFontLineHeight;
    image->emptyStyle = kEmptyBySharedRecord;
    GameSlots(image);
    MendMenuFontLetters(image);
    image->glyphs[1] = MenuFontCheck();
    image->glyphs[3] = MenuFontSubmenuArrow();
    image->glyphs[8] = MenuFontPennySign();
    return 0;
}

// Adds blank columns on the right up to the width.
void WidenTo(FontGlyph* glyph, int width) {
    // Never narrows. Pixels keep their columns, so the glyph stays left-aligned with its x offset
    // unchanged; a 4-wide digit gains two blank columns.
    if (glyph->width >= width) return;
    std::vector<uint8_t> pixels(size_t(width) * size_t(glyph->height), 0);
    for (int y = 0; y < glyph->height; ++y) {
        for (int x = 0; x < glyph->width; ++x) pixels[size_t(y) * size_t(width) + size_t(x)] = glyph->At(x, y);
    }
    glyph->width = width;
    glyph->pixels = std::move(pixels);
}

int BuildBuiltinFont(FontImage* image, std::string* error) {
    const FaceSpec face = {"DejaVuSans.ttf", 8, 6, 2};
    if (RenderFaceGlyphs(face, kFirstPrintable, kLastPrintable, image, error) != 0) return -1;
    // Mending runs before the digits are widened, so any digit it redraws is widened as well.
    MendSmallFontLetters(image);
    // Digits take 6 columns, so that figures line up in columns.
    for (int digit = '0'; digit <= '9'; ++digit) WidenTo(&image->glyphs[digit], 6);
    image->bitsPerPixel = 1;
    image->lineHeight = kBuiltinFontLineHeight;
    // With 1 bit per pixel, offset 0 reads header bytes 21..24 as width 1, height 8 and offsets 0
    // and 1. Its one column of 8 pixels is then byte 25, code 0's offset, which is zero while code
    // 0 has no image.
    image->emptyStyle = kEmptyByOffsetZero;   // the format's empty glyph: one blank column
    image->emptyXOffset = 0;
    image->emptyYOffset = 1;
    const uint8_t slots[kFontColourSlots] = {7, 2, 3, 4, 5, 6, 1, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < kFontColourSlots; ++i) image->slots[i] = slots[i];
    FontGlyph& space = image->glyphs[' '];
    // The rendered space is blank, so PlaceGlyph gave it rows 0..5. It is redrawn 4 columns wide
    // with that same height and y offset.
    space = GlyphFromRows(std::vector<std::string>(size_t(space.height), "...."), 0, space.yOffset);
    for (int code = 0; code < kFontCodes; ++code) {
        FontGlyph special;
        if (BuiltinSpecialGlyph(code, &special)) image->glyphs[code] = special;
    }
    return 0;
}

}  // namespace

int BuildFontImage(uint32_t font, FontImage* image, std::string* error) {
    *image = FontImage();
    switch (font) {
        case kGameFont: return BuildGameFont(image, error);
        case kMenuFont: return BuildMenuFont(image, error);
        case kBuiltinFont: return BuildBuiltinFont(image, error);
        default: *error = "no font " + std::to_string(font); return -1;
    }
}

int BuildFontBytes(uint32_t font, Bytes* out, std::string* error) {
    FontImage image;
    if (BuildFontImage(font, &image, error) != 0) return -1;
    return EncodeFont(image, out, error);
}

int GenerateFont(uint32_t font, Bytes* out) {
    std::string error;
    // The error text is dropped; the registry sees only -1.
    if (font != kGameFont && font != kMenuFont) return -1;
    return BuildFontBytes(font, out, &error);
}

int BuildTextModeFont(FontImage* image, std::string* error) {
    *image = FontImage();
    // 12 + 4 = 16 rows, the cell height; the header values stay at their defaults here.
    const FaceSpec face = {"DejaVuSansMono.ttf", 13, 12, 4};
    if (RenderFaceGlyphs(face, kFirstPrintable, kLastPrintable, image, error) != 0) return -1;
    MendTextModeLetters(image);
    return 0;
}
