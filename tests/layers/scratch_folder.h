// A private folder for a test's crafted files: made fresh with mkdtemp (so
// parallel runs never share one) and removed with everything in it when the
// test ends, pass or fail.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vntrl-layers-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool Made() const { return !root_.empty(); }
    const std::filesystem::path& Root() const { return root_; }

    // Writes `text` to `name` (a path below the folder), making its folders.
    bool Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = root_ / name;
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        std::ofstream out(file, std::ios::binary);
        out << text;
        return static_cast<bool>(out);
    }

private:
    std::filesystem::path root_;
};
