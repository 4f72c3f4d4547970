#include "view/tile_sets.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/files/file.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "sim/numbers/random.h"
#include "view/tile_images.h"
#include "view/tile_slice_key.h"

// Off the view reset list: the slots own heap blocks that FreeTileSets gives
// back, and this list also runs mid-start (the control panel's failure)
// with the sets loaded. TsInitialize empties every slot at each load; on a
// second start the heap the blocks came from has started afresh.
TileSetSlot TileSetSlots[TileSetSlotCount];

// Off the view reset list: tables TsInitialize builds at each load, before
// anything draws; zeroing them mid-start would blank the highlight and the
// cross-fade of the sets still loaded.
uint8_t ColourShiftUp[256];
uint8_t ColourShiftDown[256];
uint32_t StippleWords[StippleWordCount];

uint32_t StippleCursor = 1;

namespace {

constexpr uint32_t SignatureTile = 0x454C4954;   // "TILE"
constexpr uint32_t SignatureTset = 0x54455354;   // "TSET"
constexpr int ShiftFirst = 32, ShiftLast = 175, ShiftStep = 10, ShiftBand = 144;

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// What the check of one distinct slice found.
struct SliceFacts {
    int widest;    // pixels of its widest row
    int largest;   // its largest pixel byte, -1 when it has none
};

// One format-1 slice of `rows` rows at block offset `at`: every row's run
// codes lie inside its length byte's span and inside the block. The bytes it
// reads (every row's length byte and codes) are taken from `budget`; false
// when they do not fit.
bool CheckSlice(const uint8_t* block, uint32_t size, uint64_t at, int rows, uint64_t* budget, SliceFacts* facts) {
    facts->widest = 0;
    facts->largest = -1;
    for (int row = 0; row < rows; ++row) {
        if (at >= size) return false;
        const uint64_t end = at + 1 + block[at];
        if (end > size || end - at > *budget) return false;
        *budget -= end - at;
        uint64_t p = at + 1;
        int pixels = 0;
        while (p < end) {
            const uint8_t code = block[p++];
            const int n = code & 63;
            const int kind = code & 192;
            pixels += n;
            if (kind == 64) {
                if (p + n > end) return false;
                for (int i = 0; i < n; ++i) {
                    if (block[p + i] > facts->largest) facts->largest = block[p + i];
                }
                p += n;
            } else if (kind == 128) {
                if (p + 1 > end) return false;
                if (block[p] > facts->largest) facts->largest = block[p];
                p += 1;
            } else if (kind != 0) {
                return false;
            }
        }
        if (pixels > facts->widest) facts->widest = pixels;
        at = end;
    }
    return true;
}

// The check of a whole block. Entries may share bytes: several offsets may
// name one entry and several slices the same rows. Each distinct entry and
// each distinct slice (view/tile_slice_key.h) is checked once, and the
// distinct entries' headers and slices' rows together may take no more bytes
// than the block holds, so that neither this check nor the decoding that
// follows can be made to do more work than the block describes.
class BlockCheck {
public:
    BlockCheck(const uint8_t* block, uint32_t size) : block_(block), size_(size), budget_(size) {}

    bool Run() {
        if (size_ < 8) return false;
        const uint32_t count = Read16(block_);
        if (count == 0) return false;   // a set without a single picture is no set
        const uint64_t entries = 8 + 4ull * count;
        if (entries > size_) return false;
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t at = entries + Read32(block_ + 8 + 4 * i);
            if (at > size_) return false;
            if (!entries_.insert(static_cast<uint32_t>(at)).second) continue;   // checked already
            if (!Entry(at)) return false;
        }
        return true;
    }

private:
    bool Entry(uint64_t at) {
        if (at + TileEntryHeaderSize > size_) return false;
        const uint8_t* e = block_ + at;
        const int height = Read16(e + 20);
        const int format = e[24];
        const int slices = e[25];
        const int side = e[26];
        const uint64_t data = at + TileEntryHeaderSize + 4u * slices;
        if (data > size_ || data - at > budget_) return false;
        budget_ -= data - at;   // overlapping entries each pay for their own header
        for (int s = 1; s <= slices; ++s) {
            const uint64_t offset = data + Read32(e + TileEntryHeaderSize + 4 * (s - 1));
            if (offset > size_) return false;
            if (format != 1) continue;   // drawn as nothing, so never decoded
            SliceFacts facts;
            const SliceKey key = {static_cast<uint32_t>(offset), static_cast<uint32_t>(data),
                                  static_cast<uint16_t>(height)};
            const auto known = slices_.find(key);
            if (known != slices_.end()) {
                facts = known->second;
            } else {
                if (!CheckSlice(block_, size_, offset, height, &budget_, &facts)) return false;
                slices_.emplace(key, facts);
            }
            const int width = s == side ? TileFullWidth : TileHalfWidth;
            if (facts.widest > width) return false;
            // Every pixel byte indexes the colour map at the start of the data area.
            if (facts.largest >= 0 && data + static_cast<uint64_t>(facts.largest) >= size_) return false;
        }
        return true;
    }

    const uint8_t* block_;
    uint32_t size_;
    uint64_t budget_;   // bytes the distinct slices may still read
    std::unordered_set<uint32_t> entries_;
    std::unordered_map<SliceKey, SliceFacts, SliceKeyHash> slices_;
};

bool CheckBlock(const uint8_t* block, uint32_t size) { return BlockCheck(block, size).Run(); }

