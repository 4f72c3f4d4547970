/*
 * Keeps a fixed set of ring-buffer streams, each filled either by StreamLoad reading its sound or
 * by the host through FeedStream, and drained by the dispatch through StreamRead, StreamView,
 * StreamSkip and StreamTruncate. The shared Streamer state ties them together: any change to a
 * stream raises bailFlag so that a load running during the host's read throws its piece away,
 * loading names the stream being read into, and lastStreamLoaded keeps loading with one file.
 * StreamProcess runs the look-ahead planner before each load, so truncations it plans happen
 * before new bytes arrive.
 */
#include "quavr/engine/wave/streamer.h"

#include <algorithm>
#include <cstring>

#include "quavr/engine/dump_fields.h"
#include "quavr/engine/engine_lock.h"
#include "quavr/engine/files.h"
#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/wave.h"

// Indexes kept here are stream index + 1, so 0 means none.
StreamerState Streamer;

namespace {

// At the end of the sound, 4 bytes of value 127 are written right after the last byte so that
// look-ahead reads have something to read. Loads and feeds keep 4 bytes free for them.
constexpr int32_t EndPadBytes = 4;
constexpr int32_t EndPadValue = 127;
// The buffer holds ringSize + maxRead + 4 bytes, which leaves room behind the ring to copy a piece
// of maxRead bytes plus its look-ahead.
constexpr int32_t LookaheadBytes = 4;

bool Active(const Stream* s) { return s && s->sound != 0; }
bool Loading(const Stream* s) { return Active(s) && !s->paused; }

// Makes the bytes from ring position `from` up to `end` (which may run past
// the ring end) contiguous by copying the wrapped part behind the ring.
void MakeContiguous(Stream* s, int64_t end) {
    // Example: with ringSize 1000, readIndex 990 and 20 bytes wanted, end is 1010, and buf[0..10)
    // is copied to buf[1000..1010).
    if (end <= s->ringSize) return;
    std::memmove(s->buf + s->ringSize, s->buf, static_cast<size_t>(end - s->ringSize));
}

// Bytes that may be looked at behind a piece that ends `after` bytes past the
// read position: buffered ones, and at the end of the sound its four pad bytes.
int32_t Lookahead(const Stream* s, int32_t after) {
    // Example: 10 bytes buffered and a piece of 8 leave 2; once paused the 4 pad bytes raise this
    // to 6, which is clamped to 4.
    int32_t readable = StreamBuffered(s) - after + (s->paused ? EndPadBytes : 0);
    return std::clamp(readable, 0, static_cast<int32_t>(LookaheadBytes));
}

void StreamShutdown() {
    // Streamer.loading is not reset here.
    for (Stream& s : Streamer.streams) s = Stream{};
    Streamer.bailFlag = 0;
    Streamer.lastStreamLoaded = 0;
}

void StreamDump() {
    DumpValue("bailFlag", Streamer.bailFlag, "%d");
    DumpValue("lastStreamLoaded", Streamer.lastStreamLoaded, "%d");
    DumpValue("loading", Streamer.loading, "%d");
    for (int32_t i = 0; i < StreamCount; i++) {
        const Stream& s = Streamer.streams[i];
        DumpElement("streams", i, i, "%d");
        DumpField("sound", s.sound);
        DumpField("curOffset", s.curOffset);
        DumpField("endOffset", s.endOffset);
        DumpField("bufID", s.bufID);
        DumpPointerField("buf", s.buf);
        DumpField("ringSize", s.ringSize);
        DumpField("loadSize", s.loadSize);
        DumpField("criticalSize", s.criticalSize);
        DumpField("maxRead", s.maxRead);
        DumpField("loadIndex", s.loadIndex);
        DumpField("readIndex", s.readIndex);
        DumpField("paused", s.paused);
    }
}

uint32_t SoundLength(int32_t sound) {
    // Seeks to offset 0 with mode 2 and takes the result as the length; a result that is not
    // positive counts as 0.
    int32_t length = FlSeek(sound, 0, 2);
    return length > 0 ? static_cast<uint32_t>(length) : 0;
}

void PutEndPad(Stream* s) {
    int32_t at = s->loadIndex;
    for (int32_t i = 0; i < EndPadBytes; i++) {
        s->buf[at] = EndPadValue;
        // The pad wraps around the ring like the data.
        at = (at + 1) % s->ringSize;
    }
}

}  // namespace

