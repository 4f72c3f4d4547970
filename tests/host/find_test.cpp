// Directory search: wildcards, case, directories in the pattern, order.
#include <string>
#include <vector>

#include "host/common/host_common.h"
#include "tests/host/temp_drive.h"

namespace {

// Each search runs in T:\, which holds seven files of mixed case and extension plus directory Sub,
// and Sub holds the five-byte inner.txt.
class Find : public TempDrive {
protected:
    void SetUp() override {
        TempDrive::SetUp();
        for (const char* name : {"alpha.txt", "Beta.TXT", "gamma", "delta.tar.gz", "vgame001.vnf", "vgame002.vnf",
                                 "vgame010.VNF"})
            MakeFile(name);
        MakeDir("Sub");
        MakeFile("Sub/inner.txt", "12345");
        ASSERT_EQ(HostChangeDir("T:\\"), 0);
    }
    std::string List(const char* pattern) {
        HostFindData data;
        intptr_t search = HostFindFirst(pattern, &data);
        if (!search) return "<none>";
        std::string names;
        do names += (names.empty() ? "" : " ") + std::string(data.name);
        while (HostFindNext(search, &data));
        EXPECT_EQ(HostFindNext(search, &data), 0) << "the end stays the end";
        HostFindClose(search);
        return names;
    }
};

// Results come back sorted without regard to case: "Beta.TXT" comes before "delta", and "Sub"
// before "vgame". "*.*" also matches names without a dot. "?" stands for exactly one character, so
// "vgame0?.vnf" finds nothing. A pattern that ends in a separator matches nothing.
TEST_F(Find, MatchesWildcardsWithoutRegardToCase) {
    const struct {
        const char* pattern;
        const char* names;
    } cases[] = {
        {"*.*", "alpha.txt Beta.TXT delta.tar.gz gamma Sub vgame001.vnf vgame002.vnf vgame010.VNF"},
        {"*", "alpha.txt Beta.TXT delta.tar.gz gamma Sub vgame001.vnf vgame002.vnf vgame010.VNF"},
        {"*.txt", "alpha.txt Beta.TXT"},
        {"vgame00?.vnf", "vgame001.vnf vgame002.vnf"},
        {"VGAME*.VNF", "vgame001.vnf vgame002.vnf vgame010.VNF"},
        {"gamma.*", "gamma"},
        {"*.gz", "delta.tar.gz"},
        {"?????", "gamma"},
        {"*a*a*", "alpha.txt delta.tar.gz gamma"},
        {"sub\\*.TXT", "inner.txt"},
        {"T:\\SUB\\inner.*", "inner.txt"},
        {"T:sub/*", "inner.txt"},
        {"nomatch*", "<none>"},
        {"vgame0?.vnf", "<none>"},
        {"missing\\*", "<none>"},
        {"Q:\\*", "<none>"},
        {"T:\\Sub\\", "<none>"},
    };
    for (const auto& c : cases) EXPECT_EQ(List(c.pattern), c.names) << c.pattern;
}

// "s*" matches only Sub, which is flagged as a directory; a file's size is its byte count, 5 for
// "12345".
TEST_F(Find, ReportsDirectoriesAndSizes) {
    HostFindData data;
    intptr_t search = HostFindFirst("s*", &data);
    ASSERT_NE(search, 0);
    EXPECT_STREQ(data.name, "Sub");
    EXPECT_EQ(data.isDirectory, 1);
    HostFindClose(search);
    search = HostFindFirst("SUB\\INNER.TXT", &data);
    ASSERT_NE(search, 0);
    EXPECT_EQ(data.isDirectory, 0);
    EXPECT_EQ(data.size, 5u);
    HostFindClose(search);
}

// HostWildcardMatch takes the pattern first. "abc.*" matches "abc" as if a dot were present, but
// not "abcd". "*.txt" must reach the end of the name, so "a.txt.bak" fails.
TEST(Wildcards, MatchTable) {
    const struct {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "noext", true},     {"abc.*", "abc", true},  {"abc.*", "abcd", false}, {"a?c", "abc", true},
        {"a?c", "ac", false},       {"*", "", true},         {"A*Z", "abcz", true},    {"a*z", "abcza", false},
        {"**x", "x", true},         {"*.txt", "a.txt.bak", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HostWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace
