// The setup's start: its state, palette, pointer and fonts, the main
// window with the tiled background, the menu, and the pump until Quit.
#include <cstdio>
#include <cstring>

#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/display/palette_effects.h"
#include "platform/files/file.h"
#include "platform/fonts/font.h"
#include "platform/heap/heap.h"
#include "platform/ini/ini.h"
#include "platform/resources/resource.h"
#include "platform/windows/window.h"
#include "setup/installer.h"
#include "setup/setup.h"
#include "setup/setup_reset.h"

SetupState Setup;

namespace {

enum : uint32_t {
    SetupPalette = 33, SetupCursor = 6125, BackgroundBitmap = 4505,
    MainWindowFlags = 1024,
};
enum { BackgroundFirst = 32, BackgroundLast = 47, PaletteFirst = 10, PaletteCount = 236 };

const char* const CdFiles[] = {"VNTRL.000", "MEDIUM.000", "FULL.000"};

void* PaletteResource = nullptr;

// The game shares the message box and the window manager, which call
// these; the setup has no autopilot and no drag preview.
void AutopilotEnable(int32_t) {}
void EraseDragPreview() {}

// Off the setup reset list: the application record handed to the platform
// (SetupApplication), never written.
Application App = {.main = SetupMain,
                   .autopilotEnable = AutopilotEnable,
                   .eraseDragPreview = EraseDragPreview,
                   .smallestHeapKilobytes = SetupSmallestHeap};

// The CD's resource file as a full path; its directory becomes the source.
void TakeCdPath() {
    char cdPath[1024];
    if (!IniGetString(cdPath, sizeof cdPath, "CD Path")) return;
    char full[1024];
    const bool absolute = (cdPath[0] && cdPath[1] == ':') || (cdPath[0] == '\\' && cdPath[1] == '\\');
    if (absolute) {
        std::snprintf(full, sizeof full, "%s", cdPath);
    } else {
        char here[FiMaxPath];
        FiGetCurrentDir(here, sizeof here);
        const size_t n = std::strlen(here);
        std::snprintf(full, sizeof full, "%s%s%s", here, n && here[n - 1] == '\\' ? "" : "\\", cdPath);
    }
    RcSetCdPath(full);
    std::snprintf(Setup.cdPath, sizeof Setup.cdPath, "%s", full);
    char* cut = std::strrchr(full, '\\');
    if (!cut) return;
    *cut = 0;
    std::snprintf(Setup.sourceDirectory, sizeof Setup.sourceDirectory, "%s", full);
    const size_t n = std::strlen(Setup.sourceDirectory);
    if (n > 0 && Setup.sourceDirectory[n - 1] == '\\') Setup.sourceDirectory[n - 1] = 0;
}

void DecideMode() {
    Setup.cdMode = 1;
    for (const char* name : CdFiles) {
        FileHandle file = FiOpen(name, 1);
        if (!file) {
            Setup.cdMode = 0;
            continue;
        }
        FiClose(file);
    }
    if (!Setup.cdMode) Setup.installed = 1;
}

int LoadLook() {
    const uint32_t size = RcGetResourceSize(SetupPalette);
    if (size == 0) return -1;
    PaletteResource = RcLoadResource(SetupPalette);
    Setup.palette = PfLoadPaletteWithCycles(nullptr, PaletteResource, size);
    if (!Setup.palette) return -1;
    Setup.cursor = CursorLoad(SetupCursor);
    if (Setup.cursor) CursorSet(Setup.cursor);
    FtLoadFont(500);
    FtLoadFont(501);
    return 0;
}

// The background bitmap in the 16 entries 32..47, tiled over the main
// window with the grid centred (it overhangs both edges equally).
int DrawBackground() {
    if (RcGetResourceSize(BackgroundBitmap) == 0) return -1;
    uint8_t* own = nullptr;
    Surface* tile = RcLoadBMPResource(BackgroundBitmap, &own);
    if (!tile || !own) {
        if (tile) DiFreeSurface(tile);
        HeFree(own);
        return -1;
    }
    uint8_t map[256];
    for (int i = 0; i < 256; i++)
        map[i] = uint8_t(PfNearestColour(Setup.palette, own[4 * i], own[4 * i + 1], own[4 * i + 2], BackgroundFirst,
                                         BackgroundLast));
    HeFree(own);
    for (int y = 0; y < tile->height; y++) {
        uint8_t* row = tile->pixels + y * tile->pitch;
        for (int x = 0; x < tile->width; x++) row[x] = map[row[x]];
    }
    Surface* screen = Setup.mainWindow->surface;
    const int W = screen->width, H = screen->height, w = tile->width, h = tile->height;
    if (w > 0 && h > 0) {
        const int columns = (W + w - 1) / w, rows = (H + h - 1) / h;
        const int x0 = (W - columns * w) / 2, y0 = (H - rows * h) / 2;
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < columns; c++) DiBlit(screen, x0 + c * w, y0 + r * h, w, h, tile, 0, 0);
    }
    DiFreeSurface(tile);
    return 0;
}

void FreeLook() {
    HeFree(Setup.palette);
    HeFree(PaletteResource);
    Setup.palette = nullptr;
    PaletteResource = nullptr;
    if (Setup.cursor) CursorDestroy(Setup.cursor);
    Setup.cursor = 0;
}

}  // namespace

const Application* SetupApplication() { return &App; }

intptr_t SetupWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    return WnDefaultProc(window, message, p1, p2);
}

int SetupMain(int, char**) {
    DlgPreparePanel();
    Setup = SetupState{};
    InstallerReset();
    const char* path = IniGetFrom(nullptr, "install.ini", "Install path");
    std::snprintf(Setup.installPath, sizeof Setup.installPath, "%s", path ? path : "C:\\VNTRL");
    FiGetCurrentDir(Setup.sourceDirectory, sizeof Setup.sourceDirectory);
    RcSetLocalResourceFile(nullptr);   // resources come from the CD's file only
    TakeCdPath();
    DecideMode();
    Setup.running = 1;
    if (LoadLook() != 0) return -1;
    Rect screen = {0, ScreenWidth - 1, 0, ScreenHeight - 1};
    Setup.mainWindow = WnCreateTop(&screen, SetupWindowProc, MainWindowFlags);
    if (!Setup.mainWindow || !Setup.mainWindow->surface || DrawBackground() != 0) {
        if (Setup.mainWindow) WnDestroy(Setup.mainWindow);
        Setup.mainWindow = nullptr;
        FreeLook();
        return -1;
    }
    DiSetPalette(Setup.palette, PaletteFirst, PaletteCount);
    WnShow(Setup.mainWindow, 1);
    WnActivate(Setup.mainWindow);
    MenuCreate();
    SysIdleWhile([] { return Setup.running != 0; });
    WnDestroy(Setup.mainWindow);
    Setup.mainWindow = nullptr;
    Setup.menu = Setup.readme = Setup.readmeView = nullptr;
    InstallerForgetWindows();
    HeFree(Setup.readmeText);   // the heap goes with the platform
    Setup.readmeText = nullptr;
    FreeLook();
    return 0;
}

// The module's records on the setup's reset list (setup/setup_reset.h): the
// setup's record and the palette resource it holds while it runs.
namespace {

const PlatformStateRecord SetupStartRecords[] = {
    PLATFORM_RECORD(Setup),
    PLATFORM_RECORD(PaletteResource),
};

}  // namespace

const PlatformModuleReset SetupStartStateRecords = PLATFORM_MODULE(SetupStartRecords, "setup start");
