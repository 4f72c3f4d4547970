// The script of lesson 9, "Basic Economics": a spoken review of what costs and
// what pays: roads and their lengths, Karma Track, Siphons, Vibes, the
// Microview and the Macromanager.
#include "advisors/tutorial/lesson_moves.h"
#include "advisors/tutorial/lesson_steps.h"

void LessonScript9() {
    LsSayM(69291);
    LsSayI(66031);
    LsSayM(69292);
    LsSayM(69293);
    LsSayI(66032);
    LsSayM(69294);
    LsSayI(66033);
    LsSayM(69295);
    LsSayI(66034);
    LsSayM(69296);
    LsSayI(66035);
    LsSayM(69297);
    LsSayM(69298);
    LsSayI(66036);
    LsSayM(69299);
    LsSayM(69300);
    LsSayI(66037);
    LsSayM(69301);
    LsSayM(69302);
    LsSayM(69303);
    LsSayI(66038);
    LsSayM(69304);
    LsSayM(69305);
    LsSayI(66070);
    LsSayM(69306);
}
