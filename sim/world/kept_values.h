// Values the saved game carries that no part of this game uses. A loaded
// game keeps them so that saving it again writes the file as it was read;
// a new world clears them.
#pragma once

#include <cstdint>

enum { KeptMarkerWordCount = 8, KeptDirectionWordCount = 4 };

struct KeptValuesState {
    uint32_t SchedulerWord;                        // the scalars' second word
    uint8_t JudgementBytes[4];                     // the scalars' four bytes after it
    uint8_t SpareBytes[2];                         // the scalars' second group
    uint8_t ActorBytes[2];                         // the last two of the actors' eleven bytes
    uint32_t MarkerWords[KeptMarkerWordCount];     // the word beside each lost-soul marker
    uint32_t DirectionWords[KeptDirectionWordCount];   // the word of each direction triple
};
extern KeptValuesState KeptValues;

void KeptValuesReset();
