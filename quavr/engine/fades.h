// Fades: one parameter of a playing sound moved linearly over 60 Hz ticks
// ("Quavr:fades").
#pragma once

#include <cstdint>

constexpr int32_t FadeCount = 16;
// Ten 4-byte fields per fade; 16 fades make the 640-byte fades section of a save image.
constexpr int32_t FadeSaveSize = 10 * 4;

struct Fade {
    int32_t status;   // 0 free, 1 running
    int32_t sound;
    int32_t param;
    int32_t currentVal;
    int32_t counter;
    int32_t length;
    // slope is the whole change per tick. slopeMod is the remainder of |delta| over length, added
    // into modOvfloCounter each step; when that reaches length, nudge (+1 or -1) is added to the
    // value.
    int32_t slope;
    int32_t slopeMod;
    int32_t modOvfloCounter;
    int32_t nudge;
};

struct FadesState {
    Fade fades[FadeCount];
    // Non-zero when the last FdStep found a running fade, or after a fade was started or restored.
    int32_t fadesOn;
};
extern FadesState Fades;

int32_t FdStart();
void FdReset();
int32_t FdFadeParam(int32_t sound, int32_t param, int32_t target, int32_t ticks);
void FdRemove(int32_t sound, int32_t param);
void FdStep();
void FdClearAll();
int32_t FdSave(uint8_t* buffer, int32_t size);
int32_t FdCheckSaved(const uint8_t* buffer, int32_t size);
int32_t FdRestore(const uint8_t* buffer, int32_t size);
