// Every resource id the code loads is present in the built resource file,
// in the form of its kind. A resource that new code loads gets its row in
// the registry, and this test then holds the build to it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "tests/tools/built_resource_file.h"
#include "tools/cursors/cursor_art.h"
#include "tools/builder/resource_registry.h"
#include "tools/sound/qvrs_writer.h"
#include "tools/sound/sound_table.h"

namespace {

TEST(ResourceRegistry, TheBuiltFileHoldsEveryRowInTheFormOfItsKind) {
    const std::string path = BuiltResourceFilePath();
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
        ASSERT_EQ(row.generate(row.argument, &fresh), 0);
        EXPECT_EQ(found->second, fresh) << "the built file is older than its generator";
    }
}

// Sounds take seconds to render, so their rows are compared by the hash of
// their generator's inputs, which the builder keeps in each image's header.
TEST(ResourceRegistry, TheBuiltFileHoldsEverySoundRowMadeFromItsCurrentInputs) {
    const std::string path = BuiltResourceFilePath();
    std::map<uint32_t, Bytes> resources;
    ASSERT_TRUE(ReadResourceFile(path, &resources)) << path;
    for (const SoundRow& row : SoundRows()) {
        SCOPED_TRACE(std::to_string(row.id) + " " + row.role);
        auto found = resources.find(row.id);
        ASSERT_NE(found, resources.end());
        ASSERT_TRUE(ResourceKindMatches(kKindSound, found->second.data(), found->second.size()));
        EXPECT_EQ(GetBigEndian32(found->second.data() + 4), SoundInputHash(row))
            << "the built file is older than the sound's table row";
        for (int i = 0; i < kResourceRowCount; ++i) EXPECT_NE(kResourceRows[i].id, row.id) << "registered twice";
    }
}

// The lesson worlds come from files another tool wrote: each must be there
// and be a saved game, or the build stops naming it.
TEST(ResourceRegistry, LessonWorldFilesMissingOrNotSavedGamesStopTheBuild) {
    const std::string folder = ::testing::TempDir() + "/lesson_files";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto write = [&](int row, const std::string& bytes) {
        std::FILE* f = std::fopen((folder + "/" + kLessonWorldFiles[row].file).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    for (int i = 0; i < kLessonWorldFileCount; ++i) write(i, std::string("VNSV") + char('0' + i));
    ResourceFileWriter writer;
    std::string error;
    ASSERT_EQ(AddLessonWorldFiles(&writer, folder, &error), 0) << error;
    EXPECT_EQ(writer.entries.size(), static_cast<size_t>(kLessonWorldFileCount));
    const struct {
        const char* bytes;   // null: no file
    } faults[] = {{nullptr}, {""}, {"VNS"}, {"JIFF-not-a-save"}};
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.bytes ? fault.bytes : "(missing)");
        const std::string path = folder + "/" + kLessonWorldFiles[4].file;
        std::filesystem::remove(path);
        if (fault.bytes) write(4, fault.bytes);
        ResourceFileWriter again;
        error.clear();
        EXPECT_EQ(AddLessonWorldFiles(&again, folder, &error), -1);
        EXPECT_NE(error.find(kLessonWorldFiles[4].file), std::string::npos) << error;
    }
}

TEST(ResourceRegistry, RowsAreUniqueAndCoverTheCursorsTheGameLoads) {
    std::set<uint32_t> ids;
    for (int i = 0; i < kResourceRowCount; ++i) {
        EXPECT_TRUE(ids.insert(kResourceRows[i].id).second) << kResourceRows[i].id;
    }
    EXPECT_EQ(ids.count(33), 1u) << "the game palette";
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
        for (ResourceKind kind : {kKindPalette, kKindBitmap, kKindCursor, kKindTileset, kKindSound}) {
            EXPECT_EQ(ResourceKindMatches(kind, sample.data->data(), sample.data->size()), kind == sample.kind)
                << ResourceKindName(sample.kind) << " as " << ResourceKindName(kind);
        }
    }
}

}  // namespace
