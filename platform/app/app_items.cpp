// Items of the application's state that the platform shares with the
// program: the game fills them, the setup leaves them at their defaults.
#include "platform/app/application.h"
#include "platform/app/platform_reset.h"

int32_t ModalBusy = 0;

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(ModalBusy),
};

}  // namespace

const PlatformModuleReset AppStateRecords = PLATFORM_MODULE(Records, "application");
