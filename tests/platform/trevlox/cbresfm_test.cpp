/*
 * Tests the layer stack built by CbInitialize and CbPushLayer: the C file layer on its own, layers
 * pushed above it, and next-layer calls. A next-layer call moves the global currentLayer down one
 * layer while it runs and back up when it returns. Fake layers are copies of SpyLayer with some
 * function pointers replaced, and globals such as topLayer, currentLayer and numModules are read
 * or set directly.
 */
#include <gtest/gtest.h>

#include "tests/platform/trevlox/trevlox_test_support.h"

namespace {

class Layers : public TrevloxTest {};

TEST_F(Layers, OnlyTheCFileLayerReadsPlainFiles) {
    EXPECT_GT(CbInitialize(), 0);
    EXPECT_EQ(&CFileLayer, topLayer);
    EXPECT_EQ(nullptr, CFileLayer.next);
    std::string path = Write("plain.txt", BytesOf("heaven and hell"));
    CbHandle handle = CbOpen(path.c_str(), "rb");
    ASSERT_NE(0, handle);
    char word[7] = {0};
    // Three 2-byte items make heaven, leaving the position at 6.
    EXPECT_EQ(3u, CbRead(word, 2, 3, handle));
    EXPECT_STREQ("heaven", word);
    EXPECT_EQ(6, CbTell(handle));
    // In the 15-byte file, 4 back from the end is 11, the start of hell.
    EXPECT_EQ(0, CbSeek(handle, -4, CbSeekEnd));
    EXPECT_EQ((BytesOf("hell")), ReadRest(handle));
    int32_t position = -1;
    // After a read to the end, the position is the length, 15.
    EXPECT_EQ(0, CFileLayer.getPos(handle, &position));
    EXPECT_EQ(15, position);
    EXPECT_EQ(0, CbClose(handle));
    EXPECT_EQ(0, CbOpen(Path("missing").c_str(), "rb"));
}

TEST_F(Layers, ReadWithNotificationCallsBack) {
    CbInitialize();
    std::string path = Write("n.bin", BytesOf("abcdef"));
    CbHandle handle = CbOpen(path.c_str(), "rb");
    static uint32_t seen[3];
    char buffer[8];
    // The 6-byte file holds only one whole 4-byte item of the 2 asked for. The callback gets the
    // item size, the count asked and the count read.
    uint32_t got = CFileLayer.readNotify(buffer, 4, 2, handle, [](void*, uint32_t size, uint32_t count, uint32_t read) {
        seen[0] = size;
        seen[1] = count;
        seen[2] = read;
    });
    EXPECT_EQ(1u, got);
    EXPECT_EQ(4u, seen[0]);
    EXPECT_EQ(2u, seen[1]);
    EXPECT_EQ(1u, seen[2]);
    CbClose(handle);
}

TEST_F(Layers, PushingALayerWithoutInitReturnsOne) {
    CbInitialize();
    // A layer with no init function makes the push return 1. It becomes both the top and the
    // current layer, above the C file layer.
    EXPECT_EQ(1, CbPushLayer(&SpyLayer));
    EXPECT_EQ(&SpyLayer, topLayer);
    EXPECT_EQ(&CFileLayer, SpyLayer.next);
    EXPECT_EQ(&SpyLayer, currentLayer);
}

// Three layers: each one's next-layer call reaches the layer right below it,
// and the current layer is the caller's again afterwards.
std::vector<std::string> Trail;

// Logs which layer is current on the way in, and again after the next-layer call returns.
CbHandle TopOpen(const char* name, const char* mode) {
    Trail.push_back(std::string("top sees current ") + currentLayer->name);
    CbHandle h = CbNextOpen(name, mode);
    Trail.push_back(std::string("top back on ") + currentLayer->name);
    return h;
}
CbHandle MiddleOpen(const char* name, const char* mode) {
    Trail.push_back(std::string("middle sees current ") + currentLayer->name);
    CbHandle h = CbNextOpen(name, mode);
    Trail.push_back(std::string("middle back on ") + currentLayer->name);
    return h;
}
int32_t MiddleTell(CbHandle h) {
    Trail.push_back(std::string("middle tell under ") + currentLayer->name);
    // Adds 1000 to the position from below. Together with TopTell's 100, a fresh handle at 0 gives
    // 1100.
    return CbNextTell(h) + 1000;
}
int32_t TopTell(CbHandle h) { return CbNextTell(h) + 100; }

TEST_F(Layers, NextLayerCallsReachTheRightLayerAndRestoreTheCurrentOne) {
    // Copies of SpyLayer keep its other entries; only open and tell are replaced.
    FileLayer middle = SpyLayer;
    middle.name = "middle";
    middle.open = MiddleOpen;
    middle.tell = MiddleTell;
    FileLayer top = SpyLayer;
    top.name = "top";
    top.open = TopOpen;
    top.tell = TopTell;
    CbInitialize();
    CbPushLayer(&middle);
    CbPushLayer(&top);
    Trail.clear();
    std::string path = Write("x.bin", BytesOf("0123456789"));
    CbHandle handle = CbOpen(path.c_str(), "rb");
    ASSERT_NE(0, handle);
    std::vector<std::string> expected = {"top sees current top", "middle sees current middle",
                                         "middle back on middle", "top back on top"};
    EXPECT_EQ(expected, Trail);
    EXPECT_EQ(&top, currentLayer);
    // The tell passes both layers: each adds its own mark on the way back.
    EXPECT_EQ(1100, CbTell(handle));
    EXPECT_EQ("middle tell under middle", Trail.back());
    EXPECT_EQ(&top, currentLayer);
    // A next-layer call from the bottom finds nothing below.
    currentLayer = &CFileLayer;
    EXPECT_EQ(-1, CbNextTell(handle));
    EXPECT_EQ(&CFileLayer, currentLayer);
    CbClose(handle);
}

TEST_F(Layers, InitializeStartsOverWithTheCFileLayerAlone) {
    CbInitialize();
    CbPushLayer(&SpyLayer);
    int32_t modules = numModules;
    // A second initialise drops every pushed layer.
    CbInitialize();
    EXPECT_EQ(&CFileLayer, topLayer);
    EXPECT_EQ(modules, numModules);   // the module is registered once
    EXPECT_STREQ("trevlox:source:cbresfm", ModuleTable[numModules - 1].name);
}

}  // namespace
