// The installer dialog: its panel, radios, path field and buttons, filled
// anew at each opening, and what its controls do before Install.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/input/keyboard.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text_entry.h"
#include "platform/windows/window.h"
#include "setup/installer.h"
#include "setup/setup_look.h"
#include "setup/setup_reset.h"

// State shared by the dialog's functions and the files that include setup/installer.h. Build fills
// its window pointers. InstallerForgetWindows clears everything but the file list, so the next
// open builds the dialog again.
InstallerState Installer;

namespace {

enum : uint32_t { RadioBitmap = 4999, PanelBitmap = 4550, ButtonBitmap = 551 };
enum {
    // Clicks are routed by id range. Mode ids 200..210 cover more ids than ModePlaces holds, but
    // ResolutionRadioPick ignores an id no row has.
    RadioStyle = 36, ButtonStyle = 4, DialogWords = 1024,
    PathFieldId = 120, BackButton = 115, InstallButton = 116,
    SizeRadioFirst = 100, ModeRadioFirst = 200, ModeRadioLast = 210,
};
// Rects read {left, right, top, bottom}, both ends inclusive, as Radio builds them. The path field
// spans x 42..424 and y 47..64.
const Rect PathRect = {42, 424, 47, 64};

// The mode table's fixed places and ids; widths and heights come from the
// BIOS's list.
const InstallModeRow ModePlaces[InstallModeRows] = {
    {47, 212, 0, 0, 200},  {47, 239, 0, 0, 201},  {139, 212, 0, 0, 202}, {139, 239, 0, 0, 203},
    {241, 212, 0, 0, 204}, {241, 239, 0, 0, 205}, {333, 212, 0, 0, 206}, {333, 239, 0, 0, 207},
};

const struct {
    int x, y;
    const char* text;
} Labels[] = {
    {45, 33, "Install Vantrel to directory:"},
    {45, 82, "Choose the installation method."},
    {45, 195, "Select the resolution you would like to use."},
    {70, 104, "Small installation. Copy only program files."},
    {70, 131, "Medium installation. Better game speed."},
    {70, 158, "Large installation. Best game speed."},
};

// Each radio loads its own copy of the bitmap, and frees it here only when the button cannot be
// made. Either failure returns null, which callers store; PressOnly and the other callers skip a
// null radio.
Window* Radio(int x, int y, int id) {
    Surface* bitmap = RcLoadBMPResource(RadioBitmap, nullptr);
    if (!bitmap) return nullptr;
    // For a bitmap 20 wide placed at x = 47, the rect runs from 47 to 66.
    Rect at = {x, x + bitmap->width - 1, y, y + bitmap->height - 1};
    Window* radio = BtCreateBitmap(Installer.dialog, &at, id, RadioStyle, bitmap, 1);
    if (!radio) DiFreeSurface(bitmap);
    return radio;
}

Window* PushButton(int x, int y, int id, const char* label) {
    Surface* bitmap = RcLoadBMPResource(ButtonBitmap, nullptr);
    if (!bitmap) return nullptr;
    Rect at = {x, x + bitmap->width - 1, y, y + bitmap->height - 1};
    Window* button = BtCreateBitmap(Installer.dialog, &at, id, ButtonStyle, bitmap, 1);
    if (!button) {
        DiFreeSurface(bitmap);
        return nullptr;
    }
    BtSetText(button, label, SetupFont, SetupLabelColours, 1);
    return button;
}

// The path field's procedure: a greyed (read-only) field takes no focus, so
// a click on it leaves the keys (Esc, Tab, Enter, the letters) with the
// dialog; an editable field is the text entry's own.
intptr_t PathFieldProc(Window* field, int32_t message, intptr_t p1, intptr_t p2) {
    // A nonzero p1 is an activation; p1 == 0 is the deactivation InstallDialogProc handles.
    if (message == MsgActivate && p1 && (WnGetWord(field, TeWordStyle) & TeStyleReadOnly)) {
        WnActivate(field->parent);
        return 1;
    }
    return TeProc(field, message, p1, p2);
}

// Each listed mode becomes a radio at its fixed place, labelled, for example, "800x600". A mode
// outside InstallModeUsable gets a disabled radio and a label in other colours.
void MakeModeRadios() {
    Installer.modeCount = InstallModesFromList(DiListDisplayModes());
    for (int j = 0; j < Installer.modeCount; j++) {
        const InstallModeRow& row = Installer.modes[j];
        // The pointer is stored even when null, so the radio and its row index stay aligned.
        Window* radio = Installer.modeRadios[j] = Radio(row.x, row.y, row.id);
        char text[32];
        std::snprintf(text, sizeof text, "%dx%d", row.width, row.height);
        const bool usable = InstallModeUsable(row.width, row.height);
        if (radio && !usable) {
            BtEnable(radio, 0);
            BtDraw(radio, 9);
        }
        SetupLabel(Installer.dialog, row.x + 23, row.y + 5, text, SetupFont, usable ? 19 : 16, usable ? 26 : 16);
    }
}

// Failing to load the panel or make the window returns false and leaves dialog null, so the next
// open tries again. A control that fails alone leaves only its own pointer null.
bool Build() {
    Surface* panel = RcLoadBMPResource(PanelBitmap, nullptr);
    if (!panel) return false;
    Rect r = {0, panel->width - 1, 0, panel->height - 1};
    Installer.dialog = WnCreate(Setup.mainWindow, &r, InstallDialogProc, 0, DialogWords);
    if (!Installer.dialog || !Installer.dialog->surface) {
        DiFreeSurface(panel);
        Installer.dialog = nullptr;
        return false;
    }
    DiBlit(Installer.dialog->surface, 0, 0, panel->width, panel->height, panel, 0, 0);
    DiFreeSurface(panel);
    WnCentre(Installer.dialog);
    SetupTitle(Installer.dialog, "Install Vantrel to your Hard Drive");
    // The size radios sit at y 99, 126 and 153 with ids 100..102. Size values double as radio
    // indices 0..2 (id − 100).
    for (int i = 0; i < 3; i++) Installer.sizeRadios[i] = Radio(47, 99 + 27 * i, SizeRadioFirst + i);
    MakeModeRadios();
    for (const auto& label : Labels) SetupLabel(Installer.dialog, label.x, label.y, label.text, SetupFont, 19, 26);
    Rect field = PathRect;
    Installer.pathField = TeCreate(Installer.dialog, &field, PathFieldId, 19, 26, 19, 26, 19, SetupEntryFont, 3);
    if (Installer.pathField) {
        // The procedure is swapped in before the text is set, so the read-only handling in
        // PathFieldProc applies from the first message.
        WnSetProc(Installer.pathField, PathFieldProc);
        WnSendMessage(Installer.pathField, Installer.pathField, MsgTeSetText, reinterpret_cast<intptr_t>(Setup.installPath), 0);
    }
    Installer.backButton = PushButton(278, 278, BackButton, "Back");
    Installer.installButton = PushButton(367, 278, InstallButton, "Install");
    WnInvalidate(Installer.dialog, nullptr);
    return true;
}

// The match ignores case and looks at the first 15 characters only. A null value or any other word
// gives −1, which the dialog reads as "no installation recorded".
int SizeOf(const char* value) {
    if (!value) return -1;
    char upper[16] = {};
    for (int i = 0; value[i] && i < 15; i++) upper[i] = char(std::toupper(uint8_t(value[i])));
    if (std::strcmp(upper, "SMALL") == 0) return SizeSmall;
    if (std::strcmp(upper, "MEDIUM") == 0) return SizeMedium;
    if (std::strcmp(upper, "FULL") == 0) return SizeFull;
    return -1;
}

// One number of "%d" as the value gives it; false when it has no digits or
// more than a mode's size can be (a value read from a file may be anything).
bool ReadNumber(const char** text, int* out) {
    // On failure neither *text nor *out changes. The 65535 cap is checked after each digit, so the
    // long never overflows. For example, "800X600" yields 800 and leaves *text at 'X'.
    const char* p = *text;
    while (*p == ' ' || *p == '\t') p++;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    if (!std::isdigit(uint8_t(*p))) return false;
    long value = 0;
    for (; std::isdigit(uint8_t(*p)); p++) {
        value = value * 10 + (*p - '0');
        if (value > 65535) return false;
    }
    *out = int(negative ? -value : value);
    *text = p;
    return true;
}

// "WIDTHXHEIGHT" (upper-cased), anything after it ignored, as "%dX%d" reads it.
bool ReadMode(const char* text, int* width, int* height) {
    // The 'X' must follow the width's digits directly. "800X 600" passes, since ReadNumber skips
    // the space before 600, but "800 X600" fails.
    return ReadNumber(&text, width) && *text++ == 'X' && ReadNumber(&text, height);
}

// The mode row "Resolution" names when it may be chosen; else (MAX, no
// key, a value no row has or a mode outside the usable range) the first
// row that may be chosen, or row 0 when none may.
int ResolutionRow() {
    // The scan runs backwards so that first ends at the lowest usable index.
    int first = -1;
    for (int j = Installer.modeCount - 1; j >= 0; j--)
        if (InstallModeUsable(Installer.modes[j].width, Installer.modes[j].height)) first = j;
    const int fallback = first < 0 ? 0 : first;
    const char* value = IniGetFrom(nullptr, "vntrlrun.ini", "Resolution");
    if (!value) return fallback;
    char upper[32] = {};
    // Only 31 characters are upper-cased. Anything later is dropped, which ReadMode would ignore
    // after the height anyway.
    for (int i = 0; value[i] && i < 31; i++) upper[i] = char(std::toupper(uint8_t(value[i])));
    int width = 0, height = 0;
    if (std::strcmp(upper, "MAX") == 0 || !ReadMode(upper, &width, &height)) return fallback;
    for (int j = 0; j < Installer.modeCount; j++)
        if (Installer.modes[j].width == width && Installer.modes[j].height == height && InstallModeUsable(width, height))
            return j;
    return fallback;
}

// Each non-null radio ends pressed only if it is the chosen one. A null chosen releases them all.
void PressOnly(Window* const* radios, int count, Window* chosen) {
    for (int i = 0; i < count; i++)
        if (radios[i]) BtSetState(radios[i], radios[i] == chosen, 1);
}

// The highlight is taken off the button focusedInstall names before the change. Calling with the
// current value, as MsgTeEnter does, just highlights it again.
void SetFocusButton(int install) {
    Window* old = Installer.focusedInstall ? Installer.installButton : Installer.backButton;
    Installer.focusedInstall = install;
    Window* now = install ? Installer.installButton : Installer.backButton;
    if (old) BtSetHighlight(old, 0);
    if (now) BtSetHighlight(now, 1);
}

// The field's text becomes the install path; the list and the space follow.
void TakePath() {
    if (Installer.pathField && Installer.pathField->text)
        std::snprintf(Setup.installPath, sizeof Setup.installPath, "%s", Installer.pathField->text);
    // The file list depends on the size and on Setup.installed. The free space depends on the new
    // path's drive letter, so both are redone.
    FileListBuild(Installer.chosenSize);
    DrawSpace(RequiredSpace(), FreeSpace(Setup.installPath));
}

}  // namespace

