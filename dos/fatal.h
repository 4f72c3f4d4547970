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
