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

const int PlatformModuleResetCount = int(sizeof PlatformModuleResets / sizeof PlatformModuleResets[0]);

void PlatformReset() {
    for (const PlatformModuleReset* m : PlatformModuleResets) {
        for (int i = 0; i < m->count; ++i) m->records[i].reset();
    }
}
