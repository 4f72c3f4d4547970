// The dispatch table in the engine's save image: written field by field,
// pointers as indexes; restore checks every record before it takes any.
#include <cstring>

#include "quavr/engine/save_image.h"
#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/streamer.h"
#include "quavr/engine/wave/tracks.h"
#include "quavr/engine/wave/wave.h"

// Set by DpRestore to 1 for each dispatch whose saved record named a stream. DpRestartStreams
// clears each entry it acts on, then clears all of them at its end.
int32_t DpRestartStream[DpDispatchCount];

namespace {

constexpr int32_t DispatchCount = DpDispatchCount;
constexpr int32_t MaxSampleRate = 48000;

// Encodes a fade buffer as 0 for none or an unknown address, 1 for the large buffer and 2 + i for
// small buffer i. Only DpSave writes it, and ReadDispatch skips it on the way back.
int32_t FadeBufIndex(const uint8_t* buffer) {
    if (!buffer) return 0;
    if (buffer == Dispatches.largeFadeBufs) return 1;
    for (int32_t i = 0; i < SmallFadeBufCount; i++)
        if (buffer == Dispatches.smallFadeBufs[i]) return 2 + i;
    return 0;
}

// A zone is written as its position in the shared pool plus one, with 0 for null; for example,
// zones[3] is written as 4. Only pool zones give a meaningful value.
int32_t ZoneIndex(const StreamZone* zone) {
    return zone ? static_cast<int32_t>(zone - Dispatches.zones) + 1 : 0;
}

int32_t TrackIndex(const Track* track) { return track ? static_cast<int32_t>(track - Tracks.tracks) + 1 : 0; }

// The stream goes beside the dispatch as an index because a Stream pointer cannot be taken from
// the image.
struct SavedDispatch {
    Dispatch d;
    int32_t streamIndex;   // stream index + 1, 0 for none
};

// Reads in exactly DpSave's order: six words, the map, four words, then ten fade words, for twenty
// words plus MapSize bytes in all, which is DispatchSaveSize. The two functions must change
// together.
SavedDispatch ReadDispatch(ImageReader& in) {
    SavedDispatch saved{};
    Dispatch& d = saved.d;
    in.GetInt();   // trp: rebuilt from the track table
    d.wordSize = in.GetInt();
    d.sampleRate = in.GetInt();
    d.channelCount = in.GetInt();
    d.currentOffset = in.Get32();
    d.audioRemaining = in.Get32();
    in.GetBytes(d.map, MapSize);
    saved.streamIndex = in.GetInt();
    d.streamBufID = in.GetInt();
    in.GetInt();   // streamZoneList: rebuilt
    d.streamErrFlag = in.GetInt();
    // `saved` starts value-initialised, so the restored dispatch has a null fadeBuf, zero fade
    // fields and a clear fadeStartedFlag.
    for (int32_t i = 0; i < 10; i++) in.GetInt();   // no cross-fade survives a restore
    return saved;
}

// Accepts word sizes 0, 8, 12 or 16, up to two channels and rates 0..48000. A dispatch with audio
// left must have all three format fields nonzero. The stream index must be 0..StreamCount, and the
// map must pass CheckMap.
bool DispatchIsSound(const SavedDispatch& saved) {
    const Dispatch& d = saved.d;
    bool bitsKnown = d.wordSize == 0 || d.wordSize == 8 || d.wordSize == 12 || d.wordSize == 16;
    bool channelsKnown = d.channelCount >= 0 && d.channelCount <= 2;
    bool rateKnown = d.sampleRate >= 0 && d.sampleRate <= MaxSampleRate;
    bool formatWhole = d.wordSize && d.channelCount && d.sampleRate;
    return bitsKnown && channelsKnown && rateKnown && (d.audioRemaining == 0 || formatWhole) &&
           saved.streamIndex >= 0 && saved.streamIndex <= StreamCount && CheckMap(d.map) == 0;
}

}  // namespace

