// The advisors' tests start the platform on a small resource file of their
// own with the generated one as the CD behind it (the costumes, the face
// bitmaps, the fonts come from there).
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/app/application.h"
#include "tests/drive_path.h"
#include "tests/platform/win32/platform_test_support.h"

// Writes `local` as local.000 and an INI naming it and the generated
// resource file as the CD into `dir`, and points IniPath at it. False when
// there is no generated resource file.
inline bool UseGeneratedCd(TempDir& dir, const std::string& local) {
    const std::string generated = std::string(VNTRL_BINARY_DIR) + "/bin/VNTRL.000";
    if (!std::filesystem::exists(generated)) return false;
    const std::string cd = DrivePathOf(generated);
    dir.Write("local.000", local);
    dir.Write("vntrl.ini", IniText({{"CD Path", cd},
                                    {"Resource file", dir.DrivePath("local.000")},
                                    {"Heap size", "8192"},
                                    {"Resolution", "640x480"},
                                    {"Sound", "NONE"}}));
    std::strncpy(IniPath, dir.DrivePath("vntrl.ini").c_str(), sizeof IniPath - 1);
    return true;
}
