// The heap: sizes from the INI file, first fit and carving, the recorded
// size of freed blocks, merging, the order modes, exhaustion and double frees.
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/heap/heap.h"
#include "tests/platform/core_test_support.h"

namespace {

class HeapTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ASSERT_EQ(HeInitialize(), 0);
    }
    void TearDown() override {
        HeShutdown();
        CoreTest::TearDown();
    }
    // Allocates everything that is left, so that only freed areas remain.
    void *UseUpTail() {
        return HeMalloc(HeapDefaultSize - HeapBytesUsed - HeapHeaderSize);
    }
};

uint8_t* Bytes(void* p) { return static_cast<uint8_t*>(p); }

struct SizeCase {
    const char* ini;       // null: no INI file
    uint32_t heapBytes;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    std::string line = c.ini ? std::string(c.ini, std::strcspn(c.ini, "\r")) : "no INI";
    *os << line << " -> " << c.heapBytes;
}

class HeapSizeTest : public CoreTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(HeapSizeTest, TakesItsSizeFromTheIniFileOrKeepsTheDefault) {
    const SizeCase& c = GetParam();
    if (c.ini)
        Write("test.ini", c.ini);
    ASSERT_EQ(HeInitialize(), 0);
    // The whole heap fits in one block, and then nothing more does.
    EXPECT_NE(HeMalloc(c.heapBytes - HeapHeaderSize), nullptr);
    EXPECT_EQ(HeapBytesUsed, c.heapBytes);
    ExpectFatal([] { HeMalloc(0); }, "LODEX ERROR HeMalloc", "Unable to allocate memory (size 0.)\n");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, HeapSizeTest,
    ::testing::Values(SizeCase{nullptr, 4194304}, SizeCase{"Heap size = 8192\r\n", 8388608},
                      SizeCase{"Heap size = 64\r\n", 65536},
                      SizeCase{"Heap size =0\r\n", 4194304},          // not positive
                      SizeCase{"Heap size = -64\r\n", 4194304},
                      SizeCase{"Heap size = lots\r\n", 4194304},      // does not parse
                      SizeCase{"Heap size = -99999999999\r\n", 4194304}));

