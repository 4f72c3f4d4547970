// Numbers in INI values. They are read as "%d" reads them (blanks skipped,
// an optional sign, decimal digits up to the first other character), but
// whole: a number that a signed 32-bit field cannot hold is reported as out
// of range instead of wrapping into another number.
#pragma once

#include <cstdint>

enum IniNumberRead {
    IniNoNumber = 0,         // no digits where the number should start
    IniNumberFits = 1,       // read; *value holds it
    IniNumberTooLarge = 2,   // digits above what a signed 32-bit field holds
    IniNumberTooSmall = 3,   // a negative number below it
};

// Reads one number at *text. When digits were found (fitting or not),
// *text moves past them.
int IniScanNumber(const char** text, int32_t* value);

// Ends the program with the layer's fatal box (its title, e.g. "HILEVEL
// ERROR SoIntialize") saying that the key's number is too large (too small
// for a negative one), quoting the number as the INI file holds it.
// `number` points at the number in the value.
void IniRefuseOutOfRange(const char* title, const char* key, const char* number);

// Ends the program with the layer's fatal box saying that the key's value is
// too small, quoting the value as the INI file holds it (cut when it is very
// long): a number that fits but is below what the program can run with.
void IniRefuseTooSmall(const char* title, const char* key, const char* value);

// IniScanNumber, with a number out of range refused (IniRefuseOutOfRange)
// under the layer's title and the key. Returns IniNoNumber or IniNumberFits.
int IniReadNumber(const char** text, int32_t* value, const char* title, const char* key);

// "WIDTHxHEIGHT" as "%dx%d" reads it, each number through IniScanNumber.
// True when both were read and fit; *text then stands after the height. A
// side out of a 32-bit field's range makes the size unreadable: the callers
// then keep their default size, as for any value they cannot read.
bool IniReadSize(const char** text, int32_t* width, int32_t* height);
