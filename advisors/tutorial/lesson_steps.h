// The steps a lesson's script is made of, and the nine scripts. Every step
// does nothing once the autopilot is off (the player pressed Escape or a
// mouse button, or the lesson never got its world): the script then runs
// through to its end at once and acts on nothing, since by then the player's
// own game is back. Tiles are (plane, x, y): plane 1 Hell, 2 Karma, 3 Heaven.
#pragma once

#include <cstdint>

// The subtitle of a lesson line by its voice id (the same words the voice
// says); null when no lesson line has that id.
const char* LessonLineText(uint32_t voice);

// The windows a step may act on.
enum LessonWindow {
    LwControlPanel = 0,
    LwGraphview = 1,
    LwMapview = 2,
    LwMicroview = 3,
    LwHelpers = 4,
    LessonWindowCount = 5,
};

// Morgrub (channel 1) / Ilvane (channel 2) says lesson line v with its
// subtitle and waits until it is over; silent after an announcement stopped
// the advisors or once another talk took over.
void LsSayM(uint32_t voice);
void LsSayI(uint32_t voice);

// Glides to control-panel button b, waits for the glide, clicks.
void LsClickButton(int button);
// Starts gliding to control-panel button b and returns at once (a line may
// be spoken while the pointer moves; LsWaitGlide ends the glide).
void LsGlideToButton(int button);
// Glides to the child `id` of a window, waits, clicks (Graphview, Mapview,
// Microview buttons, the chooser's entries through the control panel).
void LsClickChild(LessonWindow window, int id);
// Starts gliding to the child `id` of a window and returns at once.
void LsGlideToChild(LessonWindow window, int id);
// Starts gliding to point (x, y) of a window's client area (a graph's bar,
// a point of a curve) and returns at once.
void LsGlideToPoint(LessonWindow window, int x, int y);
// Starts gliding to entry k (0 the first) of the open structure chooser.
void LsGlideToChooserEntry(int entry);
// Brings tile (p, x, y) into the main view and glides there, waiting.
void LsGlideToTile(int plane, int x, int y);
// Glides to the menu item (or menu-bar entry: &Global is 200) with the
// command id; LsGlideToMenuItemWait also waits for the glide.
void LsGlideToMenuItem(int id);
void LsGlideToMenuItemWait(int id);
// Waits until the current glide is over.
void LsWaitGlide();

// Mouse buttons at the rest position (where the last glide ended).
void LsClick();
void LsPress();
void LsRelease();
void LsRightPress();
void LsRightRelease();
// Glide to tile (p, ax, ay), press, glide to (p, bx, by), release.
void LsDrag(int plane, int ax, int ay, int bx, int by);

// Waits that keep the game running: seconds of the clock, years of the game
// (none while paused).
void LsWaitSeconds(int seconds);
void LsWaitYears(int years);
// One platform frame and one game frame.
void LsFrame();
// Control button 28 (magnify) clicked three times, a frame after each: the
// zoom the lessons start with.
void LsMagnify();

// Centres the main view on tile (p, x, y).
void LsCentreOn(int plane, int x, int y);
// Moves a window's top left to a point of the main window's client area:
// x = (fromRight ? client x2 : client x1) + dx, y likewise from the bottom
// or the top.
void LsMoveWindow(LessonWindow window, int fromRight, int dx, int fromBottom, int dy);
// A tile animation on the main view (MvAddTileAnim's arguments after the view).
void LsTileAnim(int x, int y, int first, int count, int delay, int plane, int side, int flags);
// Sets the Mapview's zoom (MapviewZoom).
void LsMapviewZoom(int in, int centreX, int centreY);
// Fills the advisors' speech strip with the window's background colour.
void LsClearSpeechStrip();
// The Microview is closed after this lesson, even if it was open before.
void LsCloseMicroviewAfter();

// The scripts, lesson 1..9.
void LessonScript1();
void LessonScript2();
void LessonScript3();
void LessonScript4();
void LessonScript5();
void LessonScript6();
void LessonScript7();
void LessonScript8();
void LessonScript9();
