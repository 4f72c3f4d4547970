// The Audio Settings window: four switches (master, music, voice, effects)
// and four volume sliders acting on the sound engine's volume groups (0
// master, 1 effects, 2 voice, 3 the music level, 4 the music streams).
// Made hidden at start-up; menu command 7 shows and hides it.
#pragma once

#include <cstdint>

struct Window;

enum : uint32_t {
    AudioSettingsBitmap = 4000,
    AudioSwitchBitmap = 4001,
    AudioCloseBitmap = 601,
};
enum {
    AudioCloseButton = 102,
    AudioSliderMaster = 103,
    AudioSliderMusic = 104,
    AudioSliderVoice = 105,
    AudioSliderEffects = 106,
    AudioSwitchMaster = 109,
    AudioSwitchMusic = 110,
    AudioSwitchVoice = 111,
    AudioSwitchEffects = 112,
    AudioSettingsMenuCommand = 7,
    AudioSettingsFlags = 0x800408,   // collapsible, no focus, the bitmap is its surface
    AudioVolumeMax = 127,
};

struct AudioSettingsState {
    Window* window = nullptr;
    Window* sliders[4] = {};    // 103..106
    Window* switches[4] = {};   // 109..112
};
extern AudioSettingsState AudioSettings;

// Sets groups 0, 4, 2 and 1 to full volume and makes the hidden window;
// null when it cannot be made.
Window* AudioSettingsCreate();
intptr_t AudioSettingsProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
