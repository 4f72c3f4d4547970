// Writes costume resources (the game reads them with advisors/costume/):
// the chunks from a plain description, the cels run-length encoded, and a
// builder for the limbs' command streams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/le_bytes.h"

struct CostumeColour {
    uint8_t r, g, b;
};

// One picture: colour indexes row by row (0 transparent), its offset from
// the origin and the move it gives the next limb.
struct CostumeCel {
    int width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xMove = 0, yMove = 0;
    std::vector<uint8_t> pixels;
};

struct CostumeLimbRecord {
    int limb;                 // 0..15
    uint8_t type;             // 1 off, 4 hide, 5 show, else a stream's type
    uint16_t start = 0, length = 0;
};

// A sequence entry: its limb records and the entry indexes that share it.
struct CostumeEntry {
    std::vector<uint32_t> indexes;              // sequence x 4 + facing
    std::vector<CostumeLimbRecord> limbs;
};

struct CostumeSpec {
    char container[4] = {'C', 'O', 'S', 'T'};
    uint16_t flags = 0;
    uint16_t entryCount = 256;
    uint16_t codec = 1;
    std::vector<uint8_t> palette;               // CXPL: one palette index per colour
    std::vector<CostumeColour> colours;         // RGBS; none when empty
    std::vector<CostumeEntry> entries;
    Bytes streams;                              // CXSQ
    std::vector<CostumeCel> cels;
    std::vector<uint16_t> jumps;                // CXFO; none when empty
};

// Column by column, runs of one colour: colour << shift | length, or a
// second byte for the length when it exceeds the mask (or is 0).
Bytes EncodeCelRle(const CostumeCel& cel, uint32_t colourCount);

// The costume's bytes; 0, or -1 with a reason when the description cannot
// be written (a colour beyond the palette, an offset beyond 16 bits ...).
int WriteCostume(const CostumeSpec& spec, Bytes* out, std::string* error);

// Command streams: values of one byte below 0x80, else two bytes
// big-endian (cels from 0x80 carry the high bit); operands little-endian.
struct StreamBuilder {
    Bytes* bytes;
    uint16_t Here() const { return uint16_t(bytes->size()); }
    void Cel(uint32_t cel);
    void Command(uint16_t command);
    void Byte(uint8_t value) { PutU8(bytes, value); }
    void Word(int32_t value) { PutU16(bytes, uint16_t(value)); }
    // The comparison and jump commands, spelt out.
    void SetVar(int var, int value);                         // 0xC010
    void AddVar(int var, int value);                         // 0xC040
    void JumpTo(uint16_t target);                            // 0xC030
    void JumpIf(uint16_t command, uint16_t target, int var, int value);   // 0xC070..0xC075
    void Random(int var, int lo, int hi);                    // 0xC082
    void Nothing() { Command(0xC001); }
};
