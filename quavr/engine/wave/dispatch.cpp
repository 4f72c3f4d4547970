/*
 * Feeds each track's sound to the mixer region by region, reading from the sound image in memory
 * or from a stream. DpProcessEvents walks the map events at currentOffset: FRMT sets the format,
 * TEXT fires triggers, JUMP moves the offset, and REGN sets audioRemaining and ends the walk.
 * DpFeed mixes those bytes, resampled to the output rate, and calls DpProcessEvents again whenever
 * a region is used up. A dispatch can also hold a fade buffer of earlier audio, which MixFade
 * mixes underneath while its level falls and the new data's level rises. After trigger actions,
 * both the walk and the feed compare the track's serial and sound, since an action may stop or
 * replace the sound.
 */
#include "quavr/engine/wave/dispatch.h"

#include <algorithm>
#include <cstring>

#include "platform/kestel/source/mem.h"
#include "quavr/engine/dump_fields.h"
#include "quavr/engine/files.h"
#include "quavr/engine/triggers.h"
#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/mixer.h"
#include "quavr/engine/wave/streamer.h"
#include "quavr/engine/wave/tracks.h"
#include "quavr/engine/wave/wave.h"

DispatchState Dispatches;

namespace {

constexpr int32_t MaxSampleRate = 48000;
// A level of 127 in 16.16 fixed point; fadeVol >> 16 gives the level 0..127.
constexpr int32_t FadeVolFull = 127 << 16;

bool FormatIsSound(int32_t bits, int32_t channels, int32_t rate) {
    return (bits == 8 || bits == 12 || bits == 16) && (channels == 1 || channels == 2) && rate > 0 &&
           rate <= MaxSampleRate;
}

// Whole frames in `bytes` of data of this format (12-bit mono: whole pairs).
int64_t WholeFrames(uint32_t bytes, int32_t bits, int32_t channels) {
    // Example: 1000 bytes of 16-bit stereo is 8000 / 32 = 250 frames. Two 12-bit mono samples
    // share 3 bytes, so 10 bytes give 80 / 12 = 6 frames, which is already even.
    int64_t frames = static_cast<int64_t>(bytes) * 8 / (bits * channels);
    if (bits == 12 && channels == 1) frames &= ~static_cast<int64_t>(1);
    return frames;
}

// The inverse of WholeFrames: 6 frames of 12-bit mono are 72 / 8 = 9 bytes.
uint32_t FrameBytes(int64_t frames, int32_t bits, int32_t channels) {
    return static_cast<uint32_t>(frames * bits * channels / 8);
}

// Frees the streams and the shared fade block and resets all state, but each dispatch keeps its
// track link (trp).
void DpShutdown() {
    for (int32_t i = 0; i < 8; i++) {
        Dispatch& d = Dispatches.dispatches[i];
        if (d.streamID) StreamFree(d.streamID);
        d.streamID = nullptr;
        d.streamZoneList = nullptr;
        d.fadeBuf = nullptr;
    }
    if (Dispatches.fadeBlock) KT_FREE(Dispatches.fadeBlock);
    Track* owners[8];
    for (int32_t i = 0; i < 8; i++) owners[i] = Dispatches.dispatches[i].trp;
    Dispatches = DispatchState{};
    for (int32_t i = 0; i < 8; i++) Dispatches.dispatches[i].trp = owners[i];
}

// Only the first Wave.trackCount dispatches are shown.
void DpDump() {
    DumpValue("largeFadeBufs", reinterpret_cast<intptr_t>(Dispatches.largeFadeBufs), "%p");
    DumpValue("largeFadeFlags", Dispatches.largeFadeFlags, "%d");
    for (int32_t i = 0; i < SmallFadeBufCount; i++) {
        DumpElement("smallFadeBufs", i, reinterpret_cast<intptr_t>(Dispatches.smallFadeBufs[i]), "%p");
        DumpElement("smallFadeFlags", i, Dispatches.smallFadeFlags[i], "%d");
    }
    for (int32_t i = 0; i < Wave.trackCount; i++) {
        const Dispatch& d = Dispatches.dispatches[i];
        DumpElement("dispatches", i, i, "%d");
        DumpPointerField("trp", d.trp);
        DumpField("wordSize", d.wordSize);
        DumpField("sampleRate", d.sampleRate);
        DumpField("channelCount", d.channelCount);
        DumpField("currentOffset", d.currentOffset);
        DumpField("audioRemaining", d.audioRemaining);
        DumpElement("map", -1, static_cast<intptr_t>(ReadBigEndian32(d.map)), "0x%08x");
        DumpPointerField("streamID", d.streamID);
        DumpField("streamBufID", d.streamBufID);
        DumpPointerField("streamZoneList", d.streamZoneList);
        DumpField("streamErrFlag", d.streamErrFlag);
        DumpPointerField("fadeBuf", d.fadeBuf);
        DumpField("fadeOffset", d.fadeOffset);
        DumpField("fadeRemaining", d.fadeRemaining);
        DumpField("fadeWordSize", d.fadeWordSize);
        DumpField("fadeSampleRate", d.fadeSampleRate);
        DumpField("fadeChannelCount", d.fadeChannelCount);
        DumpField("fadeSyncFlag", d.fadeSyncFlag);
        DumpField("fadeSyncDelta", d.fadeSyncDelta);
        DumpField("fadeVol", d.fadeVol);
        DumpField("fadeSlope", d.fadeSlope);
    }
}

// Where the sound's audio ends: the image size in memory, the sound's length
// for a stream (0 while it is not known yet).
uint32_t AudioEnd(const Dispatch* d) {
    if (d->streamID) return d->streamID->endOffset;
    uint32_t size = 0;
    FlSoundAddress(d->trp->sound, &size);
    return size;
}

// Only while a fade buffer exists and its sync flag is set are frames missed by the new data
// counted in fadeSyncDelta.
bool KeepTimeFade(const Dispatch* d) { return d->fadeBuf && d->fadeSyncFlag; }

// Scales effVol by (level + 1) / 128: at the full level 127 the fade plays at effVol.
int32_t FadeOutVolume(const Dispatch* d) { return ((d->fadeVol >> 16) + 1) * d->trp->effVol >> 7; }

// The first mix of new data during a cross-fade sets the slope, so that the
// fade-out level falls from 127 to 0 over the fade data.
int32_t FadeInVolume(Dispatch* d) {
    // The slope is spread over the fade bytes left. Example: 1000 bytes give -(8323072 / 1000) =
    // -8323 per byte. Using at least 2 avoids a division by zero or one.
    if (d->fadeSlope == 0)
        d->fadeSlope = -(FadeVolFull / static_cast<int32_t>(std::max<uint32_t>(d->fadeRemaining, 2)));
    // The opposite level: at fade level 127 the new data plays at 1/128 of effVol, and at 0 at
    // full effVol.
    return (128 - (d->fadeVol >> 16)) * d->trp->effVol >> 7;
}

// Mixes fade data from the output offset on.
void MixFade(Dispatch* d, int32_t frames, int32_t rate, int32_t outOffset) {
    // A fade buffer with an unusable format is released rather than mixed.
    if (!FormatIsSound(d->fadeWordSize, d->fadeChannelCount, d->fadeSampleRate)) {
        DpReleaseFadeBuf(d);
        return;
    }
    int64_t available = WholeFrames(d->fadeRemaining, d->fadeWordSize, d->fadeChannelCount);
    // Example: 512 output frames at 48000 Hz from fade data at 24000 Hz need 256 source frames; if
    // fewer are available, the output count shrinks in proportion.
    int64_t wanted = static_cast<int64_t>(frames) * d->fadeSampleRate / rate;
    int64_t source = wanted;
    int64_t out = frames;
    if (wanted > available) {
        source = available;
        out = static_cast<int64_t>(rate) * source / d->fadeSampleRate;
    }
    if (d->fadeWordSize == 12 && d->fadeChannelCount == 1) source &= ~static_cast<int64_t>(1);
    if (source <= 0) {
        // Too few output frames left in this slice: the fade goes on next time.
        if (available > 0) return;
        QvReport("WARNING:fade ends with incomplete frame (or odd 12-bit mono frame)...");
        DpReleaseFadeBuf(d);
        return;
    }
    uint32_t bytes = FrameBytes(source, d->fadeWordSize, d->fadeChannelCount);
    // How many bytes remain in the buffer past this chunk, at most 4, passed on to MixerMix.
    int32_t readable = static_cast<int32_t>(std::min<uint32_t>(4, d->fadeRemaining - bytes));
    MixerMix(d->fadeBuf + d->fadeOffset, static_cast<int32_t>(source), d->fadeWordSize, d->fadeChannelCount,
             static_cast<int32_t>(out), outOffset, FadeOutVolume(d), d->trp->pan, readable);
    d->fadeOffset += bytes;
    d->fadeRemaining -= bytes;
    // fadeVol drops by the slope for each byte consumed and is held within 0..FadeVolFull.
    int64_t vol = d->fadeVol + static_cast<int64_t>(d->fadeSlope) * bytes;
    d->fadeVol = static_cast<int32_t>(std::clamp<int64_t>(vol, 0, FadeVolFull));
    if (d->fadeRemaining == 0) DpReleaseFadeBuf(d);
}

// Reads the format from event words 2, 3 and 4. A rejected format leaves the previous one in
// place.
int32_t TakeFormat(Dispatch* d, int32_t at) {
    int32_t bits = static_cast<int32_t>(MapEventWord(d->map, at, 2));
    int32_t rate = static_cast<int32_t>(MapEventWord(d->map, at, 3));
    int32_t channels = static_cast<int32_t>(MapEventWord(d->map, at, 4));
    if (!FormatIsSound(bits, channels, rate)) {
        QvReport("ERR: unsupported format (%ld bits, %ld Hz, %ld channels)...", static_cast<long>(bits),
                 static_cast<long>(rate), static_cast<long>(channels));
        return QvFailed;
    }
    d->wordSize = bits;
    d->sampleRate = rate;
    d->channelCount = channels;
    return 0;
}

// A region must start exactly where the last one ended. It must also fit within the audio unless
// the source is a stream whose length is not known yet (end 0). A format must come first.
int32_t TakeRegion(Dispatch* d, int32_t at) {
    uint32_t offset = MapEventWord(d->map, at, 0);
    uint32_t length = MapEventWord(d->map, at, 1);
    if (offset != d->currentOffset) {
        QvReport("ERR: region offset %lu != currentOffset %lu...", static_cast<unsigned long>(offset),
                 static_cast<unsigned long>(d->currentOffset));
        return QvFailed;
    }
    uint32_t end = AudioEnd(d);
    // The sum is taken in 64 bits so offset + length cannot wrap past the end check.
    if ((end || !d->streamID) && static_cast<uint64_t>(offset) + length > end) {
        QvReport("ERR: region at offset %lu runs past the audio...", static_cast<unsigned long>(offset));
        return QvFailed;
    }
    if (!d->wordSize) {
        QvReport("ERR: region before any format...");
        return QvFailed;
    }
    d->audioRemaining = length;
    return 0;
}

}  // namespace

