// The FLIC player against animations made by the builder's encoder: every
// chunk type round trip in both reading modes, clipping at the target's
// edges, the frame timing, the result codes, the bounds of damaged files,
// replays, loop frames and copies, a close during a play or during a read,
// and colour cycling held off while an animation's palette is in use.
#include <functional>

#include "host/headless.h"
#include "platform/app/idle_pump.h"
#include "platform/display/palette_effects.h"
#include "platform/timer/timer.h"
#include "tests/shell/flic/flic_test_support.h"

namespace {

using namespace flictest;

// Resource id of each test's own animation; the damaged variants use 901 to 913, and 999 is
// registered by no test.
constexpr uint32_t kMovie = 900;

// Frames of one chunk type each: how frame i (i > 0) is written given the
// frame before it.
using ChunkOf = std::function<Bytes(const std::vector<uint8_t>& before, const std::vector<uint8_t>& frame, int w, int h)>;

// ByteRun and Copy ignore the frame before and encode the whole frame; the delta writers encode
// only what changed from `before` and fail the test if the encoder refuses the pair.
Bytes ByteRun(const std::vector<uint8_t>&, const std::vector<uint8_t>& f, int w, int h) {
    return FlicChunk(kFlicByteRun, FlicByteRunData(f.data(), w, h));
}
Bytes Copy(const std::vector<uint8_t>&, const std::vector<uint8_t>& f, int w, int h) {
    return FlicChunk(kFlicCopy, FlicCopyData(f.data(), w, h));
}
Bytes DeltaFlc(const std::vector<uint8_t>& b, const std::vector<uint8_t>& f, int w, int h) {
    Bytes d;
    EXPECT_TRUE(FlicDeltaFlcData(b.data(), f.data(), w, h, &d));
    return FlicChunk(kFlicDeltaFlc, d);
}
Bytes DeltaFli(const std::vector<uint8_t>& b, const std::vector<uint8_t>& f, int w, int h) {
    Bytes d;
    EXPECT_TRUE(FlicDeltaFliData(b.data(), f.data(), w, h, &d));
    return FlicChunk(kFlicDeltaFli, d);
}
// Black carries no data, so it can only reproduce a frame of all zeros; Make's `black` flag
// supplies such frames after frame 0.
Bytes Black(const std::vector<uint8_t>&, const std::vector<uint8_t>&, int, int) { return FlicChunk(kFlicBlack, Bytes()); }

// frames holds the pixels each decoded frame should show, and bytes holds the whole file.
struct Movie {
    FlicFormat format = FlicFormat::Flc;
    int w = 0, h = 0;
    uint32_t delay = 0;
    std::vector<std::vector<uint8_t>> frames;
    Bytes bytes;
};

// Frame 0 in BYTE_RUN (after a palette chunk when asked), the rest with `later`.
Movie Make(FlicFormat format, int w, int h, int count, const ChunkOf& later, int paletteType = 0,
           const Rgb* colours = nullptr, bool black = false) {
    // A delay of 5 in an FLI's units of 1/70 s is 5000 / 70 = 71.4, held as 71 ms, the figure the
    // timing tests expect.
    Movie m{format, w, h, 5, {}, {}};
    std::vector<Bytes> records;
    for (int i = 0; i < count; ++i) {
        // Pattern gives each index its own picture, so a decoder that skipped or repeated a frame
        // would not match.
        m.frames.push_back(black && i > 0 ? std::vector<uint8_t>(size_t(w) * size_t(h), 0) : Pattern(w, h, i));
        std::vector<Bytes> chunks;
        // Only frame 0 carries a palette chunk, its data written in six-bit form when the type is
        // kFlicColor64.
        if (i == 0 && paletteType != 0) chunks.push_back(FlicChunk(uint16_t(paletteType), FlicColourData(colours, paletteType == kFlicColor64)));
        // Frame 0 is always BYTE_RUN because no frame precedes it to take a delta from, so the
        // chunk type under test first appears in frame 1.
        chunks.push_back(i == 0 ? ByteRun({}, m.frames[0], w, h) : later(m.frames[size_t(i) - 1], m.frames[size_t(i)], w, h));
        records.push_back(FlicFrameRecord(chunks));
    }
    m.bytes = FlicAssemble(format, w, h, m.delay, records);
    return m;
}

// The animation's w x h pixels at (ox, oy) of the canvas.
std::vector<uint8_t> Region(const Canvas& c, int ox, int oy, int w, int h) {
    std::vector<uint8_t> out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) out.push_back(c.At(ox + x, oy + y));
    }
    return out;
}

class FlicPlayerTest : public FlicTest {};

