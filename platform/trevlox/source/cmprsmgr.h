// The compression layer: a file layer that reads block-compressed files as
// if they were plain. A file that begins with "COMP" is read through its
// block table, decoding only the blocks a read touches and keeping the last
// decoded block of each open file; any other file passes straight through to
// the layer below.
//
// Compressed file, every number a big-endian 32-bit word:
//   0   "COMP"                 16      block table, 16 bytes a block:
//   4   B, the block count                 offset (from "COMP"), packed size,
//   8   S, log2 of the block size          codec id, unused word
//   12  uncompressed size of the last block
// Every block but the last holds 2^S bytes (S at most 13).
#pragma once

#include <cstdint>

#include "platform/trevlox/source/cbresfm.h"

enum {
    CmpSignature = 0x434F4D50,   // "COMP"
    CmpFileCount = 100,
    CmpBufferSize = 8704,        // the largest packed block
    CmpMaxShift = 13,            // blocks of at most 8192 bytes
    CmpHeaderSize = 16,
    CmpTableEntrySize = 16,
};

struct CmpBlock {
    uint32_t offset;       // from the signature
    uint32_t packedSize;
    int32_t codecId;
};

struct CmpFile {
    int32_t inUse;
    int32_t compressed;    // 1: read through the block table; 0: passed through
    CbHandle lower;        // the handle of the layer below
    int32_t position;      // uncompressed position
    uint32_t size;         // uncompressed size
    uint32_t blockCount;
    uint32_t blockSize;
    uint32_t blockShift;
    uint32_t lastBlockSize;
    CmpBlock* blockTable;
    int32_t cachedBlock;   // -1: none
    uint8_t* cache;
    int32_t base;          // position of the signature in the layer below
};

extern FileLayer CompressionLayer;
extern CmpFile* fileList;
extern int32_t numFileListEntries;
extern int32_t cmpInitialized;
extern uint8_t* readBuffer;
extern uint8_t* decompressBuffer;

int32_t CmpInitialize();
void CmpTerminate();
CbHandle CmpOpen(const char* name, const char* mode);
int32_t CmpClose(CbHandle handle);
uint32_t CmpRead(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle);
uint32_t CmpReadNotify(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle,
                       CbReadCallback callback);
int32_t CmpSeek(CbHandle handle, int32_t offset, int32_t origin);
int32_t CmpTell(CbHandle handle);
int32_t CmpGetPos(CbHandle handle, int32_t* position);

// The open-file record of a handle this layer gave, or null.
CmpFile* CmpRecord(CbHandle handle);
