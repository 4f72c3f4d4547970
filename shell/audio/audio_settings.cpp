/*
 * Builds and runs the Audio Settings window. AudioSettingsCreate holds the background bitmap in
 * Picture while the window is made, and the window's MsgCreate adopts it as its surface. Creation
 * then adds the close button, one switch lamp and one slider for each Rows entry, and draws the
 * labels. AudioSettingsProc sends switch presses to Switch, which saves a group's volume before
 * silencing it and restores it when switched back on. It sends slider scrolls to Scroll, which
 * moves only rows whose switch is on. AudioSettings and Picture are listed in a platform state
 * record.
 */
#include "shell/audio/audio_settings.h"

#include "platform/display/display.h"
#include "platform/fonts/font.h"
#include "platform/menus/menu.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/windows/window.h"
#include "quavr/engine/host_wrappers.h"
#include "shell/audio/game_audio.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_loop/shell_reset.h"
#include "shell/seams/shell_routines.h"
#include "view/map_view.h"

AudioSettingsState AudioSettings;

namespace {

enum { CloseStyle = 4, SwitchStyle = 132, SliderStyle = 32, LabelFlags = 16 };

struct Row {
    int32_t switchId, sliderId;
    int32_t switchY, sliderY;
    int32_t labelY;
    const char* label;
};
// Each row's switch sits 6 pixels below its slider's top and its label 10 pixels above, and rows
// are 38 pixels apart. Index i here is index i of the switches and sliders arrays and of
// SetSliderVolume's cases.
constexpr Row Rows[4] = {
    {AudioSwitchMaster, AudioSliderMaster, 40, 34, 24, "Master Volume"},
    {AudioSwitchMusic, AudioSliderMusic, 78, 72, 62, "Music Volume"},
    {AudioSwitchVoice, AudioSliderVoice, 116, 110, 100, "Voice Volume"},
    {AudioSwitchEffects, AudioSliderEffects, 154, 148, 138, "Sound FX Volume"},
};
// Switches sit at x 23; labels share the sliders' left edge at 40.
constexpr int32_t SwitchX = 23, SliderX1 = 40, SliderX2 = 230, SliderHeight = 24, LabelX = 40;

// The picture being made into the window: it becomes the window's surface.
Surface* Picture = nullptr;

// Maps a slider id to its row, or -1 for any other id; for example, 105 gives row 2.
int RowOfSlider(int32_t id) {
    for (int i = 0; i < 4; i++) if (Rows[i].sliderId == id) return i;
    return -1;
}

bool SwitchOn(int row) {
    Window* s = AudioSettings.switches[row];
    // A row whose switch was never made counts as on, so its slider still works.
    return s == nullptr || BtGetState(s) != 0;
}

void ShowSliders(int show) {
    // Slots whose slider was not made are null and are skipped.
    for (Window* slider : AudioSettings.sliders)
        if (slider != nullptr) WnShow(slider, show);
}

// The music row sets both the music level and the music streams groups to the same value, and each
// other row sets one group. Any other row does nothing.
void SetSliderVolume(int row, int32_t volume) {
    switch (row) {
    case 0: QvSetGroupVolume(QvGroupMaster, volume); break;
    case 1:
        QvSetGroupVolume(QvGroupMusicLevel, volume);
        QvSetGroupVolume(QvGroupMusic, volume);
        break;
    case 2: QvSetGroupVolume(QvGroupVoice, volume); break;
    case 3: QvSetGroupVolume(QvGroupEffects, volume); break;
    default: break;
    }
}

// Switching off stores the current volume, read by passing -1, before setting 0; switching on
// restores the stored value. Voice uses the voice-volume calls instead, and music stores only the
// streams group's value and restores both of its groups from it.
void Switch(int32_t id, bool on) {
    GameAudioState& a = GameAudio;
    switch (id) {
    case AudioSwitchMaster:
        if (!on) {
            a.rememberedMaster = QvSetGroupVolume(QvGroupMaster, -1);
            QvSetGroupVolume(QvGroupMaster, 0);
        } else {
            QvEnginePause();
            QvEngineResume();
            QvSetGroupVolume(QvGroupMaster, a.rememberedMaster);
        }
        break;
    case AudioSwitchMusic:
        if (!on) {
            a.rememberedMusic = QvSetGroupVolume(QvGroupMusic, -1);
            QvSetGroupVolume(QvGroupMusicLevel, 0);
            QvSetGroupVolume(QvGroupMusic, 0);
            // This also clears musicOn and stops the current track, so PlaySound refuses streams
            // until MusicOn picks a new track.
            MusicOff();
        } else {
            QvSetGroupVolume(QvGroupMusicLevel, a.rememberedMusic);
            QvSetGroupVolume(QvGroupMusic, a.rememberedMusic);
            MusicOn();
        }
        break;
    case AudioSwitchVoice:
        if (!on) {
            a.rememberedVoice = SoGetVoiceVolume();
            SoSetVoiceVolume(0);
        } else {
            SoSetVoiceVolume(a.rememberedVoice);
        }
        break;
    case AudioSwitchEffects:
        if (!on) {
            a.rememberedEffects = QvSetGroupVolume(QvGroupEffects, -1);
            QvSetGroupVolume(QvGroupEffects, 0);
            EffectsOff();
        } else {
            QvSetGroupVolume(QvGroupEffects, a.rememberedEffects);
            EffectsOn();
        }
        break;
    default: break;
    }
}

// A slider moved: only while its switch is on does it move and set the
// volume.
void Scroll(Window* bar, int32_t wanted) {
    if (bar == nullptr) return;
    // The slider's id word gives its row.
    const int row = RowOfSlider(int32_t(WnGetWord(bar, SbWordId)));
    if (row < 0 || !SwitchOn(row)) return;
    SbSetPosition(bar, wanted);
    // The volume comes from the position read back from the bar after the move, not from the
    // wanted value.
    SetSliderVolume(row, int32_t(WnGetWord(bar, SbWordPosition)));
}

void DrawLabels(Window* window) {
    for (const Row& row : Rows) FtDrawText(window, LabelX, row.labelY, nullptr, nullptr, row.label, LabelFlags);
}

}  // namespace