TEST_F(FlicPlayerTest, EveryChunkTypeRoundTripsInBothModes) {
    Rgb odd[256], oddSix[256];
    OddPalette(odd, false);
    OddPalette(oddSix, true);
    const struct {
        const char* name;
        FlicFormat format;
        int w, h;
        ChunkOf later;
        int paletteType;
        const Rgb* colours;
        bool black;
    } rows[] = {
        {"BYTE_RUN", FlicFormat::Flc, 64, 40, ByteRun, 0, nullptr, false},
        {"DELTA_FLC", FlicFormat::Flc, 64, 40, DeltaFlc, 0, nullptr, false},
        {"DELTA_FLC odd width", FlicFormat::Flc, 61, 33, DeltaFlc, 0, nullptr, false},
        {"DELTA_FLI", FlicFormat::Fli, 64, 40, DeltaFli, 0, nullptr, false},
        {"BLACK", FlicFormat::Flc, 64, 40, Black, 0, nullptr, true},
        {"FLI_COPY", FlicFormat::Fli, 63, 21, Copy, 0, nullptr, false},
        {"COLOR_256", FlicFormat::Flc, 64, 40, DeltaFlc, kFlicColor256, odd, false},
        {"COLOR_64", FlicFormat::Fli, 64, 40, DeltaFli, kFlicColor64, oddSix, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Movie m = Make(row.format, row.w, row.h, 4, row.later, row.paletteType, row.colours, row.black);
        // Resources are registered afresh for each row, which the TearDown and SetUp at the end of
        // the row allow.
        ASSERT_TRUE(Start({{kMovie, m.bytes}}));
        for (int mode : {FlicFromMemory, FlicFromFile}) {
            SCOPED_TRACE(mode == FlicFromMemory ? "memory" : "file");
            PaletteEntry before[256];
            DiGetPalette(before, 0, 256);
            FlicHandle h;
            ASSERT_EQ(FlicOpen(&h, kMovie, mode), FlicOk);
            EXPECT_EQ(FlicFrameCount(&h), 4);
            EXPECT_EQ(FlicWidth(&h), row.w);
            Canvas c(row.w, row.h);
            for (int i = 0; i < 4; ++i) {
                ASSERT_EQ(FlicDecodeFrame(&h, &c.target), FlicOk);
                EXPECT_EQ(c.pixels, m.frames[size_t(i)]) << "frame " << i;
                EXPECT_EQ(h.frameCounter, i + 1);
            }
            EXPECT_EQ(FlicDecodeFrame(&h, &c.target), FlicNotFrame) << "nothing after the last frame";
            PaletteEntry after[256];
            DiGetPalette(after, 0, 256);
            for (int i = 0; i < 256; ++i) {
                // The palette changes only in memory mode and only in entries 10 to 245: with a
                // palette chunk, entry 10 takes the row's colour while entry 9 keeps its earlier
                // value; in file mode every entry stays as before.
                const bool set = row.paletteType != 0 && mode == FlicFromMemory && i >= 10 && i <= 245;
                const Rgb want = set ? row.colours[i] : Rgb{before[i].r, before[i].g, before[i].b};
                ASSERT_EQ(after[i].r, want.r) << "entry " << i;
                ASSERT_EQ(after[i].g, want.g) << "entry " << i;
                ASSERT_EQ(after[i].b, want.b) << "entry " << i;
            }
            FlicCloseHandle(&h);
            EXPECT_EQ(h.open, 0);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(FlicPlayerTest, EveryPixelChunkIsClippedAtTheTargetsEdges) {
    // The animation is as wide as the 320-pixel canvas, so any horizontal offset pushes pixels off
    // one side, while the 30 canvas lines leave room for offset 5 (5 + 24 = 29) and -3 cuts off
    // the top.
    const int w = 320, h = 24;
    const struct {
        const char* name;
        FlicFormat format;
        ChunkOf later;
        bool black;
    } chunks[] = {
        {"DELTA_FLC (7)", FlicFormat::Flc, DeltaFlc, false}, {"DELTA_FLI (12)", FlicFormat::Fli, DeltaFli, false},
        {"BLACK (13)", FlicFormat::Flc, Black, true},        {"BYTE_RUN (15)", FlicFormat::Flc, ByteRun, false},
        {"FLI_COPY (16)", FlicFormat::Fli, Copy, false},
    };
    const struct {
        int32_t x, y;
    } origins[] = {{-10, 0}, {-11, -3}, {13, 5}};
    for (const auto& chunk : chunks) {
        const Movie m = Make(chunk.format, w, h, 2, chunk.later, 0, nullptr, chunk.black);
        ASSERT_TRUE(Start({{kMovie, m.bytes}}));
        // At (13, 5), frame column 306 lands on canvas column 319 and frame columns 307 to 319 are
        // dropped; at (-11, -3) the first 11 columns and 3 lines never reach the canvas.
        for (const auto& o : origins) {
            SCOPED_TRACE(std::string(chunk.name) + " at " + std::to_string(o.x) + "," + std::to_string(o.y));
            FlicHandle handle;
            ASSERT_EQ(FlicOpen(&handle, kMovie, FlicFromMemory), FlicOk);
            handle.x = o.x;
            handle.y = o.y;
            Canvas c(320, 30);
            ASSERT_EQ(FlicDecodeFrame(&handle, &c.target), FlicOk);
            // The second decode exercises the chunk type under test, since frame 0 is always
            // BYTE_RUN.
            ASSERT_EQ(FlicDecodeFrame(&handle, &c.target), FlicOk);
            const std::vector<uint8_t>& f = m.frames[1];
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.pitch; ++x) {
                    const int fx = x - o.x, fy = y - o.y;
                    const bool inside = fx >= 0 && fx < w && fy >= 0 && fy < h;
                    // Canvas pixels the frame does not cover must still hold kGuard, the value an
                    // untouched canvas keeps.
                    const uint8_t want = inside ? f[size_t(fy) * w + size_t(fx)] : kGuard;
                    ASSERT_EQ(c.At(x, y), want) << "pixel " << x << "," << y;
                }
            }
            FlicCloseHandle(&handle);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(FlicPlayerTest, AnFliDelayOfFiveIs71MsAFrameAndScalesWithTheTarget) {
    const Movie m = Make(FlicFormat::Fli, 32, 16, 10, DeltaFli);
    ASSERT_TRUE(Start({{kMovie, m.bytes}}));
    const struct {
        int32_t scale;
        uint32_t perFrame;
    } cases[] = {{1000, 71}, {2000, 142}, {500, 35}};
    // speedScale works in thousandths: 2000 doubles 71 ms to 142, and 500 gives 35.5, held as 35.
    for (const auto& c : cases) {
        FlicHandle h;
        ASSERT_EQ(FlicOpen(&h, kMovie, FlicFromMemory), FlicOk);
        EXPECT_EQ(FlicDelayMs(&h), 71u);
        Canvas canvas(32, 16);
        canvas.target.speedScale = c.scale;
        const uint32_t start = TmGetMilliseconds();
        EXPECT_EQ(FlicPlay(&h, &canvas.target), FlicOk);
        // Ten frames take exactly ten delays on the timer, so every frame, the first included,
        // waits its full delay.
        EXPECT_EQ(TmGetMilliseconds() - start, 10 * c.perFrame) << "scale " << c.scale;
        EXPECT_EQ(canvas.pixels, m.frames.back());
        FlicCloseHandle(&h);
    }
}

// Between two frames the play waits for the next one's deadline: a pass at
// least every SysIdleFrameMs and one at the deadline, each giving the
// processor away, never a pass a millisecond.
TEST_F(FlicPlayerTest, BetweenFramesThePlayPassesOnlyAsOftenAsItsFramesAreDue) {
    const Movie m = Make(FlicFormat::Fli, 32, 16, 10, DeltaFli);
    ASSERT_TRUE(Start({{kMovie, m.bytes}}));
    FlicHandle h;
    ASSERT_EQ(FlicOpen(&h, kMovie, FlicFromMemory), FlicOk);
    Canvas canvas(32, 16);
    // Static because the hook takes a captureless lambda; reset so that each run counts from zero.
    static int passes;
    passes = 0;
    HlSetIdleHook([](void*) { ++passes; }, nullptr);
    const int sleeps = HlSleepCount();
    EXPECT_EQ(FlicPlay(&h, &canvas.target), FlicOk);
    HlSetIdleHook(nullptr, nullptr);
    // 71 ms a frame: two sleeps of at most 40 ms, then the frame's pass.
    const int perFrame = int((71 + SysIdleFrameMs - 1) / SysIdleFrameMs) + 1;
    EXPECT_LE(passes, 10 * perFrame);
    // At most one pass per frame may come without a sleep, so the sleeps must number at least
    // passes - 10.
    EXPECT_GE(HlSleepCount() - sleeps, passes - 10);
    EXPECT_EQ(canvas.pixels, m.frames.back());
    FlicCloseHandle(&h);
}

TEST_F(FlicPlayerTest, AFrameDelayAboveTwoSecondsIsHeldToTwoSeconds) {
    // A damaged header's delay (the FLC's in ms, the FLI's in 1/70 s) never
    // holds a frame for longer than 2 s: the play of 3 frames takes 3 x the
    // held delay.
    const struct {
        FlicFormat format;
        uint32_t delay;
        // Worked values: an FLI delay of 139 is 139000 / 70 = 1985.7, held as 1985 ms; 140 gives
        // exactly 2000; 141 would give 2014 and is held to 2000, as an FLC's 2001 ms is.
        uint32_t ms;
    } cases[] = {
        {FlicFormat::Flc, 2000000, 2000}, {FlicFormat::Flc, 0xFFFFFFFFu, 2000}, {FlicFormat::Flc, 2001, 2000},
        {FlicFormat::Flc, 2000, 2000},    {FlicFormat::Flc, 125, 125},          {FlicFormat::Fli, 65535, 2000},
        {FlicFormat::Fli, 141, 2000},     {FlicFormat::Fli, 140, 2000},         {FlicFormat::Fli, 139, 1985},
    };
    for (const auto& c : cases) {
        Movie m = Make(c.format, 32, 16, 3, c.format == FlicFormat::Flc ? DeltaFlc : DeltaFli);
        // Bytes 16 to 19 of the header hold the delay, written low byte first over the 5 that Make
        // put there.
        for (int i = 0; i < 4; ++i) m.bytes[size_t(16 + i)] = uint8_t(c.delay >> (8 * i));
        ASSERT_TRUE(Start({{kMovie, m.bytes}}));
        for (int mode : {FlicFromMemory, FlicFromFile}) {
            FlicHandle h;
            ASSERT_EQ(FlicOpen(&h, kMovie, mode), FlicOk);
            EXPECT_EQ(FlicDelayMs(&h), c.ms) << c.delay;
            Canvas canvas(32, 16);
            // A play that is still waiting a minute on stops there: the
            // handle is closed, as its owner would close it.
            static FlicHandle* held;
            // Statics again for the captureless hook; closing after 60 s turns a delay that was
            // not held into a failed elapsed-time check rather than a wait without end.
            static uint32_t start;
            held = &h;
            start = TmGetMilliseconds();
            HlSetIdleHook([](void*) {
                if (TmGetMilliseconds() - start > 60000) FlicCloseHandle(held);
            }, nullptr);
            EXPECT_EQ(FlicPlay(&h, &canvas.target), FlicOk);
            HlSetIdleHook(nullptr, nullptr);
            // Three frames at the held delay: 6000 ms for each case held to 2 s, and 375 for the
            // FLC's 125.
            EXPECT_EQ(TmGetMilliseconds() - start, 3 * c.ms) << c.delay;
            EXPECT_EQ(canvas.pixels, m.frames.back());
            FlicCloseHandle(&h);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(FlicPlayerTest, TheResultCodesOfOpenAndDecode) {
    Movie good = Make(FlicFormat::Flc, 40, 20, 3, DeltaFlc);
    Bytes wrongType = good.bytes;
    // Byte 4 is the low byte of the header's type word, so changing it makes open report
    // FlicBadType.
    wrongType[4] = 0x34;
    Bytes shortOne(good.bytes.begin(), good.bytes.begin() + 100);
    Bytes notFrame = good.bytes;
    // The second record's type.
    const size_t second = kFlicHeaderSize + GetU32(good.bytes.data() + kFlicHeaderSize);
    notFrame[second + 4] = 0x11;
    // One frame of raw pixels too large for the frame buffer, then a small one.
    const int bw = 320, bh = 200;
    // 320 x 200 raw pixels in one FLI_COPY chunk: more than file mode's frame buffer holds, while
    // memory mode decodes straight from the image.
    const std::vector<uint8_t> big = Pattern(bw, bh, 0);
    const Bytes large = FlicAssemble(FlicFormat::Flc, bw, bh, 5,
                                     {FlicFrameRecord({FlicChunk(kFlicCopy, FlicCopyData(big.data(), bw, bh))})});
    ASSERT_TRUE(Start({{901, wrongType}, {902, Bytes(shortOne)}, {903, notFrame}, {904, large}}));

    FlicHandle h;
    EXPECT_EQ(FlicOpen(&h, 999, FlicFromMemory), FlicNotFound);
    // FlicOpenEx reports failure as 0 rather than as a result code.
    EXPECT_EQ(FlicOpenEx(&h, 999, FlicFromFile), 0);
    EXPECT_EQ(FlicOpen(&h, 901, FlicFromMemory), FlicBadType);
    EXPECT_EQ(h.open, 0);
    EXPECT_EQ(FlicOpen(&h, 902, FlicFromFile), FlicBadType);
    EXPECT_EQ(HlBoxCount(), 0) << "no read past a short resource";
    for (int mode : {FlicFromMemory, FlicFromFile}) {
        ASSERT_EQ(FlicOpen(&h, 903, mode), FlicOk);
        Canvas c(40, 20);
        // Frame 0 decodes; the spoiled second record then yields FlicNotFrame and leaves the
        // canvas showing frame 0.
        EXPECT_EQ(FlicDecodeFrame(&h, &c.target), FlicOk);
        EXPECT_EQ(FlicDecodeFrame(&h, &c.target), FlicNotFrame);
        EXPECT_EQ(c.pixels, good.frames[0]) << "the bad record draws nothing";
        FlicCloseHandle(&h);
    }
    // Too large for file mode: refused without reading its chunks; memory
    // mode decodes it in place.
    Canvas file(bw, bh), memory(bw, bh);
    ASSERT_EQ(FlicOpen(&h, 904, FlicFromFile), FlicOk);
    EXPECT_EQ(FlicDecodeFrame(&h, &file.target), FlicTooLarge);
    // The refusal leaves every canvas pixel at kGuard and frameCounter at 0, so nothing of the
    // chunk was applied.
    EXPECT_EQ(file.pixels, std::vector<uint8_t>(size_t(bw) * bh, kGuard));
    EXPECT_EQ(h.frameCounter, 0);
    FlicCloseHandle(&h);
    ASSERT_EQ(FlicOpen(&h, 904, FlicFromFile), FlicOk);
    EXPECT_EQ(FlicPlay(&h, &file.target), FlicTooLarge) << "the play ends with the frame's code";
    FlicCloseHandle(&h);
    ASSERT_EQ(FlicOpen(&h, 904, FlicFromMemory), FlicOk);
    EXPECT_EQ(FlicDecodeFrame(&h, &memory.target), FlicOk);
    EXPECT_EQ(memory.pixels, big);
    FlicCloseHandle(&h);
    EXPECT_EQ(HlBoxCount(), 0);
}

TEST_F(FlicPlayerTest, ReadsStayWithinTheHeadersSizeAndTheResource) {
    const Movie m = Make(FlicFormat::Flc, 48, 24, 4, DeltaFlc);
    // frame1 is the size of the first record; adding the second record's size and the header gives
    // the offset of the third record, and `cut` ends 10 bytes into it.
    const size_t frame1 = GetU32(m.bytes.data() + kFlicHeaderSize);
    // The resource ends inside frame 3; the header still claims all four.
    const size_t frame3 = kFlicHeaderSize + frame1 + GetU32(m.bytes.data() + kFlicHeaderSize + frame1);
    const Bytes cut(m.bytes.begin(), m.bytes.begin() + ptrdiff_t(frame3 + 10));
    // The header says less than there is: frame 2 on lies beyond its size.
    Bytes small = m.bytes;
    // Offset 0 holds the file's size; setting it to the header plus the first record leaves frames
    // 2 to 4 outside it, so only one frame decodes.
    PatchU32(&small, 0, uint32_t(kFlicHeaderSize + frame1));
    // Frame 1 would start at or past the end: nothing to read.
    Bytes empty = m.bytes;
    // Offset 80 holds where the first frame starts; pointing it at the file's end leaves nothing
    // to decode, so open itself fails below.
    PatchU32(&empty, 80, uint32_t(m.bytes.size()));
    ASSERT_TRUE(Start({{911, cut}, {912, small}, {913, empty}}));

    const struct {
        uint32_t id;
        int frames;   // frames that decode before -4
    } cases[] = {{911, 2}, {912, 1}};
    for (const auto& c : cases) {
        for (int mode : {FlicFromMemory, FlicFromFile}) {
            SCOPED_TRACE("resource " + std::to_string(c.id) + (mode ? " memory" : " file"));
            FlicHandle h;
            ASSERT_EQ(FlicOpen(&h, c.id, mode), FlicOk);
            if (mode == FlicFromMemory) {
                // In memory mode imageSize is the readable length less the header: the cut
                // resource's length for 911, and for 912 the patched size, which comes to frame1.
                EXPECT_EQ(h.imageSize, (c.id == 911 ? cut.size() : frame1 + kFlicHeaderSize) - kFlicHeaderSize);
            }
            Canvas canvas(48, 24);
            for (int i = 0; i < c.frames; ++i) ASSERT_EQ(FlicDecodeFrame(&h, &canvas.target), FlicOk);
            const std::vector<uint8_t> shown = canvas.pixels;
            // Past the last whole frame both decode and play report FlicNotFrame and draw nothing.
            EXPECT_EQ(FlicDecodeFrame(&h, &canvas.target), FlicNotFrame);
            EXPECT_EQ(canvas.pixels, shown);
            EXPECT_EQ(FlicPlay(&h, &canvas.target), FlicNotFrame);
            FlicCloseHandle(&h);
        }
    }
    FlicHandle h;
    EXPECT_EQ(FlicOpen(&h, 913, FlicFromMemory), FlicNotFrame);
    EXPECT_EQ(FlicOpenEx(&h, 913, FlicFromFile), 0);
    EXPECT_EQ(h.open, 0);
    EXPECT_EQ(HlBoxCount(), 0) << "no read ran short";
}

TEST_F(FlicPlayerTest, ACOLOR_64AnimationReplaysIdenticallyFromMemory) {
    Rgb six[256];
    OddPalette(six, true);
    const Movie m = Make(FlicFormat::Fli, 64, 40, 5, DeltaFli, kFlicColor64, six);
    ASSERT_TRUE(Start({{kMovie, m.bytes}}));
    FlicHandle h;
    ASSERT_EQ(FlicOpen(&h, kMovie, FlicFromMemory), FlicOk);
    // A copy of the image as opened, to show that two passes and a rewind never write into it.
    const std::vector<uint8_t> image(h.image, h.image + h.imageSize);
    std::vector<std::vector<uint8_t>> seen[2];
    PaletteEntry palettes[2][256];
    for (int pass = 0; pass < 2; ++pass) {
        Canvas c(64, 40);
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(FlicDecodeFrame(&h, &c.target), FlicOk);
            seen[pass].push_back(c.pixels);
        }
        DiGetPalette(palettes[pass], 0, 256);
        // Scribble over the palette so that the second pass must set it again.
        PaletteEntry grey[256] = {};
        // 236 entries from 10 reach 245, exactly the range the palette chunk sets.
        DiSetPalette(grey, 10, 236);
        // The rewind resets frameCounter, so the second pass decodes frame 0 again, palette chunk
        // included.
        FlicRewind(&h);
        EXPECT_EQ(h.frameCounter, 0);
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], m.frames);
    EXPECT_EQ(std::vector<uint8_t>(h.image, h.image + h.imageSize), image) << "the image is never written";
    // Red and blue of the second pass must equal the set colours, and green must agree between the
    // two passes.
    for (int i = 10; i <= 245; ++i) {
        EXPECT_EQ(palettes[1][i].r, six[i].r) << i;
        EXPECT_EQ(palettes[1][i].b, six[i].b) << i;
        EXPECT_EQ(palettes[0][i].g, palettes[1][i].g) << i;
    }
    FlicCloseHandle(&h);
}

TEST_F(FlicPlayerTest, LoopFrameRewindAndCopies) {
    const Movie flc = Make(FlicFormat::Flc, 40, 20, 4, DeltaFlc);
    const Movie fli = Make(FlicFormat::Fli, 40, 20, 4, DeltaFli);
    ASSERT_TRUE(Start({{kMovie, flc.bytes}, {kMovie + 1, fli.bytes}}));
    for (int mode : {FlicFromMemory, FlicFromFile}) {
        FlicHandle h;
        ASSERT_EQ(FlicOpen(&h, kMovie, mode), FlicOk);
        Canvas c(40, 20);
        for (int i = 0; i < 4; ++i) ASSERT_EQ(FlicDecodeFrame(&h, &c.target), FlicOk);
        // The loop frame is frame index 1, so the next decode applies frame 1's delta over
        // whatever the canvas holds.
        FlicGotoLoopFrame(&h);
        EXPECT_EQ(h.frameCounter, 1);
        // Frame 2 is a delta from frame 1, which the canvas shows after a rewind.
        FlicRewind(&h);
        EXPECT_EQ(h.frameCounter, 0);
        // Decoding frame 0 after the rewind puts on the canvas the picture that frame 1's delta
        // was made against.
        ASSERT_EQ(FlicDecodeFrame(&h, &c.target), FlicOk);
        EXPECT_EQ(c.pixels, flc.frames[0]);
        FlicGotoLoopFrame(&h);
        ASSERT_EQ(FlicDecodeFrame(&h, &c.target), FlicOk);
        EXPECT_EQ(c.pixels, flc.frames[1]);
        EXPECT_EQ(h.frameCounter, 2);
        FlicCloseHandle(&h);
    }
    // An FLI has no loop frame.
    FlicHandle fliHandle;
    ASSERT_EQ(FlicOpen(&fliHandle, kMovie + 1, FlicFromMemory), FlicOk);
    Canvas c(40, 20);
    ASSERT_EQ(FlicDecodeFrame(&fliHandle, &c.target), FlicOk);
    // For an FLI the jump moves neither the read pointer nor the frame counter.
    const uint8_t* at = fliHandle.readPointer;
    FlicGotoLoopFrame(&fliHandle);
    EXPECT_EQ(fliHandle.readPointer, at);
    EXPECT_EQ(fliHandle.frameCounter, 1);
    // A copy reads on from where its source was, owns nothing, and leaves
    // the source whole when closed.
    FlicHandle copy;
    FlicCloneHandle(&copy, &fliHandle);
    EXPECT_EQ(copy.image, nullptr);
    // The copied canvas's target still points at c's pixels; repointing it keeps the copy's decode
    // off c, so the source's own next decode can be checked there.
    Canvas cc = c;
    cc.target.pixels = cc.pixels.data();
    ASSERT_EQ(FlicDecodeFrame(&copy, &cc.target), FlicOk);
    EXPECT_EQ(cc.pixels, fli.frames[1]);
    FlicRewind(&copy);
    // FlicRewind leaves a copy where it is, its frameCounter still 2.
    EXPECT_EQ(copy.frameCounter, 2) << "a copy is not rewound";
    FlicCloseHandle(&copy);
    // Closing the copy has left the source untouched: its next decode still yields frame index 1.
    ASSERT_EQ(FlicDecodeFrame(&fliHandle, &c.target), FlicOk);
    EXPECT_EQ(c.pixels, fli.frames[1]);
    FlicCloseHandle(&fliHandle);
    // File mode cannot be copied.
    FlicHandle file, none;
    ASSERT_EQ(FlicOpen(&file, kMovie, FlicFromFile), FlicOk);
    // Cloning a file-mode handle leaves the destination closed.
    FlicCloneHandle(&none, &file);
    EXPECT_EQ(none.open, 0);
    FlicCloseHandle(&file);
}

TEST_F(FlicPlayerTest, HandCraftedDeltasAndRunsStayInTheirLinesAndChunks) {
    const int w = 16, h = 4;
    const std::vector<uint8_t> base(size_t(w) * h, 40);
    Bytes ss2;   // two lines: the first without packets, the second one word at column 4
    PutU16(&ss2, 2);
    PutU16(&ss2, 0);
    PutU16(&ss2, 1);
    PutU8(&ss2, 4);
    PutU8(&ss2, 1);
    PutU8(&ss2, 90);
    PutU8(&ss2, 91);
    Bytes runs;   // line 0: a run of 20 (overflows the line); line 1: zero counts to the chunk's end
    PutU8(&runs, 1);
    PutU8(&runs, 20);
    PutU8(&runs, 70);
    PutU8(&runs, 1);
    for (int i = 0; i < 9; ++i) PutU8(&runs, 0);
    const Bytes flic = FlicAssemble(FlicFormat::Flc, w, h, 5,
                                    {FlicFrameRecord({FlicChunk(kFlicCopy, FlicCopyData(base.data(), w, h))}),
                                     FlicFrameRecord({FlicChunk(kFlicDeltaFlc, ss2)}),
                                     FlicFrameRecord({FlicChunk(kFlicByteRun, runs)})});
    ASSERT_TRUE(Start({{kMovie, flic}}));
    FlicHandle handle;
    ASSERT_EQ(FlicOpen(&handle, kMovie, FlicFromMemory), FlicOk);
    // The canvas is 8 pixels wider and one line taller than the animation, so anything written
    // past a line's end lands in guard pixels the checks can see.
    Canvas c(w + 8, h + 1);
    ASSERT_EQ(FlicDecodeFrame(&handle, &c.target), FlicOk);
    ASSERT_EQ(FlicDecodeFrame(&handle, &c.target), FlicOk);
    std::vector<uint8_t> want = base;
    want[size_t(w) + 4] = 90;
    want[size_t(w) + 5] = 91;
    EXPECT_EQ(Region(c, 0, 0, w, h), want) << "line 0 unchanged, line 1 has its word";
    ASSERT_EQ(FlicDecodeFrame(&handle, &c.target), FlicOk);
    for (int x = 0; x < w; ++x) want[size_t(x)] = 70;
    EXPECT_EQ(Region(c, 0, 0, w, h), want) << "the overflowing run is cut at the line's end";
    for (int x = w; x < c.pitch; ++x) EXPECT_EQ(c.At(x, 0), kGuard);
    FlicCloseHandle(&handle);
}

// A window whose close message closes the animation it shows.
FlicHandle Playing;
// Globals because the window procedure and the idle hook both reach the animation and the window
// from outside the test body.
int CloseAfterFrame = 0;
bool ClosePosted = false;
Window* Shown = nullptr;

intptr_t ClosingProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgClose) {
        FlicCloseHandle(&Playing);
        return 0;
    }
    return WnDefaultProc(window, message, p1, p2);
}

// Idle hook: posts one close once the open animation has decoded CloseAfterFrame frames;
// ClosePosted keeps it to a single post.
void PostCloseAtFrame(void*) {
    if (!ClosePosted && Playing.open && Playing.frameCounter >= CloseAfterFrame) {
        WnPostEvent(Shown, Shown, MsgClose, 0, 0);
        ClosePosted = true;
    }
}

TEST_F(FlicPlayerTest, ACloseDuringThePlayStopsAfterTheCurrentFrame) {
    const Movie m = Make(FlicFormat::Flc, 64, 40, 6, DeltaFlc);
    ASSERT_TRUE(Start({{kMovie, m.bytes}}));
    Rect r = {10, 10 + 63, 10, 10 + 39};
    Shown = WnCreate(DesktopWindow, &r, ClosingProc, 0, 0);
    ASSERT_NE(Shown, nullptr);
    WnShow(Shown, 1);
    for (int mode : {FlicFromMemory, FlicFromFile}) {
        ClosePosted = false;
        // The close goes out after the third frame, and the play must end before a fourth, leaving
        // frames[2] on the surface.
        CloseAfterFrame = 3;
        ASSERT_EQ(FlicOpen(&Playing, kMovie, mode), FlicOk);
        FlicTarget target;
        // The target draws onto the window's own surface, so the play presents it and
        // HlPresentCount rises.
        FlicInitTarget(&target, Shown);
        ASSERT_EQ(target.pitch, Shown->surface->pitch);
        HlSetIdleHook(PostCloseAtFrame, nullptr);
        const int presented = HlPresentCount();
        EXPECT_EQ(FlicPlay(&Playing, &target), FlicOk);
        HlSetIdleHook(nullptr, nullptr);
        EXPECT_TRUE(ClosePosted);
        EXPECT_EQ(Playing.open, 0);
        EXPECT_EQ(Playing.frameCounter, 0) << "the handle is cleared, not touched after";
        std::vector<uint8_t> shown;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 64; ++x) shown.push_back(Shown->surface->pixels[size_t(y) * Shown->surface->pitch + size_t(x)]);
        }
        EXPECT_EQ(shown, m.frames[2]) << "the play ended with frame 3";
        EXPECT_GT(HlPresentCount(), presented);
    }
    // A close that arrives while a frame is read (file mode pumps after the
    // read) ends that frame's decode: nothing is drawn.
    ClosePosted = false;
    // With 0 the close posts at the first idle pass, which in file mode falls inside the first
    // frame's read.
    CloseAfterFrame = 0;
    ASSERT_EQ(FlicOpen(&Playing, kMovie, FlicFromFile), FlicOk);
    Canvas c(64, 40);
    HlSetIdleHook(PostCloseAtFrame, nullptr);
    EXPECT_EQ(FlicDecodeFrame(&Playing, &c.target), FlicOk);
    HlSetIdleHook(nullptr, nullptr);
    EXPECT_EQ(Playing.open, 0);
    EXPECT_EQ(c.pixels, std::vector<uint8_t>(64 * 40, kGuard));
    // Playing a handle that is already closed returns FlicOk.
    EXPECT_EQ(FlicPlay(&Playing, &c.target), FlicOk);
    WnDestroy(Shown);
    Shown = nullptr;
}

TEST_F(FlicPlayerTest, APaletteHoldsCyclingOffUntilTheLastHandleCloses) {
    Rgb colours[256];
    GamePalette(colours);
    const Movie m = Make(FlicFormat::Flc, 32, 16, 2, DeltaFlc, kFlicColor256, colours);
    ASSERT_TRUE(Start({{kMovie, m.bytes}}));
    // A paused game: everything cycles but the tempo ranges 7 and 8.
    PfStartAllCycles();
    PfStopCycle(7);
    PfStopCycle(8);
    FlicHandle a, b;
    ASSERT_EQ(FlicOpen(&a, kMovie, FlicFromMemory), FlicOk);
    ASSERT_EQ(FlicOpen(&b, kMovie, FlicFromFile), FlicOk);
    Canvas c(32, 16);
    ASSERT_EQ(FlicDecodeFrame(&a, &c.target), FlicOk);
    ASSERT_EQ(FlicDecodeFrame(&b, &c.target), FlicOk);
    // Decoding a frame with a palette chunk turns cycling off globally and per range while either
    // handle is open.
    EXPECT_EQ(CyclingEnabled, 0);
    EXPECT_EQ(CycleRanges[0].enabled, 0);
    FlicCloseHandle(&a);
    EXPECT_EQ(CyclingEnabled, 0) << "the other animation still shows its colours";
    FlicCloseHandle(&b);
    // Only the last close turns cycling back on, and only for the ranges that were running before.
    EXPECT_EQ(CyclingEnabled, 1);
    EXPECT_EQ(CycleRanges[0].enabled, 1);
    EXPECT_EQ(CycleRanges[7].enabled, 0) << "the paused game's tempo ranges stay held";
    EXPECT_EQ(CycleRanges[8].enabled, 0);
    FlicCloseHandle(&b);   // closing twice changes nothing
    EXPECT_EQ(CyclingEnabled, 1);
}

}  // namespace
