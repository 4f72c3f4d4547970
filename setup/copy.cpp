// The copy of the file list in 32 KB steps, and the progress window.
#include <cstdio>
#include <cstring>

#include "dos/zib.h"
#include "dospc/pc.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/resources/resource.h"
#include "platform/windows/window.h"
#include "setup/installer.h"
#include "setup/setup_look.h"
#include "setup/setup_reset.h"

namespace {

enum : uint32_t { ProgressBitmap = 581 };
enum { ProgressWords = 1540, BarStep = 16, BarFill = 40, BarLight = 34, BarDark = 46 };

uint8_t Piece[InstallPiece];   // scratch: one step's bytes
char Shown[128];               // the progress text last shown
// The destination being written until its last byte is: a program's end in
// the middle of it (a box that answers a request to end, a fatal read
// error) takes it away, so no file is left part-written.
char Partial[SetupPathSize + 16];

void DestinationPath(char* out, size_t capacity, const char* name) {
    SetupJoin(out, int(capacity), Setup.installPath, name);
}

void CloseFiles() {
    if (Installer.source) FiClose(Installer.source);
    if (Installer.destination) FiClose(Installer.destination);
    Installer.source = Installer.destination = nullptr;
    Partial[0] = 0;
}

// The exit handler: a destination still part-written goes.
void RemovePartialCopy() {
    if (!Partial[0]) return;
    if (Installer.destination) FiClose(Installer.destination);
    Installer.destination = nullptr;
    FiDeleteFile(Partial);
    Partial[0] = 0;
}

// The copy stops at a file it cannot write (the installation is not
// complete). The player is told once the installation is put back as it was
// (InstallRun), so that a program ended at that box leaves nothing half done.
int CopyStops(const char* name) {
    std::snprintf(Installer.failedName, sizeof Installer.failedName, "%s", name);
    CloseFiles();
    Installer.copyOutcome = CopyFailed;
    return -1;
}

// A file that could not be written whole: the part written is deleted.
int FileNotWritten(const char* name) {
    CopyStops(name);
    char path[SetupPathSize + 16];
    DestinationPath(path, sizeof path, name);
    FiDeleteFile(path);
    return -1;
}

// The destination, written to its end, closed: true when its last bytes
// reached the disk and the close succeeded (it is whole then).
bool DestinationClosed() {
    FileHandle written = Installer.destination;
    Installer.destination = nullptr;
    if (written && FiCloseChecked(written) != 0) return false;
    Partial[0] = 0;
    return true;
}

// Opens the current pair; -1 when the copy ends here, else 0.
int OpenPair() {
    for (;;) {
        const InstallPair& pair = Installer.pairs[Installer.pair - 1];
        char path[SetupPathSize + 16];
        SetupJoin(path, sizeof path, Setup.sourceDirectory, pair.source);
        Installer.source = FiOpen(path, 1);
        if (Installer.source) break;
        const int answer = SetupBox("Vantrel file error",
                                    "An error occurred while trying to copy a file. Press OK to continue, or Cancel "
                                    "to stop copying files.",
                                    "OK\0Cancel\0");
        if (answer != 1) Installer.copyOutcome = CopyCancelled;
        if (answer != 1 || Installer.pair >= Installer.pairCount) return -1;
        Installer.pair++;
    }
    const InstallPair& pair = Installer.pairs[Installer.pair - 1];
    std::snprintf(Installer.currentName, sizeof Installer.currentName, "%s", pair.destination);
    const int32_t length = FiLength(Installer.source);
    Installer.bytesLeft = length > 0 ? uint32_t(length) : 0;
    char path[SetupPathSize + 16];
    DestinationPath(path, sizeof path, pair.destination);
    if (!Installer.exitHandlerSet) {
        ZibAtExit(RemovePartialCopy);
        Installer.exitHandlerSet = 1;
    }
    // The player's own file of a setup's name is moved aside, not written
    // over, until the attempt is over; one that cannot be moved stays as it
    // is, and the copy stops.
    if (pair.aside && !InstallFirstFileClear(Installer.pair - 1)) return CopyStops(pair.destination);
    Installer.destination = FiOpen(path, 2);
    if (!Installer.destination) return FileNotWritten(pair.destination);
    if (Installer.bytesLeft > 0) std::snprintf(Partial, sizeof Partial, "%s", path);
    return 0;
}

}  // namespace

