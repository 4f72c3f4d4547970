/*
 * Builds, as constant data, the table of generated sound effects: each row pairs a description of
 * when the game plays a sound with an EffectRecipe for its sound id. A recipe is made from layers.
 * Tone builds a plain layer, and Filter, Wobble, Repeat and Swell each take a layer by value and
 * return a changed copy, so they nest around a Tone or Noise. Recipe then gathers up to
 * kEffectLayerLimit layers under an id, a length, a peak and a loop flag. Bell, Rumble, Explosion
 * and Blips are shorthands for layer or recipe shapes that recur across many rows.
 */
#include "tools/sound/effect_recipes.h"

#include "sim/seams/sound_ids.h"

namespace {

// A layer of one wave with a pitch glide; the helpers below add a filter,
// vibrato, repeats or a slower attack.
constexpr EffectLayer Tone(EffectWave wave, float startHz, float endHz, int delayMs, int lengthMs,
                           float decayPerSecond, float gain) {
    // Fills EffectLayer by position, so this list must follow the struct's declaration order.
    // Every value is numeric, so a reordered struct would still compile and would silently put
    // values in the wrong fields. The delay and length are narrowed to uint16_t, so anything above
    // 65535 ms wraps. The fixed 4 and the trailing 0s and 1 are the defaults that the helpers
    // below overwrite.
    return {wave, startHz, endHz, static_cast<uint16_t>(delayMs), static_cast<uint16_t>(lengthMs), 4,
            decayPerSecond, gain, 0, 0, 0, 0, 0, 0, 1};
}

// The cutoff sweeps from startHz to endHz. Without this call both cutoff fields keep the 0 that
// Tone gives them.
constexpr EffectLayer Filter(EffectLayer layer, float startHz, float endHz) {
    layer.cutoffStartHz = startHz;
    layer.cutoffEndHz = endHz;
    return layer;
}

// Vibrato: hz is the rate and semitones the depth. For example, the Hell gate's creak uses 11 Hz
// at 1.2 semitones, and the cinematic rumble uses a slow 0.5 Hz.
constexpr EffectLayer Wobble(EffectLayer layer, float hz, float semitones) {
    layer.wobbleHz = hz;
    layer.wobbleSemitones = semitones;
    return layer;
}

// repeats counts the copies after the first, so the repair row's 2 gives its three hammer taps.
// everyMs spaces them, and pitch is the factor that Blips ties to climbing (above 1) or falling
// (below 1). Repeats is narrowed to uint8_t, so it wraps above 255.
constexpr EffectLayer Repeat(EffectLayer layer, int repeats, int everyMs, float pitch) {
    layer.repeats = static_cast<uint8_t>(repeats);
    layer.repeatMs = static_cast<uint16_t>(everyMs);
    layer.repeatPitch = pitch;
    return layer;
}

// Overrides the attack that Tone fixes. For example, the intro cinematic's rise swells in over
// 1300 ms of its 1450 ms layers.
constexpr EffectLayer Swell(EffectLayer layer, int attackMs) {
    layer.attackMs = static_cast<uint16_t>(attackMs);
    return layer;
}

// The noise wave has its pitch pinned at 1 Hz at both ends. What changes across the sound is the
// cutoff sweep, which the callers use to make a burst darker or brighter over time.
constexpr EffectLayer Noise(float cutoffStartHz, float cutoffEndHz, int delayMs, int lengthMs, float decay,
                            float gain) {
    return Filter(Tone(kWaveNoise, 1, 1, delayMs, lengthMs, decay, gain), cutoffStartHz, cutoffEndHz);
}

// Notes of the scale used by the chimes (equal temperament from A 440).
constexpr float kC4 = 261.63f, kD4 = 293.66f, kE4 = 329.63f, kG4 = 392.00f, kA4 = 440.00f;
// The flats serve the Hell sounds' minor chords, such as the C, Eb and G under the Hell Topia
// gong.
constexpr float kEb4 = 311.13f, kBb4 = 466.16f, kB4 = 493.88f;
// Octaves are derived by doubling or halving, so each note family stays in tune with its
// fourth-octave root. For example, kC5 is 523.26 Hz.
constexpr float kC5 = 2 * kC4, kD5 = 2 * kD4, kE5 = 2 * kE4, kG5 = 2 * kG4, kB5 = 2 * kB4;
constexpr float kC6 = 4 * kC4, kE6 = 4 * kE4, kG6 = 4 * kG4;
// Lower octaves divide instead: kC3 is 130.815 Hz and kC2 is kC4 / 4, or about 65.41 Hz.
constexpr float kC3 = kC4 / 2, kEb3 = kEb4 / 2, kG3 = kG4 / 2, kBb3 = kBb4 / 2;
constexpr float kC2 = kC4 / 4, kG2 = kG4 / 4;

// Heaven builds with a bright bell arpeggio; Hell with a low bell and a rumble.
constexpr EffectLayer Bell(float hz, int delayMs, int lengthMs, float gain) {
    // A bell holds one pitch (start and end are the same), with a fixed decay of 4 per second.
    return Tone(kWaveBell, hz, hz, delayMs, lengthMs, 4.0f, gain);
}

// A low noise bed whose cutoff falls from 260 to 90 Hz. It sits under the stations, Omnibolge,
// Hell specials and Hell Topia.
constexpr EffectLayer Rumble(int delayMs, int lengthMs, float gain) {
    return Noise(260, 90, delayMs, lengthMs, 3.0f, gain);
}

// Layers are copied in list order. Any beyond kEffectLayerLimit are dropped without notice, so a
// row with too many layers loses its last ones. The lengthMs is narrowed to uint16_t.
constexpr EffectRecipe Recipe(uint32_t id, int lengthMs, float peak, std::initializer_list<EffectLayer> layers,
                              bool loops = false) {
    // layerCount starts at 0 and the empty braces zero the layer array. Slots that are never
    // filled therefore stay zeroed, and only the first layerCount of them count.
    EffectRecipe recipe{id, static_cast<uint16_t>(lengthMs), peak, loops, 0, {}};
    for (const EffectLayer& layer : layers) {
        if (recipe.layerCount < kEffectLayerLimit) recipe.layers[recipe.layerCount++] = layer;
    }
    return recipe;
}

// An explosion: a noise burst whose colour falls, with a low thump.
constexpr EffectRecipe Explosion(uint32_t id, float thumpHz, float brightHz, int lengthMs) {
    // Three layers make up the blast. The first is a full-length noise burst falling from brightHz
    // to 120 Hz. The second is a sine thump falling to thumpHz / 2.5 over two thirds of the
    // length. The third is a brief 5000 to 1500 Hz crack 30 ms in. For example, the first
    // demolition gives a thump from 90 to 36 Hz over 800 * 2 / 3 = 533 ms (integer division).
    return Recipe(id, lengthMs, 0.9f,
                  {Noise(brightHz, 120, 0, lengthMs, 4.5f, 1.0f),
                   Tone(kWaveSine, thumpHz, thumpHz / 2.5f, 0, lengthMs * 2 / 3, 6.0f, 0.9f),
                   Noise(5000, 1500, 30, 160, 18.0f, 0.3f)});
}

// Zone construction: d short blips, quick and climbing when a building
// grows, slower and falling when it shrinks.
constexpr EffectRecipe Blips(uint32_t id, EffectWave wave, float hz, int count, float step) {
    // A step above 1 marks a growing building and picks the quicker 90 ms spacing. Any other step,
    // such as 0.8 or 0.84 for shrinking, picks 130 ms.
    const int every = step > 1 ? 90 : 130;
    // One 70 ms blip gliding up 5 %, repeated count - 1 more times, so count blips sound in all.
    // The length leaves 80 ms after the last spacing. For example, three growth steps give 90 * 3
    // + 80 = 350 ms, and a single step gives 170 ms with no repeats.
    return Recipe(id, every * count + 80, 0.55f, {Repeat(Tone(wave, hz, hz * 1.05f, 0, 70, 20.0f, 1.0f), count - 1, every, step)});
}

}  // namespace

