// The video BIOS (int 10h) and the screen in the host window: text mode
// 03h (80 x 25 cells at B8000h), VGA mode 13h (320 x 200 at A0000h) and the
// VESA modes (vbe.cpp). The window shows video memory through the DAC,
// scaled by the host; text cells are drawn with the generated 8 x 16 font.
#include <cstdio>
#include <cstring>

#include "dospc/pc_internal.h"
#include "dospc/pc_layouts.h"
#include "dospc/text_font.h"
#include "dospc/video_state.h"
#include "host/common/text_wrap.h"
#include "host/host.h"

namespace {

PcVideo g;
uint8_t gVram[PcVramBytesTotal];

// The sixteen colours of the text mode, 6-bit.
const uint8_t kTextColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};
const int kColumns = 80, kRows = 25, kCellWidth = 8, kCellHeight = 16;

void EnsureWindow() {
    if (g.window && g.windowWidth == g.width && g.windowHeight == g.height) return;
    HostWindowSpec spec = {};
    spec.clientWidth = spec.outerWidth = g.width;
    spec.clientHeight = spec.outerHeight = g.height;
    spec.style = HostWindowPopup;
    spec.title = "Vantrel";
    const int window = HostCreateWindow(&spec);
    if (!window) return;
    HostShowWindow(window, HostShowNormal);
    if (g.window) HostDestroyWindow(g.window);
    g.window = window;
    g.compareAll = true;   // the new window shows nothing yet
    g.windowWidth = g.width;
    g.windowHeight = g.height;
}

// The text screen drawn as pixels, one byte a pixel, `pitch` bytes a row.
void DrawText(uint8_t* screen, int pitch) {
    for (int row = 0; row < kRows; row++) {
        for (int column = 0; column < kColumns; column++) {
            const uint32_t cell = PcTextBuffer + uint32_t(row * kColumns + column) * 2;
            const uint8_t ch = PcPeek16(cell) & 0xFF, attribute = PcPeek16(cell) >> 8;
            // Characters outside printable ASCII show as blanks.
            const bool printable = ch >= PcTextFontFirst && ch < PcTextFontFirst + PcTextFontCount;
            for (int y = 0; y < kCellHeight; y++) {
                const uint8_t bits = printable ? PcTextFont[ch - PcTextFontFirst][y] : 0;
                uint8_t* line = screen + (row * kCellHeight + y) * pitch + column * kCellWidth;
                for (int x = 0; x < kCellWidth; x++) line[x] = bits & (0x80 >> x) ? attribute & 0x0F : attribute >> 4;
            }
        }
    }
}

// Off the PC's reset table: the text screen's pixels, drawn afresh for each
// show (nothing is kept in it from one show to the next).
uint8_t TextPixels[kRows * kCellHeight * kColumns * kCellWidth];

// What a show changed in the host window's pixels, inclusive.
struct Changed {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};

// The first and the last byte where a and b differ (n > 0, and they do
// differ): whole blocks compared first, then the bytes of the block.
const uint32_t kScanBlock = 64;

uint32_t FirstDifference(const uint8_t* a, const uint8_t* b, uint32_t n) {
    uint32_t at = 0;
    while (at + kScanBlock <= n && std::memcmp(a + at, b + at, kScanBlock) == 0) at += kScanBlock;
    while (a[at] == b[at]) at++;
    return at;
}

uint32_t LastDifference(const uint8_t* a, const uint8_t* b, uint32_t n) {
    uint32_t end = n;
    while (end >= kScanBlock && std::memcmp(a + end - kScanBlock, b + end - kScanBlock, kScanBlock) == 0)
        end -= kScanBlock;
    uint32_t at = end - 1;
    while (a[at] == b[at]) at--;
    return at;
}

// One row of the picture into the host window's row, only where they
// differ; the changed columns join `changed`.
void UpdateRow(uint8_t* out, const uint8_t* in, int width, int y, Changed* changed) {
    if (std::memcmp(out, in, size_t(width)) == 0) return;
    const int first = int(FirstDifference(out, in, uint32_t(width)));
    const int last = int(LastDifference(out, in, uint32_t(width)));
    std::memcpy(out + first, in + first, size_t(last - first + 1));
    if (changed->x2 < changed->x1) {
        *changed = Changed{first, y, last, y};
        return;
    }
    if (first < changed->x1) changed->x1 = first;
    if (last > changed->x2) changed->x2 = last;
    changed->y2 = y;
}

void Scroll() {
    uint8_t* text = PcPointer(PcTextBuffer, kColumns * kRows * 2);
    std::memmove(text, text + kColumns * 2, kColumns * (kRows - 1) * 2);
    for (int column = 0; column < kColumns; column++)
        PcPoke16(PcTextBuffer + uint32_t((kRows - 1) * kColumns + column) * 2, 0x0720);
}

}  // namespace

