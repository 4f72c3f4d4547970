/*
 * Plays the intro cinematic: three flics, A, B and C, are decoded onto the main window, a banner
 * is revealed 4 columns per pass across a strip above them, and sound cues fire on set passes.
 * kCinematicPhases lists the phases in order. For each repeat, Enter applies the phase's entry
 * flags (rumble, rewinds, saving the strip's background), then RunPhase runs timed passes of one
 * kind until the phase's length is reached or the player ends the stage. The Strip state carries
 * across phases, so the reveal continues where the last pass left it. Open must succeed before any
 * pass, and CleanUp runs on both success and failure.
 */
#include "shell/front_end/intro_cinematic.h"

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "shell/flic/flic_player.h"
#include "shell/front_end/front_end.h"
#include "shell/front_end/front_end_audio.h"
#include "sim/seams/sound_ids.h"
#include "view/map_view.h"

namespace {

constexpr int NarrationSlot = int(SndNarrationSlot);
constexpr int VoicePriority = 2, VoiceBuffers = 2, EffectMode = 2;
constexpr int32_t RevealStep = 4;
constexpr uint32_t PageSize = 4096;

constexpr uint32_t Hit = SndCinematicHit, Rumble = SndCinematicRumble;
constexpr uint32_t I(uint32_t n) { return SndNarrationIlvane + n; }
constexpr uint32_t M(uint32_t n) { return SndNarrationMorgrub + n; }

const CinematicCue kStrikeCues[] = {{2, CueEffect, Hit, 0}};
const CinematicCue kPhase3Cues[] = {{8, CueVoiceNoStop, M(8), 0}, {28, CueVoice, I(9), 1}};
const CinematicCue kPhase5Cues[] = {{8, CueVoiceNoStop, I(10), 0}};
const CinematicCue kPhase11Cues[] = {{16, CueVoiceNoStop, M(9), 0}, {40, CueVoice, I(11), 0}};

// The banner strip and the reveal.
struct Strip {
    // xs and xe are the strip's first and last screen columns, both inclusive, ys is its top row,
    // and width and height give the size of the saved background.
    int32_t xs, xe, ys, width, height;
    int32_t column;         // the strip column the next step draws at
    int32_t bannerColumn;   // the banner column it takes
};

struct Cinematic {
    FlicHandle a, b, c;
    FlicTarget target;
    Surface* banner;
    Surface* background;
    Strip strip;
    Rect shown;   // B's rectangle: what every pass presents
};

Surface* Screen() { return MainWindow != nullptr ? MainWindow->surface : nullptr; }

// One byte of every page of C's image, so its pages are resident before it
// plays. Only bytes inside the image are read.
void TouchC(const Cinematic& k) {
    const uint8_t* image = k.c.imageStart;
    if (image == nullptr) return;
    // Dividing and adding 1 covers a partial last page. When the size is a multiple of 4096, the
    // extra page's offset equals the size and the break skips it, so 8192 bytes reads offsets 0
    // and 4096.
    const uint32_t pages = k.c.imageSize / PageSize + 1;
    // volatile keeps the reads from being dropped, since the sum is never used.
    volatile uint8_t sink = 0;
    for (uint32_t p = 0; p < pages; ++p) {
        const uint32_t at = p * PageSize;
        if (at >= k.c.imageSize) break;
        sink = uint8_t(sink + image[at]);
    }
    (void)sink;
}

void SaveStrip(Cinematic* k) {
    if (Screen() == nullptr) return;
    DiBlit(k->background, 0, 0, k->strip.width, k->strip.height, Screen(), k->strip.xs, k->strip.ys);
}

void RestoreStrip(Cinematic* k) {
    if (Screen() == nullptr) return;
    DiBlit(Screen(), k->strip.xs, k->strip.ys, k->strip.width, k->strip.height, k->background, 0, 0);
}

// Columns [bannerX, bannerX + 4) of the banner at strip column x.
void BannerColumns(Cinematic* k, int32_t x, int32_t bannerX) {
    // The last step can be narrower than 4: with a 30-column banner, bannerX 28 draws 2 columns.
    const int32_t w = k->banner->width - bannerX < RevealStep ? k->banner->width - bannerX : RevealStep;
    if (w <= 0 || Screen() == nullptr) return;
    DiBlitTransparent(Screen(), x, k->strip.ys, w, k->strip.height, k->banner, bannerX, 0, 0);
}

void RevealStepOnce(Cinematic* k) {
    Strip& s = k->strip;
    BannerColumns(k, s.column, s.bannerColumn);
    s.column += RevealStep;
    s.bannerColumn += RevealStep;
    // The strip wraps to xs after passing xe, and the banner wraps to column 0 after its width;
    // the two wraps happen independently.
    if (s.column >= s.xe) s.column = s.xs;
    if (s.bannerColumn >= k->banner->width) s.bannerColumn = 0;
}

// The part revealed so far, drawn again over a fresh frame.
void RedrawRevealed(Cinematic* k) {
    const Strip& s = k->strip;
    const int32_t bw = k->banner->width;
    for (int32_t x = s.xs; x < s.column; x += RevealStep) {
        // This works back from the next step: the step at x drew banner column bannerColumn -
        // (column - x), taken modulo the banner width. With column = xs + 8 and bannerColumn 8, x
        // = xs gives 0 and x = xs + 4 gives 4.
        int32_t from = (s.bannerColumn - (s.column - x)) % bw;
        // C++'s % keeps the sign of a negative left side, so a wrapped banner column is brought
        // back into 0..bw-1.
        if (from < 0) from += bw;
        BannerColumns(k, x, from);
    }
}

void FramePass(Cinematic* k, uint8_t kind) {
    switch (kind) {
    case PassA:
        // At the end of its frames A jumps to its loop frame, so it keeps playing for as long as
        // its phase lasts.
        if (k->a.frameCounter >= FlicFrameCount(&k->a)) FlicGotoLoopFrame(&k->a);
        FlicDecodeFrame(&k->a, &k->target);
        // A new sweep starts over the saved background, which wipes the banner drawn on the last
        // sweep.
        if (k->strip.column == k->strip.xs) RestoreStrip(k);
        RevealStepOnce(k);
        break;
    case PassB:
        if (k->b.frameCounter >= FlicFrameCount(&k->b)) FlicGotoLoopFrame(&k->b);
        FlicDecodeFrame(&k->b, &k->target);
        // On B's first frame after a rewind, the banner part revealed so far is drawn again over
        // the fresh frame.
        if (k->b.frameCounter == 1) RedrawRevealed(k);
        else if (k->strip.column == k->strip.xs) RestoreStrip(k);
        RevealStepOnce(k);
        break;
    default:
        // C is not looped here. Each of its frames is followed by a redraw of the revealed banner
        // part.
        FlicDecodeFrame(&k->c, &k->target);
        RedrawRevealed(k);
        RevealStepOnce(k);
        break;
    }
}

void PlayCue(const Cinematic& k, const CinematicCue& cue) {
    // CueVoice stops the narration stream before starting the next line, while CueVoiceNoStop
    // starts it without stopping. The default, CueStopVoiceEffect, stops the narration and plays
    // an effect.
    switch (cue.action) {
    case CueEffect: FrontEndAudio.playSound(cue.id, EffectMode); break;
    case CueVoice:
        FrontEndAudio.stopStream(NarrationSlot);
        FrontEndAudio.playStream(cue.id, NarrationSlot, VoicePriority, VoiceBuffers);
        break;
    case CueVoiceNoStop: FrontEndAudio.playStream(cue.id, NarrationSlot, VoicePriority, VoiceBuffers); break;
    default:
        FrontEndAudio.stopStream(NarrationSlot);
        FrontEndAudio.playSound(cue.id, EffectMode);
        break;
    }
    // Cues marked with touchC make C's pages resident ahead of its phase.
    if (cue.touchC) TouchC(k);
}

void Enter(Cinematic* k, uint8_t entry) {
    if (entry & EntryStopRumble) FrontEndAudio.stopSound(Rumble);
    if (entry & EntryRewindB) FlicRewind(&k->b);
    if (entry & EntrySaveStrip) {
        // B's first frame is decoded only to save the strip's background from it. Rewinding
        // afterwards lets the phase's first pass decode that frame again.
        FlicDecodeFrame(&k->b, &k->target);
        SaveStrip(k);
        FlicRewind(&k->b);
    }
    if (entry & EntryRewindC) FlicRewind(&k->c);
    if (entry & EntryRumble) FrontEndAudio.playSound(Rumble, EffectMode);
    if (entry & EntryStopRumbleLast) FrontEndAudio.stopSound(Rumble);
}

// The passes of one phase; false when the player ended the cinematic.
bool RunPhase(Cinematic* k, const CinematicPhase& phase, bool first) {
    // A length of 0 means as many passes as C has frames.
    const int32_t length = phase.length > 0 ? phase.length : FlicFrameCount(&k->c);
    for (int32_t pass = 1;; ++pass) {
        // The deadline is taken before the pass, so decoding, drawing and cues all count toward
        // CinematicPassMs.
        const uint32_t deadline = TmGetMilliseconds() + CinematicPassMs;
        FramePass(k, phase.kind);
        PresentMainWindow(&k->shown);
        // Cues match on the pass number, counted from 1. Each repeat of a phase starts again at
        // pass 1, so the phase with 3 repeats fires its strike cue three times.
        for (int32_t i = 0; i < phase.cueCount; ++i) {
            if (phase.cues[i].pass == pass) PlayCue(*k, phase.cues[i]);
        }
        // Only in the first phase, every pass from CinematicTouchFrom onward touches C's pages.
        if (first && pass >= CinematicTouchFrom) TouchC(*k);
        FrontEndWaitUntil(deadline, false);
        // Any state other than running, whether EndStage or SkipAll, stops the whole cinematic and
        // not only this phase.
        if (FrontEnd.state != FrontEndRunningStage) return false;
        if (pass >= length) return true;
    }
}

// Opens what the cinematic shows; false (FrontEndState 1) on any failure.
bool Open(Cinematic* k) {
    if (!FlicOpenEx(&k->a, CinematicA, FlicFromMemory) || !FlicOpenEx(&k->b, CinematicB, FlicFromMemory) ||
        !FlicOpenEx(&k->c, CinematicC, FlicFromMemory)) {
        return false;
    }
    if (RcGetResourceSize(CinematicBanner) == 0) return false;
    k->banner = RcLoadBMPResource(CinematicBanner, nullptr);
    if (k->banner == nullptr || k->banner->width < 1) return false;
    FlicInitTarget(&k->target, MainWindow);
    FlicCentre(&k->a, &k->target);
    FlicCentre(&k->b, &k->target);
    FlicCentre(&k->c, &k->target);
    const int32_t bw = FlicWidth(&k->b), bh = FlicHeight(&k->b);
    k->shown = {k->b.x, k->b.x + bw - 1, k->b.y, k->b.y + bh - 1};
    Strip& s = k->strip;
    // The strip is B's width less 14, rounded down to a multiple of 4 so that each step is 4 whole
    // columns. A 320-wide B gives 304 columns, starting 8 columns in.
    s.width = (bw - 14) & ~3;
    s.xs = k->b.x + (bw - s.width) / 2;
    s.xe = s.xs + s.width - 1;
    s.ys = k->b.y + CinematicBannerOffset;
    s.height = k->banner->height;
    s.column = s.xs;
    s.bannerColumn = 0;
    // A strip narrower than one step, or a banner with no rows, has nothing to reveal.
    if (s.width < RevealStep || s.height < 1) return false;
    k->background = DiCreateSurface(s.width, s.height);
    return k->background != nullptr;
}

void CleanUp(Cinematic* k) {
    FrontEndAudio.stopStream(NarrationSlot);
    for (uint32_t id : {uint32_t(SndCinematicMusic), Hit, Rumble}) {
        FrontEndAudio.stopSound(id);
        FrontEndAudio.unloadSound(id);
    }
    FlicCloseHandle(&k->c);
    FlicCloseHandle(&k->b);
    FlicCloseHandle(&k->a);
    DiFreeSurface(k->banner);
    DiFreeSurface(k->background);
    k->banner = k->background = nullptr;
}

}  // namespace

