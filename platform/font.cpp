/*
 * Every font routine returns at once and ignores its arguments: loading reports -1, selection,
 * heights, widths and drawing report 0, and the colour setters change nothing. A caller therefore
 * sees no font loaded and text of zero width.
 */
#include "platform/font.h"

#include "platform/font_surface.h"

// Stubs while the font module is being written.
int FtInitialize() { return 0; }
int FtShutdown() { return 0; }
int FtLoadFont(uint32_t) { return -1; }
// A 0 result gives the caller no earlier font to select again.
uint32_t FtSelectFont(uint32_t) { return 0; }
int FtHeight(uint32_t) { return 0; }
void FtSetColours(uint32_t, int, int, ...) {}
int FtGetColours(uint32_t, int, uint8_t*) { return 0; }
void FtSetColourSlots(uint32_t, int, const uint8_t*) {}
int FtCharWidth(int) { return 0; }
int FtTextWidth(const char*) { return 0; }
int FtDrawChar(Window*, int, int32_t, int32_t, const Rect*, int) { return 0; }
int FtDrawText(Window*, int32_t, int32_t, const Rect*, Rect*, const char*, int) { return 0; }
void FtDrawWrappedText(Window*, const Rect*, const char*, uint32_t, int, int) {}
int FtDrawCharOn(Surface*, int, int32_t, int32_t, const Rect*, int) { return 0; }
int FtDrawTextOn(Surface*, int32_t, int32_t, const Rect*, Rect*, const char*, int) { return 0; }
void FtDrawWrappedTextOn(Surface*, const Rect*, const char*, uint32_t, int, int) {}
