/*
 * Joins the effect, music and voice tables into one list of sound rows sorted by id, and builds
 * each row's QVRS image. Each row's inputs are hashed, and the hash goes into the image header as
 * its stamp. Effects render in this process; music and speech render in child processes through
 * RunChildJobs, longest first, so that each render starts from a fresh process.
 * BuildSoundResources then adds the images to the resource file in id order, and a repeated id
 * makes it fail.
 */
#include "tools/sound/sound_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include "tools/builder/child_jobs.h"
#include "tools/sound/effect_recipes.h"
#include "tools/sound/music_composer.h"
#include "tools/sound/music_render.h"
#include "tools/sound/qvrs_writer.h"
#include "tools/sound/voice_speech.h"

namespace {

// Raised whenever a generator's code changes what it makes from the same inputs.
constexpr uint32_t kEffectSynthVersion = 2;
constexpr uint32_t kComposerVersion = 2;
constexpr uint32_t kSpeechVersion = 2;

// FNV-1a, fed field by field.
struct Hash {
    // FNV-1a 32-bit offset basis; each byte is XORed in, then multiplied by the FNV prime.
    uint32_t value = 2166136261u;
    void Byte(uint8_t b) {
        value ^= b;
        value *= 16777619u;
    }
    void Word(uint32_t word) {
        // Always low byte first, so the hash does not depend on the host's byte order.
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(word >> shift));
    }
    void Float(float f) {
        uint32_t bits;
        // A float is hashed by its bit pattern, so 0.0 and -0.0 hash differently.
        std::memcpy(&bits, &f, sizeof bits);
        Word(bits);
    }
    void Text(const std::string& text) {
        // The length goes first, so "ab" then "c" hashes differently from "a" then "bc".
        Word(static_cast<uint32_t>(text.size()));
        for (char c : text) Byte(static_cast<uint8_t>(c));
    }
};

void HashEffect(const EffectRecipe& recipe, Hash* hash) {
    hash->Word(kEffectSynthVersion);
    hash->Word(recipe.id);
    hash->Word(recipe.lengthMs);
    hash->Float(recipe.peak);
    hash->Word(recipe.loops);
    hash->Word(recipe.layerCount);
    // Only the first layerCount layers are hashed, matching the ones the recipe counts.
    for (int i = 0; i < recipe.layerCount; ++i) {
        const EffectLayer& l = recipe.layers[i];
        for (uint32_t word : {uint32_t(l.wave), uint32_t(l.delayMs), uint32_t(l.lengthMs), uint32_t(l.attackMs),
                              uint32_t(l.repeats), uint32_t(l.repeatMs)}) {
            hash->Word(word);
        }
        for (float f : {l.startHz, l.endHz, l.decayPerSecond, l.gain, l.cutoffStartHz, l.cutoffEndHz, l.wobbleHz,
                        l.wobbleSemitones, l.repeatPitch}) {
            hash->Float(f);
        }
    }
}

// The soundfont's own bytes decide the music too.
uint32_t SoundfontHash() {
    // Zero means not yet computed; the | 1 below keeps a computed value from ever being zero.
    static uint32_t cached = 0;
    if (cached) return cached;
    Hash hash;
    hash.Text(MusicRendererIdentity());
    // If the soundfont cannot be opened, only the renderer identity is hashed.
    if (FILE* file = std::fopen(MusicSoundfontPath(), "rb")) {
        uint8_t buffer[65536];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            for (size_t i = 0; i < got; ++i) hash.Byte(buffer[i]);
        }
        std::fclose(file);
    }
    cached = hash.value | 1;
    return cached;
}

void HashMusic(const MusicPiece& piece, Hash* hash) {
    const MusicMood& mood = kMusicMoods[piece.mood];
    hash->Word(kComposerVersion);
    hash->Word(SoundfontHash());
    for (uint32_t word : {piece.id, uint32_t(piece.mood), piece.seed, uint32_t(piece.bars), uint32_t(piece.transpose),
                          uint32_t(piece.loops)}) {
        hash->Word(word);
    }
    hash->Text(mood.name);
    for (uint32_t word : {uint32_t(mood.tempo), uint32_t(mood.beatsPerBar), uint32_t(mood.tonic),
                          uint32_t(mood.progressionLength), uint32_t(mood.sevenths), uint32_t(mood.swing),
                          uint32_t(mood.padProgram), uint32_t(mood.counterProgram), uint32_t(mood.bassProgram),
                          uint32_t(mood.leadProgram), uint32_t(mood.pad), uint32_t(mood.counter), uint32_t(mood.bass),
                          uint32_t(mood.lead), uint32_t(mood.drums), uint32_t(mood.energy), uint32_t(mood.reverb)}) {
        hash->Word(word);
    }
    // All seven scale steps, but only the first progressionLength chords.
    for (int i = 0; i < 7; ++i) hash->Word(static_cast<uint32_t>(mood.scale[i]));
    for (int i = 0; i < mood.progressionLength; ++i) hash->Word(static_cast<uint32_t>(mood.progression[i]));
}

