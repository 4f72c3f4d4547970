// The DOS setup's entry point: the simulated PC in a host window with its
// CD (D:) and hard disk (C:), and the setup on it through the DOS edge.
// Started elsewhere it runs from the CD, as INSTALL.BAT starts it there;
// started inside the hard disk's folder, as the installed copy.
#include "dos/system.h"
#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "host/host.h"
#include "platform/app/application.h"
#include "setup/setup.h"

int main(int argc, char** argv) {
    PcReset();
    // A request to end answers every wait from here on, the boxes below too.
    HostCatchTermination();
    AppSetApplication(SetupApplication());
    static char path[256];
    const int disks = PcMountProgramDisks("VNTRLINS.EXE", 1, path, sizeof path);
    if (disks < 0) {
        // As DOS would not find it there: an installation that did not
        // complete leaves no setup behind.
        HostMessageBox("Vantrel Setup",
                       "There is no VNTRLINS.EXE in this folder of the simulated hard disk: the setup is not "
                       "installed here.",
                       HostBoxOk | HostBoxError);
        return 1;
    }
    if (disks == 0) {
        HostMessageBox("Vantrel Setup", "The setup's disks beside the program cannot be reached.", HostBoxOk);
        return 1;
    }
    // The words INSTALL.BAT gives it, unless the player gave others.
    static char ini[] = "INSTALL.INI";
    static char* words[] = {path, ini, nullptr};
    if (argc <= 1) DosProgramEntry(2, words);
    argv[0] = path;
    DosProgramEntry(argc, argv);
}
