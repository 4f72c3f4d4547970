// The animation channels: costume animations bound to a window and a place
// in it, stepped at their own frame rate by a per-frame platform hook, and
// able to speak (a subtitle in a box of the window, a voice line on the
// speech slot 199 and the mouth driven by the line's numbered markers).
// The advisors are channels 1 (Morgrub) and 2 (Ilvane); channel 3 is the
// Microview's hot spot. Channel n drives interpreter actor n.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/base/types.h"
#include "quavr/engine/quavr.h"

struct Window;

enum {
    AnChannelCount = 4,          // channel 0 is never started
    AnIdleSteps = 7,             // unchanged steps before MsgAnimIdle
    AnSpeechSlot = 199,
    AnMarkerRoutine = 30,        // the engine's host routine number of AnMarkerTrigger
    MsgAnimMarker = 6000,        // p1 channel, p2 marker
    MsgAnimIdle = 6001,          // p1 channel
    MsgAnimStop = 6002,          // to the advisors' window: stop talking ('.')
};

struct AnChannel {
    Window* window;              // null: not started
    int32_t x, y;
    uint32_t facing;
    uint32_t costume;
    uint8_t textColour;
    uint8_t backgroundColour;
    int8_t drawParameter1, drawParameter2;   // the renderer's scale (-1 = 255, not scaled)
    Rect dirty;                  // empty: {32767, 0, 32767, 0}
    Rect subtitleRect;
    uint32_t sequence;           // 0: not playing
    uint32_t framePeriod;        // ms
    uint32_t shownSequence;
    uint32_t lastFrameTime;
    uint32_t voice;              // 0: none
    const char* subtitle;        // not owned; null: none
    uint32_t subtitleHold;       // frame steps the subtitle stays at least
    // Written by the engine's trigger (maybe on its own thread), read and
    // reset by the service on the main thread.
    std::atomic<int32_t> pendingMarker;
};

struct AnimationState {
    AnChannel channels[AnChannelCount] = {};
    uint32_t idleCounters[AnChannelCount] = {};
    uint32_t subtitleFont = 0;
    int32_t hooked = 0;
};
extern AnimationState Animation;
// Every channel cleared (markers -1, boxes empty), the costume table too.
void AnimationReset();

int AnInitialize();
void AnShutdown();
// The game's start-up and shutdown steps (ShellGame's animation entries).
void AnInitializeGame();
void AnShutdownGame();
// The slot of the loaded costume, its chunk table parsed once here; 0 when
// the resource is missing, is no costume (no container, no complete header)
// or no slot is free (nothing is kept then).
uint32_t AnLoadCostume(uint32_t resource);
uint32_t AnSetSubtitleFont(uint32_t font);
int AnStart(int channel, Window* window, uint32_t costume, int8_t parameter1, int8_t parameter2,
            uint8_t textColour, uint8_t backgroundColour, uint32_t framesPerSecond);
int AnStop(int channel);
int AnSetPosition(int channel, int32_t x, int32_t y, Window* window);
int AnPlaySequence(int channel, uint32_t sequence);
int AnSetDirection(int channel, uint32_t facing);
int AnDraw(int channel);
void AnGrowDirty(int channel, int32_t x1, int32_t x2, int32_t y1, int32_t y2);
// The per-frame service (the hook's entry returns 0).
void AnService();
int AnServiceHook();
// Milliseconds until the service has a frame step or a marker to deliver
// (SysNothingDue with no channel playing): the hook's due time, so that an
// idle wait wakes for the talking heads' frames.
uint32_t AnServiceDue();

int AnSpeak(int channel, const Rect* box, const char* text, uint32_t voice, int32_t ignored);
int AnWaitSpeech(int channel);
int AnArmMarker(int channel);
int AnClearMarker(int channel);
// The engine's callback: the number from the marker's third character on.
int32_t AnMarkerTrigger(const char* marker, QvWord ignored, QvWord channel);
// The same as the engine's host routine: args[1] is the channel.
void AnMarkerAction(const char* marker, const QvWord* args);

// Fills the Rect (clipped to the window's surface, x2 and y2 exclusive) with
// the colour.
void AnClearArea(Window* window, const Rect* rect, uint8_t colour);
