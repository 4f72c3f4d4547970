/*
 * Resets the setup's whole state by walking the module list and calling reset on each record of
 * each listed module.
 */
#include "setup/setup_reset.h"

#include "setup/setup.h"

const PlatformModuleReset* const SetupModuleResets[] = {
    &SetupStartStateRecords,
    &InstallerStateRecords,
    &SetupIniStateRecords,
    &SetupCopyStateRecords,
    &SetupInstallPathStateRecords,
};

const int SetupModuleResetCount = PLATFORM_MODULE_COUNT(SetupModuleResets);

void SetupReset() {
    for (int m = 0; m < SetupModuleResetCount; ++m) {
        // Modules go in list order, and within a module its records go in array order.
        for (int i = 0; i < SetupModuleResets[m]->count; ++i) SetupModuleResets[m]->records[i].reset();
    }
}
