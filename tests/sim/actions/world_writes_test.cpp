// The tools, the windows, the advisors and the shell change the world only through the
// simulation's routines: a scan of view/, windows/, advisors/ and shell/ finds no
// write to the simulation's state (its records and the names the game
// uses for their fields, read from sim/'s headers) and no change of the
// treasury. The scan is shown to catch each form of write on crafted
// lines first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What a state name is not, though a header declares it like one: the
// status panel's redraw request, which the panel and the windows raise and
// clear themselves, and the main view's camera (its scroll and turn), which
// the view moves and the simulation only reads; neither is saved with the
// game.
const std::set<std::string> kNotWorldState = {"StatusPanelDirty", "ScrollX", "ScrollY", "MainViewSigns"};

// A line without its comment and the contents of its strings.
std::string Code(const std::string& line) {
    std::string out;
    bool inString = false;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == quote) {
                inString = false;
                out += c;
            }
            continue;
        }
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
        if (c == '"' || c == '\'') {
            inString = true;
            quote = c;
        }
        out += c;
    }
    return out;
}

// The state names sim/'s headers declare: each module record
// (`extern FooState Foo;`) and each name bound to a field of one
// (`inline T& Name = Record.Field;`, `inline T (&Name)[N] = ...`).
std::set<std::string> StateNames(const fs::path& sim) {
    static const std::regex record(R"(^\s*extern\s+\w+State\s+(\w+)\s*;)");
    static const std::regex field(R"(^\s*inline\s+[\w:<>\s]+?(?:&\s*(\w+)|\(\s*&\s*(\w+)\s*\)\s*\[[^\]]*\])\s*=)");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(sim)) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_search(line, m, record)) names.insert(m[1]);
            if (std::regex_search(line, m, field)) names.insert(m[1].matched ? m[1] : m[2]);
        }
    }
    for (const std::string& n : kNotWorldState) names.erase(n);
    return names;
}

// The writes a line of code makes to the named state or the world's grids.
struct Scanner {
    std::regex assignment, step, address, grid;

    explicit Scanner(const std::set<std::string>& names) {
        std::string alternatives;
        for (const std::string& n : names) alternatives += (alternatives.empty() ? "" : "|") + n;
        // A name another object's field shares (header.Difficulty) is not
        // the state: no '.' or "->" before it.
        const std::string name = "(?:^|[^\\w.>])(?:" + alternatives + ")\\b";
        const std::string selectors = R"((?:\s*(?:\[[^\]]*\]|\.\s*\w+|->\s*\w+))*)";
        assignment = std::regex(name + selectors + R"(\s*(?:[-+*/%|&^]|<<|>>)?=(?!=))");
        const std::string bare = "\\b(?:" + alternatives + ")\\b";
        step = std::regex("(?:\\+\\+|--)\\s*" + bare + "|" + name + selectors + "\\s*(?:\\+\\+|--)");
        // Handing the state to a routine that writes through the pointer.
        address = std::regex(R"(\b(?:Money(?:Add|Sub|AddMoney)|memset|memcpy|memmove)\s*\(\s*&?\s*)" + bare);
        // The world's grids and tile records written by hand.
        grid = std::regex(
            R"(\b(?:CellSetBits|CellClearBits|PlaceFootprint|ClearFootprint|SetZoneKind|TileWrite(?:8|16|32))\s*\()"
            R"(|\b(?:TileAt|CellAt)\s*\([^;]*\)\s*(?:->[^;=]*)?(?:[-+*/|&^]?=)(?!=))"
            R"(|\*\s*(?:TileAt|CellAt)\s*\([^;]*\)\s*(?:[-+*/|&^]?=)(?!=))"
            R"(|\b(?:memset|memcpy|memmove)\s*\(\s*&?\s*(?:TileAt|CellAt)\s*\()");
    }
    bool writes(const std::string& line) const {
        const std::string code = Code(line);
        return std::regex_search(code, assignment) || std::regex_search(code, step) ||
               std::regex_search(code, address) || std::regex_search(code, grid);
    }
};

TEST(WorldWrites, TheScanCatchesEachFormOfWrite) {
    const Scanner scan({"Pennies", "Accounts", "GameYear", "HellRealm", "MoneyKeyCredits", "Difficulty"});
    struct Case {
        const char* line;
        bool write;
    };
    const Case cases[] = {
        {"    Pennies = {0, 5};", true},
        {"    Pennies.low = 7;", true},
        {"    Pennies . high += 1;", true},
        {"    Accounts = saved;", true},
        {"    HellRealm.GateList[i].x = 3;", true},
        {"    HellRealm.TotalSouls -= n;", true},
        {"    if (++MoneyKeyCredits < 5) return;", true},
        {"    MoneyKeyCredits--;", true},
        {"    GameYear <<= 1;", true},
        {"    MoneyAdd(&Pennies, 10);", true},
        {"    MoneySub( & Pennies, cost);", true},
        {"    std::memset(&Accounts, 0, sizeof Accounts);", true},
        {"    CellSetBits(x, y, CellHidden);", true},
        {"    PlaceFootprint(x, y, GenusTrack, 0, 1, false);", true},
        {"    TileAt(x, y)->bytes[1] = 0;", true},
        {"    *CellAt(x, y) |= CellAlert;", true},
        {"    std::memset(&TileAt(x, y)->bytes[1], 0, sizeof(TileRecord) - 1);", true},
        {"    Difficulty = uint16_t(level);", true},
        // Reads, comparisons, strings and comments are not writes.
        {"    if (Pennies.low == 7) return;", false},
        {"    const bool rich = MoneyToInt64(Pennies) >= cost;", false},
        {"    st.ShownPennies = Pennies;", false},
        {"    MoneyAddMoney(&m, HellRealm.DomeSouls);", false},
        {"    const int d = Difficulty;", false},
        {"    Text(\"Pennies = 5\");", false},
        {"    // Pennies = 0 once the year ends", false},
        {"    if (GetGenus(x, y) != GenusLand) return;", false},
        {"    const bool shadow = (*CellAt(x, y) & CellTrackShadow) != 0;", false},
        {"    TilePennies = 3;", false},
        {"    header.Difficulty = 2;", false},
        {"    save->GameYear = 1;", false},
    };
    for (const Case& c : cases) EXPECT_EQ(scan.writes(c.line), c.write) << c.line;
}

TEST(WorldWrites, TheToolsWindowsAndShellChangeTheWorldOnlyThroughTheSimulation) {
    const fs::path root = VNTRL_SOURCE_DIR;
    const std::set<std::string> names = StateNames(root / "sim");
    // The names come from the headers: a few the game cannot do without.
    for (const char* known : {"Pennies", "Accounts", "WorldModel", "CurPlane", "MoneyKeyCredits", "Difficulty",
                              "MilestoneFlags", "BadThingsOption", "GameModified", "TrackDirty", "DoomSweeps"}) {
        EXPECT_EQ(names.count(known), 1u) << known;
    }
    const Scanner scan(names);
    std::vector<std::string> found;
    for (const char* folder : {"view", "windows", "advisors", "shell"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                if (scan.writes(line)) found.push_back(relative + ":" + std::to_string(number) + ": " + line);
            }
        }
    }
    std::string list;
    for (const std::string& f : found) list += f + "\n";
    EXPECT_TRUE(found.empty()) << list;
}

}  // namespace
