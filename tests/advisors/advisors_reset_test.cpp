// AdvisorsReset puts the talking heads' state back to its start: each record
// on its list is scribbled over and found again as the first reset left it,
// and every record the advisors' sources reset is on the list. Every
// file-level variable of the advisors' sources is on the list, or says at
// its declaration why not.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "advisors/advisors_reset.h"
#include "tests/reset_records.h"

namespace {

TEST(AdvisorsResetTest, EveryRecordOnTheListComesBackToItsStart) {
    AdvisorsReset();
    std::vector<std::vector<unsigned char>> start;
    for (int i = 0; i < AdvisorsModuleResetCount; ++i) {
        const unsigned char* b = static_cast<const unsigned char*>(AdvisorsModuleResets[i].state);
        start.emplace_back(b, b + AdvisorsModuleResets[i].size);
    }
    for (int i = 0; i < AdvisorsModuleResetCount; ++i)
        std::memset(AdvisorsModuleResets[i].state, 0xA5, AdvisorsModuleResets[i].size);
    AdvisorsReset();
    for (int i = 0; i < AdvisorsModuleResetCount; ++i) {
        const AdvisorsModuleReset& m = AdvisorsModuleResets[i];
        EXPECT_EQ(0, std::memcmp(start[size_t(i)].data(), m.state, m.size)) << m.name << " keeps a scribbled value";
    }
}

TEST(AdvisorsResetTest, EveryRecordItsSourcesResetIsOnTheList) {
    std::set<std::string> listed;
    for (int i = 0; i < AdvisorsModuleResetCount; ++i) listed.insert(AdvisorsModuleResets[i].record);
    const std::set<std::string> reset = RecordsResetIn("advisors");
    EXPECT_FALSE(reset.empty());
    for (const std::string& name : reset) EXPECT_EQ(listed.count(name), 1u) << name << " is reset but not on the list";
}

TEST(AdvisorsResetTest, EveryFileLevelVariableIsOnTheListOrSaysWhyNot) {
    std::set<std::string> listed;
    for (int i = 0; i < AdvisorsModuleResetCount; ++i) listed.insert(AdvisorsModuleResets[i].record);
    const std::vector<DeclaredState> declared = FileLevelVariables("advisors", {}, "Off the advisors reset list");
    // The scan sees the records of the subfolders too (a guard against a
    // scan that finds nothing).
    ASSERT_GE(declared.size(), 10u);
    std::set<std::string> names;
    for (const DeclaredState& d : declared) names.insert(d.name);
    EXPECT_TRUE(names.count("Tutorial") && names.count("ChunkSearch") && names.count("AdvisorsHooks"));
    for (const std::string& missing : DeclaredButNotListed(listed, declared)) {
        ADD_FAILURE() << missing << " is neither on the advisors' list nor kept off with a reason";
    }
}

}  // namespace
