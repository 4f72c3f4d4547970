// The script of lesson 1, "Getting Started": a Gate, a Road and the seven
// sins' zones in Hell, the same in Heaven, then the tempo and four years.
#include "advisors/tutorial/lesson_steps.h"

#include <initializer_list>

namespace {

enum { Hell = 1, Heaven = 3, GateButton = 9, RoadButton = 10, GlobalMenu = 200, TempoMenu = 8, FastestTempo = 11 };

// A zone: its control button and the drag's two corners.
struct Zone {
    int button, ax, ay, bx, by;
};
const Zone kHellZones[] = {
    {3, 29, 65, 31, 66}, {4, 36, 63, 37, 62}, {5, 37, 65, 38, 66}, {6, 39, 65, 40, 66}, {7, 25, 65, 27, 67},
};
const Zone kHeavenZones[] = {
    {7, 35, 69, 37, 67}, {6, 39, 69, 38, 67}, {5, 40, 65, 41, 64}, {4, 43, 63, 45, 61},
    {3, 43, 59, 44, 58}, {2, 40, 61, 41, 62}, {1, 44, 65, 43, 67},
};
// The glide up from Hell to Heaven.
const int kUpward[][3] = {{Hell, 14, 46}, {Hell, 0, 32}, {Heaven, 70, 99}, {Heaven, 56, 88}, {Heaven, 42, 74}};

void Zones(int plane, const Zone* zones, int count) {
    for (int i = 0; i < count; ++i) {
        LsClickButton(zones[i].button);
        LsDrag(plane, zones[i].ax, zones[i].ay, zones[i].bx, zones[i].by);
    }
}

// The Gate tool, then the first Gate the chooser offers.
void PickFirstGate() {
    LsGlideToChooserEntry(0);
    LsWaitGlide();
    LsClick();
}

}  // namespace

void LessonScript1() {
    // 1: the welcome.
    for (uint32_t v : {69191u, 69192u, 69193u, 69194u}) LsSayM(v);
    LsSayI(65953);
    LsSayM(69195);
    LsSayI(65954);
    LsSayM(69196);
    LsSayI(65955);
    LsSayM(69197);
    LsSayI(65956);
    // 2: closer in.
    LsClickButton(28);
    LsFrame();
    LsClick();
    LsFrame();
    LsClick();
    LsFrame();
    // 3, 4, 5: a Gate in Hell.
    LsSayM(69198);
    LsCentreOn(Hell, 26, 57);
    LsSayM(69199);
    LsSayM(69200);
    LsClickButton(GateButton);
    LsSayM(69201);
    LsSayM(69202);
    PickFirstGate();
    LsSayM(69203);
    LsGlideToTile(Hell, 39, 63);
    LsClick();
    LsWaitSeconds(1);
    // 6, 7: a Road from it.
    LsSayI(65957);
    for (uint32_t v : {69204u, 69205u, 69206u, 69207u, 69208u}) LsSayM(v);
    LsGlideToButton(RoadButton);
    LsWaitGlide();
    LsWaitSeconds(2);
    LsClick();
    LsGlideToTile(Hell, 41, 64);
    LsPress();
    LsSayM(69209);
    LsGlideToTile(Hell, 25, 64);
    LsWaitSeconds(1);
    LsRelease();
    // 8: Envy, slowly.
    LsSayM(69210);
    LsGlideToButton(1);
    LsSayM(69211);
    LsWaitGlide();
    LsClick();
    LsSayM(69212);
    LsGlideToTile(Hell, 32, 65);
    LsPress();
    LsWaitSeconds(1);
    LsGlideToTile(Hell, 34, 67);
    LsWaitSeconds(2);
    LsRelease();
    // 9: the other six sins.
    LsGlideToButton(2);
    LsSayM(69213);
    LsWaitGlide();
    LsClick();
    LsDrag(Hell, 35, 65, 36, 66);
    Zones(Hell, kHellZones, int(sizeof kHellZones / sizeof kHellZones[0]));
    // 10: up to Heaven.
    LsWaitSeconds(3);
    LsSayI(65958);
    LsWaitSeconds(3);
    for (const auto& t : kUpward) LsGlideToTile(t[0], t[1], t[2]);
    LsCentreOn(Heaven, 28, 60);
    // 11: a Gate in Heaven.
    LsSayI(65959);
    LsClickButton(GateButton);
    LsWaitSeconds(2);
    PickFirstGate();
    LsGlideToTile(Heaven, 31, 71);
    LsClick();
    LsSayM(69214);
    // 12: its Road.
    LsGlideToButton(RoadButton);
    LsSayI(65960);
    LsWaitGlide();
    LsClick();
    LsSayI(65961);
    LsDrag(Heaven, 34, 70, 42, 70);
    LsPress();
    LsGlideToTile(Heaven, 42, 56);
    LsRelease();
    // 13: the seven virtues' zones.
    Zones(Heaven, kHeavenZones, int(sizeof kHeavenZones / sizeof kHeavenZones[0]));
    // 14: the tempo through the menu, and four years.
    LsGlideToMenuItem(GlobalMenu);
    LsSayI(65962);
    LsWaitGlide();
    LsWaitSeconds(1);
    LsPress();
    LsGlideToMenuItemWait(TempoMenu);
    LsWaitSeconds(1);
    LsGlideToMenuItemWait(FastestTempo);
    LsClick();
    LsWaitYears(4);
    LsSayI(65963);
    LsWaitSeconds(5);
}
