// Every line the game speaks, one row per sound id: who speaks it, the words
// (which the talking heads also show as the subtitle) and where it is heard.
// A narration line that the intro cinematic cuts off after a fixed time
// carries that time, and is spoken fast enough to fit.
#pragma once

#include <cstdint>

enum Speaker : uint8_t {
    kSpeakerIlvane,    // the angel: a bright, quick voice
    kSpeakerMorgrub,   // the demon: a low, slow, rough voice
};

struct VoiceLine {
    uint32_t id;
    Speaker speaker;
    const char* text;
    uint16_t fitMs;        // 0: any length
    const char* role;
};

// The builder's own lines (intro, announcements, breakthroughs), then the
// advisors' advice lines (advisors/speech/advice_lines.h) and their lesson
// lines (advisors/speech/lesson_lines.h).
extern const VoiceLine* const kVoiceLines;
extern const int kVoiceLineCount;
