// The main menu: five large bitmap buttons on a panel, driven by the mouse,
// the arrow keys and hot letters, and the actions they start.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/app/application.h"
#include "platform/app/sysbox.h"
#include "platform/display/display.h"
#include "platform/input/keyboard.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/windows/window.h"
#include "setup/installer.h"
#include "setup/setup.h"
#include "setup/setup_look.h"

namespace {

// Resource ids of the panel and of the button bitmap; every button is made from its own load of
// ButtonBitmap.
enum : uint32_t { PanelBitmap = 4506, ButtonBitmap = 4507 };
// Button layout in panel pixels: button n's top is n * (h + ButtonGap) + ButtonTop, so a
// 40-pixel-high bitmap puts button 1 at 63 and button 2 at 118.
enum { ButtonX = 39, ButtonGap = 15, ButtonTop = 8 };

// One button's labels: cdLabel in CD mode, installedLabel otherwise; the '&' marks the hot letter
// MarkedLetter finds, and id is the action MenuAction runs.
struct MenuRow {
    const char* cdLabel;
    const char* installedLabel;
    int id;
};
// Indexed in button order; ActionPlay is in no row, so no button or hot letter reaches it.
const MenuRow Rows[SetupMenuButtons] = {
    {"&Install Vantrel to your Hard Drive", "Change Current &Installation", ActionInstall},
    {"&Read the Silly Readme File", "&Read the Silly Readme File", ActionReadme},
    {"&Configure Sound Hardware", "&Configure Sound Hardware", ActionSoundSetup},
    {"Create a &Bootdisk", "Create a &Bootdisk", ActionBootDisk},
    {"&Quit (The Only Sane Thing to Do)", "&Quit (The Only Sane Thing to Do)", ActionQuit},
};

// Disabled buttons are skipped by MoveFocus and ignored by MenuButtonActivate.
bool Disabled(Window* button) { return (WnGetWord(button, BtWordState) & BtStateDisabled) != 0; }

// The focus moves to the nearest enabled button in that direction; none
// there: it stays.
void MoveFocus(int step) {
    // No wrap at either end: with focus on 3, step -1 and button 2 disabled, focus goes to 1; if 1
    // is disabled too, it stays on 3.
    for (int n = Setup.focused + step; n >= 1 && n <= Setup.buttonCount; n += step) {
        if (!Disabled(Setup.buttons[n - 1])) {
            Setup.focused = n;
            MenuMoveHighlight();
            return;
        }
    }
}

// The letter a label marks with '&', upper-cased; 0 for none.
int MarkedLetter(const char* label) {
    // Only the first '&' counts; a trailing '&' gives 0, and the byte goes through uint8_t so
    // toupper never sees a negative value.
    const char* amp = label ? std::strchr(label, '&') : nullptr;
    return amp && amp[1] ? std::toupper(uint8_t(amp[1])) : 0;
}

// Runs a program in a directory; the current directory is put back after,
// so the setup goes on where it was.
void RunIn(const char* directory, const char* program) {
    // Saved before the change so the setup comes back to the directory it was in.
    char here[SetupPathSize];
    FiGetCurrentDir(here, sizeof here);
    SetupChangeDir(directory);
    RunProgram(program, 0);
    SetupChangeDir(here);
}

}  // namespace

// -1 only when the panel or the menu window cannot be made; fewer buttons than SetupMenuButtons
// still return 0.
int MenuCreate() {
    Surface* panel = RcLoadBMPResource(PanelBitmap, nullptr);
    if (!panel) return -1;
    Rect r = {0, panel->width - 1, 0, panel->height - 1};
    Setup.menu = WnCreate(Setup.mainWindow, &r, MenuWindowProc, 0, 0);
    if (!Setup.menu || !Setup.menu->surface) {
        DiFreeSurface(panel);
        return -1;
    }
    // The panel's pixels are copied into the window's surface, so the panel surface can be freed
    // at once.
    DiBlit(Setup.menu->surface, 0, 0, panel->width, panel->height, panel, 0, 0);
    DiFreeSurface(panel);
    WnCentre(Setup.menu);
    SetupTitle(Setup.menu, "Vantrel Setup Utility");
    Setup.buttonCount = 0;
    // The loop ends at the first bitmap or button that fails, so buttons stay aligned with Rows
    // but buttonCount may be below SetupMenuButtons.
    for (int n = 1; n <= SetupMenuButtons; n++) {
        Surface* bitmap = RcLoadBMPResource(ButtonBitmap, nullptr);
        if (!bitmap) break;
        const int w = bitmap->width / 2, h = bitmap->height;
        const int y = n * (h + ButtonGap) + ButtonTop;
        Rect at = {ButtonX, ButtonX + 2 * w - 1, y, y + h - 1};
        // On success the bitmap goes with the button; it is freed here only when the button cannot
        // be made.
        Window* button = BtCreateBitmap(Setup.menu, &at, Rows[n - 1].id, BtStyleBitmap, bitmap, 1);
        if (!button) {
            DiFreeSurface(bitmap);
            break;
        }
        Setup.buttons[Setup.buttonCount++] = button;
        const MenuRow& row = Rows[n - 1];
        BtSetText(button, Setup.cdMode ? row.cdLabel : row.installedLabel, SetupFont, SetupLabelColours, 0);
        // In CD mode nothing is installed for quavr.exe to run from, so the sound button is
        // disabled.
        if (row.id == ActionSoundSetup && Setup.cdMode) {
            BtEnable(button, 0);
            BtDraw(button, 9);
        } else {
            BtDraw(button, 3);
        }
    }
    Setup.focused = 1;
    // 0 means no highlight, so MenuMoveHighlight has none to clear.
    Setup.highlighted = 0;
    if (Setup.buttonCount > 0) MenuMoveHighlight();
    MenuShow();
    return 0;
}

