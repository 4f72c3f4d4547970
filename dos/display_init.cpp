// The DOS display driver's start and end: the UniVBE decision and its file
// backups, the mode choice ("Resolution"), the read and write windows, and
// the start-up mode given back at the end and around a child program.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "dos/display.h"
#include "dos/dos_calls.h"
#include "dos/launch.h"
#include "dos/lock.h"
#include "dospc/pc.h"
#include "dospc/pc_layouts.h"
#include "platform/app/sysbox.h"
#include "platform/ini/ini.h"
#include "platform/ini/ini_number.h"
#include "dos/dos_resets.h"

// The DOS build has no main window: the screen is the program's own.
int MainWindowHandle = 0;

namespace {

struct UniVbeFile {
    const char* name;
    const char* backup;
};
const UniVbeFile UniVbeFiles[] = {
    {"UVCONFIG.EXE", "UVCONFIG.BAK"}, {"UVCONFIG.DAT", "UVCFGDAT.BAK"}, {"UNIVBE.DRV", "UNIVBE.BAK"}};
enum { UniVbeFileCount = 3 };

struct DriverState {
    int32_t backedUp[UniVbeFileCount];
    PaintHook paintHook;
    PaletteEntry suspended[256];
};
DriverState D;

void BootRoot(char out[8]) { std::snprintf(out, 8, "%c:\\", char(64 + DosBootDrive())); }

void Path(char* out, size_t capacity, const char* root, const char* name) {
    std::snprintf(out, capacity, "%s%s", root, name);
}

// The driver directory: the current one when a file can be made there,
// else the boot drive's root, where the kit's files are backed up first.
// An existing backup is kept: it holds the file from before an earlier
// run that could not restore it, and the restore must not put it back.
void PrepareUniVbe(char* directory, size_t capacity) {
    const int temp = DosCreateFile("temp");
    if (temp >= 0) {
        DosCloseFile(temp);
        DosDeleteFile("temp");
        directory[0] = 0;
        return;
    }
    char root[8];
    BootRoot(root);
    std::snprintf(directory, capacity, "%s", root);
    for (int i = 0; i < UniVbeFileCount; i++) {
        char file[32], backup[32];
        Path(file, sizeof file, root, UniVbeFiles[i].name);
        Path(backup, sizeof backup, root, UniVbeFiles[i].backup);
        if (!DosFileExists(file) || DosFileExists(backup)) continue;
        if (DosCopyFile(file, backup) == 0) D.backedUp[i] = 1;
    }
    char target[32];
    Path(target, sizeof target, root, "UVCONFIG.EXE");
    DosCopyFile("UVCONFIG.EXE", target);
}

bool UpperEquals(const char* value, const char* upper) {
    for (; *value && *upper; value++, upper++)
        if (std::toupper(static_cast<unsigned char>(*value)) != *upper) return false;
    return *value == 0 && *upper == 0;
}

// Only an INI file with a "BIOS" key lets UniVBE in (the switches alone
// do not): false without one.
bool DecideUniVbe() {
    char value[64];
    if (!IniGetString(value, sizeof value, "BIOS")) return false;
    uint8_t info[VbeBlockBytes];
    if (UpperEquals(value, "AUTO") && VbeGetInfo(info) != 0) UniVbeRequest = 1;
    if (UpperEquals(value, "UNIVBE")) UniVbeRequest = 1;
    return true;
}

void InstallUniVbe() {
    char directory[16];
    PrepareUniVbe(directory, sizeof directory);
    const int result = PcUniVbeInstall(directory, 0, 0);
    if (result > 4) FatalError("UNIVBE ERROR DiInitialize", "UNIVBE Install failed (returned %d)\n", 1, result);
    DiRestoreUniVbeFiles();
}

// "Resolution": "%dx%d" unless "MAX"; a missing or unreadable value leaves
// 640 x 480. A side out of a 32-bit field's range is unreadable, never
// wrapped into another mode.
void ReadResolution(int32_t* width, int32_t* height) {
    *width = 640;
    *height = 480;
    char value[64];
    if (!IniGetString(value, sizeof value, "Resolution") || std::strcmp(value, "MAX") == 0) return;
    const char* p = value;
    int32_t w = 0, h = 0;
    if (!IniReadSize(&p, &w, &h)) return;
    if (w > 0 && h > 0 && w <= 4096 && h <= 4096) {
        *width = w;
        *height = h;
    }
}

uint16_t U16(const uint8_t* p, int at) { return uint16_t(p[at] | p[at + 1] << 8); }

int BiosMode() {
    PcRegs r = {};
    r.eax = 0x0F00;
    PcInt(0x10, &r);
    return int(r.eax & 0x7F);
}

void BiosSetMode(int mode) {
    PcRegs r = {};
    r.eax = uint32_t(mode & 0xFF);
    PcInt(0x10, &r);
}

int SetMode13() {
    DiScreen.startupMode = BiosMode();
    DiScreen.bankStep = -1;
    DiScreen.banks = 1;
    DiScreen.bytesPerLine = 320;
    DiScreen.readWindow = DiScreen.writeWindow = 1;
    DiScreen.readLinear = DiScreen.writeLinear = 0xA0000;
    DiScreen.programMode = 0x13;
    BiosSetMode(0x13);
    return 0;
}

int SetVesaMode(int mode) {
    uint8_t info[VbeBlockBytes], m[VbeBlockBytes];
    if (VbeGetInfo(info) != 0) FatalError("LODEX ERROR DiInitialize", "Unable to get VESA info.\n", 1);
    if (VbeGetModeInfo(m, mode) != 0)
        FatalError("LODEX ERROR DiInitialize", "Unable to get VESA mode info (mode %d).", 1, mode);
    DiScreen.startupMode = VbeGetMode();
    const uint32_t granularity = U16(m, PcMiWinGranularity);
    DiScreen.bankStep = granularity ? int32_t(65536 / (granularity * 1024)) : 1;
    DiScreen.banks = int32_t((uint32_t(DiScreen.width) * uint32_t(DiScreen.height)) >> 16);
    DiScreen.bytesPerLine = U16(m, PcMiBytesPerLine);
    const uint8_t a = m[PcMiWinAAttributes], b = m[PcMiWinBAttributes];
    const uint32_t segA = U16(m, PcMiWinASegment), segB = U16(m, PcMiWinBSegment);
    if ((b & 3) == 3) DiScreen.readWindow = 1, DiScreen.readLinear = segB * 16;
    else if ((a & 3) == 3) DiScreen.readWindow = 0, DiScreen.readLinear = segA * 16;
    else {
        FatalError("LODEX ERROR DiInitialize", "Unable to get read page.\n", 1);
        return -1;
    }
    if ((a & 5) == 5) DiScreen.writeWindow = 0, DiScreen.writeLinear = segA * 16;
    else if ((b & 5) == 5) DiScreen.writeWindow = 1, DiScreen.writeLinear = segB * 16;
    else {
        FatalError("LODEX ERROR DiInitialize", "Unable to get write page.\n", 1);
        return -1;
    }
    VbeSetMode(mode & 0x1FF);
    DiScreen.programMode = mode;
    return 0;
}

void LockDriver(int (*lock)(const void*, uint32_t)) {
    lock(&DiScreen, sizeof DiScreen);
    lock(reinterpret_cast<const void*>(&DiBlit), 4096);
    lock(reinterpret_cast<const void*>(&DiBlitTransparent), 4096);
    lock(reinterpret_cast<const void*>(&VbeSetWindow), 4096);
    lock(reinterpret_cast<const void*>(&VbeGetWindow), 4096);
    lock(VbeRegisterBlock, PcRmSize);
    lock(reinterpret_cast<const void*>(&DiRotatePalette), 4096);
    lock(reinterpret_cast<const void*>(&DiSetPalette), 4096);
    lock(reinterpret_cast<const void*>(&DiIsValidSurface), 4096);
}

}  // namespace

