// The streamer: rings of a sound's bytes in the host's stream buffers
// ("Quavr:wave:streamer").
#pragma once

#include <cstdint>

constexpr int32_t StreamCount = 3;

struct Stream {
    int32_t sound;        // 0: free
    uint32_t curOffset;   // next image byte to load
    uint32_t endOffset;   // the sound's length; 0: to be asked again
    int32_t bufID;
    uint8_t* buf;
    int32_t ringSize;     // buffer size - maxRead - 4; the rest takes copies of wrapped data
    int32_t loadSize;
    int32_t criticalSize;
    int32_t maxRead;
    int32_t loadIndex;
    int32_t readIndex;
    int32_t paused;       // 1: no more data will come
};

struct StreamerState {
    Stream streams[StreamCount];
    int32_t bailFlag;
    int32_t lastStreamLoaded;   // stream index + 1, 0 for none
    int32_t loading;            // stream index + 1 while the host reads into it, 0 for none
};
extern StreamerState Streamer;

int32_t StreamStart();
void StreamReset();
Stream* StreamAlloc(int32_t sound, int32_t bufferNumber, int32_t maxRead);
void StreamFree(Stream* stream);
void StreamSetSound(Stream* stream, int32_t sound, uint32_t offset);
int32_t StreamBuffered(const Stream* stream);
int32_t StreamFreeSpace(const Stream* stream);
const uint8_t* StreamRead(Stream* stream, int32_t n, int32_t* readable = nullptr);
const uint8_t* StreamView(Stream* stream, int32_t offset, int32_t n);
int32_t StreamSkip(Stream* stream, int32_t n);
int32_t StreamTruncate(Stream* stream, int32_t n);
void StreamQuery(Stream* stream, int32_t* size, int32_t* criticalSize, int32_t* buffered,
                 int32_t* paused);
int32_t FeedStream(Stream* stream, const uint8_t* data, int32_t n, int32_t paused);
void StreamLoad(Stream* stream);
int32_t StreamProcess();
int32_t StreamIndex(const Stream* stream);   // 0..2, -1 for null
