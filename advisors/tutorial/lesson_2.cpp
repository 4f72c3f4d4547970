// The script of lesson 2, "Lost SOULs": a Heaven whose SOULs get lost; the
// spikes that mark them, the Reward nobody built and the road that does not
// reach, each put right.
#include "advisors/tutorial/lesson_moves.h"
#include "advisors/tutorial/lesson_steps.h"

void LessonScript2() {
    LsMagnify();
    LsSayI(65964);
    LsSayM(69215);
    LsCentreOn(3, 60, 54);
    LsSayI(65965);
    LsSayM(69216);
    // Years go by fast: the spikes of the lost come up.
    LsGlideToMenuItem(200);
    LsSayI(65966);
    LsChooseTempo(11);
    LsWaitYears(3);
    LsSayI(65967);
    LsSayM(69217);
    LsClickButton(21);
    LsSayM(69218);
    LsCircleTile(3, 76, 63);
    LsSayI(65968);
    LsCircleTile(3, 65, 54);
    LsSayI(65969);
    LsSayM(69219);
    LsSayI(65970);
    LsClickButton(7);
    LsCentreOn(3, 67, 64);
    LsSayI(65971);
    LsDrag(3, 69, 66, 71, 68);
    LsSayM(69220);
    LsCentreOn(3, 40, 42);
    LsSayI(65972);
    LsSayM(69221);
    LsClickButton(10);
    LsSayI(65973);
    LsDrag(3, 41, 44, 44, 44);
    LsSayI(65974);
    LsSayI(65975);
    LsWaitYears(1);
    LsSayM(69222);
    LsSayI(65976);
    LsSayM(69223);
    LsGlideToMenuItem(200);
    LsSayI(65977);
    LsChooseTempo(14);
    LsSayM(69224);
    LsSayI(65978);
}
