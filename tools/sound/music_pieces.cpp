// The moods of the game's music and the pieces written in them.
#include "sim/seams/sound_ids.h"
#include "tools/sound/music_composer.h"

namespace {

// Each scale is the semitones of seven degrees above the tonic, which Composition::Degree indexes
// after wrapping. With kMajor and tonic 41, degree 4 in octave 1 is 41 + 7 + 12 = 60.
constexpr int8_t kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
// Natural minor: the third, sixth and seventh a semitone lower than in major.
constexpr int8_t kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
// Harmonic minor: natural minor with the seventh raised to 11, so the chord on degree 4 has a
// major third (7 to 11).
constexpr int8_t kHarmonic[7] = {0, 2, 3, 5, 7, 8, 11};
// Dorian: minor with a major sixth, 9.
constexpr int8_t kDorian[7] = {0, 2, 3, 5, 7, 9, 10};
// Phrygian: minor with the second lowered to 1.
constexpr int8_t kPhrygian[7] = {0, 1, 3, 5, 7, 8, 10};
// Mixolydian: major with the seventh lowered to 10.
constexpr int8_t kMixolydian[7] = {0, 2, 4, 5, 7, 9, 10};

// General MIDI programs (numbered from 0).
enum Program : uint8_t {
    // kNone is 0, the same number as kPiano. ComposePiece skips a counter part whose program is 0,
    // so a mood cannot give its counter the piano; pad, bass and lead parts are not affected.
    kPiano = 0, kHarpsichord = 6, kCelesta = 8, kGlockenspiel = 9, kMusicBox = 10, kVibraphone = 11, kMarimba = 12,
    kChurchOrgan = 19, kAccordion = 21, kAcousticBass = 32, kFingeredBass = 33, kSynthBass = 38, kViolin = 40,
    kViola = 41, kCello = 42, kContrabass = 43, kPizzicato = 45, kHarp = 46, kStrings = 48, kSlowStrings = 49,
    kChoir = 52, kVoiceOohs = 53, kTrumpet = 56, kTrombone = 57, kTuba = 58, kFrenchHorn = 60, kBrass = 61,
    kSynthBrass = 62, kAltoSax = 65, kOboe = 68, kBassoon = 70, kClarinet = 71, kPiccolo = 72, kFlute = 73,
    kNewAgePad = 88, kWarmPad = 89, kNone = 0
};

// Builds a MusicMood in a constant expression, narrowing the int arguments to the fields' widths.
// The caller must keep tempo, energy and reverb within the byte and word ranges, because the casts
// do not check them.
constexpr MusicMood Mood(const char* name, int tempo, int beats, int tonic, const int8_t (&scale)[7],
                         std::initializer_list<int> progression, bool sevenths, bool swing, Program pad,
                         Program counter, Program bass, Program lead, PadStyle padStyle, PadStyle counterStyle,
                         BassStyle bassStyle, LeadStyle leadStyle, DrumStyle drums, int energy, int reverb) {
    // The scale, progression and progression length start zeroed; the loops below fill them.
    MusicMood mood{name, static_cast<uint16_t>(tempo), static_cast<uint8_t>(beats), static_cast<uint8_t>(tonic),
                   {}, {}, 0, sevenths, swing, pad, counter, bass, lead, padStyle, counterStyle, bassStyle,
                   leadStyle, drums, static_cast<uint8_t>(energy), static_cast<uint8_t>(reverb)};
    for (int i = 0; i < 7; ++i) mood.scale[i] = scale[i];
    for (int degree : progression) {
        // Degrees past the twelfth are dropped; the blues mood's twelve-bar progression fills the
        // array exactly.
        if (mood.progressionLength < 12) mood.progression[mood.progressionLength++] = static_cast<int8_t>(degree);
    }
    return mood;
}

// These values index kMusicMoods, so the enum's order must match the table's row order: each piece
// names its mood with one of them.
enum MoodId : uint8_t {
    kCalmHeaven, kBroodingHell, kHeavenStrings, kHellLowStrings, kKarma, kHeavenWaltz, kHellLounge, kDoom,
    kDisco, kBlues, kNose, kHandbasket, kDice, kFreeze, kBirds, kBats, kHeavenFanfare, kHellFanfare, kLoveDomes,
    kOmnibolges, kTwilight, kTitle, kOpening, kCinematic
};

}  // namespace

