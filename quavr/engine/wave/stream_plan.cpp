// The look-ahead of streamed sounds: which parts of the sound the streamer
// must load next so that a jump continues without a gap and can cross-fade,
// and the switch of a playing stream to another sound.
#include <algorithm>
#include <cstring>

#include "quavr/engine/fades.h"
#include "quavr/engine/triggers.h"
#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/streamer.h"
#include "quavr/engine/wave/tracks.h"
#include "quavr/engine/wave/wave.h"

namespace {

// The first JUMP inside the zone (offset < jump <= offset + size) that the
// hook test on the copy takes, or -1.
int32_t FindJump(const uint8_t* map, const StreamZone* zone, int32_t* hook) {
    int32_t end = MapEnd(map);
    uint64_t zoneEnd = static_cast<uint64_t>(zone->offset) + zone->size;
    for (int32_t at = 8; at < end; at += 8 + static_cast<int32_t>(MapEventSize(map, at))) {
        if (MapEventTag(map, at) != Tag("JUMP")) continue;
        uint32_t offset = MapEventWord(map, at, 0);
        if (offset <= zone->offset || offset > zoneEnd) continue;
        if (JumpHookTest(hook, static_cast<int32_t>(MapEventWord(map, at, 2))) == 0) return at;
    }
    return -1;
}

int64_t BytesThrough(const Dispatch* d, const StreamZone* last) {
    int64_t bytes = 0;
    for (const StreamZone* z = d->streamZoneList; z; z = z->next) {
        bytes += z->size;
        if (z == last) break;
    }
    return bytes;
}

StreamZone* LastZone(const Dispatch* d) {
    StreamZone* z = d->streamZoneList;
    while (z && z->next) z = z->next;
    return z;
}

void LinkAfter(StreamZone* at, StreamZone* zone) {
    zone->prev = at;
    zone->next = at->next;
    if (at->next) at->next->prev = zone;
    at->next = zone;
}

// No jump lies ahead in this zone but later zones were planned: keep the
// buffer up to the zone's end and load on from there.
void CutBack(Dispatch* d, StreamZone* zone) {
    if (StreamTruncate(d->streamID, static_cast<int32_t>(BytesThrough(d, zone))) != 0) {
        ResyncStream(d, d->currentOffset);
        return;
    }
    DpReleaseZones(d, zone->next);
    StreamSetSound(d->streamID, d->trp->sound, zone->offset + zone->size);
}

// Whether more bytes of this zone can still arrive: only the last zone
// grows, and only while the stream loads and the sound holds them.
bool ZoneStillGrows(const Dispatch* d, const StreamZone* zone, uint64_t need) {
    const Stream* s = d->streamID;
    return zone->next == nullptr && !s->paused && (s->endOffset == 0 || need <= s->endOffset);
}

}  // namespace

int32_t ResyncStream(Dispatch* d, uint32_t offset) {
    StreamTruncate(d->streamID, 0);
    DpReleaseZones(d, d->streamZoneList);
    StreamSetSound(d->streamID, d->trp->sound, offset);
    StreamZone* zone = ZoneAlloc();
    if (!zone) return QvFailed;
    zone->offset = offset;
    ListAdd(&d->streamZoneList, zone);
    return 0;
}

bool JumpPrepared(const StreamZone* zone, uint32_t jumpOffset, uint32_t target) {
    if (static_cast<uint64_t>(zone->offset) + zone->size != jumpOffset) return false;
    const StreamZone* next = zone->next;
    if (next && next->fadeFlag) {
        if (next->offset != jumpOffset) return false;
        next = next->next;
    }
    return next && !next->fadeFlag && next->offset == target;
}

void PredictStream(Dispatch* d) {
    if (!d->streamID || !d->streamZoneList) {
        QvReport("ERR: null streamID or zoneList in PredictStream()...");
        return;
    }
    if (!MapLoaded(d)) return;
    // Data loaded since the last look belongs to the last zone.
    int64_t unaccounted = StreamBuffered(d->streamID) - BytesThrough(d, nullptr);
    if (unaccounted > 0) LastZone(d)->size += static_cast<uint32_t>(unaccounted);
    int32_t hook = d->trp->jumpHook;
    for (StreamZone* z = d->streamZoneList; z; z = z->next) {
        if (z->fadeFlag) continue;
        int32_t jump = FindJump(d->map, z, &hook);
        if (jump >= 0) {
            PrepareToJump(d, z, jump, 0);
            continue;
        }
        if (z->next) CutBack(d, z);
        break;
    }
}

