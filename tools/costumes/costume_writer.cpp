/*
 * Serialises a CostumeSpec into a container of tagged chunks, each an ASCII tag followed by a
 * big-endian size that counts its own 8 header bytes. WriteCostume validates the palette, builds
 * the sequence table, cel offsets, records and RLE pixels, then emits the chunks in a fixed order.
 * StreamBuilder encodes the command streams that the table's limb records point into.
 */
#include "tools/costumes/costume_writer.h"

#include <algorithm>

namespace {

// The colour takes the high bits of a run byte and the count takes the low bits. 32 colours give
// shift 3 and counts up to 7, 64 give shift 2 and counts up to 3, and any other count gives shift
// 4 and counts up to 15.
void RunShape(uint32_t colourCount, int* shift, int* mask) {
    *shift = colourCount == 32 ? 3 : colourCount == 64 ? 2 : 4;
    *mask = colourCount == 32 ? 7 : colourCount == 64 ? 3 : 15;
}

void PutTag(Bytes* out, const char* tag) { PutBytes(out, reinterpret_cast<const uint8_t*>(tag), 4); }

void PutBE32(Bytes* out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(uint8_t(v >> shift));
}

void Chunk(Bytes* out, const char* tag, const Bytes& data) {
    PutTag(out, tag);
    PutBE32(out, uint32_t(data.size() + 8));
    PutBytes(out, data.data(), data.size());
}

}  // namespace

Bytes EncodeCelRle(const CostumeCel& cel, uint32_t colourCount) {
    int shift = 0, mask = 0;
    RunShape(colourCount, &shift, &mask);
    Bytes out;
    int colour = -1, run = 0;
    const auto flush = [&] {
        if (run == 0) return;
        // A short run fits in one byte. A longer one writes the colour with a zero count and then
        // the count in the next byte, which the cap at 255 keeps within a byte; with 32 colours,
        // colour 5 for 3 pixels is 43, and for 20 pixels it is 40 then 20.
        if (run <= mask) {
            PutU8(&out, uint32_t(colour << shift | run));
        } else {
            PutU8(&out, uint32_t(colour << shift));
            PutU8(&out, uint32_t(run));
        }
        run = 0;
    };
    // Pixels are read column by column, top to bottom, so a run can continue down a column and
    // into the next one.
    for (int x = 0; x < cel.width; ++x)
        for (int y = 0; y < cel.height; ++y) {
            const int c = cel.pixels[size_t(y) * size_t(cel.width) + size_t(x)];
            if (c != colour || run == 255) {
                flush();
                colour = c;
            }
            ++run;
        }
    flush();
    return out;
}