// Each row gives name, tempo, beats per bar, tonic, scale, progression, sevenths, swing, the pad,
// counter, bass and lead programs, then the pad, counter, bass, lead and drum styles, energy and
// reverb. The tonic is the bass register; chord parts sound an octave above it and most leads two,
// so calm Heaven's bass roots start at 41, its chords at 53 and its flute at 65. Energy is the
// base velocity that every part offsets.
const MusicMood kMusicMoods[] = {
    Mood("calm Heaven", 84, 4, 41, kMajor, {0, 5, 3, 4}, false, false, kWarmPad, kHarp, kAcousticBass, kFlute,
         kPadHeld, kPadBroken, kBassRootFifth, kLeadLyrical, kDrumsNone, 70, 80),
    Mood("brooding Hell", 72, 4, 38, kMinor, {0, 5, 3, 4, 0, 3, 5, 4}, false, false, kChurchOrgan, kCello, kTuba,
         kOboe, kPadHeld, kPadHeld, kBassPedal, kLeadSparse, kDrumsToms, 72, 90),
    Mood("Heaven's strings", 96, 4, 43, kMajor, {0, 3, 0, 4, 5, 3, 1, 4}, false, false, kStrings, kHarp,
         kAcousticBass, kCelesta, kPadHeld, kPadArpeggio, kBassRootFifth, kLeadSparse, kDrumsNone, 68, 85),
    Mood("Hell's low strings", 66, 4, 36, kHarmonic, {0, 3, 4, 0, 5, 3, 4, 4}, false, false, kSlowStrings, kNone,
         kContrabass, kBassoon, kPadHeld, kPadHeld, kBassRoots, kLeadLyrical, kDrumsToms, 70, 90),
    Mood("the Karma plane", 100, 4, 45, kDorian, {0, 3, 0, 6}, true, false, kNewAgePad, kMarimba, kFingeredBass,
         kVibraphone, kPadHeld, kPadBroken, kBassRootFifth, kLeadLyrical, kDrumsSoft, 70, 70),
    Mood("Heaven's waltz", 132, 3, 46, kMajor, {0, 3, 4, 0, 5, 1, 4, 0}, false, false, kPiano, kNone, kAcousticBass,
         kViolin, kPadWaltz, kPadHeld, kBassRoots, kLeadLyrical, kDrumsWaltz, 70, 75),
    Mood("Hell's lounge", 120, 4, 40, kMinor, {0, 3, 4, 0, 5, 3, 6, 4}, true, true, kPiano, kNone, kAcousticBass,
         kAltoSax, kPadOffbeat, kPadHeld, kBassWalking, kLeadLyrical, kDrumsSwing, 75, 60),
    Mood("the doom", 132, 4, 36, kPhrygian, {0, 1, 0, 6, 0, 1, 3, 4}, false, false, kChoir, kBrass, kContrabass,
         kTrumpet, kPadHeld, kPadOffbeat, kBassOctaves, kLeadFanfare, kDrumsToms, 95, 80),
    Mood("Disco Inferno", 120, 4, 45, kDorian, {0, 3, 0, 3, 5, 6, 0, 4}, true, false, kStrings, kNone, kSynthBass,
         kSynthBrass, kPadOffbeat, kPadHeld, kBassOctaves, kLeadBusy, kDrumsDisco, 95, 50),
    Mood("My Blue Heaven", 92, 4, 40, kMixolydian, {0, 0, 0, 0, 3, 3, 0, 0, 4, 3, 0, 4}, true, true, kPiano, kNone,
         kAcousticBass, kTrombone, kPadOffbeat, kPadHeld, kBassWalking, kLeadLyrical, kDrumsSwing, 72, 60),
    Mood("Heaven Nose", 110, 4, 41, kMajor, {0, 4, 0, 4, 3, 0, 4, 0}, false, false, kPizzicato, kNone, kTuba,
         kBassoon, kPadOomPah, kPadHeld, kBassOomPah, kLeadBusy, kDrumsPolka, 80, 40),
    Mood("Hell in a Handbasket", 150, 4, 46, kMajor, {0, 4, 4, 0, 3, 0, 4, 0}, false, false, kAccordion, kNone, kTuba,
         kClarinet, kPadOomPah, kPadHeld, kBassOomPah, kLeadBusy, kDrumsPolka, 85, 40),
    Mood("Paradise Pair of Dice", 140, 4, 46, kMajor, {1, 4, 0, 5, 1, 4, 0, 0}, true, true, kPiano, kNone,
         kAcousticBass, kTrumpet, kPadOffbeat, kPadHeld, kBassWalking, kLeadBusy, kDrumsSwing, 85, 55),
    Mood("Hell Freezes Over", 70, 4, 47, kMinor, {0, 5, 3, 4}, false, false, kMusicBox, kWarmPad, kContrabass,
         kGlockenspiel, kPadBroken, kPadHeld, kBassRoots, kLeadSparse, kDrumsNone, 65, 110),
    Mood("Birds of Paradise", 120, 4, 50, kMajor, {0, 3, 4, 0}, false, false, kPizzicato, kNone, kAcousticBass,
         kPiccolo, kPadArpeggio, kPadHeld, kBassRootFifth, kLeadBusy, kDrumsNone, 75, 60),
    Mood("Bats out of Hell", 108, 4, 43, kHarmonic, {0, 3, 4, 0, 5, 3, 4, 4}, false, false, kHarpsichord, kNone,
         kPizzicato, kViola, kPadArpeggio, kPadHeld, kBassRoots, kLeadLyrical, kDrumsToms, 70, 80),
    Mood("Heaven's fanfare", 104, 4, 48, kMajor, {0, 3, 4, 0}, false, false, kStrings, kHarp, kTrombone, kTrumpet,
         kPadHeld, kPadArpeggio, kBassRoots, kLeadFanfare, kDrumsMarch, 88, 80),
    Mood("Hell's fanfare", 92, 4, 36, kHarmonic, {0, 5, 4, 0}, false, false, kChurchOrgan, kBrass, kTuba, kTrombone,
         kPadHeld, kPadOffbeat, kBassRoots, kLeadFanfare, kDrumsToms, 90, 90),
    Mood("Love Domes", 96, 4, 45, kMajor, {0, 3, 4, 0, 5, 3, 4, 0}, false, false, kChoir, kHarp, kAcousticBass, kBrass,
         kPadHeld, kPadBroken, kBassRootFifth, kLeadFanfare, kDrumsMarch, 92, 95),
    Mood("Omnibolges", 84, 4, 38, kHarmonic, {0, 5, 3, 4, 0, 5, 4, 0}, false, false, kChurchOrgan, kVoiceOohs, kTuba,
         kBrass, kPadHeld, kPadHeld, kBassPedal, kLeadFanfare, kDrumsToms, 95, 100),
    Mood("twilight", 66, 4, 45, kMinor, {0, 5, 2, 6, 3, 0, 4, 4}, false, false, kWarmPad, kHarp, kAcousticBass, kCello,
         kPadHeld, kPadBroken, kBassRoots, kLeadLyrical, kDrumsNone, 62, 100),
    Mood("title", 100, 4, 38, kMajor, {0, 4, 5, 3, 0, 4, 3, 4}, false, false, kStrings, kHarp, kAcousticBass,
         kFrenchHorn, kPadHeld, kPadArpeggio, kBassRootFifth, kLeadLyrical, kDrumsMarch, 80, 85),
    Mood("opening", 90, 4, 36, kMajor, {0, 5, 3, 4, 0, 3, 4, 0}, false, false, kChoir, kStrings, kContrabass,
         kFrenchHorn, kPadHeld, kPadArpeggio, kBassRoots, kLeadLyrical, kDrumsToms, 80, 100),
    Mood("cinematic", 76, 4, 45, kMinor, {0, 5, 3, 4, 0, 5, 6, 4, 5, 3, 0, 4}, false, false, kSlowStrings, kChoir,
         kContrabass, kFrenchHorn, kPadHeld, kPadHeld, kBassRoots, kLeadSparse, kDrumsToms, 75, 100),
};
// Number of moods; every MoodId, and so every piece's mood, must stay below it.
const int kMusicMoodCount = sizeof(kMusicMoods) / sizeof(kMusicMoods[0]);

