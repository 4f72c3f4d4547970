// The display's start-up and shutdown: INI settings, depth and memory checks,
// the game screen's size and the main window.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "platform/app/application.h"
#include "platform/app/sysbox.h"
#include "platform/display/display.h"
#include "platform/heap/heap.h"
#include "platform/ini/ini.h"
#include "platform/ini/ini_number.h"
#include "platform/input/mouse.h"
#include "platform/win32/display_state.h"
#include "platform/win32/win32_resets.h"

DisplayState Display;

namespace {

const uint64_t LowMemoryBytes = 10485760;
const uint64_t SmallMachineBytes = 7340032;
const int32_t LargestScreenSide = 16384;
// The game lays its screens out for at least 640 x 480: a smaller setting is
// unusable and leaves the default, as one that does not parse does.
const int32_t SmallestScreenWidth = 640, SmallestScreenHeight = 480;

// Asks about a colour depth other than the INI file's "Color depth"; Cancel
// ends the program.
void CheckColourDepth() {
    char* value = IniGetString(nullptr, 0, "Color depth");
    if (!value) return;
    for (char* c = value; *c; ++c) {
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    }
    if (std::strcmp(value, "DONT CARE") == 0) return;
    char* end = value;
    long wanted = std::strtol(value, &end, 10);
    long actual = static_cast<long>(HostDisplayBitsPerPixel()) * HostDisplayPlanes();
    if (wanted == actual) return;
    // Both numbers are 2 to the power of the depth (256 for 8, 4294967296
    // for 32), worked out in 64 bits; a depth whose power does not fit them
    // shows the value as it was read.
    char colours[64];
    if (wanted >= 0 && wanted < 64) {
        std::snprintf(colours, sizeof colours, "%llu", static_cast<unsigned long long>(uint64_t(1) << wanted));
    } else {
        const char* start = value;
        while (start < end && std::isspace(static_cast<unsigned char>(*start))) ++start;
        std::snprintf(colours, sizeof colours, "%.*s", int(end - start), start);
    }
    int answer = SysMessageBox(
        "Vantrel Display Warning",
        "Vantrel is designed to run using a color depth of %s colors.\nYou can still run Vantrel, "
        "however for best performance\nit is recommended you switch to %s color mode in the "
        "control panel.\nIf you wish to continue, press OK, else press Cancel",
        SbOk | SbCancel, colours, colours);
    if (answer == SbCancel) {
        SysShutdown();
        HostExit(0);
    }
}

// Reads "WIDTHxHEIGHT"; only a value that parses whole and lies within the
// limits (640 x 480 up to 16384 on a side) is taken; trailing blanks are
// allowed. A side out of a 32-bit field's range is unreadable, never wrapped.
bool ParseResolution(const char* text, int32_t* width, int32_t* height) {
    const char* p = text;
    int32_t w = 0, h = 0;
    if (!IniReadSize(&p, &w, &h)) return false;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != 0) return false;
    if (w < SmallestScreenWidth || w > LargestScreenSide || h < SmallestScreenHeight || h > LargestScreenSide)
        return false;
    *width = w;
    *height = h;
    return true;
}

// "Screen output": AUTOMATIC, RENDERER or SURFACE in any case; anything
// else, or no value, leaves the host's automatic choice.
int32_t ReadPresentPath() {
    struct Choice {
        const char* word;
        int32_t path;
    };
    static const Choice Choices[] = {
        {"AUTOMATIC", HostPresentAutomatic},
        {"RENDERER", HostPresentRenderer},
        {"SURFACE", HostPresentSurface},
    };
    const int ChoiceCount = int(sizeof Choices / sizeof Choices[0]);
    char value[32];
    if (!IniGetString(value, sizeof value, "Screen output")) return HostPresentAutomatic;
    size_t length = std::strlen(value);
    while (length > 0 && (value[length - 1] == ' ' || value[length - 1] == '\t' || value[length - 1] == '\r'))
        value[--length] = 0;
    for (char* c = value; *c; ++c) {
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    }
    for (int i = 0; i < ChoiceCount; ++i) {
        if (std::strcmp(value, Choices[i].word) == 0) return Choices[i].path;
    }
    return HostPresentAutomatic;
}