// Inclusive bounds: 640x480 and 1024x768 pass, but 640x400 and 1280x1024 do not.
int InstallModeUsable(int width, int height) {
    return width >= 640 && height >= 480 && width <= 1024 && height <= 768;
}

// Rows are reset to their fixed places first, so a short or null list leaves the remaining rows
// with zero sizes. list[0] is the count. Each entry packs the width in its low 16 bits and the
// height in its high 16 bits.
int InstallModesFromList(const uint32_t* list) {
    for (int j = 0; j < InstallModeRows; j++) Installer.modes[j] = ModePlaces[j];
    if (!list) return 0;
    const uint32_t count = std::min<uint32_t>(list[0], 64);   // the edge's list holds far fewer
    uint32_t sorted[64];
    std::copy(list + 1, list + 1 + count, sorted);
    // Sorting the packed values orders by height, then by width. 640x480 (480 << 16 | 640) comes
    // before 800x600, which comes before 1024x768.
    std::sort(sorted, sorted + count);
    const int rows = int(std::min<uint32_t>(count, InstallModeRows));
    for (int j = 0; j < rows; j++) {
        Installer.modes[j].width = int32_t(sorted[j] & 0xFFFF);
        Installer.modes[j].height = int32_t(sorted[j] >> 16);
    }
    return rows;
}