int32_t StreamStart() {
    StreamShutdown();
    KT_REGISTER_MODULE("Quavr:wave:streamer", StreamShutdown, StreamDump);
    return 0;
}

void StreamReset() { Streamer = StreamerState{}; }

// Position in the stream array, or -1 for null.
int32_t StreamIndex(const Stream* stream) {
    return stream ? static_cast<int32_t>(stream - Streamer.streams) : -1;
}

Stream* StreamAlloc(int32_t sound, int32_t bufferNumber, int32_t maxRead) {
    StreamBufferInfo* info = FlBufferInfo(bufferNumber);
    if (!info || !info->buffer || info->size <= 0) {
        QvReport("ERR: streamer couldn't get buf info...");
        return nullptr;
    }
    // maxRead must be positive and below a quarter of the buffer: a 4096-byte buffer allows at
    // most 1023, and its ring is then 4096 - maxRead - 4 bytes.
    if (maxRead <= 0 || info->size / 4 <= maxRead) {
        QvReport("ERR: maxRead too big for buf...");
        return nullptr;
    }
    // Only one active stream may use a given buffer.
    for (const Stream& s : Streamer.streams)
        if (Active(&s) && s.bufID == bufferNumber) {
            QvReport("ERR: stream bufID %lu already in use...", static_cast<unsigned long>(bufferNumber));
            return nullptr;
        }
    for (Stream& s : Streamer.streams) {
        if (Active(&s)) continue;
        Stream set{};
        set.curOffset = 0;
        set.endOffset = SoundLength(sound);
        set.bufID = bufferNumber;
        set.buf = info->buffer;
        set.ringSize = info->size - maxRead - LookaheadBytes;
        set.loadSize = info->loadSize;
        set.criticalSize = info->criticalSize;
        set.maxRead = maxRead;
        set.sound = sound;
        s = set;
        Streamer.bailFlag = 1;   // a load under way belongs to whatever had this stream before
        return &s;
    }
    QvReport("ERR: no spare streams...");
    return nullptr;
}

void StreamFree(Stream* stream) {
    if (!stream) return;
    stream->sound = 0;
    // If this stream was the last one loaded, the record is cleared.
    if (Streamer.lastStreamLoaded == StreamIndex(stream) + 1) Streamer.lastStreamLoaded = 0;
    Streamer.bailFlag = 1;
}

// The buffer is left as it is, so callers truncate it themselves. endOffset is learned again at
// the next load, and clearing paused lets loading resume.
void StreamSetSound(Stream* stream, int32_t sound, uint32_t offset) {
    stream->sound = sound;
    stream->curOffset = offset;
    stream->endOffset = 0;
    stream->paused = 0;
    Streamer.bailFlag = 1;
}

// Example: ringSize 1000, loadIndex 100 and readIndex 900 give 200 bytes; equal indexes mean
// empty.
int32_t StreamBuffered(const Stream* s) {
    int32_t buffered = s->loadIndex - s->readIndex;
    return buffered < 0 ? buffered + s->ringSize : buffered;
}

int32_t StreamFreeSpace(const Stream* s) {
    int32_t free = s->readIndex - s->loadIndex;
    // Equal indexes give the whole ring, since they stand for an empty buffer.
    return free <= 0 ? free + s->ringSize : free;
}

const uint8_t* StreamRead(Stream* s, int32_t n, int32_t* readable) {
    // A piece is never longer than maxRead, so copying its wrapped part behind the ring always
    // fits.
    if (n < 0 || n > s->maxRead || StreamBuffered(s) < n) return nullptr;
    int32_t extra = Lookahead(s, n);
    MakeContiguous(s, static_cast<int64_t>(s->readIndex) + n + extra);
    const uint8_t* piece = s->buf + s->readIndex;
    // readable, when given, receives how many bytes past the piece may still be looked at.
    s->readIndex = (s->readIndex + n) % s->ringSize;
    if (readable) *readable = extra;
    return piece;
}

