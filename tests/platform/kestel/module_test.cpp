/*
 * Tests the module registry: ModuleRegister stores one record per name in ModuleTable, holding a
 * time, a date and shutdown, dump and control routines, and a repeated name overwrites its record
 * in place. ModuleShutdownAll and KtExitHandler call the shutdown routines newest first. After a
 * fatal exit, KtExitHandler also writes a dump through the printer set by DumpSetPrinter or
 * KtSetHostHooks before each shutdown. The fixture resets the shared table, the Calls log and the
 * captured dump state before every test, so each test sees only its own registrations. The stub
 * routines append to Calls so that order can be compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/kestel/kestel_capture.h"

namespace {

// Order log shared by the stubs below; each stub appends one distinct string, so a test can check
// both which routines ran and in what order.
std::vector<std::string> Calls;

void ShutA() { Calls.push_back("shut A"); }
void ShutB() { Calls.push_back("shut B"); }
void ShutC() { Calls.push_back("shut C"); }
// Besides logging, writes one value through DumpValue, which prints only while a dump is open, so
// the fatal-exit test has a line to find under this module's title.
void DumpB() {
    Calls.push_back("dump B");
    DumpValue("fieldOfB", 42, "%d");
}

class Modules : public testing::Test {
protected:
    // Global state is reset: a zero numModules empties the table that ModuleRegister counts into,
    // DumpWantsSections 1 lets the capture accept sections, and a null printer means nothing is
    // dumped unless a test installs one.
    void SetUp() override {
        numModules = 0;
        Calls.clear();
        DumpLines.clear();
        DumpWantsSections = 1;
        DumpSetPrinter(nullptr);
    }
};

TEST_F(Modules, RegisteringTwiceKeepsOneRecordWithTheSecondData) {
    // ModuleRegister returns the number of modules after the call; the third call reuses
    // "lib:src:a", so the count stays 2 and slot 0 now carries the third call's time, date and
    // shutdown routine.
    EXPECT_EQ(1, ModuleRegister("lib:src:a", "10:00:00", "Jan  1 2000", ShutA, nullptr, nullptr));
    EXPECT_EQ(2, ModuleRegister("lib:src:b", "11:00:00", "Feb  2 2001", ShutB, DumpB, nullptr));
    EXPECT_EQ(2, ModuleRegister("lib:src:a", "12:00:00", "Mar  3 2002", ShutC, nullptr, nullptr));
    EXPECT_EQ(2, numModules);
    EXPECT_STREQ("lib:src:a", ModuleTable[0].name);
    EXPECT_STREQ("12:00:00", ModuleTable[0].time);
    EXPECT_STREQ("Mar  3 2002", ModuleTable[0].date);
    EXPECT_EQ(ShutC, ModuleTable[0].shutdown);
}

// Texts are cut to fit their fields: the 100-character name keeps 63 characters, "123456789012"
// keeps its first 8, and the date keeps "Jan  1 2000" without the rest.
TEST_F(Modules, LongTextsAreCut) {
    std::string longName(100, 'n');
    ModuleRegister(longName.c_str(), "123456789012", "Jan  1 2000 and more", nullptr, nullptr, nullptr);
    EXPECT_EQ(std::string(63, 'n'), ModuleTable[0].name);
    EXPECT_STREQ("12345678", ModuleTable[0].time);
    EXPECT_STREQ("Jan  1 2000", ModuleTable[0].date);
}

// The control routine is stored as given; calling it through the table with op 2 returns 3 from
// the lambda's op + 1.
TEST_F(Modules, ControlRoutineIsKept) {
    ModuleControlFunction control = [](int32_t op, void*) -> int32_t { return op + 1; };
    ModuleRegister("engine", "t", "d", nullptr, nullptr, control);
    ASSERT_EQ(control, ModuleTable[0].control);
    EXPECT_EQ(3, ModuleTable[0].control(2, nullptr));
}

// The prefix matches the first and third names only, and their shutdowns run newest first. Their
// records stay, with time and date set to "shutdown" and the dump routine cleared. An empty prefix
// then matches every name, yet only B runs, so a module already shut down is not called again; a
// second empty call runs nothing.
TEST_F(Modules, ShutdownAllByPrefixLastFirstAndOnce) {
    ModuleRegister("Quavr:files", "t", "d", ShutA, nullptr, nullptr);
    ModuleRegister("other:x", "t", "d", ShutB, nullptr, nullptr);
    ModuleRegister("Quavr:time", "t", "d", ShutC, DumpB, nullptr);
    ModuleShutdownAll("Quavr");
    EXPECT_EQ((std::vector<std::string>{"shut C", "shut A"}), Calls);
    EXPECT_EQ(3, numModules);   // records stay
    EXPECT_STREQ("shutdown", ModuleTable[2].time);
    EXPECT_STREQ("shutdown", ModuleTable[2].date);
    EXPECT_EQ(nullptr, ModuleTable[2].dump);
    Calls.clear();
    ModuleShutdownAll("");
    EXPECT_EQ((std::vector<std::string>{"shut B"}), Calls);
    Calls.clear();
    ModuleShutdownAll("");
    EXPECT_TRUE(Calls.empty());
}

TEST_F(Modules, ExitHandlerShutsDownInReverseAndEmptiesTheTable) {
    ModuleRegister("a", "t", "d", ShutA, nullptr, nullptr);
    ModuleRegister("b", "t", "d", ShutB, DumpB, nullptr);
    ModuleRegister("c", "t", "d", ShutC, nullptr, nullptr);
    // A printer is set, but with no fatal exit pending the handler writes no dump.
    DumpSetPrinter(CaptureDump);   // not terminating: no dump
    KtExitHandler();
    // Every shutdown runs newest first and the table is emptied afterwards.
    EXPECT_EQ((std::vector<std::string>{"shut C", "shut B", "shut A"}), Calls);
    EXPECT_EQ(0, numModules);
    EXPECT_TRUE(DumpLines.empty());
}

TEST_F(Modules, FatalExitDumpsBlocksAndModulesBeforeEachShutdown) {
    // Because ConfigureCapture registers two modules first, "b" is the third record and the dump
    // lists it before them.
    ConfigureCapture(0);   // registers diagn and mem first
    void* block = KT_MALLOC(40);
    // The block listing reports the line of the KT_MALLOC call, which is the line just above this
    // one.
    const int BlockLine = __LINE__ - 1;
    ModuleRegister("b", "11:22:33", "Apr  4 2004", ShutB, DumpB, nullptr);
    KtSetHostHooks(nullptr, CaptureAlert, CaptureDump, CapturePrint);
    // DiagFatal leaves through RunExpectingExit with code 255; lines captured during that exit are
    // cleared so only the exit handler's dump is checked.
    EXPECT_EQ(255, RunExpectingExit([] { DiagFatal("boom"); }));
    DumpLines.clear();
    KtExitHandler();
    std::string stars(80, '*');
    ASSERT_GE(DumpLines.size(), 20u);
    EXPECT_EQ("<begin>", DumpLines[0]);
    EXPECT_EQ("\nAll allocated memory blocks\n", DumpLines[1]);
    EXPECT_EQ("file        line   size      ptr\n", DumpLines[3]);
    // The tag is the last 8 name characters of this file: "ULE_TEST".
    char blockLine[128];
    // The expected row is built from the same line and pointer, so it matches only the record of
    // this allocation.
    std::snprintf(blockLine, sizeof blockLine, "ULE_TEST.C  %5d        40  %p\n", BlockLine, block);
    EXPECT_EQ(blockLine, DumpLines[5]);
    EXPECT_EQ("                   --------\n", DumpLines[6]);
    EXPECT_EQ("                         40\n", DumpLines[7]);
    // Module b, the last registered, comes first: stars, title, stars, dump.
    EXPECT_EQ("<section b>", DumpLines[9]);
    EXPECT_EQ(stars + "\n", DumpLines[10]);
    EXPECT_EQ("  Module: b  (Apr  4 2004 11:22:33)\n", DumpLines[11]);
    EXPECT_EQ("fieldOfB[-2]=42", DumpLines[14]);
    EXPECT_EQ("<end>", DumpLines.back());
    // Calls[0] is "dump B" from DumpB, so a module's dump is written before its shutdown runs.
    EXPECT_EQ("shut B", Calls.at(1));
    // The diagnostics module shut down last and showed the pending box.
    ASSERT_FALSE(CapturedAlerts.empty());
    // The pending alert carries the fatal message and the fixed fatal title.
    EXPECT_EQ("FATAL ERROR: Terminating!", CapturedAlerts.back().title);
    EXPECT_EQ("boom", CapturedAlerts.back().text);
}

TEST_F(Modules, UnwantedSectionsAreSkipped) {
    ConfigureCapture(0);
    ModuleRegister("b", "t", "d", ShutB, DumpB, nullptr);
    KtSetHostHooks(nullptr, CaptureAlert, CaptureDump, CapturePrint);
    // With sections refused by the capture, DumpB is never reached, so Calls holds only the
    // shutdown.
    DumpWantsSections = 0;
    EXPECT_EQ(255, RunExpectingExit([] { DiagFatal("boom"); }));
    KtExitHandler();
    EXPECT_EQ((std::vector<std::string>{"shut B"}), Calls);
}

// No host hooks are set here, so no printer exists: the dump is skipped but shutdowns still run.
TEST_F(Modules, WithoutPrinterTheExitHandlerStillShutsDown) {
    ConfigureCapture(0);
    ModuleRegister("b", "t", "d", ShutB, DumpB, nullptr);
    EXPECT_EQ(255, RunExpectingExit([] { DiagFatal("boom"); }));
    KtExitHandler();
    EXPECT_EQ((std::vector<std::string>{"shut B"}), Calls);
    EXPECT_TRUE(DumpLines.empty());
}

TEST_F(Modules, DumpCallsNeedAnOpenDump) {
    DumpSetPrinter(CaptureDump);
    // Outside a dump, DumpValue and DumpSection return 0 and print nothing.
    EXPECT_EQ(0, DumpValue("x", 1, "%d"));
    EXPECT_EQ(0, DumpSection("s"));
    EXPECT_TRUE(DumpLines.empty());
    // DumpBegin prints "<begin>" once and returns 1 even when called again; the second DumpEnd
    // prints no second "<end>".
    EXPECT_EQ(1, DumpBegin());
    EXPECT_EQ(1, DumpBegin());   // already open: nothing more
    EXPECT_EQ(1u, DumpLines.size());
    DumpPrintf("%d items\n", 3);
    DumpEnd();
    DumpEnd();
    EXPECT_EQ((std::vector<std::string>{"<begin>", "3 items\n", "<end>"}), DumpLines);
}

TEST_F(Modules, FiveHundredTwelveFitAndAnExistingNameStillReplaces) {
    // Fills all MAX_MODULES slots with distinct names; a known name still replaces its record
    // (slot 7) and returns the full count instead of failing.
    for (int i = 0; i < MAX_MODULES; i++) {
        std::string name = "m" + std::to_string(i);
        ModuleRegister(name.c_str(), "t", "d", nullptr, nullptr, nullptr);
    }
    EXPECT_EQ(MAX_MODULES, numModules);
    EXPECT_EQ(MAX_MODULES, ModuleRegister("m7", "t2", "d2", ShutA, nullptr, nullptr));
    EXPECT_EQ(ShutA, ModuleTable[7].shutdown);
}

TEST_F(Modules, The513thModuleFailsTheAssertion) {
    // ConfigureCapture may register modules of its own, so the loop starts from numModules. The
    // extra name fails the assertion numModules<MAX_MODULES, the program exits with 255 and the
    // count is unchanged.
    ConfigureCapture(-1);
    for (int i = numModules; i < MAX_MODULES; i++) {
        std::string name = "m" + std::to_string(i);
        ModuleRegister(name.c_str(), "t", "d", nullptr, nullptr, nullptr);
    }
    EXPECT_EQ(255, RunExpectingExit([] { ModuleRegister("one too many", "t", "d", nullptr, nullptr, nullptr); }));
    EXPECT_EQ(MAX_MODULES, numModules);
    EXPECT_NE(nullptr, std::strstr(Diagnostics.diagnosticMessage, "Assertion failed: numModules<MAX_MODULES"));
}

}  // namespace
