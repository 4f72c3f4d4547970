// What the simulation shows and plays, reached through narrow tables of
// function pointers so that the simulation links and runs without a window.
//
// Rules of these seams:
// - The simulation changes the world itself; only drawing, sound, boxes,
//   announcements, window refreshes and the disc keep-alive sit behind them.
// - Every entry has a do-nothing default (a box answers 1, a mask is 0), so
//   a program or test that installs nothing runs silent and headless. The
//   exceptions are the simulation's own work behind a seam: demolition, and
//   the graph snapshot and history series (sim/history/), which are world
//   data the saved game stores; their defaults are the real routines.
// - The owners of the real code install their functions at start-up by
//   assigning the entries (the map view its painting, the game the dialog
//   boxes and the disc keep-alive); an entry nobody installs keeps its
//   default. SimSeamsReset puts every default back; tests call it and then
//   install recorders of their own.
// - Code that needs another call adds an entry to the table of its area,
//   with a do-nothing default in seams.cpp.
//
// The yearly passes of the simulation itself (planet, roads, zones, trains,
// Bad Things ...) are a different seam: sim/year/passes.h.
#pragma once

#include <cstdint>

struct Window;    // a platform window record
struct MapView;

// Sound and music (the game audio control). Modes are those of the game's
// sound calls; music fades count engine ticks.
struct SimAudioSeam {
    void (*playSound)(uint32_t id, int mode);
    void (*loadSound)(uint32_t id);
    void (*loadAndLockSound)(uint32_t id);
    void (*unloadSound)(uint32_t id);
    void (*playMusicTrack)(uint32_t id);
    void (*stopMusic)();
    void (*fadeOutMusic)(int ticks);
};
extern SimAudioSeam SimAudio;

// The in-game message box (centred, one button, a time-out in ms; returns the
// button chosen, from 1) and the event announcements (event id, time-out).
// askBox is the same box with up to four answers: the labels come as one
// block of NUL-terminated strings ended by an empty one ("&Yes!\0~&No!\0\0",
// '~' marking the answer Escape gives, '&' the hot letter); it returns the
// answer chosen, from 1 (1 when the time-out expires; 0 waits for an answer).
// The game wires the platform's box behind both (SimMessageBox and SimAskBox,
// sim/seams/dialog_boxes.h).
struct SimDialogSeam {
    int (*messageBox)(const char* title, const char* text, const char* button, uint32_t timeoutMs);
    void (*showAnnouncement)(int event, uint32_t timeoutMs);
    int (*askBox)(const char* title, const char* text, const char* labels, uint32_t timeoutMs);
};
extern SimDialogSeam SimDialogs;
// The time-out of the boxes and announcements the simulation shows by
// itself (two minutes).
enum : uint32_t { SimBoxTimeoutMs = 120000 };

// Map painting: repainting the box of one tile or structure through all
// three planes (actor slot 0 for a map change; tile set and tile name the
// image that was there before, 0 for none; present 1 shows it at once, 0
// queues it), asking for a full repaint of the main view, and presenting a
// window's queued dirty areas.
struct SimMapPaintSeam {
    void (*redrawCell)(MapView* view, Window* window, int x, int y, int side, int actorSlot,
                       int tileSet, int tile, int present);
    void (*redrawMainView)();
    void (*presentDirty)(Window* window);
};
extern SimMapPaintSeam SimMapPaint;

