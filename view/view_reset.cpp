#include "view/view_reset.h"

#include <cstdint>

#include "platform/app/platform_reset.h"
#include "view/map_view.h"
#include "view/tile_set_loading.h"
#include "view/tile_sets.h"
#include "view/tools/chooser.h"
#include "view/tools/control_panel.h"
#include "view/tools/drag_state.h"
#include "view/tools/status_panel.h"
#include "view/tools/tool_state.h"
#include "view/view_draw.h"
#include "view/view_draw_internal.h"

namespace {

// The redraw box back to empty (its start is not zeros).
void RedrawBoxReset() {
    ViewRedrawBack = {INT32_MAX, INT32_MAX};
    ViewRedrawFar = {INT32_MIN, INT32_MIN};
}

// The cross-fade's place among the stipple words starts at 1.
void StippleCursorReset() { StippleCursor = 1; }

}  // namespace

// Each record named once, for its address and size; the view core's loose
// values with their reset too (value-initialised, padding cleared).
#define RECORD(record) &record, sizeof record, #record

const ViewModuleReset ViewModuleResets[] = {
    {"control panel", ControlPanelRecordReset, RECORD(ControlPanel)},
    {"tool state", ToolStateReset, RECORD(ToolState)},
    {"status panel", StatusPanelReset, RECORD(StatusPanel)},
    {"chooser", ChooserReset, RECORD(Chooser)},
    {"main drag", ClearMainDrag, nullptr, 0, nullptr},
    {"main view", PLATFORM_RECORD_FIELDS(MainView)},
    {"repaint request", PLATFORM_RECORD_FIELDS(ViewDirty)},
    {"game view active", PLATFORM_RECORD_FIELDS(GameViewActive)},
    {"highlight pass", PLATFORM_RECORD_FIELDS(HighlightPassActive)},
    {"redraw box back", RedrawBoxReset, RECORD(ViewRedrawBack)},
    {"redraw box far", RedrawBoxReset, RECORD(ViewRedrawFar)},
    {"tile set load failure", PLATFORM_RECORD_FIELDS(TileSetLoadFailure)},
    {"stipple cursor", StippleCursorReset, RECORD(StippleCursor)},
};

#undef RECORD

const int ViewModuleResetCount = static_cast<int>(sizeof ViewModuleResets / sizeof ViewModuleResets[0]);

void ViewReset() {
    for (const ViewModuleReset& m : ViewModuleResets) m.reset();
}