// Each cue holds the pass it fires on, its action, the sound id and whether it touches C's pages.
const CinematicCue kPhaseOneCues[] = {
    {5, CueEffect, Hit, 0},           {11, CueVoiceNoStop, I(0), 0}, {14, CueEffect, Hit, 0},
    {19, CueVoice, M(0), 0},          {24, CueEffect, Hit, 0},       {34, CueEffect, Hit, 0},
    {35, CueVoice, I(1), 0},          {43, CueVoice, M(1), 0},       {44, CueEffect, Hit, 0},
    {54, CueEffect, Hit, 0},          {59, CueVoice, I(2), 0},       {63, CueEffect, Hit, 0},
    {67, CueVoice, M(2), 0},          {73, CueEffect, Hit, 0},       {77, CueEffect, Hit, 0},
    {83, CueVoice, I(3), 0},          {84, CueEffect, Hit, 0},       {91, CueVoice, M(3), 0},
    {93, CueEffect, Hit, 0},          {95, CueStopVoiceEffect, SndCinematicRise, 0},
    {105, CueVoice, I(4), 0},         {113, CueVoice, M(4), 0},      {133, CueVoice, I(5), 0},
    {155, CueEffect, SndCinematicReveal, 0},                         {157, CueVoice, M(5), 0},
    {173, CueVoice, I(6), 1},         {199, CueVoice, M(6), 1},      {207, CueVoice, I(7), 1},
    {227, CueVoice, M(7), 1},         {239, CueVoice, I(8), 1},
};
const int32_t kPhaseOneCueCount = int32_t(sizeof kPhaseOneCues / sizeof kPhaseOneCues[0]);

