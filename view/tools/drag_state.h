// The drag and hover state of the main view's map tools, shared by the
// control panel, the tools and the main window that drives them: the tile a
// zone drag started on, the tile under the pointer last shown, their saved
// copies, and whether the game view takes part in the input at all. The
// drag's plane is MainView.dragPlane.
#pragma once

#include <cstdint>

struct MainDragState {
    int startX, startY;          // the drag's first tile; -1: no drag
    int hoverX, hoverY;          // the tile under the pointer last shown; -1: none
    int savedStartX, savedStartY, savedHoverX, savedHoverY;
    int shiftClick;              // a press used for zooming: its release does nothing
};
inline MainDragState MainDrag = {-1, -1, -1, -1, -1, -1, -1, -1, 0};

// Every tile -1, no Shift-click.
inline void ClearMainDrag() { MainDrag = MainDragState{-1, -1, -1, -1, -1, -1, -1, -1, 0}; }
// 1 while a zone drag is in progress.
inline int MainDragActive() { return MainDrag.startX != -1 ? 1 : 0; }

// 1 while the game view takes part in the input: the drag preview is erased
// only then. Structure removal holds it off while its questions are open.
inline uint8_t GameViewActive = 0;