// One allocation is split into the large fade buffer followed by SmallFadeBufCount small ones.
// DpShutdown runs first, so a second call frees the earlier block.
int32_t DpInit() {
    DpShutdown();
    uint32_t total = LargeFadeBufSize + SmallFadeBufCount * SmallFadeBufSize;
    auto* block = static_cast<uint8_t*>(KT_MALLOC(total));
    if (!block) {
        QvReport("ERR:in dispatch allocating buffers...");
        return QvFailed;
    }
    Dispatches.fadeBlock = block;
    Dispatches.largeFadeBufs = block;
    for (int32_t i = 0; i < SmallFadeBufCount; i++)
        Dispatches.smallFadeBufs[i] = block + LargeFadeBufSize + i * SmallFadeBufSize;
    KT_REGISTER_MODULE("Quavr:wave:dispatch", DpShutdown, DpDump);
    return 0;
}

// Unlike DpShutdown alone, this also clears the track links.
void DpReset() {
    DpShutdown();
    Dispatches = DispatchState{};
}

// A streamBufNumber of 0 plays the sound from its image in memory. On success the first region is
// already set up.
int32_t DpStart(Track* track, int32_t streamBufNumber) {
    Dispatch* d = track->dp;
    DpStop(track);
    d->wordSize = 0;
    d->sampleRate = 0;
    d->channelCount = 0;
    d->currentOffset = 0;
    d->audioRemaining = 0;
    std::memset(d->map, 0, MapSize);
    d->streamBufID = streamBufNumber;
    d->streamErrFlag = 0;
    d->fadeVol = 0;
    d->fadeSlope = 0;
    if (streamBufNumber) {
        d->streamID = StreamAlloc(track->sound, streamBufNumber, StreamMaxRead);
        if (!d->streamID) {
            QvReport("ERR: unable to alloc stream...");
            return QvFailed;
        }
    }
    int32_t result = DpProcessEvents(d);
    // QvNoData counts as a successful start, and DispatchGone is passed on. Any other result stops
    // the track.
    if (result == 0 || result == QvNoData || result == DispatchGone) return result == DispatchGone ? result : 0;
    QvReport("ERR: problem starting sound in dispatch...");
    DpStop(track);
    return QvFailed;
}

