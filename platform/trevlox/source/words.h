// Word reading and writing for the library's file formats: 8-, 16-, 24- and
// 32-bit words in either byte order, read from a C stream, from the layer
// below the current one or from the top of the layer stack, and written to a
// C stream; block copies into a C stream; byte swaps.
//
// Every reader returns 1 and stores the word, or 0 (storing 0) when the
// source ends first. Writers return 1 when every byte was written.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/trevlox/source/cbresfm.h"

// The source a word is read from.
enum WordSource { WordFromStream, WordFromNextLayer, WordFromTopLayer };

int32_t WordRead8(int source, intptr_t handle, uint32_t* value);
int32_t WordRead16LE(int source, intptr_t handle, uint32_t* value);
int32_t WordRead16BE(int source, intptr_t handle, uint32_t* value);
int32_t WordRead24LE(int source, intptr_t handle, uint32_t* value);
int32_t WordRead32LE(int source, intptr_t handle, uint32_t* value);
int32_t WordRead32BE(int source, intptr_t handle, uint32_t* value);

// The same readers for a C stream.
inline int32_t FRead8(FILE* f, uint32_t* v) { return WordRead8(WordFromStream, reinterpret_cast<intptr_t>(f), v); }
inline int32_t FRead16LE(FILE* f, uint32_t* v) { return WordRead16LE(WordFromStream, reinterpret_cast<intptr_t>(f), v); }
inline int32_t FRead16BE(FILE* f, uint32_t* v) { return WordRead16BE(WordFromStream, reinterpret_cast<intptr_t>(f), v); }
inline int32_t FRead24LE(FILE* f, uint32_t* v) { return WordRead24LE(WordFromStream, reinterpret_cast<intptr_t>(f), v); }
inline int32_t FRead32LE(FILE* f, uint32_t* v) { return WordRead32LE(WordFromStream, reinterpret_cast<intptr_t>(f), v); }
inline int32_t FRead32BE(FILE* f, uint32_t* v) { return WordRead32BE(WordFromStream, reinterpret_cast<intptr_t>(f), v); }

int32_t FWrite8(FILE* file, uint32_t value);
int32_t FWrite16LE(FILE* file, uint32_t value);
int32_t FWrite16BE(FILE* file, uint32_t value);
int32_t FWrite24LE(FILE* file, uint32_t value);
int32_t FWrite32LE(FILE* file, uint32_t value);
int32_t FWrite32BE(FILE* file, uint32_t value);

// Copies size bytes from the source into the stream in pieces of at most
// 30000 bytes; returns the bytes copied.
enum { WordCopyPiece = 30000 };
uint32_t WordCopyToStream(FILE* destination, int source, intptr_t handle, uint32_t size);

uint16_t Swap16(uint16_t value);
uint32_t Swap32(uint32_t value);
