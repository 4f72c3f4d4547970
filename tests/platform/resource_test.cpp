// The resource manager: start-up from the INI file, local before CD, first
// listing wins, inline and remote entries with their sizes, and the fatal
// boxes of every failure.
#include <string>
#include <vector>

#include "platform/file.h"
#include "tests/platform/resource_test_support.h"

namespace {

TEST_F(ResourceTest, TheLocalFileComesBeforeTheCd) {
    // The first list is the CD file and the second the local file; the local copy is checked
    // first, and an id it lacks falls back to the CD.
    Start({Inline(1, "cd one"), Inline(2, "cd two")}, {Inline(1, "local one"), Inline(3, "local three")});
    EXPECT_EQ(Load(1), "local one");
    EXPECT_EQ(Load(2), "cd two");
    EXPECT_EQ(Load(3), "local three");
    EXPECT_NE(RcLookupLocal(1), 0u);
    EXPECT_EQ(RcLookupLocal(2), 0u);
    EXPECT_NE(RcLookupCd(2), 0u);
    // No fatal box was shown.
    EXPECT_EQ(HlBoxCount(), 0);
}

// The disc keep-alive reads the CD file's entry whatever the local copy has.
TEST_F(ResourceTest, TheCdSizeComesFromTheCdFileAlone) {
    // The general size is the local entry's 5 bytes ("local"); the CD size is the CD entry's 16
    // bytes. An id found only in the local copy gives a CD size of 0.
    Start({Inline(33, "cd palette bytes"), Inline(2, "cd two")}, {Inline(33, "local"), Inline(3, "local three")});
    EXPECT_EQ(RcGetResourceSize(33), 5u);
    EXPECT_EQ(RcGetCdResourceSize(33), 16u);
    EXPECT_EQ(RcGetCdResourceSize(2), 6u);
    EXPECT_EQ(RcGetCdResourceSize(3), 0u) << "only in the local copy";
    EXPECT_EQ(HlBoxCount(), 0);
}

TEST_F(ResourceTest, LookupGivesTheEntrysAbsoluteOffset) {
    Start({Inline(7, "abc"), Inline(9, "de")});
    // Index of two: 36 + 16 bytes; the second entry follows 24 + 3 bytes on.
    EXPECT_EQ(RcLookupCd(7), 52u);
    // 52 + 27: the second entry follows the first's 24-byte header and 3 bytes of data.
    EXPECT_EQ(RcLookupCd(9), 52u + 27u);
    // An offset of 0 means not found: an id that is not listed, or no local file at all.
    EXPECT_EQ(RcLookupCd(8), 0u);
    EXPECT_EQ(RcLookupLocal(7), 0u);   // no local file
}

TEST_F(ResourceTest, TheFirstListingOfAnIdWins) {
    // Id 5 is listed twice; lookup stops at the first listing, so the second is never used.
    Start({Inline(5, "first"), Inline(6, "other"), Inline(5, "second")});
    EXPECT_EQ(Load(5), "first");
}

TEST_F(ResourceTest, AnInlineHandleStartsAtTheResourcesBytes) {
    Start({Inline(4, "xyzw"), Inline(5, "\x01\x02\x03\x04")});
    FileHandle file = RcOpenResource(5);
    ASSERT_NE(file, nullptr);
    // FiRead32 reads low byte first: bytes 01 02 03 04 give 0x04030201.
    EXPECT_EQ(FiRead32(file), 0x04030201u);
    // Absolute seeks on an inline handle are offsets in the resource file.
    EXPECT_EQ(FiTell(file), int32_t(RcLookupCd(5) + 24 + 4));
    RcCloseResource(file);
}

TEST_F(ResourceTest, AnEntryWithLengthSixteenIsEmpty) {
    Start({Inline(1, "")});
    // The empty entry has size 0, but loading still returns a block, which the caller frees with
    // HeFree.
    EXPECT_EQ(RcGetResourceSize(1), 0u);
    void* block = RcLoadResource(1);
    EXPECT_NE(block, nullptr);
    HeFree(block);
}

TEST_F(ResourceTest, ARemoteEntryIsTheWholeNamedFile) {
    Write("remote.bin", "remote bytes");
    // The name field is padded well beyond the name: the size is still the file's.
    Start({Remote(8, "T:\\remote.bin", 40)});
    // The size and the data are the named file's own 12 bytes, and a handle starts at offset 0 in
    // that file.
    EXPECT_EQ(RcGetResourceSize(8), 12u);
    EXPECT_EQ(Load(8), "remote bytes");
    FileHandle file = RcOpenResource(8);
    EXPECT_EQ(FiTell(file), 0);
    RcCloseResource(file);
}

TEST_F(ResourceTest, ARemoteNameMayFillItsWholeField) {
    // The bare name is used after changing to T:\, so the name, its terminating byte and one byte
    // of padding fill 256 bytes exactly.
    std::string name = std::string(250, 'r') + ".bin";   // 254 characters
    Write(name, "far");
    ASSERT_EQ(HostChangeDir("T:\\"), 0);
    Start({Remote(8, name, 1)});                         // 256-byte field
    EXPECT_EQ(Load(8), "far");
}

TEST_F(ResourceTest, UnknownIdsHaveNoSizeAndEndTheProgramWhenOpened) {
    Start({Inline(1, "x")});
    // Asking for the size of an unknown id returns 0 without a box; only opening it ends the
    // program.
    EXPECT_EQ(RcGetResourceSize(77), 0u);
    EXPECT_EQ(HlBoxCount(), 0);
    ExpectFatal([] { RcOpenResource(77); }, "HILEVEL ERROR RcLoadResource",
                "Unable to locate resource ID 77");
}

TEST_F(ResourceTest, AMissingOrMalformedLocalFileIsIgnoredSilently) {
    // Each local file is unusable: empty, too short, a changed first four bytes, changed bytes at
    // offset 8, or an index count that points past the file.
    const std::vector<std::string> locals = {
        "",                                                  // empty
        "JIFF",                                              // too short for an index
        ResourceFile({Inline(1, "local")}).replace(0, 4, "FIFF"),
        ResourceFile({Inline(1, "local")}).replace(8, 4, "XXXX"),
        ResourceFile({Inline(1, "local")}, 1000000),         // arrays beyond the file
    };
    for (const std::string& local : locals) {
        Write("local.000", local);
        Write("cd.000", ResourceFile({Inline(1, "cd")}));
        // Start-up still succeeds, the local lookup misses, and loading falls back to the CD;
        // shutting down each round lets the next one start fresh.
        ASSERT_EQ(RcInitialize(), 0);
        EXPECT_EQ(RcLookupLocal(1), 0u);
        EXPECT_EQ(Load(1), "cd");
        RcShutdown();
    }
    EXPECT_EQ(HlBoxCount(), 0);
}

TEST_F(ResourceTest, LoadIndexRefusesWhatItCannotUse) {
    Write("good.000", ResourceFile({Inline(3, "x"), Inline(4, "y")}));
    Write("wild.000", ResourceFile({Inline(3, "x")}, 0x40000000));
    Write("empty.000", ResourceFile({}));
    MakeDir("folder.000");
    uint32_t* ids = nullptr;
    uint32_t* offsets = nullptr;
    uint32_t count = 0;
    // Refused, with result 0: no count pointer, a missing file, an index count too large, an index
    // listing nothing, and a folder.
    EXPECT_EQ(RcLoadIndex("T:\\good.000", &ids, &offsets, nullptr), 0);
    EXPECT_EQ(RcLoadIndex("T:\\none.000", &ids, &offsets, &count), 0);
    uint32_t used = HeapBytesUsed;
    EXPECT_EQ(RcLoadIndex("T:\\wild.000", &ids, &offsets, &count), 0);
    EXPECT_EQ(RcLoadIndex("T:\\empty.000", &ids, &offsets, &count), 0);   // lists no resource
    EXPECT_EQ(RcLoadIndex("T:\\folder.000", &ids, &offsets, &count), 0);
    // Heap use is unchanged and ids is still null, so each refusal happens before anything is
    // allocated.
    EXPECT_EQ(HeapBytesUsed, used);   // refused before anything was allocated
    EXPECT_EQ(ids, nullptr);

    ASSERT_EQ(RcLoadIndex("T:\\good.000", &ids, &offsets, &count), 1);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(ids[0], 3u);
    EXPECT_EQ(ids[1], 4u);
    EXPECT_EQ(offsets[0], 0u);
    // Offsets start at 0 for the first entry; the second is 25 further on, after a 24-byte header
    // and one byte of data. The caller frees both arrays with HeFree.
    EXPECT_EQ(offsets[1], 25u);
    HeFree(ids);
    HeFree(offsets);
    EXPECT_EQ(HlBoxCount(), 0);
}

// One start-up failure: the INI text, whether cd.000 is written, and the title and text the fatal
// box must show.
struct StartCase {
    const char* name;
    const char* ini;
    bool cdFile;
    const char* title;
    const char* text;
};

// Prints only the case name when the test framework shows a parameter.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class ResourceStartTest : public ResourceTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ResourceStartTest, EndsTheProgramWithoutItsCd) {
    const StartCase& c = GetParam();
    Write("test.ini", c.ini);
    if (c.cdFile)
        Write("cd.000", ResourceFile({Inline(1, "x")}));
    // Every case gets the same folder and the empty and oversized index files, so its CD Path can
    // point at any of them.
    MakeDir("cdrom");
    Write("empty.000", ResourceFile({}));
    Write("wild.000", ResourceFile({Inline(3, "x")}, 0x40000000));
    // RcInitialize must end in the fatal box with the case's title and text.
    ExpectFatal([] { RcInitialize(); }, c.title, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ResourceStartTest,
    ::testing::Values(
        StartCase{"NoCdPath", "Resource file = T:\\local.000\r\n", true, "HILEVEL ERROR RcInitialize",
                  "Cannot locate the resource file path in the INI file"},
        StartCase{"NoResourceFile", "CD Path = T:\\cd.000\r\n", true, "HILEVEL ERROR RcInitialize",
                  "Cannot locate the resource file path in the INI file"},
        StartCase{"NoCdFile", "CD Path = T:\\cd.000\r\nResource file = T:\\local.000\r\n", false,
                  "Where oh where is the Vantrel CD",
                  "Please insert the Vantrel CD in your CD Drive and try again.\n"},
        // A file that is there but cannot serve is named, not asked for.
        StartCase{"CdNotAResourceFile", "CD Path = T:\\test.ini\r\nResource file = x\r\n", false,
                  "HILEVEL ERROR RcInitialize", "The file T:\\test.ini is not a resource file.\n"},
        StartCase{"CdPathIsAFolder", "CD Path = T:\\cdrom\r\nResource file = x\r\n", false,
                  "HILEVEL ERROR RcInitialize",
                  "The CD Path T:\\cdrom is a folder. It must name the resource file itself, for example "
                  "T:\\cdrom\\VNTRL.000.\n"},
        StartCase{"CdIndexEmpty", "CD Path = T:\\empty.000\r\nResource file = x\r\n", false,
                  "HILEVEL ERROR RcInitialize", "The index of the resource file T:\\empty.000 is damaged.\n"},
        StartCase{"CdIndexPastTheEnd", "CD Path = T:\\wild.000\r\nResource file = x\r\n", false,
                  "HILEVEL ERROR RcInitialize", "The index of the resource file T:\\wild.000 is damaged.\n"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

struct OpenCase {
    const char* name;
    TestEntry entry;
    // What RcGetResourceSize returns for the bad entry; the box only appears when the entry is
    // opened.
    uint32_t size;        // what RcGetResourceSize reports (never fatal)
    const char* title;
    const char* text;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class ResourceOpenTest : public ResourceTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ResourceOpenTest, RefusesABadEntryThroughTheFatalBox) {
    const OpenCase& c = GetParam();
    // The good first entry keeps the index valid, so only the bad entry fails, and only when it is
    // opened.
    Start({Inline(1, "fine"), c.entry});
    EXPECT_EQ(RcGetResourceSize(c.entry.id), c.size);
    EXPECT_EQ(HlBoxCount(), 0);
    uint32_t id = c.entry.id;
    ExpectFatal([id] { RcOpenResource(id); }, c.title, c.text);
}

// Each helper overrides one header field of a well-formed entry to build a bad one.
TestEntry WithTag(TestEntry e, uint32_t tag) {
    e.tag = tag;
    return e;
}
TestEntry WithLength(TestEntry e, int64_t length) {
    e.length = length;
    return e;
}
TestEntry WithOffset(TestEntry e, int64_t offset) {
    e.offset = offset;
    return e;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ResourceOpenTest,
    ::testing::Values(
        OpenCase{"BadTag", WithTag(Inline(2, "abc"), 0x43534552), 0, "HILEVEL ERROR RcLoadResource",
                 "ID 2 has invalid offset in resource file T:\\cd.000."},
        OpenCase{"OffsetBeyondFile", WithOffset(Inline(2, "abc"), 5000), 0,
                 "HILEVEL ERROR RcLoadResource", "ID 2 has invalid offset in resource file T:\\cd.000."},
        OpenCase{"BadType", TestEntry{2, 3, "abcdefgh"}, 24, "HILEVEL ERROR RcOpenResource",
                 "Resource type 3 is invalid.\n"},
        OpenCase{"RemoteMissing", Remote(2, "T:\\none.bin"), 0, "HILEVEL ERROR RcOpenResource",
                 "Unable to open remote file T:\\none.bin\n"},
        OpenCase{"RemoteNameEmpty", WithLength(Remote(2, "T:\\x"), 8), 0,
                 "HILEVEL ERROR RcOpenResource",
                 "ID 2 names a remote file in 0 bytes; 1 to 256 are allowed.\n"},
        OpenCase{"RemoteNameTooLong", Remote(2, std::string(300, 'n')), 0,
                 "HILEVEL ERROR RcOpenResource",
                 "ID 2 names a remote file in 301 bytes; 1 to 256 are allowed.\n"},
        OpenCase{"RemoteNameBeyondFile", WithLength(Remote(2, "T:\\x"), 200), 0,
                 "HILEVEL ERROR RcOpenResource",
                 "ID 2 has an entry length (200) that does not fit resource file T:\\cd.000.\n"},
        OpenCase{"InlineBeyondFile", WithLength(Inline(2, "abc"), 1000), 0,
                 "HILEVEL ERROR RcOpenResource",
                 "ID 2 has an entry length (1000) that does not fit resource file T:\\cd.000.\n"},
        OpenCase{"InlineShorterThanItsHeader", WithLength(Inline(2, "abc"), 12), 0,
                 "HILEVEL ERROR RcOpenResource",
                 "ID 2 has an entry length (12) that does not fit resource file T:\\cd.000.\n"}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(ResourceTest, AResourceFileThatVanishedEndsTheProgram) {
    Start({Inline(1, "x")});
    // The CD file is deleted after start-up: size queries return 0 quietly, but loading shows the
    // fatal box.
    std::filesystem::remove(Native("cd.000"));
    EXPECT_EQ(RcGetResourceSize(1), 0u);
    ExpectFatal([] { RcLoadResource(1); }, "HILEVEL ERROR RcLoadResource",
                "Unable to open resource file T:\\cd.000");
}

TEST_F(ResourceTest, SetLocalResourceFileNamesTheFileInAFolder) {
    MakeDir("inst");
    Write("inst/VNTRL.000", ResourceFile({Inline(1, "installed")}));
    Start({Inline(1, "cd")});
    EXPECT_EQ(Load(1), "cd");

    // A folder is accepted and VNTRL.000 inside it becomes the local file; null drops the local
    // file again, and loads return to the CD.
    EXPECT_EQ(RcSetLocalResourceFile("T:\\inst"), 1);
    EXPECT_EQ(Load(1), "installed");
    EXPECT_EQ(RcSetLocalResourceFile(nullptr), 1);
    EXPECT_EQ(Load(1), "cd");
    // The file can also be named directly.
    EXPECT_EQ(RcSetLocalResourceFile("T:\\inst\\vntrl.000"), 1);   // the file itself
    EXPECT_EQ(Load(1), "installed");
    // A missing path, or one of 300 characters, returns 0 and leaves no local file, so loads come
    // from the CD.
    EXPECT_EQ(RcSetLocalResourceFile("T:\\none"), 0);
    EXPECT_EQ(Load(1), "cd");
    EXPECT_EQ(RcSetLocalResourceFile(std::string(300, 'p').c_str()), 0);
}

TEST_F(ResourceTest, SetCdPathReplacesTheCdFile) {
    MakeDir("cd2");
    Write("cd2/VNTRL.000", ResourceFile({Inline(1, "second cd")}));
    Start({Inline(1, "first cd")});
    // A null path keeps the current CD file; a folder replaces it with the VNTRL.000 inside.
    RcSetCdPath(nullptr);
    EXPECT_EQ(Load(1), "first cd");
    RcSetCdPath("T:\\cd2");
    EXPECT_EQ(Load(1), "second cd");
}

TEST_F(ResourceTest, ShutdownForgetsBothIndexes) {
    Start({Inline(1, "cd")}, {Inline(2, "local")});
    uint32_t used = HeapBytesUsed;
    EXPECT_GT(used, 0u);
    // Shutdown frees both indexes: heap use falls to 0, and every lookup and size query then
    // returns 0.
    RcShutdown();
    EXPECT_EQ(HeapBytesUsed, 0u);
    EXPECT_EQ(RcLookupCd(1), 0u);
    EXPECT_EQ(RcLookupLocal(2), 0u);
    EXPECT_EQ(RcGetResourceSize(1), 0u);
}

}  // namespace
