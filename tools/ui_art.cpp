#include "tools/ui_art.h"

#include "tools/bmp_writer.h"
#include "tools/palette_plan.h"

void UiStart(IndexedImage* image, int width, int height, uint8_t colour) {
    image->width = width;
    image->height = height;
    image->pixels.assign(size_t(width) * size_t(height), colour);
}

void UiPut(IndexedImage* image, int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= image->width || y >= image->height) return;
    image->pixels[size_t(y) * size_t(image->width) + size_t(x)] = colour;
}

int UiEncodeBitmap(const IndexedImage& image, Bytes* out) {
    Rgb colours[kPaletteSize];
    BuildPaletteColours(colours);
    return BmpEncode(image.pixels.data(), image.width, image.height, colours, kPaletteSize, out);
}
