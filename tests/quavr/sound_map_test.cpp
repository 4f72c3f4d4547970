// Sound images: map checks, event order, markers, jumps and their hooks.
#include <string>
#include <vector>

#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/tracks.h"
#include "tests/quavr/engine_harness.h"

namespace {

// Puts the engine on an 8-bit mono driver, so that each output byte is one frame and a region
// filled with a single byte value can be told apart by that value.
class SoundMaps : public EngineTest {
protected:
    void SetUp() override {
        // 8-bit mono output: every output byte tells which region played.
        TestDriver.outWordSize = 8;
        TestDriver.outChannelCount = 1;
        ASSERT_EQ(48, engine.Init());
    }
    // Returns the engine's answer to the start command: 0 when the sound starts, -1 when the image
    // is refused.
    int32_t Start(const Bytes& image) {
        engine.sounds[1] = image;
        return engine.Command(QvOpcodeStartSound, 1, 10);
    }
    // The Playing parameter reads 2 while the sound plays; other tests see -1 once it has ended.
    bool Playing() { return engine.Command(QvOpcodeGetParam, 1, QvParamPlaying) == 2; }

    // The output of n blocks as runs: "A1000 B3000" for a region of value
    // 'A' then one of value 'B'; silence ends the runs.
    std::string Runs(int32_t blocks) {
        // The written blocks are cleared first, so the runs cover only the blocks from this call.
        TestDriver.written.clear();
        engine.Interrupt(blocks);
        return RunsSoFar();
    }
    std::string RunsSoFar() {
        std::string runs;
        // 128 is the zero level of 8-bit output. The first silent byte ends the scan, so nothing
        // that comes after silence is counted.
        const int32_t silence = 128;
        char label = 0;
        int32_t count = 0;
        auto flush = [&] {
            // Appends the current label and its count, separated from the previous run by a space;
            // a zero count adds nothing.
            if (count) runs += (runs.empty() ? "" : " ") + std::string(1, label) + std::to_string(count);
            count = 0;
        };
        for (const auto& block : TestDriver.written)
            for (uint8_t sample : block) {
                // '?' marks any byte that is neither region's expected output, so a mixing change
                // shows up in the string.
                char now = sample == silence ? '-' : sample == ValueOf('A') ? 'A' : sample == ValueOf('B') ? 'B' : '?';
                if (now == '-') {
                    flush();
                    return runs;
                }
                if (now != label) flush();
                label = now;
                count++;
            }
        flush();
        return runs;
    }
    // What one full-volume 8-bit sample of the region's value becomes.
    int32_t ValueOf(char region) {
        // Works through the output curve for each region. For 'A', i = 16 x (30 - 128) = -1568, so
        // j = 1567, 3184144 / 27345 = 116, (116 + 1) / 2 = 58, and the result is 127 - 58 = 69.
        // For 'B', i = 1632, 3316224 / 27800 = 119, and the result is 60 + 128 = 188.
        int32_t i = 16 * ((region == 'A' ? 30 : 230) - 128);   // level 127 x 16 x (x - 128) / 127
        int32_t c = 8;
        if (i >= 0) return (254 * c * i / (2047 * c + (c - 1) * i) + 1) / 2 + 128;
        int32_t j = -1 - i;
        return 127 - (254 * c * j / (2047 * c + (c - 1) * j) + 1) / 2;
    }
    // Region A is 1000 bytes of 30 and region B is 3000 bytes of 230, so their lengths show up
    // directly in the runs.
    static Bytes RegionA(size_t n = 1000) { return Bytes(n, 30); }
    static Bytes RegionB(size_t n = 3000) { return Bytes(n, 230); }
};

TEST_F(SoundMaps, TheMapMayHoldUpTo4088Bytes) {
    struct Case {
        uint32_t n;
        int32_t result;
    } cases[] = {{4088, 0}, {4089, -1}};
    for (const Case& c : cases) {
        QvrsBuilder b;
        // Pads the map so that it comes to exactly n bytes, as the assert below confirms, placing
        // the cases on either side of the 4088 limit.
        b.Format(8, 22050, 1).PadMapTo(c.n - 16 - 12).Region(RegionA()).Stop();
        ASSERT_EQ(c.n, b.MapBytes());
        engine.ClearTexts();
        EXPECT_EQ(c.result, Start(b.Build())) << c.n;
        // The size error is printed only when the start is refused.
        EXPECT_EQ(c.result != 0, engine.Printed("ERR: MAP TOO BIG")) << c.n;
        engine.Command(QvOpcodeStopAllSounds);
    }
}

TEST_F(SoundMaps, TheMapMustBeginWithTheFormatOfTheAudioThatFollows) {
    EXPECT_EQ(-1, Start(QvrsBuilder().Region(RegionA()).Format(8, 22050, 1).Stop().Build()));
    EXPECT_TRUE(engine.Printed("ERR: expected 'FRMT' at start of map"));
    engine.ClearTexts();
    // Audio bytes placed ahead of the format event break the rule that the audio comes after the
    // map.
    EXPECT_EQ(-1, Start(QvrsBuilder().Audio(Bytes(4, 128)).Format(8, 22050, 1).Region(RegionA()).Stop().Build()));
    EXPECT_TRUE(engine.Printed("ERR: GetMap() expected data to follow map"));
}

TEST_F(SoundMaps, FormatsTheEngineCannotPlayAreRefused) {
    struct Case {
        uint32_t bits, rate, channels;
        int32_t result;
    } cases[] = {{8, 22050, 1, 0},  {12, 11025, 2, 0}, {16, 48000, 2, 0}, {7, 22050, 1, -1}, {24, 22050, 1, -1},
                 {0, 22050, 1, -1}, {8, 0, 1, -1},     {8, 48001, 1, -1}, {8, 22050, 0, -1}, {8, 22050, 3, -1}};
    for (const Case& c : cases) {
        engine.Command(QvOpcodeStopAllSounds);
        EXPECT_EQ(c.result, Start(QvrsBuilder().Format(c.bits, c.rate, c.channels).Region(RegionA(1200)).Stop().Build()))
            << c.bits << " bits " << c.rate << " Hz " << c.channels << " channels";
    }
}

TEST_F(SoundMaps, AMapThatLiesAboutItsSizesIsRefusedWithoutReadingPastIt) {
    const Bytes good = QvrsBuilder().Format(8, 22050, 1).Text("cue").Region(RegionA()).Stop().Build();
    // n is the map's size in the good image, which is the word at offset 12 that two of the cases
    // set to n + 4 and n - 12.
    const uint32_t n = 28 + 16 + 16 + 12;
    struct Case {
        const char* what;
        size_t at;   // byte to patch; words are big-endian
        uint32_t word;
        bool isByte;
    } cases[] = {
        {"N past the image", 12, 5000, false},
        {"N larger than the events", 12, n + 4, false},
        {"N smaller than the events", 12, n - 12, false},
        {"an event size past the map", 16 + 28 + 4, 400, false},
        {"an event size below its fields", 16 + 28 + 16 + 4, 4, false},
        {"a marker without its NUL", 16 + 28 + 15, 'x', true},
        {"a region past the audio", 16 + 28 + 16 + 12, 1001, false},
        {"not QVRS", 0, 0x51565253 + 1, false},
        {"no MAP tag", 8, 0x4D415020 + 1, false},
    };
    for (const Case& c : cases) {
        Bytes image = good;
        if (c.isByte)
            image[c.at] = static_cast<uint8_t>(c.word);
        else
            SetBigEndian32(image, c.at, c.word);
        engine.Command(QvOpcodeStopAllSounds);
        EXPECT_EQ(-1, Start(image)) << c.what;
        EXPECT_FALSE(Playing()) << c.what;
    }
    // The unpatched image still starts, which shows that each refusal above came from its own
    // patch.
    EXPECT_EQ(0, Start(good));
    // An image cut short of its map.
    Bytes cut(good.begin(), good.begin() + 40);
    engine.Command(QvOpcodeStopAllSounds);
    EXPECT_EQ(-1, Start(cut));
}

TEST_F(SoundMaps, AMissingEventEndsTheSoundWhereItIsNeeded) {
    ASSERT_EQ(0, Start(QvrsBuilder().Format(8, 22050, 1).Region(RegionA()).Build()));
    // Region A plays out in full; the sound ends only when the event that should follow it is
    // looked for.
    EXPECT_EQ("A1000", Runs(3));
    EXPECT_TRUE(engine.Printed("ERR: GetNextMapEvent() couldn't find event at offset"));
    EXPECT_FALSE(Playing());
}

TEST_F(SoundMaps, AStopEventEndsTheSound) {
    ASSERT_EQ(0, Start(QvrsBuilder().Format(8, 22050, 1).Region(RegionA()).Region(RegionB()).Stop().Build()));
    // Six blocks, 6144 frames, are more than the 4000 frames of the two regions, so the output
    // goes silent after B.
    EXPECT_EQ("A1000 B3000", Runs(6));
    EXPECT_FALSE(Playing());
    // Stopping a sound that has already ended answers -1.
    EXPECT_EQ(-1, engine.Command(QvOpcodeStopSound, 1));
}

// Records the markers that reach host routine 30 and what had played then.
std::vector<std::string> Markers;
// Holds track 0's audioRemaining at each marker: a 0 there means A had finished and B had not
// begun.
std::vector<uint32_t> PlayedWhenMarked;

TEST_F(SoundMaps, MarkersAtARegionFireInMapOrderBeforeItPlays) {
    Markers.clear();
    PlayedWhenMarked.clear();
    QvSetHostRoutine(30, [](const char* marker, const QvWord*) {
        Markers.push_back(marker);
        PlayedWhenMarked.push_back(Tracks.tracks[0].dp->audioRemaining);
    });
    engine.sounds[1] = QvrsBuilder().Format(8, 22050, 1).Region(RegionA()).Text("two").Text("one").Region(RegionB()).Stop().Build();
    // The triggers are set before the sound starts, in the opposite order to the map, so the order
    // in which they fire comes from the map alone.
    EXPECT_EQ(0, QvCommand(QvOpcodeSetTrigger, 1, reinterpret_cast<QvWord>("one"), 30));
    EXPECT_EQ(0, QvCommand(QvOpcodeSetTrigger, 1, reinterpret_cast<QvWord>("two"), 30));
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 1, 10));
    EXPECT_TRUE(Markers.empty());
    engine.Interrupt();   // 1024 frames: region A ends, the markers fire, B begins
    EXPECT_EQ((std::vector<std::string>{"two", "one"}), Markers);
    EXPECT_EQ((std::vector<uint32_t>{0, 0}), PlayedWhenMarked);   // region B had not begun
}

