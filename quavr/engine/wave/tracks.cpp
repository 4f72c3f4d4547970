/*
 * Keeps a fixed table of tracks, each bound for life to the dispatch of the same index, and chains
 * the playing ones into Wave.trackList. A start takes a free slot among the first Wave.trackCount,
 * or stops and reuses the lowest-priority playing track; it fills in defaults, starts the
 * dispatch, and only then links the track into the list. Stopping unlinks the track, bumps its
 * serial, stops its dispatch and clears the sound's fades and triggers. Parameter calls act on the
 * first listed track that plays the sound. Save and restore write or read the dispatch table, then
 * every track slot, and the whole image is checked before anything changes.
 */
#include "quavr/engine/wave/tracks.h"

#include "quavr/engine/dump_fields.h"
#include "quavr/engine/fades.h"
#include "quavr/engine/files.h"
#include "quavr/engine/groups.h"
#include "quavr/engine/save_image.h"
#include "quavr/engine/triggers.h"
#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/streamer.h"
#include "quavr/engine/wave/wave.h"

TracksState Tracks;

namespace {

// Bound on detune, both for TrSetParam and for checking saved images; pitchShift = transpose * 256
// + detune, so its top is 12 * 256 + 9216 = 12288.
constexpr int32_t DetuneLimit = 9216;
constexpr int32_t TransposeLimit = 12;

// Whole-struct assignments wipe the pointers, so TrStart and TrRestore call this after each one to
// clear the list links and bind track i and dispatch i to each other.
void LinkTrackAndDispatch(int32_t i) {
    Track& t = Tracks.tracks[i];
    t.prev = nullptr;
    t.next = nullptr;
    t.dp = &Dispatches.dispatches[i];
    Dispatches.dispatches[i].trp = &t;
}

// Table index by pointer difference; TrSave stores it plus one, so a null link is saved as 0.
int32_t IndexOf(const Track* track) { return track ? static_cast<int32_t>(track - Tracks.tracks) : -1; }

void TrShutdown() { TrStopAll(); }

// Only the first Wave.trackCount slots are dumped, and serial is left out.
void TrDump() {
    for (int32_t i = 0; i < Wave.trackCount; i++) {
        const Track& t = Tracks.tracks[i];
        DumpElement("tracks", i, i, "%d");
        DumpPointerField("prev", t.prev);
        DumpPointerField("next", t.next);
        DumpPointerField("dp", t.dp);
        DumpField("sound", t.sound);
        DumpField("marker", t.marker);
        DumpField("group", t.group);
        DumpField("priority", t.priority);
        DumpField("vol", t.vol);
        DumpField("effVol", t.effVol);
        DumpField("pan", t.pan);
        DumpField("detune", t.detune);
        DumpField("transpose", t.transpose);
        DumpField("pitchShift", t.pitchShift);
        DumpField("mailbox", t.mailbox);
        DumpField("jumpHook", t.jumpHook);
    }
}

// A free track, or the one a start of this priority may take: the lowest
// priority, on equal priority the one nearest the end of the active list.
Track* FindTrack(int32_t priority, int32_t* result) {
    // A free slot is one whose sound is 0; slots at or beyond Wave.trackCount are never used.
    for (int32_t i = 0; i < Wave.trackCount; i++)
        if (Tracks.tracks[i].sound == 0) return &Tracks.tracks[i];
    QvReport("ERR: no spare tracks...");
    Track* lowest = nullptr;
    for (Track* t = Wave.trackList; t; t = t->next)
        if (!lowest || t->priority <= lowest->priority) lowest = t;
    // With no free slot, a weaker start cannot steal: if the lowest playing priority is 50, a
    // start at 40 gets QvNoSlot and a start at 50 wins. An empty active list also gives QvNoSlot.
    if (!lowest || lowest->priority > priority) {
        *result = QvNoSlot;
        return nullptr;
    }
    // The victim is unlinked and set free here before the caller refills it.
    TrStopTrack(lowest);
    return lowest;
}

// Query and feed must reach the track that owns a stream, not simply the first one playing the
// sound.
Track* FirstWithStream(int32_t sound) {
    for (Track* t = Wave.trackList; t; t = t->next)
        if (t->sound == sound && t->dp->streamID) return t;
    return nullptr;
}

// Checks one saved slot. A free slot passes whatever its other fields hold. A playing slot at or
// beyond Wave.trackCount is rejected. jumpHook allows 0..128, as TrSetHook does; marker, mailbox
// and pitchShift are not checked.
bool TrackIsSound(const Track& t, int32_t index) {
    if (t.sound == 0) return true;
    return index < Wave.trackCount && FlValidSound(t.sound) && t.group >= 0 && t.group < QvGroupCount &&
           t.priority >= 0 && t.priority <= 127 && t.vol >= 0 && t.vol <= 127 && t.effVol >= 0 &&
           t.effVol <= 127 && t.pan >= 0 && t.pan <= 127 && t.detune >= -DetuneLimit &&
           t.detune <= DetuneLimit && t.transpose >= -TransposeLimit && t.transpose <= TransposeLimit &&
           t.jumpHook >= 0 && t.jumpHook <= 128;
}

// Reads in the same order TrSave writes. The three link fields are skipped, and serial stays 0 for
// the caller to set.
Track ReadTrack(ImageReader& in) {
    Track t{};
    in.GetInt();   // prev, next and dp are rebuilt
    in.GetInt();
    in.GetInt();
    t.sound = in.GetInt();
    t.marker = in.GetInt();
    t.group = in.GetInt();
    t.priority = in.GetInt();
    t.vol = in.GetInt();
    t.effVol = in.GetInt();
    t.pan = in.GetInt();
    t.detune = in.GetInt();
    t.transpose = in.GetInt();
    t.pitchShift = in.GetInt();
    t.mailbox = in.GetInt();
    t.jumpHook = in.GetInt();
    return t;
}

}  // namespace