void DiSetStartupMode() {
    if (DiScreen.startupMode > 255) VbeSetMode(DiScreen.startupMode & 0x1FF);
    else BiosSetMode(DiScreen.startupMode);
}

int DiInitialize() {
    std::memset(&D, 0, sizeof D);
    DiScreen = DiScreenState{};
    if (DecideUniVbe() && UniVbeRequest) InstallUniVbe();
    DiSavePalette();   // still all zeros: the saved palette is black
    LockDriver(McLockData);
    int32_t width, height;
    ReadResolution(&width, &height);
    DiScreen.width = ScreenWidth = DesktopWidth = width;
    DiScreen.height = ScreenHeight = DesktopHeight = height;
    const int mode = DiFindVesaMode(width, height);
    if (mode == -1) {
        FatalError("LODEX ERROR DiInitialize",
                   "The video mode %dx%d is not supported by this video display adapter.", 1, width, height);
        return -1;
    }
    if ((mode == 0x13 ? SetMode13() : SetVesaMode(mode)) != 0) return -1;
    DiScreen.initialised = 1;
    DiBlackPalette();
    DiBuildDistanceTables();
    return 0;
}

int DiShutdown() {
    if (DiScreen.initialised) {
        LockDriver(McUnlockData);
        DiRestoreSavedPalette();
        DiSetStartupMode();
        DiScreen.initialised = 0;
    }
    if (UniVbeRequest) {
        PcUniVbeUninstall();
        DiRestoreUniVbeFiles();
    }
    return 0;
}

int DiSuspend() {
    if (!DiScreen.initialised) return 0;
    DiSuspendPalette();
    DiSetStartupMode();
    return 0;
}

int DiResume() {
    if (!DiScreen.initialised) return 0;
    if (DiScreen.programMode == 0x13) BiosSetMode(0x13);
    else VbeSetMode(DiScreen.programMode & 0x1FF);
    DiResumePalette();
    return 0;
}

void DiRestoreUniVbeFiles() {
    char root[8], was[80];
    BootRoot(root);
    DosGetCurrentDirectory(was, sizeof was);
    DosSetCurrentDirectory(root);
    for (int i = 0; i < UniVbeFileCount; i++) {
        if (!D.backedUp[i]) continue;
        DosDeleteFile(UniVbeFiles[i].name);
        DosRenameFile(UniVbeFiles[i].backup, UniVbeFiles[i].name);
        D.backedUp[i] = 0;
    }
    DosSetCurrentDirectory(was);
}

PaintHook DiSetPaintHook(PaintHook hook) {
    const PaintHook previous = D.paintHook;
    D.paintHook = hook;
    return previous;
}
void DiRestorePaintHook(PaintHook hook) { D.paintHook = hook; }

// No main window, no desktop: nothing to minimise, show or size, and no
// system events to dispatch (input arrives through the interrupt queues).
int DiMinimise() { return 0; }
void DiShowMainWindow() {}
void SetMainWindowSize(int32_t, int32_t) {}
int DiSetDisplayMode(int32_t, int32_t) { return -1; }
int DiDispatchOneEvent() { return 0; }
int DiDeliverHeldClose() { return 0; }
void DiWindowProc(const HostEvent&) {}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(MainWindowHandle),
    PLATFORM_RECORD(D),
};

}  // namespace

const PlatformModuleReset DosDisplayStateRecords = PLATFORM_MODULE(Records, "display");
