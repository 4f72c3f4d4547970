// The builder's check of a costume it wrote: the game's own reader finds
// every chunk, and every cel decodes with the game's codec to exactly the
// picture it was made from.
#pragma once

#include <string>

#include "tools/costumes/costume_writer.h"

int CheckCostume(const Bytes& costume, const CostumeSpec& spec, std::string* error);