// Each serial survives re-initialisation and is bumped, so any serial saved before this no longer
// matches.
int32_t TrStart() {
    for (int32_t i = 0; i < MaxTracks; i++) {
        uint32_t serial = Tracks.tracks[i].serial;
        Tracks.tracks[i] = Track{};
        Tracks.tracks[i].serial = serial + 1;
        LinkTrackAndDispatch(i);
    }
    KT_REGISTER_MODULE("Quavr:wave:tracks", TrShutdown, TrDump);
    return 0;
}

// Zeroes serials and the dispatch links too; TrStart has to run again before any track's dp can be
// used.
void TrReset() { Tracks = TracksState{}; }

// The group's effective volume scaled by (vol + 1) / 128. Group 127 and vol 127 give 127 * 128 >>
// 7 = 127; vol 0 gives 0; group 64 and vol 63 give 64 * 64 >> 7 = 32.
int32_t TrEffectiveVolume(int32_t group, int32_t vol) {
    return Groups.groupEffVols[Clamp(group, 0, QvGroupCount - 1)] * (vol + 1) >> 7;
}

int32_t TrStartTrack(int32_t sound, int32_t priority, int32_t streamBufNumber) {
    priority = Clamp(priority, 0, 127);
    int32_t result = QvOk;
    WvHalt();
    // Slicing is held only while a slot is found, because that may stop a playing track.
    Track* track = FindTrack(priority, &result);
    WvUnhalt();
    if (!track) return result;
    track->sound = sound;
    track->marker = 0;
    track->group = 0;
    track->priority = priority;
    track->vol = 127;
    // Matches TrEffectiveVolume(0, 127), since g * 128 >> 7 is g.
    track->effVol = Groups.groupEffVols[0];
    track->pan = 64;
    track->detune = 0;
    track->transpose = 0;
    track->pitchShift = 0;
    track->mailbox = 0;
    track->jumpHook = 0;
    // The track is not in the active list while DpStart runs, so no slice feeds it. This serial
    // tells whether the dispatch's first events stopped or restarted it.
    uint32_t serial = ++track->serial;
    int32_t started = DpStart(track, streamBufNumber);
    // Its own first events may have handed the track to another sound.
    if (started == DispatchGone || track->serial != serial || track->sound != sound) return QvOk;
    if (started != 0) {
        QvReport("ERR:dispatch couldn't start sound...");
        // Frees the slot and bumps the serial, so anything that noted the old serial sees the
        // change.
        track->sound = 0;
        track->serial++;
        return QvFailed;
    }
    WvHalt();
    ListAdd(&Wave.trackList, track);
    WvUnhalt();
    return QvOk;
}

void TrStopTrack(Track* track) {
    if (!track || track->sound == 0) return;
    WvHalt();
    int32_t sound = track->sound;
    // A track whose start is still inside DpStart is not listed yet, so this is checked first.
    if (ListContains(Wave.trackList, track)) ListRemove(&Wave.trackList, track);
    // The serial is bumped before DpStop, so work triggered while stopping already sees a changed
    // track.
    track->serial++;
    DpStop(track);
    // The sound is kept in a local because track->sound is cleared below; fades and triggers are
    // removed by sound number.
    FdRemove(sound, -1);
    TgClearTrigger(sound, -1, -1);
    track->sound = 0;
    WvUnhalt();
}

