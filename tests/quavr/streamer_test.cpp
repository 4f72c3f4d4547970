// The streamer: ring arithmetic, host feeds, loading order, the bail flag,
// the end of a sound and streams that wait for data.
#include <cstring>
#include <string>
#include <vector>

#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/streamer.h"
#include "quavr/engine/wave/tracks.h"
#include "tests/quavr/engine_harness.h"

namespace {

// Builds a streamable image: a 16-bit stereo 22050 Hz format, one region of audioBytes bytes all
// equal to value, then a stop; distinct values (40 by default, 90 below) show whose bytes sit in a
// ring.
Bytes StreamImage(size_t audioBytes, uint8_t value = 40) {
    return QvrsBuilder().Format(16, 22050, 2).Region(Bytes(audioBytes, value)).Stop().Build();
}

class Streams : public EngineTest {
protected:
    void SetUp() override { ASSERT_EQ(48, engine.Init()); }
    // Installs a fresh image on every call, then starts the sound streaming through the given host
    // buffer; the command's result comes back as is, 0 when started and -1 when refused.
    int32_t StartStream(int32_t sound, int32_t buffer, size_t audioBytes = 400000) {
        engine.streams[sound].image = StreamImage(audioBytes);
        return engine.Command(QvOpcodeStartStream, sound, 10, buffer);
    }
    Stream* StreamOf(int32_t sound) {
        Track* t = TrFindFirst(sound);
        return t ? t->dp->streamID : nullptr;
    }
    // The query writes four words through pointers: a is the ring size, c the buffered bytes, d
    // the paused flag, and b is dropped; each output is written only when asked for, and the
    // result is -1 when the sound has no stream.
    int32_t Query(int32_t sound, int32_t* size = nullptr, int32_t* buffered = nullptr, int32_t* paused = nullptr) {
        int32_t a = 0, b = 0, c = 0, d = 0;
        int32_t result = QvCommand(QvOpcodeQueryStream, sound, reinterpret_cast<QvWord>(&a),
                                   reinterpret_cast<QvWord>(&b), reinterpret_cast<QvWord>(&c),
                                   reinterpret_cast<QvWord>(&d));
        if (size) *size = a;
        if (buffered) *buffered = c;
        if (paused) *paused = d;
        return result;
    }
};

// In both accepted cases the ring is the buffer less 8196 bytes: 204800 gives 196604 and 32772
// gives 24576, while 32771 is already refused.
TEST_F(Streams, TheRingLeavesRoomForOneReadAndFourBytes) {
    struct Case {
        int32_t bufferSize;
        int32_t result;
        int32_t ring;
    } cases[] = {{204800, 0, 196604}, {32772, 0, 24576}, {32771, -1, 0}, {1000, -1, 0}};
    for (const Case& c : cases) {
        // Stopping everything frees buffer 1 from the previous case, and clearing the texts lets
        // Printed see only this case's messages.
        engine.Command(QvOpcodeStopAllSounds);
        engine.SetBuffers(c.bufferSize, 66560);
        engine.ClearTexts();
        EXPECT_EQ(c.result, StartStream(3, 1)) << c.bufferSize;
        int32_t size = 0;
        if (c.result == 0) {
            ASSERT_EQ(0, Query(3, &size));
            EXPECT_EQ(c.ring, size) << c.bufferSize;
        } else {
            EXPECT_TRUE(engine.Printed("ERR: maxRead too big for buf")) << c.bufferSize;
            EXPECT_EQ(-1, Query(3));
        }
    }
}

// A host buffer id carries one stream at a time; an id the host lacks (7) fails, and stopping
// sound 3 frees buffer 1 for sound 5.
TEST_F(Streams, OneStreamPerBuffer) {
    ASSERT_EQ(0, StartStream(3, 1));
    EXPECT_EQ(-1, StartStream(4, 1));
    EXPECT_TRUE(engine.Printed("ERR: stream bufID 1 already in use"));
    EXPECT_EQ(0, StartStream(4, 2));
    EXPECT_EQ(-1, StartStream(5, 7));   // a buffer the host does not have
    EXPECT_TRUE(engine.Printed("ERR: streamer couldn't get buf info"));
    EXPECT_EQ(0, engine.Command(QvOpcodeStopSound, 3));
    EXPECT_EQ(0, StartStream(5, 1));
    EXPECT_EQ(1, engine.Command(QvOpcodeGetParam, 5, QvParamHasStream));
    EXPECT_EQ(1, engine.Command(QvOpcodeGetParam, 5, QvParamStreamBufId));
}

// A ring of 1000 bytes in a buffer of the test's own.
class Ring : public testing::Test {
protected:
    // The 104 bytes past the ring end hold one read of up to maxRead plus four bytes, so a read
    // that wraps still comes back as one contiguous piece.
    Bytes buffer = Bytes(1000 + 100 + 4, 0);
    Stream s{};
    void SetUp() override {
        s.sound = 9;
        s.buf = buffer.data();
        s.ringSize = 1000;
        s.maxRead = 100;
        s.loadSize = 1000;
    }
    // Bytes counting up from `from`, cut to 8 bits, so their order can be checked after any wrap.
    Bytes Counting(int32_t n, int32_t from) {
        Bytes out(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; i++) out[static_cast<size_t>(i)] = static_cast<uint8_t>(from + i);
        return out;
    }
};

// A feed that does not fit drops the oldest bytes: with k = n - free + 4, the drop is the next
// multiple of 12 above k, so 4 gives 12 (900 - 12 + 100 = 988), 192 gives 204 (988 - 204 + 200 =
// 984) and 978 gives 984; for 996 the drop would be 996, more than the 984 buffered, so the feed
// fails with -5.
TEST_F(Ring, AFeedDropsTheOldestDataInWholeMultiplesOf12) {
    struct Case {
        int32_t n;
        int32_t result;
        int32_t buffered;   // after the feed
    } cases[] = {
        {900, 0, 900},   // free 1000: fits
        {100, 0, 988},   // free 100, 96 < 100: k = 4, skip 12
        {200, 0, 984},   // free 12: k = 192, skip 204
        {996, -5, 984},  // skip 996 would need more than is buffered: refused, nothing changes
        {990, 0, 990},   // free 16: k = 978, skip 984: all that was buffered
    };
    int32_t from = 0;
    for (const Case& c : cases) {
        int32_t loadBefore = s.loadIndex, readBefore = s.readIndex;
        Bytes data = Counting(c.n, from);
        EXPECT_EQ(c.result, FeedStream(&s, data.data(), c.n, 0)) << c.n;
        EXPECT_EQ(c.buffered, StreamBuffered(&s)) << c.n;
        // A refused feed moves neither index and does not advance `from`, so the next case's bytes
        // carry on from the last accepted ones.
        if (c.result != 0) {
            EXPECT_EQ(loadBefore, s.loadIndex);
            EXPECT_EQ(readBefore, s.readIndex);
            continue;
        }
        from += c.n;
    }
    // What stays is the newest data, in order, across the wrap.
    int32_t newest = from - 1;
    // Adding ringSize before the modulo keeps the index non-negative when loadIndex is 0.
    int32_t last = (s.loadIndex + s.ringSize - 1) % s.ringSize;
    EXPECT_EQ(static_cast<uint8_t>(newest), buffer[static_cast<size_t>(last)]);
    const uint8_t* piece = StreamRead(&s, 100);
    ASSERT_NE(nullptr, piece);
    for (int32_t i = 1; i < 100; i++) ASSERT_EQ(static_cast<uint8_t>(piece[i - 1] + 1), piece[i]) << i;
}

// A ring of 1000 holds at most 996 bytes, so 997 is refused whole; a null feed of 0 bytes only
// sets the paused flag from its last argument.
TEST_F(Ring, AnEmptyRingTakesAtMostItsSizeLessFour) {
    Bytes data = Counting(997, 0);
    EXPECT_EQ(-5, FeedStream(&s, data.data(), 997, 0));
    EXPECT_EQ(0, StreamBuffered(&s));
    EXPECT_EQ(0, FeedStream(&s, data.data(), 996, 0));
    EXPECT_EQ(996, StreamBuffered(&s));
    EXPECT_EQ(0, FeedStream(&s, nullptr, 0, 1));   // only the paused flag
    EXPECT_EQ(1, s.paused);
    EXPECT_EQ(-5, FeedStream(&s, nullptr, 10, 0));
}

// Reads and views fail above maxRead or past the buffered bytes: a view of 51 at offset 900 would
// end at 951 of 950; ten reads then leave 20 bytes, 930 to 949.
TEST_F(Ring, ReadsAndViewsAreBoundedByMaxReadAndTheBufferedBytes) {
    Bytes data = Counting(950, 0);
    ASSERT_EQ(0, FeedStream(&s, data.data(), 950, 0));
    EXPECT_EQ(nullptr, StreamRead(&s, 101));
    EXPECT_EQ(nullptr, StreamView(&s, 0, 101));
    EXPECT_EQ(nullptr, StreamView(&s, 900, 51));
    ASSERT_NE(nullptr, StreamView(&s, 900, 50));
    for (int32_t i = 0; i < 9; i++) ASSERT_NE(nullptr, StreamRead(&s, 100));
    ASSERT_NE(nullptr, StreamRead(&s, 30));
    // 20 left: 930..949; feed more so that the next read wraps.
    Bytes more = Counting(100, 950);
    // The load index wraps to 50, so the next read of 100 runs from ring position 930 across the
    // end.
    ASSERT_EQ(0, FeedStream(&s, more.data(), 100, 0));
    int32_t readable = -1;
    // `readable` counts the bytes past the piece that may be looked at: 4 while data follows, 0
    // when the piece ends the buffered data.
    const uint8_t* piece = StreamRead(&s, 100, &readable);
    ASSERT_NE(nullptr, piece);
    for (int32_t i = 0; i < 100; i++) ASSERT_EQ(static_cast<uint8_t>(930 + i), piece[i]) << i;
    EXPECT_EQ(4, readable);   // the mixer may look at the next four bytes
    for (int32_t i = 0; i < 4; i++) EXPECT_EQ(static_cast<uint8_t>(1030 + i), piece[100 + i]) << i;
    piece = StreamRead(&s, 20, &readable);
    ASSERT_NE(nullptr, piece);
    EXPECT_EQ(0, readable);   // nothing is buffered behind this one
    EXPECT_EQ(nullptr, StreamRead(&s, 1));
    EXPECT_EQ(-1, StreamSkip(&s, 1));
    EXPECT_EQ(-1, StreamTruncate(&s, 1));
    // Once paused, even the last piece reports four readable bytes, matching the pad bytes the
    // next test finds after the end of a sound.
    s.paused = 1;   // at the end of the sound its four pad bytes may be looked at
    ASSERT_EQ(0, FeedStream(&s, more.data(), 10, 1));
    StreamRead(&s, 10, &readable);
    EXPECT_EQ(4, readable);
}

// A 3000-byte sound is read whole within four services; the stream is then paused, its offset
// equals the image size, the four bytes after the load index are 127, and a further service reads
// nothing.
TEST_F(Streams, TheEndOfASoundPausesTheStreamAndPadsIt) {
    ASSERT_EQ(0, StartStream(3, 2, 3000));
    int32_t paused = 0;
    for (int32_t i = 0; i < 4 && !paused; i++) {
        engine.Command(QvOpcodeProcessStreams);
        Query(3, nullptr, nullptr, &paused);
    }
    EXPECT_EQ(1, paused);
    Stream* s = StreamOf(3);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(engine.streams[3].image.size(), s->curOffset);
    for (int32_t i = 0; i < 4; i++) EXPECT_EQ(127, s->buf[(s->loadIndex + i) % s->ringSize]) << i;
    int32_t reads = engine.reads;
    engine.Command(QvOpcodeProcessStreams);
    EXPECT_EQ(reads, engine.reads);   // no longer loaded
}

// criticalSize 1 << 30 makes a stream low, -1 never; per the table both low streams load (1 first
// when last is 1, 2 first when last is 2), one low stream loads alone, and with neither low one
// loads: 1 when last is 1, else 2.
TEST_F(Streams, LoadOrderOfTwoStreams) {
    ASSERT_EQ(0, StartStream(1, 1));
    ASSERT_EQ(0, StartStream(2, 2));
    Stream* a = StreamOf(1);
    Stream* b = StreamOf(2);
    ASSERT_TRUE(a && b);
    struct Case {
        bool aLow, bLow;
        int32_t last;   // stream index + 1 of the last one loaded, 0 none
        std::vector<int32_t> loaded;
    } cases[] = {{true, true, 1, {1, 2}},  {true, true, 2, {2, 1}}, {true, false, 2, {1}}, {false, true, 1, {2}},
                 {false, false, 1, {1}},   {false, false, 2, {2}},  {false, false, 0, {2}}};
    for (const Case& c : cases) {
        // Low: fewer bytes buffered than the critical size.
        a->criticalSize = c.aLow ? 1 << 30 : -1;
        b->criticalSize = c.bLow ? 1 << 30 : -1;
        // Emptying both rings lets each take a load whatever the previous case left.
        a->readIndex = a->loadIndex;   // empty rings, so that each can take a load
        b->readIndex = b->loadIndex;
        Streamer.lastStreamLoaded = c.last;
        engine.readSounds.clear();
        engine.Command(QvOpcodeProcessStreams);
        std::vector<int32_t> loaded;
        // Consecutive reads of the same sound are collapsed, so the list gives the order of
        // streams, not of reads.
        for (int32_t sound : engine.readSounds)
            if (loaded.empty() || loaded.back() != sound) loaded.push_back(sound);
        EXPECT_EQ(c.loaded, loaded) << c.aLow << c.bLow << c.last;
    }
}

// The stream is switched to sound 2 during its first host read: the piece read for sound 1 is
// dropped, the offset returns to 0, and the next service loads 32768 bytes of sound 2.
TEST_F(Streams, ChangesMadeDuringTheHostsReadDiscardThePiece) {
    ASSERT_EQ(0, StartStream(1, 1));
    engine.streams[2].image = StreamImage(400000, 90);
    Stream* s = StreamOf(1);
    int32_t loads = 0;
    // The interrupt side redirects the stream while the host reads.
    engine.duringRead = [&] {
        if (loads++ == 0) {
            EXPECT_EQ(0, QvCommand(QvOpcodeSwitchStream, 1, 2, 0, 0, 0));
        }
    };
    engine.Command(QvOpcodeProcessStreams);
    EXPECT_EQ(1, engine.reads);
    EXPECT_EQ(0, StreamBuffered(s));   // nothing of the old sound was kept
    EXPECT_EQ(0u, s->curOffset);
    EXPECT_EQ(2, s->sound);
    engine.Command(QvOpcodeProcessStreams);
    EXPECT_EQ(32768, StreamBuffered(s));
    EXPECT_EQ(90, s->buf[s->readIndex + 100]);   // the new sound's bytes
}

// An interrupt runs inside the second host read: one more block is handed out during it, and an
// offset of two pieces shows the piece read meanwhile was kept.
TEST_F(Streams, SlicesRunDuringTheHostsReadAndKeepThePiece) {
    ASSERT_EQ(0, StartStream(1, 1));
    engine.Command(QvOpcodeProcessStreams);
    int32_t blocks = TestDriver.handedOut;
    engine.duringRead = [&] { engine.Interrupt(); };
    engine.Command(QvOpcodeProcessStreams);
    EXPECT_EQ(blocks + 1, TestDriver.handedOut);   // the slice ran while the host read
    EXPECT_EQ(2 * 32768u, StreamOf(1)->curOffset);
}

// Within the host read a nested service makes no second read and a feed fails with -5; afterwards
// the single load is whole and the loading flag is clear.
TEST_F(Streams, OneLoadAtATimeAndNoFeedIntoALoadingStream) {
    ASSERT_EQ(0, StartStream(1, 1));
    Stream* s = StreamOf(1);
    Bytes bytes(100, 1);
    int32_t nestedReads = -1, feed = 0;
    engine.duringRead = [&] {
        int32_t reads = engine.reads;
        QvCommand(QvOpcodeProcessStreams);   // a service arriving during the read
        nestedReads = engine.reads - reads;
        feed = QvCommand(QvOpcodeFeedStream, 1, reinterpret_cast<QvWord>(bytes.data()), 100, 0);
    };
    engine.Command(QvOpcodeProcessStreams);
    EXPECT_EQ(0, nestedReads);
    EXPECT_EQ(-5, feed);
    EXPECT_TRUE(engine.Printed("ERR: FeedStream() while the stream is loading"));
    EXPECT_EQ(32768, StreamBuffered(s));   // the one load, kept whole
    EXPECT_EQ(0, Streamer.loading);
}

// readLimit makes the host return 100 of the 32768 bytes asked for: the message names both numbers
// and the 100 bytes stay buffered.
TEST_F(Streams, AShortReadKeepsWhatCameAndSaysSo) {
    ASSERT_EQ(0, StartStream(1, 1));
    engine.readLimit = 100;
    engine.Command(QvOpcodeProcessStreams);
    EXPECT_TRUE(engine.Printed("ERR: unable to load correct amount (req=32768,act=100)"));
    EXPECT_EQ(100, StreamBuffered(StreamOf(1)));
    EXPECT_EQ(0, Streamer.lastStreamLoaded);
}

// Until the map arrives the dispatch reports no data, yet interrupts keep the track playing
// without an error; one slice then moves 4096 = 1024 frames x 2 channels x 2 bytes past the
// header.
TEST_F(Streams, AStreamWaitsForItsDataWithoutError) {
    ASSERT_EQ(0, StartStream(1, 1));
    Track* t = TrFindFirst(1);
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(QvNoData, DpProcessEvents(t->dp));   // its map has not come yet
    engine.Interrupt(3);
    EXPECT_EQ(2, engine.Command(QvOpcodeGetParam, 1, QvParamPlaying));
    EXPECT_FALSE(engine.Printed("ERR"));
    engine.Command(QvOpcodeProcessStreams);
    engine.Interrupt();
    // The map (FRMT, REGN, STOP: 56 bytes) is read, then 1024 frames of 16-bit stereo play.
    EXPECT_EQ(56u + 24 + 4096, t->dp->currentOffset);
}

// The host feeds 10000 bytes with the paused flag set: two slices still play, but once the ring
// runs dry the track stops with a warning and later feeds fail with -1.
TEST_F(Streams, AFinishedStreamThatRunsDryStopsItsTrack) {
    // The host pushes the data itself and says that no more will come.
    engine.SetBuffers(204800, 66560);
    ASSERT_EQ(0, StartStream(1, 2));
    Bytes image = StreamImage(400000);
    Bytes first(image.begin(), image.begin() + 10000);
    EXPECT_EQ(0, QvCommand(QvOpcodeFeedStream, 1, reinterpret_cast<QvWord>(first.data()), 10000, 1));
    engine.Interrupt(2);
    EXPECT_EQ(2, engine.Command(QvOpcodeGetParam, 1, QvParamPlaying));
    engine.Interrupt(3);
    EXPECT_TRUE(engine.Printed("WARNING: stopping starving paused stream"));
    EXPECT_EQ(-1, engine.Command(QvOpcodeGetParam, 1, QvParamPlaying));
    EXPECT_EQ(-1, QvCommand(QvOpcodeFeedStream, 1, reinterpret_cast<QvWord>(first.data()), 10, 0));
}

// Ten bytes cannot hold a map, so once the stream ends the next slice reports it and stops the
// track.
TEST_F(Streams, AStreamThatEndsBeforeItsMapEndsItsTrack) {
    engine.streams[1].image = Bytes(10, 'Q');
    ASSERT_EQ(0, engine.Command(QvOpcodeStartStream, 1, 10, 1));
    engine.Command(QvOpcodeProcessStreams);
    engine.Command(QvOpcodeProcessStreams);
    engine.Interrupt();
    EXPECT_TRUE(engine.Printed("ERR: stream ended before its map"));
    EXPECT_EQ(-1, engine.Command(QvOpcodeGetParam, 1, QvParamPlaying));
}

}  // namespace
