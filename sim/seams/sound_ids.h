// Every sound id the game plays: effects, music tracks and spoken lines.
// A game sound is a resource number from 0x10000 up; ids of a range are
// computed from the range's first id (SndDemolish + RandomRange(0, 3)).
//
// One list below gives each name, its first id, how many ids follow and
// what kind of sound it is; the names and the table kGameSounds come from
// it, so that the resource builder's test can walk every id the game plays
// against the built resource file.
#pragma once

#include <cstdint>

enum SoundKind : uint8_t {
    SndKindEffect,   // loaded whole and played as an effect
    SndKindMusic,    // streamed through the music buffer
    SndKindSpeech,   // a spoken line (streamed on the speech slots, or an effect)
};

// name, first id, count, kind
#define VNTRL_GAME_SOUNDS(X)                                                                          \
    /* clicks and refusals */                                                                         \
    X(SndMicroviewButton, 65538, 1, SndKindEffect)    /* any Microview button */                      \
    X(SndRefusal, 65569, 1, SndKindEffect)            /* a tool or demolition refused */              \
    X(SndMoney, 65622, 1, SndKindEffect)              /* Bank built, money spent or credited */       \
    X(SndMicroviewSecret, 65680, 1, SndKindEffect)    /* the one-in-a-thousand Hell picture */        \
    /* building, by kind */                                                                           \
    X(SndRoad, 65559, 1, SndKindEffect)               /* a road previewed or laid */                  \
    X(SndTrack, 65560, 1, SndKindEffect)              /* karma track previewed or laid */             \
    X(SndKStation, 65561, 3, SndKindEffect)           /* + station type; also train departures */     \
    X(SndLimbo, 65566, 1, SndKindEffect)                                                              \
    X(SndTrainingHeaven, 65570, 1, SndKindEffect)                                                     \
    X(SndPort, 65571, 1, SndKindEffect)                                                               \
    X(SndTrainingHell, 65572, 1, SndKindEffect)                                                       \
    X(SndOmnibolge, 65573, 1, SndKindEffect)                                                          \
    X(SndLoveDome, 65574, 1, SndKindEffect)                                                           \
    X(SndSpecialHeaven, 65575, 1, SndKindEffect)                                                      \
    X(SndSpecialHell, 65576, 1, SndKindEffect)        /* also year 666 and planet disasters */        \
    X(SndTopiaHeaven, 65577, 1, SndKindEffect)                                                        \
    X(SndTopiaHell, 65578, 1, SndKindEffect)                                                          \
    X(SndSiphon, 65581, 1, SndKindEffect)                                                             \
    X(SndGateHell, 65588, 1, SndKindEffect)                                                           \
    X(SndGateHeaven, 65589, 1, SndKindEffect)                                                         \
    X(SndRepair, 65558, 1, SndKindEffect)             /* a damaged structure repaired */              \
    X(SndLoadedAtStart, 65542, 1, SndKindEffect)      /* locked in at start with the build sounds */  \
    X(SndBuildSteps, 65606, 12, SndKindEffect)        /* zone construction, see the bases below */    \
    /* demolition and explosions */                                                                   \
    X(SndDemolish, 65623, 4, SndKindEffect)           /* + RandomRange(0, 3) */                       \
    X(SndDemolishOther, 65604, 1, SndKindEffect)      /* demolition with mode bit 3 */                \
    X(SndHellAttack, 65600, 2, SndKindEffect)         /* idle workers of Hell attack */               \
    X(SndHeavenAttack, 65602, 2, SndKindEffect)       /* idle workers of Heaven attack */             \
    X(SndCameo, 65541, 1, SndKindEffect)              /* cameo steps, dice and dancer bounce off */   \
    /* the Bad Things */                                                                              \
    X(SndFreezeSpread, 65543, 2, SndKindEffect)                                                       \
    X(SndFreezeThaw, 65545, 2, SndKindEffect)                                                         \
    X(SndBluesSpread, 65547, 2, SndKindEffect)        /* 65547 also The Flood on the planet */        \
    X(SndBluesThaw, 65583, 2, SndKindEffect)                                                          \
    X(SndBirdsArrive, 65550, 1, SndKindEffect)                                                        \
    X(SndBirdTurn, 65551, 1, SndKindEffect)                                                           \
    X(SndBirdSoil, 65552, 1, SndKindEffect)                                                           \
    X(SndBatsArrive, 65554, 1, SndKindEffect)                                                         \
    X(SndBatTurn, 65555, 1, SndKindEffect)                                                            \
    X(SndBatSoil, 65556, 1, SndKindEffect)                                                            \
    X(SndSnatch, 65564, 1, SndKindEffect)             /* a flock repelled, the Handbasket's pick-up */\
    X(SndDrop, 65565, 1, SndKindEffect)               /* the Handbasket's drop */                     \
    X(SndDiceWave, 65567, 1, SndKindEffect)                                                           \
    X(SndDiceRoll, 65568, 1, SndKindEffect)                                                           \
    X(SndNosePick, 65639, 1, SndKindEffect)                                                           \
    X(SndNoseDrop, 65640, 1, SndKindEffect)                                                           \
    X(SndDoomSurf, 65586, 2, SndKindEffect)           /* the doom's wave turning */                   \
    /* the intro cinematic's effects */                                                               \
    X(SndCinematicRise, 65540, 1, SndKindEffect)                                                      \
    X(SndCinematicReveal, 65582, 1, SndKindEffect)                                                    \
    X(SndCinematicRumble, 65590, 1, SndKindEffect)    /* runs until the cinematic stops it */         \
    X(SndCinematicHit, 65591, 1, SndKindEffect)                                                       \
    /* music */                                                                                       \
    X(SndTitleMusic, 65580, 1, SndKindMusic)          /* the title menu; runs until stopped */        \
    X(SndOpeningMusic, 65585, 1, SndKindMusic)        /* the opening animation waits for its end */   \
    X(SndBackgroundMusic, 65593, 7, SndKindMusic)     /* RandomRange(65593, 65599) */                 \
    X(SndDoomMusic, 65618, 1, SndKindMusic)                                                           \
    X(SndDiscoMusic, 65619, 1, SndKindMusic)                                                          \
    X(SndBluesMusic, 65620, 1, SndKindMusic)                                                          \
    X(SndNoseMusic, 65621, 1, SndKindMusic)                                                           \
    X(SndAnnouncementMusic, 65627, 12, SndKindMusic)  /* see the order below */                       \
    X(SndCinematicMusic, 65641, 1, SndKindMusic)                                                      \
    X(SndBatsMusic, 65642, 1, SndKindMusic)                                                           \
    X(SndBirdsMusic, 65643, 1, SndKindMusic)                                                          \
    X(SndHandbasketMusic, 65644, 1, SndKindMusic)                                                     \
    X(SndDiceMusic, 65645, 1, SndKindMusic)                                                           \
    X(SndFreezeMusic, 65646, 1, SndKindMusic)                                                         \
    X(SndTwilightMusic, 65647, 1, SndKindMusic)       /* plays on after its announcement */           \
    /* spoken lines */                                                                                \
    X(SndNarrationIlvane, 65650, 12, SndKindSpeech)   /* the intro cinematic, on slot 1 */            \
    X(SndNarrationMorgrub, 65670, 10, SndKindSpeech)                                                  \
    X(SndBreakthroughIlvane, 65700, 14, SndKindSpeech) /* + level - 1; 65713 is level 14 */           \
    X(SndBreakthroughMorgrub, 65714, 13, SndKindSpeech) /* + level - 1, levels 1..13 */               \
    X(SndAnnounceIlvane, 65898, 26, SndKindSpeech)    /* announcement lines, on slot 199 */           \
    X(SndAnnounceMorgrub, 69125, 30, SndKindSpeech)

