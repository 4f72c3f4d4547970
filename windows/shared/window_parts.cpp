/*
 * Builds the pieces information windows share: bitmap buttons sized to their bitmap, a face copied
 * into a window's surface, help balloons whose points are turned into main-window coordinates for
 * the shell's showBalloon, and a move that keeps a main-window child inside the client area.
 */
#include "windows/shared/window_parts.h"

#include "platform/display/display.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/windows/window.h"
#include "view/map_view.h"
#include "windows/shared/window_services.h"

Window* MakeBitmapButton(Window* parent, int id, int32_t x, int32_t y, uint32_t bitmap, int style) {
    if (RcGetResourceSize(bitmap) == 0) return nullptr;
    Surface* skin = RcLoadBMPResource(bitmap, nullptr);
    if (skin == nullptr) return nullptr;
    // The button's size is the bitmap's; the skin is freed here only when the button cannot be
    // made.
    const Rect r = {x, x + skin->width - 1, y, y + skin->height - 1};
    Window* button = BtCreateBitmap(parent, &r, id, style, skin);
    if (button == nullptr) DiFreeSurface(skin);
    return button;
}

void PutWindowFace(Window* window, Surface* face) {
    if (face == nullptr || window->surface == nullptr) return;
    DiBlit(window->surface, 0, 0, face->width, face->height, face, 0, 0);
}

void WindowBalloon(Window* window, int32_t x, int32_t y, int32_t width, const char* text) {
    if (window == nullptr || text == nullptr) return;
    // Window point to screen, then to the main window, whose coordinates showBalloon takes.
    WnToScreenPoint(window, &x, &y);
    if (MainWindow != nullptr) WnToWindowPoint(MainWindow, &x, &y);
    WindowServices.showBalloon(x, y, width, text, 1, 1);
}

void ButtonBalloon(Window* button, int32_t width, const char* text) {
    if (button == nullptr || button->parent == nullptr) return;
    WindowBalloon(button->parent, (button->rect.x1 + button->rect.x2) / 2, (button->rect.y1 + button->rect.y2) / 2,
                  width, text);
}

namespace {

// The start of a span of `size` that lies within lo..hi as much as it can,
// moved as little as needed from `at`; its start at lo when it is longer.
int32_t Fit(int32_t at, int32_t size, int32_t lo, int32_t hi) {
    // A span of 20 at 90 within 0..99 moves to 80; one of 150 would start at -50, so it starts at
    // 0.
    if (at + size - 1 > hi) at = hi - size + 1;
    if (at < lo) at = lo;
    return at;
}

}  // namespace

void KeepInsideMainClient(Window* window) {
    // Only direct children of the main window are moved.
    if (window == nullptr || MainWindow == nullptr || window->parent != MainWindow) return;
    const Rect& c = MainWindow->clientRect;
    const int32_t w = window->rect.x2 - window->rect.x1 + 1, h = window->rect.y2 - window->rect.y1 + 1;
    const int32_t x = Fit(window->rect.x1, w, c.x1, c.x2), y = Fit(window->rect.y1, h, c.y1, c.y2);
    if (x != window->rect.x1 || y != window->rect.y1) WnMoveTo(window, x, y);
}
