// Resource files written byte by byte for the resource manager's tests, and
// a fixture that starts the heap and the resource manager on them.
#pragma once

#include <string>
#include <vector>

#include "platform/heap.h"
#include "platform/resource.h"
#include "tests/platform/core_test_support.h"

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

// The CD file is T:\cd.000, the local one T:\local.000.
class ResourceTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Write("test.ini", "CD Path = T:\\cd.000\r\nResource file = T:\\local.000\r\n");
        ASSERT_EQ(HeInitialize(), 0);
    }
    void TearDown() override {
        RcShutdown();
        HeShutdown();
        CoreTest::TearDown();
    }
    void Start(const std::vector<TestEntry>& cd, const std::vector<TestEntry>& local = {}) {
        Write("cd.000", ResourceFile(cd));
        if (!local.empty())
            Write("local.000", ResourceFile(local));
        ASSERT_EQ(RcInitialize(), 0);
    }
    std::string Load(uint32_t id) {
        uint32_t size = RcGetResourceSize(id);
        void* block = RcLoadResource(id);
        std::string bytes(static_cast<char*>(block), size);
        HeFree(block);
        return bytes;
    }
};