// A size whose bytes do not fit the heap's 32-bit size word is refused by
// name, never taken as another size.
TEST_F(CoreTest, AHeapSizeTooLargeForItsFieldIsRefusedByName) {
    struct Case {
        const char* ini;
        const char* quoted;
    } cases[] = {
        {"Heap size = 4194304\r\n", "4194304"},   // 4 GB: one byte past 32 bits
        {"Heap size = 99999999999\r\n", "99999999999"},
        {"Heap size = 99999999999999999999\r\n", "99999999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        Write("test.ini", c.ini);
        ExpectFatal([] { HeInitialize(); }, "LODEX ERROR HeInitialize",
                    std::string("The value of \"Heap size\" in the INI file is too large: ") + c.quoted + "\n");
    }
}

// A size below the program's smallest heap is refused at start by name,
// quoting the value as the file holds it (a number is its leading digits, as
// "%d" reads them: "1e3" is 1 KB); the smallest heap itself is taken. A size
// that is missing, not positive or no number gives the default, or the
// program's smallest heap when that is more.
class SmallestHeapTest : public CoreTest {
protected:
    void TearDown() override {
        AppSetApplication(nullptr);
        HeShutdown();
        CoreTest::TearDown();
    }
    Application application_ = {};
};

TEST_F(SmallestHeapTest, ASizeBelowTheProgramsSmallestIsRefusedByNameAndTheSmallestStarts) {
    const std::string cut = "12" + std::string(38, 'x');
    struct Case {
        uint32_t smallest;    // the program's smallest heap, in kilobytes
        std::string ini;      // empty: no INI file
        std::string refused;  // the value quoted in the box; empty: the heap starts
        uint32_t heapBytes;
    } cases[] = {
        {3072, "Heap size = 1e3\r\n", "1e3", 0},
        {3072, "Heap size = 1\r\n", "1", 0},
        {3072, "Heap size = 3071\r\n", "3071", 0},
        {3072, "Heap size = +3071 KB\r\n", "+3071 KB", 0},
        {3072, "Heap size = 1e3 KB, as much as it takes\r\n", "1e3 KB, as much as it takes", 0},
        {3072, "Heap size = " + cut + "yy\r\n", cut + "...", 0},
        {3072, "Heap size = 3072\r\n", "", 3072 * 1024},
        {3072, "Heap size = 3072e3\r\n", "", 3072 * 1024},
        {3072, "", "", HeapDefaultSize},
        {3072, "Heap size = 0\r\n", "", HeapDefaultSize},
        {3072, "Heap size = -5000\r\n", "", HeapDefaultSize},
        {3072, "Heap size = lots\r\n", "", HeapDefaultSize},
        // A program whose smallest heap is more than the default.
        {7168, "", "", 7168 * 1024},
        {7168, "Heap size = 0\r\n", "", 7168 * 1024},
        {7168, "Heap size = lots\r\n", "", 7168 * 1024},
        {7168, "Heap size = 4096\r\n", "4096", 0},
        {7168, "Heap size = 7167\r\n", "7167", 0},
        {7168, "Heap size = 7168\r\n", "", 7168 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini.empty() ? "no INI file" : c.ini);
        application_.smallestHeapKilobytes = c.smallest;
        AppSetApplication(&application_);
        if (!c.ini.empty())
            Write("test.ini", c.ini);
        else
            std::remove(Native("test.ini").c_str());
        if (!c.refused.empty()) {
            ExpectFatal([] { HeInitialize(); }, "LODEX ERROR HeInitialize",
                        "The value of \"Heap size\" in the INI file is too small: " + c.refused + "\n");
            HeShutdown();   // nothing to stop unless the heap wrongly started
            continue;
        }
        ASSERT_EQ(HeInitialize(), 0);
        // The whole heap fits in one block, and then nothing more does.
        const uint32_t whole = c.heapBytes - HeapHeaderSize;
        EXPECT_FALSE(EndsProgram([whole] { HeMalloc(whole); })) << "the heap is smaller";
        EXPECT_EQ(HeapBytesUsed, c.heapBytes);
        ExpectFatal([] { HeMalloc(0); }, "LODEX ERROR HeMalloc", "Unable to allocate memory (size 0.)\n");
        HeShutdown();
    }
}

TEST_F(HeapTest, TakesTheMemorySnapshot) {
    HostMemoryStatus status = {100, 200, 300, 400};
    HlSetMemoryStatus(&status);
    ASSERT_EQ(HeInitialize(), 0);
    EXPECT_EQ(HeapMemory.availablePhysical, 100u);
    EXPECT_EQ(HeapMemory.totalPhysical, 200u);
    EXPECT_EQ(HeapMemory.availablePageFile, 300u);
    EXPECT_EQ(HeapMemory.totalPageFile, 400u);
    EXPECT_EQ(HeapMemory.totalAll, 600u);
    EXPECT_EQ(HeapMemory.availableAll, 400u);
}

TEST_F(HeapTest, HandsOutAlignedBlocksAndCountsTheirHeaders) {
    EXPECT_EQ(HeapBytesUsed, 0u);
    void* empty = HeMalloc(0);
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(HeapBytesUsed, uint32_t(HeapHeaderSize));

    uint8_t* previous = Bytes(empty);
    uint32_t used = HeapBytesUsed;
    for (uint32_t size : {1u, 7u, 15u, 16u, 17u, 100u, 255u, 4096u}) {
        uint8_t* p = Bytes(HeMalloc(size));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % HeapAlignment, 0u) << size;
        uint32_t need = ((size + 15) & ~15u) + HeapHeaderSize;
        EXPECT_EQ(HeapBytesUsed - used, need) << size;
        EXPECT_GE(p, previous + HeapHeaderSize);   // carved in order from the start
        std::memset(p, 0xAB, size);                 // the caller's bytes are all usable
        previous = p;
        used = HeapBytesUsed;
    }
}

