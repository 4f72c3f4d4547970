// Running another program and waiting for it: its status comes back, the
// words reach it as given, and one that cannot start gives -1 at once.
#include <gtest/gtest.h>

#include <vector>

#include "host/headless.h"

namespace {

TEST(HostRunProgram, ReturnsTheStatusOrMinusOne) {
    HlReset();
    const struct {
        const char* path;
        std::vector<const char*> argv;
        int status;
    } cases[] = {
        {"C:\\bin\\sh", {"sh", "-c", "exit 3"}, 3},
        {"/bin/sh", {"sh", "-c", "exit $#", "zero", "one", "two"}, 2},
        {"C:\\no\\such\\program", {"program"}, -1},
        {"C:\\tmp", {"tmp"}, -1},   // a directory
        {"Q:\\sh", {"sh"}, -1},     // a drive that is not mapped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<const char*> argv = c.argv;
        argv.push_back(nullptr);
        EXPECT_EQ(HostRunProgram(c.path, argv.data()), c.status);
    }
    const char* none[] = {nullptr};
    EXPECT_EQ(HostRunProgram("/bin/sh", none), -1);
}

// A native absolute path runs the program it names even when no drive
// holds it (C: mapped elsewhere): a program's own folder need not be a
// drive anyone can reach.
TEST(HostRunProgram, ANativePathNeedsNoDrive) {
    HlReset();
    HostMapDrive('C', "/tmp");
    const char* argv[] = {"sh", "-c", "exit 4", nullptr};
    EXPECT_EQ(HostRunProgram("/bin/sh", argv), 4);
    EXPECT_EQ(HostRunProgram("C:\\bin\\sh", argv), -1) << "C: is /tmp now";
    HlReset();
}

}  // namespace
