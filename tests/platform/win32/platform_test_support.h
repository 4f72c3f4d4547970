// Shared by the platform and end-to-end tests: a fixture on a fresh headless
// host, temporary directories, INI files, and resource files with cursors
// made byte by byte in the resource file's and cursor file's layouts.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "host/headless.h"
#include "tests/drive_path.h"

inline void FailOnHostExpectation(const char* what) { ADD_FAILURE() << "host: " << what; }

// A fresh headless host for every test; unscripted boxes fail the test.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        HlReset();
        HlSetFailureHook(FailOnHostExpectation);
    }
    void TearDown() override { HlSetIdleHook(nullptr, nullptr); }
};

// A unique temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/vntrl-test-XXXXXX";
        char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        if (made) path_ = made;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // The same place as a drive-letter path ("C:\tmp\vntrl-test-...\name").
    std::string DrivePath(const std::string& name = "") const {
        return DrivePathOf(name.empty() ? path_ : File(name));
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
    }

private:
    std::string path_;
};

// ---------------------------------------------------------------- bytes

inline void Put16(std::string& out, uint32_t v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// One entry of a resource file as written, faults included.
struct TestEntry {
    uint32_t id;
    uint32_t type;        // 1 remote, 2 inline, anything else to test refusals
    std::string body;     // inline: the resource's bytes; remote: the name field
    int64_t length = -1;  // L; -1 = what the body needs
    uint32_t tag = 0x52455343;
    int64_t offset = -1;  // the index's entry offset; -1 = where the entry lies
};

inline TestEntry Inline(uint32_t id, const std::string& bytes) { return TestEntry{id, 2, bytes}; }

// A remote entry whose name field holds the name and its terminator, padded
// with `padding` further bytes.
inline TestEntry Remote(uint32_t id, const std::string& name, size_t padding = 0) {
    return TestEntry{id, 1, name + std::string(1 + padding, '\0')};
}

// A resource file: "JIFF", "HEAD", N (or `count`), N entry offsets, N ids,
// then the entries ("RESC", a word, type, L, and for inline entries 8 bytes
// before the body).
inline std::string ResourceFile(const std::vector<TestEntry>& entries, int64_t count = -1) {
    std::string data;
    std::vector<uint32_t> offsets;
    for (const TestEntry& e : entries) {
        offsets.push_back(e.offset >= 0 ? uint32_t(e.offset) : uint32_t(data.size()));
        Put32(data, e.tag);
        Put32(data, 0);
        Put32(data, e.type);
        uint32_t natural = e.type == 1 ? uint32_t(8 + e.body.size()) : uint32_t(16 + e.body.size());
        Put32(data, e.length >= 0 ? uint32_t(e.length) : natural);
        if (e.type != 1) {
            Put32(data, 0);
            Put32(data, 0);
        }
        data += e.body;
    }
    std::string out;
    Put32(out, 0x4A494646);   // "JIFF"
    Put32(out, 0);
    Put32(out, 0x48454144);   // "HEAD"
    Put32(out, 0);
    Put32(out, count >= 0 ? uint32_t(count) : uint32_t(entries.size()));
    Put32(out, 0);
    Put32(out, 0);
    for (uint32_t offset : offsets)
        Put32(out, offset);
    Put32(out, 0);
    Put32(out, 0);
    for (const TestEntry& e : entries)
        Put32(out, e.id);
    return out + data;
}

// A resource file holding inline entries (id, bytes).
inline std::string ResourceFileBytes(const std::vector<std::pair<uint32_t, std::string>>& entries) {
    std::vector<TestEntry> inlineEntries;
    for (const auto& [id, bytes] : entries) inlineEntries.push_back(Inline(id, bytes));
    return ResourceFile(inlineEntries);
}

struct CursorImage {
    int width = 32, height = 32, hotX = 0, hotY = 0;
    std::vector<uint32_t> colours;   // 0xRRGGBB, at most 16
    std::vector<uint8_t> pixels;     // 4-bit values, top row first
};

// A cursor file: header, one directory entry, the bitmap information header,
// the colours {B, G, R, 0}, 4-bit rows bottom row first, then the AND mask.
inline std::string CursorFileBytes(const CursorImage& c) {
    std::string out;
    Put16(out, 0);
    Put16(out, 2);
    Put16(out, 1);
    out += char(c.width);
    out += char(c.height);
    out += char(16);
    out += char(0);
    Put16(out, uint32_t(c.hotX));
    Put16(out, uint32_t(c.hotY));
    const uint32_t rowBytes = uint32_t(c.width / 2);
    const uint32_t maskRow = uint32_t(((c.width + 31) / 32) * 4);
    const uint32_t imageBytes = rowBytes * uint32_t(c.height) + maskRow * uint32_t(c.height);
    Put32(out, 40 + 4 * uint32_t(c.colours.size()) + imageBytes);
    Put32(out, 22);
    Put32(out, 40);
    Put32(out, uint32_t(c.width));
    Put32(out, uint32_t(c.height * 2));
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);
    Put32(out, imageBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, uint32_t(c.colours.size()));
    Put32(out, 0);
    for (uint32_t rgb : c.colours) {
        out += char(rgb & 0xFF);
        out += char((rgb >> 8) & 0xFF);
        out += char((rgb >> 16) & 0xFF);
        out += char(0);
    }
    for (int row = c.height - 1; row >= 0; --row) {
        for (int x = 0; x < c.width; x += 2) {
            size_t at = size_t(row) * size_t(c.width) + size_t(x);
            out += char((c.pixels[at] << 4) | (c.pixels[at + 1] & 0x0F));
        }
    }
    out += std::string(size_t(maskRow) * size_t(c.height), '\0');
    return out;
}

// A 32x32 arrow-like cursor: value 1 (black) outline, value 15 (white) inside.
inline CursorImage SampleArrowCursor() {
    CursorImage c;
    c.hotX = 1;
    c.hotY = 2;
    c.colours.assign(16, 0);
    c.colours[1] = 0x000000;
    c.colours[15] = 0xFFFFFF;
    c.pixels.assign(32 * 32, 0);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x <= y / 2; ++x) c.pixels[size_t(y) * 32 + size_t(x)] = x == 0 || x == y / 2 ? 1 : 15;
    }
    return c;
}

// Writes an INI file of "key = value" lines.
inline std::string IniText(const std::vector<std::pair<std::string, std::string>>& settings) {
    std::string text;
    for (const auto& [key, value] : settings) text += key + " = " + value + "\r\n";
    return text;
}
