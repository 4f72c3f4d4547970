// The resource manager: start-up from the INI file, local before CD, first
// listing wins, inline and remote entries with their sizes, and the fatal
// boxes of every failure.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "tests/platform/resources/resource_test_support.h"

namespace {

TEST_F(ResourceTest, TheLocalFileComesBeforeTheCd) {
    Start({Inline(1, "cd one"), Inline(2, "cd two")}, {Inline(1, "local one"), Inline(3, "local three")});
    EXPECT_EQ(Load(1), "local one");
    EXPECT_EQ(Load(2), "cd two");
    EXPECT_EQ(Load(3), "local three");
    EXPECT_NE(RcLookupLocal(1), 0u);
    EXPECT_EQ(RcLookupLocal(2), 0u);
    EXPECT_NE(RcLookupCd(2), 0u);
    EXPECT_EQ(HlBoxCount(), 0);
}

// The disc keep-alive reads the CD file's entry whatever the local copy has.
TEST_F(ResourceTest, TheCdSizeComesFromTheCdFileAlone) {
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
    EXPECT_EQ(RcLookupCd(9), 52u + 27u);
    EXPECT_EQ(RcLookupCd(8), 0u);
    EXPECT_EQ(RcLookupLocal(7), 0u);   // no local file
}

TEST_F(ResourceTest, TheFirstListingOfAnIdWins) {
    Start({Inline(5, "first"), Inline(6, "other"), Inline(5, "second")});
    EXPECT_EQ(Load(5), "first");
}

TEST_F(ResourceTest, AnInlineHandleStartsAtTheResourcesBytes) {
    Start({Inline(4, "xyzw"), Inline(5, "\x01\x02\x03\x04")});
    FileHandle file = RcOpenResource(5);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FiRead32(file), 0x04030201u);
    // Absolute seeks on an inline handle are offsets in the resource file.
    EXPECT_EQ(FiTell(file), int32_t(RcLookupCd(5) + 24 + 4));
    RcCloseResource(file);
}

TEST_F(ResourceTest, AnEntryWithLengthSixteenIsEmpty) {
    Start({Inline(1, "")});
    EXPECT_EQ(RcGetResourceSize(1), 0u);
    void* block = RcLoadResource(1);
    EXPECT_NE(block, nullptr);
    HeFree(block);
}

TEST_F(ResourceTest, ARemoteEntryIsTheWholeNamedFile) {
    Write("remote.bin", "remote bytes");
    // The name field is padded well beyond the name: the size is still the file's.
    Start({Remote(8, "T:\\remote.bin", 40)});
    EXPECT_EQ(RcGetResourceSize(8), 12u);
    EXPECT_EQ(Load(8), "remote bytes");
    FileHandle file = RcOpenResource(8);
    EXPECT_EQ(FiTell(file), 0);
    RcCloseResource(file);
}

TEST_F(ResourceTest, ARemoteNameMayFillItsWholeField) {
    std::string name = std::string(250, 'r') + ".bin";   // 254 characters
    Write(name, "far");
    ASSERT_EQ(HostChangeDir("T:\\"), 0);
    Start({Remote(8, name, 1)});                         // 256-byte field
    EXPECT_EQ(Load(8), "far");
}

TEST_F(ResourceTest, UnknownIdsHaveNoSizeAndEndTheProgramNamingTheFilesSearched) {
    Start({Inline(1, "x")});
    EXPECT_EQ(RcGetResourceSize(77), 0u);
    EXPECT_EQ(HlBoxCount(), 0);
    ExpectFatal([] { RcOpenResource(77); }, "HILEVEL ERROR RcLoadResource",
                "Unable to locate resource ID 77 in T:\\cd.000");
}

TEST_F(ResourceTest, AnUnknownIdNamesBothFilesWhenThereIsALocalOne) {
    Start({Inline(1, "x")}, {Inline(2, "y")});
    ExpectFatal([] { RcOpenResource(77); }, "HILEVEL ERROR RcLoadResource",
                "Unable to locate resource ID 77 in T:\\local.000 or T:\\cd.000");
}

