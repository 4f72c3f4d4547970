// The fade-buffer pool (one large buffer, four small ones, in one block) and
// the pool of stream zones shared by all dispatches.
#include <algorithm>
#include <cstring>

#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/streamer.h"

// `*size` is in and out. It is capped at LargeFadeBufSize with a warning. Above SmallFadeBufSize
// the single large buffer is taken if free; otherwise the request shrinks to SmallFadeBufSize and
// the first free small buffer is used. For example, 100000 gets the large buffer, or else 44100
// bytes from a small one. Callers must reread `*size`.
uint8_t* FadeBufAlloc(uint32_t* size) {
    if (*size == 0 || !Dispatches.fadeBlock) return nullptr;
    if (*size > LargeFadeBufSize) {
        QvReport("WARNING: requested fade too large (%lu)...", static_cast<unsigned long>(*size));
        *size = LargeFadeBufSize;
    }
    if (*size > SmallFadeBufSize) {
        if (!Dispatches.largeFadeFlags) {
            Dispatches.largeFadeFlags = 1;
            return Dispatches.largeFadeBufs;
        }
        QvReport("ERR: couldn't allocate large fade buf...");
        *size = SmallFadeBufSize;
    }
    for (int32_t i = 0; i < SmallFadeBufCount; i++)
        if (!Dispatches.smallFadeFlags[i]) {
            Dispatches.smallFadeFlags[i] = 1;
            return Dispatches.smallFadeBufs[i];
        }
    QvReport("ERR: couldn't allocate small fade buf...");
    return nullptr;
}

// Matches by address. Freeing a buffer that is already free reports it but still clears the flag;
// a null or foreign pointer only reports.
void FadeBufFree(uint8_t* buffer) {
    if (buffer && buffer == Dispatches.largeFadeBufs) {
        if (!Dispatches.largeFadeFlags) QvReport("ERR: redundant large fade buf de-allocation...");
        Dispatches.largeFadeFlags = 0;
        return;
    }
    for (int32_t i = 0; i < SmallFadeBufCount; i++)
        if (buffer && buffer == Dispatches.smallFadeBufs[i]) {
            if (!Dispatches.smallFadeFlags[i]) QvReport("ERR: redundant small fade buf de-allocation...");
            Dispatches.smallFadeFlags[i] = 0;
            return;
        }
    QvReport("ERR: couldn't find fade buf to de-allocate...");
}

// Format, volume and slope fields are left as they are; DpFillFadeBuf rewrites them before the
// next fade.
void DpReleaseFadeBuf(Dispatch* d) {
    if (d->fadeBuf) FadeBufFree(d->fadeBuf);
    d->fadeBuf = nullptr;
    d->fadeOffset = 0;
    d->fadeRemaining = 0;
    d->fadeSyncFlag = 0;
    d->fadeSyncDelta = 0;
    d->fadeStartedFlag = 0;
}

// Reads at most StreamMaxRead bytes per call and stops at the first failed read, keeping any
// partial fill. For example, 20000 bytes arrive as 8192, 8192 and 3616. The current format is
// copied into the fade fields, so the tail plays in its own format even after the dispatch
// changes. A zero slope holds full volume.
uint32_t DpFillFadeBuf(Dispatch* d, uint8_t* buffer, uint32_t size, int32_t syncFlag) {
    if (!buffer) return 0;
    uint32_t got = 0;
    while (got < size) {
        int32_t piece = static_cast<int32_t>(std::min<uint32_t>(size - got, StreamMaxRead));
        const uint8_t* bytes = StreamRead(d->streamID, piece);
        if (!bytes) break;
        std::memcpy(buffer + got, bytes, static_cast<size_t>(piece));
        got += static_cast<uint32_t>(piece);
    }
    if (got == 0) {
        FadeBufFree(buffer);
        return 0;
    }
    d->fadeBuf = buffer;
    d->fadeWordSize = d->wordSize;
    d->fadeSampleRate = d->sampleRate;
    d->fadeChannelCount = d->channelCount;
    d->fadeOffset = 0;
    d->fadeRemaining = got;
    d->fadeSyncFlag = syncFlag;
    d->fadeSyncDelta = 0;
    d->fadeVol = 127 << 16;
    d->fadeSlope = 0;
    return got;
}

// The zone is zeroed before it is marked used, so no stale links survive from an earlier owner.
StreamZone* ZoneAlloc() {
    for (StreamZone& zone : Dispatches.zones)
        if (!zone.useFlag) {
            zone = StreamZone{};
            zone.useFlag = 1;
            return &zone;
        }
    QvReport("ERR: out of streamZones...");
    return nullptr;
}

// Zeroing clears useFlag, which returns the zone to the pool. It does not unlink the zone, so
// callers remove it from their list first.
void ZoneFree(StreamZone* zone) {
    if (zone) *zone = StreamZone{};
}

void DpReleaseZone(Dispatch* d, StreamZone* zone) {
    if (!zone) return;
    ListRemove(&d->streamZoneList, zone);
    ZoneFree(zone);
}

void DpReleaseZones(Dispatch* d, StreamZone* from) {
    while (from) {
        // `next` is taken before the zone is removed and zeroed, which wipes its links.
        StreamZone* next = from->next;
        ListRemove(&d->streamZoneList, from);
        ZoneFree(from);
        from = next;
    }
}

// Frames are rate × ms / 1000, rounded down to even, then times bits and channels over 8. For
// example, 44100 Hz, 100 ms, 16-bit stereo gives 4410 frames and 17640 bytes. The arithmetic is
// 64-bit, and the result is capped at UINT32_MAX.
uint32_t FadeBytes(const Dispatch* d, int32_t ms) {
    if (ms <= 0 || d->sampleRate <= 0) return 0;
    int64_t frames = static_cast<int64_t>(d->sampleRate) * ms / 1000;
    frames &= ~static_cast<int64_t>(1);
    int64_t bytes = frames * d->wordSize * d->channelCount / 8;
    return bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes);
}

// Fade data ends on whole frames: a multiple of the channel count, times
// three bytes for 12- and 16-bit data.
uint32_t ValidateFadeSize(const Dispatch* d, uint32_t bytes) {
    uint32_t unit = static_cast<uint32_t>(d->channelCount) * (d->wordSize == 8 ? 1 : 3);
    // The unit is computed before this guard but only used after it, so a zero unit is never a
    // divisor. An unknown format yields 0. Example: 16-bit stereo has unit 6, so 17641 becomes
    // 17640.
    if (d->channelCount <= 0 || d->wordSize <= 0) {
        QvReport("ERR:ValidateFadeSize() tried mod by 0...");
        return 0;
    }
    return bytes - bytes % unit;
}