void PredictAllStreams() {
    for (int32_t i = 0; i < Wave.trackCount; i++) {
        Dispatch* d = &Dispatches.dispatches[i];
        if (d->trp && d->trp->sound && d->streamID && d->streamZoneList) PredictStream(d);
    }
}

int32_t PrepareToJump(Dispatch* d, StreamZone* zone, int32_t jump, int32_t forced) {
    uint32_t jumpOffset = MapEventWord(d->map, jump, 0);
    uint32_t target = MapEventWord(d->map, jump, 1);
    int32_t ms = static_cast<int32_t>(MapEventWord(d->map, jump, 3));
    if (JumpPrepared(zone, jumpOffset, target)) return 0;
    if (jumpOffset < zone->offset) return QvFailed;
    uint32_t fade = FadeBytes(d, ms);
    uint64_t zoneEnd = static_cast<uint64_t>(zone->offset) + zone->size;
    uint64_t need = static_cast<uint64_t>(jumpOffset) + fade;
    if (!forced && zoneEnd < need && ZoneStillGrows(d, zone, need)) return 0;   // wait for the tail
    uint32_t after = zoneEnd > jumpOffset ? static_cast<uint32_t>(zoneEnd - jumpOffset) : 0;
    fade = ValidateFadeSize(d, std::min(fade, after));
    if (target > jumpOffset) fade = 0;   // forward jumps get no cross-fade
    StreamZone* fadeZone = fade ? ZoneAlloc() : nullptr;
    StreamZone* targetZone = !fade || fadeZone ? ZoneAlloc() : nullptr;
    if (!targetZone) {
        ZoneFree(fadeZone);
        QvReport("ERR: PrepareToJump() couldn't alloc zone...");
        return QvFailed;
    }
    uint32_t oldSize = zone->size;
    zone->size = jumpOffset - zone->offset;
    int64_t keep = BytesThrough(d, zone) + fade;
    if (StreamTruncate(d->streamID, static_cast<int32_t>(keep)) != 0) {
        zone->size = oldSize;
        ZoneFree(fadeZone);
        ZoneFree(targetZone);
        return QvFailed;
    }
    DpReleaseZones(d, zone->next);
    StreamSetSound(d->streamID, d->trp->sound, target);
    targetZone->offset = target;
    LinkAfter(zone, targetZone);
    if (fadeZone) {
        fadeZone->offset = jumpOffset;
        fadeZone->size = fade;
        fadeZone->fadeFlag = 1;
        LinkAfter(zone, fadeZone);
    }
    return 0;
}

namespace {

// Takes the tail before a jump out of the stream into a fade buffer.
void TakeFadeTail(Dispatch* d, const StreamZone* zone) {
    DpReleaseFadeBuf(d);
    const uint32_t want = zone->size;
    uint32_t size = want;
    const uint32_t got = DpFillFadeBuf(d, FadeBufAlloc(&size), size, 0);
    // What did not fit in the buffer is passed over: the target follows it.
    if (want > got) StreamSkip(d->streamID, static_cast<int32_t>(want - got));
    if (got) d->fadeStartedFlag = 1;
}

}  // namespace

int32_t TakeStreamJump(Dispatch* d, int32_t jump) {
    uint32_t jumpOffset = MapEventWord(d->map, jump, 0);
    uint32_t target = MapEventWord(d->map, jump, 1);
    StreamZone* first = d->streamZoneList;
    if (!first) {
        QvReport("ERR: navigation error in dispatch...");
        return QvFailed;
    }
    if (first->size != 0 || !JumpPrepared(first, jumpOffset, target)) {
        QvReport("ERR: failed to prepare for jump...");
        if (PrepareToJump(d, first, jump, 1) != 0 || !JumpPrepared(first, jumpOffset, target))
            return ResyncStream(d, target);
    }
    DpReleaseZone(d, first);
    StreamZone* next = d->streamZoneList;
    if (next && next->fadeFlag) {
        TakeFadeTail(d, next);
        DpReleaseZone(d, next);
    }
    // The loaded bytes must now be those of the target.
    if (!d->streamZoneList || d->streamZoneList->offset != target) return ResyncStream(d, target);
    return 0;
}
