// The layers as a build fact: every #include of the game's folders points
// down (or sideways within a layer), never up, and only the platform and
// the programs' main files include the host layer. The table of allowed
// directions is the one place that says which folder may include which.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each game folder and the top folders its sources may include. A folder
// always includes itself; deeper folders (platform/win32) belong to the
// first entry whose prefix they carry.
struct Layer {
    const char* folder;
    std::vector<const char*> mayInclude;
};
const std::vector<Layer> Layers = {
    {"host", {}},
    {"platform", {"host"}},
    {"dospc", {"host"}},   // the simulated PC under the DOS build, beside the host
    {"quavr", {"platform"}},
    {"sim", {"quavr", "platform"}},
    {"view", {"sim", "quavr", "platform"}},
    {"windows", {"view", "sim", "quavr", "platform"}},
    {"advisors", {"view", "sim", "quavr", "platform"}},
    {"shell", {"windows", "advisors", "view", "sim", "quavr", "platform"}},
};

// A program's entry point starts the platform on a host of its choice.
bool IsProgramMain(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() > 9 && name.compare(name.size() - 9, 9, "_main.cpp") == 0;
}

struct Violation {
    std::string file, include;
};

// The top folder of every quoted include of `file`.
std::vector<std::string> QuotedIncludes(const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*\"([^\"]+)\")");
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, include)) found.push_back(m[1]);
    }
    return found;
}

std::string TopFolder(const std::string& include) {
    const size_t slash = include.find('/');
    return slash == std::string::npos ? "" : include.substr(0, slash);
}

// Every include of the folder's sources that leaves what the table allows.
std::vector<Violation> CheckTree(const fs::path& root, const std::vector<Layer>& layers) {
    std::vector<Violation> violations;
    for (const Layer& layer : layers) {
        const fs::path folder = root / layer.folder;
        if (!fs::exists(folder)) continue;
        std::set<std::string> allowed(layer.mayInclude.begin(), layer.mayInclude.end());
        allowed.insert(layer.folder);
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const fs::path& file = entry.path();
            if (!entry.is_regular_file()) continue;
            const std::string ext = file.extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            for (const std::string& include : QuotedIncludes(file)) {
                const std::string top = TopFolder(include);
                if (top.empty()) continue;   // a neighbour in the same folder
                if (allowed.count(top)) continue;
                if (top == "host" && IsProgramMain(file)) continue;
                violations.push_back({fs::relative(file, root).string(), include});
            }
        }
    }
    return violations;
}

std::string Describe(const std::vector<Violation>& violations) {
    std::string text;
    for (const Violation& v : violations) text += "  " + v.file + " includes " + v.include + "\n";
    return text;
}

TEST(IncludeRules, NoGameFolderIncludesALayerAboveIt) {
    const std::vector<Violation> violations = CheckTree(VNTRL_SOURCE_DIR, Layers);
    EXPECT_TRUE(violations.empty()) << "includes against the layers:\n" << Describe(violations);
}

// The check itself bites: a scratch tree with one include of each kind.
TEST(IncludeRules, TheCheckFindsUpwardAndHostIncludes) {
    const fs::path root = fs::temp_directory_path() / "vntrl_include_rules";
    fs::remove_all(root);
    const std::map<std::string, std::string> files = {
        {"sim/ok.cpp", "#include \"sim/a.h\"\n#include \"platform/b.h\"\n#include <vector>\n"},
        {"sim/up.cpp", "  #  include \"view/camera.h\"\n"},
        {"sim/deep/host.h", "#include \"host/host.h\"\n"},
        {"platform/win32/edge.cpp", "#include \"host/host.h\"\n#include \"quavr/sound.h\"\n"},
        {"shell/vntrl_main.cpp", "#include \"host/host.h\"\n"},
        {"shell/game.cpp", "#include \"host/host.h\"\n"},
        {"dospc/pit.cpp", "#include \"host/host.h\"\n#include \"dospc/pc.h\"\n"},
        {"dospc/edge.cpp", "#include \"platform/heap.h\"\n"},
    };
    for (const auto& [name, text] : files) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    }
    std::vector<Violation> found = CheckTree(root, Layers);
    std::set<std::string> seen;
    for (const Violation& v : found) seen.insert(v.file + " -> " + v.include);
    const std::set<std::string> expected = {
        "sim/up.cpp -> view/camera.h",
        "sim/deep/host.h -> host/host.h",
        "platform/win32/edge.cpp -> quavr/sound.h",
        "shell/game.cpp -> host/host.h",
        "dospc/edge.cpp -> platform/heap.h",
    };
    EXPECT_EQ(seen, expected);
    fs::remove_all(root);
}

}  // namespace
