// The sound device: blocks taken from the PC's memory when queued, played
// in order through the host's audio, or into a silent sink that finishes
// them as the clock passes.
#include <cstring>
#include <vector>

#include "tests/dospc/pc_fixture.h"

namespace {

class PcSound : public PcTest {};

TEST_F(PcSound, QueuedBlocksArePlayedAsTheyWereWhenQueued) {
    HlAudioCapture(1);
    int channels = 0, bits = 0;
    PcSoundCaps(&channels, &bits);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(bits, 16);
    ASSERT_EQ(PcSoundOpen(22050, 1, 16), 0);
    EXPECT_EQ(PcSoundOpen(22050, 1, 16), -1);   // already open
    const uint32_t block = PcExtendedAlloc(2048);
    int16_t* samples = reinterpret_cast<int16_t*>(PcPointer(block, 2048));
    for (int i = 0; i < 1024; i++) samples[i] = int16_t(i * 3 - 1000);
    ASSERT_EQ(PcSoundQueue(block, 2048), 0);
    std::memset(samples, 0x55, 2048);   // the device took its copy at the queue
    ASSERT_EQ(PcSoundQueue(block, 2048), 0);
    EXPECT_EQ(PcSoundDone(), 0u);
    HlAdvance(50);
    EXPECT_EQ(PcSoundDone(), 1u);
    HlAdvance(50);
    EXPECT_EQ(PcSoundDone(), 2u);
    uint32_t bytes = 0;
    const uint8_t* played = HlAudioCaptured(&bytes);
    ASSERT_GE(bytes, 4096u);
    const int16_t* first = reinterpret_cast<const int16_t*>(played);
    for (int i = 0; i < 1024; i++) ASSERT_EQ(first[i], int16_t(i * 3 - 1000)) << i;
    EXPECT_EQ(first[1024], 0x5555);
    EXPECT_EQ(HlAudio().rate, 22050);
    EXPECT_EQ(HlAudio().channels, 1);
    PcSoundClose();
    EXPECT_FALSE(HlAudio().open);
}

TEST_F(PcSound, BadBlocksAreRefused) {
    ASSERT_EQ(PcSoundOpen(22050, 2, 8), 0);
    const uint32_t block = PcExtendedAlloc(64);
    EXPECT_EQ(PcSoundQueue(block, 3), -1);               // not whole frames
    EXPECT_EQ(PcSoundQueue(block, 0), -1);
    EXPECT_EQ(PcSoundQueue(0xFFFFFF00u, 64), -1);        // not memory
    for (int i = 0; i < 32; i++) EXPECT_EQ(PcSoundQueue(block, 64), 0) << i;
    EXPECT_EQ(PcSoundQueue(block, 64), -1);              // 32 waiting
    PcSoundClose();
    EXPECT_EQ(PcSoundQueue(block, 64), -1);
    EXPECT_EQ(PcSoundOpen(22050, 3, 8), -1);
    EXPECT_EQ(PcSoundOpen(22050, 2, 12), -1);
    EXPECT_EQ(PcSoundOpen(0, 2, 8), -1);
}

TEST_F(PcSound, WithoutAHostDeviceTheSinkFinishesBlocksOnTheClock) {
    HlSetAudioDevice(0, 0);
    ASSERT_EQ(PcSoundOpen(22050, 2, 16), 0);
    EXPECT_TRUE(PcSoundIsOpen());
    const uint32_t block = PcExtendedAlloc(2205 * 4);   // 100 ms
    ASSERT_EQ(PcSoundQueue(block, 2205 * 4), 0);
    ASSERT_EQ(PcSoundQueue(block, 2205 * 4), 0);
    HlAdvance(99);
    EXPECT_EQ(PcSoundDone(), 0u);
    HlAdvance(1);
    EXPECT_EQ(PcSoundDone(), 1u);
    HlAdvance(100);
    EXPECT_EQ(PcSoundDone(), 2u);
    HlAdvance(500);   // a dry queue: the next block starts when queued
    ASSERT_EQ(PcSoundQueue(block, 2205 * 4), 0);
    EXPECT_EQ(PcSoundDone(), 2u);
    HlAdvance(100);
    EXPECT_EQ(PcSoundDone(), 3u);
    PcReset();
    EXPECT_FALSE(PcSoundIsOpen());
}

}  // namespace
