// The FLIC player: the game's full-motion animations (the front end's, the
// planet disaster report's), stored as resources in the FLI (0xAF11) and FLC
// (0xAF12) formats and decoded frame by frame straight into an 8-bit target.
//
// Two ways of reading: memory mode reads the whole animation at open and
// decodes every frame in place; file mode keeps the resource open and reads
// one frame at a time into the one shared 51,000-byte frame buffer.
//
// Every read is bounded by the animation's real extent (the smaller of the
// header's size and the resource's size), every decoder stops at its chunk's
// end and every pixel written is clipped to the target, so a damaged
// animation ends with a result code and never writes outside the target.
#pragma once

#include <cstdint>

#include "platform/files/file.h"

struct Window;

enum : uint32_t {
    FlicHeaderSize = 128,
    FlicFrameHeaderSize = 16,
    FlicChunkHeaderSize = 6,
    FlicFrameBufferSize = 51000,   // the largest frame file mode reads
    FlicReadPiece = 65535,         // file reads pump the platform after each piece
    FlicMaxDelayMs = 2000,         // a longer frame delay is held to this
};
enum : uint16_t {
    FlicTypeFli = 0xAF11,
    FlicTypeFlc = 0xAF12,
    FlicFrameType = 0xF1FA,
};
// The chunk types the player decodes; all others are skipped by their size.
enum FlicChunkType : uint16_t {
    FlicColor256 = 4,
    FlicDeltaFlc = 7,
    FlicColor64 = 11,
    FlicDeltaFli = 12,
    FlicBlack = 13,
    FlicByteRun = 15,
    FlicCopy = 16,
};
// Result codes. FlicDecodeFrame and FlicPlay give 0, -2 or -4; -3 and -5 (and
// -4 for an animation without frame data) arise in the open, which then
// returns 0.
enum FlicResult {
    FlicOk = 0,
    FlicTooLarge = -2,   // file mode: a frame's chunk data exceeds the frame buffer
    FlicBadType = -3,    // the header is neither FLI nor FLC (or shorter than a header)
    FlicNotFrame = -4,   // the next record is not a whole frame
    FlicNotFound = -5,   // no such resource
};
enum FlicMode : uint8_t { FlicFromFile = 0, FlicFromMemory = 1 };

// Offsets of the header fields the player reads (little-endian).
enum {
    FlicHdrSize = 0,        // 32-bit
    FlicHdrType = 4,        // 16-bit
    FlicHdrFrames = 6,      // 16-bit
    FlicHdrWidth = 8,       // 16-bit
    FlicHdrHeight = 10,     // 16-bit
    FlicHdrDelay = 16,      // 32-bit: ms (FLC); 1/70 s (FLI, made ms at open)
    FlicHdrFrame1 = 80,     // 32-bit offset of frame 1 (FLC; 128 for an FLI)
    FlicHdrFrame2 = 84,     // 32-bit offset of frame 2, the loop frame (FLC)
};

// One open animation, owned by the caller (usually on its stack). A copy
// made by FlicCloneHandle shares its source's memory image.
struct FlicHandle {
    uint8_t header[FlicHeaderSize];   // as read; an FLI's delay and frame-1 offset rewritten
    FileHandle file;                  // file mode: the open resource
    uint32_t dataStart;               // file position of the header's first byte
    uint8_t* image;                   // memory mode: the image this handle owns (null for a copy)
    const uint8_t* readPointer;       // memory mode: the next byte to read
    uint32_t imageSize;
    uint8_t mode;                     // FlicMode
    int32_t frameCounter;             // frames decoded since open, rewind (0) or loop jump (1)
    int32_t x, y;                     // the animation's origin in the target
    uint8_t open;
    // The bounds every read is checked against.
    const uint8_t* imageStart;        // memory mode: the (possibly shared) image
    uint32_t dataEnd;                 // file mode: the position after the animation's last byte
    uint8_t stoppedCycling;           // this handle's palette chunk switched colour cycling off
};

// Where frames are drawn: a window's surface (presented after each frame by
// FlicPlay) or any buffer. The pitch is also the clipping width.
struct FlicTarget {
    Window* window;
    uint8_t* pixels;
    int32_t pitch;
    int32_t height;
    int32_t speedScale;   // 1000 = normal speed; the frame delay is scaled by speedScale / 1000
};

// 1 when the animation is open, 0 otherwise (the handle is then closed).
// Mode 1 reads it into a memory image at once; mode 0 reads frame by frame.
// A frame delay above FlicMaxDelayMs is held to it in the handle's header,
// so that no animation holds a frame for minutes.
int FlicOpenEx(FlicHandle* handle, uint32_t id, int mode);
// The same, giving the result code: 0, or -3, -4 or -5.
int FlicOpen(FlicHandle* handle, uint32_t id, int mode);
// Closes the file, frees an owned image and clears the handle. When it was
// the last open handle holding colour cycling off, cycling is put back as it
// was before the player stopped it. Safe on a closed handle and on a copy.
void FlicCloseHandle(FlicHandle* handle);
// Memory mode only: the copy takes every field of the source but owns no
// image. The source must outlive its copies.
void FlicCloneHandle(FlicHandle* copy, const FlicHandle* source);
// Back to frame 1 (counter 0). A copy is left unchanged.
void FlicRewind(FlicHandle* handle);
// FLC only: to frame 2, the loop frame (counter 1). A copy is left unchanged.
void FlicGotoLoopFrame(FlicHandle* handle);
// Reads and decodes the next frame into the target at the handle's origin:
// 0, -2 or -4. Neither presents nor waits.
int FlicDecodeFrame(FlicHandle* handle, FlicTarget* target);
// Plays the animation's frame count of frames from the current position,
// presenting each and pumping the platform until its time is up; stops early
// when a frame fails or the handle is closed by a message handled meanwhile.
// Returns the last decode result.
int FlicPlay(FlicHandle* handle, FlicTarget* target);
// A target over the window's surface at normal speed (empty without one).
void FlicInitTarget(FlicTarget* target, Window* window);
// Centres the animation in the target (negative origins clip).
void FlicCentre(FlicHandle* handle, const FlicTarget* target);

// The header's fields.
uint16_t FlicType(const FlicHandle* handle);
int32_t FlicFrameCount(const FlicHandle* handle);
int32_t FlicWidth(const FlicHandle* handle);
int32_t FlicHeight(const FlicHandle* handle);
uint32_t FlicDelayMs(const FlicHandle* handle);

// The player's module state (the colour cycling it holds off) back to its start.
void FlicPlayerReset();