// Each row holds the pass kind, repeats, length in passes (0 for C's frame count), entry flags,
// cues and cue count. A's 250 passes carry the narration; after that, C strikes alternate with B
// phases of 44, 24, 8 and 4 passes, and a last B phase of 80.
const CinematicPhase kCinematicPhases[CinematicPhaseCount] = {
    {PassA, 1, 250, 0, kPhaseOneCues, kPhaseOneCueCount},
    {PassC, 1, 0, EntryRumble, kStrikeCues, 1},
    {PassB, 1, 44, EntryStopRumble | EntryRewindB | EntrySaveStrip, kPhase3Cues, 2},
    {PassC, 1, 0, EntryRewindC | EntryRumble, kStrikeCues, 1},
    {PassB, 1, 24, EntryRewindB | EntryStopRumbleLast, kPhase5Cues, 1},
    {PassC, 1, 0, EntryRewindC | EntryRumble, kStrikeCues, 1},
    {PassB, 1, 8, EntryRewindB | EntryStopRumbleLast, nullptr, 0},
    {PassC, 1, 0, EntryRewindC | EntryRumble, kStrikeCues, 1},
    {PassB, 1, 4, EntryStopRumble | EntryRewindB, nullptr, 0},
    {PassC, 3, 0, EntryRewindC | EntryRumble, kStrikeCues, 1},
    {PassB, 1, 80, EntryRewindB | EntryStopRumbleLast, kPhase11Cues, 2},
};

