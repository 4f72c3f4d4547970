// The DOS game's QUAVR.EXE and QUAVR.INI: the same bytes on every run, the
// built files are those bytes, and their fields stand where the loader
// reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/formats/le_bytes.h"
#include "tools/sound/quavr_modules.h"

namespace {

// The built QUAVR files are read from the bin directory under the build tree.
const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";

// A file that cannot be opened gives an empty byte vector.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(QuavrFiles, TheSameBytesOnEveryRunAndInTheBuild) {
    const Bytes exe = BuildQuavrExe(), ini = BuildQuavrIni();
    // Building twice must give the same bytes.
    EXPECT_EQ(exe, BuildQuavrExe());
    EXPECT_EQ(ini, BuildQuavrIni());
    std::error_code error;
    // On error, file_size returns the largest value rather than 0, so the error code is checked as
    // well as the size.
    if (std::filesystem::file_size(Bin + "/QUAVR.EXE", error) == 0 || error) GTEST_SKIP() << "not built";
    EXPECT_EQ(ReadAll(Bin + "/QUAVR.EXE"), exe);
    EXPECT_EQ(ReadAll(Bin + "/QUAVR.INI"), ini);
}

TEST(QuavrFiles, TheContainerAndItsModulesHaveTheirFieldsInPlace) {
    const Bytes exe = BuildQuavrExe();
    ASSERT_GT(exe.size(), 0x100u);
    EXPECT_EQ(exe[0], 'M');
    EXPECT_EQ(exe[1], 'Z');
    // The 16-bit value at byte 18 counts 16-byte units up to the container header.
    const uint32_t header = GetU16(exe.data() + 18) * 16u;
    // The 56 bytes after the header cover the tag, the string at 16..36, the entry-list offset at
    // 8 and the count at 12.
    ASSERT_LT(header + 56, exe.size());
    EXPECT_EQ(std::string(exe.begin() + header, exe.begin() + header + 4), "UAVR");
    EXPECT_EQ(std::string(exe.begin() + header + 16, exe.begin() + header + 36), "15:12:21 Nov 06 1995");
    ASSERT_EQ(GetU32(exe.data() + header + 12), 2u);
    const uint8_t* entry = exe.data() + header + GetU32(exe.data() + header + 8);
    // The second name holds zero bytes, so only its first five characters are compared.
    const char* names[] = {"QUAVRENG", "QVSD\0\0\0\0DRV"};
    const char* tags[] = {"QVEN", "QVWB"};
    for (int i = 0; i < 2; i++, entry += 20) {
        const std::string name(reinterpret_cast<const char*>(entry), 11);
        EXPECT_EQ(name.substr(0, 5), std::string(names[i], 5));
        // An entry stores its module's offset from the header at +12 and the module's size at +16;
        // entries are 20 bytes apart.
        const uint32_t at = header + GetU32(entry + 12), size = GetU32(entry + 16);
        ASSERT_LE(at + size, exe.size());
        const uint8_t* module = exe.data() + at;
        // The word at 0x3C of each module points to where its LX header starts.
        const uint32_t lx = GetU32(module + 0x3C);
        EXPECT_EQ(module[lx], 'L');
        EXPECT_EQ(module[lx + 1], 'X');
        // Object 1's first page begins with the module's tag.
        const uint32_t pageTable = lx + GetU32(module + lx + 0x48);
        const uint32_t data = GetU32(module + lx + 0x80) + GetU32(module + pageTable);
        ASSERT_LT(data + 4, size);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(module + data), 4), tags[i]);
    }
    const Bytes ini = BuildQuavrIni();
    // The INI file is 78 bytes long: 32 + 46.
    ASSERT_EQ(ini.size(), 32u + 46u);
    EXPECT_EQ(ini[0], 0);   // no driver A
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ini.data() + 14)), "QVSD.DRV");
    EXPECT_EQ(GetU32(ini.data() + 28), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ini.data() + 32)), "QVSD.DRV");
}

}  // namespace
