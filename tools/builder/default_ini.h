// The default vntrl.ini that the build writes next to the programs: every key
// the platform and the game read, pointing at the generated resource file and
// at a save folder in the user's data directory.
#pragma once

#include <string>

#include "tools/formats/le_bytes.h"

// The platform heap in kilobytes: the game's tile sets, windows and sounds
// need more than the 4 MB default, with room to spare.
constexpr int kDefaultHeapKilobytes = 16384;

// $XDG_DATA_HOME/vntrl/saves, or ~/.local/share/vntrl/saves; "" when neither
// variable gives an absolute directory.
std::string DefaultSaveFolder();

// The INI text; 0 on success, -1 with a message when a value cannot be read
// back whole by the INI reader (too long for its buffer, or a line break).
int BuildDefaultIni(const std::string& resourcePath, const std::string& saveFolder, Bytes* out,
                    std::string* error);