int WriteCostume(const CostumeSpec& spec, Bytes* out, std::string* error) {
    const uint32_t n = uint32_t(spec.palette.size());
    int shift = 0, mask = 0;
    RunShape(n, &shift, &mask);
    if (n == 0 || n > 256 || (!spec.colours.empty() && spec.colours.size() != n)) {
        *error = "the palette and its colours do not match";
        return -1;
    }
    Bytes header;
    for (uint32_t v : {0u, uint32_t(spec.flags), uint32_t(spec.entryCount), 0u, uint32_t(spec.codec)}) PutU16(&header, v);
    Bytes colours;
    for (const CostumeColour& c : spec.colours) {
        PutU8(&colours, c.r);
        PutU8(&colours, c.g);
        PutU8(&colours, c.b);
    }
    // The sequence table: the offsets, then each entry once.
    Bytes table(size_t(spec.entryCount) * 2, 0);
    for (const CostumeEntry& e : spec.entries) {
        if (table.size() > 0xFFFF) {
            *error = "the sequence table passes 64 KB";
            return -1;
        }
        for (uint32_t index : e.indexes) {
            if (index >= spec.entryCount) {
                *error = "entry " + std::to_string(index) + " beyond the entry count";
                return -1;
            }
            table[2 * index] = uint8_t(table.size());
            table[2 * index + 1] = uint8_t(table.size() >> 8);
        }
        std::vector<CostumeLimbRecord> limbs = e.limbs;
        std::sort(limbs.begin(), limbs.end(), [](const auto& a, const auto& b) { return a.limb < b.limb; });
        uint32_t limbMask = 0;
        // Limb 0 is bit 15, so limbs 1, 2 and 4 give 0x6800. Sorting keeps the records in the same
        // order as the bits.
        for (const CostumeLimbRecord& l : limbs) limbMask |= 1u << (15 - l.limb);
        PutU16(&table, limbMask);
        for (const CostumeLimbRecord& l : limbs) {
            PutU8(&table, l.type);
            // Types 1, 4 and 5 carry no stream range.
            if (l.type == 1 || l.type == 4 || l.type == 5) continue;
            // start + length must stay below the stream size, since the length reaches the last
            // value rather than past it.
            if (uint32_t(l.start) + l.length >= spec.streams.size()) {
                *error = "a limb's stream leaves CXSQ";
                return -1;
            }
            PutU16(&table, l.start);
            PutU16(&table, l.length);
        }
    }
    Bytes offsets, records, pixels;
    for (const CostumeCel& cel : spec.cels) {
        if (cel.pixels.size() != size_t(cel.width) * size_t(cel.height)) {
            *error = "a cel's pixels do not fill it";
            return -1;
        }
        // Every colour must fit both the palette and the shifted colour field of a run byte.
        for (uint8_t c : cel.pixels)
            if (c >= n || c >= (256 >> shift)) {
                *error = "a cel's colour beyond the palette";
                return -1;
            }
        // Record offsets are 16 bits, and each record is six 16-bit values, 12 bytes in all.
        if (records.size() > 0xFFFF - 12) {
            *error = "the cel records pass 64 KB";
            return -1;
        }
        PutU32(&offsets, uint32_t(pixels.size()));
        PutU16(&offsets, uint32_t(records.size()));
        for (int v : {cel.width, cel.height, cel.xOffset, cel.yOffset, cel.xMove, cel.yMove}) PutU16(&records, uint32_t(v));
        const Bytes rle = EncodeCelRle(cel, n);
        PutBytes(&pixels, rle.data(), rle.size());
    }
    Bytes jumps;
    for (uint16_t j : spec.jumps) PutU16(&jumps, j);
    Bytes inner;
    Chunk(&inner, "CXHD", header);
    Chunk(&inner, "CXPL", Bytes(spec.palette.begin(), spec.palette.end()));
    if (!colours.empty()) Chunk(&inner, "RGBS", colours);
    Chunk(&inner, "CXCH", table);
    Chunk(&inner, "CXSQ", spec.streams);
    Chunk(&inner, "CXOF", offsets);
    Chunk(&inner, "CXCI", records);
    Chunk(&inner, "CXCD", pixels);
    if (!jumps.empty()) Chunk(&inner, "CXFO", jumps);
    out->clear();
    // The outer tag comes from spec.container, and its size covers all chunks plus its own 8
    // bytes.
    PutBytes(out, reinterpret_cast<const uint8_t*>(spec.container), 4);
    PutBE32(out, uint32_t(inner.size() + 8));
    PutBytes(out, inner.data(), inner.size());
    return 0;
}

void StreamBuilder::Cel(uint32_t cel) {
    // Cel numbers below 0x80 take one byte. Larger ones set the high bit and carry 12 bits across
    // two bytes, so 300 becomes 0x81 0x2C.
    if (cel < 0x80) {
        PutU8(bytes, cel);
    } else {
        PutU8(bytes, 0x80 | ((cel >> 8) & 0x0F));
        PutU8(bytes, cel & 0xFF);
    }
}

void StreamBuilder::Command(uint16_t command) {
    // Commands are written high byte first, so 0xC040 becomes 0xC0 then 0x40.
    PutU8(bytes, command >> 8);
    PutU8(bytes, command & 0xFF);
}

void StreamBuilder::SetVar(int var, int value) {
    Command(0xC010);
    Word(value);
    Byte(uint8_t(var));
}

void StreamBuilder::AddVar(int var, int value) {
    Command(0xC040);
    Word(value);
    Byte(uint8_t(var));
}

void StreamBuilder::JumpTo(uint16_t target) {
    Command(0xC030);
    Word(target);
}

// JumpIf lays out the command, the target, the variable and then the compared value, while the
// other commands put their values before the variable.
void StreamBuilder::JumpIf(uint16_t command, uint16_t target, int var, int value) {
    Command(command);
    Word(target);
    Byte(uint8_t(var));
    Word(value);
}

void StreamBuilder::Random(int var, int lo, int hi) {
    Command(0xC082);
    Word(lo);
    Word(hi);
    Byte(uint8_t(var));
}
