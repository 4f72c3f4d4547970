// The script of lesson 3, "Basic Karma": the Karma plane, its centre and its
// Portals through all three planes, and a Karma Station in Hell with its
// track to the Portal.
#include "advisors/tutorial/lesson_moves.h"
#include "advisors/tutorial/lesson_steps.h"

void LessonScript3() {
    LsMagnify();
    LsSayI(66039);
    LsSayM(69307);
    LsSayI(66040);
    LsSayM(69308);
    LsCentreOn(2, 49, 50);
    LsSayI(66041);
    LsSayI(66042);
    LsSayM(69309);
    LsCentreOn(2, 82, 94);
    LsTileAnim(82, 96, 0, 3, 2, 2, 3, 5);
    LsSayI(66043);
    LsSayI(66044);
    LsSayI(66045);
    LsSayM(69310);
    LsCentreOn(1, 82, 94);
    LsSayM(69311);
    LsCentreOn(2, 82, 94);
    LsSayI(66046);
    LsSayI(66047);
    LsCentreOn(1, 90, 86);
    LsSayM(69312);
    LsClickButton(11);
    LsSayI(66048);
    LsSayM(69313);
    LsChooseEntry(0);
    LsSayI(66049);
    LsPlaceAt(1, 92, 88);
    LsSayI(66050);
    LsSayM(69314);
    LsClickButton(12);
    LsSayI(66051);
    LsSayM(69315);
    LsDrag(1, 92, 87, 83, 95);
    LsSayI(66052);
    LsWaitSeconds(2);
    LsCentreOn(2, 88, 92);
    LsSayI(66053);
    LsSayM(69316);
    LsSayI(66054);
    LsSayI(66055);
    LsSayM(69317);
    LsSayI(66056);
    LsSayM(69318);
    LsSayI(66057);
    LsSayI(66058);
    LsSayI(66059);
    LsSayM(69319);
    LsSayI(66060);
    LsSayI(66061);
    LsSayI(66062);
    LsSayM(69320);
    LsSayI(66063);
}
