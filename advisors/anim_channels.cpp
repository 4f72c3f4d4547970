/*
 * Keeps the state of animation channels 1 to 3 and the calls that start, stop, place, turn and
 * draw a channel, passing each change on to the costume interpreter actor with the same number.
 * AnInitialize registers the per-frame platform hook and its due time. It also subscribes to freed
 * windows, so that a channel whose window goes is cleared, and installs the engine's marker
 * routine; AnShutdown undoes these through AnUnhook. AnLoadCostume fills the costume table whose
 * slot numbers AnStart takes. Drawing goes through CxDraw into the window's surface and grows the
 * channel's dirty box, and AnClearArea later paints that box over in the background colour.
 */
#include "advisors/anim_channels.h"

#include "advisors/costume_interpreter.h"
#include "advisors/costume_table.h"
#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "quavr/engine/quavr.h"
#include "sim/state_record.h"

AnimationState Animation;

namespace {

// The dirty box a channel starts from before each draw; the service invalidates the box only when
// x1 <= x2 afterwards, which this box alone does not satisfy.
constexpr Rect kEmptyBox = {32767, 0, 32767, 0};

// Only channels 1 to AnChannelCount - 1 are usable; 0 and out-of-range numbers give null, which
// the public calls turn into -1.
AnChannel* Channel(int channel) {
    return channel >= 1 && channel < AnChannelCount ? &Animation.channels[channel] : nullptr;
}

// Puts a channel back to not started: no window, sequence 0, no subtitle or voice, an empty dirty
// box and a pending marker of -1, which the service's marker > 0 test skips.
void ClearChannel(AnChannel& c) {
    c.window = nullptr;
    c.x = c.y = 0;
    c.facing = 0;
    c.costume = 0;
    c.textColour = c.backgroundColour = 0;
    c.drawParameter1 = c.drawParameter2 = 0;
    c.dirty = kEmptyBox;
    c.subtitleRect = Rect{0, 0, 0, 0};
    c.sequence = c.framePeriod = c.shownSequence = c.lastFrameTime = 0;
    c.voice = 0;
    c.subtitle = nullptr;
    c.subtitleHold = 0;
    c.pendingMarker.store(-1);
}

// A channel whose window goes stops drawing into it.
void ForgetWindow(Window* window) {
    // Runs for each freed window through the subscription; every channel bound to that window is
    // cleared, not just the first.
    for (AnChannel& c : Animation.channels)
        if (c.window == window) ClearChannel(c);
}

// Serves both as the hook's removal callback and as AnShutdown's tail: it clears the hooked flag,
// drops the freed-window subscription and installs a null action for the marker routine. It always
// returns 0.
int AnUnhook() {
    Animation.hooked = 0;
    WnUnsubscribeFreed(ForgetWindow);
    QvSetHostRoutine(AnMarkerRoutine, nullptr);
    return 0;
}

}  // namespace

// After the record's reset, each channel is cleared explicitly so markers read -1 and boxes are
// empty; the costume table and the interpreter are reset with it.
void AnimationReset() {
    ResetRecord(Animation);
    for (AnChannel& c : Animation.channels) ClearChannel(c);
    CostumeTableReset();
    CostumeInterpreterReset();
}

int AnInitialize() {
    Costumes.data[0] = nullptr;
    CxInitColourTables();
    for (AnChannel& c : Animation.channels) ClearChannel(c);
    for (uint32_t& n : Animation.idleCounters) n = 0;
    // A hook left from an earlier initialisation is removed before registering again, so the hook
    // is never registered twice.
    if (Animation.hooked) AnShutdown();
    // The hook is keyed by AnInitialize's address; AnShutdown unregisters it with the same key.
    if (SysRegisterHook(reinterpret_cast<intptr_t>(&AnInitialize), AnUnhook, nullptr, nullptr, AnServiceHook) != 0)
        return -1;
    SysSetHookDue(reinterpret_cast<intptr_t>(&AnInitialize), AnServiceDue);
    Animation.hooked = 1;
    WnSubscribeFreed(ForgetWindow);
    if (QvSetHostRoutine(AnMarkerRoutine, AnMarkerAction) != 0) return -1;
    return 0;
}

// Does nothing unless hooked, so repeated shutdowns only act once.
void AnShutdown() {
    if (!Animation.hooked) return;
    SysUnregisterHook(reinterpret_cast<intptr_t>(&AnInitialize));
    AnUnhook();
}

void AnInitializeGame() { AnInitialize(); }
void AnShutdownGame() { AnShutdown(); }

// First free slot from 1 up, since slot 0 means no costume. The resource is loaded only once a
// free slot is found, so a full table loads nothing, and a size of 0 counts as missing.
uint32_t AnLoadCostume(uint32_t resource) {
    const uint32_t size = RcGetResourceSize(resource);
    if (size == 0) return 0;
    for (uint32_t slot = 1; slot < CostumeSlotCount; ++slot) {
        if (Costumes.data[slot] != nullptr) continue;
        void* data = RcLoadResource(resource);
        if (data == nullptr) return 0;
        // A costume that does not parse is refused whole: no slot, no bytes kept.
        if (CostumeTableKeep(slot, static_cast<const uint8_t*>(data), size) != 0) {
            HeFree(data);
            return 0;
        }
        return slot;
    }
    return 0;
}

