// The music composer: a piece is a mood (key, mode, chord progression,
// tempo, instruments and the way each part plays) and a seed; the composer
// turns them into timed notes for chords, bass, melody, a counter-line and
// drums. Melodies are built from two-bar motifs, repeated and varied within
// each eight bars; a piece that ends closes on a dominant-to-tonic cadence,
// a looping piece runs its progression round without one.
#pragma once

#include <cstdint>
#include <vector>

enum PadStyle : uint8_t { kPadHeld, kPadArpeggio, kPadOffbeat, kPadWaltz, kPadBroken, kPadOomPah };
enum BassStyle : uint8_t { kBassRoots, kBassRootFifth, kBassWalking, kBassOctaves, kBassPedal, kBassOomPah };
enum LeadStyle : uint8_t { kLeadNone, kLeadSparse, kLeadLyrical, kLeadBusy, kLeadFanfare };
enum DrumStyle : uint8_t {
    kDrumsNone, kDrumsSoft, kDrumsRock, kDrumsDisco, kDrumsSwing, kDrumsToms, kDrumsWaltz, kDrumsMarch, kDrumsPolka
};

struct MusicMood {
    const char* name;
    uint16_t tempo;            // beats per minute
    uint8_t beatsPerBar;       // 3 or 4
    uint8_t tonic;             // MIDI note of the key's tonic, in the bass register's octave above
    int8_t scale[7];           // semitones of the mode's seven degrees above the tonic
    int8_t progression[12];    // the chord of each bar, as a scale degree 0..6
    uint8_t progressionLength;
    bool sevenths;             // chords with their seventh
    bool swing;                // off-beat eighths late (triplet feel)
    uint8_t padProgram, counterProgram, bassProgram, leadProgram;   // General MIDI programs
    PadStyle pad;
    PadStyle counter;          // a second chord part (kPadHeld with program 0: none)
    BassStyle bass;
    LeadStyle lead;
    DrumStyle drums;
    uint8_t energy;            // base velocity 40..110
    uint8_t reverb;            // reverb send 0..127
};

struct MusicPiece {
    uint32_t id;
    const char* role;
    uint8_t mood;              // index into kMusicMoods
    uint32_t seed;
    uint8_t bars;
    int8_t transpose;          // semitones added to the mood's key
    bool loops;                // runs until the game stops it (see RenderMusic)
};

extern const MusicMood kMusicMoods[];
extern const int kMusicMoodCount;
extern const MusicPiece kMusicPieces[];
extern const int kMusicPieceCount;

enum MidiKind : uint8_t { kMidiNoteOn, kMidiNoteOff, kMidiProgram, kMidiControl };

struct MidiEvent {
    uint32_t tick;             // kTicksPerBeat to the beat
    uint8_t kind;
    uint8_t channel;           // 9 is the drum kit
    uint8_t a, b;              // note and velocity, program, or controller and value
};

constexpr uint32_t kTicksPerBeat = 24;
constexpr int kDrumChannel = 9;

// The piece's notes in time order (note-offs before note-ons at one tick),
// with the programs and channel settings first. A looping piece's notes
// cover its bars twice, the second pass the same as the first.
std::vector<MidiEvent> ComposePiece(const MusicPiece& piece);
// Ticks of one pass through the piece's bars.
uint32_t PieceTicks(const MusicPiece& piece);