TEST_F(SoundMaps, JumpHooks) {
    struct Case {
        uint32_t hookId;
        int32_t hookSet;   // set before the jump is reached; -1 none
        const char* runs;
        int32_t hookAfter;
    } cases[] = {
        {0, 128, "A1000 B3000", 0},     // left once; the hook reads 0 again
        {3, -1, "A1000 B3000", 0},      // id 3 is taken only with hook 3
        {3, 3, "A2000 B3000", 0},       // taken once
        {3, 128, "A1000 B3000", 128},   // another value stays
        {5, 3, "A1000 B3000", 3},
    };
    // A2000 means A played twice because the jump was taken. Id 3 is taken only when the hook
    // reads 3, and the hook then goes back to 0. Id 0 is left when the hook is 128, and that also
    // resets it. Any other pairing skips the jump and leaves the hook as it was.
    for (const Case& c : cases) {
        engine.Command(QvOpcodeStopAllSounds);
        ASSERT_EQ(0, Start(QvrsBuilder().Format(8, 22050, 1).Region(RegionA()).Jump(0, c.hookId, 0).Region(RegionB()).Stop().Build()));
        if (c.hookSet >= 0) {
            ASSERT_EQ(0, engine.Command(QvOpcodeSetHook, 1, c.hookSet));
        }
        TestDriver.written.clear();
        engine.Interrupt(2);   // 2048 frames: past every jump taken or skipped
        EXPECT_EQ(c.hookAfter, engine.Command(QvOpcodeGetHook, 1)) << c.hookId << " " << c.hookSet;
        // Six more blocks; since the blocks were cleared before the first run, RunsSoFar counts
        // all eight.
        engine.Interrupt(6);
        EXPECT_EQ(c.runs, RunsSoFar()) << c.hookId << " " << c.hookSet;
    }
}

