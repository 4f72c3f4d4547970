// ViewReset puts the view's state back to its start: each state record on
// its own list is scribbled over and found again as ViewReset left it the
// first time, and as the process held it before any test ran (a game
// started twice sees what a fresh start sees). A record whose reset does
// not cover it keeps the scribble. Every file-level variable of the view's
// sources is on the list, or says at its declaration why not.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "view/tools/drag_state.h"
#include "view/view_reset.h"

#include "tests/reset_records.h"

namespace {

// Every record on the list as the process holds it before main.
std::vector<std::vector<unsigned char>> Snapshot() {
    std::vector<std::vector<unsigned char>> out;
    for (int i = 0; i < ViewModuleResetCount; ++i) {
        const unsigned char* b = static_cast<const unsigned char*>(ViewModuleResets[i].state);
        out.emplace_back(b, b + ViewModuleResets[i].size);
    }
    return out;
}
const std::vector<std::vector<unsigned char>> AtProcessStart = Snapshot();

TEST(ViewResetTest, EveryRecordOnTheListComesBackToItsStart) {
    ViewReset();
    std::vector<std::vector<unsigned char>> start;
    for (int i = 0; i < ViewModuleResetCount; ++i) {
        const ViewModuleReset& m = ViewModuleResets[i];
        const unsigned char* b = static_cast<const unsigned char*>(m.state);
        start.emplace_back(b, b + m.size);
    }
    for (int i = 0; i < ViewModuleResetCount; ++i) {
        if (ViewModuleResets[i].state != nullptr) std::memset(ViewModuleResets[i].state, 0xA5, ViewModuleResets[i].size);
    }
    MainDrag.startX = 5;
    ViewReset();
    for (int i = 0; i < ViewModuleResetCount; ++i) {
        const ViewModuleReset& m = ViewModuleResets[i];
        if (m.state == nullptr) continue;
        EXPECT_EQ(0, std::memcmp(start[size_t(i)].data(), m.state, m.size))
            << m.module << " keeps a value ViewReset did not put back";
        EXPECT_EQ(0, std::memcmp(AtProcessStart[size_t(i)].data(), m.state, m.size))
            << m.module << " comes back to other values than a fresh process holds";
    }
    EXPECT_EQ(-1, MainDrag.startX) << "the drag is on the list without a record";
}

// A record the view's sources reset is on the list, so its reset runs and
// the test above scribbles over it.
TEST(ViewResetTest, EveryRecordItsSourcesResetIsOnTheList) {
    std::set<std::string> listed;
    for (int i = 0; i < ViewModuleResetCount; ++i) {
        if (ViewModuleResets[i].record != nullptr) listed.insert(ViewModuleResets[i].record);
    }
    const std::set<std::string> reset = RecordsResetIn("view");
    EXPECT_FALSE(reset.empty());
    for (const std::string& name : reset) EXPECT_EQ(listed.count(name), 1u) << name << " is reset but not on the list";
}

TEST(ViewResetTest, EveryFileLevelVariableIsOnTheListOrSaysWhyNot) {
    std::set<std::string> listed;
    for (int i = 0; i < ViewModuleResetCount; ++i) {
        if (ViewModuleResets[i].record != nullptr) listed.insert(ViewModuleResets[i].record);
    }
    const std::vector<DeclaredState> declared = FileLevelVariables("view", {}, "Off the view reset list");
    // The scan sees the tools' records and the tile sets' (a guard against a
    // scan that finds nothing).
    ASSERT_GT(declared.size(), 15u);
    std::set<std::string> names;
    for (const DeclaredState& d : declared) names.insert(d.name);
    EXPECT_TRUE(names.count("ControlPanel") && names.count("TileSetSlots") && names.count("TileSetLoadProgress"));
    for (const std::string& missing : DeclaredButNotListed(listed, declared)) {
        ADD_FAILURE() << missing << " is neither on the view's list nor kept off with a reason";
    }
}

}  // namespace
