// The DOS edge's error handling beside the shared calls of
// platform/app/sysbox.h: the critical-error handler and the child programs.
#pragma once

// Sets FileIoError on a disk error and fails the DOS call (no DOS prompt).
int CriticalErrorInstall();   // 0
int CriticalErrorRemove();    // -1, as the start-up table expects of it
int CriticalErrorSuspend();   // 0; does nothing
int CriticalErrorResume();    // 0; does nothing

// RunProgram cuts the command line into at most this many words, so that a
// null entry always ends the argument table.
enum { RunProgramWords = 9 };

// The fatal report on the text screen: "<title>\n<text>", the paragraph
// that asks the player to note it, and the screen held until a key, the
// window's close or a request to end (DosHoldTextScreen). The caller has
// given the text screen back and ends the program after it.
void DosShowFatalScreen(const char* title, const char* text);
// The prompt to press a key, and the text screen held until one (or the
// window's close, or a request to end).
void DosHoldForKey();
// The reports made with fatal = 0, which showed nothing when they came,
// shown the same way once a failed start has shut the platform down: 1
// when there were any (they are then forgotten), else 0.
int DosShowKeptReports();
