// The mouse on the main view: the current map tool's hover highlight and
// drag, Shift-clicks that zoom, a right click that brings a point to the
// centre, the Microview's and Soulview's tile clicks, and the cursor as the
// pointer comes and goes.
#include "platform/app/application.h"
#include "platform/input/mouse.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/world/world_model.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"

namespace {

// Tool numbers as ShellTools.currentTool() reports them, where 0 means no tool. Tools numbered
// above LastZoningTool end a drag on the last hover tile instead of the tile under the pointer.
enum { DestroyTool = 20, MicroviewTool = 21, SoulviewTool = 22, LastZoningTool = 8 };
// Sent to the Soulview window with the clicked tile packed into p1 and the main view in p2.
enum { MsgSoulviewTileClick = 33768 };

// The tile under a main-window point on the view's current plane.
void TileAt(int32_t x, int32_t y, int* tx, int* ty) { MvScreenToMap(&MainView, x, y, tx, ty); }

// Heaven or Hell by the split under the point.
void SelectPlaneAt(int32_t x, int32_t y) { SelectPlane(&MainView, PlaneAtScreenY(x, y)); }

// Keeps the bars in step after a scroll made here. A bar's position is the negated scroll offset,
// so a ScrollX of -160 puts the thumb at 160. An absent bar is skipped.
void SetBars() {
    Window* main = MainWindow;
    if (main->horizontalScrollBar != nullptr) SbSetPosition(main->horizontalScrollBar, -ScrollX);
    if (main->verticalScrollBar != nullptr) SbSetPosition(main->verticalScrollBar, -ScrollY);
}

// Has two modes. With no drag, it moves the tool's one-tile hover highlight: the old tile is
// erased (mode 0) on the plane it was drawn on, the new one is drawn (mode 1), and the change is
// flushed. During a drag, only motion over the drag's plane counts, and the tool receives the
// start, the previous corner and the new tile.
void PointerMove(int32_t x, int32_t y) {
    const int tool = ShellTools.currentTool();
    if (!MainDragActive()) {
        SelectPlaneAt(x, y);
        // dragPlane records the plane the highlight was drawn on; it is seeded from the current
        // plane when unset.
        if (MainView.dragPlane == DragPlaneNone) MainView.dragPlane = MainView.plane;
        if (tool == 0) return;
        int tx, ty;
        TileAt(x, y, &tx, &ty);
        // Same tile as before: skipping here avoids erasing and redrawing the same highlight.
        if (tx == MainDrag.hoverX && ty == MainDrag.hoverY) return;
        // A hoverX of -1 means no highlight is on screen, so there is nothing to erase.
        if (MainDrag.hoverX != -1) {
            // The pointer crossed planes. The old highlight is erased on the plane it was drawn
            // on, the current plane comes back, and dragPlane follows it so the next erase lands
            // there.
            if (MainView.plane != MainView.dragPlane) {
                const int current = MainView.plane;
                SelectPlane(&MainView, MainView.dragPlane);
                ShellTools.zoneRect(MainWindow, &MainView, MainDrag.hoverX, MainDrag.hoverY, MainDrag.hoverX,
                                    MainDrag.hoverY, 0, tool);
                SelectPlane(&MainView, current);
                MainView.dragPlane = uint8_t(current);
            } else {
                ShellTools.zoneRect(MainWindow, &MainView, MainDrag.hoverX, MainDrag.hoverY, MainDrag.hoverX,
                                    MainDrag.hoverY, 0, tool);
            }
        }
        MainDrag.hoverX = tx;
        MainDrag.hoverY = ty;
        ShellTools.zoneRect(MainWindow, &MainView, tx, ty, tx, ty, 1, tool);
        WnFlushDirty(MainWindow);
        return;
    }
    // Keeps a drag on the plane it began on; moves over the other plane are ignored.
    if (tool == 0 || PlaneAtScreenY(x, y) != MainView.dragPlane) return;
    // TileAt maps on the current plane, so the drag plane is selected before mapping.
    SelectPlane(&MainView, MainView.dragPlane);
    int tx, ty;
    TileAt(x, y, &tx, &ty);
    if (tx == MainDrag.hoverX && ty == MainDrag.hoverY) return;
    // Hover advances only when the tool returns nonzero, so a refused tile leaves the old corner
    // for the next comparison.
    if (ShellTools.mapToolMouse(MainWindow, &MainView, MainDrag.startX, MainDrag.startY, MainDrag.hoverX,
                                MainDrag.hoverY, tx, ty, tool) != 0) {
        MainDrag.hoverX = tx;
        MainDrag.hoverY = ty;
    }
}

// Captures the mouse so the drag's moves and release reach the main window. With Shift it zooms in
// around the clicked tile and sets shiftClick, so the release does no tool action. Otherwise it
// starts a drag with start and hover on the clicked tile, and tells the tool with all three
// positions equal.
void LeftDown(int32_t x, int32_t y) {
    WnReleaseCapture();
    WnSetCapture(MainWindow);
    SelectPlaneAt(x, y);
    int tx, ty;
    TileAt(x, y, &tx, &ty);
    if (ShiftHeld) {
        MainDrag.shiftClick = 1;
        // The plane and tile are taken before the zoom, so the view is centred on the clicked tile
        // at the new scale.
        const int plane = MainView.plane;
        EraseDragPreview();
        ZoomIn();
        CentreViewOnTile(plane, tx, ty);
        return;
    }
    const int tool = ShellTools.currentTool();
    if (tool == 0) return;
    // ModalBusy is raised for every tool except destroy; LeftUp clears it.
    if (tool != DestroyTool) ModalBusy = 1;
    // A drag already in progress is left untouched.
    if (MainDragActive()) return;
    MainDrag.startX = MainDrag.hoverX = tx;
    MainDrag.startY = MainDrag.hoverY = ty;
    MainView.dragPlane = MainView.plane;
    ShellTools.mapToolMouse(MainWindow, &MainView, tx, ty, tx, ty, tx, ty, tool);
}

// With Shift it zooms out around the tile. With no drag it brings the point to the centre. During
// a drag, the tool is called with its number negated, and start and hover reset to -1.
void RightDown(int32_t x, int32_t y) {
    WnReleaseCapture();
    SelectPlaneAt(x, y);
    if (ShiftHeld) {
        MainDrag.shiftClick = 1;
        int tx, ty;
        TileAt(x, y, &tx, &ty);
        const int plane = MainView.plane;
        EraseDragPreview();
        ZoomOut();
        CentreViewOnTile(plane, tx, ty);
        return;
    }
    if (!MainDragActive()) {
        // The clicked point to the client's centre, in steps of 8 pixels.
        const Rect& c = MainWindow->clientRect;
        // & ~7 floors to a multiple of 8. With x1 0 and x2 639 the centre is 319: a click at 100
        // gives 219, then 216; a click at 500 gives -181, then -184.
        const int32_t dx = ((c.x1 + c.x2) / 2 - x) & ~7;
        const int32_t dy = ((c.y1 + c.y2) / 2 - y) & ~7;
        ScrollMainView(MainWindow, dx, dy);
        SetBars();
        return;
    }
    // The end of the drag is reported on the drag's plane, not the plane clicked.
    SelectPlane(&MainView, MainView.dragPlane);
    ShellTools.mapToolMouse(MainWindow, &MainView, MainDrag.startX, MainDrag.startY, MainDrag.hoverX, MainDrag.hoverY,
                            MainDrag.hoverX, MainDrag.hoverY, -ShellTools.currentTool());
    MainDrag.startX = MainDrag.startY = -1;
    MainDrag.hoverX = MainDrag.hoverY = -1;
    WnFlushDirty(MainWindow);
}

// Releases capture and clears ModalBusy. It then finishes the tool's drag, unless there is no tool
// or the press was a Shift zoom. The Microview and Soulview tools then open on the release tile.
void LeftUp(int32_t x, int32_t y) {
    WnReleaseCapture();
    ModalBusy = 0;
    const int tool = ShellTools.currentTool();
    if (tool != 0 && !MainDrag.shiftClick) {
        int fx, fy;
        if (MainDragActive()) {
            SelectPlane(&MainView, MainView.dragPlane);
            TileAt(x, y, &fx, &fy);
            if (tool > LastZoningTool) {
                fx = MainDrag.hoverX;
                fy = MainDrag.hoverY;
            }
            // The end x goes in as -fx-1, which is negative for any tile x of 0 or more: 0 becomes
            // -1, 5 becomes -6.
            ShellTools.mapToolMouse(MainWindow, &MainView, MainDrag.startX, MainDrag.startY, MainDrag.hoverX,
                                    MainDrag.hoverY, -fx - 1, fy, tool);
            // The plane under the pointer is selected again after the tool ran on the drag plane.
            SelectPlaneAt(x, y);
        } else {
            SelectPlaneAt(x, y);
            TileAt(x, y, &fx, &fy);
        }
        if (tool == MicroviewTool) {
            ShellWindows.microviewOpenAt(fx, fy, &MainView);
            ShowMicroview();
        } else if (tool == SoulviewTool) {
            Window* soulview = GameWindows[GwSoulview];
            // y goes in the high bits and the low 16 bits of x in the low ones: tile (3, 2) packs
            // to 0x20003.
            const intptr_t at = (intptr_t(fy) << 16) | (fx & 0xFFFF);
            if (soulview != nullptr &&
                WnSendMessage(soulview, soulview, MsgSoulviewTileClick, at, reinterpret_cast<intptr_t>(&MainView)) != 0) {
                OpenSoulview();
            }
        }
    }
    // Runs on every release, whatever happened above; hover is kept for the next highlight.
    MainDrag.shiftClick = 0;
    MainDrag.startX = MainDrag.startY = -1;
}

// On entry, a move at the pointer's current window position is sent, so the hover highlight
// updates before the mouse moves; then the wanted cursor is set. On leaving, the cursor is the
// arrow and any pending Shift click is dropped.
void EnterLeave(int entered) {
    if (entered) {
        int32_t x = 0, y = 0;
        MsGetPosition(&x, &y);
        WnToWindowPoint(MainWindow, &x, &y);
        WnSendMessage(MainWindow, MainWindow, MsgMouseMove, x, y);
        WnSetCursor(MainWindow, WantedCursor);
        return;
    }
    WnSetCursor(MainWindow, GameCursors.arrow);
    MainDrag.shiftClick = 0;
}

}  // namespace

// Right button up only clears shiftClick. Nothing runs while there is no main window.
void MainWindowMouse(int32_t message, int32_t x, int32_t y, intptr_t p1) {
    if (MainWindow == nullptr) return;
    switch (message) {
    case MsgMouseMove: PointerMove(x, y); break;
    case MsgLButtonDown: LeftDown(x, y); break;
    case MsgRButtonDown: RightDown(x, y); break;
    case MsgLButtonUp: LeftUp(x, y); break;
    case MsgRButtonUp: MainDrag.shiftClick = 0; break;
    case MsgMouseEnterLeave: EnterLeave(p1 == 1); break;
    default: break;
    }
}
