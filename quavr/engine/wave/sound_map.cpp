// QVRS images and their maps: reading the map of a sound from memory, from a
// separate chunk or from its stream, checking every event against the
// chunk's size, and finding events by offset.
#include <algorithm>
#include <cstring>

#include "quavr/engine/files.h"
#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/streamer.h"
#include "quavr/engine/wave/tracks.h"

namespace {

// The image header is 16 bytes: the "QVRS" tag at 0, the "MAP " tag at 8 and the map's payload
// length at 12, so the map chunk itself begins 8 bytes into the image.
constexpr int32_t HeaderSize = 16;
// A map chunk, and each of its events, opens with an 8-byte tag and length; the first event of a
// map sits at byte 8.
constexpr int32_t MapHeader = 8;
// Bytes between the end of the map chunk and the audio: with a payload of n bytes the audio starts
// at n + 16 + 8.
constexpr int32_t AudioGap = 8;

// The smallest payload of each event kind (TEXT: offset, one character or
// none, and the NUL).
uint32_t MinimumPayload(uint32_t tag) {
    // Sizes are checked before any payload word is read, so reading a checked event's words stays
    // inside it: a JUMP's 16 bytes hold the four words the planner reads (offset, target, hook,
    // ms). Unlisted tags need only the offset word.
    if (tag == Tag("FRMT")) return 20;
    if (tag == Tag("REGN")) return 8;
    if (tag == Tag("JUMP")) return 16;
    if (tag == Tag("TEXT")) return 5;
    return 4;   // every event starts with its offset
}

// A TEXT payload is the offset then the text with its NUL as the last byte.
bool TextIsSound(const uint8_t* payload, uint32_t size) {
    // The caller has already required at least 5 bytes, so the text is never empty of bytes.
    // memchr finds the first NUL, and it must be the last byte: for size 9 the text is 5 bytes and
    // "abcd\0" passes while "ab\0c\0" fails, so MapEventText always yields one terminated string.
    const uint8_t* text = payload + 4;
    uint32_t length = size - 4;
    const void* nul = std::memchr(text, 0, length);
    return nul == text + length - 1;
}

// Walks the events of a chunk of `available` bytes: every event must lie
// inside the map and the walk must end exactly at its end.
bool WalkIsSound(const uint8_t* chunk, uint32_t available) {
    if (available < MapHeader || ReadBigEndian32(chunk) != Tag("MAP ")) {
        QvReport("ERR: ConvertMap() got bogus map...");
        return false;
    }
    // Held in 64 bits so that n + 8 cannot wrap around for a length near 2^32.
    uint64_t n = ReadBigEndian32(chunk + 4);
    // MapSize bounds the dispatch's map buffer, which ConvertMap fills and ClearMap zeroes.
    if (n + MapHeader > MapSize) {
        QvReport("ERR: MAP TOO BIG (%lu)!!!...", static_cast<unsigned long>(n));
        return false;
    }
    uint32_t end = static_cast<uint32_t>(n) + MapHeader;
    if (end > available) {
        QvReport("ERR: ConvertMap() converted wrong number of bytes...");
        return false;
    }
    uint32_t at = MapHeader;
    while (at < end) {
        // A trailing fragment too short for an event header stops the walk short of the end, which
        // fails below.
        if (end - at < 8) break;
        uint32_t tag = ReadBigEndian32(chunk + at);
        uint32_t size = ReadBigEndian32(chunk + at + 4);
        // Written as end - at - 8 so nothing overflows (end - at is at least 8 here); an event
        // whose payload runs past the map, or is too short for its kind, stops the walk.
        if (size > end - at - 8 || size < MinimumPayload(tag)) break;
        if (tag == Tag("TEXT") && !TextIsSound(chunk + at + 8, size)) break;
        at += 8 + size;
    }
    // Any early stop leaves at short of end; a map with no events (n = 0) passes with at == end ==
    // 8.
    if (at != end) {
        QvReport("ERR: ConvertMap() converted wrong number of bytes...");
        return false;
    }
    return true;
}

// Zeroing also erases the "MAP " tag, so MapLoaded turns false and a later GetMap loads the map
// again.
void ClearMap(Dispatch* d) { std::memset(d->map, 0, MapSize); }

// The first event must be FRMT; 0 and its offset, or -1.
int32_t FirstFormat(Dispatch* d, uint32_t* offset) {
    // MapEnd <= 8 means the map holds no events; word 0 of the FRMT is its offset in the sound.
    if (MapEnd(d->map) <= MapHeader || MapEventTag(d->map, MapHeader) != Tag("FRMT")) {
        QvReport("ERR: expected 'FRMT' at start of map...");
        return QvFailed;
    }
    *offset = MapEventWord(d->map, MapHeader, 0);
    return 0;
}

// Callers first make sure the header holds at least 16 bytes.
bool HasTags(const uint8_t* header) {
    return ReadBigEndian32(header) == Tag("QVRS") && ReadBigEndian32(header + 8) == Tag("MAP ");
}

// The map comes from a chunk kept apart from the sound, so the first FRMT's offset, not the map's
// size, says where the audio begins. A streamed sound must then start with an empty buffer and no
// zones; it gets one zone at that offset and the stream is pointed there.
int32_t MapFromChunk(Dispatch* d, const uint8_t* chunk, uint32_t chunkSize) {
    if (ConvertMap(d->map, chunk, chunkSize) != 0) return QvFailed;
    uint32_t first = 0;
    if (FirstFormat(d, &first) != 0) {
        ClearMap(d);
        return QvFailed;
    }
    d->currentOffset = first;
    Stream* stream = d->streamID;
    if (!stream) return 0;
    const char* problem = nullptr;
    StreamZone* zone = nullptr;
    // The zone is allocated only after both checks pass, so a failed check leaves nothing
    // allocated.
    if (StreamBuffered(stream) != 0)
        problem = "ERR: GetMap() expected empty stream buf...";
    else if (d->streamZoneList)
        problem = "ERR: GetMap() expected null streamZoneList...";
    else if (!(zone = ZoneAlloc()))
        problem = "ERR: GetMap() couldn't alloc zone...";
    if (problem) {
        QvReport("%s", problem);
        ClearMap(d);
        // Resetting the offset matters: GetMap reports an error when it finds an offset without a
        // map.
        d->currentOffset = 0;
        return QvFailed;
    }
    zone->offset = first;
    ListAdd(&d->streamZoneList, zone);
    // Restarts loading at the FRMT's offset and raises the bail flag, so a load under way is
    // discarded.
    StreamSetSound(stream, d->trp->sound, first);
    return 0;
}

// The map must be followed by the audio: its FRMT applies at N + 24.
int32_t CheckAudioFollows(Dispatch* d, uint32_t audioStart) {
    uint32_t first = 0;
    if (FirstFormat(d, &first) != 0) {
        ClearMap(d);
        return QvFailed;
    }
    // Example: a payload of n = 100 bytes puts the audio at 124, and the first FRMT must give
    // offset 124.
    if (first != audioStart) {
        QvReport("ERR: GetMap() expected data to follow map...");
        ClearMap(d);
        return QvFailed;
    }
    d->currentOffset = audioStart;
    return 0;
}

// The whole sound image lies in memory: the header is checked, the map is taken from image + 8,
// and the audio must follow it.
int32_t MapFromMemory(Dispatch* d) {
    uint32_t size = 0;
    const uint8_t* image = FlSoundAddress(d->trp->sound, &size);
    if (!image) {
        QvReport("ERR: GetMap() couldn't get sound address...");
        return QvFailed;
    }
    if (size < HeaderSize || !HasTags(image)) {
        QvReport("ERR: unrecognized file format in stream buf...");
        return QvFailed;
    }
    uint64_t n = ReadBigEndian32(image + 12);
    // Example: n = 100 needs an image of at least 124 bytes.
    if (n + HeaderSize + AudioGap > size) {
        QvReport("ERR: map runs past the end of the sound...");
        return QvFailed;
    }
    // The chunk starts with its "MAP " tag at image + 8; the limit passed is at most the chunk's
    // own n + 8 bytes and never runs past the image.
    if (ConvertMap(d->map, image + MapHeader, std::min<uint64_t>(size - MapHeader, n + MapHeader)) != 0)
        return QvFailed;
    return CheckAudioFollows(d, static_cast<uint32_t>(n) + HeaderSize + AudioGap);
}

// The header and map are only viewed, not taken, until every byte up to the audio is buffered;
// then they are read off the stream in one piece, so its next read starts at the audio. While
// bytes are missing it returns QvNoData, which asks to be called again.
int32_t MapFromStream(Dispatch* d) {
    Stream* stream = d->streamID;
    // A stream that has ended before its map was whole will never deliver it.
    int32_t notYet = stream->paused ? QvFailed : QvNoData;
    const uint8_t* header = StreamView(stream, 0, HeaderSize);
    if (!header) {
        if (notYet == QvFailed) QvReport("ERR: stream ended before its map...");
        return notYet;
    }
    if (!HasTags(header)) {
        QvReport("ERR: unrecognized file format in stream buf...");
        return QvFailed;
    }
    uint64_t n = ReadBigEndian32(header + 12);
    // The size is checked from the header alone, before waiting for bytes of a map that could
    // never be taken.
    if (n + MapHeader > MapSize) {
        QvReport("ERR: MAP TOO BIG (%lu)!!!...", static_cast<unsigned long>(n));
        return QvFailed;
    }
    uint32_t audioStart = static_cast<uint32_t>(n) + HeaderSize + AudioGap;
    // An endOffset of 0 means the length is not yet known (StreamSetSound clears it until the next
    // load).
    if (stream->endOffset && audioStart > stream->endOffset) {
        QvReport("ERR: map runs past the end of the sound...");
        return QvFailed;
    }
    // Viewing the whole prefix first confirms it is buffered, so the read below consumes nothing
    // when bytes are missing.
    if (!StreamView(stream, 0, static_cast<int32_t>(audioStart))) {
        if (notYet == QvFailed) QvReport("ERR: stream ended before its map...");
        return notYet;
    }
    const uint8_t* taken = StreamRead(stream, static_cast<int32_t>(audioStart));
    if (!taken) {
        QvReport("ERR: stream read failed after view succeeded in GetMap()...");
        return QvFailed;
    }
    // taken + 8 is the "MAP " tag; the chunk is exactly n + 8 bytes.
    if (ConvertMap(d->map, taken + MapHeader, static_cast<uint32_t>(n) + MapHeader) != 0) return QvFailed;
    if (CheckAudioFollows(d, audioStart) != 0) return QvFailed;
    // A zone is allocated only when the list is empty; an existing list is an error and allocates
    // nothing.
    StreamZone* zone = d->streamZoneList ? nullptr : ZoneAlloc();
    if (!zone) {
        if (d->streamZoneList) QvReport("ERR: GetMap() expected null streamZoneList...");
        ClearMap(d);
        d->currentOffset = 0;
        return QvFailed;
    }
    zone->offset = audioStart;
    // After the read, what stays buffered is the audio already loaded from audioStart on, which
    // the first zone accounts for.
    zone->size = static_cast<uint32_t>(StreamBuffered(stream));
    ListAdd(&d->streamZoneList, zone);
    return 0;
}

}  // namespace