void HashVoice(const VoiceLine& line, Hash* hash) {
    hash->Word(kSpeechVersion);
    hash->Word(line.id);
    hash->Word(line.speaker);
    hash->Word(line.fitMs);
    hash->Text(line.text);
    hash->Text(SpeakerIdentity(line.speaker));
}

// stable_sort keeps rows with equal ids in table order (effects, music, speech); such duplicates
// are refused later when the file is written.
std::vector<SoundRow> JoinTables() {
    std::vector<SoundRow> rows;
    for (int i = 0; i < kEffectRowCount; ++i) {
        // Fields are id, source, index into that source's table, role and whether it loops; speech
        // rows never loop.
        rows.push_back({kEffectRows[i].recipe.id, kSourceEffect, i, kEffectRows[i].role, kEffectRows[i].recipe.loops});
    }
    for (int i = 0; i < kMusicPieceCount; ++i) {
        rows.push_back({kMusicPieces[i].id, kSourceMusic, i, kMusicPieces[i].role, kMusicPieces[i].loops});
    }
    for (int i = 0; i < kVoiceLineCount; ++i) rows.push_back({kVoiceLines[i].id, kSourceVoice, i, kVoiceLines[i].role, false});
    std::stable_sort(rows.begin(), rows.end(), [](const SoundRow& a, const SoundRow& b) { return a.id < b.id; });
    return rows;
}

// One mono region at kEffectRate, an optional JUMP back to offset 0, then the STOP.
int RenderEffectImage(const EffectRecipe& recipe, uint32_t stamp, Bytes* out, std::string* error) {
    const std::vector<int16_t> samples = RenderEffect(recipe);
    QvrsWriter writer;
    QvrsSetFormat(&writer, 16, kEffectRate, 1);
    QvrsAddRegion(&writer, samples.data(), samples.size());
    // A looping effect goes back to its start until the game stops it.
    if (recipe.loops) QvrsAddJump(&writer, 0, 0, 0);
    QvrsAddStop(&writer);
    return QvrsBuild(writer, stamp, out, error);
}

// Renders in this process (the child's side of RenderSound).
int RenderHere(const SoundRow& row, Bytes* out, std::string* error) {
    // The input hash becomes the image's stamp, so the image records what it was made from.
    const uint32_t stamp = SoundInputHash(row);
    switch (row.source) {
    case kSourceEffect: return RenderEffectImage(kEffectRows[row.index].recipe, stamp, out, error);
    case kSourceMusic: return RenderMusicImage(kMusicPieces[row.index], stamp, out, error);
    case kSourceVoice: return RenderVoiceImage(kVoiceLines[row.index], stamp, out, error);
    }
    *error = "unknown sound source";
    // Reached only for a source value outside the three handled cases.
    return -1;
}

// How long a sound takes to render, roughly: the longest start first.
double RenderWeight(const SoundRow& row) {
    if (row.source == kSourceMusic) {
        const MusicPiece& piece = kMusicPieces[row.index];
        const MusicMood& mood = kMusicMoods[piece.mood];
        // 1000 plus the piece's length in seconds, doubled when it loops; e.g. 16 bars of 4 beats
        // at 120 is 32 seconds, so a looping piece weighs 1064.
        return 1000.0 + piece.bars * mood.beatsPerBar * 60.0 / mood.tempo * (piece.loops ? 2 : 1);
    }
    // Speech is weighed by the length of its text.
    return std::strlen(kVoiceLines[row.index].text);
}

std::string Describe(const SoundRow& row) {
    return "sound " + std::to_string(row.id) + " (" + SoundSourceName(row.source) + ", " + row.role + ")";
}

}  // namespace

const std::vector<SoundRow>& SoundRows() {
    // Built once on first use; the pointers FindSoundRow returns stay valid for the rest of the
    // run.
    static const std::vector<SoundRow> rows = JoinTables();
    return rows;
}

