// The script of lesson 4, "Your Workforce": the workforce graph, and the Training
// Centers and Topias that give both realms their workers.
#include "advisors/tutorial/lesson_moves.h"
#include "advisors/tutorial/lesson_steps.h"

// Runs the fourth lesson as a fixed run of autopilot steps between spoken lines. It puts the
// Graphview 140 right of the main client area's left edge and 240 above its bottom, clicks its
// child 124, and walks the pointer over three points at y 150. It then builds the first chooser
// entry of tools 14 and 13 on Hell tiles (58, 60) and (58, 40), and repeats both in Heaven.
void LessonScript4() {
    LsMagnify();
    LsSayM(69225);
    LsSayI(65980);
    LsMoveWindow(LwGraphview, 0, 140, 1, -240);
    LsMoveWindow(LwControlPanel, 0, 2, 0, 15);
    LsClickButton(27);
    LsSayM(69226);
    LsClickChild(LwGraphview, 124);
    LsSayI(65981);
    LsGlideToPoint(LwGraphview, 70, 150);
    LsSayM(69227);
    LsGlideToPoint(LwGraphview, 160, 150);
    LsSayM(69228);
    LsGlideToPoint(LwGraphview, 250, 150);
    LsSayI(65982);
    LsClearSpeechStrip();
    LsSayM(69229);
    LsCentreOn(1, 68, 64);
    LsBuildAt(14, 0, 1, 58, 60);
    LsCentreOn(1, 68, 44);
    LsSayM(69230);
    LsSayM(69231);
    LsBuildAt(13, 0, 1, 58, 40);
    LsSayM(69232);
    LsSayI(65983);
    LsCentreOn(3, 68, 64);
    LsBuildAt(14, 0, 3, 58, 60);
    LsCentreOn(3, 68, 44);
    LsSayI(65984);
    LsSayI(65985);
    LsBuildAt(13, 0, 3, 58, 40);
    LsSayM(69233);
    LsSayI(65986);
    LsSayM(69234);
    LsSayM(69235);
    LsSayM(69236);
    LsSayI(65987);
}
