// QUAVR.EXE run as a program: our stand-in for the sound set-up. It chooses
// the PC's sound device as wave driver B, writes QUAVR.INI beside itself
// and says so on the text screen. Without QUAVR.INI the game is silent.
#pragma once

// Makes a spawn of QUAVR.EXE run the stand-in (after every PcReset).
void QvInstallSoundSetup();
// The stand-in itself: words[0] is its path. Its lines stay on the text
// screen for QvSoundSetupShownMs or until a key. 0, or 1 when QUAVR.INI
// cannot be written: the old QUAVR.INI, if any, is then kept whole (the new
// one is written beside it, then takes its name) and the screen says why.
int QvSoundSetupMain(int count, const char* const* words);
// QUAVR.INI's bytes choosing the sound device: no driver A, driver B and
// its one record.
void QvSoundSetupIni(unsigned char* out, unsigned bytes);
enum { QvSoundSetupIniBytes = 32 + 46, QvSoundSetupShownMs = 4000 };
