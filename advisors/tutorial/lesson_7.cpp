// The script of lesson 7, "Rocks and Siphons": Rocks in Hell looked at with the
// Microview, and the Siphons set against them.
#include "advisors/tutorial/lesson_moves.h"
#include "advisors/tutorial/lesson_steps.h"

void LessonScript7() {
    LsMagnify();
    LsMoveWindow(LwHelpers, 1, -320, 1, -215);
    LsCloseMicroviewAfter();
    LsSayI(66018);
    LsSayM(69273);
    LsCentreOn(1, 45, 46);
    LsSayI(66019);
    LsClickButton(21);
    LsSayM(69274);
    LsPlaceAt(1, 45, 44);
    LsSayI(66020);
    LsClickChild(LwMicroview, 400);
    LsSayI(66021);
    LsSayI(66022);
    LsSayM(69275);
    LsSayI(66023);
    LsClickButton(16);
    LsSayM(69276);
    LsChooseEntry(0);
    LsSayI(66024);
    LsCentreOn(1, 39, 32);
    LsPlaceAt(1, 43, 44);
    LsSayI(66025);
    LsCentreOn(1, 43, 33);
    LsPlaceAt(1, 47, 45);
    LsSayM(69277);
    LsSayI(66026);
    LsSayM(69278);
    LsSayI(66027);
    LsSayM(69279);
    LsSayI(66028);
    LsSayM(69280);
    LsSayI(66029);
    LsSayM(69281);
    LsSayI(66030);
}
