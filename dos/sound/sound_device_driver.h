// Wave driver B of the DOS game: the simulated PC's sound device, fed in
// blocks of 512 frames at the engine's rate from a ring of eight in the
// PC's memory. Eight blocks (186 ms at 22050 Hz) stand queued, more than
// the longest gap between two interrupt deliveries (the paused main loop's
// 40 ms sleep and a frame).
#pragma once

#include "platform/sound/wave_out.h"

enum { SoundDeviceBlocks = 8, SoundDeviceBlockFrames = 512 };

extern const WaveOutDriver QvSoundDeviceDriver;