// True only when the map buffer starts with the "MAP " tag; ClearMap and a switch of stream zero
// it.
bool MapLoaded(const Dispatch* dispatch) { return ReadBigEndian32(dispatch->map) == Tag("MAP "); }

// Checks the whole chunk before touching map, then copies exactly n + 8 bytes and zeroes the rest
// of the MapSize buffer, so a walk never meets leftovers of an earlier map.
int32_t ConvertMap(uint8_t* map, const uint8_t* chunk, uint32_t available) {
    if (!WalkIsSound(chunk, available)) {
        QvReport("ERR: ConvertMap() failed...");
        return QvFailed;
    }
    // WalkIsSound has already ensured that end fits both available and MapSize.
    uint32_t end = ReadBigEndian32(chunk + 4) + MapHeader;
    std::memmove(map, chunk, end);
    std::memset(map + end, 0, MapSize - end);
    return 0;
}

// A map that is not loaded counts as sound; a loaded one is walked with the whole buffer as its
// limit.
int32_t CheckMap(const uint8_t* map) {
    if (ReadBigEndian32(map) != Tag("MAP ")) return 0;
    return WalkIsSound(map, MapSize) ? 0 : QvFailed;
}

// A separate map chunk wins over the stream, and the stream wins over the image in memory.
int32_t GetMap(Dispatch* d) {
    if (MapLoaded(d)) return 0;
    if (d->currentOffset != 0) {
        QvReport("ERR: GetMap found offset but no map...");
        return QvFailed;
    }
    uint32_t chunkSize = 0;
    const uint8_t* chunk = FlMapAddress(d->trp->sound, &chunkSize);
    if (chunk) return MapFromChunk(d, chunk, chunkSize);
    return d->streamID ? MapFromStream(d) : MapFromMemory(d);
}

