// The engine container: the build-stamp window, the header's place and
// signature, the directory's bounds, the name lookup, the path search and
// the entry operations.
#include <cstring>

#include "tests/dos/sound_loader_fixture.h"

namespace {

// Each entry holds six bytes, so a read of seven or more from the engine's start runs past its
// data into what the writer put after it.
const std::vector<QuavrEntry> TwoEntries = {{"QUAVR.ENG", Bytes{'e', 'n', 'g', 'i', 'n', 'e'}},
                                            {"QVSD.DRV", Bytes{'d', 'r', 'i', 'v', 'e', 'r'}}};

// The value counts seconds from day 00 of January 1994; each month counts 31 days and each year
// 372 (12 × 31). For example, "01:02:03 Jan 01 1994" gives 1 × 86400 + 3600 + 120 + 3 = 90123.
TEST(QvStamp, ValuesOrderDaysBeforeHoursEvenLateInTheDay) {
    EXPECT_EQ(QvStampValue("00:00:00 Jan 00 1994"), 0u);
    EXPECT_EQ(QvStampValue("00:00:01 Jan 00 1994"), 1u);
    EXPECT_EQ(QvStampValue("01:02:03 Jan 01 1994"), 86400u + 3723u);
    EXPECT_EQ(QvStampValue("00:00:00 Feb 00 1994"), 31u * 86400u);
    EXPECT_EQ(QvStampValue("00:00:00 Jan 00 1995"), 372u * 86400u);
    // A late hour of one day stays below the early hours of the next.
    EXPECT_LT(QvStampValue("23:59:59 Nov 06 1995"), QvStampValue("05:00:00 Nov 07 1995"));
    EXPECT_LT(QvStampValue("18:12:16 Nov 06 1995"), QvStampValue("00:00:00 Nov 07 1995"));
    // An unknown month counts as January; a text out of shape is 0.
    EXPECT_EQ(QvStampValue("00:00:00 Xyz 05 1994"), QvStampValue("00:00:00 Jan 05 1994"));
    // A wrong separator in the time, a dash before the year or missing day and year fields all
    // give 0.
    EXPECT_EQ(QvStampValue("15-12:21 Nov 06 1995"), 0u);
    EXPECT_EQ(QvStampValue("15:12:21 Nov 06-1995"), 0u);
    EXPECT_EQ(QvStampValue("15:12:21 Nov"), 0u);
}

// One stamp window: the newest and oldest stamps written into the container, the stamp the client
// opens with, and the result expected.
struct WindowCase {
    const char* newest;
    const char* oldest;
    const char* client;
    int32_t result;
};

class QvContainer : public SoundLoaderTest {};

// A client newer than the newest stamp is too new and one older than the oldest is too old, while
// a stamp equal to either end opens. The late-evening cases show that the day decides before the
// hour.
TEST_F(QvContainer, TheStampWindowAcceptsItsEndsAndRefusesWhatLiesOutside) {
    const WindowCase cases[] = {
        {QvClientStamp, QvClientStamp, QvClientStamp, QvLoadOk},
        {"12:00:00 Nov 06 1995", "00:00:00 Jan 01 1995", QvClientStamp, QvLoadClientTooNew},
        {"00:00:00 Jan 01 1997", "00:00:00 Nov 07 1995", QvClientStamp, QvLoadClientTooOld},
        {"23:59:59 Nov 06 1995", "00:00:00 Nov 01 1995", "05:00:00 Nov 07 1995", QvLoadClientTooNew},
        {"05:00:00 Nov 07 1995", "23:59:59 Nov 06 1995", "05:00:00 Nov 07 1995", QvLoadOk},
        {"05:00:00 Nov 07 1995", "23:59:59 Nov 06 1995", "20:00:00 Nov 06 1995", QvLoadClientTooOld},
    };
    for (const WindowCase& c : cases) {
        WriteContainer(TwoEntries, c.newest, c.oldest);
        EXPECT_EQ(Open(c.client), c.result) << c.newest << " / " << c.oldest << " / " << c.client;
        EXPECT_EQ(QvContainerIsOpen(), c.result == QvLoadOk);
        QvCloseContainer();
    }
    // Memory is not reset between cases, so this checks that every case, whether it opened or
    // failed, gave back all it allocated.
    EXPECT_EQ(Memory.allocations, Memory.frees);   // every table given back on close or failure
}

TEST_F(QvContainer, ABadContainerIsRefusedAndLeavesNothingOpen) {
    struct Case {
        const char* what;
        void (*spoil)(Bytes*);
        int32_t result;
    };
    // Going by the case names, the spoiled bytes are the header word at 18–19, the signature at
    // 0x80 where the writer places the header, the directory's count and offset after it, and
    // fields of a directory entry from 0x80 + 56.
    const Case cases[] = {
        {"header word 0", [](Bytes* b) { (*b)[18] = (*b)[19] = 0; }, QvLoadBadContainer},
        {"signature", [](Bytes* b) { (*b)[0x80] = 'Q'; }, QvLoadBadContainer},
        {"header past the end", [](Bytes* b) { (*b)[18] = 0xFF; (*b)[19] = 0x0F; }, QvLoadBadContainer},
        {"count past the end", [](Bytes* b) { (*b)[0x80 + 12] = 200; }, QvLoadBadContainer},
        {"huge count", [](Bytes* b) { (*b)[0x80 + 15] = 0x80; }, QvLoadBadContainer},
        {"directory past the end", [](Bytes* b) { (*b)[0x80 + 11] = 0x40; }, QvLoadBadContainer},
        {"entry past the end", [](Bytes* b) { (*b)[0x80 + 56 + 16 + 2] = 1; }, QvLoadBadContainer},
        {"entry offset wraps", [](Bytes* b) { (*b)[0x80 + 56 + 12 + 3] = 0xFF; }, QvLoadBadContainer},
        {"short file", [](Bytes* b) { b->resize(0x80 + 30); }, QvLoadBadContainer},
    };
    for (const Case& c : cases) {
        Bytes bytes = WriteQuavrContainer(TwoEntries, QvClientStamp, QvClientStamp);
        c.spoil(&bytes);
        dir_.Write("QUAVR.EXE", AsText(bytes));
        // The counters are cleared for each case, so a leak is tied to the case that caused it.
        Memory = LoaderMemory{};
        EXPECT_EQ(Open(), c.result) << c.what;
        EXPECT_FALSE(QvContainerIsOpen()) << c.what;
        EXPECT_EQ(Memory.allocations, Memory.frees) << c.what;
    }
    // After only failed opens, no directory is left behind to count entries from.
    EXPECT_EQ(QvContainerEntryCount(), 0u);
}

TEST_F(QvContainer, NoContainerAndNoMemoryHaveTheirResults) {
    EXPECT_EQ(Open(), QvLoadNoContainer);
    WriteContainer(TwoEntries);
    // The allocation numbered failAt fails, and every earlier one must be freed: failAt 2 means
    // two allocations succeed and both come back. That also shows an open makes at least three.
    for (int failAt = 0; failAt < 3; failAt++) {
        Memory = LoaderMemory{};
        Memory.failAt = failAt;
        EXPECT_EQ(Open(), QvLoadNoMemory) << failAt;
        EXPECT_EQ(Memory.frees, failAt) << failAt;
        EXPECT_FALSE(QvContainerIsOpen());
    }
    Memory = LoaderMemory{};
    EXPECT_EQ(Open(), QvLoadOk);
    EXPECT_EQ(QvContainerEntryCount(), 2u);
}

// The lookup ignores case, drive and path, and compares only the last eight characters of the base
// and the first three of the extension. So "XYABCDEFGH.DRV" finds ABCDEFGH.DRV and "QUAVR.ENGINE"
// finds QUAVR.ENG. A "*" base takes the first entry with that extension.
TEST_F(QvContainer, TheNameLookupKeepsTheLastEightAndTheFirstThree) {
    WriteContainer({{"QUAVR.ENG", {}}, {"QVSD.DRV", {}}, {"ABCDEFGH.DRV", {}}, {"OTHER.ENG", {}}});
    ASSERT_EQ(Open(), QvLoadOk);
    const struct {
        const char* name;
        int32_t index;
    } cases[] = {
        {"quavr.eng", 0},          {"QUAVR.ENG", 0},          {"Quavr.Eng", 0},
        {"C:\\SOUND\\QUAVR.ENG", 0}, {"sound/quavr.eng", 0},    {"A:quavr.eng", 0},
        {"*.ENG", 0},              {"*.drv", 1},              {"XYABCDEFGH.DRV", 2},
        {"abcdefgh.drvx", 2},      {"other.eng", 3},          {"QUAVR.EN", -1},
        {"QUAVR", -1},             {"QUAVR.ENGINE", 0},       {"QUAV.ENG", -1},
        {"*.SYS", -1},             {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(QvFindEntry(c.name), c.index) << c.name;
}

// Each call turns the first ';' into a terminator and returns what follows, or null when there is
// no ';'. An empty part between ";;" becomes "".
TEST(QvPathList, SplitCutsAtTheFirstSemicolon) {
    char text[] = "A:\\;B:\\X;;C";
    char* rest = SplitPathList(text);
    EXPECT_STREQ(text, "A:\\");
    ASSERT_NE(rest, nullptr);
    EXPECT_STREQ(rest, "B:\\X;;C");
    char* third = SplitPathList(rest);
    EXPECT_STREQ(rest, "B:\\X");
    char* fourth = SplitPathList(third);
    EXPECT_STREQ(third, "");
    EXPECT_STREQ(fourth, "C");
    EXPECT_EQ(SplitPathList(fourth), nullptr);
}

// Each path is tried with the name added, with or without a trailing separator. Everything up to
// the first '=' is skipped, so "A=B=dir" searches "B=dir", which does not open.
TEST_F(QvContainer, ThePathSearchTakesTheFirstEntryThatOpens) {
    TempDir other;
    other.Write("QUAVR.EXE", "second");
    dir_.Write("QUAVR.EXE", "first");
    const struct {
        std::string list;
        const char* found;   // null: none
    } cases[] = {
        {dir_.path() + ";" + other.path(), "first"},
        {other.path() + "\\;" + dir_.path(), "second"},
        {"/nowhere;" + other.path() + "/", "second"},
        {"SOUND=/nowhere;" + dir_.path(), "first"},
        {"A=B=" + dir_.path(), nullptr},   // the list starts after the first '='
        {"/nowhere", nullptr},
    };
    for (const auto& c : cases) {
        FileHandle file = QvPathSearch(c.list.c_str(), "QUAVR.EXE");
        EXPECT_EQ(file != nullptr, c.found != nullptr) << c.list;
        if (!file) continue;
        // Reading one byte less than the zeroed buffer keeps it terminated for the string compare.
        char text[16] = {};
        QvReadFile(file, text, sizeof text - 1);
        FiClose(file);
        EXPECT_STREQ(text, c.found) << c.list;
    }
    // Without a list the name itself.
    FileHandle file = QvPathSearch("", dir_.File("QUAVR.EXE").c_str());
    EXPECT_NE(file, nullptr);
    if (file) FiClose(file);
}

// Handles are numbered from 1 in the order of opening, and a name that is not found gives -1.
TEST_F(QvContainer, EntriesReadFromTheirOwnPlaceAndSeekThreeWays) {
    WriteContainer(TwoEntries);
    ASSERT_EQ(Open(), QvLoadOk);
    const int32_t engine = QvEntryOpen("QUAVR.ENG", 0), driver = QvEntryOpen("qvsd.drv", 0);
    EXPECT_EQ(engine, 1);
    EXPECT_EQ(driver, 2);
    EXPECT_EQ(QvEntryOpen("NONE.ENG", 0), -1);
    char text[8] = {};
    EXPECT_EQ(QvEntryRead(driver, text, 3), 3u);
    EXPECT_STREQ(text, "dri");
    EXPECT_EQ(QvEntryRead(engine, text, 6), 6u);
    EXPECT_EQ(std::string(text, 6), "engine");
    // Whence 1 is the current place: after "dri" the position 3 − 2 = 1 reads "ri". Whence 2
    // counts from the entry's end, so −2 reads "er".
    EXPECT_EQ(QvEntrySeek(driver, -2, 1), 0);
    std::memset(text, 0, sizeof text);
    EXPECT_EQ(QvEntryRead(driver, text, 2), 2u);
    EXPECT_STREQ(text, "ri");
    EXPECT_EQ(QvEntrySeek(driver, -2, 2), 0);
    EXPECT_EQ(QvEntryRead(driver, text, 2), 2u);
    EXPECT_EQ(std::string(text, 2), "er");
    // Reads are not held to the entry: the engine's read runs on past it.
    EXPECT_EQ(QvEntrySeek(engine, 5, 0), 0);
    EXPECT_EQ(QvEntryRead(engine, text, 2), 2u);
    EXPECT_EQ(text[0], 'e');
    EXPECT_EQ(text[1], 0);   // the padding before the next entry
    QvEntryClose(engine);
    // A closed handle reads nothing and cannot seek, as is also the case for a handle never opened
    // and for a whence of 3.
    EXPECT_EQ(QvEntryRead(engine, text, 2), 0u);
    EXPECT_EQ(QvEntrySeek(engine, 0, 0), -1);
    EXPECT_EQ(QvEntryRead(99, text, 2), 0u);
    EXPECT_EQ(QvEntrySeek(driver, 0, 3), -1);
}

// With no container open, the name is opened as a file: a seek to 6 in "plain bytes" reads
// "bytes".
TEST_F(QvContainer, WithoutAContainerTheEntriesArePlainFiles) {
    dir_.Write("PLAIN.DAT", "plain bytes");
    const int32_t handle = QvEntryOpen(dir_.File("PLAIN.DAT").c_str(), 0);
    ASSERT_NE(handle, -1);
    char text[6] = {};
    EXPECT_EQ(QvEntrySeek(handle, 6, 0), 0);
    EXPECT_EQ(QvEntryRead(handle, text, 5), 5u);
    EXPECT_STREQ(text, "bytes");
    QvEntryClose(handle);
    EXPECT_EQ(QvEntryRead(handle, text, 5), 0u);
    EXPECT_EQ(QvEntryOpen(dir_.File("MISSING.DAT").c_str(), 0), -1);
}

}  // namespace
