#include "shell/front_end/opening_animation.h"

#include "platform/app/application.h"
#include "platform/draw/draw.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "shell/flic/flic_player.h"
#include "shell/front_end/front_end.h"
#include "shell/front_end/front_end_audio.h"
#include "shell/main_loop/shell_reset.h"
#include "sim/seams/sound_ids.h"
#include "view/map_view.h"

namespace {

// The copies share the memory image of the one open handle.
FlicHandle Copies[OpeningMaxCopies];

bool SkipThisPass(int32_t pass) { return (FrontEnd.videoSpeed & VideoSlowPresent) != 0 && (pass & 1) == 0; }

}  // namespace

OpeningGrid OpeningGridFor(int32_t width, int32_t height, uint8_t videoSpeedFlags) {
    OpeningGrid g = {1, 1, 1, 0, 0};
    if ((videoSpeedFlags & VideoSlowCopy) == 0) {
        g.columns = width / OpeningTileWidth;
        g.rows = height / OpeningTileHeight;
        // More tiles than copies: the grid loses a column or a row, the
        // larger first, until the copies cover it (2560 x 1440: 6 x 6).
        while (g.columns * g.rows > OpeningMaxCopies) {
            if (g.columns >= g.rows) --g.columns;
            else --g.rows;
        }
    }
    g.count = g.columns * g.rows;
    g.x0 = (width - g.columns * OpeningTileWidth) / 2;
    g.y0 = (height - g.rows * OpeningTileHeight) / 2;
    return g;
}

int32_t OpeningCopyStart(int32_t k) { return OpeningPassesPerCopy * k; }

void PlayOpeningAnimation() {
    WnFlushInput();
    if (FrontEnd.state == FrontEndSkipAll || MainWindow == nullptr) return;
    const OpeningGrid grid = OpeningGridFor(WnWidth(MainWindow), WnHeight(MainWindow), FrontEnd.videoSpeed);
    if (grid.count < 1) {
        FrontEnd.state = FrontEndEndStage;
        return;
    }
    FlicHandle source = {};
    if (!FlicOpenEx(&source, OpeningFlicId, FlicFromMemory)) {
        FlicCloseHandle(&source);
        FrontEnd.state = FrontEndEndStage;
        return;
    }
    for (int32_t i = 0; i < grid.count; ++i) {
        FlicCloneHandle(&Copies[i], &source);
        Copies[i].x = grid.x0 + (i % grid.columns) * OpeningTileWidth;
        Copies[i].y = grid.y0 + (i / grid.columns) * OpeningTileHeight;
    }
    FlicTarget target;
    FlicInitTarget(&target, MainWindow);
    target.speedScale = 1000;
    ClearMainWindow();
    LoadFrontEndPalette(OpeningPaletteId, 1);
    PresentMainWindow(nullptr);
    FrontEndAudio.stopMusic();
    FrontEndAudio.playMusicTrack(SndOpeningMusic);

    const int32_t batch = grid.count / 4 > 0 ? grid.count / 4 : 1;
    const int32_t last = FlicFrameCount(&source) - 1;
    const Rect area = {grid.x0, grid.x0 + grid.columns * OpeningTileWidth - 1, grid.y0,
                       grid.y0 + grid.rows * OpeningTileHeight - 1};
    int32_t active = 0, pass = 0;
    for (;;) {
        const uint32_t deadline =
            TmGetMilliseconds() + uint32_t(int64_t(FlicDelayMs(&source)) * target.speedScale / 1500);
        for (int32_t i = 0; i <= active; ++i) {
            if (Copies[i].frameCounter >= last) continue;
            // A damaged frame ends that copy rather than holding the stage forever.
            if (FlicDecodeFrame(&Copies[i], &target) != FlicOk) Copies[i].frameCounter = last;
            if (i % batch == 0) FrontEndAudio.service();
        }
        if (!SkipThisPass(pass)) PresentMainWindow(&area);
        ++pass;
        if (pass % OpeningPassesPerCopy == 0 && active < grid.count - 1) ++active;
        // The music is asked after every pass, so that its end is seen when it comes.
        const bool musicOver = FrontEndAudio.playCount(SndOpeningMusic) < 1;
        // At or past the last frame: an animation without frames (last -1)
        // is done when its music is.
        const bool done = (Copies[grid.count - 1].frameCounter >= last && musicOver) ||
                          FrontEnd.state != FrontEndRunningStage;
        if (done) break;
        // The wait ends early when the player ends the stage (a click, a
        // key, Esc or a confirmed quit), however long the frame delay.
        if (!SkipThisPass(pass)) {
            FrontEndWaitUntil(deadline, true);
            if (FrontEnd.state != FrontEndRunningStage) break;
        }
    }
    FrontEndAudio.stopMusic();
    FrontEndAudio.unloadSound(SndOpeningMusic);
    for (int32_t i = 0; i < grid.count; ++i) FlicCloseHandle(&Copies[i]);
    FlicCloseHandle(&source);
}

namespace {
const PlatformStateRecord OpeningRecords[] = {PLATFORM_RECORD(Copies)};
}  // namespace
const PlatformModuleReset OpeningStateRecords = PLATFORM_MODULE(OpeningRecords, "opening animation");
