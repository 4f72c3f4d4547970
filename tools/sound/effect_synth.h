// The effect synthesizer: every sound effect of the game is a few layers of
// simple oscillators with a pitch glide, an envelope and a low-pass sweep,
// rendered at 22050 Hz as 16-bit mono. Recipes (tools/sound/effect_recipes.h) give
// the layers per role; rendering is plain arithmetic with a seeded noise
// generator, so a recipe always gives the same samples.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kEffectRate = 22050;
constexpr int kEffectLayerLimit = 6;

enum EffectWave : uint8_t {
    kWaveSine,
    kWaveTriangle,
    kWaveSquare,
    kWaveSaw,
    kWaveNoise,   // white noise, coloured by the low-pass
    kWaveBell,    // two-operator FM with an inharmonic ratio, the index fading with the envelope
};

struct EffectLayer {
    EffectWave wave;
    float startHz;         // pitch glides exponentially from start to end over the layer
    float endHz;
    uint16_t delayMs;      // start within the effect
    uint16_t lengthMs;
    uint16_t attackMs;     // linear rise, then an exponential fall
    float decayPerSecond;  // 0 holds the level until the layer's last 10 ms
    float gain;            // relative level of the layer
    float cutoffStartHz;   // low-pass sweep; 0 leaves the layer unfiltered
    float cutoffEndHz;
    float wobbleHz;        // pitch vibrato rate (0: none)
    float wobbleSemitones;
    uint8_t repeats;       // the layer sounds 1 + repeats times ...
    uint16_t repeatMs;     // ... this far apart
    float repeatPitch;     // each repeat's pitch factor (1: same)
};

struct EffectRecipe {
    uint32_t id;
    uint16_t lengthMs;     // the whole effect
    float peak;            // loudness: the peak as a share of full scale
    bool loops;            // the audio is made to loop seamlessly
    uint8_t layerCount;
    EffectLayer layers[kEffectLayerLimit];
};

// The samples of a recipe; a looping recipe's end flows into its start.
std::vector<int16_t> RenderEffect(const EffectRecipe& recipe);