void WarnAboutMemory() {
    const HeapMemorySnapshot& memory = HeapMemory;
    if (memory.availablePhysical + memory.availablePageFile < LowMemoryBytes) {
        WarningBox("LODEX Low memory warning",
                   "Your machine is running low on free memory. If Vantrel does not run, or runs "
                   "badly then try freeing up some virtual memory by closing some applications, "
                   "and / or increasing your swap file size by making more hard drive space "
                   "available.\n");
    } else if (memory.totalPhysical < SmallMachineBytes) {
        WarningBox("LODEX Low memory warning",
                   "Your machine has less free memory than is recommended to run Vantrel. Vantrel "
                   "will run, but may run slowly.\n");
    }
}

bool IsListedMode(int32_t width, int32_t height) {
    const uint32_t* modes = DiListDisplayModes();
    uint32_t wanted = (static_cast<uint32_t>(height) << 16) | (static_cast<uint32_t>(width) & 0xFFFF);
    for (uint32_t i = 0; i < modes[0]; ++i) {
        if (modes[1 + i] == wanted) return true;
    }
    return false;
}

}  // namespace

int DiInitialize() {
    std::memset(&Display, 0, sizeof Display);
    Display.active = 1;
    MainWindowHandle = 0;

    CheckColourDepth();

    int desktopWidth = 0, desktopHeight = 0;
    HostDesktopSize(&desktopWidth, &desktopHeight);
    DesktopWidth = desktopWidth;
    DesktopHeight = desktopHeight;
    Display.desktopWidthAtStart = desktopWidth;
    int32_t wantedWidth = desktopWidth, wantedHeight = desktopHeight;

    if (const char* force = IniGetString(nullptr, 0, "Force display settings")) {
        if (std::strcmp(force, "ON") == 0) Display.forcedSettings = 1;
    }
    if (const char* resolution = IniGetString(nullptr, 0, "Resolution")) {
        if (std::strcmp(resolution, "MAX") != 0) ParseResolution(resolution, &wantedWidth, &wantedHeight);
    }
    if (wantedWidth > DesktopWidth) wantedWidth = DesktopWidth;
    if (wantedHeight > DesktopHeight) wantedHeight = DesktopHeight;

    WarnAboutMemory();

    if (Display.forcedSettings && !IsListedMode(wantedWidth, wantedHeight)) {
        FatalError("LODEX ERROR DiInitialize", "The resolution you have selected (%dx%d) is invalid\n", 1,
                   wantedWidth, wantedHeight);
    }

    // The reader reads lines into the buffer, so a missing key leaves text there.
    if (!IniGetString(Display.windowTitle, sizeof Display.windowTitle, "Window name")) {
        Display.windowTitle[0] = 0;
    }

    Display.presentPath = ReadPresentPath();

    PaletteStart();
    SetMainWindowSize(wantedWidth, wantedHeight);

    Rect previous;
    Rect screen = {0, ScreenWidth - 1, 0, ScreenHeight - 1};
    MsSetClipRect(&previous, &screen);
    return 0;
}

int DiShutdown() {
    if (MainWindowHandle) {
        HostShowWindow(MainWindowHandle, HostShowMinimised);
        HostDestroyWindow(MainWindowHandle);
        MainWindowHandle = 0;
    }
    PaletteStop();
    return 0;
}

int DiSuspend() { return 0; }
int DiResume() { return 0; }

PaintHook DiSetPaintHook(PaintHook hook) {
    PaintHook previous = Display.paintHook;
    Display.paintHook = hook;
    return previous;
}

void WgRegisterBitmap(Surface*) {}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(Display),
};

}  // namespace

const PlatformModuleReset DisplayStateRecords = PLATFORM_MODULE(Records, "display");
