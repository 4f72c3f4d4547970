#include "view/tools/panel_seams.h"

namespace {

void NoBalloon(int32_t, int32_t, int32_t, const char*) {}
void Nothing() {}
void NoCursor(int) {}
int Paused() { return 0; }

constexpr PanelShellSeam DefaultPanelShell = {NoBalloon, Nothing, NoCursor, Paused};

}  // namespace

// Off the view reset list: the seam the game's wiring installs
// (PanelSeamsReset puts the defaults back).
PanelShellSeam PanelShell = DefaultPanelShell;

void PanelSeamsReset() { PanelShell = DefaultPanelShell; }