// Window refreshes: the control panel's status texts (drawn, or drawn only
// when a figure they show no longer matches the world), year counter and
// sin-weight bars; the tile inspector; the zone-wide adjustment window's
// status (only when that window is shown; the implementation tests it); the
// graph snapshot, history series and graph window; the overview map; the
// advisors' problem ranking; every information window after the world was
// replaced.
//
// The planet window: its redraw (force 1 redraws even what it thinks
// unchanged), what it does itself for a new planet and after a load (the
// world's part of both is the simulation's, sim/planet/planet_world.h),
// centring on a sector, the legend of its current mode, a sector made its
// selection, its Population, Technology and Sin/Virtue buttons released, and
// the disaster report hidden. All do nothing while the window does not
// exist.
//
// The main window's menu: whether an item (by command id) carries its check
// mark (0 when there is no menu), and setting or clearing the mark.
struct SimWindowSeam {
    void (*drawStatusPanel)(Window* panel);
    void (*followStatusPanel)(Window* panel);
    void (*drawYear)();
    void (*drawSinWeightBars)();
    void (*microviewRefresh)(MapView* view);
    void (*macromanagerDrawStatus)();
    void (*takeGraphSnapshot)();
    void (*recordHistory)();
    void (*drawGraphview)(Window* graphWindow, MapView* view);
    void (*mapviewRefresh)();
    void (*rankProblems)();
    void (*refreshViewsAfterLoad)();
    void (*planetviewRedraw)(int force);
    void (*planetviewNewPlanet)();
    void (*planetviewReset)();
    void (*planetviewCenterOnSector)(int x, int y);
    void (*planetviewDrawLegend)();
    void (*planetviewSelectSector)(int x, int y);
    void (*planetviewReleaseModeButtons)();
    void (*hidePlanetDisasterReport)();
    int (*menuItemChecked)(int id);
    void (*setMenuItemCheck)(int id, int checked);
};
extern SimWindowSeam SimWindows;
// Menu items the simulation reads or sets.
enum {
    MenuTechnologyAnnouncements = 32,
    MenuPlanetDisasterAnnouncements = 33,
    MenuNoBadThings = 49,
};

// The ten tracked souls of the Soulview, as the simulation moves them: a
// yearly tick, clearing at a new world, and the road code's hooks (segment
// ids, class masks and kinds as the road pass uses them).
struct SimTrackedSoulSeam {
    void (*tick)();
    void (*clear)();
    uint16_t (*kindsOnSegment)(uint32_t segment);
    void (*walkStep)(int x, int y, uint32_t segment);
    uint16_t (*placed)(int x, int y, uint32_t segment);
    void (*leaveRealm)(int x, int y, uint32_t segment, uint32_t count, int kind);
    void (*segmentPooled)(uint32_t segment, uint32_t count);
    void (*markersRelayout)();
};
extern SimTrackedSoulSeam SimTracked;

// The disc keep-alive: once a second the scheduler reads one byte of the
// resource file so that a CD drive keeps spinning; the outcome is ignored.
// The game installs DiscKeepAliveRead (sim/seams/disc_keep_alive.h).
struct SimDiscSeam {
    void (*keepAliveRead)();
};
extern SimDiscSeam SimDisc;

// Demolition of the structure covering (x, y) on the current plane, with the
// caller's effect and mode bits. The limbo release demolishes worn-out
// Limbos through it. The default is the game's DestroyStructureAt
// (sim/structures/demolition.h); tests may record the calls instead.
struct SimDemolitionSeam {
    void (*destroyStructureAt)(Window* window, MapView* view, int x, int y, int effects, int mode);
};
extern SimDemolitionSeam SimDemolition;

// The map tools and the control panel, as building, demolition and a new
// world reach them: the drag preview held off while a question box is open
// (1) and let go again (0), the tools' drag state forgotten after a
// question, a click on one of the panel's tool buttons, and one of the
// panel's buttons shown pressed without a click.
struct SimToolSeam {
    void (*holdDragPreview)(int hold);
    void (*resetDragState)();
    void (*pressToolButton)(int id);
    void (*showPanelButtonPressed)(int id);
};
extern SimToolSeam SimTools;

// The planet disaster report, as the planet's disasters reach it: a report
// of a disaster (type 0..9, or 100 for the great flood) with the EMBOs it
// killed, which shows its window with the headline and plays the disaster's
// animation to its end, and whether that animation is playing. (Hiding the
// report at the end of loading a planet is SimWindows.hidePlanetDisasterReport.)
// The planet's code plays SoundPlanetDisaster (mode 1) just before it asks
// for a report.
struct SimPlanetDisasterSeam {
    void (*report)(int type, uint32_t killed);
    int (*playing)();
    // One step of the platform's pump with the game's frame update, so that
    // windows, music and repaints go on while a disaster works.
    void (*pumpStep)();
    // The busy cursor on (1) and off again (0) around the great flood.
    void (*setBusyCursor)(int on);
};
extern SimPlanetDisasterSeam SimPlanetDisaster;
enum : uint32_t { SoundPlanetDisaster = 65576 };

// Every table above back to its defaults.
void SimSeamsReset();
