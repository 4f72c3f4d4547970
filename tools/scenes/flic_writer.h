// The FLIC encoder of the resource builder: the published Autodesk formats
// FLI (0xAF11) and FLC (0xAF12) as the game's player reads them.
//
// A movie is a list of 8-bit frames of one size. The encoder writes the
// first frame as BYTE_RUN (or FLI_COPY when that is smaller, BLACK when the
// frame is all colour 0) with the palette ahead of it (COLOR_256 in an FLC,
// COLOR_64 in an FLI: one packet from colour 0 covering 256 colours), and
// every later frame as the smallest of a delta from the frame before
// (DELTA_FLC in an FLC, DELTA_FLI in an FLI), BYTE_RUN and FLI_COPY; a frame
// equal to the one before has no chunks, one all of colour 0 is BLACK.
//
// The chunk builders are exposed so that tests can make frames of any one
// chunk type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/le_bytes.h"
#include "tools/palette/palette_plan.h"

enum class FlicFormat { Fli, Flc };

enum : uint16_t {
    kFlicTypeFli = 0xAF11,
    kFlicTypeFlc = 0xAF12,
    kFlicFrameType = 0xF1FA,
    kFlicColor256 = 4,
    kFlicDeltaFlc = 7,
    kFlicColor64 = 11,
    kFlicDeltaFli = 12,
    kFlicBlack = 13,
    kFlicByteRun = 15,
    kFlicCopy = 16,
};
constexpr uint32_t kFlicHeaderSize = 128;
constexpr uint32_t kFlicFrameHeaderSize = 16;
// The largest frame (chunk data after the frame header) the player reads
// from the file.
constexpr uint32_t kFlicFrameDataLimit = 51000;

struct FlicMovie {
    FlicFormat format = FlicFormat::Flc;
    int width = 0, height = 0;
    uint32_t delay = 0;   // FLC: milliseconds; FLI: 1/70 s
    std::vector<std::vector<uint8_t>> frames;   // width x height indices each, top row first
    Rgb colours[256] = {};                      // the palette chunk's colours
};

// One chunk: size (with its 6-byte header, padded to even), type, data.
Bytes FlicChunk(uint16_t type, const Bytes& data);
// Chunk data of each type (no header).
Bytes FlicByteRunData(const uint8_t* pixels, int width, int height);
Bytes FlicCopyData(const uint8_t* pixels, int width, int height);
// false when the frames are equal (nothing to write) or, for DELTA_FLI, when a
// line needs more than 255 packets.
bool FlicDeltaFlcData(const uint8_t* previous, const uint8_t* pixels, int width, int height, Bytes* out);
bool FlicDeltaFliData(const uint8_t* previous, const uint8_t* pixels, int width, int height, Bytes* out);
// One packet from colour 0 covering 256 colours; six-bit components for COLOR_64.
Bytes FlicColourData(const Rgb colours[256], bool sixBit);

// A frame record of the chunks, and a whole animation of frame records.
Bytes FlicFrameRecord(const std::vector<Bytes>& chunks);
Bytes FlicAssemble(FlicFormat format, int width, int height, uint32_t delay, const std::vector<Bytes>& frameRecords);

// The whole animation, chunk types chosen as above. 0, or -1 with a reason
// (no frames, a frame of the wrong size, a size the header cannot hold).
int FlicEncode(const FlicMovie& movie, Bytes* out, std::string* error);

// The chunk data size of every frame record of an encoded animation (what the
// player's file mode reads into its frame buffer); false when the records do
// not parse.
bool FlicFrameDataSizes(const Bytes& flic, std::vector<uint32_t>* sizes);