// Font 0 is refused (returns 0, current font kept); otherwise returns the replaced font so a
// caller can put it back.
uint32_t AnSetSubtitleFont(uint32_t font) {
    if (font == 0) return 0;
    const uint32_t previous = Animation.subtitleFont;
    Animation.subtitleFont = font;
    return previous;
}

int AnStart(int channel, Window* window, uint32_t costume, int8_t parameter1, int8_t parameter2, uint8_t textColour,
            uint8_t backgroundColour, uint32_t framesPerSecond) {
    AnChannel* c = Channel(channel);
    if (c == nullptr) return -1;
    c->window = window;
    c->costume = costume;
    c->drawParameter1 = parameter1;
    c->drawParameter2 = parameter2;
    c->textColour = textColour;
    c->backgroundColour = backgroundColour;
    // No frame rate would divide by zero: one frame a second.
    c->framePeriod = 1000 / (framesPerSecond > 0 ? framesPerSecond : 1);
    c->lastFrameTime = TmGetMilliseconds();
    c->pendingMarker.store(-1);
    // A costume number past the table falls back to slot 0 in the interpreter, though the channel
    // still records the given number.
    CxSetCostume(channel, uint16_t(costume < CostumeSlotCount ? costume : 0));
    PaletteEntry palette[256];
    DiGetPalette(palette, 0, 256);
    // The mapping is built from the display's 256 current entries as read here at start.
    CxMapPalette(channel, palette, 255, 255, 255, 0);
    CxResetLimbs(channel);
    // Facing 2 is set first (which itself starts sequence 62), then sequence 1 is started in that
    // facing.
    AnSetDirection(channel, 2);
    c->sequence = 1;
    CxStartSequence(channel, 1, c->facing);
    return 0;
}

// Unlike ClearChannel, this keeps position, facing, subtitle, voice and pending marker; sequence 0
// is what makes the service skip the channel.
int AnStop(int channel) {
    AnChannel* c = Channel(channel);
    if (c == nullptr) return -1;
    c->window = nullptr;
    c->costume = 0;
    c->textColour = c->backgroundColour = 0;
    c->drawParameter1 = c->drawParameter2 = 0;
    c->sequence = 0;
    c->framePeriod = 0;
    CxSetCostume(channel, 0);
    return 0;
}

// A null window keeps the channel's current window. The dirty box is reset before the draw, so it
// then holds only this draw's extent; the previous area is not erased here.
int AnSetPosition(int channel, int32_t x, int32_t y, Window* window) {
    AnChannel* c = Channel(channel);
    if (c == nullptr) return -1;
    c->x = x;
    c->y = y;
    if (window != nullptr) c->window = window;
    c->dirty = kEmptyBox;
    AnDraw(channel);
    return 0;
}

// Requires a started channel; the service sees the sequence differ from the shown one and redraws
// at its next pass regardless of the frame period.
int AnPlaySequence(int channel, uint32_t sequence) {
    AnChannel* c = Channel(channel);
    if (c == nullptr || c->window == nullptr) return -1;
    c->sequence = sequence;
    CxStartSequence(channel, sequence, c->facing);
    return 0;
}

// Facings 0 to 3 only; starts sequence 62 in the new facing while the channel's recorded sequence
// stays as it was.
int AnSetDirection(int channel, uint32_t facing) {
    AnChannel* c = Channel(channel);
    if (c == nullptr || facing > 3) return -1;
    c->facing = facing;
    CxStartSequence(channel, 62, facing);
    return 0;
}

// A channel with no window or surface returns 0 without drawing; only a bad channel number gives
// -1.
int AnDraw(int channel) {
    AnChannel* c = Channel(channel);
    if (c == nullptr) return -1;
    if (c->window == nullptr || c->window->surface == nullptr) return 0;
    const Surface* s = c->window->surface;
    const CelTarget target = {s->pixels, s->pitch, s->height};
    CxDraw(channel, target, c->x, c->y, uint8_t(c->drawParameter1), uint8_t(c->drawParameter2), &c->dirty);
    return 0;
}

void AnGrowDirty(int channel, int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    if (AnChannel* c = Channel(channel)) CelGrowBox(&c->dirty, x1, x2, y1, y2);
}

// Clips to the surface, with its pitch taken as the width. Example: x1 -5 and x2 700 on pitch 640
// become 0 and 639, filling columns 0 to 638, because x2 is exclusive.
void AnClearArea(Window* window, const Rect* rect, uint8_t colour) {
    if (window == nullptr || window->surface == nullptr || window->surface->pixels == nullptr || rect == nullptr)
        return;
    const Surface& s = *window->surface;
    Rect r = *rect;
    if (r.x1 < 0) r.x1 = 0;
    if (r.y1 < 0) r.y1 = 0;
    if (r.x2 > s.pitch - 1) r.x2 = s.pitch - 1;
    if (r.y2 > s.height - 1) r.y2 = s.height - 1;
    // A box that lies past the surface or is empty or inverted after clipping draws nothing.
    if (r.x1 >= s.pitch || r.y1 >= s.height || r.x2 <= r.x1 || r.y2 <= r.y1) return;
    for (int32_t y = r.y1; y < r.y2; ++y)
        for (int32_t x = r.x1; x < r.x2; ++x) s.pixels[y * s.pitch + x] = colour;
}
