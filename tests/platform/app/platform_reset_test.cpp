// PlatformReset puts the portable platform's records back to their start:
// each record on the list is scribbled over and found again as PlatformReset
// left it the first time and as the process held it before any test ran.
// The edge's start runs the list. Every piece of module state the portable
// platform's sources hold (a variable at file level, or a record they reset)
// is on the list, or says at its declaration why it is kept off.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/platform_reset.h"
#include "platform/files/file.h"
#include "platform/windows/window.h"
#include "tests/platform/windows/window_test_support.h"
#include "tests/reset_records.h"

namespace {

std::vector<const PlatformStateRecord*> Listed() {
    std::vector<const PlatformStateRecord*> out;
    for (int m = 0; m < PlatformModuleResetCount; ++m) {
        for (int i = 0; i < PlatformModuleResets[m]->count; ++i) out.push_back(&PlatformModuleResets[m]->records[i]);
    }
    return out;
}

std::vector<std::vector<unsigned char>> Snapshot() {
    std::vector<std::vector<unsigned char>> out;
    for (const PlatformStateRecord* r : Listed()) {
        const unsigned char* b = static_cast<const unsigned char*>(r->state);
        out.emplace_back(b, b + r->size);
    }
    return out;
}
const std::vector<std::vector<unsigned char>> AtProcessStart = Snapshot();

TEST(PlatformResetTest, EveryRecordOnTheListComesBackToItsStart) {
    // What a test before this one left behind (a stopped platform holds
    // nothing the reset would lose).
    PlatformReset();
    const std::vector<std::vector<unsigned char>> start = Snapshot();
    const std::vector<const PlatformStateRecord*> records = Listed();
    ASSERT_GT(records.size(), 30u);
    for (const PlatformStateRecord* r : records) std::memset(r->state, 0xA5, r->size);
    PlatformReset();
    for (size_t i = 0; i < records.size(); ++i) {
        const PlatformStateRecord& r = *records[i];
        EXPECT_EQ(0, std::memcmp(start[i].data(), r.state, r.size)) << r.record << " keeps a value PlatformReset did not put back";
        EXPECT_EQ(0, std::memcmp(AtProcessStart[i].data(), r.state, r.size))
            << r.record << " comes back to other values than a fresh process holds";
    }
}

TEST(PlatformResetTest, EachRecordIsNamedOnce) {
    std::set<const void*> seen;
    for (const PlatformStateRecord* r : Listed()) EXPECT_TRUE(seen.insert(r->state).second) << r->record;
}

// The edge's start runs the list: what an earlier run in the process left
// behind, which no module's own start clears, is gone.
class PlatformStartTest : public wintest::WindowTest {};

TEST_F(PlatformStartTest, TheEdgesStartBeginsFromTheList) {
    SysShutdown();
    FileWriteError = 1;    // never cleared by the files' own start
    ModalBusy = 1;
    ASSERT_EQ(SysInitialize(), 0);
    EXPECT_EQ(FileWriteError, 0);
    EXPECT_EQ(ModalBusy, 0);
}

// ----------------------------------------------------------- the source scan

struct Declared {
    std::string file;
    std::string name;
    bool keptOff;   // the comment heading its block says why it is off the list
};

// Every variable the portable platform's sources declare at file level
// (column 0, not const), with whether the comment above says it is kept
// off the list.
std::vector<Declared> FileLevelVariables() {
    const std::string root = std::string(VNTRL_SOURCE_DIR) + "/platform";
    const std::set<std::string> edges = {"win32", "kestel", "trevlox"};
    const std::regex variable(
        R"(^(?:static )?(?:std::\w+<[^>]*>|[A-Za-z_][\w:]*)[\s\*&]+(\w+)\s*(?:\[[^\]]*\]\s*)*(?:=[^;(]*|\{[^;]*\})?;.*$)");
    const std::regex pointerToFunction(R"(^[A-Za-z_][\w:\s\*]*\(\*(\w+)\)\([^)]*\)\s*(?:=[^;]*)?;.*$)");
    const std::regex notAVariable(R"(^(const|constexpr|static_assert|using|return|namespace|struct|class|enum|typedef|template|extern|#|//|\}))");
    std::vector<Declared> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        if (edges.count(relative.substr(0, relative.find('/')))) continue;
        std::ifstream in(entry.path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.empty() || std::regex_search(line, notAVariable)) continue;
            std::smatch m;
            if (!std::regex_match(line, m, variable) && !std::regex_match(line, m, pointerToFunction)) continue;
            bool kept = false;
            // The comment may head a block of declarations (up to a blank line).
            for (size_t j = i; j > 0 && !lines[j - 1].empty(); --j) {
                if (lines[j - 1].find("Off the platform's reset list") != std::string::npos) kept = true;
            }
            out.push_back({relative, m[1], kept});
        }
    }
    return out;
}

TEST(PlatformResetTest, EveryModulesStateIsOnTheListOrSaysWhyNot) {
    std::set<std::string> listed;
    for (const PlatformStateRecord* r : Listed()) listed.insert(r->record);
    const std::vector<Declared> declared = FileLevelVariables();
    // The scan sees the modules' state (a guard against a scan that finds nothing).
    ASSERT_GT(declared.size(), 40u);
    for (const Declared& d : declared) {
        if (d.keptOff) continue;
        EXPECT_EQ(listed.count(d.name), 1u) << d.file << ": " << d.name << " is neither on the list nor kept off with a reason";
    }
    std::set<std::string> reset = RecordsResetIn("platform");
    const std::set<std::string> assigned = RecordsAssignedFreshIn("platform");
    reset.insert(assigned.begin(), assigned.end());
    // The edges and the support libraries under platform/ keep their own.
    for (const char* other : {"platform/win32", "platform/kestel", "platform/trevlox"}) {
        for (const std::string& name : RecordsResetIn(other)) reset.erase(name);
        for (const std::string& name : RecordsAssignedFreshIn(other)) reset.erase(name);
    }
    EXPECT_TRUE(reset.count("WnInput"));
    for (const std::string& name : reset) {
        EXPECT_EQ(listed.count(name), 1u) << name << " is reset but not on the list";
    }
}

}  // namespace
