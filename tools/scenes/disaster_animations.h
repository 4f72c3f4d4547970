// The planet disaster report's ten animations (FLC resources 5200..5209,
// 320 x 200): each a scene of the planet's EMBOs in the map's own isometric
// style, and what the disaster does to it, frame by frame, drawn in palette
// 33 (entries 10..245 only: the report plays them from the file, where an
// animation's palette is not used).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/formats/le_bytes.h"

constexpr uint32_t kDisasterAnimationFirst = 5200;
constexpr int kDisasterAnimationCount = 10;
constexpr int kDisasterFrames = 28;
constexpr uint32_t kDisasterFrameMs = 90;

// The frames of animation `id` (5200..5209); empty for another id.
std::vector<std::vector<uint8_t>> DisasterFrames(uint32_t id);

// The resource generator: the FLC of animation `id`.
int GenerateDisasterAnimation(uint32_t id, Bytes* out);
