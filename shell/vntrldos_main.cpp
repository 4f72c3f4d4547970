// The DOS game's entry point: the simulated PC in a host window, and the
// game on it through the DOS platform edge, with the sound engine loaded
// from QUAVR.EXE.
#include "dos/system.h"
#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "host/host.h"
#include "platform/app/application.h"
#include "quavr/dos/dos_sound_services.h"
#include "shell/main_loop/game.h"

int main(int argc, char** argv) {
    PcReset();
    // A request to end answers every wait from here on, the boxes below too.
    HostCatchTermination();
    AppSetApplication(GameApplicationOnDos(DosSoundServiceEntries()));
    // The program's own path as the run-time passes it; the arguments follow.
    static char path[256];
    // Started inside the simulated hard disk (an installed copy, or a child
    // of the setup): the PC's disks are mapped and it runs from there.
    const int disks = argc > 0 ? PcMountProgramDisks("VNTRLDOS.EXE", 0, path, sizeof path) : 0;
    if (disks < 0) {
        HostMessageBox("Vantrel",
                       "There is no VNTRLDOS.EXE in this folder of the simulated hard disk: the game is not "
                       "installed here.",
                       HostBoxOk | HostBoxError);
        return 1;
    }
    if (disks > 0) argv[0] = path;
    else if (HostModulePath(path, sizeof path) >= 0 && argc > 0) argv[0] = path;
    DosProgramEntry(argc, argv);
}