// Room for all eight records is checked first, so the table is written whole or not at all.
// Returns the bytes written, or QvBadArgument.
int32_t DpSave(uint8_t* buffer, int32_t size) {
    ImageWriter out{buffer, size};
    if (!out.Fits(DispatchCount * DispatchSaveSize)) return QvBadArgument;
    for (const Dispatch& d : Dispatches.dispatches) {
        out.PutInt(TrackIndex(d.trp));
        out.PutInt(d.wordSize);
        out.PutInt(d.sampleRate);
        out.PutInt(d.channelCount);
        out.Put32(d.currentOffset);
        out.Put32(d.audioRemaining);
        out.PutBytes(d.map, MapSize);
        // Written as StreamIndex + 1, the form SavedDispatch reads back with 0 meaning none.
        out.PutInt(StreamIndex(d.streamID) + 1);
        out.PutInt(d.streamBufID);
        out.PutInt(ZoneIndex(d.streamZoneList));
        out.PutInt(d.streamErrFlag);
        out.PutInt(FadeBufIndex(d.fadeBuf));
        out.Put32(d.fadeOffset);
        out.Put32(d.fadeRemaining);
        out.PutInt(d.fadeWordSize);
        out.PutInt(d.fadeSampleRate);
        out.PutInt(d.fadeChannelCount);
        out.PutInt(d.fadeSyncFlag);
        out.PutInt(d.fadeSyncDelta);
        out.PutInt(d.fadeVol);
        out.PutInt(d.fadeSlope);
    }
    return DispatchCount * DispatchSaveSize;
}

// Stops at the first record that fails DispatchIsSound, so one bad record rejects the whole table.
int32_t DpCheckSaved(const uint8_t* buffer, int32_t size) {
    ImageReader in{buffer, size};
    if (!in.Has(DispatchCount * DispatchSaveSize)) return QvFailed;
    for (int32_t i = 0; i < DispatchCount; i++)
        if (!DispatchIsSound(ReadDispatch(in))) return QvFailed;
    return DispatchCount * DispatchSaveSize;
}

int32_t DpRestore(const uint8_t* buffer, int32_t size) {
    // Checking first means a rejected image leaves the dispatches, zones and fade pool as they
    // were.
    if (DpCheckSaved(buffer, size) < 0) return QvFailed;
    // Every zone and fade buffer is free again; the tracks were stopped.
    for (StreamZone& zone : Dispatches.zones) zone = StreamZone{};
    Dispatches.largeFadeFlags = 0;
    for (int32_t& flag : Dispatches.smallFadeFlags) flag = 0;
    ImageReader in{buffer, size};
    for (int32_t i = 0; i < DispatchCount; i++) {
        SavedDispatch saved = ReadDispatch(in);
        // The saved track index was skipped, so the live owner pointer is kept across the
        // whole-struct copy. The copy leaves streamID and streamZoneList null until
        // DpRestartStreams.
        Track* owner = Dispatches.dispatches[i].trp;
        Dispatches.dispatches[i] = saved.d;
        Dispatches.dispatches[i].trp = owner;
        DpRestartStream[i] = saved.streamIndex != 0;
    }
    return DispatchCount * DispatchSaveSize;
}

// Only the first Wave.trackCount dispatches are visited. Each marked dispatch gets a new stream on
// its saved buffer ID. It then either rereads its map from offset 0, or resumes at currentOffset
// with one empty zone starting there. A failed stream or zone stops the track.
void DpRestartStreams() {
    for (int32_t i = 0; i < Wave.trackCount; i++) {
        Dispatch* d = &Dispatches.dispatches[i];
        Track* track = d->trp;
        if (!DpRestartStream[i] || !track || !track->sound) continue;
        DpRestartStream[i] = 0;
        d->streamID = StreamAlloc(track->sound, d->streamBufID, StreamMaxRead);
        if (!d->streamID) {
            QvReport("ERR: unable to start stream during restore...");
            TrStopTrack(track);
            continue;
        }
        if (!MapLoaded(d)) {
            // The map has not arrived yet: it is read again from the start.
            d->currentOffset = 0;
            d->audioRemaining = 0;
            continue;
        }
        StreamSetSound(d->streamID, track->sound, d->currentOffset);
        StreamZone* zone = ZoneAlloc();
        if (!zone) {
            QvReport("ERR: unable to alloc zone during restore...");
            TrStopTrack(track);
            continue;
        }
        zone->offset = d->currentOffset;
        ListAdd(&d->streamZoneList, zone);
    }
    // Marks skipped above, or beyond trackCount, are cleared too, so a later restart cannot act on
    // a stale restore.
    for (int32_t& flag : DpRestartStream) flag = 0;
}