void PlayIntroCinematic() {
    WnFlushInput();
    // Only SkipAll skips the cinematic. An EndStage left over from the opening does not, because
    // the state is set to running below.
    if (FrontEnd.state == FrontEndSkipAll || MainWindow == nullptr) return;
    FrontEndAudio.stopMusic();
    FrontEndAudio.loadAndLockSound(Hit);
    FrontEndAudio.loadAndLockSound(Rumble);
    FrontEnd.state = FrontEndRunningStage;

    Cinematic k = {};
    // A failed open ends only this stage, and CleanUp still runs on the partly opened state.
    if (!Open(&k)) {
        FrontEnd.state = FrontEndEndStage;
        CleanUp(&k);
        return;
    }
    // The set-up: A's first frame under the palette's fade-in.
    ClearMainWindow();
    // A's first frame fills the screen and gives the strip its saved background before the fade
    // in. A is then rewound so that phase one starts from that same frame.
    FlicDecodeFrame(&k.a, &k.target);
    SaveStrip(&k);
    LoadFrontEndPalette(CinematicPaletteId, 1);
    FadeInPalette(FrontEndFadeMs);
    PresentMainWindow(nullptr);
    FlicRewind(&k.a);
    FrontEndAudio.playMusicTrack(SndCinematicMusic);

    bool playing = true;
    // playing becomes false when the player ends the stage, which stops every later phase and
    // repeat.
    for (int32_t p = 0; p < CinematicPhaseCount && playing; ++p) {
        const CinematicPhase& phase = kCinematicPhases[p];
        for (int r = 0; r < phase.repeats && playing; ++r) {
            Enter(&k, phase.entry);
            playing = RunPhase(&k, phase, p == 0);
        }
    }
    // CleanUp runs whether the phases all finished or the player cut them short.
    CleanUp(&k);
}
