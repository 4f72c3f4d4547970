/*
 * Tests the bundle layer, which serves files packed into bundle archives through the layer stack,
 * along with the bundle writer tool and the byte-order word routines. Each test starts from a
 * fresh layer stack with the bundling layer on top. Bundles are written with BundleWrite or byte
 * by byte, mounted with BndAddFile, and then reached through the Cb calls, while the module's
 * globals (numBunFiles, bundleInitialized, fileSystem) are checked directly. A handle is a bundle
 * index times 65536, plus the entry index in that bundle's sorted directory, plus one. The last
 * tests cover the word readers and writers and the block copy.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <regex>

#include "platform/trevlox/source/words.h"
#include "tests/platform/trevlox/trevlox_test_support.h"
#include "tools/formats/bundle_writer.h"

namespace {

// The push in SetUp returns 0 and mounts nothing, so every bundle a test uses comes from an
// explicit BndAddFile.
class Bundles : public TrevloxTest {
protected:
    void SetUp() override {
        TrevloxTest::SetUp();
        CbInitialize();
        ASSERT_EQ(0, CbPushLayer(&BundlingLayer));
    }
    // Returns the full path even when the writer fails; a failure is reported with the writer's
    // error text but does not stop the test.
    std::string MakeBundle(const std::string& name, const std::vector<BundleInput>& files) {
        std::string error;
        EXPECT_EQ(0, BundleWrite(Path(name), files, &error)) << error;
        return Path(name);
    }
    // Opens through the top of the layer stack, so mounted bundles are asked before the layer
    // below.
    CbHandle Open(const char* name) { return CbOpen(name, "rb"); }
};

TEST_F(Bundles, TheFileLayoutAsWritten) {
    // Inputs are unsorted and in mixed case; each input's third field ends up in the entry byte
    // after the extension (7 for zeta.wav, 0 for ALPHA).
    std::string path = MakeBundle("one.bun", {{"zeta.wav", BytesOf("ZZZ"), 7}, {"ALPHA", BytesOf("aa"), 0}});
    ByteVector bytes = ReadAll(path);
    // 32 header bytes, then the 5 data bytes ZZZ and aa, then one 20-byte directory entry per
    // file: 77 bytes.
    ASSERT_EQ(32u + 5 + 2 * 20, bytes.size());
    EXPECT_EQ(BytesOf("QB83"), ByteVector(bytes.begin(), bytes.begin() + 4));
    // The big-endian directory offset is 32 + 5 = 37, right after the data.
    EXPECT_EQ((ByteVector{0, 0, 0, 37}), ByteVector(bytes.begin() + 4, bytes.begin() + 8));   // directory
    EXPECT_EQ((ByteVector{0, 0, 0, 2}), ByteVector(bytes.begin() + 8, bytes.begin() + 12));   // entries
    // The last 20 header bytes hold the write time as text, so only its shape is checked.
    std::string date(bytes.begin() + 12, bytes.begin() + 32);
    EXPECT_TRUE(std::regex_match(date, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2} [A-Z][a-z]{2} [0-9]{2} [0-9]{4}"))) << date;
    // Data is stored in input order, not directory order: zeta.wav's ZZZ at 32, then ALPHA's aa at
    // 35.
    EXPECT_EQ(BytesOf("ZZZaa"), ByteVector(bytes.begin() + 32, bytes.begin() + 37));
    // The directory, sorted: ALPHA first.
    ByteVector first(bytes.begin() + 37, bytes.begin() + 57);
    // Entry layout: 8 zero-padded name bytes, 3 extension bytes, the input's third field, then a
    // big-endian offset (35) and size (2).
    ByteVector expected = {'A', 'L', 'P', 'H', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 35, 0, 0, 0, 2};
    EXPECT_EQ(expected, first);
    ByteVector second(bytes.begin() + 57, bytes.begin() + 77);
    // Name case is kept as written; the data sits at offset 32 and is 3 bytes long.
    expected = {'z', 'e', 't', 'a', 0, 0, 0, 0, 'w', 'a', 'v', 7, 0, 0, 0, 32, 0, 0, 0, 3};
    EXPECT_EQ(expected, second);
}

TEST_F(Bundles, WriterRefusesNamesThatDoNotFit) {
    std::string error;
    // The base is over 8 characters.
    EXPECT_EQ(-1, BundleWrite(Path("x.bun"), {{"TOOLONGNAME.WAV", {}, 0}}, &error));
    // The extension is over 3 characters.
    EXPECT_EQ(-1, BundleWrite(Path("x.bun"), {{"A.WAVE", {}, 0}}, &error));
    // Two names that differ only in case are refused, since lookups ignore case.
    EXPECT_EQ(-1, BundleWrite(Path("x.bun"), {{"A.B", {}, 0}, {"a.b", {}, 0}}, &error));
    // An empty file list is refused as well.
    EXPECT_EQ(-1, BundleWrite(Path("x.bun"), {}, &error));
}

TEST_F(Bundles, NothingMountedPassesEverythingToTheLayerBelow) {
    // Nothing is mounted and the module is not initialised, so open, seek, tell and read all fall
    // through to the C file layer.
    EXPECT_EQ(0, numBunFiles);
    EXPECT_EQ(0, bundleInitialized);
    std::string path = Write("plain.txt", BytesOf("plain bytes"));
    CbHandle handle = Open(path.c_str());
    ASSERT_NE(0, handle);
    EXPECT_EQ(0, CbSeek(handle, 6, CbSeekSet));
    EXPECT_EQ(6, CbTell(handle));
    EXPECT_EQ(BytesOf("bytes"), ReadRest(handle));
    EXPECT_EQ(0, CbClose(handle));
}

TEST_F(Bundles, MountedFilesAreFoundWithoutCaseAndFirstMountedWins) {
    std::string first = MakeBundle("first.bun", {{"SOUND.WAV", BytesOf("first sound"), 1}, {"ONLY1.TXT", BytesOf("one"), 0}});
    std::string second = MakeBundle("second.bun", {{"sound.wav", BytesOf("second sound"), 1}, {"ONLY2.TXT", BytesOf("two"), 0}});
    // BndAddFile returns 1 on success. Both bundles hold a sound.wav, in different case.
    EXPECT_EQ(1, BndAddFile(first.c_str()));
    EXPECT_EQ(1, BndAddFile(second.c_str()));
    EXPECT_EQ(2, numBunFiles);
    EXPECT_EQ(1, bundleInitialized);
    // Bundle 0 sorts to ONLY1.TXT, SOUND.WAV, so the match is entry 1 of bundle 0. The first
    // bundle's copy wins over the second's.
    EXPECT_EQ(1, BndFind("Sound.Wav"));   // after ONLY1.TXT
    // Bundle 1, entry 0: 1 * 65536 + 0.
    EXPECT_EQ(65536 + 0, BndFind("only2.txt"));
    EXPECT_EQ(-1, BndFind("missing.txt"));
    // A name too long for an entry is simply not found.
    EXPECT_EQ(-1, BndFind("TOOLONGNAME.TXT"));
    // The handle is BndFind's result plus one, 1 + 1 = 2, which leaves 0 to mean failure.
    CbHandle handle = Open("sound.WAV");
    ASSERT_EQ(2, handle);
    // ReadRest with a count reads just the entry's 11 bytes.
    EXPECT_EQ(BytesOf("first sound"), ReadRest(handle, 11));
    EXPECT_EQ(11, CbTell(handle));
    CbHandle other = Open("ONLY2.txt");
    EXPECT_EQ(65536 + 0 + 1, other);
    EXPECT_EQ(BytesOf("two"), ReadRest(other, 3));
    // With bundles mounted, a name in none of them is not looked for below.
    std::string path = Write("plain.txt", BytesOf("plain"));
    // The plain file exists on disk, yet the open returns 0.
    EXPECT_EQ(0, Open(path.c_str()));
    EXPECT_EQ(0, CbClose(handle));
    // Closing clears the in-use flag of bundle 0's entry 1, the entry behind handle 2.
    EXPECT_EQ(0u, fileSystem[0].files[1].inUse);
}

TEST_F(Bundles, SeekFromTheEndAndReadsPastTheEntry) {
    MakeBundle("s.bun", {{"A.BIN", BytesOf("0123456789abcdefghij"), 0}, {"B.BIN", BytesOf("NEXT"), 0}});
    ASSERT_EQ(1, BndAddFile(Path("s.bun").c_str()));
    CbHandle handle = Open("a.bin");
    // The end is the entry's end, not the bundle file's: 20 - 10 = 10.
    EXPECT_EQ(0, CbSeek(handle, -10, CbSeekEnd));
    EXPECT_EQ(10, CbTell(handle));
    int32_t position = 0;
    EXPECT_EQ(0, BndGetPos(handle, &position));
    EXPECT_EQ(10, position);
    // A read does not stop at the entry's end: the next bytes follow.
    EXPECT_EQ(BytesOf("abcdefghijNEXT"), ReadRest(handle, 14));
    // Set to 2, then 3 more from there, gives position 5.
    EXPECT_EQ(0, CbSeek(handle, 2, CbSeekSet));
    EXPECT_EQ(0, CbSeek(handle, 3, CbSeekCurrent));
    char c[3];
    EXPECT_EQ(3u, CbRead(c, 1, 3, handle));
    EXPECT_EQ(0, std::memcmp(c, "567", 3));
    // Static because the callback must be a captureless lambda, which converts to a plain function
    // pointer and so can reach only statics.
    static uint32_t notified;
    notified = 0;
    // One 2-byte item is read. The callback gets that count of 1 as its last argument, so notified
    // becomes 1 + 10 = 11.
    EXPECT_EQ(1u, BndReadNotify(c, 2, 1, handle, [](void*, uint32_t, uint32_t, uint32_t got) { notified = got + 10; }));
    EXPECT_EQ(11u, notified);
    CbClose(handle);
}

TEST_F(Bundles, ThirdBundleIsRefusedWithoutTouchingTheDisk) {
    MakeBundle("a.bun", {{"A", BytesOf("a"), 0}});
    ASSERT_EQ(1, BndAddFile(Path("a.bun").c_str()));
    // The same bundle may be mounted twice, and each mount counts.
    ASSERT_EQ(1, BndAddFile(Path("a.bun").c_str()));
    CapturedPrints.clear();
    // Two mounts is the limit. A third returns 0 before the path is opened, so the missing file
    // prints nothing.
    EXPECT_EQ(0, BndAddFile(Path("does-not-exist.bun").c_str()));
    EXPECT_TRUE(CapturedPrints.empty());   // not even reported: nothing was tried
    EXPECT_EQ(2, numBunFiles);
}

TEST_F(Bundles, FilesThatAreNotBundlesAreReported) {
    struct {
        const char* what;
        ByteVector bytes;
    } cases[] = {
        {"wrong signature", [] {
             // The signature is off by one character; the rest is a well-formed header with one
             // entry at 32.
             ByteVector b = BytesOf("QB84");
             // PutBig appends a big-endian 32-bit word: the directory offset, then the entry
             // count.
             PutBig(b, 32);
             PutBig(b, 1);
             // The header is padded with spaces to 32 bytes, plus room for one 20-byte entry.
             b.resize(32 + 20, ' ');
             return b;
         }()},
        {"too short", BytesOf("QB83")},
        {"directory beyond the end", [] {
             ByteVector b = BytesOf("QB83");
             PutBig(b, 32);
             // 1000 entries need 20000 directory bytes, but only 40 follow the header.
             PutBig(b, 1000);
             b.resize(32 + 40, ' ');
             return b;
         }()},
        {"no entries", [] {
             ByteVector b = BytesOf("QB83");
             PutBig(b, 32);
             // A zero entry count is refused even though the header itself is complete.
             PutBig(b, 0);
             b.resize(32, ' ');
             return b;
         }()},
    };
    for (const auto& c : cases) {
        CapturedPrints.clear();
        std::string path = Write("bad.bun", c.bytes);
        EXPECT_EQ(0, BndAddFile(path.c_str())) << c.what;
        EXPECT_EQ(0, numBunFiles) << c.what;
        bool reported = false;
        // Each refusal must print a line that names the path.
        for (const std::string& p : CapturedPrints) reported |= p.find("*** " + path + " not added! ***") != std::string::npos;
        EXPECT_TRUE(reported) << c.what;
    }
    // A file that cannot be opened is refused too; its report is not checked here.
    EXPECT_EQ(0, BndAddFile(Path("missing.bun").c_str()));
}

// A bundle written entry by entry: `count` empty files F0000000.BIN ...
// in name order, each at the end of the header.
std::string WriteWideBundle(const std::string& path, uint32_t count) {
    // Writes the header and entries with the module's own writers and no data bytes. Each zeroed
    // entry has size 0 and points at offset 32, where the directory also begins.
    FILE* out = std::fopen(path.c_str(), "wb");
    EXPECT_NE(out, nullptr);
    if (!out) return path;
    BundleHeader header{};
    header.signature = BundleSignature;
    header.directoryOffset = BundleHeaderBytes;
    header.entryCount = count;
    EXPECT_EQ(1, BndWriteHeader(out, &header));
    for (uint32_t i = 0; i < count; i++) {
        BundleEntry entry{};
        char name[16];
        // Zero-padded numbers give exactly 8 name characters and sort in numeric order, so the
        // directory stays sorted. The terminating zero lands in name[8] and is not copied.
        std::snprintf(name, sizeof name, "F%07u", i);
        std::memcpy(entry.name, name, 8);
        std::memcpy(entry.extension, "BIN", 3);
        entry.offset = BundleHeaderBytes;
        EXPECT_EQ(1, BndWriteEntry(out, &entry));
    }
    std::fclose(out);
    return path;
}

TEST_F(Bundles, ADirectoryOfMoreEntriesThanAHandleCanNameIsRefused) {
    // 70,000 entries: 1.4 MB of directory. Entry numbers from 65,536 on
    // would not fit a handle's 16 bits.
    std::string path = WriteWideBundle(Path("wide.bun"), 70000);
    // The refusal report states the entry count.
    CapturedPrints.clear();
    EXPECT_EQ(0, BndAddFile(path.c_str()));
    EXPECT_EQ(0, numBunFiles);
    EXPECT_EQ(0, bundleInitialized);
    bool reported = false;
    for (const std::string& p : CapturedPrints) reported |= p.find("has 70000 entries") != std::string::npos;
    EXPECT_TRUE(reported);
    // Nothing in the refused bundle can be found.
    EXPECT_EQ(-1, BndFind("F0069999.BIN"));

    // The largest directory a handle can name mounts, and its last entry opens.
    ASSERT_EQ(1, BndAddFile(WriteWideBundle(Path("full.bun"), 65535).c_str()));
    // The last entry, index 65534, gets handle 65534 + 1 = 65535, the largest 16-bit value.
    CbHandle last = Open("F0065534.BIN");
    EXPECT_EQ(65535, last);
    // Entry 65534's in-use flag follows the open and then the close.
    EXPECT_EQ(1u, fileSystem[0].files[65534].inUse);
    // A zero-size entry's end is its start.
    EXPECT_EQ(0, CbSeek(last, 0, CbSeekEnd));
    EXPECT_EQ(0, CbTell(last));
    EXPECT_EQ(0, CbClose(last));
    EXPECT_EQ(0u, fileSystem[0].files[65534].inUse);
}

TEST_F(Bundles, AnEntryOutsideTheFileIsRefused) {
    struct {
        const char* what;
        uint32_t offset, size;
    } cases[] = {
        {"size past the end", 32, 1000},
        {"offset past the end", 5000, 0},
        {"offset and size wrap 32 bits", 33, 0xFFFFFFFFu},
    };
    // In the third case 33 + 0xFFFFFFFF wraps to 32 in 32-bit arithmetic, which would lie inside
    // the file if the sum were not checked for wrapping.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round rewrites the bundle from a good one of 32 + 3 + 20 bytes.
        MakeBundle("e.bun", {{"A.BIN", BytesOf("abc"), 0}});
        ByteVector bytes = ReadAll(Path("e.bun"));
        ASSERT_EQ(32u + 3 + 20, bytes.size());
        ByteVector field;
        PutBig(field, c.offset);
        PutBig(field, c.size);
        // The single entry starts at 35. Its big-endian offset begins 12 bytes in and its size
        // follows; the case overwrites both.
        std::copy(field.begin(), field.end(), bytes.begin() + 35 + 12);
        std::string path = Write("e.bun", bytes);
        CapturedPrints.clear();
        EXPECT_EQ(0, BndAddFile(path.c_str()));
        EXPECT_EQ(0, numBunFiles);
        bool reported = false;
        // One bad entry refuses the whole bundle with a damaged-directory report.
        for (const std::string& p : CapturedPrints) reported |= p.find("damaged directory") != std::string::npos;
        EXPECT_TRUE(reported);
    }
}

TEST_F(Bundles, ASeekOutsideWhatAPositionHoldsIsRefusedAndKeepsThePosition) {
    MakeBundle("k.bun", {{"A.BIN", BytesOf("0123456789"), 0}});
    ASSERT_EQ(1, BndAddFile(Path("k.bun").c_str()));
    CbHandle handle = Open("A.BIN");
    ASSERT_NE(0, handle);
    // The entry is 10 bytes. A seek may pass the entry's end as long as the new position fits in
    // int32_t. A refused seek returns -1 and leaves the position where it was.
    struct {
        int32_t start, offset, origin;
        int32_t result, position;
    } cases[] = {
        {4, INT32_MAX, CbSeekSet, 0, INT32_MAX},
        {INT32_MAX, 1, CbSeekCurrent, -1, INT32_MAX},        // would overflow
        {4, INT32_MAX - 5, CbSeekEnd, -1, 4},                // 10 + that passes the largest position
        {4, INT32_MAX - 10, CbSeekEnd, 0, INT32_MAX},
        {4, -5, CbSeekCurrent, -1, 4},                       // before the start
        {4, -1, CbSeekSet, -1, 4},
        {4, -10, CbSeekEnd, 0, 0},
        {4, INT32_MIN, CbSeekCurrent, -1, 4},
        {4, 3, 7, 0, 4},                                     // no such origin: nothing changes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.offset) + " " + std::to_string(c.origin));
        // A set seek reaches every start, INT32_MAX included, because positions past the end are
        // allowed.
        ASSERT_EQ(0, CbSeek(handle, c.start, CbSeekSet));
        EXPECT_EQ(c.result, BndSeek(handle, c.offset, c.origin));
        EXPECT_EQ(c.position, CbTell(handle));
    }
    // Far beyond the file a read gives nothing and moves nothing.
    ASSERT_EQ(0, CbSeek(handle, INT32_MAX, CbSeekSet));
    char byte;
    EXPECT_EQ(0u, CbRead(&byte, 1, 1, handle));
    EXPECT_EQ(INT32_MAX, CbTell(handle));
    CbClose(handle);
}

TEST_F(Bundles, FindFirstAndNextCutThePatternLikeADosName) {
    MakeBundle("f.bun", {{"RAIN.WAV", BytesOf("r"), 0}, {"BELL.WAV", BytesOf("bb"), 0}, {"BELL.TXT", BytesOf("t"), 0}, {"LONGBELL.TXT", BytesOf("l"), 0}});
    MakeBundle("g.bun", {{"SONG.WAV", BytesOf("ssss"), 0}});
    BndAddFile(Path("f.bun").c_str());
    BndAddFile(Path("g.bun").c_str());
    BndFindRecord record;
    std::vector<std::string> names;
    // Drive and directory are dropped from the pattern, and matching ignores case. A return of 0
    // means record holds a match; the loop stops at the first nonzero return.
    for (int r = BndFindFirst("C:\\SOUNDS\\*.wav", 0x27, &record); r == 0; r = BndFindNext(&record))
        names.push_back(record.name + std::string(":") + std::to_string(record.size) + ":" + std::to_string(record.bundle));
    // Matches come bundle by bundle, each in its directory's sorted order, with the entry's size
    // and bundle index.
    EXPECT_EQ((std::vector<std::string>{"BELL.WAV:2:0", "RAIN.WAV:1:0", "SONG.WAV:4:1"}), names);
    // averylongbell keeps its last eight characters, longbell, which matches LONGBELL.TXT.
    ASSERT_EQ(0, BndFindFirst("d:/x/averylongbell.txt", 0, &record));   // the last 8 of the base
    EXPECT_STREQ("LONGBELL.TXT", record.name);
    // The record's handle is the one an open of that entry returns.
    EXPECT_EQ(BndFind("LONGBELL.TXT") + 1, record.handle);
    // Only one entry matches, so the next call returns 1.
    EXPECT_EQ(1, BndFindNext(&record));
    EXPECT_EQ(1, BndFindFirst("NOPE.WAV", 0, &record));
}

TEST_F(Bundles, TerminateReleasesEverything) {
    MakeBundle("t.bun", {{"A", BytesOf("a"), 0}});
    BndAddFile(Path("t.bun").c_str());
    // Terminate unmounts every bundle and drops the open bundle file, so lookups fail afterwards.
    BndTerminate();
    EXPECT_EQ(0, numBunFiles);
    EXPECT_EQ(0, bundleInitialized);
    EXPECT_EQ(nullptr, fileSystem[0].bunFile);
    EXPECT_EQ(-1, BndFind("A"));
}

// The DOS build mounts the bundle files of the directory named in the
// layer's name field when the layer is pushed: the first two found.
TEST_F(Bundles, DosBuildMountsTheFirstTwoBundlesOfTheDirectory) {
    std::filesystem::create_directory(Path("dir"));
    // Each bundle holds one file named after the bundle.
    for (const char* stem : {"one", "two", "three"})
        MakeBundle(std::string("dir/") + stem + ".BUN", {{std::string(stem) + ".TXT", BytesOf(stem), 0}});
    Write("dir/notes.txt", BytesOf("not a bundle"));
    HostFindData found;
    std::vector<std::string> order;
    // The host's listing order decides which two bundles mount, so the test records that order
    // instead of assuming one. notes.txt does not match *.BUN.
    intptr_t search = HostFindFirst((Path("dir") + "/*.BUN").c_str(), &found);
    ASSERT_NE(0, search);
    do order.push_back(found.name);
    while (HostFindNext(search, &found));
    HostFindClose(search);
    ASSERT_EQ(3u, order.size());

    // Static so that the captureless trace callback can reach it.
    static std::vector<std::string> traces;
    traces.clear();
    // A host with 1 in its first field and a trace callback; its other hooks are null.
    TrevloxHost dos = {1, nullptr, nullptr, [](const char* t) { traces.push_back(t); }, nullptr, nullptr};
    TrevloxConfigure(&dos);
    std::string directory = Path("dir");
    // This push reads the directory from the layer's name field. BundlingLayer is a shared global,
    // so its name is put back right after the push, while directory is still alive.
    BundlingLayer.name = directory.c_str();
    // Starts the stack over, because SetUp already pushed the bundling layer.
    CbInitialize();
    // With this host the push returns 2, not the 0 seen in SetUp.
    EXPECT_EQ(2, CbPushLayer(&BundlingLayer));
    BundlingLayer.name = "Bundling layer";
    EXPECT_EQ(1, bundleInitialized);
    EXPECT_EQ("BndInitialize...", traces.at(0));
    // Turns a bundle's file name into the file inside it: two.BUN gives two.TXT, which BndFind
    // matches regardless of case.
    auto inner = [&](int i) { return order[i].substr(0, order[i].find('.')) + ".TXT"; };
    EXPECT_EQ(0, BndFind(inner(0).c_str()));
    EXPECT_EQ(65536, BndFind(inner(1).c_str()));
    // The third bundle found is not mounted.
    EXPECT_EQ(-1, BndFind(inner(2).c_str()));
    // Clears the host so later tests run without it.
    TrevloxConfigure(nullptr);
}

// ---------------------------------------------------------------- word routines

TEST_F(Bundles, WordRoutinesReadAndWriteEachWidthAndOrder) {
    std::string path = Path("words.bin");
    FILE* out = std::fopen(path.c_str(), "wb");
    // Only the low byte of 0x1AB is written.
    EXPECT_EQ(1, FWrite8(out, 0x1AB));
    EXPECT_EQ(1, FWrite16LE(out, 0x1234));
    EXPECT_EQ(1, FWrite16BE(out, 0x1234));
    EXPECT_EQ(1, FWrite24LE(out, 0x563412));
    EXPECT_EQ(1, FWrite32LE(out, 0x89ABCDEF));
    EXPECT_EQ(1, FWrite32BE(out, 0x89ABCDEF));
    std::fclose(out);
    // In order: AB; 34 12; 12 34; 12 34 56; EF CD AB 89; 89 AB CD EF. That is 16 bytes.
    ByteVector expected = {0xAB, 0x34, 0x12, 0x12, 0x34, 0x12, 0x34, 0x56,
                           0xEF, 0xCD, 0xAB, 0x89, 0x89, 0xAB, 0xCD, 0xEF};
    EXPECT_EQ(expected, ReadAll(path));

    FILE* in = std::fopen(path.c_str(), "rb");
    uint32_t v;
    EXPECT_EQ(1, FRead8(in, &v));
    EXPECT_EQ(0xABu, v);
    EXPECT_EQ(1, FRead16LE(in, &v));
    EXPECT_EQ(0x1234u, v);
    EXPECT_EQ(1, FRead16BE(in, &v));
    EXPECT_EQ(0x1234u, v);
    EXPECT_EQ(1, FRead24LE(in, &v));
    EXPECT_EQ(0x563412u, v);
    EXPECT_EQ(1, FRead32LE(in, &v));
    EXPECT_EQ(0x89ABCDEFu, v);
    EXPECT_EQ(1, FRead32BE(in, &v));
    EXPECT_EQ(0x89ABCDEFu, v);
    // At the end of the file the read returns 0 and sets the value to 0.
    EXPECT_EQ(0, FRead16LE(in, &v));   // the end
    EXPECT_EQ(0u, v);
    std::fclose(in);

    // From the top of the layer stack (nothing mounted: the C File Layer).
    CbHandle handle = CbOpen(path.c_str(), "rb");
    // Byte 12 starts the big-endian word 89 AB CD EF.
    CbSeek(handle, 12, CbSeekSet);
    EXPECT_EQ(1, WordRead32BE(WordFromTopLayer, handle, &v));
    EXPECT_EQ(0x89ABCDEFu, v);
    CbClose(handle);

    EXPECT_EQ(0x3412, Swap16(0x1234));
    EXPECT_EQ(0x78563412u, Swap32(0x12345678));
}

TEST_F(Bundles, BlockCopiesGoInPieces) {
    ByteVector data(70001);
    // The bytes i * 13 vary along the file, so any piece written out of place or twice shows up in
    // the comparison.
    for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<uint8_t>(i * 13);
    std::string source = Write("src.bin", data);
    FILE* in = std::fopen(source.c_str(), "rb");
    FILE* out = std::fopen(Path("dst.bin").c_str(), "wb");
    // All 70001 bytes are copied. The second call finds the input at its end and copies 0.
    EXPECT_EQ(70001u, WordCopyToStream(out, WordFromStream, reinterpret_cast<intptr_t>(in), 70001));
    EXPECT_EQ(0u, WordCopyToStream(out, WordFromStream, reinterpret_cast<intptr_t>(in), 10));
    std::fclose(in);
    std::fclose(out);
    EXPECT_EQ(data, ReadAll(Path("dst.bin")));
}

}  // namespace
