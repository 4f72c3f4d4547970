// The Save, Load and Delete dialogs: made over bitmap 605, run modally on
// the platform's messages, closed by their buttons, Enter and Escape.
#include "shell/savegame/save_dialog.h"

#include <string>
#include <vector>

#include "platform/input/keyboard.h"
#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/widgets/button.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/fonts/font.h"
#include "platform/heap/heap.h"
#include "platform/widgets/list_box.h"
#include "platform/resources/resource.h"
#include "platform/widgets/text_entry.h"
#include "platform/windows/window.h"
#include "shell/balloon/balloon.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_dialog_state.h"
#include "shell/savegame/save_dialog_texts.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_list.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "view/map_view.h"
#include "view/tools/drag_state.h"
#include "sim/state_record.h"

namespace {

// Window and button layout; the two labelled buttons share ButtonX and sit 28 pixels apart, at
// FirstButtonY and SecondButtonY.
enum : int32_t {
    DialogX = 1,
    DialogY = 40,
    DialogFlags = 0x100004,
    ButtonStyle = 4,
    ButtonX = 267,
    FirstButtonY = 139,
    SecondButtonY = 167,
    LabelFont = 500,
    NameFont = 501,
    ListFont = 500,
    ListText = 19,
    ListBackground = 26,
    NameText = 26,
    NameBackground = 19,
    HelpWidth = 120,
};
constexpr uint32_t LabelColours = 0x13131313;
constexpr Rect ListRect = {21, 232, 50, 189};

// DlgMessageBox's answer is passed back unchanged, so 1 is the first label, as SaveChosen and
// DeleteChosen expect for Yes.
int DefaultAsk(int32_t x, int32_t y, const char* title, const char* text, const char* labels) {
    return DlgMessageBox(x, y, title, text, labels, 0);
}

// Off the shell reset list: a short name for SaveDialogNow, which is on it.
SaveDialogState& D = SaveDialogNow;

// Every list query goes through here; with no list it answers -1, so Selection and LineCount are
// both -1 and LineSelected is false.
intptr_t ListMessage(int32_t message, intptr_t p1 = 0, intptr_t p2 = 0) {
    return D.list != nullptr ? WnSendMessage(D.list, D.list, message, p1, p2) : -1;
}
int Selection() { return int(ListMessage(MsgLbGetSelection)); }
int LineCount() { return int(ListMessage(MsgLbGetCount)); }
// Only a real line counts: the Save dialog's empty position after the last line has index
// LineCount() and fails the upper bound.
bool LineSelected() {
    const int line = Selection();
    return line >= 0 && line < LineCount();
}

// The selected line's top left corner on the screen, where the questions
// about it are asked.
void SelectedLinePoint(int32_t* x, int32_t* y) {
    // r starts zeroed, so a list that leaves it unfilled yields the list's own top left corner.
    Rect r = {};
    ListMessage(MsgLbGetLineRect, reinterpret_cast<intptr_t>(&r), -1);
    *x = r.x1;
    *y = r.y1;
    WnToScreenPoint(D.list, x, y);
}

// The selected line's name as saved: empty for a save without a name,
// whose line shows a stand-in.
void SelectedName(char* text) {
    // The buffer is cleared first so every early return leaves an empty name; callers pass
    // LbLineCapacity bytes.
    text[0] = 0;
    if (!LineSelected()) return;
    const intptr_t slot = ListMessage(MsgLbGetData, -1);
    // A slot FillList flagged as unnamed returns empty, so the Save field starts blank rather than
    // with the (no name) text; the bound check keeps other slots from indexing past unnamed.
    if (slot >= 0 && slot < intptr_t(sizeof D.unnamed) && D.unnamed[slot]) return;
    ListMessage(MsgLbGetText, -1, reinterpret_cast<intptr_t>(text));
}

// Clearing the windows and setting closed before the destroy is posted ends Run's idle loop, and
// it makes DialogProc hand that later destroy to WnDefaultProc. ModalBusy, SaveKind and the main
// window's activation are put back. A second call finds no window and does nothing.
void Close() {
    Window* window = D.window;
    if (window == nullptr) return;
    WnShow(window, 0);
    D.window = D.list = D.entry = nullptr;
    D.closed = 1;
    TeSetFocus(nullptr);
    ModalBusy = 0;
    SaveKind = SaveFileGame;
    if (MainWindow != nullptr) WnActivate(MainWindow);
    WnPostEvent(window, window, MsgDestroy, 0, 0);
}

// Escape, the close button and the Cancel button all end here with result 0.
void Cancel() {
    D.result = 0;
    Close();
}

void SelectionChanged() {
    // The Save dialog fills the name field from the selection; Load and Delete redraw the name
    // area, preview and info lines instead.
    if (D.which == SaveDialogSave) {
        // The name field takes the line's name; the empty position clears it.
        char text[LbLineCapacity] = {};
        SelectedName(text);
        if (D.entry != nullptr) WnSendMessage(D.entry, D.entry, MsgTeSetText, reinterpret_cast<intptr_t>(text), 0);
        return;
    }
    char text[LbLineCapacity] = {};
    const bool line = LineSelected();
    SelectedName(text);
    SaveDialogDrawName(text);
    // With no line selected the slot is -1, which SaveDialogDrawSlotPreview shows as an empty
    // preview.
    SaveDialogDrawSlotPreview(line ? int32_t(ListMessage(MsgLbGetData, -1)) : -1);
    SaveDialogShowInfo(0);
}

void AllSlotsUsedBox() {
    SaveDialogAsk(-1, -1, "Save A Game",
                  "All 100 save game slots are in use.\nOverwrite a saved game or delete one first.", "&OK\0");
}

void SaveChosen() {
    int32_t slot;
    if (LineSelected()) {
        int32_t x, y;
        SelectedLinePoint(&x, &y);
        // Any answer but Yes returns with the dialog still open and its result unchanged.
        if (SaveDialogAsk(x, y, "Save A Game", "Overwrite existing save game?", "&Yes\0~&No\0") != 1) return;
        slot = int32_t(ListMessage(MsgLbGetData, -1));
    } else {
        // The empty position saves to FirstFreeGameSlot's slot; a negative slot means none is
        // free.
        slot = FirstFreeGameSlot();
        if (slot < 0) {
            // Nothing is saved; the player may still overwrite a line.
            D.result = 0;
            AllSlotsUsedBox();
            return;
        }
    }
    // The name is copied out of the entry before Close clears D.entry; with no entry the save gets
    // an empty name.
    const std::string name = D.entry != nullptr ? std::string(WnGetTextBuffer(D.entry)) : std::string();
    WnShow(D.window, 0);
    // The dialog returns SaveFromMainView's result and closes whether or not the save worked.
    D.result = SaveFromMainView(slot, name.c_str());
    Close();
}

void LoadChosen() {
    // With no line there is nothing to load: result 0 and the dialog stays open.
    if (!LineSelected()) {
        D.result = 0;
        return;
    }
    const int32_t slot = int32_t(ListMessage(MsgLbGetData, -1));
    WnShow(D.window, 0);
    // At the front end nothing is loaded here: the slot and its kind are left in StartSlot and
    // StartSlotIsScenario for the caller, and the result is 1.
    if (D.atStart) {
        StartSlot = slot;
        StartSlotIsScenario = D.scenario;
        D.result = 1;
    } else {
        D.result = LoadIntoMainView(slot);
    }
    Close();
}

// A file counts as there only when FiOpen gives a handle, which is closed at once.
bool FileStillThere(const std::string& path) {
    FileHandle f = FiOpen(path.c_str(), 1);
    if (f == nullptr) return false;
    FiClose(f);
    return true;
}

void DeleteChosen() {
    // This never closes the dialog; each deletion that gets as far as removing overwrites
    // D.result.
    if (LineCount() <= 0 || !LineSelected()) return;
    int32_t x, y;
    SelectedLinePoint(&x, &y);
    if (SaveDialogAsk(x, y, "Delete A Game", "Delete game?", "&Yes\0~&No\0") != 1) return;
    // The line index is taken before MsgLbDeleteLine, so SaveListRemoveLine gets the index the
    // removed line had.
    const int line = Selection();
    const int32_t slot = int32_t(ListMessage(MsgLbGetData, -1));
    std::string path;
    // A slot without a path sets result 0 and keeps its line.
    if (!SaveSlotPath(&path, slot)) {
        D.result = 0;
        return;
    }
    const bool deleted = SaveFiles.remove(path.c_str()) == 0;
    D.result = deleted ? 1 : 0;
    // A file that could not be deleted keeps its line and says so; one that
    // is already gone loses its line like a deleted one.
    if (!deleted && FileStillThere(path)) {
        FileErrorBox(FileErrorCannotDelete, path.c_str());
        return;
    }
    ListMessage(MsgLbDeleteLine, -1);
    SaveListRemoveLine(line);
    // Selecting whatever index the list reports after the deletion, then SelectionChanged, redraws
    // the name, preview and info for the line that now holds the selection.
    ListMessage(MsgLbSelect, Selection());
    SelectionChanged();
}

void Activate() {
    switch (D.which) {
    case SaveDialogSave: SaveChosen(); break;
    case SaveDialogLoad: LoadChosen(); break;
    default: DeleteChosen(); break;
    }
}

// No help balloons at the front end, nor in the Load dialog while GameViewActive is false.
bool HelpSuppressed() {
    if (D.atStart) return true;
    return D.which == SaveDialogLoad && !GameViewActive;
}

void ShowDialogHelp(int32_t id) {
    if (HelpSuppressed() || MainWindow == nullptr) return;
    Window* control = nullptr;
    if (id == SaveDialogNameEntry) {
        control = D.entry;
    } else {
        // Cancel's id is shared by the close button and the Cancel button; the loop keeps the last
        // match, and Build makes the close button first, so the Cancel button is used.
        for (Window* c = D.window != nullptr ? D.window->firstChild : nullptr; c != nullptr; c = c->next) {
            if (c->procedure == BtProc && WnGetWord(c, BtWordId) == id) control = c;
        }
    }
    if (control == nullptr) return;
    // The control's centre, in its parent's coordinates, is taken to the screen and then into
    // MainWindow's coordinates, where the balloon is placed.
    int32_t x = (control->rect.x1 + control->rect.x2) / 2, y = (control->rect.y1 + control->rect.y2) / 2;
    WnToScreenPoint(control->parent, &x, &y);
    WnToWindowPoint(MainWindow, &x, &y);
    ShowBalloon(x, y, HelpWidth, SaveDialogHelpText(id, D.scenario != 0), 1, 1);
}

// Keys act on release: Enter runs the dialog's action, Escape cancels, Delete deletes only in the
// Delete dialog, and any other key goes to the list.
void KeyReleased(intptr_t key, intptr_t character) {
    const KbKey name = KbNamedKey(uint32_t(key));
    if (name == KbKeyEnter) {
        Activate();
    } else if (name == KbKeyEscape) {
        Cancel();
    } else if (name == KbKeyDelete && D.which == SaveDialogDelete) {
        DeleteChosen();
    } else if (D.list != nullptr) {
        WnSendMessage(D.list, D.list, MsgKeyUp, key, character);
    }
}

intptr_t DialogProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    // Buttons report with themselves as the window argument; a dialog being
    // destroyed after its close has nothing left to handle.
    if (D.window == nullptr) return WnDefaultProc(window, message, p1, p2);
    switch (message) {
    case MsgButtonClicked:
        // p1 is the clicked button's id; any id but Cancel's belongs to the one action button
        // Build made.
        if (p1 == SaveDialogCancelButton) Cancel();
        else Activate();
        return 0;
    case MsgButtonRightClick: ShowDialogHelp(int32_t(p1)); return 0;
    case MsgTeRightClick: ShowDialogHelp(SaveDialogNameEntry); return 0;
    case MsgTeEnter: Activate(); return 0;
    case MsgLbSelChanged: SelectionChanged(); return 0;
    case MsgLbDoubleClick: Activate(); return 0;
    case MsgChar:
        // Typed characters reach the name field even while the dialog has focus; a carriage return
        // in the low byte is dropped because Enter already acts on key release.
        if (D.entry != nullptr && int8_t(p1) != '\r') WnSendMessage(D.entry, D.entry, MsgChar, p1, p2);
        return 0;
    case MsgKeyUp: KeyReleased(p1, p2); return 0;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}

// A two-frame bitmap button, labelled when a label is given.
void MakeButton(int32_t id, int32_t x, int32_t y, uint32_t bitmapId, const char* label) {
    // A missing bitmap quietly gives no button; the button's rectangle is the bitmap's size,
    // inclusive.
    Surface* bitmap = RcLoadBMPResource(bitmapId, nullptr);
    if (bitmap == nullptr) return;
    Rect r = {x, x + bitmap->width - 1, y, y + bitmap->height - 1};
    Window* button = BtCreateBitmap(D.window, &r, id, ButtonStyle, bitmap);
    if (button == nullptr) {
        // The bitmap is freed here only because no button was made from it.
        DiFreeSurface(bitmap);
        return;
    }
    if (label != nullptr) BtSetText(button, label, LabelFont, LabelColours, 1);
}

// All three bitmaps are checked before any window exists, so a missing one fails Run without
// building anything.
bool BitmapsThere() {
    return RcGetResourceSize(SaveDialogBitmap) != 0 && RcGetResourceSize(SaveDialogCloseBitmap) != 0 &&
           RcGetResourceSize(SaveDialogButtonBitmap) != 0;
}

bool FillList() {
    std::vector<SaveListLine> lines;
    // A missing save list setting fails Build, and with it Run; the index ScanSaveList returns
    // picks the first selection.
    const int newest = ScanSaveList(&lines);
    if (SaveListSettingMissing) return false;
    for (const SaveListLine& line : lines) {
        // An empty line would be invisible: a save without a name shows a
        // stand-in, and its name stays empty.
        const bool unnamed = line.name.empty();
        // Flags are kept by slot, not by line, because SelectedName looks them up through the slot
        // stored in each line.
        if (unnamed && line.slot >= 0 && line.slot < int32_t(sizeof D.unnamed)) D.unnamed[line.slot] = 1;
        const char* text = unnamed ? UnnamedSaveText : line.name.c_str();
        ListMessage(MsgLbAddLine, reinterpret_cast<intptr_t>(text), line.slot);
    }
    if (D.which == SaveDialogSave) {
        ListMessage(MsgLbSelect, LineCount());   // the empty position: a new save
    } else {
        ListMessage(MsgLbSelect, D.scenario || newest < 0 ? 0 : newest);
    }
    return true;
}

// The window, its list (and the Save dialog's name field) and buttons; false
// when something could not be made or the list cannot be filled.
bool Build() {
    Surface* background = RcLoadBMPResource(SaveDialogBitmap, nullptr);
    if (background == nullptr) return false;
    // The window is sized to the background with inclusive edges from DialogX and DialogY; Run
    // centres it later.
    Rect r = {DialogX, DialogX + background->width - 1, DialogY, DialogY + background->height - 1};
    D.window = WnCreate(MainWindow, &r, DialogProc, DialogFlags, 0);
    // A window without a surface cannot take the background; the bitmap is freed and Run's failure
    // path closes the window.
    if (D.window == nullptr || D.window->surface == nullptr) {
        DiFreeSurface(background);
        return false;
    }
    // ModalBusy is set only once the window exists; each later failure goes through Close in Run,
    // which clears it.
    ModalBusy = 1;
    DiBlit(D.window->surface, 0, 0, background->width, background->height, background, 0, 0);
    DiFreeSurface(background);
    Rect list = ListRect;
    // Only the Save dialog's list gets LbStyleEndRow, and only FillList's Save branch selects the
    // position after the last line.
    D.list = LbCreate(D.window, &list, D.which == SaveDialogSave ? LbStyleEndRow : 0, SaveDialogList,
                      SaveDialogListBar, ListFont, ListBackground, ListText);
    if (D.list == nullptr) return false;
    if (D.which == SaveDialogSave) {
        // The field is the name font's height plus two pixels tall, its edges being inclusive.
        Rect name = {SaveDialogNameX1, SaveDialogNameX2, SaveDialogNameY1, SaveDialogNameY1 + FtHeight(NameFont) + 1};
        D.entry = TeCreate(D.window, &name, SaveDialogNameEntry, NameBackground, NameText, NameText, NameText,
                           NameBackground, NameFont, TeStyleRightClicks | TeStyleKeepCaret);
        if (D.entry == nullptr) return false;
        // A zero text pointer starts the name field empty.
        WnSendMessage(D.entry, D.entry, MsgTeSetText, 0, 0);
    }
    if (!FillList()) return false;
    // The unlabelled close button at the corner carries Cancel's id, so DialogProc handles it as
    // Cancel.
    MakeButton(SaveDialogCancelButton, 0, 0, SaveDialogCloseBitmap, nullptr);
    static const int32_t first[] = {SaveDialogSaveButton, SaveDialogLoadButton, SaveDialogDeleteButton};
    static const char* const labels[] = {"Save", "Load", "Delete"};
    // first and labels are indexed by which (Save 0, Load 1, Delete 2) to pick the action button's
    // id and label.
    MakeButton(first[D.which], ButtonX, FirstButtonY, SaveDialogButtonBitmap, labels[D.which]);
    MakeButton(SaveDialogCancelButton, ButtonX, SecondButtonY, SaveDialogButtonBitmap, "Cancel");
    WnSetText(D.window, SaveDialogTitle(D.which, D.scenario != 0));
    StyleWindowTitle(D.window);
    return true;
}

void ShowInitialState() {
    // Save previews the running game's view with its year and difficulty; Load and Delete draw the
    // first selected line.
    if (D.which == SaveDialogSave) {
        SaveDialogDrawMainPreview();
        SaveDialogShowInfo(1);
    } else {
        SelectionChanged();
    }
}

// A run resets the shared state, builds the window, shows it with capture and focus, then pumps
// messages until Close sets closed. All work between happens in DialogProc. On failure anything
// already set is undone and 0 returned. The state is cleared again before returning, so
// SaveDialogWindow is null afterwards.
int Run(int which, int kind, int atStart) {
    // One dialog at a time; a second one has done nothing.
    if (D.window != nullptr || MainWindow == nullptr) return 0;
    // The busy cursor covers building only and is turned off before waiting; the front end's Load
    // never sets it.
    if (!atStart) SetBusyCursor(1);
    D = SaveDialogState{};
    D.which = which;
    D.atStart = atStart;
    D.scenario = kind == SaveKindScenario ? 1 : 0;
    D.result = 1;
    // SaveKind follows the dialog's kind while it is open; Close and the failure path put
    // SaveFileGame back.
    SaveKind = D.scenario ? SaveFileScenario : SaveFileGame;
    // The remap is loaded only at the front end and only when the resource holds at least 256
    // bytes, because the slot preview indexes it with any pixel byte.
    if (atStart && RcGetResourceSize(SaveDialogRemap) >= 256) D.remap = static_cast<uint8_t*>(RcLoadResource(SaveDialogRemap));
    if (!BitmapsThere() || !Build()) {
        // With a window, Close undoes ModalBusy and SaveKind; without one they are reset by hand.
        if (D.window != nullptr) {
            Close();
        } else {
            ModalBusy = 0;
            SaveKind = SaveFileGame;
        }
        if (!atStart) SetBusyCursor(0);
        if (D.remap != nullptr) HeFree(D.remap);
        D = SaveDialogState{};
        return 0;
    }
    ShowInitialState();
    WnCentre(D.window);
    WnSetCapture(D.window);
    WnInvalidate(D.window, nullptr);
    WnRaise(D.window);
    WnShow(D.window, 1);
    WnActivate(D.window);
    WnSetFocus(D.window);
    if (D.entry != nullptr) TeSetFocus(D.entry);
    if (!atStart) SetBusyCursor(0);
    // Every outcome ends through Close, and that alone sets closed.
    SysIdleWhile([] { return !SaveDialogNow.closed; });
    WnReleaseCapture();
    if (D.remap != nullptr) HeFree(D.remap);
    // The result is read before the reset clears it.
    const int result = D.result;
    D = SaveDialogState{};
    return result;
}

}  // namespace

// Off the shell reset list: the question box, a seam tests replace
// (SaveDialogReset puts the default back).
int (*SaveDialogAsk)(int32_t x, int32_t y, const char* title, const char* text, const char* labels) = DefaultAsk;

// Only the front end's Load passes atStart 1; Save and Delete always use the game kind.
int SaveGameDialogOpen() { return Run(SaveDialogSave, SaveKindGame, 0); }
int LoadGameDialogOpen(int kind) { return Run(SaveDialogLoad, kind, 0); }
int DeleteGameDialogOpen() { return Run(SaveDialogDelete, SaveKindGame, 0); }
int LoadGameDialogOpenAtStart(int kind) { return Run(SaveDialogLoad, kind, 1); }

Window* SaveDialogWindow() { return SaveDialogNow.window; }
Window* SaveDialogListWindow() { return SaveDialogNow.list; }
Window* SaveDialogEntryWindow() { return SaveDialogNow.entry; }

void SaveDialogStateReset() { ResetRecord(SaveDialogNow); }

// Beyond the state, this puts DefaultAsk back as the question box.
void SaveDialogReset() {
    SaveDialogStateReset();
    SaveDialogAsk = DefaultAsk;
}