// id, role, mood, seed, bars, transpose, loops
const MusicPiece kMusicPieces[] = {
    {SndBackgroundMusic + 0, "background: calm Heaven, flute over harp", kCalmHeaven, 101, 14, 0, false},
    {SndBackgroundMusic + 1, "background: brooding Hell, organ and oboe", kBroodingHell, 102, 12, 0, false},
    {SndBackgroundMusic + 2, "background: Heaven's strings and celesta", kHeavenStrings, 103, 16, 0, false},
    {SndBackgroundMusic + 3, "background: Hell's low strings and bassoon", kHellLowStrings, 104, 10, 0, false},
    {SndBackgroundMusic + 4, "background: the Karma plane, marimba and vibraphone", kKarma, 105, 16, 0, false},
    {SndBackgroundMusic + 5, "background: Heaven's waltz", kHeavenWaltz, 106, 28, 0, false},
    {SndBackgroundMusic + 6, "background: Hell's lounge, saxophone and swing", kHellLounge, 107, 20, 0, false},
    {SndDoomMusic, "the bankruptcy doom sweeps the realms", kDoom, 201, 16, 0, false},
    {SndDiscoMusic, "Bad Thing: Disco Inferno", kDisco, 202, 14, 0, false},
    {SndBluesMusic, "Bad Thing: My Blue Heaven (a twelve-bar blues)", kBlues, 203, 12, 0, false},
    {SndNoseMusic, "Bad Thing: Heaven Nose", kNose, 204, 12, 0, false},
    {SndHandbasketMusic, "Bad Thing: Hell in a Handbasket (a polka)", kHandbasket, 205, 18, 0, false},
    {SndDiceMusic, "Bad Thing: Paradise Pair of Dice (casino swing)", kDice, 206, 16, 0, false},
    {SndFreezeMusic, "Bad Thing: Hell Freezes Over", kFreeze, 207, 8, 0, false},
    {SndBatsMusic, "Bad Thing: the Bats out of Hell's flock", kBats, 208, 8, 0, false},
    {SndBirdsMusic, "Bad Thing: the Birds of Paradise's flock", kBirds, 209, 8, 0, false},
    {SndLoveDomesFanfare, "announcement 950: Love Domes", kLoveDomes, 301, 6, 0, false},
    {SndOmnibolgesFanfare, "announcement 948: Omnibolges", kOmnibolges, 302, 6, 0, false},
    {SndHellSpecialFanfare + 0, "announcement 910: the Ugliness Engine", kHellFanfare, 305, 4, 0, false},
    {SndHellSpecialFanfare + 1, "announcement 912: the Crinkly Cacophony Contrivance", kHellFanfare, 306, 4, 2, false},
    {SndHellSpecialFanfare + 2, "announcement 914: the Flatulence Ol' Factory", kHellFanfare, 307, 4, -2, false},
    {SndHellSpecialFanfare + 3, "announcement 916: the Wellspring of Unsavoriness", kHellFanfare, 308, 4, 3, false},
    {SndHellSpecialFanfare + 4, "announcement 918: the Tactile Degradation Gizmo", kHellFanfare, 309, 4, 5, false},
    {SndHeavenSpecialFanfare + 0, "announcement 900: the Vista Enhancement Doohicky", kHeavenFanfare, 310, 4, 0, false},
    {SndHeavenSpecialFanfare + 1, "announcement 902: the Audio Improving Embophone", kHeavenFanfare, 311, 4, 2, false},
    {SndHeavenSpecialFanfare + 2, "announcement 904: the Heaven Scent Atomizer", kHeavenFanfare, 312, 4, 4, false},
    {SndHeavenSpecialFanfare + 3, "announcement 906: the Creamy Candy Castle", kHeavenFanfare, 313, 4, 5, false},
    {SndHeavenSpecialFanfare + 4, "announcement 908: the Fluffy Comfort Dispenser", kHeavenFanfare, 314, 4, -3, false},
    {SndTwilightMusic, "announcement 877: twilight of the demiurges; plays on after it", kTwilight, 315, 8, 0, false},
    {SndTitleMusic, "the title menu; runs until the front end stops it", kTitle, 401, 16, 0, true},
    {SndOpeningMusic, "the opening animation, which ends when this ends", kOpening, 402, 8, 0, false},
    {SndCinematicMusic, "the intro cinematic", kCinematic, 403, 18, 0, false},
};
// Number of pieces. An ending piece of at least four bars plays degree 4 in its second-last bar
// and degree 0 in its last, so a 4-bar Heaven fanfare runs chords 0, 3, 4, 0. Only the title piece
// loops, so only it is composed as two passes. Pieces that share a mood differ by seed and
// transpose.
const int kMusicPieceCount = sizeof(kMusicPieces) / sizeof(kMusicPieces[0]);
