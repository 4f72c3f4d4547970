/*
 * Renders a composed piece to stereo audio with FluidSynth and packs it as a QVRS image.
 * RenderMusicImage gets the MIDI events from ComposePiece and opens a seeded, silenced,
 * single-core Synth. Before applying each event, it has Planes render up to that event's frame, so
 * every event starts at its tick's frame. It then renders to the end, fades a one-shot piece,
 * scales everything to a common peak, and hands interleaved 16-bit regions to QvrsWriter. A
 * one-shot piece gets one region and a STOP; a looping piece gets three regions (head, body,
 * head), a JUMP back to the body, then a STOP.
 */
#include "tools/sound/music_render.h"

#include <fluidsynth.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/sound/qvrs_writer.h"

namespace {

// Owns both FluidSynth handles; the destructor deletes the synth before the settings it was made
// from, and skips any handle a failed OpenSynth left null.
struct Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    ~Synth() {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

void Silence() {
    // Registers no log function at each of these five levels, so FluidSynth's messages are dropped
    // instead of printed.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
        fluid_set_log_function(level, nullptr, nullptr);
    }
}

// Returns 0 with the soundfont loaded, or -1 with a message; whatever handles were already made
// stay in s for its destructor to free.
int OpenSynth(Synth* s, uint32_t seed, std::string* error) {
    Silence();
    // FluidSynth draws from the C library's rand(), whose state a process
    // inherits from whatever ran before: each piece starts from its own seed.
    std::srand(seed);
    // One renderer per core already: OpenMP's own threads would only spin.
    omp_set_num_threads(1);
    s->settings = new_fluid_settings();
    if (!s->settings) {
        *error = "FluidSynth cannot make its settings";
        return -1;
    }
    // The same rate drives frameOf in RenderMusicImage and the QVRS format, so ticks, frames and
    // the image's rate agree.
    fluid_settings_setnum(s->settings, "synth.sample-rate", kMusicRate);
    fluid_settings_setint(s->settings, "synth.cpu-cores", 1);
    fluid_settings_setint(s->settings, "synth.chorus.active", 0);
    fluid_settings_setint(s->settings, "synth.reverb.active", 1);
    fluid_settings_setint(s->settings, "synth.polyphony", 96);
    s->synth = new_fluid_synth(s->settings);
    if (!s->synth) {
        *error = "FluidSynth cannot start";
        return -1;
    }
    // The final 1 asks FluidSynth to reassign the channels' presets from the newly loaded
    // soundfont.
    if (fluid_synth_sfload(s->synth, MusicSoundfontPath(), 1) == FLUID_FAILED) {
        *error = std::string("FluidSynth cannot load the soundfont ") + MusicSoundfontPath();
        return -1;
    }
    return 0;
}

// Any other event kind is ignored; a is the key, program or controller number and b the velocity
// or controller value.
void Apply(fluid_synth_t* synth, const MidiEvent& event) {
    switch (event.kind) {
    case kMidiNoteOn: fluid_synth_noteon(synth, event.channel, event.a, event.b); break;
    case kMidiNoteOff: fluid_synth_noteoff(synth, event.channel, event.a); break;
    case kMidiProgram: fluid_synth_program_change(synth, event.channel, event.a); break;
    case kMidiControl: fluid_synth_cc(synth, event.channel, event.a, event.b); break;
    }
}

// Left and right planes of the rendered audio.
struct Planes {
    std::vector<float> left, right;
    size_t Frames() const { return left.size(); }
    // Only appends frames from the current length up to until, so repeated calls with
    // non-decreasing targets join without gaps; a target at or below the length does nothing.
    void Render(fluid_synth_t* synth, size_t until) {
        const size_t from = left.size();
        if (until <= from) return;
        left.resize(until);
        right.resize(until);
        // FluidSynth renders at most a few thousand frames per call comfortably.
        for (size_t at = from; at < until;) {
            // Chunks of at most 4096 frames, e.g. 10000 frames go as 4096, 4096 and 1808.
            const int n = static_cast<int>(std::min<size_t>(4096, until - at));
            // Offset at with stride 1 writes each chunk straight into its place in the two
            // separate planes.
            fluid_synth_write_float(synth, n, left.data(), static_cast<int>(at), 1, right.data(), static_cast<int>(at), 1);
            at += n;
        }
    }
};

// Interleaved 16-bit frames [from, to) at one scale.
std::vector<int16_t> Interleave(const Planes& planes, size_t from, size_t to, double scale) {
    std::vector<int16_t> samples;
    samples.reserve(2 * (to - from));
    for (size_t i = from; i < to; ++i) {
        for (float value : {planes.left[i], planes.right[i]}) {
            // Left then right, rounded and clamped to ±32767, so -32768 is never produced.
            samples.push_back(static_cast<int16_t>(std::clamp(std::lround(value * scale), -32767L, 32767L)));
        }
    }
    return samples;
}

}  // namespace

