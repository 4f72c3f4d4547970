// The wave-out driver over the headless audio sink: refusal before the
// libraries are configured, the formats it asks for, the silence it queues,
// the feed's alternation and the order in which it hands out its ring.
#include "platform/sound/wave_out.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/headless.h"

namespace {

int32_t Ready = 1;
int32_t LibraryReady() { return Ready; }

class WaveOutTest : public testing::Test {
protected:
    void SetUp() override {
        HlReset();
        Ready = 1;
        WaveOutLibraryReady = LibraryReady;
        HlAudioCapture(1);
    }
    void TearDown() override {
        WaveDriverClose();
        WaveOutLibraryReady = nullptr;
    }
    // One call of the feed as the slice makes it first (with a rate word).
    struct Fed {
        void* block = nullptr;
        int32_t frames = -1, rate = 0;
    };
    static Fed Feed() {
        Fed f;
        WaveDriverFeed(&f.block, &f.frames, &f.rate);
        return f;
    }
    // The slice's second call, after the block was written.
    static void FeedAfterWrite() {
        void* block = nullptr;
        int32_t frames = 0;
        WaveDriverFeed(&block, &frames, nullptr);
    }
    static uint8_t* Block(int i) { return WaveOut.outBuf + size_t(i) * 1024 * 4; }
    WaveOutConfig config{};
};

TEST_F(WaveOutTest, RefusesBeforeTheLibrariesAreConfigured) {
    Ready = 0;
    EXPECT_EQ(-1, WaveDriverOpen(nullptr, 22050, &config));
    WaveOutLibraryReady = nullptr;
    EXPECT_EQ(-1, WaveDriverOpen(nullptr, 22050, &config));
    EXPECT_EQ(0, HlAudio().opens);
}

TEST_F(WaveOutTest, OpensWithTheDevicesFormatAndQueuesEightSilentBlocks) {
    const struct {
        int channels, bytes;
        int32_t wordSize, outChannels, zero;
    } cases[] = {
        {2, 2, 16, 2, 0}, {1, 2, 16, 1, 0}, {2, 1, 8, 2, 128},
        {2, 0, 16, 2, 0},   // no width reported: 16-bit
    };
    for (const auto& c : cases) {
        HlReset();
        HlSetAudioDevice(c.channels, c.bytes);
        HlAudioCapture(1);
        ASSERT_EQ(0, WaveDriverOpen(nullptr, 22050, &config)) << c.channels << " " << c.bytes;
        EXPECT_EQ(c.wordSize, config.outWordSize);
        EXPECT_EQ(c.outChannels, config.outChannelCount);
        EXPECT_EQ(2 * 1024 * c.outChannels, config.mixBufSize);
        EXPECT_EQ(0, config.stereoReverseFlag);
        EXPECT_EQ(WaveOut.mixBuf, config.mixBuf);
        EXPECT_EQ(c.zero, WaveOut.zeroLevel);
        HlAudioState audio = HlAudio();
        EXPECT_EQ(22050, audio.rate);
        EXPECT_EQ(8u, audio.queued);
        // The whole queue plays as silence at the zero level.
        HlAdvance(400);
        uint32_t bytes = 0;
        const uint8_t* played = HlAudioCaptured(&bytes);
        ASSERT_GT(bytes, 0u);
        for (uint32_t i = 0; i < bytes; i++) ASSERT_EQ(c.zero, played[i]);
        WaveDriverClose();
        EXPECT_EQ(0, HlAudio().open);
    }
}

TEST_F(WaveOutTest, NoDeviceFailsTheOpen) {
    HlSetAudioDevice(0, 0);
    EXPECT_EQ(-1, WaveDriverOpen(nullptr, 22050, &config));
    EXPECT_EQ(nullptr, WaveOut.outBuf);
    Fed f = Feed();
    EXPECT_EQ(-1, f.frames);   // a closed driver touches nothing
}

TEST_F(WaveOutTest, EverySecondCallIsIdleAndBlocksComeAsTheDeviceFinishesThem) {
    ASSERT_EQ(0, WaveDriverOpen(nullptr, 22050, &config));
    // Nothing played yet: the active call finds no block, and the next
    // slice's call is the idle one.
    Fed f = Feed();
    EXPECT_EQ(0, f.frames);
    HlAdvance(47);   // 1036 frames: block 0 is done
    f = Feed();
    EXPECT_EQ(-1, f.frames);   // idle: untouched
    f = Feed();
    EXPECT_EQ(1024, f.frames);
    EXPECT_EQ(22050, f.rate);
    EXPECT_EQ(Block(0), f.block);
    FeedAfterWrite();
    f = Feed();
    EXPECT_EQ(0, f.frames);   // block 1 still plays
    FeedAfterWrite();         // the slice that found nothing: the next call is idle
    // The ring in order, 0 again after 7.
    std::vector<int> order;
    for (int i = 0; i < 10; i++) {
        HlAdvance(47);
        f = Feed();
        if (f.frames == 1024) {
            order.push_back(int((static_cast<uint8_t*>(f.block) - WaveOut.outBuf) / (1024 * 4)));
            FeedAfterWrite();
        } else {
            f = Feed();
            ASSERT_EQ(1024, f.frames);
            order.push_back(int((static_cast<uint8_t*>(f.block) - WaveOut.outBuf) / (1024 * 4)));
            FeedAfterWrite();
        }
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1, 2}), order);
}

TEST_F(WaveOutTest, AHandedOutBlockPlaysAfterTheSevenBeforeIt) {
    ASSERT_EQ(0, WaveDriverOpen(nullptr, 22050, &config));
    HlAdvance(47);
    Fed f = Feed();
    ASSERT_EQ(1024, f.frames);
    int16_t* samples = static_cast<int16_t*>(f.block);
    for (int i = 0; i < 1024 * 2; i++) samples[i] = 1000;
    FeedAfterWrite();
    HlAdvance(47 * 8);
    uint32_t bytes = 0;
    const uint8_t* played = HlAudioCaptured(&bytes);
    const size_t frames = bytes / 4;
    ASSERT_GE(frames, 9u * 1024);
    auto sampleAt = [&](size_t frame) { return int16_t(played[frame * 4] | (played[frame * 4 + 1] << 8)); };
    EXPECT_EQ(0, sampleAt(8 * 1024 - 1));   // the first eight blocks: silence
    EXPECT_EQ(1000, sampleAt(8 * 1024));    // then the block written
    EXPECT_EQ(1000, sampleAt(9 * 1024 - 1));
}

TEST_F(WaveOutTest, CloseStopsTheDeviceAndFreesTheBlocks) {
    ASSERT_EQ(0, WaveDriverOpen(nullptr, 22050, &config));
    WaveDriverClose();
    EXPECT_EQ(nullptr, WaveOut.outBuf);
    EXPECT_EQ(nullptr, WaveOut.headers);
    EXPECT_EQ(0, HlAudio().open);
    EXPECT_EQ(0u, HlAudio().queued);
    Fed f = Feed();
    EXPECT_EQ(-1, f.frames);
    ASSERT_EQ(0, WaveDriverOpen(nullptr, 22050, &config));   // opens again
    EXPECT_EQ(2, HlAudio().opens);
}

}  // namespace
