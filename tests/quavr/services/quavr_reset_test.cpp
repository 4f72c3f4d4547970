// QuavrReset puts the sound engine's and the sound services' records back to
// their start: each record on the list is scribbled over and found again as
// QuavrReset left it the first time and as the process held it before any
// test ran (a platform started twice starts its sound as a fresh one). A
// record whose reset does not cover it keeps the scribble. Every record the
// library's sources reset is on the list, and every file-level variable is
// on it or says at its declaration why not.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "quavr/quavr_reset.h"
#include "quavr/engine/commands.h"
#include "quavr/sound_services.h"
#include "tests/quavr/services/sound_fixture.h"
#include "tests/reset_records.h"

namespace {

std::vector<std::vector<unsigned char>> Snapshot() {
    std::vector<std::vector<unsigned char>> out;
    for (int i = 0; i < QuavrModuleResetCount; ++i) {
        const unsigned char* b = static_cast<const unsigned char*>(QuavrModuleResets[i].state);
        out.emplace_back(b, b + QuavrModuleResets[i].size);
    }
    return out;
}
const std::vector<std::vector<unsigned char>> AtProcessStart = Snapshot();

TEST(QuavrResetTest, EveryRecordOnTheListComesBackToItsStart) {
    QuavrReset();
    const std::vector<std::vector<unsigned char>> start = Snapshot();
    for (int i = 0; i < QuavrModuleResetCount; ++i) std::memset(QuavrModuleResets[i].state, 0xA5, QuavrModuleResets[i].size);
    QuavrReset();
    for (int i = 0; i < QuavrModuleResetCount; ++i) {
        const QuavrModuleReset& m = QuavrModuleResets[i];
        EXPECT_EQ(0, std::memcmp(start[size_t(i)].data(), m.state, m.size))
            << m.module << " keeps a value QuavrReset did not put back";
        EXPECT_EQ(0, std::memcmp(AtProcessStart[size_t(i)].data(), m.state, m.size))
            << m.module << " comes back to other values than a fresh process holds";
    }
}

// The services' start runs the list: what an earlier run in the process
// left behind (a count of engine work under way, which the engine's own stop
// keeps) is gone once the platform's sound starts again.
class QuavrStartTest : public SoundServicesTest {};

TEST_F(QuavrStartTest, TheSoundServicesStartFromTheList) {
    Start();
    SoShutdown();
    Commands.workDepth = 3;
    SoundServices.currentSlot = 9;
    Start();
    EXPECT_EQ(Commands.workDepth, 0);
    EXPECT_EQ(SoundServices.currentSlot, 0);
}

TEST(QuavrResetTest, EveryRecordItsSourcesResetIsOnTheList) {
    std::set<std::string> listed;
    for (int i = 0; i < QuavrModuleResetCount; ++i) listed.insert(QuavrModuleResets[i].record);
    std::set<std::string> reset = RecordsResetIn("quavr");
    const std::set<std::string> assigned = RecordsAssignedFreshIn("quavr");
    EXPECT_FALSE(assigned.empty());
    reset.insert(assigned.begin(), assigned.end());
    for (const std::string& name : reset) EXPECT_EQ(listed.count(name), 1u) << name << " is reset but not on the list";
}

TEST(QuavrResetTest, EveryFileLevelVariableIsOnTheListOrSaysWhyNot) {
    std::set<std::string> listed;
    for (int i = 0; i < QuavrModuleResetCount; ++i) listed.insert(QuavrModuleResets[i].record);
    // The DOS game's sound services keep their own list (quavr/dos).
    const std::vector<DeclaredState> declared = FileLevelVariables("quavr", {"dos"}, "Off the sound services' reset list");
    // The scan sees the engine's records and the services' (a guard against
    // a scan that finds nothing).
    ASSERT_GT(declared.size(), 20u);
    std::set<std::string> names;
    for (const DeclaredState& d : declared) names.insert(d.name);
    EXPECT_TRUE(names.count("Mixer") && names.count("SoundSlots") && names.count("QvHostEntry"));
    for (const std::string& missing : DeclaredButNotListed(listed, declared)) {
        ADD_FAILURE() << missing << " is neither on the sound's list nor kept off with a reason";
    }
}

}  // namespace
