// The DOS programs' entry checks: the launch guard that refuses a bare
// start under the shipped names, and the switches only the DOS build knows.
#pragma once

#include <cstdint>

// The UniVBE request: /BU sets it, /BV clears it; the display's start-up
// reads it (and counts it only when the INI file has a "BIOS" key).
extern int32_t UniVbeRequest;

// 1 when the program was started bare (no argument) under the name
// "VNTRLDOS.EXE" or "VNTRLINS.EXE" (compared case-sensitively after the
// last backslash): the notice that names the batch file is printed and the
// program is to end with exit code 0. Else 0.
int DosLaunchGuard(int argc, char** argv);
// Reads the DOS switches: '/' or '-', then 'B' or 'b', then 'U'/'u' (set
// the request) or 'V'/'v' (clear it); anything else is left alone.
void DosScanSwitches(int argc, char** argv);

// Prints "\n<title>\n<text>\n" to standard output (the text screen);
// returns the text's length. The text is cut at 1023 characters.
int DosNotice(const char* title, const char* format, ...) __attribute__((format(printf, 2, 3)));