TEST_F(HeapTest, AFreedBlockRecordsItsWholeExtentAndIsTakenWhole) {
    void* block = HeMalloc(100);   // 112 bytes and its header: 128 recorded when freed
    HeMalloc(0);                   // keeps it apart from the rest of the heap
    uint32_t used = HeapBytesUsed;
    HeFree(block);
    EXPECT_EQ(used - HeapBytesUsed, 112u + HeapHeaderSize);
    HeCompact();                   // smallest area first: the freed block leads the list

    // The same request takes the freed area whole: nothing is left over.
    EXPECT_EQ(HeMalloc(100), block);
    void* next = HeMalloc(0);
    EXPECT_NE(next, block);
    EXPECT_GT(Bytes(next), Bytes(block) + 112);
}

TEST_F(HeapTest, ACarvedRemainderStillMergesWithItsNeighbours) {
    void* a = HeMalloc(96);        // 112 in all
    void* b = HeMalloc(96);
    HeMalloc(0);
    ASSERT_NE(UseUpTail(), nullptr);
    HeFree(a);
    HeCompact();
    EXPECT_EQ(HeMalloc(48), a);    // carves 64 of a's 112; a 48-byte remainder stays
    HeFree(b);
    HeCompact();
    // The remainder and b lie side by side: 48 + 112 = 160 in one area.
    EXPECT_EQ(Bytes(HeMalloc(144)), Bytes(a) + 64);
    EXPECT_EQ(HlBoxCount(), 0);
}

TEST_F(HeapTest, MergesNeighboursIntoOneArea) {
    void* a = HeMalloc(100);
    void* b = HeMalloc(200);
    HeMalloc(0);
    ASSERT_NE(UseUpTail(), nullptr);
    HeFree(a);
    HeFree(b);
    HeMergeFree();
    // The sum of the two extents, (112 + 16) + (208 + 16) = 352: a request
    // needing exactly that takes it.
    EXPECT_EQ(HeMalloc(336), a);
    EXPECT_EQ(HlBoxCount(), 0);
}

TEST_F(HeapTest, MergesARunOfThreeOverSeveralPasses) {
    void* a = HeMalloc(16);
    void* b = HeMalloc(32);
    void* c = HeMalloc(48);
    HeMalloc(0);
    ASSERT_NE(UseUpTail(), nullptr);
    HeFree(c);
    HeFree(a);
    HeFree(b);
    HeCompact();
    // 16 + 32 + 48 + 3 x 16 = 144 in one area.
    EXPECT_EQ(HeMalloc(128), a);
    EXPECT_EQ(HlBoxCount(), 0);
}

TEST_F(HeapTest, FirstFitCarvesTheFirstAreaThatFitsAndAMergeSortsBySize) {
    void* big = HeMalloc(496);
    HeMalloc(0);
    void* small = HeMalloc(112);
    HeMalloc(0);
    void* middle = HeMalloc(304);
    HeMalloc(0);
    ASSERT_NE(UseUpTail(), nullptr);
    HeFree(big);
    HeFree(small);
    HeFree(middle);

    EXPECT_EQ(HeMalloc(96), big);      // 496, 112, 304 in that order: the first fits
    HeCompact();
    EXPECT_EQ(HeMalloc(96), small);    // by increasing size the 112 comes first
}

TEST_F(HeapTest, RunsAMergeWhenNothingFits) {
    void* a = HeMalloc(1024);
    void* b = HeMalloc(1024);
    ASSERT_NE(UseUpTail(), nullptr);
    HeFree(a);
    HeFree(b);
    // Neither freed block holds 2000 bytes; merged they do.
    EXPECT_EQ(HeMalloc(2000), a);
    EXPECT_EQ(HlBoxCount(), 0);
}