// A local file that is not there or is no resource file at all leaves
// everything to the CD file; a damaged one is refused (below).
TEST_F(ResourceTest, AMissingOrForeignLocalFileIsIgnoredSilently) {
    const std::vector<std::string> locals = {
        "",                                                  // empty
        "JIF",                                               // too short for the file tag
        ResourceFile({Inline(1, "local")}).replace(0, 4, "FIFF"),
        ResourceFile({Inline(1, "local")}).replace(8, 4, "XXXX"),
    };
    for (const std::string& local : locals) {
        Write("local.000", local);
        Write("cd.000", ResourceFile({Inline(1, "cd")}));
        ASSERT_EQ(RcInitialize(), 0);
        EXPECT_EQ(RcLookupLocal(1), 0u);
        EXPECT_EQ(Load(1), "cd");
        RcShutdown();
    }
    std::filesystem::remove(Native("local.000"));
    ASSERT_EQ(RcInitialize(), 0);
    EXPECT_EQ(Load(1), "cd");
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
    EXPECT_EQ(RcLoadIndex("T:\\good.000", &ids, &offsets, nullptr), 0);
    EXPECT_EQ(RcLoadIndex("T:\\none.000", &ids, &offsets, &count), 0);
    uint32_t used = HeapBytesUsed;
    EXPECT_EQ(RcLoadIndex("T:\\wild.000", &ids, &offsets, &count), 0);
    EXPECT_EQ(RcLoadIndex("T:\\empty.000", &ids, &offsets, &count), 0);   // lists no resource
    EXPECT_EQ(RcLoadIndex("T:\\folder.000", &ids, &offsets, &count), 0);
    EXPECT_EQ(HeapBytesUsed, used);   // refused before anything was allocated
    EXPECT_EQ(ids, nullptr);

    ASSERT_EQ(RcLoadIndex("T:\\good.000", &ids, &offsets, &count), 1);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(ids[0], 3u);
    EXPECT_EQ(ids[1], 4u);
    EXPECT_EQ(offsets[0], 0u);
    EXPECT_EQ(offsets[1], 25u);
    HeFree(ids);
    HeFree(offsets);
    EXPECT_EQ(HlBoxCount(), 0);
}

