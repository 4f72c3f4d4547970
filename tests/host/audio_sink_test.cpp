// The headless host's audio sink: queued blocks play in order as the
// virtual clock passes, at the rate the device was opened with; a dry queue
// plays silence; what played can be read back.
#include <gtest/gtest.h>

#include <vector>

#include "host/headless.h"

namespace {

class AudioSinkTest : public testing::Test {
protected:
    void SetUp() override {
        HlReset();
        HlAudioCapture(1);
    }
    void TearDown() override { HostAudioClose(); }
    static std::vector<int16_t> Captured() {
        uint32_t bytes = 0;
        const uint8_t* data = HlAudioCaptured(&bytes);
        std::vector<int16_t> out;
        for (uint32_t i = 0; i + 1 < bytes; i += 2) out.push_back(int16_t(data[i] | (data[i + 1] << 8)));
        return out;
    }
};

TEST_F(AudioSinkTest, TheDeviceOffersSixteenBitStereoOrNothing) {
    int channels = 0, bytes = 0;
    EXPECT_EQ(1, HostAudioCaps(&channels, &bytes));
    EXPECT_EQ(2, channels);
    EXPECT_EQ(2, bytes);
    HlSetAudioDevice(1, 0);
    EXPECT_EQ(1, HostAudioCaps(&channels, &bytes));
    EXPECT_EQ(1, channels);
    EXPECT_EQ(0, bytes);
    HlSetAudioDevice(0, 0);
    EXPECT_EQ(0, HostAudioCaps(&channels, &bytes));
    EXPECT_EQ(-1, HostAudioOpen(22050, 2, 2));
    EXPECT_EQ(-1, HostAudioQueue(&channels, 4));
    HlReset();
    EXPECT_EQ(1, HostAudioCaps(&channels, &bytes));
}

TEST_F(AudioSinkTest, OpenRefusesWhatItCannotPlay) {
    EXPECT_EQ(-1, HostAudioOpen(0, 2, 2));
    EXPECT_EQ(-1, HostAudioOpen(22050, 3, 2));
    EXPECT_EQ(-1, HostAudioOpen(22050, 2, 4));
    EXPECT_EQ(0, HostAudioOpen(22050, 2, 2));
    EXPECT_EQ(-1, HostAudioOpen(22050, 2, 2));   // already open
    EXPECT_EQ(1, HlAudio().opens);
}

TEST_F(AudioSinkTest, BlocksPlayInOrderAsTheClockPassesThenSilence) {
    ASSERT_EQ(0, HostAudioOpen(1000, 1, 2));   // a frame a millisecond
    std::vector<int16_t> a(10, 100), b(10, 200);
    HostAudioQueue(a.data(), 20);
    HostAudioQueue(b.data(), 20);
    EXPECT_EQ(0u, HostAudioDoneCount());
    HlAdvance(9);
    EXPECT_EQ(0u, HostAudioDoneCount());
    b[9] = 222;   // still unplayed: the sink reads blocks as it plays them
    HlAdvance(1);
    EXPECT_EQ(1u, HostAudioDoneCount());
    HlAdvance(15);
    EXPECT_EQ(2u, HostAudioDoneCount());
    const std::vector<int16_t> heard = Captured();
    ASSERT_EQ(25u, heard.size());
    EXPECT_EQ(100, heard[0]);
    EXPECT_EQ(100, heard[9]);
    EXPECT_EQ(200, heard[10]);
    EXPECT_EQ(222, heard[19]);
    EXPECT_EQ(0, heard[20]);   // the queue ran dry
    const HlAudioState s = HlAudio();
    EXPECT_EQ(25u, s.framesPlayed);
    EXPECT_EQ(5u, s.silentFrames);
    EXPECT_EQ(0u, s.queued);
}

TEST_F(AudioSinkTest, EightBitSilenceIsTheMiddleLevelAndCloseForgetsTheQueue) {
    ASSERT_EQ(0, HostAudioOpen(2000, 2, 1));
    std::vector<uint8_t> block(40, 7);
    HostAudioQueue(block.data(), 40);
    HlAdvance(20);   // 40 frames: the 20 of the block, then 20 of silence
    uint32_t bytes = 0;
    const uint8_t* heard = HlAudioCaptured(&bytes);
    ASSERT_EQ(80u, bytes);
    EXPECT_EQ(7, heard[39]);
    EXPECT_EQ(128, heard[40]);
    HostAudioQueue(block.data(), 40);
    HostAudioClose();
    EXPECT_EQ(0u, HlAudio().queued);
    EXPECT_EQ(1u, HostAudioDoneCount());   // the closed block was never played
    HlAdvance(100);
    HlAudioCaptured(&bytes);
    EXPECT_EQ(80u, bytes);   // nothing plays while closed
}

TEST_F(AudioSinkTest, CaptureOnlyWhileAskedAndAClockSetBackPlaysNothing) {
    HlAudioCapture(0);
    ASSERT_EQ(0, HostAudioOpen(1000, 1, 2));
    HlAdvance(10);
    uint32_t bytes = 1;
    EXPECT_EQ(nullptr, HlAudioCaptured(&bytes));
    EXPECT_EQ(0u, bytes);
    HlAudioCapture(1);
    HlSetTime(HlTime() - 5);
    HlAdvance(3);
    HlAudioCaptured(&bytes);
    EXPECT_EQ(0u, bytes);
    HlAdvance(4);
    HlAudioCaptured(&bytes);
    EXPECT_EQ(8u, bytes);   // the four frames since the clock stood at 8
}

}  // namespace
