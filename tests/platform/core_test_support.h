// Shared by the tests of the heap, files, INI, resources and system boxes: a
// fresh headless host with a temporary directory mapped as drive T: (and made
// current), IniPath = T:\test.ini, and helpers for trapped fatal errors.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <type_traits>

#include "host/headless.h"
#include "platform/app/application.h"
#include "tests/file_bytes.h"
#include "tests/platform/win32/platform_test_support.h"

class CoreTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_FALSE(dir_.path().empty());
        HostMapDrive('T', dir_.path().c_str());
        ASSERT_EQ(HostChangeDir("T:\\"), 0);
        std::strcpy(IniPath, "T:\\test.ini");
        PlatformState = 0;
    }

    // A native path under the temporary directory ("a/b.txt").
    std::string Native(const std::string& relative) const { return dir_.File(relative); }
    void Write(const std::string& relative, const std::string& bytes) const { dir_.Write(relative, bytes); }
    std::string Read(const std::string& relative) const {
        return FileBytes(Native(relative));
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(Native(relative));
    }
    void MakeDir(const std::string& relative) const {
        std::filesystem::create_directories(Native(relative));
    }
    std::string CurrentDir() const {
        char out[1024];
        return HostGetCurrentDir(out, sizeof out) >= 0 ? out : "";
    }

    TempDir dir_;
};

// Runs f on the headless host's exit trap: true when it ended through
// HostExit (the status is stored), false when it returned.
template <typename F>
bool EndsProgram(F&& f, int* status = nullptr) {
    using Fn = std::remove_reference_t<F>;
    auto thunk = [](void* user) { (*static_cast<Fn*>(user))(); };
    int exitStatus = -1;
    bool ended = HlRunTrapped(thunk, const_cast<void*>(static_cast<const void*>(&f)), &exitStatus) == 1;
    if (status)
        *status = exitStatus;
    return ended;
}

// The paragraph every fatal box adds to its message.
inline std::string FatalParagraph() {
    return "\nA Fatal error has occurred while playing Vantrel.\n\n"
           "Try running Vantrel again and see if the problem still occurs.\n"
           "If it does then copy down the above error information, as it will\n"
           "be useful to technical support for determining the nature of the problem.\n\n";
}

// The last box shown, or an empty record.
inline HlBoxRecord LastBox() { return HlBox(HlBoxCount() - 1); }

// Expects that f ends the program with status 1 through a fatal box of the
// given title and message (the paragraph is added here).
template <typename F>
void ExpectFatal(F&& f, const std::string& title, const std::string& message) {
    HlScriptBox(HostAnswerOk);
    int status = -1;
    EXPECT_TRUE(EndsProgram(f, &status)) << "expected a fatal box: " << title;
    EXPECT_EQ(status, 1);
    HlBoxRecord box = LastBox();
    EXPECT_EQ(std::string(box.title), title);
    EXPECT_EQ(std::string(box.text), message + FatalParagraph());
    EXPECT_EQ(box.style, HostBoxOk);
}