TEST_F(SoundMaps, AHookZeroJumpLoopsUntilTheHookIs128) {
    ASSERT_EQ(0, Start(QvrsBuilder().Format(8, 22050, 1).Region(RegionA()).Jump(0, 0, 0).Region(RegionB()).Stop().Build()));
    // 5120 frames are five full passes of A plus 120 frames; after the hook becomes 128, the 880
    // frames left of that pass play, then all of B.
    EXPECT_EQ("A5120", Runs(5));   // seamless across the jump
    ASSERT_EQ(0, engine.Command(QvOpcodeSetHook, 1, 128));
    EXPECT_EQ("A880 B3000", Runs(6));
    EXPECT_FALSE(Playing());
}

TEST_F(SoundMaps, AJumpToItselfEndsTheSoundInsteadOfSpinning) {
    // A jump to its own offset meets no region, so the jump limit ends the sound. A jump placed
    // before any region is refused at start for the same reason.
    ASSERT_EQ(0, Start(QvrsBuilder().Format(8, 22050, 1).Region(RegionA()).Jump(1000, 0, 0).Build()));
    EXPECT_EQ("A1000", Runs(2));
    EXPECT_TRUE(engine.Printed("more than 64 jumps without a region"));
    EXPECT_FALSE(Playing());
    engine.ClearTexts();
    EXPECT_EQ(-1, Start(QvrsBuilder().Format(8, 22050, 1).Jump(0, 0, 0).Region(RegionA()).Build()));
    EXPECT_TRUE(engine.Printed("more than 64 jumps without a region"));
}

TEST_F(SoundMaps, AnImageThatShrinksUnderAPlayingSoundEndsIt) {
    ASSERT_EQ(0, Start(QvrsBuilder().Format(8, 22050, 1).Region(RegionA(5000)).Stop().Build()));
    engine.Interrupt();
    // After 1024 frames have played, cutting 3000 bytes leaves the rest of the 5000-byte region
    // running past the end of the image.
    engine.sounds[1].resize(engine.sounds[1].size() - 3000);
    engine.Interrupt(3);
    EXPECT_TRUE(engine.Printed("runs past the audio"));
    EXPECT_FALSE(Playing());
}

TEST_F(SoundMaps, ARegionOfIncompleteFramesEndsTheSound) {
    // A 16-bit stereo frame takes 4 bytes, so a 3-byte region holds no complete frame.
    ASSERT_EQ(0, Start(QvrsBuilder().Format(16, 22050, 2).Region(Bytes(3, 0)).Stop().Build()));
    engine.Interrupt();
    EXPECT_TRUE(engine.Printed("ERR:region ends with incomplete frame"));
    EXPECT_FALSE(Playing());
}

}  // namespace
