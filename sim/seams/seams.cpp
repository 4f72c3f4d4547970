/*
 * Each seam is a table of function pointers through which the simulation reaches sound, dialogs,
 * map painting, windows, tracked souls, the disc, demolition, tools and planet disasters. Every
 * table starts as a copy of a constant default whose entries mostly do nothing and return fixed
 * values, so the simulation can run with nothing installed. A few entries point at real simulation
 * functions instead. SimSeamsReset copies all nine defaults back over the live tables.
 */
#include "sim/seams/seams.h"

#include "sim/history/graph_snapshot.h"
#include "sim/history/history_series.h"
#include "sim/structures/demolition.h"

namespace {

void NoSound(uint32_t) {}
void NoSoundMode(uint32_t, int) {}
void Nothing() {}
void NoFade(int) {}
int NoBox(const char*, const char*, const char*, uint32_t) { return 1; }
void NoAnnouncement(int, uint32_t) {}
void NoRedrawCell(MapView*, Window*, int, int, int, int, int, int, int) {}
void NoWindow(Window*) {}
void NoView(MapView*) {}
void NoGraph(Window*, MapView*) {}
// Returns 0, as NoPlaced does, so tracked-soul queries report nothing.
uint16_t NoKinds(uint32_t) { return 0; }
void NoWalk(int, int, uint32_t) {}
uint16_t NoPlaced(int, int, uint32_t) { return 0; }
void NoLeave(int, int, uint32_t, uint32_t, int) {}
void NoPool(uint32_t, uint32_t) {}
int NoAsk(const char*, const char*, const char*, uint32_t) { return 1; }
void NoHold(int) {}
void NoButton(int) {}
void NoRedraw(int) {}
void NoSector(int, int) {}
// Returns 0 for every menu item asked about.
int NoCheck(int) { return 0; }
void NoSetCheck(int, int) {}
void NoReport(int, uint32_t) {}
int NotPlaying() { return 0; }
void NoBusyCursor(int) {}

// Constant tables, so every entry is callable before any other code runs.
constexpr SimAudioSeam DefaultAudio = {NoSoundMode, NoSound, NoSound, NoSound, NoSound, Nothing, NoFade};
constexpr SimDialogSeam DefaultDialogs = {NoBox, NoAnnouncement, NoAsk};
constexpr SimMapPaintSeam DefaultMapPaint = {NoRedrawCell, Nothing, NoWindow};
constexpr SimWindowSeam DefaultWindows = {
    .drawStatusPanel = NoWindow,
    .followStatusPanel = NoWindow,
    .drawYear = Nothing,
    .drawSinWeightBars = Nothing,
    .microviewRefresh = NoView,
    .macromanagerDrawStatus = Nothing,
    .takeGraphSnapshot = TakeGraphSnapshot,
    .recordHistory = RecordHistory,
    .drawGraphview = NoGraph,
    .mapviewRefresh = Nothing,
    .rankProblems = Nothing,
    .refreshViewsAfterLoad = Nothing,
    .planetviewRedraw = NoRedraw,
    .planetviewNewPlanet = Nothing,
    .planetviewReset = Nothing,
    .planetviewCenterOnSector = NoSector,
    .planetviewDrawLegend = Nothing,
    .planetviewSelectSector = NoSector,
    .planetviewReleaseModeButtons = Nothing,
    .hidePlanetDisasterReport = Nothing,
    .menuItemChecked = NoCheck,
    .setMenuItemCheck = NoSetCheck,
};
constexpr SimTrackedSoulSeam DefaultTracked = {Nothing, Nothing, NoKinds, NoWalk,
                                               NoPlaced, NoLeave, NoPool, Nothing};
constexpr SimDiscSeam DefaultDisc = {Nothing};
// Demolition keeps its real function by default, so structures are still destroyed without a game
// front end.
constexpr SimDemolitionSeam DefaultDemolition = {DestroyStructureAt};
constexpr SimToolSeam DefaultTools = {NoHold, Nothing, NoButton, NoButton};
constexpr SimPlanetDisasterSeam DefaultPlanetDisaster = {NoReport, NotPlaying, Nothing, NoBusyCursor};

}  // namespace

SimAudioSeam SimAudio = DefaultAudio;
SimDialogSeam SimDialogs = DefaultDialogs;
SimMapPaintSeam SimMapPaint = DefaultMapPaint;
SimWindowSeam SimWindows = DefaultWindows;
SimTrackedSoulSeam SimTracked = DefaultTracked;
SimDiscSeam SimDisc = DefaultDisc;
SimDemolitionSeam SimDemolition = DefaultDemolition;
SimToolSeam SimTools = DefaultTools;
SimPlanetDisasterSeam SimPlanetDisaster = DefaultPlanetDisaster;

// Any entry installed by the game or a test is discarded here and must be installed again
// afterwards.
void SimSeamsReset() {
    SimAudio = DefaultAudio;
    SimDialogs = DefaultDialogs;
    SimMapPaint = DefaultMapPaint;
    SimWindows = DefaultWindows;
    SimTracked = DefaultTracked;
    SimDisc = DefaultDisc;
    SimDemolition = DefaultDemolition;
    SimTools = DefaultTools;
    SimPlanetDisaster = DefaultPlanetDisaster;
}
