#include "advisors/tutorial/lesson_moves.h"

namespace {

enum { MenuGlobal = 200, MenuTempo = 8, MenuFirstTempo = 11 };

}  // namespace

void LsChooseTempo(int item) {
    LsGlideToMenuItemWait(MenuGlobal);
    LsWaitSeconds(1);
    LsPress();
    LsGlideToMenuItemWait(MenuTempo);
    LsWaitSeconds(1);
    // Across into the submenu first, then along it: a straight line to a
    // lower item would cross the next entries of &Global, whose submenus
    // would take the Tempo submenu's place.
    LsGlideToMenuItemWait(MenuFirstTempo);
    LsGlideToMenuItemWait(item);
    LsClick();
}

void LsChooseEntry(int entry) {
    // The chooser opens and takes its place as the button's click is
    // handled: let that happen before aiming at it.
    LsWaitSeconds(1);
    LsGlideToChooserEntry(entry);
    LsWaitGlide();
    LsClick();
}

void LsBuildAt(int button, int entry, int plane, int x, int y) {
    LsClickButton(button);
    LsChooseEntry(entry);
    LsPlaceAt(plane, x, y);
}

void LsPlaceAt(int plane, int x, int y) {
    LsGlideToTile(plane, x, y);
    LsClick();
    LsWaitSeconds(1);
}

void LsCircleTile(int plane, int x, int y) {
    // On the isometric map these four make a ring around the tile.
    const int ring[][2] = {{-2, 0}, {0, -2}, {2, 0}, {0, 2}, {-2, 0}};
    for (const auto& r : ring) LsGlideToTile(plane, x + r[0], y + r[1]);
    LsGlideToTile(plane, x, y);
}

void LsBalloonAt(LessonWindow window, int x, int y) {
    LsGlideToPoint(window, x, y);
    LsWaitGlide();
    LsRightPress();
    LsWaitSeconds(2);
    LsRightRelease();
}
