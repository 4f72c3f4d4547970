// The default INI: every key the programs read, in lines the INI reader takes whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tools/builder/default_ini.h"

namespace {

// The INI reader's rule: the first line that begins with the key decides;
// the value follows the first '=' and its spaces, up to the line's end.
std::string Lookup(const std::string& text, const std::string& key) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.compare(0, key.size(), key) == 0) {
            size_t value = line.find('=');
            if (value == std::string::npos) return "";
            value = line.find_first_not_of(' ', value + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
        start = end + 1;
    }
    return "<missing>";
}

TEST(DefaultIni, EveryKeyReadsBackItsValue) {
    Bytes ini;
    std::string error;
    ASSERT_EQ(BuildDefaultIni("/games/bin/VNTRL.000", "/home/p/.local/share/vntrl/saves", &ini, &error), 0) << error;
    const std::string text(ini.begin(), ini.end());
    const struct {
        const char* key;
        const char* value;
    } expected[] = {
        {"CD Path", "/games/bin/VNTRL.000"},
        {"Resource file", "/games/bin/VNTRL.000"},
        {"Heap size", "16384"},
        {"Resolution", "640x480"},
        {"Window name", "Vantrel"},
        {"Color depth", "8"},
        {"Save games", "/home/p/.local/share/vntrl/saves"},
        {"Sound", "ON"},
        {"Video Settings", "0"},
    };
    for (const auto& pair : expected) EXPECT_EQ(Lookup(text, pair.key), pair.value) << pair.key;
    EXPECT_EQ(text.back(), '\n');
}

TEST(DefaultIni, RefusesValuesTheReaderWouldCut) {
    Bytes ini;
    std::string error;
    // "Resource file = " and the path must fit the reader's 255 characters.
    EXPECT_EQ(BuildDefaultIni("/" + std::string(238, 'a'), "/saves", &ini, &error), 0);
    EXPECT_EQ(BuildDefaultIni("/" + std::string(239, 'a'), "/saves", &ini, &error), -1);
    EXPECT_NE(error.find("Resource file"), std::string::npos);
    EXPECT_EQ(BuildDefaultIni("/a/VNTRL.000", "/saves\nSound = NONE", &ini, &error), -1);
    EXPECT_EQ(BuildDefaultIni("/a/VNTRL.000", "", &ini, &error), -1);
}

TEST(DefaultIni, SaveFolderComesFromTheUsersDataDirectory) {
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/player", 1);
    EXPECT_EQ(DefaultSaveFolder(), "/data/player/vntrl/saves");
    setenv("XDG_DATA_HOME", "relative/dir", 1);   // a relative data directory is ignored
    EXPECT_EQ(DefaultSaveFolder(), "/home/player/.local/share/vntrl/saves");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultSaveFolder(), "/home/player/.local/share/vntrl/saves");
    unsetenv("HOME");
    EXPECT_EQ(DefaultSaveFolder(), "");
}

}  // namespace
