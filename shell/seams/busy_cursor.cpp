/*
 * Swaps the cursor for the busy one around long work and puts back what was shown before. The
 * remembered handle is the only state; the reset record registers it so a shell reset clears it.
 */
#include "platform/input/mouse.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_loop/shell_reset.h"
#include "shell/seams/shell_routines.h"

namespace {

CursorHandle Remembered = 0;

}  // namespace

void SetBusyCursor(int on) {
    if (on) {
        // Each call with 1 overwrites the remembered cursor, even when the busy cursor is already
        // up.
        Remembered = CursorGet();
        if (GameCursors.busy) CursorSet(GameCursors.busy);
        return;
    }
    // Shown twice in a row, the busy cursor remembered itself: the arrow then.
    const CursorHandle back = Remembered == 0 || Remembered == GameCursors.busy ? GameCursors.arrow : Remembered;
    if (back) CursorSet(back);
}

void BusyCursorReset() { Remembered = 0; }

namespace {
const PlatformStateRecord BusyCursorRecords[] = {PLATFORM_RECORD_RESET(Remembered, BusyCursorReset)};
}  // namespace
const PlatformModuleReset BusyCursorStateRecords = PLATFORM_MODULE(BusyCursorRecords, "busy cursor");