void MenuShow() {
    if (!Setup.menu) return;
    WnShow(Setup.menu, 1);
    WnActivate(Setup.menu);
}

intptr_t MenuWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgButtonPressed) {
        for (int i = 0; i < Setup.buttonCount; i++)
            if (WnGetWord(Setup.buttons[i], BtWordId) == p1) MenuButtonActivate(Setup.buttons[i]);
    } else if (message == MsgKeyUp) {
        // Named keys are looked up from p1; Esc and F8 end the setup by clearing Setup.running.
        switch (KbNamedKey(uint32_t(p1))) {
        case KbKeyEscape: case KbKeyF8: Setup.running = 0; break;
        case KbKeyArrowUp: MoveFocus(-1); break;
        case KbKeyArrowDown: MoveFocus(1); break;
        default: break;
        }
        // The typed character is p2's low byte; Enter and the listed letters, either case, go to
        // MenuHotKey.
        const int c = int(uint8_t(p2));
        if (c == '\r' || (c && std::strchr("BCIPQRbcipqr", c))) MenuHotKey(c);
    }
    // Every message still reaches the default handler after the menu's own handling.
    return WnDefaultProc(window, message, p1, p2);
}

void MenuHotKey(int character) {
    if (Setup.buttonCount == 0) return;
    // Enter activates the focused button; focused is 1-based.
    if (character == '\r') {
        MenuButtonActivate(Setup.buttons[Setup.focused - 1]);
        return;
    }
    // Both sides are upper-cased, so 'r' and 'R' reach the same button; the first match wins.
    const int wanted = std::toupper(character);
    for (int i = 0; i < Setup.buttonCount; i++) {
        if (MarkedLetter(WnGetTextBuffer(Setup.buttons[i])) == wanted) {
            MenuButtonActivate(Setup.buttons[i]);
            return;
        }
    }
}

// Null or disabled buttons do nothing; focus follows the button pressed, so the arrow keys go on
// from it.
void MenuButtonActivate(Window* button) {
    if (!button || Disabled(button)) return;
    for (int i = 0; i < Setup.buttonCount; i++)
        if (Setup.buttons[i] == button) Setup.focused = i + 1;
    MenuMoveHighlight();
    // Pressed look while the action runs, which may open the installer or run another program.
    BtDraw(button, 5);
    MenuAction(int(WnGetWord(button, BtWordId)));
    // Shown as well as drawn: a program run in between has repainted the
    // screen with the button still pressed.
    BtDraw(button, 3);
}

// The old highlight is cleared only when it names a button, then the focused one is highlighted
// and recorded.
void MenuMoveHighlight() {
    if (Setup.highlighted >= 1 && Setup.highlighted <= Setup.buttonCount)
        BtSetHighlight(Setup.buttons[Setup.highlighted - 1], 0);
    Setup.highlighted = Setup.focused;
    if (Setup.focused >= 1 && Setup.focused <= Setup.buttonCount) BtSetHighlight(Setup.buttons[Setup.focused - 1], 1);
}

void MenuAction(int id) {
    switch (id) {
    case ActionInstall: InstallDialogOpen(); break;
    case ActionPlay:
        // Unlike RunIn, this leaves the current directory at the install folder.
        SetupChangeDir(Setup.installPath);
        RunProgram("vntrlrun.bat", 1);
        break;
    case ActionReadme: {
        // Room for the directory plus the joined separator and file name.
        char path[SetupPathSize + 16];
        SetupJoin(path, sizeof path, Setup.sourceDirectory, "README.TXT");
        ReadmeShow(path);
        break;
    }
    case ActionQuit: Setup.running = 0; break;
    // Sound set-up runs from the installation, the boot-disk maker from the source directory; each
    // comes back to the current directory.
    case ActionSoundSetup: RunIn(Setup.installPath, "quavr.exe"); break;
    case ActionBootDisk: RunIn(Setup.sourceDirectory, "kreldsk.exe"); break;
    default: break;
    }
}