void InstallerReset() { ResetRecordAndPadding(Installer); }

void InstallerForgetWindows() {
    // The whole state is copied first because the next line overwrites the file list it keeps.
    const InstallerState kept = Installer;
    Installer = InstallerState{};
    std::memcpy(Installer.pairs, kept.pairs, sizeof kept.pairs);
    Installer.pairCount = kept.pairCount;
}

void InstallDialogOpen() {
    // A dialog already built is reused. A failed build returns without showing anything.
    if (!Installer.dialog && !Build()) return;
    if (Setup.menu) WnShow(Setup.menu, 0);
    // Zeroing focusedInstall first makes SetFocusButton clear the Back highlight before lighting
    // Install.
    Installer.focusedInstall = 0;
    SetFocusButton(1);
    Installer.installedSize = SizeOf(IniGetFrom(nullptr, "vntrlrun.ini", "Installation"));
    // With nothing recorded, Small is the default.
    Installer.chosenSize = Installer.installedSize < 0 ? SizeSmall : Installer.installedSize;
    PressOnly(Installer.sizeRadios, 3, Installer.sizeRadios[Installer.chosenSize]);
    const int row = ResolutionRow();
    // With no mode rows, ResolutionRow gives row 0, and the text falls back to "640x480".
    std::snprintf(Installer.resolution, sizeof Installer.resolution, "%dx%d",
                  Installer.modeCount ? Installer.modes[row].width : 640,
                  Installer.modeCount ? Installer.modes[row].height : 480);
    PressOnly(Installer.modeRadios, Installer.modeCount, Installer.modeRadios[row]);
    // The mode id, the size and the path recorded here are what InstallBack restores.
    Installer.openedModeId = Installer.modes[row].id;
    Installer.openedSize = Installer.chosenSize;
    std::snprintf(Installer.savedPath, sizeof Installer.savedPath, "%s", Setup.installPath);
    FileListBuild(Installer.chosenSize);
    DrawSpace(RequiredSpace(), FreeSpace(Setup.installPath));
    // Once installed, the field turns read-only, so PathFieldProc sends its clicks back to the
    // dialog.
    if (Setup.installed && Installer.pathField)
        WnSendMessage(Installer.pathField, Installer.pathField, MsgTeSetReadOnly, 1, 0);
    WnShow(Installer.dialog, 1);
    WnActivate(Installer.dialog);
    // Focus is taken from any text entry and given to the dialog, so keys reach InstallDialogProc.
    TeSetFocus(nullptr);
    WnSetFocus(Installer.dialog);
}