#define VNTRL_SOUND_NAME(name, first, count, kind) \
    inline constexpr uint32_t name = first;        \
    inline constexpr uint32_t name##Count = count;
VNTRL_GAME_SOUNDS(VNTRL_SOUND_NAME)
#undef VNTRL_SOUND_NAME

inline constexpr uint32_t SndFirstId = 0x10000;   // the sound slot of an id is id - SndFirstId
inline constexpr uint32_t SndLastId = 99999;
inline constexpr uint32_t SndSpeechSlot = 199;    // announcements and advisors
inline constexpr uint32_t SndNarrationSlot = 1;   // the intro cinematic's narration

// Zone construction (mode 2): a building that grows by d = 1..3 frames
// plays its base + d, one that shrinks by d = 0..3 its base + d.
inline constexpr uint32_t SndBuildUpHeavenBase = 65605;
inline constexpr uint32_t SndBuildUpHellBase = 65608;
inline constexpr uint32_t SndBuildDownHeavenBase = 65611;
inline constexpr uint32_t SndBuildDownHellBase = 65614;

// The announcements' music: Love Domes, Omnibolges, then Hell's specials
// 5..9 and Heaven's specials 0..4.
inline constexpr uint32_t SndLoveDomesFanfare = SndAnnouncementMusic;
inline constexpr uint32_t SndOmnibolgesFanfare = SndAnnouncementMusic + 1;
inline constexpr uint32_t SndHellSpecialFanfare = SndAnnouncementMusic + 2;     // + special - 5
inline constexpr uint32_t SndHeavenSpecialFanfare = SndAnnouncementMusic + 7;   // + special

// The advisors' speeches and lessons use the angel's ids 65801..66082 and
// the demon's 69001..69329; the announcement lines above lie inside them.
inline constexpr uint32_t SndAngelSpeechFirst = 65801;
inline constexpr uint32_t SndAngelSpeechLast = 66082;
inline constexpr uint32_t SndDemonSpeechFirst = 69001;
inline constexpr uint32_t SndDemonSpeechLast = 69329;

struct GameSoundRange {
    const char* name;
    uint32_t first;
    uint32_t count;
    SoundKind kind;
};

#define VNTRL_SOUND_ROW(name, first, count, kind) {#name, first, count, kind},
inline constexpr GameSoundRange kGameSounds[] = {VNTRL_GAME_SOUNDS(VNTRL_SOUND_ROW)};
#undef VNTRL_SOUND_ROW
inline constexpr int kGameSoundCount = sizeof(kGameSounds) / sizeof(kGameSounds[0]);
