// 8-bit BMP resources read into surfaces: a 14-byte file header, a 40-byte
// information header, the colour table {blue, green, red, reserved} and the
// pixel rows bottom row first, each brought up to a multiple of 4 bytes.
#include <cstring>

#include "platform/app/sysbox.h"
#include "platform/base/byte_order.h"
#include "platform/display/display.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"

namespace {

constexpr const char* Title = "HILEVEL ERROR RcLoadBMPResource";
constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;

// Ends the program with the loader's fatal box; the file is closed first.
void Refuse(FileHandle file, const char* format, uint32_t id, long long a = 0, long long b = 0) {
    RcCloseResource(file);
    FatalError(Title, format, 1, int(id), a, b);
}

}  // namespace

// Checks every header field against the resource's size before building anything, then reads the
// optional palette and the rows. Failures to open are boxed by RcOpenResource itself, and this
// function never returns a partly filled surface.
Surface* RcLoadBMPResource(uint32_t id, uint8_t** palette) {
    FileHandle file = RcOpenResource(id);
    if (!file) {
        FatalError(Title, "Unable to open resource ID %d", 1, int(id));
        return nullptr;
    }
    // The resource's byte count; the layout check below compares the file's claims against it.
    uint32_t size = RcGetResourceSize(id);

    uint8_t fileHeader[FileHeaderSize];
    uint8_t info[InfoHeaderSize];
    if (size < FileHeaderSize + InfoHeaderSize) {
        Refuse(file, "Resource ID %d is not a BMP file.\n", id);
        return nullptr;
    }
    FiRead(fileHeader, FileHeaderSize, file);
    // 0x4D42 is the BMP signature "BM" read as a little-endian word.
    if (ReadLe16(fileHeader) != 0x4D42) {
        Refuse(file, "Resource ID %d is not a BMP file.\n", id);
        return nullptr;
    }
    FiRead(info, InfoHeaderSize, file);
    // Offset 14 of the information header is its bits-per-pixel field.
    if (ReadLe16(info + 14) != 8) {
        RcCloseResource(file);
        FatalError(Title, "Bitmap is not a 256 color image.\n", 1);
        return nullptr;
    }
    // Offsets 4, 8, 16 and 32 hold width, height, compression and colours used. A negative
    // (top-down) height is refused below, so rows are always read bottom first.
    int32_t width = int32_t(ReadLe32(info + 4));
    int32_t height = int32_t(ReadLe32(info + 8));
    uint32_t compression = ReadLe32(info + 16);
    uint32_t coloursUsed = ReadLe32(info + 32);

    // Everything the file claims is checked before anything is made, so a
    // bad bitmap ends with a clear box rather than a half-read surface.
    if (coloursUsed > 256) {
        Refuse(file, "Bitmap resource ID %d lists %lld colours; at most 256 are allowed.\n", id,
               coloursUsed);
        return nullptr;
    }
    if (compression != 0) {
        Refuse(file, "Bitmap resource ID %d is compressed (method %lld); only plain rows are read.\n",
               id, compression);
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        Refuse(file, "Bitmap resource ID %d has an invalid size (%lld x %lld).\n", id, width, height);
        return nullptr;
    }
    // A colours-used value of 0 means a full 256-entry table.
    uint32_t colours = coloursUsed ? coloursUsed : 256;
    // Rows are padded to a multiple of 4 bytes; a width of 13 gives a stride of 16.
    uint64_t stride = (uint64_t(width) + 3) & ~uint64_t(3);
    // The pixel offset in the file header is not read: the rows are taken to follow the colour
    // table directly. Width 13, height 10 and 256 colours need 14 + 40 + 1024 + 160 = 1238 bytes.
    uint64_t needed = FileHeaderSize + InfoHeaderSize + 4 * uint64_t(colours) + stride * uint64_t(height);
    if (needed > size) {
        Refuse(file, "Bitmap resource ID %d needs %lld bytes but holds only %lld.\n", id,
               (long long)needed, size);
        return nullptr;
    }

    Surface* surface = DiCreateSurface(width, height);
    // A failed surface returns null without a box; the file is still closed.
    if (!surface) {
        RcCloseResource(file);
        return nullptr;
    }

    if (palette) {
        // Always 256 entries of 4 bytes, with the unused entries left zero. Each entry is
        // reordered from blue, green, red to red, green, blue, keeping the reserved byte last.
        uint8_t* entries = static_cast<uint8_t*>(HeMalloc(1024));
        std::memset(entries, 0, 1024);
        for (uint32_t i = 0; i < colours; i++) {
            uint8_t quad[4];
            FiRead(quad, 4, file);
            entries[4 * i + 0] = quad[2];
            entries[4 * i + 1] = quad[1];
            entries[4 * i + 2] = quad[0];
            entries[4 * i + 3] = quad[3];
        }
        *palette = entries;
    } else {
        // Skips the colour table so the file sits at the first row.
        FiSeek(file, int32_t(4 * colours), 1);
    }

    // Copies at most the surface pitch from each file row and skips any padding beyond it, so a
    // narrower pitch never overruns a surface row.
    uint32_t rowBytes = uint32_t(stride) < uint32_t(surface->pitch) ? uint32_t(stride)
                                                                     : uint32_t(surface->pitch);
    // The file's first row is the image's bottom one, so rows fill from height - 1 down to 0.
    for (int32_t row = height - 1; row >= 0; row--) {
        FiRead(surface->pixels + size_t(row) * size_t(surface->pitch), rowBytes, file);
        if (stride > rowBytes)
            FiSeek(file, int32_t(stride - rowBytes), 1);
    }
    RcCloseResource(file);
    return surface;
}

// Another name for the BMP loader, with the same result.
Surface* RcLoadBitmap(uint32_t id, uint8_t** palette) { return RcLoadBMPResource(id, palette); }