PcVideo& PcVideoState() { return g; }
// Whoever takes video memory this way may write anywhere in it.
uint8_t* PcVramBytes() {
    g.compareAll = true;
    return gVram;
}
const uint8_t* PcVram() { return gVram; }
uint32_t PcVramSize() { return PcVramBytesTotal; }
const uint8_t* PcDac() { return g.dac; }
int PcVideoMode() { return g.mode; }
void PcSetStdoutCopy(int on) { g.stdoutCopy = on != 0; }
uint32_t PcWindowCloseRequests() { return g.closeRequests; }

void PcVideoReset() {
    g = PcVideo{};   // a window of the host made before the reset is the host's to close
    std::memset(gVram, 0, sizeof gVram);
    PcVbeReset();
    PcSetTextMode(true);
}

void PcSetTextMode(bool clear) {
    g.mode = 3;
    g.graphics = false;
    g.split = false;
    g.width = kColumns * kCellWidth;
    g.height = kRows * kCellHeight;
    std::memcpy(g.dac, kTextColours, sizeof kTextColours);
    g.dacDirty = true;
    if (clear) {
        for (int i = 0; i < kColumns * kRows; i++) PcPoke16(PcTextBuffer + uint32_t(i) * 2, 0x0720);
        g.row = g.column = 0;
    }
}

void PcSetGraphicsMode(int mode, int width, int height, int pitch, bool split, uint32_t granularity,
                       bool clear) {
    g.mode = mode;
    g.graphics = true;
    g.width = width;
    g.height = height;
    g.pitch = pitch;
    g.split = split;
    g.granularity = granularity;
    g.offsetA = g.offsetB = 0;
    g.compareAll = true;
    if (clear) std::memset(gVram, 0, sizeof gVram);
    std::memcpy(PcPointer(PcWindowA, PcWindowBytes), gVram, PcWindowBytes);
    std::memcpy(PcPointer(PcWindowB, PcWindowBytes), gVram, PcWindowBytes);
}

void PcVramWriteBack(uint32_t offset, const uint8_t* bytes, uint32_t count) {
    uint8_t* vram = gVram + offset;
    if (count == 0 || std::memcmp(vram, bytes, count) == 0) return;
    const uint32_t first = FirstDifference(vram, bytes, count), last = LastDifference(vram, bytes, count);
    std::memcpy(vram + first, bytes + first, last - first + 1);
    if (g.changedTo <= g.changedFrom) {
        g.changedFrom = offset + first;
        g.changedTo = offset + last + 1;
        return;
    }
    if (offset + first < g.changedFrom) g.changedFrom = offset + first;
    if (offset + last + 1 > g.changedTo) g.changedTo = offset + last + 1;
}

// The screen as the monitor shows it. The host window keeps the picture
// shown last, so only the rows of video memory written since are compared
// with it, and only what differs is copied and presented (all of it when
// the DAC changed, or when the host asks for the whole window).
void PcShowScreen(bool whole) {
    EnsureWindow();
    int pitch = 0;
    uint8_t* screen = HostScreenPixels(&pitch);
    if (!screen || g.windowWidth != g.width) return;
    Changed changed;
    if (g.graphics) {
        PcVbeFlushWindows();
        // The rows that hold memory written since the last show (all of
        // them when the whole screen is to be compared).
        int top = 0, bottom = g.height - 1;
        if (!g.compareAll && !whole) {
            const uint32_t pitch = uint32_t(g.pitch > 0 ? g.pitch : 1);
            top = g.changedTo > g.changedFrom ? int(g.changedFrom / pitch) : g.height;
            bottom = g.changedTo > g.changedFrom ? int((g.changedTo - 1) / pitch) : -1;
        }
        for (int y = top < 0 ? 0 : top; y <= bottom && y < g.height; y++) {
            const uint64_t from = uint64_t(y) * uint32_t(g.pitch);
            if (from + uint32_t(g.width) > PcVramBytesTotal) break;
            UpdateRow(screen + y * pitch, gVram + from, g.width, y, &changed);
        }
    } else {
        const int width = kColumns * kCellWidth;
        DrawText(TextPixels, width);
        for (int y = 0; y < kRows * kCellHeight && y < g.height; y++)
            UpdateRow(screen + y * pitch, TextPixels + y * width, width, y, &changed);
    }
    g.changedFrom = g.changedTo = 0;
    g.compareAll = false;
    if (g.dacDirty) {
        HostRgb colours[256];
        for (int i = 0; i < 256; i++) {
            const uint8_t* c = g.dac + i * 3;
            colours[i] = {uint8_t(c[0] << 2 | c[0] >> 4), uint8_t(c[1] << 2 | c[1] >> 4),
                          uint8_t(c[2] << 2 | c[2] >> 4)};
        }
        HostSetPalette(0, 256, colours);
        g.dacDirty = false;
        whole = true;
    }
    if (whole) HostPresent(0, 0, g.width - 1, g.height - 1);
    else if (changed.x1 <= changed.x2) HostPresent(changed.x1, changed.y1, changed.x2, changed.y2);
}

