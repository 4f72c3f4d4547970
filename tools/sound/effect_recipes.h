// The recipe of every sound effect the game plays, one row per sound id:
// its role and the layers the effect synthesizer renders. Effects of one
// family share a character (Heaven's buildings ring bright, Hell's clang
// low; Bad Things have their own creatures' noises) and differ by pitch,
// rhythm and colour, so that a player tells them apart.
#pragma once

#include <cstdint>

#include "tools/sound/effect_synth.h"

struct EffectRow {
    const char* role;
    EffectRecipe recipe;
};

extern const EffectRow kEffectRows[];
extern const int kEffectRowCount;