void DpStop(Track* track) {
    Dispatch* d = track->dp;
    if (d->streamID) StreamFree(d->streamID);
    d->streamID = nullptr;
    DpReleaseZones(d, d->streamZoneList);
    DpReleaseFadeBuf(d);
}

// Must be called only when the region is used up. For a stream, the first zone must begin at
// currentOffset.
int32_t DpProcessEvents(Dispatch* d) {
    Track* track = d->trp;
    const int32_t sound = track->sound;
    const uint32_t serial = track->serial;
    int32_t result = GetMap(d);
    if (result != 0) return result;
    if (d->audioRemaining != 0 ||
        (d->streamID && (!d->streamZoneList || d->streamZoneList->offset != d->currentOffset))) {
        QvReport("ERR: navigation error in dispatch...");
        return QvFailed;
    }
    int32_t jumps = 0;
    for (int32_t at = GetNextMapEvent(d->map, d->currentOffset, -1);;) {
        if (at < 0) {
            QvReport("ERR: no more map events at offset %lx...", static_cast<unsigned long>(d->currentOffset));
            return QvFailed;
        }
        uint32_t tag = MapEventTag(d->map, at);
        if (tag == Tag("FRMT")) {
            if (TakeFormat(d, at) != 0) return QvFailed;
        } else if (tag == Tag("REGN")) {
            return TakeRegion(d, at);
        } else if (tag == Tag("TEXT")) {
            TgProcessMarker(sound, MapEventText(d->map, at));
            // The actions may have stopped the track or given it another sound.
            if (track->serial != serial || track->sound != sound) return DispatchGone;
            // If the actions left a region pending, the walk ends as though one had been taken.
            if (d->audioRemaining) return 0;
        } else if (tag == Tag("STOP")) {
            // STOP returns QvFailed, and the callers stop the track on that result.
            return QvFailed;
        } else if (tag == Tag("JUMP")) {
            // Event word 2 holds the hook id and word 1 the target offset. A jump that is not
            // taken falls through to the next event.
            int32_t hook = static_cast<int32_t>(MapEventWord(d->map, at, 2));
            if (JumpHookTest(&track->jumpHook, hook) == 0) {
                // A jump to itself would spin here for ever.
                if (++jumps > MaxJumpsWithoutRegion) {
                    QvReport("ERR: more than %d jumps without a region...", MaxJumpsWithoutRegion);
                    return QvFailed;
                }
                d->currentOffset = MapEventWord(d->map, at, 1);
                if (d->streamID && TakeStreamJump(d, at) != 0) return QvFailed;
                at = GetNextMapEvent(d->map, d->currentOffset, -1);
                continue;
            }
        } else {
            QvReport("ERR: Unrecognized map event at offset %lx...", static_cast<unsigned long>(d->currentOffset));
            return QvFailed;
        }
        at = GetNextMapEvent(d->map, d->currentOffset, at);
    }
}

