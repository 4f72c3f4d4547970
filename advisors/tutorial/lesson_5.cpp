// The script of lesson 5, "Graphs and Maps": the Graphview's modes, its history
// toggles and help balloons, and the Mapview's modes over a whole realm.
#include "advisors/tutorial/lesson_moves.h"
#include "advisors/tutorial/lesson_steps.h"

// Runs the fifth lesson as a fixed run of autopilot steps, with the two channels' lines spoken in
// between. The Graphview goes 140 right of the main client area's left edge and 300 above its
// bottom. Its children 120 to 123, 134, 135 and 124 are clicked in turn, with right-button help
// balloons held at (100, 120) and (200, 100). The Mapview is then placed 290 above the bottom and
// its zoom is set through the hook with (0, 0, 0). Its children 1100 to 1109 are clicked one by
// one. Once the autopilot is off, each step returns at once, so the script runs through without
// acting.
void LessonScript5() {
    LsMagnify();
    LsSayM(69237);
    LsSayI(65989);
    LsMoveWindow(LwGraphview, 0, 140, 1, -300);
    LsClickButton(27);
    LsSayM(69238);
    LsClickChild(LwGraphview, 120);
    LsSayI(65990);
    LsSayM(69239);
    LsBalloonAt(LwGraphview, 100, 120);
    LsSayI(65991);
    LsSayM(69240);
    LsClickChild(LwGraphview, 121);
    LsSayI(65992);
    LsSayM(69241);
    LsSayI(65993);
    LsClickChild(LwGraphview, 122);
    LsSayI(65994);
    LsSayM(69242);
    LsSayI(65995);
    LsClickChild(LwGraphview, 123);
    LsSayI(65996);
    LsSayI(65997);
    LsClickChild(LwGraphview, 134);
    LsSayI(65998);
    LsClickChild(LwGraphview, 135);
    LsSayM(69243);
    LsSayI(65999);
    LsSayM(69244);
    LsBalloonAt(LwGraphview, 200, 100);
    LsSayI(66000);
    LsClickChild(LwGraphview, 124);
    LsSayM(69245);
    LsSayI(65988);
    LsSayM(69246);
    LsMoveWindow(LwMapview, 0, 140, 1, -290);
    LsMapviewZoom(0, 0, 0);
    LsClickButton(32);
    LsSayM(69247);
    LsSayM(69248);
    LsSayI(66001);
    LsClickChild(LwMapview, 1100);
    LsSayM(69249);
    LsSayI(66002);
    LsClickChild(LwMapview, 1101);
    LsSayI(66003);
    LsClickChild(LwMapview, 1102);
    LsSayI(66004);
    LsClickChild(LwMapview, 1103);
    LsSayM(69250);
    LsClickChild(LwMapview, 1104);
    LsSayI(66005);
    LsClickChild(LwMapview, 1105);
    LsSayM(69251);
    LsSayI(66006);
    LsClickChild(LwMapview, 1106);
    LsSayI(66007);
    LsClickChild(LwMapview, 1107);
    LsSayM(69252);
    LsSayI(66008);
    LsClickChild(LwMapview, 1108);
    LsSayI(66009);
    LsClickChild(LwMapview, 1109);
    LsSayM(69253);
    LsSayI(66010);
    LsSayI(66011);
    LsSayI(66012);
    LsSayM(69254);
}