// The byte just past the last event: 8 plus the payload length.
int32_t MapEnd(const uint8_t* map) { return static_cast<int32_t>(ReadBigEndian32(map + 4) + MapHeader); }

uint32_t MapEventTag(const uint8_t* map, int32_t at) { return ReadBigEndian32(map + at); }

uint32_t MapEventSize(const uint8_t* map, int32_t at) { return ReadBigEndian32(map + at + 4); }

// The event's 8-byte header is skipped; word 0 is always its offset.
uint32_t MapEventWord(const uint8_t* map, int32_t at, int32_t index) {
    return ReadBigEndian32(map + at + 8 + 4 * index);
}

// The text follows the event header and the offset word; for a walked TEXT event it ends in its
// NUL.
const char* MapEventText(const uint8_t* map, int32_t at) {
    return reinterpret_cast<const char*>(map + at + 12);
}

// With previous < 0 it scans for the first event at offset; otherwise it accepts only the event
// right after previous, and only if it has the same offset, so callers step through the events of
// one offset. Example: an event at 8 with size 20 is followed by one at 36.
int32_t GetNextMapEvent(const uint8_t* map, uint32_t offset, int32_t previous) {
    int32_t end = MapEnd(map);
    if (previous < 0) {
        for (int32_t at = MapHeader; at < end; at += 8 + static_cast<int32_t>(MapEventSize(map, at)))
            if (MapEventWord(map, at, 0) == offset) return at;
        QvReport("ERR: GetNextMapEvent() couldn't find event at offset %lu...",
                 static_cast<unsigned long>(offset));
        return -1;
    }
    int32_t next = previous + 8 + static_cast<int32_t>(MapEventSize(map, previous));
    if (next >= end) {
        QvReport("ERR: GetNextMapEvent() map overrun...");
        return -1;
    }
    if (MapEventWord(map, next, 0) != offset) {
        QvReport("ERR: GetNextMapEvent() no more events at offset %lu...", static_cast<unsigned long>(offset));
        return -1;
    }
    return next;
}