intptr_t InstallDialogProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    switch (message) {
    case MsgActivate:
        // Deactivation drops the focused button's highlight. SetFocusButton puts it back.
        if (p1 == 0) {
            Window* focused = Installer.focusedInstall ? Installer.installButton : Installer.backButton;
            if (focused) BtSetHighlight(focused, 0);
        }
        break;
    case MsgButtonClicked:
        if (p1 >= ModeRadioFirst && p1 <= ModeRadioLast) ResolutionRadioPick(window, int(p1));
        else if (p1 >= SizeRadioFirst && p1 <= SizeRadioFirst + 2) SizeRadioPick(window, int(p1));
        else if (p1 == BackButton) InstallBack();
        else if (p1 == InstallButton) {
            // The typed path is taken before the run, so InstallRun checks what the field shows
            // rather than the last path it held.
            TakePath();
            WnActivate(Installer.dialog);
            InstallRun();
        }
        break;
    case MsgChar:
        // Unlike Back, 'q' hides the dialog without restoring the saved path or the radios.
        if (int8_t(p1) == 'q') {
            MenuShow();
            WnShow(Installer.dialog, 0);
        }
        break;
    case MsgKeyUp: {
        const KbKey key = KbNamedKey(uint32_t(p1));
        if (key == KbKeyTab || key == KbKeyArrowLeft || key == KbKeyArrowRight) SetFocusButton(!Installer.focusedInstall);
        else if (key == KbKeyEnter) {
            if (Installer.focusedInstall) {
                TakePath();
                WnActivate(Installer.dialog);
                InstallRun();
            } else {
                InstallBack();
            }
        } else if (key == KbKeyEscape) {
            InstallBack();
        }
        break;
    }
    case MsgTeEnter:
        // Enter in the field makes the typed path current and redraws the space figures without
        // starting the install.
        TakePath();
        SetFocusButton(Installer.focusedInstall);
        WnActivate(Installer.dialog);
        break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}

