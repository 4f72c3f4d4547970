// A native path as the game and the simulated PC name it: drive C: is the
// host's root and the separators are backslashes ("/tmp/a b" is
// "C:\tmp\a b"). Shared by the tests of every folder and the benchmarks.
#pragma once

#include <string>

inline std::string DrivePathOf(const std::string& native) {
    std::string out = "C:";
    for (char c : native) out += c == '/' ? '\\' : c;
    return out;
}