struct OrderCase {
    int mode;
    int expectedArea;   // index of the area HeMalloc carves next
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class HeapOrderTest : public HeapTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(HeapOrderTest, SortFreePutsTheListInTheModesOrder) {
    // Areas by address: 0 holds 128, 1 holds 64, 2 holds 256, 3 holds 192.
    const uint32_t sizes[] = {128, 64, 256, 192};
    void* areas[4];
    for (int i = 0; i < 4; i++) {
        areas[i] = HeMalloc(sizes[i]);
        HeMalloc(0);
    }
    ASSERT_NE(UseUpTail(), nullptr);
    for (int i : {2, 3, 1, 0})
        HeFree(areas[i]);

    EXPECT_EQ(HeSortFree(GetParam().mode), 3);   // the standing mode at start
    EXPECT_EQ(HeMalloc(0), areas[GetParam().expectedArea]);
}

INSTANTIATE_TEST_SUITE_P(Modes, HeapOrderTest,
                         ::testing::Values(OrderCase{1, 0},    // increasing address
                                           OrderCase{2, 3},    // decreasing address
                                           OrderCase{3, 1},    // increasing size
                                           OrderCase{4, 2},    // decreasing size
                                           OrderCase{9, 2}));  // no such mode: list unchanged

TEST_F(HeapTest, AMergeRestoresTheStandingMode) {
    void* small = HeMalloc(64);
    HeMalloc(0);
    void* large = HeMalloc(256);
    HeMalloc(0);
    HeFree(small);
    HeFree(large);
    HeSortFree(4);
    EXPECT_EQ(HeSortFree(4), 4);
    HeCompact();
    // Decreasing size: the rest of the heap is the largest area.
    uint8_t* next = Bytes(HeMalloc(0));
    EXPECT_NE(next, Bytes(small));
    EXPECT_NE(next, Bytes(large));
    EXPECT_GT(next, Bytes(large));
}

struct ExhaustionCase {
    uint32_t size;
    const char* text;
};

void PrintTo(const ExhaustionCase& c, std::ostream* os) { *os << "size " << c.size; }

class HeapExhaustionTest : public HeapTest, public ::testing::WithParamInterface<ExhaustionCase> {};

TEST_P(HeapExhaustionTest, EndsTheProgramWithTheRequestedSize) {
    uint32_t size = GetParam().size;
    ExpectFatal([size] { HeMalloc(size); }, "LODEX ERROR HeMalloc", GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, HeapExhaustionTest,
    ::testing::Values(ExhaustionCase{5000000, "Unable to allocate memory (size 5000000.)\n"},
                      ExhaustionCase{HeapDefaultSize - HeapHeaderSize + 1,
                                     "Unable to allocate memory (size 4194289.)\n"},
                      // Would wrap to a tiny need in 32 bits.
                      ExhaustionCase{0xFFFFFFF8u, "Unable to allocate memory (size 4294967288.)\n"}));

TEST_F(HeapTest, IgnoresASecondFreeOfTheSameBlock) {
    void* block = HeMalloc(96);
    HeMalloc(0);
    HeFree(block);
    uint32_t used = HeapBytesUsed;
    HeFree(block);
    EXPECT_EQ(HeapBytesUsed, used);
    HeCompact();
    // Freed once (96 recorded), the area is handed out once.
    void* first = HeMalloc(80);
    void* second = HeMalloc(80);
    EXPECT_EQ(first, block);
    EXPECT_NE(second, block);
}

TEST_F(HeapTest, IgnoresPointersThatAreNotBlocks) {
    uint8_t* block = Bytes(HeMalloc(256));
    std::memset(block, 0, 256);
    int local = 0;
    uint32_t used = HeapBytesUsed;
    HeFree(nullptr);
    HeFree(&local);
    HeFree(block + 32);   // inside a block, on a 16-byte boundary
    HeFree(block + 1);
    EXPECT_EQ(HeapBytesUsed, used);
}

TEST_F(HeapTest, RunsOutOfDescriptorsOnlyWhenAMergeCannotHelp) {
    std::vector<void*> blocks;
    for (int i = 0; i < 2 * HeapDescriptorCount + 2; i++)
        blocks.push_back(HeMalloc(0));
    // Every other block: separate areas that no merge can join. The rest of
    // the heap holds one descriptor, so 4095 frees use up the pool.
    for (int i = 0; i < HeapDescriptorCount - 1; i++)
        HeFree(blocks[size_t(2 * i)]);
    EXPECT_EQ(HlBoxCount(), 0);
    void* last = blocks[size_t(2 * (HeapDescriptorCount - 1))];
    ExpectFatal([last] { HeFree(last); }, "LODEX ERROR HeFree", "Unable to allocate memory (size 0.)\n");
}

TEST_F(HeapTest, AMergeHandsBackDescriptorsForFurtherFrees) {
    std::vector<void*> blocks;
    for (int i = 0; i < HeapDescriptorCount + 2; i++)
        blocks.push_back(HeMalloc(0));
    uint32_t used = HeapBytesUsed;
    // Neighbours: when the pool runs dry, the merge joins them and frees
    // descriptors again.
    for (int i = 0; i < HeapDescriptorCount + 1; i++)
        HeFree(blocks[size_t(i)]);
    EXPECT_EQ(HlBoxCount(), 0);
    EXPECT_EQ(used - HeapBytesUsed, uint32_t(HeapDescriptorCount + 1) * HeapHeaderSize);
}

TEST_F(HeapTest, StartsAfreshOnEveryInitialise) {
    HeMalloc(1000);
    HeSortFree(2);
    HeShutdown();
    ASSERT_EQ(HeInitialize(), 0);
    EXPECT_EQ(HeapBytesUsed, 0u);
    EXPECT_EQ(HeSortFree(3), 3);
}

TEST_F(HeapTest, MemoryHelpersFillCopyAndMeasure) {
    char text[16] = "abcdefgh";
    HeMemmove(text + 2, text, 6);   // overlapping
    EXPECT_STREQ(text, "ababcdef");
    HeMemset(text, 'z', 3);
    EXPECT_STREQ(text, "zzzbcdef");
    EXPECT_EQ(HeStrlen(text), 8u);
}

// A long random workload never fragments the heap for good: with at most
// half of it in use, every request finds room, after a merge if need be.
TEST_F(HeapTest, ARandomWorkloadAtHalfOccupancyNeverRunsOut) {
    std::mt19937 rng(14);
    auto range = [&rng](uint32_t lo, uint32_t hi) { return lo + uint32_t(rng() % (hi - lo + 1)); };
    const uint32_t limit = HeapDefaultSize / 2;
    std::vector<std::pair<void*, uint32_t>> live;
    uint32_t inUse = 0;
    int steps = 0;
    HlScriptBox(HostAnswerOk);   // a fatal box ends the run instead of the test program
    bool ranOut = EndsProgram([&] {
        for (; steps < 300000; steps++) {
            bool allocate = live.empty() || range(0, 99) < 55;
            uint32_t size = range(0, 20000);
            if (allocate && inUse + size <= limit) {
                uint8_t* p = Bytes(HeMalloc(size));
                if (size) p[0] = p[size - 1] = 0x5A;   // the caller's bytes are usable
                live.emplace_back(p, size);
                inUse += size;
            } else {
                size_t at = range(0, uint32_t(live.size()) - 1);
                HeFree(live[at].first);
                inUse -= live[at].second;
                live[at] = live.back();
                live.pop_back();
            }
        }
    });
    ASSERT_FALSE(ranOut) << "the heap ran out at step " << steps << " with " << inUse << " bytes in use: "
                         << LastBox().title;
    EXPECT_EQ(steps, 300000);
    for (auto& block : live) HeFree(block.first);
    HeCompact();
    // Everything freed merges back into the whole heap.
    EXPECT_EQ(HeapBytesUsed, 0u);
    EXPECT_NE(HeMalloc(HeapDefaultSize - HeapHeaderSize), nullptr);
    EXPECT_EQ(HlBoxCount(), 0);
}

#if defined(__SANITIZE_ADDRESS__)
using HeapDeathTest = HeapTest;

TEST_F(HeapDeathTest, AddressSanitizerSeesWritesPastABlock) {
    uint8_t* block = Bytes(HeMalloc(40));
    EXPECT_DEATH(block[40] = 1, "use-after-poison");
}

TEST_F(HeapDeathTest, AddressSanitizerSeesUseAfterFree) {
    uint8_t* block = Bytes(HeMalloc(40));
    HeFree(block);
    EXPECT_DEATH(block[0] = 1, "use-after-poison");
}
#endif

}  // namespace
