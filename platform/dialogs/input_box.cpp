// The input box: a modal window that asks for one line of text, drawn on the
// message box's panel bitmap, with a text entry that only Enter leaves.
#include <cstring>
#include "platform/app/platform_reset.h"

#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/fonts/font.h"
#include "platform/resources/resource.h"
#include "platform/widgets/text_entry.h"
#include "platform/windows/window.h"

namespace {

const int32_t EntryId = 1000;

struct InputBoxState {
    Window* window;
    Window* entry;
    Window* savedFocus;   // the focus window before the box opened
    int32_t open;
    int32_t done;         // Enter was typed
};
InputBoxState Input;
char Typed[DlgInputTextCapacity];

void ForgetFreed(Window* window) {
    if (Input.window == window) Input.window = nullptr;
    if (Input.entry == window) Input.entry = nullptr;
    if (Input.savedFocus == window) Input.savedFocus = nullptr;
}

intptr_t InputBoxProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgTeEnter && reinterpret_cast<Window*>(p1) == Input.entry) {
        Input.done = 1;
        return 0;
    }
    return WnDefaultProc(window, message, p1, p2);
}

void Copy(char* out, const char* text) {
    std::strncpy(out, text ? text : "", DlgInputTextCapacity - 1);
    out[DlgInputTextCapacity - 1] = 0;
}

}  // namespace

char* DlgInputText(int32_t x, int32_t y, const char* title, const char* prompt, const char* defaultText) {
    // One input box at a time: a second would end the first one's wait.
    if (Input.open || !DesktopWindow) return nullptr;
    Surface* background = RcLoadBitmap(DlgPanelBitmap, nullptr);
    if (!background) return nullptr;
    Rect rect = {x, x + background->width - 1, y, y + background->height - 1};
    Window* window = WnCreateTop(&rect, InputBoxProc, 0);
    if (!window) {
        DiFreeSurface(background);
        return nullptr;
    }
    DiBlit(window->surface, 0, 0, background->width, background->height, background, 0, 0);
    DiFreeSurface(background);
    if (x < 0 || y < 0) WnCentre(window);

    Rect field = {20, 202, 97, 122};
    Window* entry = TeCreate(window, &field, EntryId, DlgBackground, DlgTextColour, DlgTextColour, DlgTextColour,
                             DlgBackground, DlgFont, 0);
    if (!entry) {
        WnDestroy(window);
        return nullptr;
    }
    if (title) {
        // The title band of the panel bitmap: rows 4..12 hold a whole line.
        Rect titleArea = {4, 212, 4, 12};
        FtDrawText(window, 4, 4, &titleArea, &titleArea, title, FtPlainSpaces);
    }
    FtSelectFont(DlgFont);
    FtSetColours(DlgFont, 1, 2, DlgTextColour, DlgTextColour);
    if (prompt) {
        Rect promptArea = {15, 206, 16, 78};
        FtDrawText(window, 15, 16, &promptArea, &promptArea, prompt, FtPlainSpaces);
    }

    WnSubscribeFreed(ForgetFreed);
    Input = InputBoxState{window, entry, FocusWindow, 1, 0};
    WnShow(window, 1);
    WnRaise(window);
    WnShow(entry, 1);
    WnActivate(entry);
    SysIdleWhile([] { return !Input.done && Input.window != nullptr && Input.entry != nullptr; });

    const char* text = Input.entry ? WnGetTextBuffer(Input.entry) : nullptr;
    Copy(Typed, text);
    if (!Typed[0] && defaultText) Copy(Typed, defaultText);
    if (Input.window) {
        WnShow(Input.window, 0);
        WnDestroy(Input.window);
    }
    // The keys go back where they went before the box.
    Window* focus = Input.savedFocus;
    Input = InputBoxState{};
    if (focus) WnActivate(focus);
    return Typed;
}

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(Input),
    PLATFORM_RECORD(Typed),
};

}  // namespace

const PlatformModuleReset InputBoxStateRecords = PLATFORM_MODULE(Records, "input box");
