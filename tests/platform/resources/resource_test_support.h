// A fixture that starts the heap and the resource manager on resource files
// written byte by byte (ResourceFile, tests/platform/win32/platform_test_support.h).
#pragma once

#include <string>
#include <vector>

#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "tests/platform/core_test_support.h"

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
