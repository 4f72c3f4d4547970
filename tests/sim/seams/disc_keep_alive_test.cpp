#include <gtest/gtest.h>

#include "host/headless.h"
#include "sim/seams/disc_keep_alive.h"

namespace {

// The keep-alive's outcome is ignored: without any resource file it still
// returns, never through the platform's fatal box.
TEST(DiscKeepAlive, NeverEndsTheProgram) {
    HlReset();
    int status = 0;
    int exited = HlRunTrapped([](void*) { DiscKeepAliveRead(); }, nullptr, &status);
    EXPECT_EQ(exited, 0);
    EXPECT_EQ(HlBoxCount(), 0);
}

}  // namespace
