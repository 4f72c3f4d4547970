// The program's arguments joined into the one command line the shell
// splits: a name with blanks is quoted so that it stays one word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/common/host_common.h"

namespace {

TEST(HostCommandLine, ArgumentsWithBlanksAreQuoted) {
    const struct {
        std::vector<std::string> arguments;
        const char* line;
    } cases[] = {
        {{}, ""},
        {{"save.vnf", "x.ini"}, "save.vnf x.ini"},
        {{"/home/me/my games/a b.vsc"}, "\"/home/me/my games/a b.vsc\""},
        {{"tab\there", "-?"}, "\"tab\there\" -?"},
        {{"", "x.vnf"}, "\"\" x.vnf"},
    };
    for (const auto& c : cases) EXPECT_EQ(HostJoinArguments(c.arguments), c.line);
}

}  // namespace
