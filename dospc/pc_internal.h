// What the machine's parts share among themselves.
#pragma once

#include <cstddef>

#include <cstdint>

#include "dospc/pc.h"
#include "dospc/pc_control.h"

// Linear addresses of the fixed places of the low megabyte.
const uint32_t PcBiosData = 0x400;
const uint32_t PcBiosTickCount = 0x46C;
const uint32_t PcDosArenaStart = 0x10000;   // DOS memory: 10000h..9FFFFh
const uint32_t PcDosArenaEnd = 0xA0000;
const uint32_t PcWindowA = 0xA0000;
const uint32_t PcWindowB = 0xB0000;
const uint32_t PcTextBuffer = 0xB8000;
const uint32_t PcRomTables = 0xC0000;
const uint32_t PcExtendedStart = 0x100000;

// A first-fit allocator over a range, in 16-byte units (DOS paragraphs and
// extended memory alike). Up to 1024 blocks.
struct PcArena {
    struct Block {
        uint32_t start, units;
        bool used;
    };
    Block blocks[1024];
    int count;
};
void PcArenaInit(PcArena* arena, uint32_t startUnit, uint32_t units);
uint32_t PcArenaAlloc(PcArena* arena, uint32_t units);   // start unit, or 0
int PcArenaFree(PcArena* arena, uint32_t startUnit);     // 0 / -1
uint32_t PcArenaLargest(const PcArena* arena);

// The PC's parts as one table (PcParts, machine.cpp), each part's entry in
// its own file beside its records: PcReset runs every part's reset in the
// table's order, and the reset test scribbles over the records the table
// names. A part that `holds` what its reset gives back first (the memory's
// block, open files and searches, the sound device's queue, the programs'
// names and folder) has its records read by the reset, so the test does not
// scribble them. Each reset puts its records at power-on, not at a fresh
// process's zeros (the vectors, the masks, the clock chip's registers).
struct PcStateRecord {
    void* state;
    size_t size;
    const char* record;   // its name in its file
};
struct PcPartReset {
    const char* part;
    void (*reset)(uint32_t bytes);   // bytes: the memory's size asked of PcReset
    const PcStateRecord* records;
    int count;
    const char* file;
    int holds;
};
#define PC_RECORD(record) {&record, sizeof record, #record}
#define PC_PART(name, reset, records, holds) {name, reset, records, int(sizeof records / sizeof records[0]), __FILE__, holds}
extern const PcPartReset* const PcParts[];
extern const int PcPartCount;
extern const PcPartReset PcMachinePart, PcMemoryPart, PcInterruptsPart, PcTimersPart, PcKeyboardPart, PcMousePart,
    PcVideoPart, PcVbePart, PcDpmiPart, PcDosPart, PcFilesPart, PcSoundPart, PcSpawnPart;

// Resets of each part (PcReset runs them from the table, in order).
void PcMemoryReset(uint32_t bytes);
void PcInterruptsReset();
void PcTimersReset();
void PcKeyboardReset();
void PcMouseReset();
void PcVideoReset();
void PcDpmiReset();
void PcDosReset();
void PcFilesReset();
void PcSoundReset();
void PcSpawnReset();

// Interrupt controller and delivery.
void PcRaiseIrq(int irq);
int PcIrqBusy(int irq);      // requested or in service
int PcCanDeliver();          // interrupts on and no handler running
void PcDeliver();            // every deliverable pending interrupt, in priority order
uint32_t PcGetVector(int vector);              // code address
void PcSetVector(int vector, uint32_t code);
void PcPicOut(uint16_t port, uint8_t value);
uint8_t PcPicIn(uint16_t port);
uint16_t PcRealVector(int vector, uint16_t* segment);   // offset; from the table at 0

// Timers: PIT channel 0 and the clock chip.
void PcCatchUp();
void PcPitOut(uint16_t port, uint8_t value);
uint8_t PcPitIn(uint16_t port);
void PcRtcOut(uint16_t port, uint8_t value);
uint8_t PcRtcIn(uint16_t port);

// Devices fed from the host's input; each raises its IRQ when it is free.
void PcHostKey(int down, int vk);
void PcKeyboardRefill();
uint8_t PcKeyboardData();
int PcBiosKeyboard(PcRegs* regs);   // int 16h
void PcHostMouse(int type, int button, int x, int y);
void PcMouseRefill();
int PcMouseDriver(PcRegs* regs, bool real);   // int 33h
void PcTakeHostInput(bool waiting);

// Video.
int PcVideoBios(PcRegs* regs, bool real);   // int 10h
int PcVbe(PcRegs* regs, bool real);         // AH = 4Fh
void PcVbeFlushWindows();
void PcVbeReset();
// The screen into the host window: what changed since the last show, or
// the whole of it.
void PcShowScreen(bool whole = false);
uint8_t PcVgaIn(uint16_t port);
void PcVgaOut(uint16_t port, uint8_t value);
void PcTextClear();
void PcTeletype(char ch);
uint8_t* PcVramBytes();
const PcVbeMode* PcCurrentVbeMode();   // null in 03h and 13h

// DOS and the extender.
int PcDpmi(PcRegs* regs);
int PcDos(PcRegs* regs, bool real);
int PcDosFiles(PcRegs* regs, bool real);   // -1: not a file service
uint32_t PcRegsAddress(const PcRegs* regs, uint16_t segment, uint32_t offset, bool real);
void PcSetError(PcRegs* regs, uint16_t code);
void PcClearCarry(PcRegs* regs);
int PcIsMapped(uint32_t linear, uint32_t size);   // space, data alias or code area
int PcCurrentDrive();               // 1 = A
int PcDriveExists(int drive);       // 1 = A