// Rows are grouped by the situations their descriptions name. Several sound ids are a base plus an
// offset (station type, demolition variant, number of build steps, or first and second of a pair),
// so each group must cover every offset that its base implies. Only the cinematic rumble passes
// loops = true. Its layers run 5000 ms against a 4000 ms recipe length and have no decay.
const EffectRow kEffectRows[] = {
    // Clicks and refusals.
    {"click of any Microview button", Recipe(SndMicroviewButton, 60, 0.5f,
        {Tone(kWaveSine, 1900, 1500, 0, 35, 60, 1.0f), Noise(6000, 3000, 0, 15, 80, 0.4f)})},
    {"refusal: a tool or demolition that may not happen", Recipe(SndRefusal, 520, 0.45f,
        {Filter(Tone(kWaveSquare, 233, 230, 0, 170, 2, 1.0f), 1800, 1500),
         Filter(Tone(kWaveSquare, 175, 160, 190, 320, 3, 1.0f), 1600, 800)})},
    {"money: a Bank built, money spent in the Macromanager or on the planet, the money keys", Recipe(SndMoney, 700, 0.6f,
        {Bell(kE6, 0, 600, 0.8f), Bell(kC6 * 1.5f, 70, 600, 0.7f), Noise(9000, 6000, 0, 60, 40, 0.25f)})},
    {"the one-in-a-thousand Hell picture of the Microview: a low laugh", Recipe(SndMicroviewSecret, 1300, 0.8f,
        {Repeat(Wobble(Filter(Tone(kWaveSaw, 140, 120, 0, 220, 4, 1.0f), 900, 500), 7, 0.6f), 3, 270, 0.9f),
         Rumble(0, 1200, 0.35f)})},
    {"a loaded sound of the start-up set: a soft pop", Recipe(SndLoadedAtStart, 120, 0.5f,
        {Tone(kWaveSine, 600, 300, 0, 100, 25, 1.0f)})},

    // Lines and small works.
    {"road: a road piece previewed or laid", Recipe(SndRoad, 160, 0.6f,
        {Noise(900, 300, 0, 150, 18, 1.0f), Tone(kWaveSine, 110, 70, 0, 100, 25, 0.8f)})},
    {"karma track: a track piece previewed or laid (a metal clank)", Recipe(SndTrack, 260, 0.6f,
        {Tone(kWaveBell, 520, 510, 0, 240, 14, 0.8f), Noise(7000, 4000, 0, 40, 50, 0.4f),
         Tone(kWaveSine, 180, 150, 0, 80, 30, 0.5f)})},
    {"repair: a damaged structure is mended (three hammer taps)", Recipe(SndRepair, 520, 0.6f,
        {Repeat(Noise(3500, 2000, 0, 50, 45, 0.8f), 2, 160, 1.0f),
         Repeat(Tone(kWaveBell, 880, 860, 0, 90, 30, 0.6f), 2, 160, 1.06f)})},

    // Buildings by kind: Heaven rings bright, Hell clangs low.
    {"Karma Station type 0 built; trains leave stations of species 0", Recipe(SndKStation + 0, 700, 0.45f,
        {Filter(Tone(kWaveSquare, kA4, kA4, 0, 300, 1, 0.8f), 2400, 2000),
         Filter(Tone(kWaveSquare, kC5 * 1.19f, kC5 * 1.19f, 330, 320, 2, 0.8f), 2400, 1800), Rumble(0, 650, 0.3f)})},
    {"Karma Station type 1 built; trains leave stations of species 1 and above 2", Recipe(SndKStation + 1, 700, 0.45f,
        {Filter(Tone(kWaveSquare, kD5, kD5, 0, 250, 1, 0.8f), 2400, 2000),
         Filter(Tone(kWaveSquare, kA4, kA4, 270, 380, 2, 0.8f), 2400, 1800), Rumble(0, 650, 0.3f)})},
    {"Karma Station type 2 built; trains leave stations of species 2", Recipe(SndKStation + 2, 800, 0.5f,
        {Filter(Tone(kWaveTriangle, kE5, kE5, 0, 180, 1, 0.8f), 3000, 2500),
         Filter(Tone(kWaveTriangle, kG5, kG5, 190, 180, 1, 0.8f), 3000, 2500),
         Filter(Tone(kWaveTriangle, kC5, kC5, 380, 380, 2, 0.8f), 3000, 2000), Rumble(0, 750, 0.3f)})},
    {"Limbo built: a hollow whoosh", Recipe(SndLimbo, 900, 0.65f,
        {Swell(Noise(300, 1400, 0, 850, 2, 0.9f), 300), Swell(Tone(kWaveSine, kC4, kC4 * 0.94f, 0, 850, 2, 0.4f), 250)})},
    {"Training Center built in Heaven: two bells a fourth apart", Recipe(SndTrainingHeaven, 900, 0.7f,
        {Bell(kG5, 0, 700, 0.9f), Bell(kC6, 160, 740, 0.9f)})},
    {"Port built: a ship's horn over a splash", Recipe(SndPort, 1000, 0.55f,
        {Swell(Filter(Tone(kWaveSquare, 110, 108, 0, 800, 0.8f, 1.0f), 700, 500), 60), Noise(2500, 600, 0, 400, 6, 0.4f)})},
    {"Training Center built in Hell: two anvil strikes", Recipe(SndTrainingHell, 800, 0.75f,
        {Repeat(Tone(kWaveBell, 740, 735, 0, 400, 10, 1.0f), 1, 260, 0.94f), Repeat(Noise(6000, 3000, 0, 40, 40, 0.5f), 1, 260, 1)})},
    {"Omnibolge built: a huge low swell", Recipe(SndOmnibolge, 1600, 0.85f,
        {Swell(Filter(Tone(kWaveSaw, kC2, kC2, 0, 1500, 1.2f, 1.0f), 300, 900), 350),
         Swell(Filter(Tone(kWaveSaw, kEb3, kEb3, 0, 1500, 1.2f, 0.6f), 400, 1000), 400),
         Swell(Filter(Tone(kWaveSaw, kG2, kG2, 0, 1500, 1.2f, 0.7f), 350, 900), 380), Rumble(0, 1500, 0.5f)})},
    {"Love Dome built: a warm rising chord", Recipe(SndLoveDome, 1600, 0.75f,
        {Swell(Tone(kWaveSine, kC4, kC4, 0, 1500, 1.0f, 0.8f), 200), Swell(Tone(kWaveSine, kE4, kE4, 150, 1350, 1.0f, 0.7f), 200),
         Swell(Tone(kWaveSine, kG4, kG4, 300, 1200, 1.0f, 0.7f), 200), Swell(Tone(kWaveSine, kB4, kB4, 450, 1050, 1.0f, 0.6f), 200),
         Bell(kC6, 600, 900, 0.5f)})},
    {"special building built in Heaven: a cascade of chimes", Recipe(SndSpecialHeaven, 1300, 0.7f,
        {Bell(kC5, 0, 700, 0.8f), Bell(kE5, 110, 700, 0.8f), Bell(kG5, 220, 700, 0.8f), Bell(kC6, 330, 800, 0.8f),
         Bell(kE6, 440, 800, 0.7f), Bell(kG6, 550, 750, 0.6f)})},
    {"special building built in Hell; the year 666; a planet disaster: a dark cluster", Recipe(SndSpecialHell, 1500, 0.8f,
        {Swell(Wobble(Filter(Tone(kWaveSaw, kC3, kC3, 0, 1400, 1.5f, 0.9f), 1200, 400), 5, 0.3f), 120),
         Swell(Wobble(Filter(Tone(kWaveSaw, kC3 * 1.06f, kC3 * 1.06f, 0, 1400, 1.5f, 0.8f), 1200, 400), 4, 0.3f), 120),
         Tone(kWaveBell, kC2 * 2, kC2 * 2, 0, 1400, 2.5f, 0.8f), Rumble(0, 1400, 0.5f)})},
    {"Topia built in Heaven: a major bell chord", Recipe(SndTopiaHeaven, 1100, 0.7f,
        {Bell(kC5, 0, 1000, 0.7f), Bell(kE5, 40, 1000, 0.7f), Bell(kG5, 80, 1000, 0.7f), Bell(kC6, 120, 950, 0.6f)})},
    {"Topia built in Hell: a gong on a minor chord", Recipe(SndTopiaHell, 1300, 0.75f,
        {Tone(kWaveBell, kC3, kC3, 0, 1200, 2.5f, 1.0f), Bell(kC4, 60, 1000, 0.5f), Bell(kEb4, 100, 1000, 0.5f),
         Bell(kG4, 140, 1000, 0.5f), Rumble(0, 1000, 0.4f)})},
    {"Siphon built: a bubbling gurgle", Recipe(SndSiphon, 900, 0.65f,
        {Repeat(Tone(kWaveSine, 300, 700, 0, 90, 12, 0.9f), 6, 110, 1.12f), Noise(1200, 400, 0, 850, 3, 0.3f)})},
    {"Gate built in Hell: a creaking iron gate", Recipe(SndGateHell, 1100, 0.7f,
        {Wobble(Filter(Tone(kWaveSaw, 190, 150, 0, 750, 1, 0.8f), 2400, 1500), 11, 1.2f),
         Tone(kWaveBell, 240, 235, 780, 300, 10, 0.9f), Noise(3000, 800, 780, 200, 20, 0.4f)})},
    {"Gate built in Heaven: a rising harp sweep", Recipe(SndGateHeaven, 1000, 0.7f,
        {Repeat(Tone(kWaveTriangle, kC5, kC5, 0, 300, 9, 0.8f), 5, 70, 1.122f), Bell(kC6 * 1.5f, 450, 500, 0.4f)})},
    {"zone construction: a Heaven building grows 1 step", Blips(SndBuildUpHeavenBase + 1, kWaveSine, kC5, 1, 1.26f)},
    {"zone construction: a Heaven building grows 2 steps", Blips(SndBuildUpHeavenBase + 2, kWaveSine, kC5, 2, 1.26f)},
    {"zone construction: a Heaven building grows 3 steps", Blips(SndBuildUpHeavenBase + 3, kWaveSine, kC5, 3, 1.26f)},
    {"zone construction: a Hell building grows 1 step", Blips(SndBuildUpHellBase + 1, kWaveSquare, kC4, 1, 1.19f)},
    {"zone construction: a Hell building grows 2 steps", Blips(SndBuildUpHellBase + 2, kWaveSquare, kC4, 2, 1.19f)},
    {"zone construction: a Hell building grows 3 steps; a Heaven building that stays", Blips(SndBuildUpHellBase + 3, kWaveSquare, kC4, 3, 1.19f)},
    {"zone construction: a Heaven building shrinks 1 step", Blips(SndBuildDownHeavenBase + 1, kWaveTriangle, kG5, 1, 0.8f)},
    {"zone construction: a Heaven building shrinks 2 steps", Blips(SndBuildDownHeavenBase + 2, kWaveTriangle, kG5, 2, 0.8f)},
    {"zone construction: a Heaven building shrinks 3 steps; a Hell building that stays", Blips(SndBuildDownHeavenBase + 3, kWaveTriangle, kG5, 3, 0.8f)},
    {"zone construction: a Hell building shrinks 1 step", Blips(SndBuildDownHellBase + 1, kWaveSaw, kG4, 1, 0.84f)},
    {"zone construction: a Hell building shrinks 2 steps", Blips(SndBuildDownHellBase + 2, kWaveSaw, kG4, 2, 0.84f)},
    {"zone construction: a Hell building shrinks 3 steps", Blips(SndBuildDownHellBase + 3, kWaveSaw, kG4, 3, 0.84f)},

    // Demolition, explosions and attacks.
    {"demolition, first of four", Explosion(SndDemolish + 0, 90, 3000, 800)},
    {"demolition, second of four", Explosion(SndDemolish + 1, 70, 2200, 950)},
    {"demolition, third of four", Explosion(SndDemolish + 2, 110, 4000, 700)},
    {"demolition, fourth of four", Explosion(SndDemolish + 3, 60, 1800, 1100)},
    {"demolition with mode bit 3: a collapse into water", Recipe(SndDemolishOther, 1000, 0.8f,
        {Noise(1500, 300, 0, 400, 6, 0.9f), Noise(4000, 1200, 250, 700, 5, 0.6f), Tone(kWaveSine, 80, 50, 0, 300, 10, 0.7f)})},
    {"idle workers of Hell attack, first of two: a growl and war drums", Recipe(SndHellAttack + 0, 1200, 0.8f,
        {Wobble(Filter(Tone(kWaveSaw, 90, 80, 0, 700, 2, 0.8f), 900, 600), 13, 1.0f),
         Repeat(Tone(kWaveSine, 70, 45, 300, 180, 14, 1.0f), 3, 200, 1.0f)})},
    {"idle workers of Hell attack, second of two", Recipe(SndHellAttack + 1, 1500, 0.8f,
        {Wobble(Filter(Tone(kWaveSaw, 140, 190, 0, 900, 2, 0.8f), 1400, 1800), 9, 1.4f),
         Repeat(Tone(kWaveSine, 60, 40, 150, 200, 12, 1.0f), 5, 200, 1.0f)})},
    {"idle workers of Heaven attack, first of two: a trumpet call", Recipe(SndHeavenAttack + 0, 1000, 0.5f,
        {Filter(Tone(kWaveSquare, kG4, kG4, 0, 180, 2, 0.8f), 2500, 2500),
         Filter(Tone(kWaveSquare, kC5, kC5, 200, 180, 2, 0.8f), 2500, 2500),
         Filter(Tone(kWaveSquare, kE5, kE5, 400, 180, 2, 0.8f), 2500, 2500),
         Filter(Tone(kWaveSquare, kG5, kG5, 600, 380, 2, 0.9f), 2800, 2000)})},
    {"idle workers of Heaven attack, second of two", Recipe(SndHeavenAttack + 1, 1000, 0.5f,
        {Filter(Tone(kWaveSquare, kC5, kC5, 0, 140, 2, 0.8f), 2500, 2500),
         Filter(Tone(kWaveSquare, kC5, kC5, 170, 140, 2, 0.8f), 2500, 2500),
         Filter(Tone(kWaveSquare, kG5, kG5, 340, 560, 2, 0.9f), 2800, 2000)})},
    {"a cameo's step; a die or the disco dancer bouncing off a special: a boing", Recipe(SndCameo, 500, 0.65f,
        {Wobble(Tone(kWaveSine, 180, 420, 0, 450, 5, 1.0f), 14, 0.8f)})},

    // The Bad Things.
    {"Hell freezes: the ice spreads, first of two", Recipe(SndFreezeSpread + 0, 700, 0.6f,
        {Repeat(Noise(9000, 6000, 0, 35, 60, 0.8f), 6, 90, 1.0f), Bell(kE6 * 1.5f, 0, 600, 0.4f)})},
    {"Hell freezes: the ice spreads, second of two", Recipe(SndFreezeSpread + 1, 700, 0.6f,
        {Repeat(Noise(8000, 5000, 20, 30, 60, 0.8f), 7, 75, 1.0f), Bell(kB5 * 2, 100, 550, 0.4f)})},
    {"Hell thaws: drips, first of two", Recipe(SndFreezeThaw + 0, 800, 0.55f,
        {Repeat(Tone(kWaveSine, 1400, 700, 0, 60, 30, 1.0f), 3, 220, 0.9f)})},
    {"Hell thaws: drips, second of two", Recipe(SndFreezeThaw + 1, 800, 0.55f,
        {Repeat(Tone(kWaveSine, 1200, 550, 60, 70, 30, 1.0f), 2, 300, 1.1f)})},
    {"Heaven gets the Blues: a sagging slide, first of two; also The Flood on the planet", Recipe(SndBluesSpread + 0, 900, 0.65f,
        {Wobble(Filter(Tone(kWaveSaw, kBb3, kG3, 0, 850, 1, 0.9f), 1400, 700), 5, 0.4f)})},
    {"Heaven gets the Blues: a sagging slide, second of two", Recipe(SndBluesSpread + 1, 900, 0.65f,
        {Wobble(Filter(Tone(kWaveSaw, kEb4, kC4, 0, 850, 1, 0.9f), 1400, 700), 5, 0.4f)})},
    {"Heaven's Blues lift: a rising sparkle, first of two", Recipe(SndBluesThaw + 0, 700, 0.55f,
        {Repeat(Bell(kC5, 0, 300, 0.8f), 3, 100, 1.26f)})},
    {"Heaven's Blues lift: a rising sparkle, second of two", Recipe(SndBluesThaw + 1, 950, 0.55f,
        {Repeat(Bell(kG5, 0, 300, 0.8f), 5, 110, 1.12f)})},
    {"the Birds of Paradise arrive: chirps", Recipe(SndBirdsArrive, 1150, 0.6f,
        {Repeat(Tone(kWaveSine, 2200, 3600, 0, 70, 10, 0.9f), 6, 150, 1.03f),
         Repeat(Tone(kWaveSine, 2800, 4200, 70, 60, 10, 0.6f), 4, 170, 0.97f)})},
    {"a Bird of Paradise turns: wing flaps", Recipe(SndBirdTurn, 300, 0.5f,
        {Repeat(Noise(2500, 900, 0, 70, 25, 1.0f), 1, 120, 1.0f)})},
    {"a Bird of Paradise soils a building: a splat", Recipe(SndBirdSoil, 350, 0.6f,
        {Noise(1800, 250, 0, 300, 12, 1.0f), Tone(kWaveSine, 300, 90, 0, 120, 20, 0.6f)})},
    {"the Bats out of Hell arrive: screeches", Recipe(SndBatsArrive, 900, 0.6f,
        {Repeat(Wobble(Filter(Tone(kWaveSquare, 3200, 2600, 0, 120, 8, 0.8f), 5000, 4000), 30, 1.0f), 3, 200, 0.92f)})},
    {"a Bat out of Hell turns: leathery flaps", Recipe(SndBatTurn, 300, 0.5f,
        {Repeat(Noise(1300, 500, 0, 80, 22, 1.0f), 1, 110, 1.0f)})},
    {"a Bat out of Hell soils a building: a lower splat", Recipe(SndBatSoil, 380, 0.6f,
        {Noise(1100, 180, 0, 330, 11, 1.0f), Tone(kWaveSine, 200, 60, 0, 150, 18, 0.7f)})},
    {"a flock driven off by a special; the Handbasket snatches a building: a whoosh up", Recipe(SndSnatch, 700, 0.65f,
        {Swell(Noise(400, 3500, 0, 650, 3, 0.9f), 200), Swell(Tone(kWaveSine, 200, 800, 0, 600, 4, 0.4f), 150)})},
    {"the Handbasket drops a building: a whoosh down and a thud", Recipe(SndDrop, 800, 0.7f,
        {Swell(Noise(3500, 400, 0, 500, 3, 0.8f), 100), Tone(kWaveSine, 90, 45, 480, 280, 12, 1.0f),
         Noise(800, 200, 480, 200, 15, 0.5f)})},
    {"the dice thrower shakes the dice: a rattle", Recipe(SndDiceWave, 700, 0.55f,
        {Repeat(Noise(5000, 3000, 0, 30, 70, 0.9f), 9, 65, 1.0f), Repeat(Tone(kWaveBell, 1800, 1800, 0, 30, 60, 0.3f), 9, 65, 1.04f)})},
    {"a rolling die thunders across Heaven", Recipe(SndDiceRoll, 600, 0.75f,
        {Repeat(Tone(kWaveSine, 120, 60, 0, 120, 14, 1.0f), 3, 140, 0.9f), Repeat(Noise(1600, 500, 0, 100, 18, 0.6f), 3, 140, 1.0f)})},
    {"the Heaven Nose sniffs up a building: a snort", Recipe(SndNosePick, 700, 0.65f,
        {Repeat(Noise(600, 2500, 0, 200, 3, 0.9f), 1, 260, 1.0f), Wobble(Filter(Tone(kWaveSaw, 95, 85, 0, 450, 3, 0.4f), 600, 500), 20, 0.5f)})},
    {"the Heaven Nose drops a building: a sneeze", Recipe(SndNoseDrop, 800, 0.75f,
        {Swell(Noise(1200, 3000, 0, 350, 1, 0.6f), 300), Noise(6000, 700, 350, 400, 6, 1.0f), Tone(kWaveSine, 400, 150, 350, 200, 12, 0.5f)})},
    {"the doom's wave turns, first of two: a breaking surf", Recipe(SndDoomSurf + 0, 1400, 0.75f,
        {Swell(Noise(600, 2500, 0, 700, 1, 0.8f), 500), Noise(3000, 300, 600, 750, 3, 1.0f)})},
    {"the doom's wave turns, second of two", Recipe(SndDoomSurf + 1, 1400, 0.75f,
        {Swell(Noise(500, 2000, 0, 600, 1, 0.8f), 400), Noise(2500, 250, 500, 850, 2.5f, 1.0f)})},

    // The intro cinematic.
    {"intro cinematic: a rising swell", Recipe(SndCinematicRise, 1500, 0.75f,
        {Swell(Noise(200, 4000, 0, 1450, 0, 0.7f), 1300), Swell(Filter(Tone(kWaveSaw, 55, 220, 0, 1450, 0, 0.5f), 400, 3000), 1300)})},
    {"intro cinematic: a great bell reveal", Recipe(SndCinematicReveal, 2200, 0.8f,
        {Tone(kWaveBell, kC3, kC3, 0, 2100, 1.5f, 1.0f), Bell(kG4, 30, 2000, 0.5f), Bell(kC5, 60, 2000, 0.5f),
         Bell(kE5, 90, 2000, 0.4f), Swell(Noise(1500, 6000, 0, 1500, 2, 0.2f), 600)})},
    {"intro cinematic: a low rumble that runs until stopped", Recipe(SndCinematicRumble, 4000, 0.6f,
        {Noise(180, 180, 0, 5000, 0, 1.0f), Wobble(Tone(kWaveSine, 45, 45, 0, 5000, 0, 0.6f), 0.5f, 0.5f),
         Wobble(Tone(kWaveSine, 67, 67, 0, 5000, 0, 0.3f), 0.25f, 0.3f)}, true)},
    {"intro cinematic: an impact", Recipe(SndCinematicHit, 900, 0.85f,
        {Tone(kWaveSine, 75, 30, 0, 850, 4, 1.0f), Noise(2500, 150, 0, 600, 6, 0.8f)})},
};
// Derived from the array's size, so adding or removing a row keeps the count right with no other
// edit.
const int kEffectRowCount = sizeof(kEffectRows) / sizeof(kEffectRows[0]);
