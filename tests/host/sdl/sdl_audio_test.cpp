// The SDL host's audio device over SDL's dummy driver (there is no sound
// card under Xvfb): queued blocks are pulled by SDL's audio thread in order,
// the done count follows them, and closing forgets the rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "host/sdl/sdl_host.h"

namespace {

// Waits (bounded) until the device has played `count` blocks.
bool WaitDone(uint32_t count) {
    for (int i = 0; i < 1000 && HostAudioDoneCount() < count; i++) SDL_Delay(10);
    return HostAudioDoneCount() >= count;
}

TEST(SdlAudio, TheDevicePlaysQueuedBlocksInOrder) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int channels = 0, bytes = 0;
    ASSERT_EQ(1, HostAudioCaps(&channels, &bytes)) << SDL_GetError();
    EXPECT_EQ(2, channels);
    EXPECT_EQ(2, bytes);
    EXPECT_EQ(-1, HostAudioOpen(22050, 3, 2));
    ASSERT_EQ(0, HostAudioOpen(22050, 2, 2)) << SDL_GetError();
    EXPECT_EQ(-1, HostAudioOpen(22050, 2, 2));   // one device
    std::vector<int16_t> blocks(3 * 1024 * 2, 500);
    for (int i = 0; i < 3; i++) EXPECT_EQ(0, HostAudioQueue(blocks.data() + i * 2048, 4096));
    EXPECT_TRUE(WaitDone(3));
    EXPECT_EQ(3u, HostAudioDoneCount());   // nothing counted twice
    EXPECT_EQ(0, HostAudioQueue(blocks.data(), 4096));
    HostAudioClose();
    EXPECT_EQ(-1, HostAudioQueue(blocks.data(), 4096));
    ASSERT_EQ(0, HostAudioOpen(22050, 1, 1));   // opens again, 8-bit mono
    EXPECT_EQ(0u, HostAudioDoneCount());
    HostAudioClose();
}

}  // namespace
