// The script of lesson 8, "Ports": a river through Hell, a Port on each
// bank, and two years of boats.
#include "advisors/tutorial/lesson_moves.h"
#include "advisors/tutorial/lesson_steps.h"

void LessonScript8() {
    LsMagnify();
    LsCentreOn(1, 51, 74);
    LsSayM(69284);
    LsSayM(69285);
    LsClickButton(15);
    LsSayM(69286);
    LsChooseEntry(0);
    LsPlaceAt(1, 61, 78);
    LsSayM(69287);
    LsPlaceAt(1, 55, 85);
    LsSayM(69288);
    LsGlideToMenuItem(200);
    LsChooseTempo(11);
    LsWaitYears(2);
    LsSayM(69289);
    LsSayM(69290);
}
