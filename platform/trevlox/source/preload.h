// The preload directory: compressed files whose block geometry and packed
// block sizes are known in advance, so that the compression layer opens them
// without reading their header and block table. The desktop program never
// adds entries; the DOS build fills it with PreloadFile.
//
// Map word: bits 0-12 the packed size - 1 (1 to 8192 bytes), bits 13-14 the
// codec code; with the entry's class it names the codec:
//   class 0: 0 1 2 3    class 1: 0 4 5 6    class 2: 0 10 11 12
#pragma once

#include <cstdint>

struct CmpFile;

enum { PreloadEntryCount = 100, PreloadNameSize = 12 };

struct PreloadEntry {
    char filename[PreloadNameSize];   // empty: a free entry
    uint32_t zero;                    // always 0; ends a 12-character name
    uint32_t numSectors;
    uint32_t sectorSize;
    uint32_t sectorShift;
    uint32_t lastSectorSize;
    uint8_t codecClass;               // 0, 1 or 2
    uint16_t* data;                   // numSectors map words
};

extern PreloadEntry preloadDirectory[PreloadEntryCount];

int32_t PreloadInitialize();
void PreloadTerminate();
int32_t PreloadFind(const char* name);               // entry number, or -1
int32_t PreloadFill(int32_t entry, CmpFile* record);   // 0, or -1 without memory
int32_t PreloadFile(const char* name);               // 1 / 0
int32_t UnloadFile(const char* name);                // 1 / 0
int32_t EncodeMap(PreloadEntry* entry, const char* name, const CmpFile* record);   // 1 / 0

// The codec code of a codec id (0 for the copy codec), and back by class.
uint32_t PreloadCodecCode(int32_t codecId);
int32_t PreloadCodecId(uint32_t codecClass, uint32_t code);