int32_t TrStopSound(int32_t sound) {
    WvHalt();
    int32_t stopped = 0;
    // Each pass searches again from the head, because stopping unlinks the track and actions may
    // change the list. The result is QvFailed when nothing played the sound.
    for (Track* t = TrFindFirst(sound); t; t = TrFindFirst(sound)) {
        TrStopTrack(t);
        stopped++;
    }
    WvUnhalt();
    return stopped ? QvOk : QvFailed;
}

int32_t TrStopAll() {
    WvHalt();
    while (Wave.trackList) TrStopTrack(Wave.trackList);
    WvUnhalt();
    return QvOk;
}

// Smallest playing sound number above previous, compared unsigned; 0 when there is none. With
// sounds 3, 5 and 9 playing, previous 3 gives 5 and previous 9 gives 0. Start a walk with 0.
int32_t TrNextSound(int32_t previous) {
    uint32_t best = 0;
    for (Track* t = Wave.trackList; t; t = t->next) {
        uint32_t sound = static_cast<uint32_t>(t->sound);
        if (sound > static_cast<uint32_t>(previous) && (best == 0 || sound < best)) best = sound;
    }
    return static_cast<int32_t>(best);
}

Track* TrFindFirst(int32_t sound) {
    for (Track* t = Wave.trackList; t; t = t->next)
        if (t->sound == sound) return t;
    return nullptr;
}

// Each change goes to the first listed track of the sound only. Values are range-checked before
// any field changes.
int32_t TrSetParam(int32_t sound, int32_t parameter, int32_t value) {
    Track* t = TrFindFirst(sound);
    if (!t) return QvNoTrack;
    auto inRange = [&](int32_t low, int32_t high) { return value >= low && value <= high; };
    switch (parameter) {
    case QvParamGroup:
        if (!inRange(0, QvGroupCount - 1)) return QvBadArgument;
        t->group = value;
        t->effVol = TrEffectiveVolume(t->group, t->vol);
        return QvOk;
    case QvParamPriority:
        if (!inRange(0, 127)) return QvBadArgument;
        t->priority = value;
        return QvOk;
    case QvParamVolume:
        if (!inRange(0, 127)) return QvBadArgument;
        t->vol = value;
        t->effVol = TrEffectiveVolume(t->group, t->vol);
        return QvOk;
    case QvParamPan:
        if (!inRange(0, 127)) return QvBadArgument;
        t->pan = value;
        return QvOk;
    case QvParamDetune:
        if (!inRange(-DetuneLimit, DetuneLimit)) return QvBadArgument;
        t->detune = value;
        t->pitchShift = t->transpose * 256 + t->detune;
        return QvOk;
    case QvParamTranspose:
        if (!inRange(-TransposeLimit, TransposeLimit)) return QvBadArgument;
        // The value is relative: it is added to the current transpose and folded into ±12 by
        // FoldOctaves, except that 0 resets the transpose to 0.
        t->transpose = value == 0 ? 0 : FoldOctaves(t->transpose + value, -TransposeLimit, TransposeLimit);
        t->pitchShift = t->transpose * 256 + t->detune;
        return QvOk;
    case QvParamMailbox:
        t->mailbox = value;
        return QvOk;
    default:
        QvReport("ERR: TrSetParam() couldn't set param %lu...", static_cast<unsigned long>(parameter));
        return QvBadArgument;
    }
}

int32_t TrGetParam(int32_t sound, int32_t parameter) {
    // The play count runs over every listed track of the sound and gives 0, not QvNoTrack, when
    // there are none.
    if (parameter == QvParamPlayCount) {
        int32_t count = 0;
        for (Track* t = Wave.trackList; t; t = t->next)
            if (t->sound == sound) count++;
        return count;
    }
    Track* t = TrFindFirst(sound);
    if (!t) return QvNoTrack;
    switch (parameter) {
    case QvParamMarker: return t->marker;
    case QvParamGroup: return t->group;
    case QvParamPriority: return t->priority;
    case QvParamVolume: return t->vol;
    case QvParamPan: return t->pan;
    case QvParamDetune: return t->detune;
    case QvParamTranspose: return t->transpose;
    case QvParamMailbox: return t->mailbox;
    case QvParamHasStream: return t->dp->streamID ? 1 : 0;
    case QvParamStreamBufId: return t->dp->streamBufID;
    default: return QvBadArgument;
    }
}

int32_t TrSetHook(int32_t sound, int32_t value) {
    // The value is checked before the lookup, so a bad value gives QvBadArgument even when no
    // track plays the sound.
    if (value < 0 || value > 128) return QvBadArgument;
    Track* t = TrFindFirst(sound);
    if (!t) return QvNoTrack;
    t->jumpHook = value;
    return QvOk;
}

