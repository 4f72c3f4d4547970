// The readme viewer: the readme text in a scrolling view on the menu's
// panel, read once; OK or Esc goes back to the menu.
#include <cstring>

#include "platform/display/display.h"
#include "platform/files/file.h"
#include "platform/heap/heap.h"
#include "platform/input/keyboard.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/text_view.h"
#include "platform/windows/window.h"
#include "setup/setup.h"
#include "setup/setup_look.h"

namespace {

// Resource ids of the panel (shared with the menu), the OK button and the scroll bar parts.
enum : uint32_t {
    PanelBitmap = 4506, OkBitmap = 601,
    UpBitmap = 16384, DownBitmap = 16385, ThumbBitmap = 16390, TrackBitmap = 16388,
};
// OkButton is the id ReadmeWindowProc waits for; ViewId is the text view's.
enum { OkButton = 666, ViewId = 20000 };
const Rect ViewRect = {16, 455, 14, 312};

// On any failure Setup.readme stays null, and ReadmeShow then loads the text but shows nothing.
void MakeWindow() {
    Surface* panel = RcLoadBMPResource(PanelBitmap, nullptr);
    if (!panel) return;
    Rect r = {0, panel->width - 1, 0, panel->height - 1};
    Setup.readme = WnCreate(Setup.mainWindow, &r, ReadmeWindowProc, 0, 0);
    if (!Setup.readme || !Setup.readme->surface) {
        DiFreeSurface(panel);
        // Cleared even when a window was made without a surface, so a later ReadmeShow tries
        // again.
        Setup.readme = nullptr;
        return;
    }
    DiBlit(Setup.readme->surface, 0, 0, panel->width, panel->height, panel, 0, 0);
    DiFreeSurface(panel);
    WnCentre(Setup.readme);
    SetupTitle(Setup.readme, "Vantrel Setup Utility - Readme");
    WgSetVScrollBitmaps(RcLoadBMPResource(UpBitmap, nullptr), RcLoadBMPResource(DownBitmap, nullptr),
                        RcLoadBMPResource(ThumbBitmap, nullptr), RcLoadBMPResource(TrackBitmap, nullptr));
    // The OK button sits at the panel's top-left corner; its bitmap is freed only when the button
    // cannot be made.
    if (Surface* ok = RcLoadBMPResource(OkBitmap, nullptr)) {
        Rect at = {0, ok->width - 1, 0, ok->height - 1};
        if (!BtCreateBitmap(Setup.readme, &at, OkButton, BtStyleBitmap, ok, 0)) DiFreeSurface(ok);
    }
    Rect view = ViewRect;
    // The view's buffer is SetupReadmeBytes, the same cap ReadText uses.
    Setup.readmeView = TvCreate(Setup.readme, &view, TvStylePartialRow, ViewId, SetupFont, 19, 26, 26, SetupReadmeBytes);
}

// The whole file as a NUL-terminated block (at most the view's buffer:
// the view cuts a longer text there anyway); null when it cannot be read.
char* ReadText(FileHandle file) {
    // The length comes from seeking to the end; either seek failing gives null.
    if (FiSeek(file, 0, 2) != 0) return nullptr;
    int32_t length = FiLength(file);
    if (length < 0 || FiSeek(file, 0, 0) != 0) return nullptr;
    // A 200000-byte file is cut to 128000 bytes, in a block of 128001 for the terminator.
    if (length > SetupReadmeBytes) length = SetupReadmeBytes;
    char* text = static_cast<char*>(HeMalloc(uint32_t(length) + 1));
    if (!text) return nullptr;
    const uint32_t got = FiRead(text, uint32_t(length), file);
    // Terminated at the bytes actually read, so a short read gives a shorter text.
    text[got] = 0;
    return text;
}

}  // namespace

// The window is made on the first call, and the text is read once and kept, so later calls only
// show it again.
void ReadmeShow(const char* path) {
    if (!Setup.readme) MakeWindow();
    if (!Setup.readmeText) {
        FileHandle file = FiOpen(path, 1);
        // A missing file leaves readmeText null, so the next call tries the file again.
        if (!file) {
            SetupBox("Error loading readme file", "For some strange reason, the readme file seems to have vanished!",
                     "OK\0");
            return;
        }
        Setup.readmeText = ReadText(file);
        FiClose(file);
        // A read failure returns without showing the window.
        if (!Setup.readmeText) return;
        if (Setup.readmeView) {
            // The view is given the kept block, then redrawn.
            WnSendMessage(Setup.readmeView, Setup.readmeView, MsgTvSetText, reinterpret_cast<intptr_t>(Setup.readmeText), 0);
            WnSendMessage(Setup.readmeView, Setup.readmeView, MsgTvRedraw, 0, 0);
        }
    }
    if (!Setup.readme) return;
    if (Setup.readmeView) WnShow(Setup.readmeView, 1);
    WnShow(Setup.readme, 1);
    // The menu is hidden while the readme shows; ReadmeWindowProc shows it again.
    if (Setup.menu) WnShow(Setup.menu, 0);
    WnActivate(Setup.readme);
}

intptr_t ReadmeWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    // An OK press or an Esc key-up brings the menu back and hides the readme; the message still
    // goes to the default handler.
    if ((message == MsgButtonPressed && p1 == OkButton) || (message == MsgKeyUp && KbNamedKey(uint32_t(p1)) == KbKeyEscape)) {
        if (Setup.menu) WnShow(Setup.menu, 1);
        WnShow(Setup.readme, 0);
        if (Setup.menu) WnActivate(Setup.menu);
    }
    return WnDefaultProc(window, message, p1, p2);
}
