// What the FLIC player's files share: the run writers that clip every run to
// the target, the chunk decoder and the palette chunks with the colour
// cycling they stop.
#pragma once

#include <cstdint>

#include "shell/flic/flic_player.h"

// The four run writers. A run on a row outside the target, or one lying wholly
// left or right of it, is dropped; one crossing an edge is cut there (a
// copied run skips the source bytes it loses on the left).
void FlicFillRun(const FlicTarget* target, int32_t x, int32_t y, int64_t length, uint8_t colour);
// `words` 16-bit words of (low, high), clipped as 2 x words bytes.
void FlicFillWords(const FlicTarget* target, int32_t x, int32_t y, int64_t words, uint8_t low, uint8_t high);
void FlicCopyRun(const FlicTarget* target, int32_t x, int32_t y, int64_t length, const uint8_t* source);
void FlicPutPixel(const FlicTarget* target, int32_t x, int32_t y, uint8_t colour);

// Decodes `chunkCount` chunks from the frame data (size bytes after the
// frame header) into the target at the handle's origin. Stops at the data's
// end; a chunk smaller than its own header ends the frame.
void FlicDecodeChunks(FlicHandle* handle, const FlicTarget* target, const uint8_t* data, uint32_t size,
                      int chunkCount);

// A palette chunk (COLOR_256, or COLOR_64 with 6-bit components): colour
// cycling stops and the handle holds it off; in memory mode entries 10..245
// are set from its colours.
void FlicPaletteChunk(FlicHandle* handle, const uint8_t* data, uint32_t size, bool sixBit);
// The handle lets go of colour cycling; when no open handle holds it off any
// more, it is put back as it was before the player stopped it.
void FlicReleaseCycling(FlicHandle* handle);
