// LX modules: objects placed and aligned, pages cut to the virtual size,
// every fix-up site's value, and the modules refused without a write
// outside their block.
#include <cstring>

#include "tests/dos/sound_loader_fixture.h"

namespace {

Bytes Pattern(size_t bytes, uint8_t seed) {
    Bytes out(bytes);
    for (size_t i = 0; i < bytes; i++) out[i] = uint8_t(seed + i * 7);
    return out;
}

// Object 1: flags 05h, 5000 bytes (pages of 4096 and 904); object 2: flags
// 03h, 100 bytes. Fix-ups within a page, across the page end (with its
// twin on the next page), on the second page, in object 2, and back into
// object 1.
LxModuleSpec Fixture() {
    LxModuleSpec m;
    m.objects.push_back({0x05, 5000, Pattern(5000, 1)});
    m.objects.push_back({0x03, 100, Pattern(100, 9)});
    m.fixups = {{1, 16, 2, 8}, {1, 4094, 2, 20}, {1, 4200, 1, 0}, {1, 4996, 2, 96}, {2, 4, 1, 100}};
    return m;
}

uint32_t Word(const uint8_t* p) { return uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

class LxLoader : public SoundLoaderTest {
protected:
    uint32_t Load(const Bytes& module, const char* name = "QUAVR.ENG") {
        WriteContainer({{"QUAVR.ENG", module}});
        EXPECT_EQ(Open(), QvLoadOk);
        Memory = LoaderMemory{};
        return LxLoadModule(name, TestAllocate, TestFree);
    }
};

TEST_F(LxLoader, ObjectsArePlacedAndEverySiteGetsItsTargetsAddress) {
    const uint32_t block = Load(WriteLxModule(Fixture()));
    ASSERT_NE(block, 0u);
    // One block of (5000 + 15) + (100 + 15) bytes, cleared, then loaded.
    ASSERT_EQ(Memory.allocations, 1);
    const uint8_t* m = PcPointer(block, 5130);
    ASSERT_NE(m, nullptr);
    const uint32_t second = block + 5008;   // align16(5000)
    const Bytes one = Pattern(5000, 1), two = Pattern(100, 9);
    // Every byte but the sites is the objects' data (both pages of object 1).
    const uint32_t sites[] = {16, 4094, 4200, 4996, 5008 + 4};
    auto isSite = [&](uint32_t at) {
        for (uint32_t s : sites)
            if (at >= s && at < s + 4) return true;
        return false;
    };
    for (uint32_t i = 0; i < 5000; i++)
        if (!isSite(i)) { ASSERT_EQ(m[i], one[i]) << i; }
    for (uint32_t i = 5000; i < 5008; i++) ASSERT_EQ(m[i], 0) << i;
    for (uint32_t i = 0; i < 100; i++)
        if (!isSite(5008 + i)) { ASSERT_EQ(m[5008 + i], two[i]) << i; }
    EXPECT_EQ(Word(m + 16), second + 8);
    EXPECT_EQ(Word(m + 4094), second + 20);   // across the page end; its twin is skipped
    EXPECT_EQ(Word(m + 4200), block);
    EXPECT_EQ(Word(m + 4996), second + 96);
    EXPECT_EQ(Word(m + 5008 + 4), block + 100);
}

TEST_F(LxLoader, AnObjectWithoutAlignmentFlagsFollowsDirectly) {
    LxModuleSpec spec = Fixture();
    spec.objects[1].flags = 0x04;
    spec.fixups = {{1, 0, 2, 0}};
    const uint32_t block = Load(WriteLxModule(spec));
    ASSERT_NE(block, 0u);
    EXPECT_EQ(Word(PcPointer(block, 4)), block + 5000);
}

TEST_F(LxLoader, PagesAreCutToTheVirtualSize) {
    LxModuleSpec spec = Fixture();
    spec.objects[0].virtualSize = 4100;   // the second page's 904 bytes cut to 4
    spec.fixups = {{2, 0, 1, 0}};
    const uint32_t block = Load(WriteLxModule(spec));
    ASSERT_NE(block, 0u);
    const uint8_t* m = PcPointer(block, 4200);
    const Bytes one = Pattern(5000, 1), two = Pattern(100, 9);
    EXPECT_EQ(m[4099], one[4099]);
    EXPECT_EQ(m[4100], 0);
    EXPECT_EQ(Word(m + 4112), block);   // object 2 at align16(4100)
    EXPECT_EQ(m[4116], two[4]);
}

// Changes the module's bytes: the LX header begins at 80h.
struct Rejection {
    const char* what;
    void (*spec)(LxModuleSpec*);
    void (*bytes)(Bytes*);
    int failAt;   // the allocation that fails, or -1
    const char* name;
};

TEST_F(LxLoader, ABadModuleIsRefusedAndGivesBackItsBlock) {
    const Rejection cases[] = {
        {"signature LY", nullptr, [](Bytes* b) { (*b)[0x81] = 'Y'; }, -1, "QUAVR.ENG"},
        {"source type 00h", [](LxModuleSpec* m) { m->fixups[2].sourceType = 0x00; }, nullptr, -1, "QUAVR.ENG"},
        {"source type 27h", [](LxModuleSpec* m) { m->fixups[2].sourceType = 0x27; }, nullptr, -1, "QUAVR.ENG"},
        {"target flags 04h", [](LxModuleSpec* m) { m->fixups[2].targetFlags = 0x04; }, nullptr, -1, "QUAVR.ENG"},
        {"target flags 24h", [](LxModuleSpec* m) { m->fixups[2].targetFlags = 0x24; }, nullptr, -1, "QUAVR.ENG"},
        {"target flags 10h", [](LxModuleSpec* m) { m->fixups[2].targetFlags = 0x10; }, nullptr, -1, "QUAVR.ENG"},
        {"no memory", nullptr, nullptr, 0, "QUAVR.ENG"},
        {"missing entry", nullptr, nullptr, -1, "QVSD.DRV"},
        {"truncated records", nullptr,
         [](Bytes* b) {   // the last page's records claim 3 bytes more
             const uint32_t table = 0x80 + GetU32(b->data() + 0x80 + 0x68), pages = GetU32(b->data() + 0x80 + 0x14);
             PatchU32(b, table + pages * 4, GetU32(b->data() + table + pages * 4) + 3);
         },
         -1, "QUAVR.ENG"},
        {"records past the file", nullptr,
         [](Bytes* b) { PatchU32(b, 0x80 + 0x6C, 0x100000); }, -1, "QUAVR.ENG"},
        {"target object 3", [](LxModuleSpec* m) { m->fixups[2].targetObject = 3; }, nullptr, -1, "QUAVR.ENG"},
        {"target object 0", [](LxModuleSpec* m) { m->fixups[2].targetObject = 0; }, nullptr, -1, "QUAVR.ENG"},
        {"source outside the block",
         [](LxModuleSpec* m) { m->fixups.push_back({2, 4090, 1, 0}); }, nullptr, -1, "QUAVR.ENG"},
        {"page index 0", nullptr, [](Bytes* b) { PatchU32(b, 0x80 + 172 + 24 + 12, 0); }, -1, "QUAVR.ENG"},
        {"pages past the count", nullptr, [](Bytes* b) { PatchU32(b, 0x80 + 172 + 24 + 16, 9); }, -1, "QUAVR.ENG"},
        {"object count 0", nullptr, [](Bytes* b) { PatchU32(b, 0x80 + 0x44, 0); }, -1, "QUAVR.ENG"},
        {"huge object", nullptr, [](Bytes* b) { PatchU32(b, 0x80 + 172, 0x7FFFFFFF); }, -1, "QUAVR.ENG"},
        {"page past the file", nullptr, [](Bytes* b) { PatchU32(b, 0x80 + 0x80, 0x7FFFFF00); }, -1, "QUAVR.ENG"},
        {"header past the entry", nullptr, [](Bytes* b) { PatchU32(b, 0x3C, 0x10000); }, -1, "QUAVR.ENG"},
    };
    for (const Rejection& c : cases) {
        LxModuleSpec spec = Fixture();
        if (c.spec) c.spec(&spec);
        Bytes module = WriteLxModule(spec);
        if (c.bytes) c.bytes(&module);
        WriteContainer({{"QUAVR.ENG", module}});
        ASSERT_EQ(Open(), QvLoadOk) << c.what;
        Memory = LoaderMemory{};
        Memory.failAt = c.failAt;
        EXPECT_EQ(LxLoadModule(c.name, TestAllocate, TestFree), 0u) << c.what;
        EXPECT_TRUE(Memory.live.empty()) << c.what;
        QvCloseContainer();
    }
}

// Records beyond 4096 bytes for one page are not dropped: the load fails.
TEST_F(LxLoader, APageWithMoreThan4096BytesOfRecordsFails) {
    LxModuleSpec spec = Fixture();
    spec.fixups.clear();
    for (uint32_t i = 0; i < 585; i++) spec.fixups.push_back({1, 4 * i, 2, 0});   // 4095 bytes
    EXPECT_NE(Load(WriteLxModule(spec)), 0u);
    QvCloseContainer();
    spec.fixups.push_back({1, 4 * 585, 2, 0});   // 4102 bytes
    EXPECT_EQ(Load(WriteLxModule(spec)), 0u);
    EXPECT_TRUE(Memory.live.empty());
}

}  // namespace
