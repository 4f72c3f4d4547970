// Every resource id the code loads is present in the built resource file,
// in the form of its kind. A resource that new code loads gets its row in
// the registry, and this test then holds the build to it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "tools/cursor_art.h"
#include "tools/resource_registry.h"

namespace {

// The inline resources of a resource file by id, read as the resource manager
// reads them; false when the file is missing or malformed.
bool ReadResourceFile(const std::string& path, std::map<uint32_t, Bytes>* resources) {
    // The whole file is read into memory in 64 KiB chunks before any parsing.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    Bytes data;
    uint8_t buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), file)) > 0;) {
        data.insert(data.end(), buffer, buffer + got);
    }
    std::fclose(file);
    // The header needs at least 36 bytes, a "JIFF" tag at 0, a "HEAD" tag at 8 and the resource
    // count at 16.
    if (data.size() < 36 || GetU32(&data[0]) != ChunkTag("JIFF") || GetU32(&data[8]) != ChunkTag("HEAD")) return false;
    const uint32_t count = GetU32(&data[16]);
    // The index tables for count entries must end inside the file before any entry is read.
    if (DataAreaAt(count) > data.size()) return false;
    for (uint32_t i = 0; i < count; ++i) {
        // Index offsets are relative to the data area. Adding them in 64 bits keeps a large offset
        // from wrapping around.
        const uint64_t at = uint64_t(GetU32(&data[kIndexOffsetsAt + 4 * i])) + DataAreaAt(count);
        // Each entry needs a "RESC" tag and the value 2 at +8, with at least 24 bytes in the file.
        if (at + 24 > data.size() || GetU32(&data[at]) != ChunkTag("RESC") || GetU32(&data[at + 8]) != 2) return false;
        const uint32_t length = GetU32(&data[at + 12]);
        // The length counts from +8, so the payload is the bytes from +24 up to +8 + length. A
        // length of 16 gives an empty payload, and anything shorter is refused.
        if (length < 16 || at + 8 + length > data.size()) return false;
        const uint32_t id = GetU32(&data[IndexIdsAt(count) + 4 * i]);
        // A repeated id rejects the whole file, not just the later entry.
        if (resources->count(id)) return false;   // each id once
        (*resources)[id] = Bytes(data.begin() + at + 24, data.begin() + at + 8 + length);
    }
    return true;
}

TEST(ResourceRegistry, TheBuiltFileHoldsEveryRowInTheFormOfItsKind) {
    const std::string path = std::string(VNTRL_BINARY_DIR) + "/bin/VNTRL.000";
    std::map<uint32_t, Bytes> resources;
    ASSERT_TRUE(ReadResourceFile(path, &resources)) << path;
    for (int i = 0; i < kResourceRowCount; ++i) {
        const ResourceRow& row = kResourceRows[i];
        SCOPED_TRACE(std::to_string(row.id) + " " + row.usedBy);
        auto found = resources.find(row.id);
        ASSERT_NE(found, resources.end());
        EXPECT_TRUE(ResourceKindMatches(row.kind, found->second.data(), found->second.size()))
            << "not a " << ResourceKindName(row.kind);
        Bytes fresh;
        // The built bytes must equal what the row's generator produces now.
        ASSERT_EQ(row.generate(row.argument, &fresh), 0);
        EXPECT_EQ(found->second, fresh) << "the built file is older than its generator";
    }
}

TEST(ResourceRegistry, RowsAreUniqueAndCoverTheCursorsTheGameLoads) {
    std::set<uint32_t> ids;
    for (int i = 0; i < kResourceRowCount; ++i) {
        EXPECT_TRUE(ids.insert(kResourceRows[i].id).second) << kResourceRows[i].id;
    }
    EXPECT_EQ(ids.count(33), 1u) << "the game palette";
    // Cursor ids sit at kCursorResourceBase plus the cursor number. Tools 1..22 therefore occupy
    // base + 102 through base + 123.
    for (uint32_t cursor : {124u, 125u, 131u, 132u}) EXPECT_EQ(ids.count(kCursorResourceBase + cursor), 1u) << cursor;
    for (uint32_t tool = 1; tool <= 22; ++tool) EXPECT_EQ(ids.count(kCursorResourceBase + 101 + tool), 1u) << tool;
}

TEST(ResourceKinds, EachFormIsRecognisedOnlyAsItsOwnKind) {
    Bytes palette, cursor;
    ASSERT_EQ(GeneratePalette(0, &palette), 0);
    ASSERT_EQ(GenerateCursor(kCursorArrow, &cursor), 0);
    const Bytes tiles = {'T', 'I', 'L', 'E', 2, 0, 0, 0, 0, 0};
    const struct {
        const Bytes* data;
        ResourceKind kind;
    } samples[] = {{&palette, kKindPalette}, {&cursor, kKindCursor}, {&tiles, kKindTileset}};
    for (const auto& sample : samples) {
        // Each sample is tried against all five kinds and must match only its own. There are no
        // bitmap or sound samples, so those two kinds are only checked to refuse the other forms.
        for (ResourceKind kind : {kKindPalette, kKindBitmap, kKindCursor, kKindTileset, kKindSound}) {
            EXPECT_EQ(ResourceKindMatches(kind, sample.data->data(), sample.data->size()), kind == sample.kind)
                << ResourceKindName(sample.kind) << " as " << ResourceKindName(kind);
        }
    }
}

}  // namespace