// Like StreamRead but starting offset bytes past the read position, and without consuming
// anything.
const uint8_t* StreamView(Stream* s, int32_t offset, int32_t n) {
    if (n < 0 || offset < 0 || n > s->maxRead || static_cast<int64_t>(offset) + n > StreamBuffered(s))
        return nullptr;
    int32_t at = static_cast<int32_t>((static_cast<int64_t>(s->readIndex) + offset) % s->ringSize);
    MakeContiguous(s, static_cast<int64_t>(at) + n);
    return s->buf + at;
}

int32_t StreamSkip(Stream* s, int32_t n) {
    // Skipping drops the oldest bytes and truncating drops the newest; both raise the bail flag,
    // so a piece being loaded meanwhile is thrown away.
    if (n < 0 || n > StreamBuffered(s)) return QvFailed;
    s->readIndex = (s->readIndex + n) % s->ringSize;
    Streamer.bailFlag = 1;
    return 0;
}

int32_t StreamTruncate(Stream* s, int32_t n) {
    if (n < 0 || n > StreamBuffered(s)) return QvFailed;
    s->loadIndex = (s->readIndex + n) % s->ringSize;
    Streamer.bailFlag = 1;
    return 0;
}

void StreamQuery(Stream* s, int32_t* size, int32_t* criticalSize, int32_t* buffered, int32_t* paused) {
    // The planner runs first, so the count reported reflects the truncations it makes.
    PredictAllStreams();
    if (size) *size = s->ringSize;
    if (criticalSize) *criticalSize = s->criticalSize;
    if (buffered) *buffered = StreamBuffered(s);
    if (paused) *paused = s->paused;
}

int32_t FeedStream(Stream* s, const uint8_t* data, int32_t n, int32_t paused) {
    // A feed of no bytes only sets paused, which lets the host signal the end of the sound.
    if (n <= 0) {
        s->paused = paused;
        return 0;
    }
    if (!data) return QvBadArgument;
    // The host's read of this stream is writing where the feed would.
    if (Streamer.loading == StreamIndex(s) + 1) {
        QvReport("ERR: FeedStream() while the stream is loading...");
        return QvBadArgument;
    }
    int32_t free = StreamFreeSpace(s);
    // Room stays for the 4 pad bytes.
    if (free - EndPadBytes < n) {
        QvReport("ERR: FeedStream() buffer overflow...");
        // Drop the oldest data in whole frames of every format; a feed that
        // would need more than is buffered is refused and changes nothing.
        int64_t k = static_cast<int64_t>(n) + EndPadBytes - free;
        // Rounds up past k to a multiple of 12: with n = 100 and 50 free, k is 54 and 60 bytes are
        // dropped, leaving 110 free.
        int64_t skip = k - k % 12 + 12;
        if (skip > StreamBuffered(s)) return QvBadArgument;
        StreamSkip(s, static_cast<int32_t>(skip));
    }
    int32_t left = n;
    while (left > 0) {
        // A feed that crosses the ring end is copied in two pieces.
        int32_t piece = std::min(left, s->ringSize - s->loadIndex);
        std::memcpy(s->buf + s->loadIndex, data, static_cast<size_t>(piece));
        data += piece;
        left -= piece;
        s->loadIndex = (s->loadIndex + piece) % s->ringSize;
    }
    // curOffset counts every byte fed, so it tracks the position in the sound.
    s->curOffset += static_cast<uint32_t>(n);
    s->paused = paused;
    return 0;
}

