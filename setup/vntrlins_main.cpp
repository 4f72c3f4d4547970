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
    AppSetApplication(SetupApplication());
    static char path[256];
    if (!PcMountProgramDisks("VNTRLINS.EXE", 1, path, sizeof path)) {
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
