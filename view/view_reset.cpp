#include "view/view_reset.h"

#include "view/tools/chooser.h"
#include "view/tools/control_panel.h"
#include "view/tools/drag_state.h"
#include "view/tools/status_panel.h"
#include "view/tools/tool_state.h"

// Each record named once, for its address and size.
#define RECORD(record) &record, sizeof record, #record

const ViewModuleReset ViewModuleResets[] = {
    {"control panel", ControlPanelRecordReset, RECORD(ControlPanel)},
    {"tool state", ToolStateReset, RECORD(ToolState)},
    {"status panel", StatusPanelReset, RECORD(StatusPanel)},
    {"chooser", ChooserReset, RECORD(Chooser)},
    {"main drag", ClearMainDrag, nullptr, 0, nullptr},
};

#undef RECORD

const int ViewModuleResetCount = static_cast<int>(sizeof ViewModuleResets / sizeof ViewModuleResets[0]);

void ViewReset() {
    for (const ViewModuleReset& m : ViewModuleResets) m.reset();
}