// Entry `index` (0-based) of set `set`, or null.
const uint8_t* EntryOf(int set, int index) {
    if (set < 0 || set >= TileSetSlotCount) return nullptr;
    const TileSetSlot& slot = TileSetSlots[set];
    if (slot.block == nullptr || index < 0 || static_cast<uint32_t>(index) >= slot.count) return nullptr;
    return slot.table + 4ull * slot.count + Read32(slot.table + 4 * index);
}

// The same for the accessors by index, which never answer for set 0.
const uint8_t* EntryAt(int set, int index) { return set == 0 ? nullptr : EntryOf(set, index); }

// Text `which` (0 name, 1 description) of an entry: "" unless it ends inside
// the block.
const char* EntryText(int set, int index, int which) {
    const uint8_t* e = EntryAt(set, index);
    if (e == nullptr) return "";
    const TileSetSlot& slot = TileSetSlots[set];
    const uint64_t at = static_cast<uint64_t>(e - slot.block) + TileEntryHeaderSize + Read32(e + 4 + 4 * which);
    if (at >= slot.size) return "";
    const void* end = std::memchr(slot.block + at, 0, slot.size - at);
    return end != nullptr ? reinterpret_cast<const char*>(slot.block + at) : "";
}

}  // namespace

int TsInitialize() {
    for (int slot = 0; slot < TileSetSlotCount; ++slot) {
        TileImagesFree(slot);
        TileSetSlots[slot] = {};
    }
    for (int c = 0; c < 256; ++c) {
        ColourShiftUp[c] = static_cast<uint8_t>(c);
        ColourShiftDown[c] = static_cast<uint8_t>(c);
    }
    for (int c = ShiftFirst; c <= ShiftLast; ++c) {
        int up = c + ShiftStep;
        if (up > ShiftLast) up -= ShiftBand;
        int down = c - ShiftStep;
        if (down < ShiftFirst) down += ShiftBand;
        ColourShiftUp[c] = static_cast<uint8_t>(up);
        ColourShiftDown[c] = static_cast<uint8_t>(down);
    }
    for (uint32_t& word : StippleWords) {
        const uint32_t high = static_cast<uint32_t>(RandomRange(1, 32767));
        const uint32_t low = static_cast<uint32_t>(RandomRange(1, 32767));
        word = (high << 16) + low;
    }
    StippleCursor = 1;
    return 0;
}

int TsLoadTileSet(uint32_t id, int slot) {
    if (slot < 0 || slot >= TileSetSlotCount || TileSetSlots[slot].block != nullptr) return -1;
    // Asking for a resource the file does not hold would end the program.
    if (RcLookupLocal(id) == 0 && RcLookupCd(id) == 0) return -1;
    const uint32_t available = RcGetResourceSize(id);
    if (available < 8) return -1;
    FileHandle file = RcOpenResource(id);
    if (file == nullptr) return -1;
    uint8_t header[8];
    if (FiRead(header, 4, file) != 4) {
        RcCloseResource(file);
        return -1;
    }
    const uint32_t signature = Read32(header);
    if (signature != SignatureTile) {
        RcCloseResource(file);
        if (signature == SignatureTset || signature == 0) return -1;
        return static_cast<int>(signature);
    }
    if (FiRead(header + 4, 4, file) != 4) {
        RcCloseResource(file);
        return -1;
    }
    const uint32_t size = Read32(header + 4);
    if (size < 8 || size > available - 8) {
        RcCloseResource(file);
        return -1;
    }
    uint8_t* block = static_cast<uint8_t*>(HeMalloc(size));
    if (block == nullptr) {
        RcCloseResource(file);
        return -1;
    }
    const uint32_t read = FiRead(block, size, file);
    RcCloseResource(file);
    if (read != size || !CheckBlock(block, size)) {
        HeFree(block);
        return -1;
    }
    TileSetSlots[slot] = {block, block + 8, Read16(block), size};
    if (!TileImagesBuild(slot)) {
        HeFree(block);
        TileSetSlots[slot] = {};
        return -1;
    }
    return 0;
}

int TsFreeTileSet(int slot) {
    if (slot < 0 || slot >= TileSetSlotCount) return 0;
    if (TileSetSlots[slot].block != nullptr) HeFree(TileSetSlots[slot].block);
    TileImagesFree(slot);
    TileSetSlots[slot] = {};
    return 0;
}

int TsShutdown() {
    for (int slot = 0; slot < TileSetSlotCount; ++slot) TsFreeTileSet(slot);
    return 0;
}

int TsGetTileHeight(int set, int index) {
    const uint8_t* e = EntryAt(set, index);
    return e != nullptr ? Read16(e + 20) : 0;
}

const char* TsGetTileName(int set, int index) { return EntryText(set, index, 0); }
const char* TsGetTileText(int set, int index) { return EntryText(set, index, 1); }

bool TsGetEntry(int set, int tile, TileEntryInfo* out) {
    // The renderer may draw from slot 0 too; only the accessors above refuse it.
    const uint8_t* e = EntryOf(set, tile - 1);
    if (e == nullptr) return false;
    out->entry = e;
    out->height = Read16(e + 20);
    out->anchor = Read16(e + 22);
    out->format = e[24];
    out->sliceCount = e[25];
    out->side = e[26];
    out->colourMap = e + TileEntryHeaderSize + 4 * out->sliceCount;
    return true;
}

const uint8_t* TsSliceData(const TileEntryInfo& info, int slice) {
    if (slice < 1 || slice > info.sliceCount) return nullptr;
    return info.colourMap + Read32(info.entry + TileEntryHeaderSize + 4 * (slice - 1));
}
