// What the end-to-end tests share: starting from the built program folder
// and writing frames as PNG pictures for a person to look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The folder of the built programs, the generated resource file and INI.
std::string GeneratedBin();

// Resets the headless host and points its program path into GeneratedBin(),
// so that the start-up reads the generated INI and resource file. False when
// the generated resource file is missing.
bool UseGeneratedResources();

// Writes width x height palette indices as an 8-bit PNG in the host's current
// palette (stored deflate blocks: no compression library needed).
bool WritePng(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height);
