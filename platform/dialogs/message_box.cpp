// The message box: preparing the panel once, sizing and drawing it for a
// text and its labels (a nine-part frame stretched in steps of 10 pixels),
// the modal loop on the platform pump with its time-out, and the box the
// system message box shows while the platform runs.
#include <cctype>
#include "platform/app/platform_reset.h"
#include <cstring>
#include <string>

#include "host/host.h"
#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/dialogs/dialog_internal.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/input/mouse.h"
#include "platform/menus/menu.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget.h"

namespace {
constexpr MessageBoxState BoxAtStart = {nullptr, {nullptr, nullptr, nullptr, nullptr}, nullptr, 0, 0, DlgNoEscapeButton,
                                        -1, 0, 0, nullptr, 0, 0};
}  // namespace

MessageBoxState Box = BoxAtStart;

namespace {

// The text area and the panel's base size (the background bitmap's size
// less what the frame adds): widths and heights grow in steps of 10.
const int32_t MinTextWidth = 173, MaxTextWidth = 303;
const int32_t MinTextHeight = 48, MaxTextHeight = 150;
const int32_t ButtonGap = 10, ButtonMargin = 34;
const int32_t ButtonRowTop = 90, ButtonRowHeight = 35;

void ForgetFreed(Window* window) {
    if (Box.panel == window) Box.panel = nullptr;
    if (Box.savedFocus == window) Box.savedFocus = nullptr;
    for (int32_t i = 0; i < DlgButtonCount; ++i) {
        if (Box.buttons[i] != window) continue;
        Box.buttons[i] = nullptr;
        if (Box.keyButton == i) Box.keyButton = -1;
    }
}

void Duty() {
    if (!Box.open || !Box.hasDeadline || !Box.panel) return;
    if (int32_t(HostTicks() - Box.deadline) < 0) return;
    Box.hasDeadline = 0;
    Box.result = 1;
    WnSendMessage(Box.panel, Box.panel, MsgClose, 0, 0);
}

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

// Places where two line feeds follow each other.
int32_t ParagraphBreaks(const char* text) {
    int32_t breaks = 0;
    for (const char* c = text; *c; ++c) breaks += c[0] == '\n' && c[1] == '\n';
    return breaks;
}

// The nine-part frame: the background bitmap's quadrants in the corners,
// its 10-pixel strips beside the centre lines repeated tx times along the
// top and bottom and ty times along the sides.
void DrawFrame(Surface* surface, Surface* background, int32_t width, int32_t height, int32_t tx, int32_t ty) {
    const int32_t hw = background->width >> 1, hh = background->height >> 1;
    const int32_t rw = background->width - hw, rh = background->height - hh;
    DiBlit(surface, 0, 0, hw, hh, background, 0, 0);
    DiBlit(surface, width - rw, 0, rw, hh, background, hw, 0);
    DiBlit(surface, 0, height - rh, hw, rh, background, 0, hh);
    DiBlit(surface, width - rw, height - rh, rw, rh, background, hw, hh);
    for (int32_t i = 0; i < tx; ++i) {
        DiBlit(surface, hw + 10 * i, 0, 10, hh, background, hw - 9, 0);
        DiBlit(surface, hw + 10 * i, height - rh, 10, rh, background, hw - 9, hh);
    }
    for (int32_t i = 0; i < ty; ++i) {
        DiBlit(surface, 0, hh + 10 * i, hw, 10, background, 0, hh);
        DiBlit(surface, width - rw, hh + 10 * i, rw, 10, background, hw, hh);
    }
}

int TimeoutApplies(uint32_t timeout) {
    if (!timeout) return 0;
    const Application* application = AppGetApplication();
    Window* item = application && application->messageBoxTimeoutItem ? application->messageBoxTimeoutItem() : nullptr;
    return MnIsChecked(item);
}

// Lays the box out for the text and labels and draws it; false when it
// would be larger than the panel.
bool Compose(int32_t x, int32_t y, const char* title, const char* text, const char* const* labels, int32_t count) {
    Window* panel = Box.panel;
    Surface* button = reinterpret_cast<Surface*>(WnGetWord(Box.buttons[0], BtWordBitmap));
    if (!button || !Box.background || !panel->surface) return false;

    // The text's size, in steps of 10 pixels beyond the smallest box.
    const int32_t textWidth = FtTextWidth(text), line = FtHeight(0);
    int32_t w = Clamp(textWidth, MinTextWidth, MaxTextWidth);
    w += w % 10;
    int32_t h = (textWidth / w + 2) * (line + 1) + (line + 1) * ParagraphBreaks(text);
    h = Clamp(h, MinTextHeight, MaxTextHeight);
    if (line > 0) h += h % line;
    const int32_t bw = button->width >> 1, bh = button->height;
    const int32_t buttonsWidth = count * bw + ButtonGap * (count - 1);
    if (w < buttonsWidth + ButtonMargin) w = buttonsWidth + ButtonMargin;
    const int32_t tx = (w - MinTextWidth) / 10, ty = (h - MinTextHeight) / 10;
    const int32_t width = Box.background->width + 10 * tx, height = Box.background->height + 10 * ty;
    if (width > DlgPanelWidth || height > DlgPanelHeight) return false;
    Rect place = {x, x + width - 1, y, y + height - 1};
    WnMove(panel, &place);

    // The frame, the title and the text.
    for (int32_t offset = 0; offset < DlgPanelWordsSize; offset += 4) WnSetWord(panel, offset, 0);
    GrFillRect(panel->surface, 0, 0, panel->surface->width, panel->surface->height, DlgBackground);
    DrawFrame(panel->surface, Box.background, width, height, tx, ty);
    FtSetColours(DlgFont, 1, 2, DlgTextColour, DlgTextColour);
    if (title) {
        Rect titleArea = {5, 218, 4, 12};
        FtDrawText(panel, 5, 4, &titleArea, &titleArea, title, 0);
    }
    Rect textArea = {24, 196 + 10 * tx, 24, 71 + 10 * ty};
    FtDrawWrappedText(panel, &textArea, text, DlgFont, DlgTextColour, DlgBackground);

    // The buttons, centred in their row; a lone button answers Escape too.
    Box.escapeIndex = count == 1 ? 0 : DlgNoEscapeButton;
    const int32_t top = ((ButtonRowHeight - bh) >> 1) + ButtonRowTop + 10 * ty;
    for (int32_t i = 0; i < DlgButtonCount; ++i) {
        Window* b = Box.buttons[i];
        WnSetWord(panel, DlgWordButtons + 4 * i, reinterpret_cast<intptr_t>(b));
        if (i >= count) {
            // An unused button stays out of sight and out of reach.
            WnShow(b, 0);
            continue;
        }
        const int32_t left = ((width - buttonsWidth) >> 1) + i * (bw + ButtonGap);
        Rect at = {left, left + bw - 1, top, top + bh - 1};
        WnMove(b, &at);
        WnShow(b, 1);
        const char* label = labels[i];
        if (*label == '~') {
            ++label;
            Box.escapeIndex = i;
        }
        if (const char* amp = std::strchr(label, '&'); amp && amp[1]) {
            WnSetWord(panel, DlgWordHotKeys + 4 * i, std::toupper(static_cast<unsigned char>(amp[1])));
        }
        WnSetWord(b, BtWordState, 0);
        BtSetText(b, label, DlgFont, DlgTextColour, 0);
        BtSetHighlight(b, i == 0);
    }
    WnSetWord(panel, DlgWordCount, count);
    WnSetWord(panel, DlgWordFocused, 0);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- the panel

int DlgPreparePanel() {
    if (Box.panel) return 1;
    if (!DesktopWindow) return 0;
    Box = MessageBoxState{};
    Box.escapeIndex = DlgNoEscapeButton;
    Box.keyButton = -1;
    Rect rect = {0, DlgPanelWidth - 1, 0, DlgPanelHeight - 1};
    Window* panel = WnCreate(nullptr, &rect, DlgPanelProc, DlgPanelWindowFlags, DlgPanelWordsSize);
    if (!panel) return 0;
    Box.panel = panel;
    WnSubscribeFreed(ForgetFreed);
    Box.background = RcLoadBitmap(DlgPanelBitmap, nullptr);
    // Each button owns and frees its bitmap, so each loads its own.
    for (int32_t i = 0; i < DlgButtonCount && Box.background; ++i) {
        Surface* skin = RcLoadBitmap(DlgButtonBitmap, nullptr);
        Box.buttons[i] = skin ? BtCreateBitmap(panel, nullptr, DlgButtonIdFirst + i, BtStyleBitmap, skin) : nullptr;
        if (!Box.buttons[i]) {
            DiFreeSurface(skin);
            break;
        }
        WnSetWord(panel, DlgWordButtons + 4 * i, reinterpret_cast<intptr_t>(Box.buttons[i]));
    }
    if (!Box.background || !Box.buttons[DlgButtonCount - 1]) {
        WnDestroy(panel);
        return 0;
    }
    return 1;
}

Window* DlgPanel() { return Box.panel; }
int DlgIsOpen() { return Box.open; }

// ---------------------------------------------------------------- the box

int DlgMessageBox(int32_t x, int32_t y, const char* title, const char* text, const char* labels, uint32_t timeout) {
    // One box at a time: a second one would take over the first one's panel.
    if (Box.open) return 0;
    if (!DlgPreparePanel() || !text || !labels) return 0;
    Box.result = 0;
    const char* label[DlgButtonCount];
    int32_t count = 0;
    for (const char* l = labels; *l && count < DlgButtonCount; l += std::strlen(l) + 1) label[count++] = l;
    // A box without a button could never be answered.
    if (count == 0) return 0;

    const uint32_t previousFont = FtSelectFont(DlgFont);
    if (!previousFont) return 0;
    if (!Compose(x, y, title, text, label, count)) {
        FtSelectFont(previousFont);
        return 0;
    }
    Window* panel = Box.panel;
    Box.open = 1;
    Box.keyButton = -1;
    ModalBusy = 1;
    const Application* application = AppGetApplication();
    if (application && application->eraseDragPreview) application->eraseDragPreview();
    WnInvalidate(panel, nullptr);
    if (x == -1 || y == -1) WnCentre(panel);
    Window* chooser = application && application->structureChooser ? application->structureChooser() : nullptr;
    if (chooser && WnIsVisible(chooser)) WnSendMessage(chooser, chooser, MsgRButtonDown, 0, 0);
    WnSetCapture(panel);
    // The menus give up the keys first, so that the keys come back to the
    // window that had them before the menus, not to a closed menu.
    if (MnIsEntry(FocusWindow) || MnIsMenu(FocusWindow)) MnActivate(nullptr);
    Box.savedFocus = FocusWindow == panel ? nullptr : FocusWindow;
    WnRaise(panel);
    WnShow(panel, 1);
    WnActivate(panel);
    CursorShow(1);

    Box.hasDeadline = TimeoutApplies(timeout);
    Box.deadline = HostTicks() + timeout;
    WgSetMessageBoxDuty(Duty);

    SysIdleWhile([] { return Box.result == 0 && Box.panel != nullptr; });

    Box.hasDeadline = 0;
    WgSetMessageBoxDuty(nullptr);
    WnReleaseCapture();
    if (Box.panel) WnShow(Box.panel, 0);
    Box.open = 0;
    Window* focus = Box.savedFocus;
    Box.savedFocus = nullptr;
    if (focus) WnActivate(focus);
    // With nothing to give the keys back to, they go nowhere rather than to
    // the hidden panel.
    if (FocusWindow && FocusWindow == Box.panel) WnSetFocus(nullptr);
    ModalBusy = 0;
    FtSelectFont(previousFont);
    CursorShow(0);
    return Box.result;
}

int SysInGameMessageBox(const char* title, const char* text, const char* const* labels, int count) {
    std::string block;
    for (int i = 0; i < count; ++i) {
        if (labels[i] && *labels[i]) block.append(labels[i]).push_back('\0');
    }
    block.push_back('\0');
    return DlgMessageBox(-1, -1, title, text, block.c_str(), 0);
}

// The module's records on the platform's reset list.
namespace {

void BoxFresh() {
    std::memset(static_cast<void*>(&Box), 0, sizeof Box);
    Box = BoxAtStart;
}

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD_RESET(Box, BoxFresh),
};

}  // namespace

const PlatformModuleReset MessageBoxStateRecords = PLATFORM_MODULE(Records, "message box");
