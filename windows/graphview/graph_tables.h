// The Graphview's colour and name tables, by SinKind 0..6.
#pragma once

#include <cstdint>

extern const uint8_t GraphPermanentColour[7];
extern const uint8_t GraphTemporaryColour[7];
extern const char* const GraphVirtueAdjectives[7];
extern const char* const GraphSinAdjectives[7];
extern const char* const GraphVirtueNames[7];
extern const char* const GraphSinNames[7];
