// Speaks a line with eSpeak NG and builds its QVRS image: 22050 Hz 16-bit
// mono, the audio split into regions at numbered mouth markers "MK<n>" taken
// from the synthesizer's phoneme events. The talking heads read a marker's
// number n as Morgrub's mouth sequence n + 1 (n 0..62) or Ilvane's n - 63
// (n 64..126); a line carries only its speaker's numbers and never 0, which
// would end the mouth's marker chain.
#pragma once

#include <cstdint>
#include <string>

#include "tools/formats/le_bytes.h"
#include "tools/sound/voice_lines.h"

// Mouth shapes: the costume's sequence of each (the same number for both
// advisors); 6 is the rest pose the advisors return to.
enum MouthShape : uint8_t {
    kMouthClosed = 2,      // m, b, p
    kMouthOpen = 3,        // a, ah, uh
    kMouthWide = 4,        // ee, eh, s, z, sh, ch
    kMouthRound = 5,       // oo, oh, w
    kMouthRest = 6,        // pauses and the end of a line
    kMouthLipTeeth = 7,    // f, v
    kMouthTongue = 8,      // l, n, t, d, th, r, k, g
};

// The marker number of a mouth shape for a speaker.
int MouthMarker(Speaker speaker, MouthShape shape);

constexpr int kMarkerMinimumGapMs = 100;   // a marker is armed again between two of them

// The voice settings of a speaker, for the inputs' hash.
std::string SpeakerIdentity(Speaker speaker);

// Speaks the line in this process, its chance seeded by the line; like the
// music, call it only from a fresh process when the bytes must be
// reproducible (the synthesizer keeps other state from one line to the next).
int RenderVoiceImage(const VoiceLine& line, uint32_t stamp, Bytes* out, std::string* error);
