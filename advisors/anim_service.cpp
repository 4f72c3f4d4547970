// The channels' per-frame service, their speech and the mouth markers.
#include <cctype>
#include <cstring>

#include "advisors/advisors_seams.h"
#include "advisors/anim_channels.h"
#include "advisors/costume_interpreter.h"
#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/fonts/font.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "quavr/engine/host_wrappers.h"
#include "quavr/sound_services.h"

// Off the advisors reset list: the seam the game's wiring installs
// (AdvisorsSeamsReset puts the defaults back).
AdvisorsHookSeam AdvisorsHooks;

// Every hook goes back to null, which is why each call site tests the hook before calling it.
void AdvisorsSeamsReset() { AdvisorsHooks = AdvisorsHookSeam{}; }

namespace {

AnChannel* Channel(int channel) {
    return channel >= 1 && channel < AnChannelCount ? &Animation.channels[channel] : nullptr;
}

// The voice line counts as playing while the speech slot's sound parameter reads 1 or more.
bool SpeechPlays() { return SoGetSoundParam(AnSpeechSlot, 0x100) >= 1; }

// A missing hook counts as not scrolling, so waits then sleep between frames.
bool FrameScrolls() { return AdvisorsHooks.viewScrolling != nullptr && AdvisorsHooks.viewScrolling() != 0; }

// The box stays recorded, so a later AnSpeak or erase uses it again; only the text pointer is
// dropped.
void EraseSubtitle(AnChannel& c) {
    AnClearArea(c.window, &c.subtitleRect, c.backgroundColour);
    c.subtitle = nullptr;
    if (c.window != nullptr) WnInvalidate(c.window, &c.subtitleRect);
}

// Run after each redrawn frame: the subtitle stays its hold, then until the
// voice line ends.
void SubtitleTimer(AnChannel& c) {
    // The hold counts redrawn frames, not time: a 45-character subtitle gets 4 (strlen / 10).
    // After the hold, it is erased only once a voice line has ended; a subtitle with voice 0 stays
    // until AnWaitSpeech or the next AnSpeak.
    if (c.subtitle == nullptr) return;
    if (c.subtitleHold > 0) --c.subtitleHold;
    if (c.subtitleHold == 0 && c.voice != 0 && !SpeechPlays()) {
        c.voice = 0;
        EraseSubtitle(c);
    }
}

}  // namespace

// Markers are delivered before the sequence test, so a channel with a window but no sequence still
// gets MsgAnimMarker; the loop also covers channel 0, which AnMarkerTrigger accepts.
void AnService() {
    const uint32_t now = TmGetMilliseconds();
    for (int n = 0; n < AnChannelCount; ++n) {
        AnChannel& c = Animation.channels[n];
        const int32_t marker = c.pendingMarker.load();
        if (marker > 0) {
            c.pendingMarker.store(-1);
            if (c.window != nullptr) WnSendMessage(c.window, c.window, MsgAnimMarker, n, marker);
        }
        if (c.sequence == 0) continue;
        // Unsigned subtraction keeps the period test right across a timer wrap; a changed sequence
        // is stepped at once whatever the period.
        if (now - c.lastFrameTime < c.framePeriod && c.sequence == c.shownSequence) continue;
        c.lastFrameTime = now;
        const int changed = CxAdvance(n);
        if (!changed && c.sequence == c.shownSequence) {
            // After AnIdleSteps (7) unchanged steps in a row, one MsgAnimIdle is sent and the
            // count restarts; with a 100 ms period that is about every 700 ms.
            if (++Animation.idleCounters[n] >= AnIdleSteps) {
                Animation.idleCounters[n] = 0;
                if (c.window != nullptr) WnSendMessage(c.window, c.window, MsgAnimIdle, n, 0);
            }
            continue;
        }
        Animation.idleCounters[n] = 0;
        c.shownSequence = c.sequence;
        // The previous frame's area is painted in the background colour, then the box restarts
        // empty so AnDraw grows it to the new frame alone.
        AnClearArea(c.window, &c.dirty, c.backgroundColour);
        c.dirty = Rect{32767, 0, 32767, 0};
        AnDraw(n);
        if (c.window != nullptr && c.dirty.x1 <= c.dirty.x2) WnInvalidate(c.window, &c.dirty);
        SubtitleTimer(c);
    }
}

int AnServiceHook() {
    AnService();
    return 0;
}

