// The build's half of the layers: cmake/layers.cmake reads the same table
// and refuses to configure a tree whose layer folders declare a link to a
// higher layer's library. Proven on small crafted projects (no compiler:
// interface libraries carry the declared links), each in a private folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace {

struct Configured {
    bool ok;
    std::string output;
};

// Configures a project whose folders hold one interface library each (named
// after the folder) linking `links` ("library: what it links").
Configured Configure(const ScratchFolder& scratch, const std::vector<std::pair<std::string, std::string>>& links) {
    std::string top = "cmake_minimum_required(VERSION 3.25)\nproject(crafted NONE)\n"
                      "include(\"" VNTRL_SOURCE_DIR "/cmake/layers.cmake\")\n";
    for (const auto& [library, linked] : links) {
        const std::string folder = library.substr(0, library.find('_'));
        top += "add_subdirectory(" + folder + ")\n";
        const std::string text = "add_library(" + library + " INTERFACE)\n" +
                                 (linked.empty() ? "" : "target_link_libraries(" + library + " " + linked + ")\n");
        if (!scratch.Write(folder + "/CMakeLists.txt", text)) return {false, "cannot write " + folder};
    }
    if (!scratch.Write("CMakeLists.txt", top)) return {false, "cannot write the project"};
    const std::string root = scratch.Root().string();
    const std::string command = std::string("\"") + VNTRL_CMAKE_COMMAND + "\" -S \"" + root + "\" -B \"" + root +
                                "/build\" > \"" + root + "/output.txt\" 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(scratch.Root() / "output.txt");
    std::stringstream output;
    output << in.rdbuf();
    return {status == 0, output.str()};
}

TEST(LinkRules, TheBuildRefusesAnUpwardLink) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;
        std::vector<std::string> refusals;   // none: the project configures
    } cases[] = {
        {"links down and within a layer",
         {{"host", ""},
          {"platform", "INTERFACE host"},
          {"sim", "INTERFACE platform"},
          {"view", "INTERFACE sim platform"},
          {"shell", "INTERFACE view Threads::Threads pthread"}},
         {}},
        {"the simulation linking the view",
         {{"sim", "INTERFACE view"}, {"view", "INTERFACE sim"}},
         {"sim (sim) links view (view)"}},
        {"the sound services linking the host",
         {{"host", ""}, {"quavr", "INTERFACE host"}},
         {"quavr (quavr) links host (host)"}},
        {"a library linking a test folder's",
         {{"tests", ""}, {"view", "INTERFACE tests"}},
         {"view (view) links tests (tests)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        ASSERT_TRUE(scratch.Made());
        const Configured run = Configure(scratch, c.links);
        EXPECT_EQ(run.ok, c.refusals.empty()) << run.output;
        for (const std::string& refusal : c.refusals) {
            EXPECT_NE(run.output.find(refusal), std::string::npos) << run.output;
        }
    }
}

}  // namespace