void SizeRadioPick(Window*, int id) {
    // The range check rejects ids outside 100..102 before the index into sizeRadios.
    if (id < SizeRadioFirst || id > SizeRadioFirst + 2) return;
    PressOnly(Installer.sizeRadios, 3, Installer.sizeRadios[id - SizeRadioFirst]);
    Installer.chosenSize = id - SizeRadioFirst;
    FileListBuild(Installer.chosenSize);
    DrawSpace(RequiredSpace(), FreeSpace(Setup.installPath));
}

void ResolutionRadioPick(Window*, int id) {
    for (int j = 0; j < Installer.modeCount; j++) {
        if (Installer.modes[j].id != id) continue;
        PressOnly(Installer.modeRadios, Installer.modeCount, Installer.modeRadios[j]);
        // For a row of 1024 by 768, the text becomes "1024x768". Only the row whose id matches
        // changes anything.
        std::snprintf(Installer.resolution, sizeof Installer.resolution, "%dx%d", Installer.modes[j].width,
                      Installer.modes[j].height);
    }
}

void InstallBack() {
    WnActivate(Installer.dialog);
    WnShow(Installer.dialog, 0);
    // The path is restored before SizeRadioPick, because its DrawSpace reads the free space of
    // Setup.installPath.
    std::snprintf(Setup.installPath, sizeof Setup.installPath, "%s", Installer.savedPath);
    if (Installer.pathField)
        WnSendMessage(Installer.pathField, Installer.pathField, MsgTeSetText, reinterpret_cast<intptr_t>(Setup.installPath), 0);
    ResolutionRadioPick(Installer.dialog, Installer.openedModeId);
    SizeRadioPick(Installer.dialog, SizeRadioFirst + Installer.openedSize);
    MenuShow();
}

void DrawSpace(uint32_t required, uint32_t free) {
    Window* d = Installer.dialog;
    // Callers outside the dialog reach this too. With no dialog built, nothing is drawn.
    if (!d || !d->surface) return;
    GrFillRect(d->surface, 45, 278, 230, 25, 110);
    char number[32];
    SetupLabel(d, 45, 278, "Hard Drive space required", SetupFont, 19, 26);
    SetupLabel(d, 199, 278, ":", SetupFont, 19, 26);
    // Bytes are shown as whole megabytes, truncated: 52428800 >> 20 gives 50MB.
    std::snprintf(number, sizeof number, "%dMB", int(required >> 20));
    const bool short_ = free < required;
    // The required figure turns to other colours only when free space is below it.
    SetupLabel(d, 208, 278, number, SetupFont, short_ ? 68 : 19, short_ ? 12 : 26);
    SetupLabel(d, 45, 292, "Hard Drive space available", SetupFont, 19, 26);
    SetupLabel(d, 199, 292, ":", SetupFont, 19, 26);
    std::snprintf(number, sizeof number, "%dMB", int(free >> 20));
    SetupLabel(d, 208, 292, number, SetupFont, 19, 26);
    // This matches the cleared strip: x 45 + 230 − 1 = 274 and y 278 + 25 − 1 = 302.
    const Rect area = {45, 274, 278, 302};
    WnInvalidate(d, &area);
}

// The module's record on the setup's reset list (setup/setup_reset.h).
namespace {

const PlatformStateRecord InstallerRecords[] = {
    PLATFORM_RECORD_RESET(Installer, InstallerReset),
};

}  // namespace

const PlatformModuleReset InstallerStateRecords = PLATFORM_MODULE(InstallerRecords, "installer");
