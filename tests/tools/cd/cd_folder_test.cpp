// The CD folder the DOS setup installs from: the same bytes whoever builds
// it and wherever (its INI files carry DOS values of their own, none of the
// building machine's folders), and the builder's scenarios on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/file_bytes.h"
#include "tools/builder/default_ini.h"
#include "tools/cd/cd_folder.h"

namespace {

namespace fs = std::filesystem;

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string ReadFile(const fs::path& path) {
    return FileBytes(path.string());
}

// A key's value in an INI text ("" when missing).
std::string IniValue(const std::string& text, const std::string& key) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(key + " = ", 0) == 0) return line.substr(key.size() + 3);
        at = end + 1;
    }
    return "";
}

std::vector<CdFile> SmallFilesBuiltBy(const std::string& resourcePath, const std::string& saveFolder) {
    Bytes ini;
    std::string error;
    EXPECT_EQ(BuildDefaultIni(resourcePath, saveFolder, &ini, &error), 0) << error;
    return CdSmallFiles(AsText(ini));
}

TEST(CdFolder, TheSmallFilesAreTheSameWhoeverBuildsThem) {
    const std::vector<CdFile> alice =
        SmallFilesBuiltBy("/home/alice/vantrel/build/bin/VNTRL.000", "/home/alice/.local/share/vntrl/saves");
    const std::vector<CdFile> robot = SmallFilesBuiltBy("/srv/ci/b/bin/VNTRL.000", "/var/ci/data/vntrl/saves");
    ASSERT_EQ(alice.size(), robot.size());
    for (size_t i = 0; i < alice.size(); i++) {
        SCOPED_TRACE(alice[i].name);
        EXPECT_EQ(alice[i].name, robot[i].name);
        EXPECT_EQ(AsText(alice[i].bytes), AsText(robot[i].bytes));
        const std::string text = AsText(alice[i].bytes);
        EXPECT_EQ(text.find("alice"), std::string::npos);
        EXPECT_EQ(text.find("vntrl/saves"), std::string::npos);
    }
    // Both INI files name the CD's resource file and the default install
    // folder as the save folder, in DOS's terms.
    for (const CdFile& file : alice) {
        if (file.name != "INSTALL.INI" && file.name != "VNTRLRUN.INI") continue;
        SCOPED_TRACE(file.name);
        const std::string text = AsText(file.bytes);
        EXPECT_EQ(IniValue(text, "CD Path"), "D:\\VNTRL.000");
        EXPECT_EQ(IniValue(text, "Resource file"), "VNTRL.000");
        EXPECT_EQ(IniValue(text, "Save games"), "C:\\VNTRL");
    }
}

// The readme's keys are the game's: Alt opens the menus (a letter alone
// presses a control-panel button and opens no menu).
TEST(CdFolder, TheReadmeSaysAltOpensTheMenus) {
    std::string readme;
    for (const CdFile& file : SmallFilesBuiltBy("/b/VNTRL.000", "/b/saves"))
        if (file.name == "README.TXT") readme = AsText(file.bytes);
    ASSERT_FALSE(readme.empty());
    EXPECT_NE(readme.find("Alt opens the\r\nmenus"), std::string::npos) << readme;
    EXPECT_EQ(readme.find("menu letters"), std::string::npos) << readme;
}

// The build's own CD folder: nothing of this machine's folders in its
// small files, and the builder's four scenarios beside the resource file.
TEST(CdFolder, TheBuiltCdHoldsNoneOfTheBuildingMachinesFolders) {
    const fs::path bin = fs::path(VNTRL_BINARY_DIR) / "bin", cd = bin / "cd";
    std::error_code error;
    if (!fs::exists(cd / "README.TXT", error)) GTEST_SKIP() << "no CD folder";
    std::vector<std::string> machine = {VNTRL_BINARY_DIR, DefaultSaveFolder()};
    if (const char* home = std::getenv("HOME"); home && std::string(home).size() > 1) machine.push_back(home);
    int looked = 0;
    for (const auto& e : fs::directory_iterator(cd)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() == ".000" || e.path().extension() == ".VSC") continue;   // built bytes, no text
        SCOPED_TRACE(name);
        const std::string text = ReadFile(e.path());
        for (const std::string& folder : machine)
            if (!folder.empty()) { EXPECT_EQ(text.find(folder), std::string::npos) << folder; }
        looked++;
    }
    EXPECT_GE(looked, 10);
    for (const char* name : {"vscen001.vsc", "vscen002.vsc", "vscen003.vsc", "vscen004.vsc"}) {
        SCOPED_TRACE(name);
        const std::string onCd = ReadFile(cd / CdScenarioName(name));
        EXPECT_FALSE(onCd.empty());
        EXPECT_TRUE(onCd == ReadFile(bin / name));
    }
}

}  // namespace
