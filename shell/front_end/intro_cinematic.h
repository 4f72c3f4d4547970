// The intro cinematic: three animations cut against each other in eleven
// phases of 125 ms passes (A Heaven's gates, B Hell's fields, C the strike),
// with narration streamed on sound slot 1, effects, music and a banner that
// is revealed 4 pixels at a time across B's lower part.
#pragma once

#include <cstdint>

enum : int32_t {
    CinematicA = 5101,
    CinematicB = 5103,
    CinematicC = 5104,
    CinematicBanner = 1214,
    CinematicPassMs = 125,
    CinematicBannerOffset = 305,   // the strip's top below B's top
    CinematicPhaseCount = 11,
    CinematicTouchFrom = 242,      // phase 1 touches C after every pass from here
};

enum CinematicPassKind : uint8_t { PassA, PassB, PassC };

// What a cue does.
enum CinematicCueAction : uint8_t {
    CueEffect,           // PlaySound(id, 2)
    CueVoice,            // stop the stream on slot 1, then stream id on slot 1
    CueVoiceNoStop,      // stream id on slot 1
    CueStopVoiceEffect,  // stop the stream on slot 1, then PlaySound(id, 2)
};
struct CinematicCue {
    int16_t pass;
    uint8_t action;     // CinematicCueAction
    uint32_t id;
    uint8_t touchC;     // afterwards, touch C's memory
};

// What happens on entering a phase, in this order.
enum CinematicEntry : uint8_t {
    EntryStopRumble = 1,     // stop effect 65590 first
    EntryRewindB = 2,
    EntrySaveStrip = 4,      // decode B's first frame, save the strip, rewind B again
    EntryRewindC = 8,
    EntryRumble = 16,        // effect 65590
    EntryStopRumbleLast = 32,   // stop effect 65590 after the rewinds
};
struct CinematicPhase {
    uint8_t kind;        // CinematicPassKind
    uint8_t repeats;     // C phases played more than once in a row (phase 10)
    int16_t length;      // passes; 0: C's frame count
    uint8_t entry;       // CinematicEntry bits, before each repeat
    const CinematicCue* cues;
    int32_t cueCount;
};
extern const CinematicPhase kCinematicPhases[CinematicPhaseCount];
extern const CinematicCue kPhaseOneCues[];
extern const int32_t kPhaseOneCueCount;

void PlayIntroCinematic();
