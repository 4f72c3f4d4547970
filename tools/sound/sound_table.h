// The one table of every sound resource the game plays: its id, where it
// comes from (the effect synthesizer, the music composer or the speech
// synthesizer), its role and whether it loops. Each source keeps its own
// rows with their inputs (tools/sound/effect_recipes.h, tools/sound/music_composer.h,
// tools/sound/voice_lines.h); this table joins them, sorted by id.
//
// A built sound carries the hash of its generator's inputs in the QVRS
// header word the engine does not read, so a test can tell that the built
// file matches the tables without rendering every sound again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/le_bytes.h"
#include "tools/formats/resource_file_writer.h"

enum SoundSource : uint8_t { kSourceEffect, kSourceMusic, kSourceVoice };

struct SoundRow {
    uint32_t id;
    SoundSource source;
    int index;              // the row in its source's table
    const char* role;
    bool loops;             // runs until the game stops it: a JUMP back, then STOP
};

// Every sound, sorted by id.
const std::vector<SoundRow>& SoundRows();
const SoundRow* FindSoundRow(uint32_t id);
const char* SoundSourceName(SoundSource source);

// The hash of everything that decides the sound's bytes: its inputs, the
// generator's version and the synthesizers' identity.
uint32_t SoundInputHash(const SoundRow& row);

// Renders one sound into its QVRS image. Music and speech are rendered in a
// child process of their own, and each renderer sets every state its
// synthesizer draws chance from, so the bytes depend on the tables alone:
// never on what ran before, the order, the load or the number of jobs.
int RenderSound(const SoundRow& row, Bytes* out, std::string* error);

// Renders the rows in the order given, up to `workers` at once (0: one per
// core), music and speech each in a child process of its own; images[i] is
// rows[i]'s image. 0, or -1 with a message naming the sound that failed.
int RenderSoundImages(const std::vector<const SoundRow*>& rows, int workers, std::vector<Bytes>* images,
                      std::string* error);

// Renders every sound, up to `workers` at once (0: one per core), and adds
// them to the resource file in id order; 0, or -1 with a message naming the
// sound that failed.
int BuildSoundResources(ResourceFileWriter* writer, std::string* error, int workers = 0);
