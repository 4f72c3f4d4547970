// The DOS setup program: one full-screen window with a tiled background and
// a centred menu of large bitmap buttons, from which the player opens the
// installer, reads the readme and starts the sound set-up or the boot-disk
// maker. Started from the CD it runs in CD mode (nothing installed yet);
// started from an installation, in installed mode.
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "platform/input/mouse.h"

struct Application;
struct Window;

enum {
    SetupPathSize = 512,
    SetupMenuButtons = 5,
    SetupReadmeBytes = 128000,   // the readme view's buffer: a longer text is cut there
};

// Menu actions (the buttons' ids, and 101, which no button offers).
enum SetupAction {
    ActionInstall = 100,
    ActionPlay = 101,
    ActionReadme = 102,
    ActionQuit = 103,
    ActionSoundSetup = 104,
    ActionBootDisk = 105,
};

struct SetupState {
    char installPath[SetupPathSize];
    char sourceDirectory[SetupPathSize];
    char cdPath[1024];   // the CD resource file handed to the resource manager
    int32_t cdMode;
    int32_t installed;
    int32_t running;
    Window* mainWindow;
    Window* menu;
    Window* buttons[SetupMenuButtons];
    int32_t buttonCount;
    int32_t focused;       // 1-based
    int32_t highlighted;   // 1-based, 0 none
    Window* readme;
    Window* readmeView;
    char* readmeText;      // read once
    PaletteEntry* palette;
    // What the player was told last (the setup's message boxes, counted).
    const char* boxTitle;
    const char* boxText;
    int32_t boxes;
    CursorHandle cursor;
};
extern SetupState Setup;

// The setup's application record (its main is SetupMain).
const Application* SetupApplication();
// The smallest heap the setup starts and installs with, in kilobytes
// (Application::smallestHeapKilobytes): its window surfaces lie in the
// heap, and at 1024 x 768, the largest mode, an installation needed 2048 KB;
// the rest is room to spare.
enum : uint32_t { SetupSmallestHeap = 3072 };
void SetupReset();   // the state of a fresh process (tests run the setup often)

int SetupMain(int argc, char** argv);
intptr_t SetupWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
int MenuCreate();
intptr_t MenuWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
void MenuAction(int id);
void MenuButtonActivate(Window* button);
void MenuHotKey(int character);
void MenuMoveHighlight();
void MenuShow();   // shows and activates the menu (after the readme or the installer)
void ReadmeShow(const char* path);
intptr_t ReadmeWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);

// A key of the INI file of that name in the current directory (the
// directory argument plays no part), or null; the value lives in a static
// buffer until the next call.
const char* IniGetFrom(const char* directory, const char* file, const char* key);
// Sets a key in directory\file; the platform's INI path is restored after.
int IniSetIn(const char* directory, const char* file, const char* key, const char* value);

// directory\name into out, one separator between them whatever the
// directory ends in ("C:\" and "C:\VNTRL" alike); 0 when it does not fit.
int SetupJoin(char* out, int capacity, const char* directory, const char* name);
// The setup's message box with one or two buttons: the 1-based answer.
int SetupBox(const char* title, const char* text, const char* labels);
// Changes drive and directory to a path ("C:\VNTRL"); 0 or -1.
int SetupChangeDir(const char* path);