// frames is the number of output frames wanted at rate for this slice. The running fade is mixed
// first, starting at output offset 0.
void DpFeed(Track* track, int32_t frames, int32_t rate) {
    Dispatch* d = track->dp;
    const int32_t sound = track->sound;
    const uint32_t serial = track->serial;
    auto gone = [&] { return track->serial != serial || track->sound != sound; };
    if (rate <= 0) return;
    if (d->streamID && d->streamZoneList) PredictStream(d);
    if (d->fadeBuf) MixFade(d, frames, rate, 0);
    int32_t outOffset = 0;
    int32_t result = 0;
    for (;;) {
        if (d->audioRemaining == 0) {
            // Only a fade flagged during this event walk is mixed here, starting at the current
            // output position.
            d->fadeStartedFlag = 0;
            result = DpProcessEvents(d);
            if (result == DispatchGone || gone()) return;
            if (result != 0) break;
            if (d->fadeStartedFlag && d->fadeBuf) MixFade(d, frames, rate, outOffset);
        }
        if (frames <= 0) return;
        const int32_t bits = d->wordSize;
        const int32_t channels = d->channelCount;
        if (!FormatIsSound(bits, channels, d->sampleRate)) {
            QvReport("ERR: region without a format...");
            result = QvFailed;
            break;
        }
        // Example: 441 output frames at 44100 Hz from a 22050 Hz sound need 441 * 22050 / 44100 =
        // 220 source frames.
        int64_t wanted = static_cast<int64_t>(frames) * d->sampleRate / rate;
        int64_t limit = static_cast<int64_t>(d->audioRemaining) * 8 / (bits * channels);
        // A stream hands out at most maxRead bytes at a time.
        if (d->streamID) limit = std::min<int64_t>(limit, static_cast<int64_t>(StreamMaxRead) * 8 / (bits * channels));
        int64_t source = std::min(wanted, limit);
        // When the source is limited, the output shrinks in proportion: 100 source frames at 22050
        // Hz fill 200 frames at 44100 Hz.
        int64_t out = source < wanted ? static_cast<int64_t>(rate) * source / d->sampleRate : frames;
        if (bits == 12 && channels == 1) source &= ~static_cast<int64_t>(1);
        if (source <= 0) {
            // Too few output frames are left in this slice for one source
            // frame: the region goes on in the next slice.
            if (WholeFrames(d->audioRemaining, bits, channels) > 0) return;
            QvReport("ERR:region ends with incomplete frame (or odd 12-bit mono frame)...");
            TrStopTrack(track);
            return;
        }
        uint32_t bytes = FrameBytes(source, bits, channels);
        const uint8_t* data = nullptr;
        int32_t readable = 0;
        if (d->streamID) {
            data = StreamRead(d->streamID, static_cast<int32_t>(bytes), &readable);
            // No data yet: the slice is left unfilled and the missed frames are counted for the
            // fade sync. A paused stream would never refill, so its track is stopped.
            if (!data) {
                d->streamErrFlag = 1;
                if (KeepTimeFade(d)) d->fadeSyncDelta += frames;
                if (d->streamID->paused) {
                    QvReport("WARNING: stopping starving paused stream...");
                    TrStopTrack(track);
                }
                return;
            }
            StreamZone* zone = d->streamZoneList;
            if (zone) {
                // The first zone follows the read position; its size never goes below 0.
                zone->offset += bytes;
                zone->size -= std::min(bytes, zone->size);
            }
            d->streamErrFlag = 0;
        } else {
            uint32_t size = 0;
            const uint8_t* image = FlSoundAddress(sound, &size);
            if (!image) {
                QvReport("ERR: dispatch got NULL file addr...");
                return;
            }
            if (static_cast<uint64_t>(d->currentOffset) + bytes > size) {
                QvReport("ERR: region at offset %lu runs past the audio...",
                         static_cast<unsigned long>(d->currentOffset));
                result = QvFailed;
                break;
            }
            data = image + d->currentOffset;
            // At most 4 bytes of the image past this chunk, passed on to MixerMix.
            readable = static_cast<int32_t>(std::min<uint64_t>(4, size - d->currentOffset - bytes));
        }
        int64_t mixSource = source;
        int64_t mixOut = out;
        if (KeepTimeFade(d) && d->fadeSyncDelta > 0) {
            // Keep time with the cross-fade: drop what played while the data was missing.
            int64_t drop = std::min<int64_t>(d->fadeSyncDelta, out);
            d->fadeSyncDelta -= static_cast<int32_t>(drop);
            int64_t skip = std::min<int64_t>(drop * d->sampleRate / rate, source);
            if (bits == 12 && channels == 1) skip &= ~static_cast<int64_t>(1);
            data += FrameBytes(skip, bits, channels);
            mixSource -= skip;
            mixOut -= drop;
        }
        int32_t volume = d->fadeBuf ? FadeInVolume(d) : track->effVol;
        if (track->mailbox) RadioChatterOn();
        MixerMix(data, static_cast<int32_t>(mixSource), bits, channels, static_cast<int32_t>(mixOut), outOffset,
                 volume, track->pan, readable);
        RadioChatterOff();
        d->currentOffset += bytes;
        d->audioRemaining -= bytes;
        outOffset += static_cast<int32_t>(mixOut);
        frames -= static_cast<int32_t>(mixOut);
    }
    // The loop ends only by break, after a failed or missing event. Output frames still unfilled
    // then count toward the fade sync.
    if (KeepTimeFade(d)) d->fadeSyncDelta += frames;
    // Only QvFailed stops the track; QvNoData leaves it playing.
    if (result == QvFailed) TrStopTrack(track);
}