Window* AudioSettingsCreate() {
    // The state is cleared and all four groups set to 127 before any check, so even a failed
    // creation leaves full volume, matching the sliders' starting position below.
    AudioSettings = AudioSettingsState{};
    QvSetGroupVolume(QvGroupMaster, AudioVolumeMax);
    QvSetGroupVolume(QvGroupMusic, AudioVolumeMax);
    QvSetGroupVolume(QvGroupVoice, AudioVolumeMax);
    QvSetGroupVolume(QvGroupEffects, AudioVolumeMax);
    // Loading a bitmap that is not there would be fatal.
    if (MainWindow == nullptr || RcGetResourceSize(AudioSettingsBitmap) == 0 ||
        RcGetResourceSize(AudioSwitchBitmap) == 0)
        return nullptr;
    // The picture is held in Picture so that the window's MsgCreate can make it the window's
    // surface.
    Picture = RcLoadBMPResource(AudioSettingsBitmap, nullptr);
    if (Picture == nullptr) return nullptr;
    // The rectangle is left, right, top, bottom, all inclusive: a picture 300 wide spans 0 to 299.
    Rect r = {0, Picture->width - 1, 0, Picture->height - 1};
    Window* window = WnCreate(MainWindow, &r, AudioSettingsProc, AudioSettingsFlags, 0);
    if (Picture != nullptr) DiFreeSurface(Picture);   // the window did not take it
    Picture = nullptr;
    if (window == nullptr) return nullptr;
    AudioSettings.window = window;

    if (RcGetResourceSize(AudioCloseBitmap) != 0) {
        Surface* close = RcLoadBMPResource(AudioCloseBitmap, nullptr);
        // The close bitmap is freed here only when no button was made with it.
        if (BtCreateBitmap(window, nullptr, AudioCloseButton, CloseStyle, close) == nullptr) DiFreeSurface(close);
    }
    for (int i = 0; i < 4; i++) {
        const Row& row = Rows[i];
        // Each switch loads its own copy of the lamp bitmap, and a switch that fails leaves its
        // slot null.
        Surface* lamp = RcLoadBMPResource(AudioSwitchBitmap, nullptr);
        if (lamp == nullptr) continue;
        Rect at = {SwitchX, SwitchX + lamp->width - 1, row.switchY, row.switchY + lamp->height - 1};
        Window* button = BtCreateBitmap(window, &at, row.switchId, SwitchStyle, lamp);
        if (button == nullptr) {
            DiFreeSurface(lamp);
            continue;
        }
        // Switches start on, matching the full volume set above.
        BtSetState(button, 1, 1);
        AudioSettings.switches[i] = button;
    }
    WnSetText(window, "Audio Settings");
    WnCentre(window);
    for (int i = 0; i < 4; i++) {
        const Row& row = Rows[i];
        Rect at = {SliderX1, SliderX2, row.sliderY, row.sliderY + SliderHeight};
        Window* slider = SbCreate(window, &at, row.sliderId, SliderStyle);
        if (slider == nullptr) continue;
        // Range 0 to 127, starting at the top, as the groups were set.
        SbSetRange(slider, 0, AudioVolumeMax);
        SbSetPosition(slider, AudioVolumeMax);
        AudioSettings.sliders[i] = slider;
    }
    DrawLabels(window);
    StyleWindowTitle(window);
    return window;
}

