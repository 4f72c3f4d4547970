// The support libraries as both DOS programs set them up at their start.
#pragma once

#include <cstddef>

// The program's start, before any platform module: the DOS support routines
// afresh with no output table (every trace and error text is silent), their
// memory from the platform heap, the bundle and compression library in its
// DOS form (100 codec slots, bundle directories searched when the bundling
// layer is pushed, its traces) taking its memory and sending its texts
// through the support routines, and the library's exit handler registered.
void DosConfigureSupportLibrary();

// The library's exit handler: ends the file layers still pushed (their
// modules' shutdown entries) and stops a running profiler.
void DosLibraryExitHandler();

// Ends the file layers still pushed (a second call finds none): the platform's
// stop calls it before the heap holding their records ends.
void DosEndSupportLibraryLayers();

// The support routines' memory hooks: the platform heap for both.
void* DosHeapAllocate(size_t size);
void DosHeapRelease(void* block);
