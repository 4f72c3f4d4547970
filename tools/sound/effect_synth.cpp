#include "tools/sound/effect_synth.h"

#include <algorithm>
#include <cmath>

#include "tools/ui/art_random.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kEdgeFrames = kEffectRate / 100;   // 10 ms fades at every layer's edges

// Noise from the generators' own dice: the same on every build.
struct Noise {
    Dice dice;
    double Next() { return static_cast<double>(dice.Step() >> 8) / 8388608.0 - 1.0; }
};

double Oscillator(EffectWave wave, double phase, double index, Noise* noise) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case kWaveSine: return std::sin(kTwoPi * cycle);
    case kWaveTriangle: return cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle;
    case kWaveSquare: return cycle < 0.5 ? 0.8 : -0.8;
    case kWaveSaw: return 2 * cycle - 1;
    case kWaveNoise: return noise->Next();
    case kWaveBell: return std::sin(kTwoPi * cycle + index * std::sin(kTwoPi * 1.41 * phase));
    }
    return 0;
}

// Adds one sounding of a layer into the mix, starting at `start` frames.
void RenderLayerOnce(const EffectLayer& layer, int start, double pitchFactor, uint32_t seed, std::vector<double>* mix) {
    const int frames = layer.lengthMs * kEffectRate / 1000;
    const int attack = std::max(1, layer.attackMs * kEffectRate / 1000);
    Noise noise{{seed}};
    double phase = 0, low = 0, low2 = 0;
    for (int i = 0; i < frames && start + i < static_cast<int>(mix->size()); ++i) {
        const double t = static_cast<double>(i) / frames;
        double hz = layer.startHz * std::pow(layer.endHz / layer.startHz, t) * pitchFactor;
        if (layer.wobbleHz > 0) {
            const double seconds = static_cast<double>(i) / kEffectRate;
            hz *= std::pow(2.0, layer.wobbleSemitones / 12 * std::sin(kTwoPi * layer.wobbleHz * seconds));
        }
        phase += hz / kEffectRate;
        double level = i < attack ? static_cast<double>(i) / attack
                                  : std::exp(-layer.decayPerSecond * (i - attack) / kEffectRate);
        level *= std::min(1.0, static_cast<double>(frames - i) / kEdgeFrames);
        double value = Oscillator(layer.wave, phase, 3.0 * level, &noise);
        if (layer.cutoffStartHz > 0) {
            // Two one-pole low-passes in a row: a gentle 12 dB slope.
            const double cutoff = layer.cutoffStartHz * std::pow(layer.cutoffEndHz / layer.cutoffStartHz, t);
            const double k = 1 - std::exp(-kTwoPi * std::min(cutoff, 0.45 * kEffectRate) / kEffectRate);
            low += k * (value - low);
            low2 += k * (low - low2);
            value = low2;
        }
        (*mix)[start + i] += layer.gain * level * value;
    }
}

// A loop's last stretch is faded into its first, so that the jump back
// from the end to the start lands where the sound already is.
void FoldLoop(std::vector<double>* mix, int loopFrames) {
    const int overlap = static_cast<int>(mix->size()) - loopFrames;
    for (int i = 0; i < overlap; ++i) {
        const double w = static_cast<double>(i) / overlap;
        (*mix)[i] = (*mix)[i] * w + (*mix)[loopFrames + i] * (1 - w);
    }
    mix->resize(loopFrames);
}

}  // namespace

std::vector<int16_t> RenderEffect(const EffectRecipe& recipe) {
    const int frames = recipe.lengthMs * kEffectRate / 1000;
    // A loop is rendered a quarter longer and folded back onto itself.
    std::vector<double> mix(recipe.loops ? frames + frames / 4 : frames, 0.0);
    for (int l = 0; l < recipe.layerCount && l < kEffectLayerLimit; ++l) {
        const EffectLayer& layer = recipe.layers[l];
        double pitch = 1;
        for (int r = 0; r <= layer.repeats; ++r) {
            const int start = (layer.delayMs + r * layer.repeatMs) * kEffectRate / 1000;
            RenderLayerOnce(layer, start, pitch, recipe.id * 7919u + l * 131u + r, &mix);
            pitch *= layer.repeatPitch > 0 ? layer.repeatPitch : 1;
        }
    }
    if (recipe.loops) {
        FoldLoop(&mix, frames);
    } else {
        // Layers cut by the effect's end fade out with it.
        for (int i = 0; i < kEdgeFrames && i < frames; ++i) mix[frames - 1 - i] *= static_cast<double>(i) / kEdgeFrames;
    }
    double peak = 1e-9;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    const double scale = recipe.peak * 32767.0 / peak;
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        samples[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale), -32767L, 32767L));
    }
    return samples;
}