intptr_t AudioSettingsProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    GameAudioState& a = GameAudio;
    Window* box = AudioSettings.window;
    switch (message) {
    case MsgCreate:
        // The picture is the window's surface from the start, so the
        // collapse button keeps the pixels it covers.
        if (Picture != nullptr && window->surface == nullptr) {
            window->surface = Picture;
            window->flags &= ~uint32_t(WfNoSurface);
            Picture = nullptr;
        }
        break;
    case MsgLButtonDown:
        if (box == nullptr) break;
        // The drag state lives in GameAudio; the move, release and capture-lost cases below carry
        // it on and end it.
        WnBodyDragStart(&a.drag, box, int32_t(p1), int32_t(p2), 0);
        break;
    case MsgMouseMove: WnBodyDragMove(&a.drag, box, int32_t(p1), int32_t(p2)); break;
    case MsgLButtonUp: WnBodyDragRelease(&a.drag); break;
    case MsgCaptureLost: WnBodyDragEnd(&a.drag); break;
    case MsgButtonClicked:
        if (p1 == 1) ShowSliders(0);
        break;
    case MsgButtonPressed:
        if (p1 == AudioCloseButton) {
            // Closed on the press; the release still reaches the button,
            // which holds the capture, and lets it up in the hidden window.
            MnSetChecked(MenuItem(AudioSettingsMenuCommand), 0);
            if (box != nullptr) WnShow(box, 0);
        } else if (p1 >= AudioSwitchMaster && p1 <= AudioSwitchEffects) {
            // Only ids 109 to 112 reach Switch, with p2 nonzero as the switch's new on state.
            Switch(int32_t(p1), p2 != 0);
        }
        break;
    case MsgHScroll:
    case MsgHScrollStep:
        // Scroll messages come from the sliders, so window is the slider itself; the box's own
        // scroll messages are ignored.
        if (window != box) Scroll(window, int32_t(p1));
        break;
    // Collapsing (p1 nonzero) hides the sliders, and expanding shows them again.
    case MsgMinimise: ShowSliders(p1 ? 0 : 1); break;
    case MsgDestroy:
        if (window == box) {
            WnBodyDragEnd(&a.drag);
            // Only the box's own destroy clears the state; destroys of its child controls pass
            // through.
            AudioSettings = AudioSettingsState{};
        }
        break;
    default: break;
    }
    // Every message also reaches the default procedure, handled here or not.
    return WnDefaultProc(window, message, p1, p2);
}

// The window's record, and the picture held while the window is being made.
namespace {
const PlatformStateRecord AudioSettingsRecords[] = {PLATFORM_RECORD(AudioSettings), PLATFORM_RECORD(Picture)};
}  // namespace
const PlatformModuleReset AudioSettingsStateRecords = PLATFORM_MODULE(AudioSettingsRecords, "audio settings");
