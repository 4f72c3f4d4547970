// The font table, the current font, colour slots and metrics.
#include "platform/fonts/font.h"
#include "platform/app/platform_reset.h"

#include <cstdarg>
#include <cstring>
#include <vector>

#include "platform/app/sysbox.h"
#include "platform/base/byte_order.h"
#include "platform/fonts/font_builtin.h"
#include "platform/fonts/font_internal.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"

// FtInitialize sets this from colour slot 1 of the built-in font.
uint8_t FtUnderlineColour = 0;
int32_t FtUnderlineNext = 0;

namespace {

struct FontSlot {
    uint32_t id;      // 0 = free
    uint8_t* data;
};

// FtInitialize puts the built-in font in slot 0; FtLoadFont fills the first free slot.
FontSlot FontTable[FtFontSlots];
uint32_t CurrentFontId = 0;
uint8_t* CurrentFontData = nullptr;
// Off the platform's reset list (it owns memory): FtInitialize rebuilds it.
// The built-in font is used in place like a loaded one (its colour slots
// change), so it runs from a copy that FtInitialize puts back.
std::vector<uint8_t> BuiltinCopy;

// Where a character's glyph record lies, counted from FontOffsetBase.
uint32_t GlyphOffset(const uint8_t* font, int character) {
    // The character is masked to 0..255, so 321 reads the offset of 65. Each entry is a
    // little-endian 32-bit offset.
    return ReadLe32(font + FontOffsetsAt + 4 * (character & 0xFF));
}

// Every glyph record, the empty glyph included, must lie within the data.
bool FontIsSound(const uint8_t* data, uint32_t size) {
    if (!data || size < uint32_t(FtHeaderSize)) return false;
    const int bits = data[FontBitsAt];
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return false;
    for (int code = 0; code < 256; ++code) {
        // The sums are 64-bit, so an offset near 4 GB cannot wrap past size. A glyph 10 wide and
        // 12 high at 4 bits needs 480 bits, so 60 bytes after its 4-byte record header.
        const uint64_t record = FontOffsetBase + uint64_t(GlyphOffset(data, code));
        if (record + 4 > size) return false;
        const uint64_t pixelBits = uint64_t(data[record]) * data[record + 1] * uint64_t(bits);
        if (record + 4 + (pixelBits + 7) / 8 > size) return false;
    }
    return true;
}

FontSlot* Find(uint32_t id) {
    // Id 0 marks a free slot, so it must never match one.
    if (id == 0) return nullptr;
    for (FontSlot& slot : FontTable) {
        if (slot.id == id) return &slot;
    }
    return nullptr;
}

// The font's data: 0 = the current font; a font not yet in the table is
// loaded; null when it cannot be had.
uint8_t* FontData(uint32_t id) {
    if (id == 0) return CurrentFontData;
    if (FontSlot* slot = Find(id)) return slot->data;
    // A successful load has put the font in a slot, so the search is repeated to find it.
    if (FtLoadFont(id) != 0) return nullptr;
    FontSlot* slot = Find(id);
    return slot ? slot->data : nullptr;
}

int SlotCount(const uint8_t* font) {
    // For the 1, 2, 4 and 8 bits that FontIsSound allows, this gives 1, 2, 8 and 128 slots.
    return 1 << (font[FontBitsAt] - 1);
}

bool IsOneWideControl(int c) {
    return c == 0 || c == 4 || c == 7 || c == 13 || c == 14 || c == 18 || c == 21 || c == 22 || c == 23 ||
           (c >= 26 && c <= 31);
}

}  // namespace

uint8_t* FtCurrentData() {
    return CurrentFontData;
}

FontGlyphView FtGlyph(const uint8_t* font, int character) {
    const uint8_t* record = font + FontOffsetBase + GlyphOffset(font, character);
    // The offsets are signed bytes, so 0xFF reads as -1.
    return FontGlyphView{record[0], record[1], int(int8_t(record[2])), int(int8_t(record[3])), record + 4};
}

// Every slot but the built-in one is emptied. The fresh copy of the built-in data undoes colour
// changes made since the last call.
int FtInitialize() {
    std::memset(FontTable, 0, sizeof FontTable);
    BuiltinCopy.assign(FtBuiltinFontData, FtBuiltinFontData + FtBuiltinFontSize);
    FontTable[0] = FontSlot{FtBuiltinFont, BuiltinCopy.data()};
    CurrentFontId = FtBuiltinFont;
    CurrentFontData = BuiltinCopy.data();
    FtUnderlineColour = CurrentFontData[FontSlotsAt + 1];
    FtUnderlineNext = 0;
    return 0;
}

int FtShutdown() {
    return 0;
}

