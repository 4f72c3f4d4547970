// The script of lesson 6, "Limbos": a Heaven district cut off from its
// Gate, a year of SOULs with nowhere to go, and the Limbo that keeps them.
#include "advisors/tutorial/lesson_moves.h"
#include "advisors/tutorial/lesson_steps.h"

void LessonScript6() {
    LsMagnify();
    LsCentreOn(3, 31, 31);
    LsSayM(69255);
    LsSayI(66013);
    LsSayM(69256);
    LsCentreOn(3, 42, 42);
    LsSayM(69257);
    LsClickButton(20);
    LsSayM(69258);
    LsPlaceAt(3, 41, 44);
    LsPlaceAt(3, 42, 44);
    LsPlaceAt(3, 43, 44);
    LsSayM(69259);
    LsSayI(66014);
    LsSayM(69260);
    LsGlideToMenuItem(200);
    LsChooseTempo(11);
    LsWaitYears(1);
    LsSayM(69261);
    LsSayM(69262);
    LsSayI(66015);
    LsSayM(69263);
    LsSayM(69264);
    LsCentreOn(3, 36, 34);
    LsClickButton(19);
    LsSayM(69265);
    LsChooseEntry(0);
    LsSayM(69266);
    LsPlaceAt(3, 38, 36);
    LsSayI(66016);
    LsSayM(69267);
    LsSayM(69268);
    LsSayM(69269);
    LsSayI(66017);
    LsSayM(69270);
    LsSayM(69271);
    LsSayM(69272);
    LsSayM(69322);
}
