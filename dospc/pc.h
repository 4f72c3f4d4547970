// The simulated PC under the DOS build: the machine that the DOS platform
// edge calls for what a DOS program asks of its hardware, its BIOS, its
// mouse driver, DOS and the DOS extender. It simulates the calls, not a
// processor: a program of ours calls PcInt for a software interrupt, PcIn
// and PcOut for port I/O, and installs plain functions as interrupt
// handlers, which the machine runs when their interrupt is delivered.
//
// What a person sees, hears and touches comes from the host layer: the
// screen is shown in the host's window, the host's keys become scan codes,
// its mouse moves become mickeys, its clock drives the timers and its drive
// mapping holds the files.
//
// Interrupts are delivered only at defined points: port I/O, PcService,
// PcPump, PcSleep and the timers' catch-up there. No host thread touches
// the machine, so a run on the headless host's virtual clock is
// deterministic. Timer ticks that came due since the last delivery point
// are all delivered there, one after another, so a wait on the clock never
// stalls and no tick is lost while interrupts may be taken.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------- registers

// The registers of a software interrupt. In protected mode an address is a
// flat 32-bit linear address in the register that names it (EDX of DS:EDX);
// in a real-mode interrupt (DPMI 0300h) it is segment x 16 + 16-bit offset.
struct PcRegs {
    uint32_t eax, ebx, ecx, edx, esi, edi, ebp;
    uint16_t ds, es, fs, gs;
    uint16_t flags;
};
enum PcFlag : uint16_t { PcCarry = 0x0001, PcZero = 0x0040 };

// Code of the program that the machine calls: interrupt handlers (regs is
// a scratch block they may ignore), the mouse driver's event routine (regs
// carries the event, see int 33h service 14h) and the previous handler a
// program chains to. Code is known to the machine by a 32-bit address in
// its code area (PcCodeAddress), which vectors and locks carry.
typedef void (*PcCode)(PcRegs* regs);

// ---------------------------------------------------------------- machine

// Puts the whole machine back to its start with a linear space of `bytes`
// (0: 32 MB): memory cleared, BIOS vectors, PIC (IRQ 8 masked), PIT at the
// BIOS rate, clock chip, text mode 03h, mouse driver present, nothing locked,
// no exit hook, no hard-error handler. The host's clock at this call is the
// machine's time 0.
void PcReset(uint32_t bytes = 0);

// ---------------------------------------------------------------- memory
//
// One 32-bit linear space: the low 1 MB (interrupt vectors at 0, BIOS data
// at 400h, DOS memory from 10000h to 9FFFFh, the video windows at A0000h
// and B0000h, the text buffer at B8000h, ROM tables from C0000h) and the
// extended memory above it, all one block of host memory: linear address =
// host pointer - base. Program data outside the block (static tables) and
// code get addresses of their own in alias areas, so that locks, vectors
// and fix-ups carry 32-bit addresses that map back to host memory.

const uint32_t PcNoAddress = 0xFFFFFFFFu;
uint32_t PcSpaceSize();
// Host memory of linear [address, address + size), or null when any of it
// is not mapped (outside the space and every data alias).
uint8_t* PcPointer(uint32_t linear, uint32_t size);
// The linear address of host memory in the space or a data alias, else
// PcNoAddress.
uint32_t PcLinear(const void* host);
// Gives program data outside the space a linear address (the same one
// again for the same range); PcNoAddress when the alias table is full.
uint32_t PcDataAddress(const void* host, uint32_t size);
// The code address of a routine (the same one again for the same routine);
// each routine spans 4096 bytes of the code area. PcNoAddress when full.
uint32_t PcCodeAddress(PcCode code);
// The routine at a code address, or null.
PcCode PcCodeAt(uint32_t linear);

// Extended memory above 1 MB, handed out first-fit in 16-byte units (the
// run-time's memory; the platform heap's block comes from here).
uint32_t PcExtendedAlloc(uint32_t bytes);   // linear address, or 0
int PcExtendedFree(uint32_t linear);        // 0, or -1 for no such block

// ---------------------------------------------------------------- CPU

void PcCli();
void PcSti();   // also a delivery point
int PcInterruptsEnabled();

// Port I/O (a delivery point). The ports: 20h/21h, A0h/A1h (PIC), 40h/43h
// (PIT channel 0), 60h (keyboard), 70h/71h (clock chip), 3C7h/3C8h/3C9h
// (DAC), 3DAh (status). Others read FFh and ignore writes.
uint8_t PcIn(uint16_t port);
void PcOut(uint16_t port, uint8_t value);

// A software interrupt issued in protected mode: 10h (video BIOS and VBE),
// 16h (BIOS keyboard), 21h (DOS through the extender), 31h (DPMI), 33h
// (mouse driver). Returns 0, or -1 for an interrupt the machine does not
// serve (the registers are then untouched). Int 16h service 00h waits for
// a key as the BIOS does, sleeping on the host's clock until one arrives or
// the host is asked to end.
int PcInt(int number, PcRegs* regs);