// 0 when the font is already in the table or now loaded. -1 for id 0, a full table or no data.
int FtLoadFont(uint32_t font) {
    if (font == 0) return -1;
    if (Find(font)) return 0;
    FontSlot* free = nullptr;
    for (FontSlot& slot : FontTable) {
        if (slot.id == 0) {
            free = &slot;
            break;
        }
    }
    if (!free) return -1;
    // A missing resource ends the program in the resource manager.
    const uint32_t size = RcGetResourceSize(font);
    uint8_t* data = static_cast<uint8_t*>(RcLoadResource(font));
    if (!data) return -1;
    if (!FontIsSound(data, size)) {
        HeFree(data);
        FatalError("HILEVEL ERROR FtLoadFont", "Font ID %d is damaged: a glyph lies outside its %u bytes.\n", 1,
                   int(font), unsigned(size));
        return -1;
    }
    *free = FontSlot{font, data};
    return 0;
}

uint32_t FtSelectFont(uint32_t font) {
    // On failure the current font stays and 0 comes back. Otherwise the previous id comes back, so
    // the caller can select it again.
    uint8_t* data = font ? FontData(font) : nullptr;
    if (!data) return 0;
    const uint32_t previous = CurrentFontId;
    CurrentFontId = font;
    CurrentFontData = data;
    return previous;
}

int FtHeight(uint32_t font) {
    const uint8_t* data = FontData(font);
    return data ? data[FontHeightAt] : 0;
}

void FtSetColours(uint32_t font, int first, int count, ...) {
    // Only slots 0..13 can be set this way. First 12 with count 2 is accepted; first 13 with count
    // 2 is refused whole. A value outside 0..255 leaves its slot as it was.
    if (count <= 0 || first < 0 || first > 14 || first + count > 14) return;
    uint8_t* data = FontData(font);
    if (!data) return;
    va_list values;
    va_start(values, count);
    for (int i = 0; i < count; ++i) {
        const int value = va_arg(values, int);
        if (value >= 0 && value <= 255) data[FontSlotsAt + first + i] = uint8_t(value);
    }
    va_end(values);
}

// This returns the font's full slot count even when fewer are copied. A null out asks only for the
// count.
int FtGetColours(uint32_t font, int maximum, uint8_t* out) {
    const uint8_t* data = FontData(font);
    if (!data) return 0;
    const int n = SlotCount(data);
    int copy = maximum < n ? maximum : n;
    if (copy > FtColourSlots) copy = FtColourSlots;   // an 8-bit font names more slots than it has
    for (int i = 0; out && i < copy; ++i) out[i] = data[FontSlotsAt + i];
    return n;
}

void FtSetColourSlots(uint32_t font, int count, const uint8_t* colours) {
    uint8_t* data = FontData(font);
    if (!data || !colours) return;
    // The store is the smallest of count, the font's slots and FtColourSlots; a count of zero or
    // less stores nothing.
    int store = count < SlotCount(data) ? count : SlotCount(data);
    if (store > FtColourSlots) store = FtColourSlots;
    for (int i = 0; i < store; ++i) data[FontSlotsAt + i] = colours[i];
}

int FtCharWidth(int character) {
    const int c = character & 0xFF;
    if (IsOneWideControl(c)) return 1;
    if (c == '\t') return FtTabWidth;
    if (!CurrentFontData) return 0;
    // This is the glyph width alone, without the xOffset that FtTextWidth adds.
    return FtGlyph(CurrentFontData, c).width;
}

int FtTextWidth(const char* text) {
    if (!text || !CurrentFontData) return 0;
    int width = 0;
    for (const char* p = text; *p; ++p) {
        const int c = static_cast<unsigned char>(*p);
        if (c == '\t') {
            width += FtTabWidth;
        } else if (c != '&') {
            const FontGlyphView g = FtGlyph(CurrentFontData, c);
            width += g.width + g.xOffset;
        }
    }
    return width;
}

// Unlike FtTextWidth, tabs and '&' are measured by their glyphs too.
int FtGlyphsWidth(const char* text) {
    if (!text || !CurrentFontData) return 0;
    int width = 0;
    for (const char* p = text; *p; ++p) {
        const FontGlyphView g = FtGlyph(CurrentFontData, static_cast<unsigned char>(*p));
        width += g.width + g.xOffset;
    }
    return width;
}

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(FtUnderlineColour),
    PLATFORM_RECORD(FtUnderlineNext),
    PLATFORM_RECORD(FontTable),
    PLATFORM_RECORD(CurrentFontId),
    PLATFORM_RECORD(CurrentFontData),
};

}  // namespace

const PlatformModuleReset FontStateRecords = PLATFORM_MODULE(Records, "fonts");