int32_t TrGetHook(int32_t sound) {
    Track* t = TrFindFirst(sound);
    return t ? t->jumpHook : QvNoTrack;
}

int32_t TrQueryStream(int32_t sound, int32_t* size, int32_t* criticalSize, int32_t* buffered,
                      int32_t* paused) {
    Track* t = FirstWithStream(sound);
    if (!t) return QvFailed;
    StreamQuery(t->dp->streamID, size, criticalSize, buffered, paused);
    return QvOk;
}

int32_t TrFeedStream(int32_t sound, const uint8_t* data, int32_t size, int32_t paused) {
    Track* t = FirstWithStream(sound);
    if (!t) return QvFailed;
    return FeedStream(t->dp->streamID, data, size, paused);
}

// Only listed tracks are updated; free slots keep stale values until they are restarted.
void TrUpdateEffVols() {
    for (Track* t = Wave.trackList; t; t = t->next) t->effVol = TrEffectiveVolume(t->group, t->vol);
}

// The dispatch table comes first, and its error passes straight through. All MaxTracks slots
// follow at 15 ints each (8 * 60 = 480 bytes), checked to fit before anything is written; serial
// is not saved.
int32_t TrSave(uint8_t* buffer, int32_t size) {
    int32_t written = DpSave(buffer, size);
    if (written < 0) return written;
    ImageWriter out{buffer + written, size - written};
    if (!out.Fits(MaxTracks * TrackSaveSize)) return QvBadArgument;
    for (const Track& t : Tracks.tracks) {
        out.PutInt(IndexOf(t.prev) + 1);
        out.PutInt(IndexOf(t.next) + 1);
        out.PutInt(t.dp ? static_cast<int32_t>(t.dp - Dispatches.dispatches) + 1 : 0);
        out.PutInt(t.sound);
        out.PutInt(t.marker);
        out.PutInt(t.group);
        out.PutInt(t.priority);
        out.PutInt(t.vol);
        out.PutInt(t.effVol);
        out.PutInt(t.pan);
        out.PutInt(t.detune);
        out.PutInt(t.transpose);
        out.PutInt(t.pitchShift);
        out.PutInt(t.mailbox);
        out.PutInt(t.jumpHook);
    }
    return written + MaxTracks * TrackSaveSize;
}

namespace {

// Reads and checks the saved track table; its byte count or -1.
int32_t ReadSavedTracks(const uint8_t* buffer, int32_t size, Track saved[MaxTracks]) {
    // Validates the dispatch part and gives its length; the track table starts right after it.
    int32_t dispatchBytes = DpCheckSaved(buffer, size);
    if (dispatchBytes < 0) return QvFailed;
    ImageReader in{buffer + dispatchBytes, size - dispatchBytes};
    if (!in.Has(MaxTracks * TrackSaveSize)) return QvFailed;
    for (int32_t i = 0; i < MaxTracks; i++) {
        saved[i] = ReadTrack(in);
        // One bad slot rejects the whole image.
        if (!TrackIsSound(saved[i], i)) return QvFailed;
    }
    return dispatchBytes + MaxTracks * TrackSaveSize;
}

}  // namespace

// Validation only: the tracks are read into a scratch table and thrown away.
int32_t TrCheckSaved(const uint8_t* buffer, int32_t size) {
    Track saved[MaxTracks];
    return ReadSavedTracks(buffer, size, saved);
}

// Everything is checked before any state changes. Then, with slicing held, all tracks are stopped,
// the dispatches are restored, and the active list is rebuilt by adding playing slots in index
// order; saved links are ignored. Serials carry over with a bump, and streams restart only once
// every track is linked.
int32_t TrRestore(const uint8_t* buffer, int32_t size) {
    Track saved[MaxTracks];
    int32_t total = ReadSavedTracks(buffer, size, saved);
    if (total < 0) return QvFailed;
    WvHalt();
    TrStopAll();
    DpRestore(buffer, size);
    Wave.trackList = nullptr;
    for (int32_t i = 0; i < MaxTracks; i++) {
        uint32_t serial = Tracks.tracks[i].serial;
        Tracks.tracks[i] = saved[i];
        Tracks.tracks[i].serial = serial + 1;
        LinkTrackAndDispatch(i);
        if (Tracks.tracks[i].sound) ListAdd(&Wave.trackList, &Tracks.tracks[i]);
    }
    DpRestartStreams();
    WvUnhalt();
    return total;
}
