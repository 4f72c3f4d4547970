// Compiled into every program of the sanitizer build that runs on the SDL
// host (the real programs, their tests and tools).
//
// A sanitizer's report ends the program with status 86, which no program of
// ours gives: a test that expects a program's own failure (status 1, a
// failed start's box) never takes a report for it.
//
// The leak checker is told which system libraries keep blocks to the end of
// the process by design, each named by its file, never a routine or file of
// ours: a block our code allocates and loses is still reported.
//   libdbus-1: the buffer of the session-bus connection that SDL's start
//   opens, which the library keeps for the process.
extern "C" const char* __asan_default_options() { return "exitcode=86"; }
extern "C" const char* __ubsan_default_options() { return "exitcode=86"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
