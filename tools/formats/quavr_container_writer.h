// The sound engine's container QUAVR.EXE as the builder writes it: a DOS
// program stub whose word at offset 18 gives the paragraph of the
// directory header ("UAVR", directory offset and count, the newest and
// oldest build stamps it serves), the directory of 20-byte entries and the
// entries' data. The entries are LX modules: a DOS stub with the LX header
// offset at 3Ch, the header, the object table, the object page table, the
// fix-up page table, the fix-up records and the pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/le_bytes.h"

struct LxObjectSpec {
    uint32_t flags;          // 01h readable, 02h writable, 04h executable
    uint32_t virtualSize;
    Bytes data;              // at most virtualSize; cut into pages
};

// One record: an internal 32-bit offset fix-up unless a test asks for other
// kinds. `site` counts from the object's start. A site that crosses a page
// end is written on both pages (the second with a negative offset).
struct LxFixupSpec {
    uint32_t object;         // 1-based source object
    uint32_t site;
    uint32_t targetObject;   // 1-based
    uint32_t targetOffset;
    uint8_t sourceType = 0x07;
    uint8_t targetFlags = 0x00;
};

struct LxModuleSpec {
    uint32_t pageSize = 4096;
    std::vector<LxObjectSpec> objects;
    std::vector<LxFixupSpec> fixups;
};

Bytes WriteLxModule(const LxModuleSpec& module);

struct QuavrEntry {
    std::string name;        // "QUAVR.ENG": at most 8 + 3 characters
    Bytes data;
};

// The stamps are 20 characters "HH:MM:SS Mon DD YYYY".
Bytes WriteQuavrContainer(const std::vector<QuavrEntry>& entries, const std::string& newest,
                          const std::string& oldest);

// QUAVR.INI: the chosen drivers' names and the driver records, each
// beginning with its module name (the rest 0).
Bytes WriteQuavrIni(const std::string& driverA, const std::string& driverB, const std::vector<std::string>& records);
