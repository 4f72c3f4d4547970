// The advisors' talks about a problem: three tables keyed by problem code
// (a problem of Heaven only, of Hell only, of both realms), each with a
// default talk for the codes it does not list, and the thirteen quips for a
// row without a problem. A talk is its lines' voice ids in order; the words
// and the speaker of each are in advice_lines.h.
#pragma once

#include <cstdint>

enum { AdviceTalkMax = 8, AdviceQuipCount = 13 };

struct AdviceTalk {
    uint32_t code;
    uint8_t count;                   // 0: an entry without lines
    uint32_t voices[AdviceTalkMax];
};

enum AdviceTable { AdviceTableHeaven, AdviceTableHell, AdviceTableBoth };

extern const AdviceTalk HeavenAdviceTalks[];
extern const int HeavenAdviceTalksCount;
extern const AdviceTalk HellAdviceTalks[];
extern const int HellAdviceTalksCount;
extern const AdviceTalk BothRealmsAdviceTalks[];
extern const int BothRealmsAdviceTalksCount;

// The default talks: Heaven's, and the one Hell and both realms share.
extern const AdviceTalk HeavenDefaultTalk;
extern const AdviceTalk HellDefaultTalk;

// Quip 1..13 by its draw.
extern const uint32_t AdviceQuips[AdviceQuipCount];

// The talk a table plays for a code: its entry, or the table's default.
const AdviceTalk& FindAdviceTalk(AdviceTable table, uint32_t code);