const char* MusicSoundfontPath() { return VNTRL_SOUNDFONT; }

std::string MusicRendererIdentity() {
    return std::string("fluidsynth ") + fluid_version_str() + " " + MusicSoundfontPath();
}

int RenderMusicImage(const MusicPiece& piece, uint32_t stamp, Bytes* out, std::string* error) {
    const MusicMood& mood = kMusicMoods[piece.mood];
    const std::vector<MidiEvent> events = ComposePiece(piece);
    // One beat at tempo 120 lasts 60 * 22050 / 120 = 11025 frames, split evenly among
    // kTicksPerBeat ticks.
    const double framesPerTick = 60.0 * kMusicRate / (mood.tempo * static_cast<double>(kTicksPerBeat));
    auto frameOf = [&](uint32_t tick) { return static_cast<size_t>(std::llround(tick * framesPerTick)); };

    Synth s;
    if (OpenSynth(&s, piece.seed, error) != 0) return -1;
    Planes planes;
    for (const MidiEvent& event : events) {
        // Rendering up to the event's frame before applying it makes the event sound from exactly
        // that frame; events are taken in the order ComposePiece returns them.
        planes.Render(s.synth, frameOf(event.tick));
        Apply(s.synth, event);
    }
    const size_t pass = frameOf(PieceTicks(piece));
    // 3000 ms at 22050 Hz gives 66150 frames.
    const size_t head = kLoopHeadMs * kMusicRate / 1000;
    // A looping piece ends one head past the pass, so its last head holds whatever is still
    // ringing from the pass; a one-shot piece ends 2000 ms (44100 frames) after its last event.
    const size_t end = piece.loops ? pass + head : frameOf(events.back().tick) + kMusicTailMs * kMusicRate / 1000;
    planes.Render(s.synth, end);
    // Earlier events may already have rendered past end, so both planes are cut back to exactly
    // end frames.
    planes.left.resize(end);
    planes.right.resize(end);
    if (!piece.loops) {
        // The last 50 ms fade out, so the stop is silent.
        const size_t fade = kMusicRate / 20;
        // 22050 / 20 = 1102 frames; the very last frame is multiplied by 0 and frame end - 1102 by
        // 1101/1102.
        for (size_t i = 0; i < fade; ++i) {
            planes.left[end - 1 - i] *= static_cast<float>(i) / fade;
            planes.right[end - 1 - i] *= static_cast<float>(i) / fade;
        }
    }
    // The floor of 1e-6 keeps the division finite for silent audio; the loudest sample then maps
    // to 0.85 of full scale, about 27852.
    float peak = 1e-6f;
    for (size_t i = 0; i < end; ++i) peak = std::max({peak, std::fabs(planes.left[i]), std::fabs(planes.right[i])});
    const double scale = 0.85 * 32767.0 / peak;

    QvrsWriter writer;
    QvrsSetFormat(&writer, 16, kMusicRate, 2);
    if (!piece.loops) {
        const std::vector<int16_t> all = Interleave(planes, 0, end, scale);
        QvrsAddRegion(&writer, all.data(), all.size());
        QvrsAddStop(&writer);
    } else {
        // The body would be empty or negative, so the three regions could not follow one another.
        if (pass <= head) {
            *error = "a looping piece is shorter than its head";
            return -1;
        }
        // Frame ranges [0, head), [head, pass) and [pass, pass + head), rendered back to back.
        for (auto [from, to] : {std::pair<size_t, size_t>{0, head}, {head, pass}, {pass, pass + head}}) {
            const std::vector<int16_t> part = Interleave(planes, from, to, scale);
            QvrsAddRegion(&writer, part.data(), part.size());
        }
        // From the end of the second head back to the body; skipped only
        // when the game sets the track's hook to 128, then the piece stops.
        QvrsAddJump(&writer, static_cast<uint32_t>(head * 4), 0, 0);
        QvrsAddStop(&writer);
    }
    return QvrsBuild(writer, stamp, out, error);
}