struct StartCase {
    const char* name;
    const char* ini;
    bool cdFile;
    const char* title;
    const char* text;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class ResourceStartTest : public ResourceTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ResourceStartTest, EndsTheProgramWithoutItsCd) {
    const StartCase& c = GetParam();
    Write("test.ini", c.ini);
    if (c.cdFile)
        Write("cd.000", ResourceFile({Inline(1, "x")}));
    MakeDir("cdrom");
    Write("empty.000", ResourceFile({}));
    Write("wild.000", ResourceFile({Inline(3, "x")}, 0x40000000));
    ASSERT_EQ(mkfifo(Native("pipe.000").c_str(), 0600), 0);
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
        // Something there that is not a file is said to be so, not asked for.
        StartCase{"CdPathIsAFifo", "CD Path = T:\\pipe.000\r\nResource file = x\r\n", false,
                  "HILEVEL ERROR RcInitialize",
                  "The CD Path T:\\pipe.000 is not a file that can be read. It must name the resource file "
                  "VNTRL.000 itself.\n"},
        StartCase{"CdIndexEmpty", "CD Path = T:\\empty.000\r\nResource file = x\r\n", false,
                  "HILEVEL ERROR RcInitialize", "The index of the resource file T:\\empty.000 is damaged.\n"},
        StartCase{"CdIndexPastTheEnd", "CD Path = T:\\wild.000\r\nResource file = x\r\n", false,
                  "HILEVEL ERROR RcInitialize", "The index of the resource file T:\\wild.000 is damaged.\n"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A folder given as the CD Path is answered with the resource file in it,
// joined as the path is written: a native path with '/', a drive path with
// its backslash, and no second separator after one that ends the path.
TEST_F(ResourceTest, AFoldersExampleUsesThePathsOwnSeparator) {
    MakeDir("cdrom");
    const std::string native = Native("cdrom");
    const struct {
        std::string path, example;
    } cases[] = {
        {native, native + "/VNTRL.000"},
        {native + "/", native + "/VNTRL.000"},
        {"T:\\cdrom", "T:\\cdrom\\VNTRL.000"},
        {"T:\\cdrom\\", "T:\\cdrom\\VNTRL.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Write("test.ini", "CD Path = " + c.path + "\r\nResource file = x\r\n");
        ExpectFatal([] { RcInitialize(); }, "HILEVEL ERROR RcInitialize",
                    "The CD Path " + c.path + " is a folder. It must name the resource file itself, for example " +
                        c.example + ".\n");
    }
}

// ---------------------------------------------------------------- damage

// A resource file of two entries whose second (id 2, at file offset 80) is
// damaged: its fields changed, or the file cut short. The same damage is
// refused when the file is opened at start, and, for a file damaged after
// that, when the entry is opened.
struct EntryDamage {
    const char* name;
    TestEntry whole;     // the second entry as it was written
    TestEntry damaged;   // the second entry as it is now (same place)
    size_t cutAt;        // the file's new length; 0 = not cut
    uint32_t size;       // what RcGetResourceSize reports when damaged after start
    const char* title;   // the box when it is opened
    const char* text;
};

void PrintTo(const EntryDamage& c, std::ostream* os) { *os << c.name; }

constexpr size_t SecondEntry = 36 + 8 * 2 + 24 + 4;

std::string WholeFile(const EntryDamage& c) { return ResourceFile({Inline(1, "fine"), c.whole}); }

std::string DamagedFile(const EntryDamage& c) {
    std::string file = ResourceFile({Inline(1, "fine"), c.damaged});
    if (c.cutAt)
        file.resize(c.cutAt);
    return file;
}

class ResourceDamageTest : public ResourceTest, public ::testing::WithParamInterface<EntryDamage> {};

TEST_P(ResourceDamageTest, ADamagedCdFileIsRefusedAtStartNamingIt) {
    Write("cd.000", DamagedFile(GetParam()));
    ExpectFatal([] { RcInitialize(); }, "HILEVEL ERROR RcInitialize",
                "The resource file T:\\cd.000 is damaged: the entry of resource ID 2 is cut short or broken.\n");
}

TEST_P(ResourceDamageTest, ADamagedLocalFileIsRefusedAtStartNamingIt) {
    Write("cd.000", WholeFile(GetParam()));
    Write("local.000", DamagedFile(GetParam()));
    ExpectFatal([] { RcInitialize(); }, "HILEVEL ERROR RcInitialize",
                "The resource file T:\\local.000 is damaged: the entry of resource ID 2 is cut short or "
                "broken.\n");
}

TEST_P(ResourceDamageTest, AFileDamagedAfterStartIsRefusedWhenTheEntryIsOpened) {
    const EntryDamage& c = GetParam();
    Write("cd.000", WholeFile(c));
    ASSERT_EQ(RcInitialize(), 0);
    Write("cd.000", DamagedFile(c));
    EXPECT_EQ(RcGetResourceSize(2), c.size);
    EXPECT_EQ(HlBoxCount(), 0);
    ExpectFatal([] { RcOpenResource(2); }, c.title, c.text);
}

TestEntry WithTag(TestEntry e, uint32_t tag) {
    e.tag = tag;
    return e;
}
TestEntry WithLength(TestEntry e, int64_t length) {
    e.length = length;
    return e;
}
TestEntry WithType(TestEntry e, uint32_t type) {
    e.type = type;
    return e;
}

const TestEntry Eight = Inline(2, "abcdefgh");
const TestEntry Far = Remote(2, "T:\\x", 20);

INSTANTIATE_TEST_SUITE_P(
    Entries, ResourceDamageTest,
    ::testing::Values(
        EntryDamage{"BadTag", Eight, WithTag(Eight, 0x43534552), 0, 0, "HILEVEL ERROR RcLoadResource",
                    "ID 2 has invalid offset in resource file T:\\cd.000."},
        EntryDamage{"CutInsideTheEntryHeader", Eight, Eight, SecondEntry + 10, 0, "HILEVEL ERROR RcLoadResource",
                    "ID 2 has invalid offset in resource file T:\\cd.000."},
        EntryDamage{"CutInsideTheResource", Eight, Eight, SecondEntry + 24 + 5, 0, "HILEVEL ERROR RcOpenResource",
                    "ID 2 has an entry length (24) that does not fit resource file T:\\cd.000.\n"},
        EntryDamage{"BadType", Eight, WithType(Eight, 3), 0, 24, "HILEVEL ERROR RcOpenResource",
                    "Resource type 3 is invalid.\n"},
        EntryDamage{"RemoteNameEmpty", Far, WithLength(Far, 8), 0, 0, "HILEVEL ERROR RcOpenResource",
                    "ID 2 names a remote file in 0 bytes; 1 to 256 are allowed.\n"},
        EntryDamage{"RemoteNameTooLong", Far, WithLength(Far, 8 + 301), 0, 0, "HILEVEL ERROR RcOpenResource",
                    "ID 2 names a remote file in 301 bytes; 1 to 256 are allowed.\n"},
        EntryDamage{"RemoteNameBeyondFile", Far, WithLength(Far, 200), 0, 0, "HILEVEL ERROR RcOpenResource",
                    "ID 2 has an entry length (200) that does not fit resource file T:\\cd.000.\n"},
        EntryDamage{"InlineBeyondFile", Eight, WithLength(Eight, 1000), 0, 0, "HILEVEL ERROR RcOpenResource",
                    "ID 2 has an entry length (1000) that does not fit resource file T:\\cd.000.\n"},
        EntryDamage{"InlineShorterThanItsHeader", Eight, WithLength(Eight, 12), 0, 0,
                    "HILEVEL ERROR RcOpenResource",
                    "ID 2 has an entry length (12) that does not fit resource file T:\\cd.000.\n"}),
    [](const ::testing::TestParamInfo<EntryDamage>& info) { return std::string(info.param.name); });

// Entries that point past the end of the file or whose index is cut short
// are damage too, wherever they lie, in the CD file or the local one.
TEST_F(ResourceTest, AnIndexOrEntryOutsideTheFileIsRefusedAtStart) {
    const std::string good = ResourceFile({Inline(1, "fine"), Inline(2, "abcdefgh"), Inline(3, "last")});
    TestEntry beyond = Inline(3, "last");
    beyond.offset = 5000;
    const std::string entryThree = " is damaged: the entry of resource ID 3 is cut short or broken.\n";
    const struct {
        const char* name;
        std::string file;
        std::string before, after;   // the text around the file's path
    } cases[] = {
        {"an entry offset past the end", ResourceFile({Inline(1, "fine"), Inline(2, "abcdefgh"), beyond}),
         "The resource file ", entryThree},
        {"cut inside the last entry", good.substr(0, good.size() - 2), "The resource file ", entryThree},
        {"cut inside the index", good.substr(0, 36 + 4 * 3 + 2), "The index of the resource file ", " is damaged.\n"},
        {"cut inside the header", good.substr(0, 20), "The index of the resource file ", " is damaged.\n"},
        {"a count beyond the file", ResourceFile({Inline(1, "fine")}, 1000000), "The index of the resource file ",
         " is damaged.\n"},
    };
    for (const auto& c : cases) {
        for (const char* damaged : {"cd.000", "local.000"}) {
            SCOPED_TRACE(std::string(c.name) + " in " + damaged);
            Write("cd.000", good);
            Write("local.000", good);
            Write(damaged, c.file);
            ExpectFatal([] { RcInitialize(); }, "HILEVEL ERROR RcInitialize",
                        c.before + "T:\\" + damaged + c.after);
            // The fatal box shut the platform down: the heap starts anew.
            RcShutdown();
            HeShutdown();
            ASSERT_EQ(HeInitialize(), 0);
        }
    }
}

// A remote file that is missing is not damage of the resource file: it is
// found missing when the entry is opened.
TEST_F(ResourceTest, AMissingRemoteFileIsRefusedWhenOpened) {
    Start({Inline(1, "fine"), Remote(2, "T:\\none.bin")});
    EXPECT_EQ(RcGetResourceSize(2), 0u);
    EXPECT_EQ(HlBoxCount(), 0);
    ExpectFatal([] { RcOpenResource(2); }, "HILEVEL ERROR RcOpenResource", "Unable to open remote file T:\\none.bin\n");
}

TEST_F(ResourceTest, AResourceFileThatVanishedEndsTheProgram) {
    Start({Inline(1, "x")});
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

    EXPECT_EQ(RcSetLocalResourceFile("T:\\inst"), 1);
    EXPECT_EQ(Load(1), "installed");
    EXPECT_EQ(RcSetLocalResourceFile(nullptr), 1);
    EXPECT_EQ(Load(1), "cd");
    EXPECT_EQ(RcSetLocalResourceFile("T:\\inst\\vntrl.000"), 1);   // the file itself
    EXPECT_EQ(Load(1), "installed");
    EXPECT_EQ(RcSetLocalResourceFile("T:\\none"), 0);
    EXPECT_EQ(Load(1), "cd");
    EXPECT_EQ(RcSetLocalResourceFile(std::string(300, 'p').c_str()), 0);
}

TEST_F(ResourceTest, SetCdPathReplacesTheCdFile) {
    MakeDir("cd2");
    Write("cd2/VNTRL.000", ResourceFile({Inline(1, "second cd")}));
    Start({Inline(1, "first cd")});
    RcSetCdPath(nullptr);
    EXPECT_EQ(Load(1), "first cd");
    RcSetCdPath("T:\\cd2");
    EXPECT_EQ(Load(1), "second cd");
}

TEST_F(ResourceTest, ShutdownForgetsBothIndexes) {
    Start({Inline(1, "cd")}, {Inline(2, "local")});
    uint32_t used = HeapBytesUsed;
    EXPECT_GT(used, 0u);
    RcShutdown();
    EXPECT_EQ(HeapBytesUsed, 0u);
    EXPECT_EQ(RcLookupCd(1), 0u);
    EXPECT_EQ(RcLookupLocal(2), 0u);
    EXPECT_EQ(RcGetResourceSize(1), 0u);
}

}  // namespace
