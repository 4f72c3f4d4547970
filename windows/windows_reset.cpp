#include "windows/windows_reset.h"

// In the order the shell's list reset them before it ran this one.
const PlatformModuleReset* const WindowsModuleResets[] = {
    &PlanetDisasterStateRecords, &GraphviewStateRecords,   &MapviewStateRecords,   &SoulviewStateRecords,
    &MacromanagerStateRecords,   &PlanetviewStateRecords,  &InfluenceStateRecords, &MicroviewStateRecords,
};

const int WindowsModuleResetCount = PLATFORM_MODULE_COUNT(WindowsModuleResets);

void WindowsReset() {
    for (int m = 0; m < WindowsModuleResetCount; ++m) {
        for (int i = 0; i < WindowsModuleResets[m]->count; ++i) WindowsModuleResets[m]->records[i].reset();
    }
}
