// Renders a composed piece with FluidSynth and the General MIDI soundfont
// into a QVRS image: 22050 Hz, 16-bit stereo, one region, then STOP. A
// looping piece (rendered over two passes) keeps a clean first head, the
// body, and the second pass's head with the first pass's echoes in it; a
// JUMP from the end back to the body repeats it without a seam.
#pragma once

#include <cstdint>
#include <string>

#include "tools/formats/le_bytes.h"
#include "tools/sound/music_composer.h"

constexpr uint32_t kMusicRate = 22050;
constexpr uint32_t kMusicTailMs = 2000;   // the last notes ring out
constexpr uint32_t kLoopHeadMs = 3000;    // longer than any note's echo

// The soundfont file the build found (timgm6mb-soundfont).
const char* MusicSoundfontPath();
// A description of the synthesizer and soundfont, for the inputs' hash.
std::string MusicRendererIdentity();

// Renders in this process; call it only from a fresh process (the build's
// renderer children) when the bytes must be reproducible.
int RenderMusicImage(const MusicPiece& piece, uint32_t stamp, Bytes* out, std::string* error);