void StreamLoad(Stream* s) {
    if (!Loading(s)) return;
    if (s->endOffset == 0) s->endOffset = SoundLength(s->sound);
    // The load is limited by loadSize, by the free space less the pad, and by what is left of the
    // sound.
    int64_t want = std::min<int64_t>({s->loadSize, StreamFreeSpace(s) - EndPadBytes,
                                      static_cast<int64_t>(s->endOffset) - s->curOffset});
    // At the end of the sound want is 0 or less, so only the pause and the pad happen.
    if (s->curOffset >= s->endOffset) {
        s->paused = 1;
        PutEndPad(s);
    }
    const int32_t index = StreamIndex(s);
    while (want > 0) {
        // A piece stops at the ring end; the next pass carries on from index 0.
        int32_t piece = static_cast<int32_t>(std::min<int64_t>(want, s->ringSize - s->loadIndex));
        // The seek must land exactly on curOffset, and an offset above INT32_MAX cannot be passed
        // to it.
        if (s->curOffset > INT32_MAX ||
            FlSeek(s->sound, static_cast<int32_t>(s->curOffset), 0) != static_cast<int32_t>(s->curOffset)) {
            QvReport("ERR: Invalid seek in streamer...");
            s->paused = 1;
            break;
        }
        // Slices run during the host's read; whatever they change in a stream
        // meanwhile raises the bail flag, and then nothing of the piece is kept.
        Streamer.bailFlag = 0;
        uint8_t* into = s->buf + s->loadIndex;
        int32_t sound = s->sound;
        // While this is set, FeedStream refuses this stream and StreamProcess returns at once.
        Streamer.loading = index + 1;
        // The wave halt and the engine lock are given up only for the host's read and taken back
        // right after it.
        WvUnhalt();
        int32_t lent = EngineLockLend();
        int32_t got = FlRead(sound, into, piece);
        EngineLockReturn(lent);
        WvHalt();
        Streamer.loading = 0;
        // Something changed a stream during the read, so loadIndex and curOffset stay as they were
        // and the bytes are ignored.
        if (Streamer.bailFlag) break;
        // A negative count or more bytes than asked for is rejected and nothing is kept.
        if (got < 0 || got > piece) {
            QvReport("ERR: unable to load correct amount (req=%lu,act=%lu)...",
                     static_cast<unsigned long>(piece), static_cast<unsigned long>(got < 0 ? 0 : got));
            Streamer.lastStreamLoaded = 0;
            break;
        }
        s->curOffset += static_cast<uint32_t>(got);
        Streamer.lastStreamLoaded = index + 1;
        s->loadIndex = (s->loadIndex + got) % s->ringSize;
        want -= got;
        // A short read is kept but ends the load.
        if (got < piece) {
            QvReport("ERR: unable to load correct amount (req=%lu,act=%lu)...",
                     static_cast<unsigned long>(piece), static_cast<unsigned long>(got));
            Streamer.lastStreamLoaded = 0;
            break;
        }
    }
}

// Only streams that are active and not paused are considered. Those short of their critical size
// are loaded first, and the file loaded last is preferred.
int32_t StreamProcess() {
    // One load at a time: a service that arrives during the host's read
    // (from an action or another thread) leaves the loading to it.
    if (Streamer.loading) return 0;
    Stream* active[StreamCount];
    int32_t count = 0;
    for (Stream& s : Streamer.streams)
        if (Loading(&s)) active[count++] = &s;
    if (count == 0) return 0;
    // Only the first two loading streams are ever served.
    if (count > 2) QvReport("ERR: three streams in use...");
    Stream* order[2] = {active[0], nullptr};
    if (count >= 2) {
        Stream* a = active[0];
        Stream* b = active[1];
        bool aLow = StreamBuffered(a) < a->criticalSize;
        bool bLow = StreamBuffered(b) < b->criticalSize;
        // Any value that does not name a counts as b, including 0.
        Stream* last = Streamer.lastStreamLoaded == StreamIndex(a) + 1 ? a : b;
        // Loading stays with the same file as long as possible.
        if (aLow && bLow) {
            order[0] = last;
            order[1] = last == a ? b : a;
        } else if (aLow) {
            order[0] = a;
        } else if (bLow) {
            order[0] = b;
        } else {
            order[0] = last;
        }
    }
    for (Stream* s : order) {
        if (!Loading(s)) continue;
        // Each load is preceded by a fresh look-ahead, so planned truncations and jumps are
        // applied before new bytes come in.
        PredictAllStreams();
        StreamLoad(s);
    }
    return 0;
}
