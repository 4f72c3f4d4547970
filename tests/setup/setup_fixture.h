// The setup on the headless simulated PC: a CD folder (the read-only D:)
// with the built resource file and small stand-ins of the other files, an
// empty hard disk (C:) with settable free space, and SetupMain run through
// DosMain with a scripted player: steps that act on the setup once the one
// before is done, and the answers to its message boxes.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dos/system.h"
#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text_entry.h"
#include "platform/windows/window.h"
#include "setup/installer.h"
#include "setup/setup.h"
#include "tests/file_bytes.h"
#include "tests/setup/setup_script.h"

namespace setuptest {

namespace fs = std::filesystem;

inline const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";

// Sizes of the stand-in data files: Medium's and Full's VNTRL.000.
constexpr uint32_t MediumBytes = 3u << 20;
constexpr uint32_t FullBytes = 5u << 20;

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const fs::path& path) {
    return FileBytes(path.string());
}

// A value of an INI file's key as the platform writes it ("" when missing).
inline std::string IniValue(const fs::path& path, const std::string& key) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(key, 0) != 0) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string value = line.substr(eq + 1);
        while (!value.empty() && value.front() == ' ') value.erase(value.begin());
        return value;
    }
    return "";
}

class SetupTest : public testing::Test {
public:
    fs::path root, cd, disk;
    std::string installFolder = "VNTRL";   // the installation's folder in C:'s root
    Script script;
    // A run that may end through the run-time's exit (a request to end):
    // whether it did, and its status.
    bool mayExit = false;
    int exited = 0, exitStatus = -1;

    void SetUp() override {
        std::error_code error;
        if (fs::file_size(Bin + "/VNTRL.000", error) == 0 || error) GTEST_SKIP() << "no resource file";
        root = fs::path(VNTRL_BINARY_DIR) / "setup-test" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root, error);
        cd = root / "cd";
        disk = root / "disk";
        fs::create_directories(cd);
        fs::create_directories(disk);
        fs::create_hard_link(Bin + "/VNTRL.000", cd / "VNTRL.000", error);
        if (error) fs::copy_file(Bin + "/VNTRL.000", cd / "VNTRL.000");
        WriteFile(cd / "MEDIUM.000", std::string(MediumBytes, 'm'));
        WriteFile(cd / "FULL.000", std::string(FullBytes, 'f'));
        const std::string ini = "CD Path = D:\\VNTRL.000\r\nResource file = VNTRL.000\r\nHeap size = 16384\r\n";
        WriteFile(cd / "INSTALL.INI", ini);
        WriteFile(cd / "VNTRLRUN.INI", ini + "Save games = C:\\VNTRL\r\n");
        for (const char* name : {"VNTRLDOS.EXE", "VNTRLINS.EXE", "QUAVR.EXE", "KRELDSK.EXE", "UVCONFIG.EXE",
                                 "DOS4GW.EXE"})
            WriteFile(cd / name, std::string("MZ ") + name + "\r\n");
        WriteFile(cd / "VNTRLRUN.BAT", "VNTRLDOS VNTRLRUN.INI\r\n");
        WriteFile(cd / "INSTALL.BAT", "VNTRLINS INSTALL.INI\r\n");
        WriteFile(cd / "README.TXT", "Vantrel for DOS.\r\nThe readme of the test CD.\r\n");
    }

    void TearDown() override {
        HlSetIdleHook(nullptr, nullptr);
        AppSetApplication(nullptr);
    }

    // The step that waits until the menu stands and nothing is open over it.
    static bool MenuReady() { return ::Setup.menu && WnIsShown(::Setup.menu) && !DlgIsOpen(); }

    // Runs the setup from the CD's root (or from the installation folder)
    // with the script; SetupMain's result.
    int Run(int freeMegabytes = 100, bool fromDisk = false) {
        HlReset();
        PcReset();
        PcMapDrive('D', cd.c_str(), 1);
        PcMapDrive('C', disk.c_str(), 0);
        PcSetFreeSpace(3, uint64_t(freeMegabytes) << 20);
        SetupReset();
        AppSetApplication(SetupApplication());
        HlSetIdleHook(ScriptIdle, &script);
        static char program[64];
        if (fromDisk)
            std::snprintf(program, sizeof program, "C:\\%s\\VNTRLINS.EXE", installFolder.c_str());
        else
            std::snprintf(program, sizeof program, "D:\\VNTRLINS.EXE");
        static char ini[] = "INSTALL.INI";
        static char* argv[] = {program, ini, nullptr};
        static int result;
        result = -1;
        exitStatus = -1;
        exited = HlRunTrapped([](void*) { result = DosMain(2, argv); }, nullptr, &exitStatus);
        HlSetIdleHook(nullptr, nullptr);
        if (!mayExit) { EXPECT_EQ(exited, 0) << "ended through exit " << exitStatus; }
        if (!script.mayEndEarly) { EXPECT_EQ(script.next, script.steps.size()) << "steps left undone"; }
        return result;
    }

    // Steps: a key typed through the DOS keyboard; the menu; the installer.
    void Key(int vk) {
        script.steps.push_back([vk] {
            HlPressKey(vk);
            return true;
        });
    }
    void Type(const char* text) {
        script.steps.push_back([text] {
            HlType(text);
            return true;
        });
    }
    void WaitMenu() { script.steps.push_back([] { return MenuReady(); }); }
    void Check(std::function<void()> check) {
        script.steps.push_back([check] {
            check();
            return true;
        });
    }
    // Opens the installer, sets the path and size, and presses Install.
    void Install(const char* path, int size, int width = 0, int height = 0) {
        WaitMenu();
        Type("i");
        script.steps.push_back([] { return Installer.dialog && WnIsShown(Installer.dialog) && !DlgIsOpen(); });
        auto before = std::make_shared<int>(0);
        script.steps.push_back([path, size, before, width, height] {
            if (Installer.pathField) WnSendMessage(Installer.pathField, Installer.pathField, MsgTeSetText,
                                                   reinterpret_cast<intptr_t>(path), 0);
            SizeRadioPick(Installer.dialog, 100 + size);
            for (int j = 0; j < Installer.modeCount; j++)
                if (Installer.modes[j].width == width && Installer.modes[j].height == height)
                    ResolutionRadioPick(Installer.dialog, Installer.modes[j].id);
            *before = ::Setup.boxes;
            WnPostEvent(Installer.dialog, Installer.installButton, MsgButtonClicked, 116, 0);
            return true;
        });
        // Every way through Install ends with a box: wait until the last one
        // is answered and no copy runs.
        script.steps.push_back([before] { return ::Setup.boxes > *before && !DlgIsOpen() && !Installer.progress; });
    }

    // A file of the install folder as DOS finds it: names match whatever
    // their case (the INI writer's copy comes back in lower case).
    fs::path Installed(const char* name) const { return Dos(disk / installFolder, name); }
    static fs::path Dos(const fs::path& folder, const std::string& name) {
        std::error_code error;
        for (const auto& e : fs::directory_iterator(folder, error))
            if (Upper(e.path().filename().string()) == Upper(name)) return e.path();
        return folder / name;
    }
    static std::string Upper(std::string text) {
        for (char& c : text) c = char(std::toupper(uint8_t(c)));
        return text;
    }
};

}  // namespace setuptest