// Returns 0 when a marker is pending, a new sequence waits or a playing channel has period 0;
// otherwise it returns the shortest wait over playing channels, or SysNothingDue when none plays.
uint32_t AnServiceDue() {
    const uint32_t now = TmGetMilliseconds();
    uint32_t least = SysNothingDue;
    for (const AnChannel& c : Animation.channels) {
        if (c.pendingMarker.load() > 0) return 0;
        if (c.sequence == 0) continue;
        // A new sequence, or no period, steps at the next pass.
        if (c.sequence != c.shownSequence || c.framePeriod == 0) return 0;
        const uint32_t ms = SysMsToStep(now, c.lastFrameTime, c.framePeriod - 1);
        if (ms < least) least = ms;
    }
    return least;
}

// The last argument is unused. The new box is stored before any erase, so the erase and the
// invalidation both cover the new box.
int AnSpeak(int channel, const Rect* box, const char* text, uint32_t voice, int32_t) {
    AnChannel* c = Channel(channel);
    if (c == nullptr || box == nullptr) return -1;
    c->subtitleRect = *box;
    if (c->subtitle != nullptr) AnClearArea(c->window, &c->subtitleRect, c->backgroundColour);
    c->subtitle = nullptr;
    if (c->window != nullptr) WnInvalidate(c->window, box);
    c->voice = voice;
    c->subtitle = text;
    c->subtitleHold = text != nullptr ? uint32_t(std::strlen(text) / 10) : 0;
    if (text != nullptr && c->window != nullptr) {
        // The subtitle font is selected only for this drawing; the previous one is restored unless
        // it was 0.
        const uint32_t previous = FtSelectFont(Animation.subtitleFont);
        FtSetColours(Animation.subtitleFont, 1, 2, int(c->textColour), int(c->textColour));
        Rect clip = *box;
        FtDrawText(c->window, box->x1, box->y1, box, &clip, text, FtPlainSpaces);
        if (previous != 0) FtSelectFont(previous);
        WnInvalidate(c->window, box);
    }
    if (voice != 0) {
        // The voice goes on the speech slot, and the trigger carries the voice as its first word
        // and the channel as its second, so that the line's markers reach this channel's
        // pendingMarker.
        SoPlayStream(int32_t(voice), AnSpeechSlot, 127, 2);
        QvSetTrigger(AnSpeechSlot, "", AnMarkerRoutine, QvWord(voice), QvWord(channel));
    }
    return 0;
}

// Returns at once with no subtitle. Otherwise it blocks while the voice plays, pumping input and
// running the game frame hook each pass; it sleeps only when no input was found and the view is
// not scrolling. Afterwards the voice is cleared and the subtitle erased.
int AnWaitSpeech(int channel) {
    AnChannel* c = Channel(channel);
    if (c == nullptr) return -1;
    if (c->subtitle == nullptr) return 0;
    // The talking heads move at their frames' pace; the game frame has no
    // pace of its own here but the view's scroll at a screen edge.
    while (c->voice != 0 && SpeechPlays()) {
        const int found = SysPumpFindsInput();
        if (AdvisorsHooks.frameUpdate != nullptr) AdvisorsHooks.frameUpdate();
        if (!found && !FrameScrolls()) SysSleepToNextFrame(SysIdleFrameMs);
    }
    c->voice = 0;
    if (c->subtitle != nullptr) EraseSubtitle(*c);
    return 0;
}

int AnArmMarker(int channel) {
    if (Channel(channel) == nullptr) return -1;
    // Unlike AnSpeak, the trigger's first word here is the slot number, not a voice.
    QvSetTrigger(AnSpeechSlot, "", AnMarkerRoutine, AnSpeechSlot, QvWord(channel));
    return 0;
}

int AnClearMarker(int channel) {
    AnChannel* c = Channel(channel);
    if (c == nullptr) return -1;
    c->pendingMarker.store(-1);
    return 0;
}

// Skips the first two characters, then any non-digits, then reads digits, keeping the low 16 bits
// at each step. Example: "ab12x" gives 12; "ab" is too short and gives 0. The number is stored
// even when it is 0, but the service delivers only numbers above 0.
int32_t AnMarkerTrigger(const char* marker, QvWord, QvWord channel) {
    int32_t number = 0;
    if (marker != nullptr && std::strlen(marker) > 2) {
        const char* p = marker + 2;
        while (*p != 0 && !std::isdigit(static_cast<unsigned char>(*p))) ++p;
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) number = (number * 10 + (*p - '0')) & 0xFFFF;
    }
    if (channel >= 0 && channel < AnChannelCount) Animation.channels[channel].pendingMarker.store(number);
    return number;
}

void AnMarkerAction(const char* marker, const QvWord* args) {
    // args[0] is passed on but the trigger ignores it; only args[1] picks the channel.
    if (args != nullptr) AnMarkerTrigger(marker, args[0], args[1]);
}