// Runs the routine at a code address as an interrupt handler (interrupts
// off while it runs): how a handler chains to the previous one.
void PcChain(uint32_t codeAddress);

// Delivery points: PcService catches the timers up with the host's clock,
// takes the host's input and delivers what is pending; PcPump, the
// program's frame, asks for input as a program waiting for its user does
// (the headless host's idle hook runs on an empty queue) and also shows
// the screen in the host window; PcSleep gives the host ms milliseconds
// first (the headless host's clock advances by ms).
void PcService();
void PcPump();
void PcSleep(uint32_t ms);
// 1 once the system asked the program to end (the host's termination
// request): the machine's power switch, as the program sees it.
int PcTerminationRequested();
// From this call on the system's requests to end (SIGTERM, SIGINT) are
// recorded for PcTerminationRequested instead of ending the process.
void PcCatchTermination();
// From this call on a write past the process's file-size limit fails (the
// PC's disk services report it as a full disk) instead of ending the
// process (HostFailWritesPastSizeLimit).
void PcFailWritesPastSizeLimit();
// Presses of the host window's close button since the reset (a PC has no
// such button: a program that waits for its user may take one as an answer).
uint32_t PcWindowCloseRequests();

// The BIOS tick count (0040:006Ch), which the start-up int 8 handler keeps.
uint32_t PcBiosTicks();

// ---------------------------------------------------------------- text

// Writes text to the screen as DOS writes standard output: into the 80 x 25
// text buffer while the text mode is set, and always copied to the host's
// standard output, so fatal screens, notices and child programs are seen.
void PcPrint(const char* text);
// PcPrint with the text's lines broken to the screen's 80 columns at spaces
// (a path at its backslashes, a word longer than a row only where it must),
// as the game's message boxes break theirs; a word that does not fit the
// rest of the cursor's row starts the next row. The copy on the host's
// standard output is the text as it was given.
void PcPrintWrapped(const char* text);

// ---------------------------------------------------------------- run-time

// The hard-error hook: the handler DOS calls through int 24h when a disk
// call meets a device error. deviceError = (operation bits << 8) | drive
// (0 = A), operation bit 0 set for a write; errorCode: 0 write-protected,
// 2 drive not ready, 0Ch general failure. Answers: 0 ignore, 1 retry,
// 2 abort (the program ends), 3 fail (the DOS call returns error 53h).
typedef int (*PcHardErrorFn)(uint32_t deviceError, uint32_t errorCode, uint32_t deviceHeader);
void PcSetHardErrorHandler(PcHardErrorFn handler);   // null: DOS's own (fails)

// Starts a program of this system by name (words[0], a drive-letter path;
// ".EXE", ".COM" or ".BAT" may stand for the program's own file without an
// extension) with at most 9 words and waits until it ends. Returns its exit
// status, or -1 when it could not be started.
int PcSpawnWait(const char* const* words);
// A program of this system that runs in the machine itself instead of as a
// host program: a spawn of a file with that name (any directory, letters
// in any case) calls `program` with the words and takes its result as the
// exit status. At most 8; null removes the name; PcReset forgets them all.
typedef int (*PcProgramFn)(int count, const char* const* words);
int PcInstallProgram(const char* name, PcProgramFn program);   // 0 / -1

// The run-time's exit hook: runs once when the program ends through PcExit
// (or DOS service 4Ch). Returns the previous hook.
typedef void (*PcExitFn)();
PcExitFn PcSetExitHook(PcExitFn hook);
[[noreturn]] void PcExit(int status);

// The video kit's UniVBE driver, a stand-in: install makes the VESA BIOS
// answer and returns the result set with PcSetUniVbeResult (0 at reset);
// a result above 4 leaves the BIOS as it was. Uninstall takes it away
// again when the card has no VESA BIOS of its own.
int PcUniVbeInstall(const char* driverDirectory, int flags, int reserved);
void PcUniVbeUninstall();

// ---------------------------------------------------------------- sound

// The sound device: blocks of 8- or 16-bit samples, mono or stereo, taken
// from the PC's memory when queued (DMA-style) and played in order through
// the host's audio device, or into a silent sink when the host has none.
// Caps: the format the device plays best (the host's, else 2 x 16 bits).
void PcSoundCaps(int* channels, int* bits);
int PcSoundOpen(int rate, int channels, int bits);   // 0, or -1 (open, bad format)
// Copies whole frames at `linear` into the device's queue (at most 32
// blocks waiting): 0, or -1.
int PcSoundQueue(uint32_t linear, uint32_t bytes);
uint32_t PcSoundDone();   // blocks played to their end since the open
void PcSoundClose();      // stops at once; queued blocks are dropped
int PcSoundIsOpen();
