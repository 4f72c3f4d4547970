#include "tools/formats/resource_file_writer.h"

namespace {

// Bytes an entry occupies in the data area.
uint32_t EntrySize(const ResourceEntry& entry) {
    const uint32_t header = entry.type == kEntryInline ? kInlineHeaderSize : kRemoteHeaderSize;
    return header + static_cast<uint32_t>(entry.data.size());
}

void PutEntry(Bytes* out, const ResourceEntry& entry) {
    // L counts from the type field to the end of the entry; the unread word
    // after the tag holds the same chunk length so the file reads as chunks.
    const uint32_t length = EntrySize(entry) - 8;
    PutU32(out, ChunkTag("RESC"));
    PutU32(out, length);
    PutU32(out, entry.type);
    PutU32(out, length);
    if (entry.type == kEntryInline) {
        PutU32(out, ChunkTag("DATA"));
        PutU32(out, static_cast<uint32_t>(entry.data.size()));
    }
    PutBytes(out, entry.data.data(), entry.data.size());
}

}  // namespace

bool RfwHasId(const ResourceFileWriter& writer, uint32_t id) {
    for (const ResourceEntry& entry : writer.entries) {
        if (entry.id == id) return true;
    }
    return false;
}

int RfwAddInline(ResourceFileWriter* writer, uint32_t id, const Bytes& data) {
    if (RfwHasId(*writer, id)) return -1;
    writer->entries.push_back({id, kEntryInline, data});
    return 0;
}

int RfwAddRemote(ResourceFileWriter* writer, uint32_t id, const std::string& fileName) {
    if (RfwHasId(*writer, id) || fileName.empty() || fileName.size() + 1 > kRemoteNameLimit) return -1;
    if (fileName.find('\0') != std::string::npos) return -1;
    Bytes name(fileName.begin(), fileName.end());
    name.push_back(0);
    writer->entries.push_back({id, kEntryRemote, name});
    return 0;
}

Bytes RfwBuild(const ResourceFileWriter& writer) {
    const uint32_t count = static_cast<uint32_t>(writer.entries.size());
    Bytes out;
    // File header and index; the unread words hold chunk tags and lengths.
    PutU32(&out, ChunkTag("JIFF"));
    PutU32(&out, 0);                         // length of the rest, patched below
    PutU32(&out, ChunkTag("HEAD"));
    PutU32(&out, 20 + 8 * count);            // from N to the end of the index
    PutU32(&out, count);
    PutU32(&out, ChunkTag("OFFS"));
    PutU32(&out, 4 * count);
    uint32_t offset = 0;
    for (const ResourceEntry& entry : writer.entries) {
        PutU32(&out, offset);
        offset += EntrySize(entry);
    }
    PutU32(&out, ChunkTag("IDS "));
    PutU32(&out, 4 * count);
    for (const ResourceEntry& entry : writer.entries) PutU32(&out, entry.id);
    for (const ResourceEntry& entry : writer.entries) PutEntry(&out, entry);
    PatchU32(&out, 4, static_cast<uint32_t>(out.size() - 8));
    return out;
}