int CopyStep() {
    if (Installer.pair > 0 && Installer.source && Installer.bytesLeft > 0) {
        const uint32_t want = Installer.bytesLeft < InstallPiece ? Installer.bytesLeft : uint32_t(InstallPiece);
        const uint32_t got = FiRead(Piece, want, Installer.source);
        const uint32_t put = got ? FiWrite(Piece, got, Installer.destination) : 0;
        if (got != want || put != got || std::ferror(Installer.destination))
            return FileNotWritten(Installer.currentName);
        Installer.bytesLeft -= got;
        if (Installer.bytesLeft == 0 && !DestinationClosed()) return FileNotWritten(Installer.currentName);
        return int(got);
    }
    if (Installer.pair > 0) {
        if (!DestinationClosed()) return FileNotWritten(Installer.currentName);
        CloseFiles();
        if (Installer.pair >= Installer.pairCount) return -1;
    }
    if (Installer.pairCount == 0) return -1;
    // A request to end stops the copy between two files: the file that was
    // in progress has been finished, the rest is left.
    if (PcTerminationRequested()) {
        Installer.copyOutcome = CopyStopped;
        return -1;
    }
    Installer.pair++;
    return OpenPair();
}

void ProgressOpen(uint32_t total) {
    Installer.total = total;
    Installer.copied = 0;
    Installer.pair = 0;
    Installer.copyOutcome = CopyDone;
    Installer.failedName[0] = 0;
    Shown[0] = 0;
    Installer.progressBitmap = RcLoadBMPResource(ProgressBitmap, nullptr);
    Surface* b = Installer.progressBitmap;
    if (!b) return;
    Rect r = {0, b->width - 1, 0, b->height - 1};
    Installer.progress = WnCreate(Installer.dialog, &r, WnDefaultProc, 0, ProgressWords);
    if (!Installer.progress || !Installer.progress->surface) {
        Installer.progress = nullptr;
        return;
    }
    DiBlit(Installer.progress->surface, 0, 0, b->width, b->height, b, 0, 0);
    WnCentre(Installer.progress);
    ProgressDraw(0);
    WnShow(Installer.progress, 1);
}

void ProgressDraw(int bytes) {
    if (bytes > 0) Installer.copied += uint32_t(bytes);
    if (Installer.copied > Installer.total) Installer.copied = Installer.total;
    Window* w = Installer.progress;
    Surface* b = Installer.progressBitmap;
    if (!w || !b) return;
    const Rect inner = {13, b->width - 1 - 14, 15, b->height - 1 - 14};
    const int width = inner.x2 - inner.x1 + 1;
    const int f = Installer.total == 0 || width <= 0
                      ? 0
                      : int(uint64_t(width) * (Installer.copied >> 4) / Installer.total);
    Surface* s = w->surface;
    DiBlit(s, 0, 0, b->width, b->height, b, 0, 0);
    const int bar = BarStep * f;
    if (bar > 0) {
        const int h = inner.y2 - inner.y1 + 1;
        GrFillRect(s, inner.x1, inner.y1, bar, h, BarFill);
        GrFillRect(s, inner.x1, inner.y1, bar, 1, BarLight);
        GrFillRect(s, inner.x1, inner.y1, 1, h, BarLight);
        GrFillRect(s, inner.x1, inner.y2, bar, 1, BarDark);
        GrFillRect(s, inner.x1 + bar - 1, inner.y1, 1, h, BarDark);
    }
    char text[128];
    std::snprintf(text, sizeof text, "Copying %s... %d%% Complete", Installer.currentName,
                  width > 0 ? 1600 * f / width : 0);
    if (std::strcmp(text, Shown) == 0) return;   // the bar moves in 16-pixel steps: nothing new to show
    std::snprintf(Shown, sizeof Shown, "%s", text);
    const uint32_t previous = FtSelectFont(SetupEntryFont);
    FtSetColours(SetupEntryFont, 0, 3, 0, BarLight, BarDark);
    const int tw = FtTextWidth(text), th = FtHeight(SetupEntryFont);
    FtDrawText(w, inner.x2 / 2 - tw / 2, inner.y2 / 2 - th / 2, nullptr, nullptr, text, FtPlainSpaces);
    if (previous) FtSelectFont(previous);
    Rect screen = {0, b->width - 1, 0, b->height - 1};
    WnToScreenRect(w, &screen);
    WnInvalidate(w, nullptr);
    WnRedrawRect(&screen);
    PcPump();   // the screen reaches the player's window while the copy runs
}

void ProgressClose() {
    if (Installer.progress) {
        WnShow(Installer.progress, 0);
        WnDestroy(Installer.progress);
    }
    Installer.progress = nullptr;
    if (Installer.progressBitmap) DiFreeSurface(Installer.progressBitmap);
    Installer.progressBitmap = nullptr;
}

// The module's records on the setup's reset list (setup/setup_reset.h): the
// copy's scratch, the progress text last shown (a setup run again in one
// process shows its first text too) and the part-written file's name.
namespace {

const PlatformStateRecord CopyRecords[] = {
    PLATFORM_RECORD(Piece),
    PLATFORM_RECORD(Shown),
    PLATFORM_RECORD(Partial),
};

}  // namespace

const PlatformModuleReset SetupCopyStateRecords = PLATFORM_MODULE(CopyRecords, "setup copy");
