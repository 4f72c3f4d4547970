/*
 * Holds the shell's hook tables and their defaults. Each table starts as a constexpr default of
 * do-nothing stubs or real window routines, the game's wiring overwrites entries at start-up, and
 * ShellSeamsReset copies the defaults back. Every default slot holds a routine except the third of
 * DefaultGame, which is null.
 */
#include "shell/seams/shell_seams.h"

#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "shell/about/about_box.h"
#include "shell/savegame/save_dialog.h"
#include "windows/graphview/graphview.h"
#include "windows/mapview/macromanager.h"
#include "windows/mapview/mapview.h"
#include "windows/microview/microview.h"
#include "windows/planetview/planet_disaster.h"
#include "windows/soulview/soulview.h"

namespace {

// The stubs answer as if the part were absent: no window, no panel, no tool, no drag change, no
// speech playing.
Window* NoWindow() { return nullptr; }
int NoPanel() { return 0; }
void Nothing() {}
void NothingInt(int) {}
int NoTool() { return 0; }
void NoSelect(MapView*, int) {}
int NoDragChange(Window*, MapView*, int, int, int, int, int, int, int) { return 0; }
void NoHighlight(Window*, MapView*, int, int, int, int, int, int) {}
void NoSound(uint32_t) {}
// Returns the countdown it was given, so the default hook leaves any countdown as it stands.
int32_t KeepCountdown(int32_t countdown) { return countdown; }
int NoSpeech() { return 0; }

// These tables are filled by position, so reordering a hook struct's fields means reordering its
// default here to match.
constexpr ShellWindowMakers DefaultMakers = {SoulviewMake, MapviewMake, NoWindow,        NoWindow,     MacromanagerCreate,
                                             NoWindow, CreateGraphview, MicroviewMake, AboutBoxOpen, NoPanel,
                                             PlanetDisasterCreate};
constexpr ShellWindowHooks DefaultWindows = {NothingInt,       MacromanagerOpen, Nothing, NothingInt, Nothing,
                                             Nothing,          RefreshGraphview, SoulviewRedraw, SoulviewOpen, MicroviewOpenOnTile,
                                             CreditsRunningNow, CreditsTick};
constexpr ShellToolHooks DefaultTools = {NoTool, NoSelect, NoDragChange, NoHighlight};
// The third entry stays null, so a caller of that hook meets no stub while the default is in
// place.
constexpr ShellGameHooks DefaultGame = {Nothing,    Nothing, nullptr, NothingInt, Nothing,
                                        NothingInt, NothingInt, Nothing, NoSound, KeepCountdown,
                                        NoSound,    NoSound,    NoSpeech, Nothing};

constexpr ShellQuestionHooks DefaultQuestions = {AskWithMessageBox};

}  // namespace

// The default question hook; DlgMessageBox's answer is returned unchanged.
int AskWithMessageBox(const char* title, const char* text, const char* labels) {
    return DlgMessageBox(-1, -1, title, text, labels, 0);
}

// Off the shell reset list: the seams the game's wiring installs (and tests
// replace); ShellSeamsReset puts the defaults back.
ShellWindowMakers ShellMakers = DefaultMakers;
ShellWindowHooks ShellWindows = DefaultWindows;
ShellToolHooks ShellTools = DefaultTools;
ShellGameHooks ShellGame = DefaultGame;
ShellQuestionHooks ShellQuestions = DefaultQuestions;

// Besides restoring every table from its default, this resets the save dialog, so one call returns
// both to their start.
void ShellSeamsReset() {
    ShellMakers = DefaultMakers;
    ShellWindows = DefaultWindows;
    ShellTools = DefaultTools;
    SaveDialogReset();
    ShellGame = DefaultGame;
    ShellQuestions = DefaultQuestions;
}
