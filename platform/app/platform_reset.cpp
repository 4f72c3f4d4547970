/*
 * Lists the portable platform's modules and resets every record on them through each record's own
 * reset routine, and then every record on the edge's list.
 */
#include "platform/app/platform_reset.h"

// Modules in start-up order (the heap first, the menus last).
const PlatformModuleReset* const PlatformModuleResets[] = {
    &HeapStateRecords,         &FileStateRecords,          &FileSearchStateRecords,    &ResourceStateRecords,
    &PaletteEffectsStateRecords, &FontStateRecords,        &IniStateRecords,
    &WindowTreeStateRecords,   &WindowInputStateRecords,   &WindowMessageStateRecords,
    &WindowUpdateStateRecords, &WindowFreedStateRecords,   &WidgetStateRecords,
    &ScrollBarStateRecords,    &TextEntryStateRecords,     &MenuStateRecords,
    &MessageBoxStateRecords,   &InputBoxStateRecords,      &WaveOutStateRecords,
    &AppStateRecords,
};

// Counted from the array itself, so adding a module to the list needs no other change.
const int PlatformModuleResetCount = PLATFORM_MODULE_COUNT(PlatformModuleResets);

namespace {

void ResetModules(const PlatformModuleReset* const* modules, int count) {
    for (int m = 0; m < count; ++m) {
        for (int i = 0; i < modules[m]->count; ++i) modules[m]->records[i].reset();
    }
}

}  // namespace

void PlatformReset() {
    // The portable modules are reset before the edge's, with the heap first within the portable
    // list.
    ResetModules(PlatformModuleResets, PlatformModuleResetCount);
    ResetModules(EdgeModuleResets, EdgeModuleResetCount);
}
