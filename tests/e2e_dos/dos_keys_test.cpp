// The DOS game's keys end to end on the headless simulated PC: DosMain from
// the built program folder, a new game, and the player's keys through the
// PC's keyboard as scan codes. E selects its tool (the chooser of Siphons
// and Banks shows) and opens no menu, though its scan code is the desktop's
// code of Alt; 8, whose scan code is the desktop's Tab, does not keep Alt
// from opening the menus; Alt then F opens the File menu, as on the desktop.
// The player looks at the screen: the bar's File title lit or not, the
// File menu drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "host/headless.h"
#include "platform/dialogs/dialog.h"
#include "platform/menus/menu.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_seams.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e_dos/dos_player.h"
#include "view/map_view.h"
#include "view/tools/tool_state.h"

namespace {

const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";
const std::string Pictures = std::string(VNTRL_BINARY_DIR) + "/e2e-pictures";

enum { VkMenu = 18, VkF8 = 0x77, LookIdles = 40 };

// What the player saw after each key.
struct Seen {
    bool done = false;
    int tool = -1;
    bool chooserShown = false;
    bool menuHot = false;         // an entry of the bar is the hot one
    bool fileTitleHot = false;
    bool filePopupShown = false;
    int titlePixelsChanged = -1;  // the File title's pixels against the frame before the key
    int popupPixelsChanged = -1;  // the File menu's area against the frame before the key
};

struct KeysPlayer {
    int idles = 0, gameIdles = 0, step = 0, stepIdles = 0, boxIdles = 0;
    uint8_t enteredMode = MenuModeNone;
    bool inGame = false;
    std::vector<uint8_t> before;   // the frame before the current key
    int width = 0, height = 0;
    Seen afterE, after8, afterAlt, afterF, afterLeaving;
    bool leaving = false, answered = false;
};
KeysPlayer player;

Window* FileTitle() {
    Window* save = MnFindItem(CmdSaveGame);
    return save && save->parent ? save->parent->parent : nullptr;
}

Window* FilePopup() {
    Window* save = MnFindItem(CmdSaveGame);
    return save ? save->parent : nullptr;
}

// Pixels of a window's screen rectangle that differ between two frames.
int Changed(Window* window, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int height) {
    if (!window || a.size() != b.size()) return -1;
    Rect r = {0, window->rect.x2 - window->rect.x1, 0, window->rect.y2 - window->rect.y1};
    WnToScreenRect(window, &r);
    int n = 0;
    for (int y = std::max(0, r.y1); y <= std::min(height - 1, r.y2); y++)
        for (int x = std::max(0, r.x1); x <= std::min(width - 1, r.x2); x++)
            n += a[size_t(y) * size_t(width) + size_t(x)] != b[size_t(y) * size_t(width) + size_t(x)];
    return n;
}

Seen LookNow() {
    Seen s;
    s.done = true;
    s.tool = CurrentTool;
    Window* chooser = GameWindows[GwChooser];
    s.chooserShown = chooser != nullptr && WnIsVisible(chooser);
    s.menuHot = MnHotEntry() != nullptr;
    s.fileTitleHot = MnHotEntry() != nullptr && MnHotEntry() == FileTitle();
    s.filePopupShown = FilePopup() != nullptr && WnIsVisible(FilePopup());
    int w = 0, h = 0;
    const std::vector<uint8_t> now = DosFrame(&w, &h);
    s.titlePixelsChanged = Changed(FileTitle(), player.before, now, w, h);
    s.popupPixelsChanged = Changed(FilePopup(), player.before, now, w, h);
    return s;
}

void Idle(void*) {
    KeysPlayer& p = player;
    HlAdvance(10);
    if (++p.idles > 50000) {
        int w = 0, h = 0;
        WritePng(Pictures + "/dos-keys-stuck.png", DosFrame(&w, &h), w, h);
        HostExit(99);
    }
    if (!p.inGame) {
        p.inGame = DosPassFrontEnd(p.idles, &p.enteredMode);
        return;
    }
    if (p.leaving) {
        if (!p.answered && DlgIsOpen() && ++p.boxIdles == 20) {
            HlType("n");   // not saved first
            p.answered = true;
        }
        return;
    }
    if (++p.gameIdles < 200) return;
    if (p.gameIdles == 200) GameSpeed = 0;   // a still world: only the keys change the screen
    // Each key: the frame before it, the key, then a look once it has acted.
    static const int keys[] = {'E', '8', VkMenu, 'F', VkMenu};
    Seen* seen[] = {&p.afterE, &p.after8, &p.afterAlt, &p.afterF, &p.afterLeaving};
    const int count = int(sizeof keys / sizeof keys[0]);
    if (p.step == count) {
        HlPressKey(VkF8);   // Exit Game, then its question
        p.leaving = true;
        return;
    }
    if (p.stepIdles == 0) {
        p.before = DosFrame(&p.width, &p.height);
        HlPressKey(keys[p.step]);
    }
    if (++p.stepIdles < LookIdles) return;
    *seen[p.step] = LookNow();
    if (p.step == 3) WritePng(Pictures + "/dos-keys-file-menu.png", DosFrame(&p.width, &p.height), p.width, p.height);
    p.step++;
    p.stepIdles = 0;
}

TEST(DosKeys, EChoosesItsToolAndAltThenFOpensTheFileMenu) {
    std::error_code error;
    if (std::filesystem::file_size(Bin + "/VNTRL.000", error) == 0 || error) GTEST_SKIP() << "no resource file";
    std::filesystem::create_directories(Pictures, error);
    HlReset();
    PcReset();
    PcSetStdoutCopy(0);
    player = KeysPlayer{};
    const DosRun run = RunDosGame(Bin + "/vntrldos", DosGameApplication(), Idle, nullptr);
    AppSetApplication(nullptr);
    EXPECT_EQ(run.exited, 0) << "ended through exit with status " << run.status;
    EXPECT_EQ(run.result, 0);
    ASSERT_TRUE(player.afterLeaving.done) << "the keys were not all pressed";

    // E: the chooser of its tool, and no menu.
    EXPECT_EQ(player.afterE.tool, int(ToolSiphonsBanks));
    EXPECT_TRUE(player.afterE.chooserShown);
    EXPECT_FALSE(player.afterE.menuHot);
    EXPECT_FALSE(player.afterE.filePopupShown);
    EXPECT_EQ(player.afterE.titlePixelsChanged, 0) << "the File title lit up";
    // 8: nothing of its own in the game.
    EXPECT_FALSE(player.after8.menuHot);
    EXPECT_FALSE(player.after8.filePopupShown);
    // Alt: the bar's first title lit, its menu not yet open.
    EXPECT_TRUE(player.afterAlt.fileTitleHot);
    EXPECT_GT(player.afterAlt.titlePixelsChanged, 20);
    EXPECT_FALSE(player.afterAlt.filePopupShown);
    // F: the File menu drawn below its title.
    EXPECT_TRUE(player.afterF.filePopupShown);
    EXPECT_GT(player.afterF.popupPixelsChanged, 500);
    // Alt again leaves the menus.
    EXPECT_FALSE(player.afterLeaving.menuHot);
    EXPECT_FALSE(player.afterLeaving.filePopupShown);
    PcReset();
}

}  // namespace
