/*
 * Exercises the tagged allocator: short tags from source paths, the CRC, and the 16-byte header
 * with a matching trailer around each block. It also covers overrun, unknown-pointer and read-only
 * checks, the live-block limit, host failures, passthrough with checking off, fills, leak reports
 * and the dump, and then the fixed-size pools that kt_MemInit sets up from its count array. Most
 * tests start from ConfigureCapture, which clears the captures and re-initializes tracked memory
 * over malloc. Level -1 turns fatal reports into questions answered no, so a test can carry on
 * after them. Level 0 with RunExpectingExit traps the fatal exit and reads the kept text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/platform/kestel/kestel_capture.h"

namespace {

// kt_MemShortTag fills 8 bytes that may have no terminator, so strnlen caps the read at 8.
std::string Tag(const char* path) {
    char tag[8];
    kt_MemShortTag(path, tag);
    return std::string(tag, strnlen(tag, 8));
}

// Going by these cases, the tag is the run of letters, digits and underscores that ends just
// before the first dot after any leading dots, upper-cased and cut to its last eight characters.
// For "a-verylongfilename.cpp" the run is "verylongfilename" and its last eight are "FILENAME".
// With no such run the tag is UNKNOWN.
TEST(TaggedMemory, SourcePathsToTags) {
    struct {
        const char* path;
        const char* tag;
    } cases[] = {
        {"platform/trevlox/source/cmprsmgr.cpp", "CMPRSMGR"},
        {"/work/main/platform/kestel/source/mem.cpp", "MEM"},
        {"../wave/mixer.c", "MIXER"},
        {"../../wave/mixer.c", "UNKNOWN"},   // the part before the first dot after the leading ones
        {"..hidden", "HIDDEN"},
        {"src/a-verylongfilename.cpp", "FILENAME"},
        {"dir/my file.c", "FILE"},
        {"/a/b.c/d.cpp", "B"},
        {"src/Wave_2.cpp", "WAVE_2"},
        {"/-/.c", "UNKNOWN"},
        {"", "UNKNOWN"},
        {"...", "UNKNOWN"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.tag, Tag(c.path)) << c.path;
    char tag[8];
    kt_MemShortTag("x/mem.c", tag);
    // A tag shorter than 8 characters is padded with zero bytes.
    EXPECT_EQ(0, std::memcmp(tag, "MEM\0\0\0\0\0", 8));
}

TEST(TaggedMemory, Crc16IsTheArcForm) {
    EXPECT_EQ(0xBB3D, kt_MemCrc16("123456789", 9));
    // An empty input gives 0.
    EXPECT_EQ(0, kt_MemCrc16("", 0));
}

TEST(TaggedMemory, BlockCarriesHeaderAndIdenticalTrailer) {
    ConfigureCapture(3);
    uint8_t* p = static_cast<uint8_t*>(kt_MemAlloc(10, "src/sound.c", 77));
    ASSERT_NE(nullptr, p);
    // The header holds the size, then the 8-byte tag, then a word with the line in its upper 16
    // bits, 16 bytes in all.
    uint32_t size, lineWord;
    std::memcpy(&size, p - 16, 4);
    std::memcpy(&lineWord, p - 4, 4);
    EXPECT_EQ(10u, size);
    EXPECT_EQ(0, std::memcmp(p - 12, "SOUND\0\0\0", 8));
    EXPECT_EQ(77u << 16, lineWord);
    // The trailer starts right after the 10 user bytes and is a byte-for-byte copy of the header,
    // so any write one past the end changes it.
    EXPECT_EQ(0, std::memcmp(p - 16, p + 10, 16));
    EXPECT_EQ(1, KtMemory.numAllocatedBlocks);
    kt_MemFree(p, "here", 1);
    EXPECT_EQ(0, KtMemory.numAllocatedBlocks);
    EXPECT_TRUE(CapturedAlerts.empty());
}

TEST(TaggedMemory, OneByteOverrunIsReportedOnFree) {
    ConfigureCapture(0);
    uint8_t* p = static_cast<uint8_t*>(kt_MemAlloc(10, "src/sound.c", 77));
    p[10] = 0x5A;
    // At level 0 the free ends in a trapped exit with status 255. The full report stays in
    // diagnosticMessage, naming the caller and the allocation's tag, line, size and pointer.
    EXPECT_EQ(255, RunExpectingExit([p] { kt_MemFree(p, "caller.c", 12); }));
    char expected[256];
    std::snprintf(expected, sizeof expected,
                  "MEMORY BUFFER OVERRUN: detected at file caller.c, line 12\n(block allocated by file "
                  "SOUND, line 77, size=10, ptr=%p)\n",
                  static_cast<void*>(p));
    EXPECT_STREQ(expected, Diagnostics.diagnosticMessage);
}

TEST(TaggedMemory, OverrunFoundByCheckAllAndTheFreeStillHappensWhenAnsweredNo) {
    ConfigureCapture(-1);
    uint8_t* p = static_cast<uint8_t*>(kt_MemAlloc(3, "a.c", 1));
    void* q = kt_MemAlloc(5, "b.c", 2);
    p[3] ^= 1;
    // At level -1 the overrun report is a question answered no, so checking goes on.
    kt_MemCheckAll("check.c", 9);
    ASSERT_EQ(1u, CapturedAlerts.size());
    EXPECT_NE(std::string::npos, CapturedAlerts[0].text.find("MEMORY BUFFER OVERRUN: detected at file check.c, line 9"));
    kt_MemFree(p, "f.c", 1);
    // Freeing the damaged block still removes it, leaving only q live.
    EXPECT_EQ(1, KtMemory.numAllocatedBlocks);
    kt_MemFree(q, "f.c", 2);
    EXPECT_EQ(0, KtMemory.numAllocatedBlocks);
}

TEST(TaggedMemory, UnknownPointerIsReportedAndNothingIsFreed) {
    ConfigureCapture(-1);
    void* p = kt_MemAlloc(8, "a.c", 1);
    int local = 0;
    // A pointer the allocator never handed out is reported, and the live count stays at 1.
    kt_MemFree(&local, "free.c", 33);
    ASSERT_EQ(1u, CapturedAlerts.size());
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  "kt_MemFree: Block not found. Ptr=%p (file free.c, line 33)\n\n\nTerminate application?",
                  static_cast<void*>(&local));
    EXPECT_EQ(expected, CapturedAlerts[0].text);
    EXPECT_EQ(1, KtMemory.numAllocatedBlocks);
    kt_MemFree(p, "a.c", 2);
}

TEST(TaggedMemory, The1025thLiveBlockIsRefused) {
    ConfigureCapture(-1);
    std::vector<void*> blocks;
    // This fills all KtMemMaxBlocks slots with no alert raised.
    for (int i = 0; i < KtMemMaxBlocks; i++) blocks.push_back(kt_MemAlloc(4, "many.c", i));
    EXPECT_TRUE(CapturedAlerts.empty());
    EXPECT_EQ(nullptr, kt_MemAlloc(4, "many.c", 9999));
    ASSERT_EQ(1u, CapturedAlerts.size());
    EXPECT_EQ("kt_MemAlloc: Too many concurrent memory blocks allocated. (1024)\n\nTerminate application?",
              CapturedAlerts[0].text);
    // One freed block makes room again; the list stays consistent.
    kt_MemFree(blocks[10], "many.c", 0);
    // One freed block makes room again, and the list stays consistent.
    blocks[10] = kt_MemAlloc(4, "many.c", 1);
    EXPECT_NE(nullptr, blocks[10]);
    for (void* b : blocks) kt_MemFree(b, "many.c", 0);
    EXPECT_EQ(0, KtMemory.numAllocatedBlocks);
    EXPECT_EQ(1u, CapturedAlerts.size());
}

TEST(TaggedMemory, SizeZeroFailsTheAssertion) {
    ConfigureCapture(-1);
    // The size>0 assertion exits with 255 even at level -1.
    EXPECT_EQ(255, RunExpectingExit([] { kt_MemAlloc(0, "z.c", 1); }));
    EXPECT_NE(nullptr, std::strstr(Diagnostics.diagnosticMessage, "Assertion failed: size>0"));
}

TEST(TaggedMemory, HostAllocationFailureAsksAndReturnsNull) {
    ConfigureCapture(1);
    int32_t pools[MAX_POOL_SIZES] = {0};
    kt_MemInit(1, [](size_t) -> void* { return nullptr; }, std::realloc, std::free, 0, 1, 0, 0, pools);
    // The request asked the host for 132 bytes, which is the 100 requested plus 16 for the header
    // and 16 for the trailer. At level 1 that failure is a question answered no, so the call
    // returns null.
    EXPECT_EQ(nullptr, kt_MemAlloc(100, "big.c", 5));
    ASSERT_EQ(1u, CapturedAlerts.size());
    EXPECT_EQ("kt_MemAlloc: Fail on alloc of 132 bytes (big.c:5, size 100)\n\n\nTerminate application?",
              CapturedAlerts[0].text);
}

TEST(TaggedMemory, CheckingOffPassesStraightToTheHost) {
    ConfigureCapture(3);
    // The counters are static so that the captureless lambdas can convert to the function pointers
    // kt_MemInit takes.
    static int allocations, frees;
    allocations = frees = 0;
    int32_t pools[MAX_POOL_SIZES] = {0};
    kt_MemInit(
        0, [](size_t size) { allocations++; return std::malloc(size); }, std::realloc,
        [](void* p) { frees++; std::free(p); }, 0, 1, 0, 0, pools);
    // With checking off even size 0 is handed straight to the host, and nothing is tracked.
    void* p = kt_MemAlloc(0, "x.c", 1);   // no checks at all
    void* q = kt_MemAlloc(20, "x.c", 1);
    kt_MemFree(p, "x.c", 2);
    kt_MemFree(q, "x.c", 2);
    EXPECT_EQ(2, allocations);
    EXPECT_EQ(2, frees);
    EXPECT_EQ(0, KtMemory.numAllocatedBlocks);
    EXPECT_TRUE(CapturedAlerts.empty());
}

TEST(TaggedMemory, FillsUseTheAddressPattern) {
    ConfigureCapture(3);
    int32_t pools[MAX_POOL_SIZES] = {0};
    kt_MemInit(1, std::malloc, std::realloc, std::free, 1, 1, 0, 0, pools);
    uint8_t* p = static_cast<uint8_t*>(kt_MemAlloc(300, "f.c", 1));
    // The expected fill is bits 7 to 14 of the block's address. When that byte is zero the test
    // uses the fixed value computed on the next line instead.
    uint8_t fill = static_cast<uint8_t>((reinterpret_cast<uintptr_t>(p) >> 7) & 255);
    if (!fill) fill = static_cast<uint8_t>(((0 ^ 0xA50) >> 4) & 255);
    for (int i = 0; i < 300; i++) ASSERT_EQ(fill, p[i]) << i;
    kt_MemFree(p, "f.c", 2);
}

TEST(TaggedMemory, ReadOnlyBlocks) {
    ConfigureCapture(-1);
    uint8_t* p = static_cast<uint8_t*>(kt_MemAlloc(6, "ro.c", 3));
    std::memcpy(p, "stable", 6);
    kt_MemSetReadOnly(p);
    uint32_t lineWord;
    std::memcpy(&lineWord, p - 4, 4);
    // Marking a block read-only sets the top bit of the line word and puts a CRC of the contents
    // in its low 16 bits. CheckBlock later compares the contents against that CRC.
    EXPECT_EQ(0x80000000u | (3u << 16) | kt_MemCrc16("stable", 6), lineWord);
    CheckBlock(p, "c.c", 1);
    EXPECT_TRUE(CapturedAlerts.empty());
    p[0] = 'S';
    CheckBlock(p, "c.c", 2);
    ASSERT_EQ(1u, CapturedAlerts.size());
    EXPECT_EQ(0u, CapturedAlerts[0].text.find("MEMORY ERROR: Read-only region was modified. Detected at file c.c, line 2\n"
                                              "(block allocated by file RO, line 3, size=6"));
    // Where read-only blocks are not allowed, the mark itself is an error.
    KtMemory.readOnlyAllowed = 0;
    p[0] = 's';
    CapturedAlerts.clear();
    CheckBlock(p, "c.c", 3);
    ASSERT_EQ(1u, CapturedAlerts.size());
    // Restoring the content does not help here, because with read-only blocks disallowed the mark
    // alone is reported.
    EXPECT_EQ(0u, CapturedAlerts[0].text.find("MEMORY ERROR: Read-only region exists when it is not allowed."));
    kt_MemFree(p, "c.c", 4);
}

TEST(TaggedMemory, DamagedSizeIsReportedWithoutReadingPastTheBlock) {
    ConfigureCapture(-1);
    uint8_t* p = static_cast<uint8_t*>(kt_MemAlloc(16, "d.c", 1));
    uint32_t huge = 1u << 30;
    std::memcpy(p - 16, &huge, 4);
    CheckBlock(p, "c.c", 5);
    ASSERT_EQ(1u, CapturedAlerts.size());
    // Only one 16-byte block is live, so the recorded smallest and largest sizes are both 16. A
    // header size outside that range is reported before any trailer read.
    EXPECT_EQ(0u, CapturedAlerts[0].text.find("CheckBlock: Block too big. maxSize=16 (caller: c.c:5."));
    uint32_t tiny = 1;
    std::memcpy(p - 16, &tiny, 4);
    CapturedAlerts.clear();
    CheckBlock(p, "c.c", 6);
    ASSERT_EQ(1u, CapturedAlerts.size());
    EXPECT_EQ(0u, CapturedAlerts[0].text.find("CheckBlock: Block too small. minSize=16"));
    uint32_t right = 16;
    // The true size is put back so that the free can find an intact block.
    std::memcpy(p - 16, &right, 4);
    kt_MemFree(p, "d.c", 2);
}

TEST(TaggedMemory, LeaksAreReportedAtShutdown) {
    ConfigureCapture(2);
    // At level 2, shutdown reports the unfreed block as a leak note.
    kt_MemAlloc(12, "src/leaky.c", 41);
    kt_MemShutdown();
    ASSERT_EQ(1u, CapturedAlerts.size());
    EXPECT_EQ("MEMORY LEAK: Unfreed memory allocated by LEAKY.C, line 41 (size=12)\n", CapturedAlerts[0].text);
    EXPECT_EQ(std::malloc, KtMemory.memAlloc);
}

TEST(TaggedMemory, DumpListsTheSettings) {
    ConfigureCapture(3);
    DumpLines.clear();
    DumpSetPrinter(CaptureDump);
    DumpBegin();
    kt_MemDump();
    DumpEnd();
    ASSERT_GE(DumpLines.size(), 19u);
    EXPECT_EQ("useMemModule[-2]=1", DumpLines[1]);
    // minSize starts at the largest int, so the first allocation always lowers it.
    EXPECT_EQ("minSize[-2]=2147483647", DumpLines[3]);
    EXPECT_EQ("largestPool[-2]=0", DumpLines[17]);
}

// ---------------------------------------------------------------- pools

void ConfigurePools(int mustUse, std::initializer_list<std::pair<int, int>> counts) {
    // In kt_MemInit the arguments after the host functions are the fill flag, 1, the pool switch,
    // mustUse and the pool counts. pools[k] is the number of slots in pool k.
    ConfigureCapture(-1);
    int32_t pools[MAX_POOL_SIZES] = {0};
    for (auto [k, count] : counts) pools[k] = count;
    kt_MemInit(1, std::malloc, std::realloc, std::free, 0, 1, 1, mustUse, pools);
}

bool InPools(void* p) {
    uint8_t* b = static_cast<uint8_t*>(p);
    return b >= KtMemory.memoryPoolPtr && b < KtMemory.memoryPoolPtr + KtMemory.memoryPoolSize;
}

TEST(MemoryPools, OnlySizesTheSmallestToLargestPoolsServeComeFromThem) {
    ConfigurePools(0, {{3, 8}});
    // Pool 3 serves sizes 5 to 8. Its area is 1 bitmap byte plus 8 slots of 8 bytes, which gives
    // 65 bytes.
    EXPECT_EQ(1, KtMemory.poolsAlive);
    EXPECT_EQ(5u, KtMemory.minVal);
    EXPECT_EQ(8u, KtMemory.maxVal);
    EXPECT_EQ(1u + 8 * 8, KtMemory.memoryPoolSize);
    // The pool area is itself one tracked block, so it is counted here.
    int tracked = KtMemory.numAllocatedBlocks;   // the pool block itself
    for (uint32_t size = 1; size <= 12; size++) {
        void* p = kt_MemAlloc(size, "p.c", 1);
        EXPECT_EQ(size >= 5 && size <= 8, InPools(p)) << size;
        kt_MemFree(p, "p.c", 2);
    }
    EXPECT_EQ(tracked, KtMemory.numAllocatedBlocks);
    EXPECT_EQ(0u, KtMemory.poolHeaders[3].count);
}

TEST(MemoryPools, APoolOfEightHandsOutAllEightThenTheHostServes) {
    ConfigurePools(0, {{3, 8}});
    std::vector<void*> got;
    for (int i = 0; i < 8; i++) {
        got.push_back(kt_MemAlloc(8, "p.c", i));
        // Slots follow the bitmap byte with no header, each 8 bytes after the last.
        EXPECT_EQ(KtMemory.memoryPoolPtr + 1 + 8 * i, got.back()) << i;
    }
    void* ninth = kt_MemAlloc(8, "p.c", 9);
    EXPECT_FALSE(InPools(ninth));
    kt_MemFree(got[3], "p.c", 0);
    // The freed slot is the lowest free one, so a size-7 request lands there.
    EXPECT_EQ(got[3], kt_MemAlloc(7, "p.c", 0));   // the freed block comes back first
    for (void* p : got) kt_MemFree(p, "p.c", 0);
    kt_MemFree(ninth, "p.c", 0);
    EXPECT_TRUE(CapturedAlerts.empty());
}

TEST(MemoryPools, SpareBitsOfAPartialBitmapAreNeverHandedOut) {
    // Pool 4 takes sizes 9 to 16 and has 3 slots, so the fourth request falls through to the host
    // even though the bitmap byte has 8 bits.
    ConfigurePools(0, {{4, 3}});
    for (int i = 0; i < 3; i++) EXPECT_TRUE(InPools(kt_MemAlloc(16, "p.c", i)));
    EXPECT_FALSE(InPools(kt_MemAlloc(16, "p.c", 3)));
}

TEST(MemoryPools, OverflowIsFatalWhenPoolsMustServe) {
    ConfigureCapture(0);
    int32_t pools[MAX_POOL_SIZES] = {0};
    pools[3] = 1;
    kt_MemInit(1, std::malloc, std::realloc, std::free, 0, 1, 1, 1, pools);
    kt_MemAlloc(8, "p.c", 1);
    // With mustUse set and the only slot taken, the next request of size 6 is fatal rather than
    // served by the host.
    EXPECT_EQ(255, RunExpectingExit([] { kt_MemAlloc(6, "over.c", 2); }));
    EXPECT_STREQ("kt_MemAlloc: Pool has overflowed. (Allocated by file over.c, line 2, size 6)\n",
                 Diagnostics.diagnosticMessage);
}

TEST(MemoryPools, BadOffsetInsideThePoolIsReported) {
    ConfigurePools(0, {{3, 8}});
    uint8_t* p = static_cast<uint8_t*>(kt_MemAlloc(8, "p.c", 1));
    kt_MemFree(p + 2, "p.c", 2);
    ASSERT_EQ(1u, CapturedAlerts.size());
    EXPECT_EQ(0u, CapturedAlerts[0].text.find("kt_MemFree:PoolFree: Bad offset"));
    // A pointer 2 bytes into a slot is rejected and the slot stays counted.
    EXPECT_EQ(1u, KtMemory.poolHeaders[3].count);
}

TEST(MemoryPools, SeveralPoolsAreFoundByBisection) {
    ConfigurePools(0, {{2, 5}, {5, 9}, {9, 2}});
    void* a = kt_MemAlloc(3, "p.c", 1);     // pool 2
    void* b = kt_MemAlloc(17, "p.c", 1);    // pool 5
    void* c = kt_MemAlloc(300, "p.c", 1);   // pool 9
    // Pool 7 would take sizes 65 to 128, but it has no slots, so this request goes to the host.
    void* d = kt_MemAlloc(100, "p.c", 1);   // pool 7 is empty: the host
    EXPECT_TRUE(InPools(a) && InPools(b) && InPools(c));
    EXPECT_FALSE(InPools(d));
    kt_MemFree(c, "p.c", 2);
    kt_MemFree(a, "p.c", 2);
    kt_MemFree(b, "p.c", 2);
    kt_MemFree(d, "p.c", 2);
    EXPECT_EQ(0u, KtMemory.poolHeaders[2].count + KtMemory.poolHeaders[5].count + KtMemory.poolHeaders[9].count);
    EXPECT_TRUE(CapturedAlerts.empty());
}

TEST(MemoryPools, LeakCheckReportsAPoolStillInUse) {
    ConfigurePools(0, {{3, 8}});
    // These lines set checking and level 2 directly, after ConfigurePools left level -1.
    KtMemory.useMemModule = 1;
    Diagnostics.diagnosticsLevel = 2;
    kt_MemAlloc(8, "p.c", 1);
    kt_MemShutdown();
    ASSERT_EQ(1u, CapturedAlerts.size());
    EXPECT_EQ("Memory pool leak in pool #3 (8 bytes)\n", CapturedAlerts[0].text);
    // Shutdown reports the pool's used slot and then releases the pool area, along with every
    // tracked block.
    EXPECT_EQ(nullptr, KtMemory.memoryPoolPtr);
    EXPECT_EQ(0, KtMemory.numAllocatedBlocks);
}

TEST(MemoryPools, NoCountsMeansNoPools) {
    ConfigureCapture(-1);
    int32_t pools[MAX_POOL_SIZES] = {0};
    kt_MemInit(1, std::malloc, std::realloc, std::free, 0, 1, 1, 0, pools);
    EXPECT_EQ(0, KtMemory.poolsAlive);
    ASSERT_EQ(1u, CapturedAlerts.size());
    // Pools were switched on but every count is zero, so the error alert comes up and no pool is
    // alive.
    EXPECT_EQ(0u, CapturedAlerts[0].text.find("kt_MemInit InitPools: No pool sizes defined\n"));
}

}  // namespace
