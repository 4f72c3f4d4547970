// The setup's state as a whole: each module's records back to what a fresh
// process holds (SetupReset, setup.h; tests run the setup often in one
// process). Each module names its own records, beside them; this list names
// every module's. Kept off, with a comment "Off the setup reset list" at the
// record: the application record the setup hands to the platform.
#pragma once

#include "platform/app/platform_reset.h"

// Every module, in the order SetupReset resets them.
extern const PlatformModuleReset* const SetupModuleResets[];
extern const int SetupModuleResetCount;

// Each module's list, in its own file.
extern const PlatformModuleReset SetupStartStateRecords, InstallerStateRecords, SetupIniStateRecords,
    SetupCopyStateRecords, SetupInstallPathStateRecords;
