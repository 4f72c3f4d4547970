// The layers as a build fact: every #include of the game's folders points
// down (or sideways within a layer), never up, and only the platform and
// the programs' entry files include the host layer. The directions are the
// build's own table (cmake/layers.txt), which the link rules read too.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "include_check.h"
#include "scratch_folder.h"

namespace {

LayerTable BuildTable() {
    LayerTable table;
    std::string error;
    EXPECT_TRUE(ReadLayerTable(VNTRL_LAYER_TABLE, table, error)) << error;
    return table;
}

std::set<std::string> Described(const std::vector<IncludeViolation>& violations) {
    std::set<std::string> seen;
    for (const IncludeViolation& v : violations) seen.insert(v.file + " -> " + v.include);
    return seen;
}

TEST(IncludeRules, NoGameFolderIncludesALayerAboveIt) {
    const LayerTable table = BuildTable();
    ASSERT_TRUE(table.uses.count("sim") && table.uses.count("host"));
    EXPECT_EQ(Described(CheckIncludes(VNTRL_SOURCE_DIR, table)), std::set<std::string>{});
}

// The check bites: crafted trees held against the build's table, each in a
// private folder. An inline variable defined in a header links without a
// symbol of its own, so the link check cannot see a lower layer reading a
// higher one's; the include of its header is what gives it away.
struct CraftedTree {
    const char* what;
    std::map<std::string, std::string> files;
    std::set<std::string> expected;   // "file -> include" for each violation
};

const CraftedTree Trees[] = {
    {"a clean tree",
     {{"sim/ok.cpp",
       "#include \"sim/a.h\"\n#include <platform/b.h>\n#include \"quavr/c.h\"\n"
       "#include <vector>\n#include <gtest/gtest.h>\n#include <sys/stat.h>\n#include \"beside.h\"\n"},
      {"sim/beside.h", "inline int Beside = 1;\n"},
      {"quavr/engine/wave/mix.cpp", "#include \"../engine.h\"\n#include \"quavr/engine/engine.h\"\n"},
      {"platform/win32/edge.cpp", "#include <host/host.h>\n#include \"platform/heap/heap.h\"\n"},
      {"dospc/pit.cpp", "#include \"host/host.h\"\n#include \"dospc/pc.h\"\n"},
      {"shell/vntrl_main.cpp", "#include <host/headless.h>\n#include \"windows/report.h\"\n"},
      {"tools/scenarios/build.cpp", "#include \"shell/savegame/save_image.h\"\n"},
      {"tests/sim/anything_test.cpp", "#include \"host/host.h\"\n#include \"tools/a.h\"\n"}},
     {}},
    {"an upward angle-bracket include",
     {{"sim/up.cpp", "#include <view/camera.h>\n"}, {"sim/spaced.h", "  #  include<windows/report.h>\n"}},
     {"sim/up.cpp -> view/camera.h", "sim/spaced.h -> windows/report.h"}},
    {"a higher layer's inline variable",
     {{"view/zoom.h", "#pragma once\ninline int ZoomLevel = 2;\n"},
      {"sim/reads_zoom.cpp", "#include \"view/zoom.h\"\nint SimZoom() { return ZoomLevel; }\n"}},
     {"sim/reads_zoom.cpp -> view/zoom.h"}},
    {"a relative path out of the layer",
     {{"view/camera.h", "inline int Camera = 0;\n"},
      {"sim/world/rel.cpp", "#include \"../../view/camera.h\"\n"},
      {"platform/out.cpp", "#include \"../../elsewhere/x.h\"\n"}},
     {"sim/world/rel.cpp -> ../../view/camera.h", "platform/out.cpp -> ../../elsewhere/x.h"}},
    {"the host outside the platform and the programs",
     {{"sim/deep/host.h", "#include \"host/host.h\"\n"},
      {"shell/main_loop/game.cpp", "#include <host/host.h>\n"},
      {"quavr/engine/clock.cpp", "#include \"host/host.h\"\n"}},
     {"sim/deep/host.h -> host/host.h", "shell/main_loop/game.cpp -> host/host.h", "quavr/engine/clock.cpp -> host/host.h"}},
    {"sideways and to folders no row allows",
     {{"windows/peek.cpp", "#include \"advisors/mood.h\"\n"},
      {"platform/win32/sound.cpp", "#include \"quavr/sound.h\"\n"},
      {"shell/bench.cpp", "#include \"tests/e2e/e2e_support.h\"\n#include \"tools/art.h\"\n"},
      {"host/up.cpp", "#include \"platform/heap/heap.h\"\n"},
      {"dospc/edge.cpp", "#include \"platform/heap/heap.h\"\n"},
      {"tests/e2e/e2e_support.h", "#pragma once\n"}},
     {"windows/peek.cpp -> advisors/mood.h", "platform/win32/sound.cpp -> quavr/sound.h",
      "shell/bench.cpp -> tests/e2e/e2e_support.h", "shell/bench.cpp -> tools/art.h", "host/up.cpp -> platform/heap/heap.h",
      "dospc/edge.cpp -> platform/heap/heap.h"}},
};

TEST(IncludeRules, TheCheckFindsEveryIncludeAgainstTheLayers) {
    const LayerTable table = BuildTable();
    for (const CraftedTree& tree : Trees) {
        SCOPED_TRACE(tree.what);
        ScratchFolder scratch;
        ASSERT_TRUE(scratch.Made());
        for (const auto& [name, text] : tree.files) ASSERT_TRUE(scratch.Write(name, text)) << name;
        EXPECT_EQ(Described(CheckIncludes(scratch.Root(), table)), tree.expected);
    }
}

// A table that cannot be read as rows stops the check instead of allowing
// everything.
TEST(IncludeRules, ABadTableIsRefused) {
    const struct {
        const char* text;
        bool reads;
    } cases[] = {
        {"# only words\nhost:\nplatform: host   # the platform\n\n", true},
        {"host:\nplatform host\n", false},
        {"host:\nhost: platform\n", false},
        {"Sim: platform\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScratchFolder scratch;
        ASSERT_TRUE(scratch.Made() && scratch.Write("layers.txt", c.text));
        LayerTable table;
        std::string error;
        EXPECT_EQ(ReadLayerTable(scratch.Root() / "layers.txt", table, error), c.reads) << error;
    }
    LayerTable table;
    std::string error;
    EXPECT_FALSE(ReadLayerTable("/nonexistent/layers.txt", table, error));
}

}  // namespace