// Linear search; with duplicate ids the first row in sorted order is returned, and null when none
// matches.
const SoundRow* FindSoundRow(uint32_t id) {
    for (const SoundRow& row : SoundRows()) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

const char* SoundSourceName(SoundSource source) {
    switch (source) {
    case kSourceEffect: return "effect";
    case kSourceMusic: return "music";
    case kSourceVoice: return "speech";
    }
    return "unknown";
}

uint32_t SoundInputHash(const SoundRow& row) {
    Hash hash;
    // The source goes in first, so identical fields from different tables still hash apart.
    hash.Word(row.source);
    switch (row.source) {
    case kSourceEffect: HashEffect(kEffectRows[row.index].recipe, &hash); break;
    case kSourceMusic: HashMusic(kMusicPieces[row.index], &hash); break;
    case kSourceVoice: HashVoice(kVoiceLines[row.index], &hash); break;
    }
    return hash.value;
}

int RenderSound(const SoundRow& row, Bytes* out, std::string* error) {
    // Effects render in this process; music and speech each get one child, so they start from a
    // fresh process.
    if (row.source == kSourceEffect) return RenderHere(row, out, error);
    std::vector<Bytes> outputs;
    // The child's job index is ignored because there is only one job.
    const ChildJob job = [&row](int, Bytes* bytes, std::string* message) { return RenderHere(row, bytes, message); };
    if (RunChildJobs(1, 1, job, &outputs, error) != 0) {
        *error = "cannot render " + Describe(row) + ": " + *error;
        return -1;
    }
    *out = std::move(outputs[0]);
    return 0;
}

int RenderSoundImages(const std::vector<const SoundRow*>& rows, int workers, std::vector<Bytes>* images,
                      std::string* error) {
    // images lines up with rows index for index, whichever process renders each one.
    images->assign(rows.size(), Bytes{});
    std::vector<size_t> children;   // rows rendered in child processes
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->source != kSourceEffect) {
            children.push_back(i);
            continue;
        }
        // Effects render one after another in the parent before any child starts; the first
        // failure stops everything.
        if (RenderHere(*rows[i], &(*images)[i], error) != 0) {
            *error = "cannot render " + Describe(*rows[i]) + ": " + *error;
            return -1;
        }
    }
    // Children compute their stamps through SoundInputHash, and with the value cached here none of
    // them rereads the soundfont.
    SoundfontHash();   // once, before the children copy the process
    const ChildJob job = [&rows, &children](int index, Bytes* out, std::string* message) {
        const SoundRow& row = *rows[children[index]];
        if (RenderHere(row, out, message) == 0) return 0;
        *message = "cannot render " + Describe(row) + ": " + *message;
        return -1;
    };
    // Zero or negative asks for one worker per hardware thread, and at least one if that count is
    // unknown.
    if (workers < 1) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<Bytes> outputs;
    if (RunChildJobs(static_cast<int>(children.size()), workers, job, &outputs, error) != 0) return -1;
    // outputs[k] is the image of the row at children[k].
    for (size_t k = 0; k < children.size(); ++k) (*images)[children[k]] = std::move(outputs[k]);
    return 0;
}

int BuildSoundResources(ResourceFileWriter* writer, std::string* error, int workers) {
    // The longest renders start first, so the cores stay busy to the end.
    std::vector<const SoundRow*> rows;
    for (const SoundRow& row : SoundRows()) rows.push_back(&row);
    // Effects weigh 0 and sort after everything else; stable_sort keeps id order among equal
    // weights.
    std::stable_sort(rows.begin(), rows.end(), [](const SoundRow* a, const SoundRow* b) {
        const double wa = a->source == kSourceEffect ? 0 : RenderWeight(*a);
        const double wb = b->source == kSourceEffect ? 0 : RenderWeight(*b);
        return wa > wb;
    });
    std::vector<Bytes> images;
    if (RenderSoundImages(rows, workers, &images, error) != 0) return -1;
    // The file holds them in id order, whatever order they were made in.
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting indices keeps rows and images paired while they are written in id order.
    std::sort(order.begin(), order.end(), [&rows](size_t a, size_t b) { return rows[a]->id < rows[b]->id; });
    for (size_t i : order) {
        if (RfwAddInline(writer, rows[i]->id, images[i]) != 0) {
            *error = "resource id " + std::to_string(rows[i]->id) + " is registered twice";
            return -1;
        }
    }
    return 0;
}
