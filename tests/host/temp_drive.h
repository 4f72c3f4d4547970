// A fixture that maps a fresh temporary directory as drive T: on a freshly
// reset headless host, and removes the directory afterwards.
#pragma once

#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/headless.h"

class TempDrive : public ::testing::Test {
protected:
    void SetUp() override {
        HlReset();
        char pattern[] = "/tmp/vntrl-host-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        HostMapDrive('T', root_.c_str());
    }
    void TearDown() override {
        HlReset();
        nftw(root_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 16,
             FTW_DEPTH | FTW_PHYS);
    }
    // Native path below the temporary root ("" is the root itself).
    std::string Native(const std::string& below) const { return below.empty() ? root_ : root_ + "/" + below; }
    void MakeDir(const std::string& below) const { ASSERT_EQ(mkdir(Native(below).c_str(), 0777), 0); }
    void MakeFile(const std::string& below, const std::string& content = "x") const {
        FILE* f = fopen(Native(below).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fputs(content.c_str(), f);
        fclose(f);
    }
    std::string Read(const std::string& below) const {
        FILE* f = fopen(Native(below).c_str(), "rb");
        if (!f) return "<missing>";
        std::string text;
        int c;
        while ((c = fgetc(f)) != EOF) text += static_cast<char>(c);
        fclose(f);
        return text;
    }
    bool Exists(const std::string& below) const { return access(Native(below).c_str(), F_OK) == 0; }

    std::string root_;
};
