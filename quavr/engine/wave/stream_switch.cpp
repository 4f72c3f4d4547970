// Opcode 26: a playing stream switches to another sound, with a cross-fade
// from what was buffered of the old one.
#include <algorithm>
#include <cstring>

#include "quavr/engine/fades.h"
#include "quavr/engine/files.h"
#include "quavr/engine/triggers.h"
#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/streamer.h"
#include "quavr/engine/wave/tracks.h"
#include "quavr/engine/wave/wave.h"

namespace {

// The cross-fade of a switch is capped at 2000 ms, whatever the caller asks.
constexpr int32_t MaxSwitchFadeMs = 2000;

// The next bytes of the old sound become the fade-out data.
void TakeSwitchFade(Dispatch* d, int32_t ms, int32_t syncFlag) {
    // Any earlier fade data is released before the new fade data is taken.
    DpReleaseFadeBuf(d);
    uint32_t fade = FadeBytes(d, std::min(ms, static_cast<int32_t>(MaxSwitchFadeMs)));
    // The fade can use no more than the first zone's buffered bytes, which are the next bytes of
    // the old sound.
    fade = ValidateFadeSize(d, std::min(fade, d->streamZoneList->size));
    uint32_t size = fade;
    // size is passed by address, so the fill below uses whatever size the allocation leaves in it.
    uint8_t* buffer = FadeBufAlloc(&size);
    if (!buffer) {
        if (fade) QvReport("WARNING:DpSwitchStream() couldn't alloc fade buf...");
        return;
    }
    DpFillFadeBuf(d, buffer, size, syncFlag);
}

}  // namespace

// Picks the first track that plays oldSound from a stream. The fade data is taken before the
// buffer is emptied, because the fade comes from bytes of the old sound still in it.
int32_t DpSwitchStream(int32_t oldSound, int32_t newSound, int32_t ms, int32_t keepTime,
                       int32_t keepPosition) {
    Track* t = Wave.trackList;
    while (t && !(t->sound == oldSound && t->dp->streamID)) t = t->next;
    if (!t || !FlValidSound(newSound)) {
        QvReport("ERR: DpSwitchStream() couldn't find sound...");
        return QvFailed;
    }
    Dispatch* d = t->dp;
    Stream* stream = d->streamID;
    if (d->streamZoneList) {
        if (!d->wordSize) {
            QvReport("ERR: DpSwitchStream() found streamZoneList but null wordSize...");
            return QvFailed;
        }
        // Keeping time or position asks for a synchronized fade fill (1), otherwise 0.
        TakeSwitchFade(d, ms, keepTime || keepPosition ? 1 : 0);
    }
    // Fades and triggers of the old sound are dropped before the track takes the new sound.
    FdRemove(oldSound, -1);
    TgClearTrigger(oldSound, -1, -1);
    t->sound = newSound;
    // Every buffered byte of the old sound goes; the fade data has already been copied out.
    StreamTruncate(stream, 0);
    // Keeping the position keeps the map and one empty zone at the current offset, and loading
    // resumes there in the new sound.
    if (keepPosition && d->streamZoneList) {
        // The new sound has the same layout of offsets as the old one.
        StreamSetSound(stream, newSound, d->currentOffset);
        DpReleaseZones(d, d->streamZoneList->next);
        d->streamZoneList->offset = d->currentOffset;
        d->streamZoneList->size = 0;
        return QvOk;
    }
    // Otherwise playback restarts at 0 with a zeroed map, so DpProcessEvents loads the new sound's
    // map through GetMap.
    StreamSetSound(stream, newSound, 0);
    DpReleaseZones(d, d->streamZoneList);
    d->currentOffset = 0;
    d->audioRemaining = 0;
    std::memset(d->map, 0, MapSize);
    int32_t result = DpProcessEvents(d);
    // QvNoData only means the new map is not yet buffered and counts as success.
    if (result == 0 || result == QvNoData || result == DispatchGone) return QvOk;
    QvReport("ERR: problem switching stream in dispatch...");
    TrStopTrack(t);
    return QvFailed;
}
