// The dispatch: the per-track player of a QVRS image ("Quavr:wave:dispatch").
#pragma once

#include <cstdint>

constexpr int32_t MapSize = 4096;
constexpr int32_t StreamZoneCount = 50;
constexpr int32_t LargeFadeBufSize = 350000;
constexpr int32_t SmallFadeBufCount = 4;
constexpr int32_t SmallFadeBufSize = 44100;
constexpr int32_t DispatchSaveSize = 20 * 4 + MapSize;
constexpr int32_t StreamMaxRead = 8192;
constexpr int32_t MaxJumpsWithoutRegion = 64;

struct Track;
struct Stream;

// A run of consecutive image bytes in a stream buffer.
struct StreamZone {
    StreamZone* prev;
    StreamZone* next;
    int32_t useFlag;
    uint32_t offset;
    uint32_t size;
    int32_t fadeFlag;   // 1: the tail to cross-fade at a jump
};

struct Dispatch {
    Track* trp;
    int32_t wordSize;
    int32_t sampleRate;
    int32_t channelCount;
    uint32_t currentOffset;
    uint32_t audioRemaining;
    // The map chunk as the image holds it (big-endian), checked when it was
    // taken; a first word other than "MAP " means no map yet.
    uint8_t map[MapSize];
    Stream* streamID;
    int32_t streamBufID;
    StreamZone* streamZoneList;
    int32_t streamErrFlag;
    uint8_t* fadeBuf;
    uint32_t fadeOffset;
    uint32_t fadeRemaining;
    int32_t fadeWordSize;
    int32_t fadeSampleRate;
    int32_t fadeChannelCount;
    int32_t fadeSyncFlag;
    int32_t fadeSyncDelta;
    int32_t fadeVol;     // 16.16
    int32_t fadeSlope;   // 16.16 per byte of fade data
    // Not saved: event processing has just started a cross-fade.
    int32_t fadeStartedFlag;
};

struct DispatchState {
    Dispatch dispatches[8];
    uint8_t* fadeBlock;
    uint8_t* largeFadeBufs;
    uint8_t* smallFadeBufs[SmallFadeBufCount];
    int32_t largeFadeFlags;
    int32_t smallFadeFlags[SmallFadeBufCount];
    StreamZone zones[StreamZoneCount];
};
extern DispatchState Dispatches;

// Results of event processing besides 0, -1 and -3: the track was stopped or
// taken by another sound while its own events ran.
enum { DispatchGone = -7 };

int32_t DpInit();
void DpReset();
int32_t DpStart(Track* track, int32_t streamBufNumber);
void DpStop(Track* track);
void DpFeed(Track* track, int32_t frames, int32_t rate);
int32_t DpProcessEvents(Dispatch* dispatch);
int32_t DpSwitchStream(int32_t oldSound, int32_t newSound, int32_t ms, int32_t keepTime,
                       int32_t keepPosition);
void PredictStream(Dispatch* dispatch);
// Look-ahead of every dispatch that has a stream.
void PredictAllStreams();
int32_t DpSave(uint8_t* buffer, int32_t size);
// Checks a saved dispatch table without changing anything.
int32_t DpCheckSaved(const uint8_t* buffer, int32_t size);
int32_t DpRestore(const uint8_t* buffer, int32_t size);
// After the tracks are rebuilt: each streamed dispatch gets a new stream.
void DpRestartStreams();
// Streamed dispatches of the last restore, each to get a new stream at the
// restart that follows it.
constexpr int32_t DpDispatchCount = 8;
extern int32_t DpRestartStream[DpDispatchCount];

// Sound maps (sound_map.cpp).
bool MapLoaded(const Dispatch* dispatch);
int32_t GetMap(Dispatch* dispatch);
// Checks and copies a chunk of `available` bytes into the map; 0 or -1.
int32_t ConvertMap(uint8_t* map, const uint8_t* chunk, uint32_t available);
// Checks a map already in place (a restored dispatch); 0 or -1.
int32_t CheckMap(const uint8_t* map);
// The map position of the next event at `offset`: the first one when
// previous is -1, else the one after previous; -1 when there is none.
int32_t GetNextMapEvent(const uint8_t* map, uint32_t offset, int32_t previous);
uint32_t MapEventTag(const uint8_t* map, int32_t at);
uint32_t MapEventSize(const uint8_t* map, int32_t at);
// Payload word `index` of the event at `at`.
uint32_t MapEventWord(const uint8_t* map, int32_t at, int32_t index);
const char* MapEventText(const uint8_t* map, int32_t at);
// Map position just past the last event.
int32_t MapEnd(const uint8_t* map);

// Fade buffers and zones (fade_pool.cpp).
uint8_t* FadeBufAlloc(uint32_t* size);
void FadeBufFree(uint8_t* buffer);
void DpReleaseFadeBuf(Dispatch* dispatch);
// Reads up to `size` bytes of the dispatch's stream into `buffer` (from
// FadeBufAlloc) and makes them its fade-out data at full volume; with
// nothing read the buffer goes back to the pool. The bytes read.
uint32_t DpFillFadeBuf(Dispatch* dispatch, uint8_t* buffer, uint32_t size, int32_t syncFlag);
StreamZone* ZoneAlloc();
void ZoneFree(StreamZone* zone);
void DpReleaseZone(Dispatch* dispatch, StreamZone* zone);
// Releases `from` and every zone after it.
void DpReleaseZones(Dispatch* dispatch, StreamZone* from);
uint32_t FadeBytes(const Dispatch* dispatch, int32_t ms);
uint32_t ValidateFadeSize(const Dispatch* dispatch, uint32_t bytes);
int32_t PrepareToJump(Dispatch* dispatch, StreamZone* zone, int32_t jump, int32_t forced);
bool JumpPrepared(const StreamZone* zone, uint32_t jumpOffset, uint32_t target);
// A taken JUMP of a streamed sound: moves to the prepared zones and takes the
// cross-fade tail into a fade buffer; 0 or -1.
int32_t TakeStreamJump(Dispatch* dispatch, int32_t jump);
// Drops everything buffered and loads again from `offset` with one empty zone.
int32_t ResyncStream(Dispatch* dispatch, uint32_t offset);

// Tags.
constexpr uint32_t Tag(const char (&text)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8 |
           static_cast<uint8_t>(text[3]);
}