void PcTeletype(char ch) {
    if (g.graphics) return;
    if (ch == '\r') {
        g.column = 0;
    } else if (ch == '\n') {
        g.row++;
    } else if (ch == '\b') {
        if (g.column > 0) g.column--;
    } else if (ch != '\a') {
        PcPoke16(PcTextBuffer + uint32_t(g.row * kColumns + g.column) * 2, uint16_t(0x0700 | uint8_t(ch)));
        if (++g.column == kColumns) {
            g.column = 0;
            g.row++;
        }
    }
    if (g.row == kRows) {
        Scroll();
        g.row = kRows - 1;
    }
}

namespace {

// The run-time writes standard output in text mode: "\n" is CR LF.
void TeletypeText(const char* text, int length) {
    for (int i = 0; i < length; i++) {
        if (text[i] == '\n') PcTeletype('\r');
        PcTeletype(text[i]);
    }
}

void CopyToStdout(const char* text) {
    if (!g.stdoutCopy) return;
    std::fputs(text, stdout);
    std::fflush(stdout);
}

}  // namespace

void PcPrint(const char* text) {
    TeletypeText(text, int(std::strlen(text)));
    CopyToStdout(text);
}

void PcPrintWrapped(const char* text) {
    if (!text) return;
    for (const char* p = text; *p;) {
        const int room = kColumns - g.column;
        const HostTextLine line = HostWrapLine(p, room);
        if (line.broken == HostLineInWord && g.column > 0) {
            TeletypeText("\n", 1);   // the word starts the next row
            continue;
        }
        TeletypeText(p, line.length);
        int shown = 0;
        for (int i = 0; i < line.length; i++) shown += p[i] != '\r';
        // A line that filled the rest of its row has taken the cursor to the
        // next row already: its end adds no empty row.
        const bool ends = line.broken != HostLineEnd || p[line.next - 1] == '\n';
        if (ends && shown != room) TeletypeText("\n", 1);
        p += line.next;
    }
    CopyToStdout(text);
}

void PcTextRow(int row, char out[81]) {
    out[0] = 0;
    if (row < 0 || row >= kRows) return;
    for (int column = 0; column < kColumns; column++)
        out[column] = char(PcPeek16(PcTextBuffer + uint32_t(row * kColumns + column) * 2) & 0xFF);
    out[kColumns] = 0;
}

int PcVideoBios(PcRegs* regs, bool real) {
    const int service = (regs->eax >> 8) & 0xFF;
    const uint8_t al = regs->eax & 0xFF;
    switch (service) {
    case 0x00: {   // set mode; bit 7 keeps the memory
        const int mode = al & 0x7F;
        const bool clear = !(al & 0x80);
        if (mode == 0x13) PcSetGraphicsMode(0x13, 320, 200, 320, false, 0x10000, clear);
        else if (mode == 0x03 || mode == 0x02) PcSetTextMode(clear);
        return 0;
    }
    case 0x02:     // cursor position
        g.row = ((regs->edx >> 8) & 0xFF) % kRows;
        g.column = (regs->edx & 0xFF) % kColumns;
        return 0;
    case 0x03:
        regs->edx = (regs->edx & 0xFFFF0000u) | uint32_t(g.row << 8 | g.column);
        return 0;
    case 0x0E:     // teletype
        PcTeletype(char(al));
        return 0;
    case 0x0F:     // current mode, columns, page
        regs->eax = (regs->eax & 0xFFFF0000u) | uint32_t((g.mode == 0x13 ? 40 : 80) << 8) |
                    uint32_t(g.mode & 0xFF);
        regs->ebx &= 0xFFFF00FFu;
        return 0;
    case 0x4F:
        return PcVbe(regs, real);
    }
    return 0;
}

uint8_t PcVgaIn(uint16_t port) {
    switch (port) {
    case 0x3C8: return uint8_t(g.writeIndex);
    case 0x3C9: {
        const uint8_t v = g.dac[g.readIndex * 3 + g.readComponent];
        if (++g.readComponent == 3) {
            g.readComponent = 0;
            g.readIndex = (g.readIndex + 1) & 0xFF;
        }
        return v;
    }
    case 0x3DA: {
        // The beam: two reads of every eight fall in the vertical retrace
        // (bit 3, with bit 0, display disabled), so a wait for either edge ends.
        const bool retrace = g.statusReads++ % 8 >= 6;
        return retrace ? 0x09 : 0x00;
    }
    }
    return 0xFF;
}

void PcVgaOut(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x3C7:
        g.readIndex = value;
        g.readComponent = 0;
        break;
    case 0x3C8:
        g.writeIndex = value;
        g.writeComponent = 0;
        break;
    case 0x3C9:
        g.dac[g.writeIndex * 3 + g.writeComponent] = value & 0x3F;
        g.dacDirty = true;
        if (++g.writeComponent == 3) {
            g.writeComponent = 0;
            g.writeIndex = (g.writeIndex + 1) & 0xFF;
        }
        break;
    }
}

// The video's records on the PC's table (its reset puts the VBE's modes too).
namespace {

const PcStateRecord VideoRecords[] = {
    PC_RECORD(g),
    PC_RECORD(gVram),
};

}  // namespace

const PcPartReset PcVideoPart = PC_PART("video", [](uint32_t) { PcVideoReset(); }, VideoRecords, 0);
