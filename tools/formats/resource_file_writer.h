// Builds the resource file VNTRL.000: the "JIFF" header, the "HEAD" index of
// N entry offsets and N ids, then one "RESC" entry per resource. Inline
// entries (type 2) carry the resource's bytes; remote entries (type 1) name a
// file whose whole contents are the resource (the game writes none, tests do).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/le_bytes.h"

enum ResourceEntryType : uint32_t {
    kEntryRemote = 1,
    kEntryInline = 2,
};

struct ResourceEntry {
    uint32_t id;
    ResourceEntryType type;
    Bytes data;          // inline: the resource; remote: the file name with its terminator
};

struct ResourceFileWriter {
    std::vector<ResourceEntry> entries;   // in file order
};

// The longest remote file name, terminator included, that a reader accepts.
constexpr size_t kRemoteNameLimit = 256;

// Offsets of the fixed parts of the file (N = number of resources).
constexpr uint32_t kIndexOffsetsAt = 28;
inline uint32_t IndexIdsAt(uint32_t count) { return 36 + 4 * count; }
inline uint32_t DataAreaAt(uint32_t count) { return 36 + 8 * count; }
constexpr uint32_t kInlineHeaderSize = 24;   // tag, chunk length, type, L, 8 unread bytes
constexpr uint32_t kRemoteHeaderSize = 16;   // tag, chunk length, type, L

// Adds a resource; 0 on success, -1 when the id is already present.
int RfwAddInline(ResourceFileWriter* writer, uint32_t id, const Bytes& data);
// Adds a remote entry; -1 when the id is present or the name is empty or too long.
int RfwAddRemote(ResourceFileWriter* writer, uint32_t id, const std::string& fileName);
bool RfwHasId(const ResourceFileWriter& writer, uint32_t id);

// The whole file as bytes.
Bytes RfwBuild(const ResourceFileWriter& writer);
