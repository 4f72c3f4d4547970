// The sounds are a pure function of the builder's tables: rendered again in
// another order, with another number of jobs, under a busy processor and
// from a process whose C library chance has been used, every voice line and
// a few pieces of music are the built file's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/tools/built_resource_file.h"
#include "tests/tools/busy_cpu.h"
#include "tools/sound/sound_table.h"

namespace {

class ReproducibleSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        built = new std::map<uint32_t, Bytes>;
        ASSERT_TRUE(ReadResourceFile(BuiltResourceFilePath(), built));
    }
    static void TearDownTestSuite() {
        delete built;
        built = nullptr;
    }
    // Every spoken line and the three shortest pieces of music, by id.
    static std::vector<const SoundRow*> Rows() {
        std::vector<const SoundRow*> voices, music;
        for (const SoundRow& row : SoundRows()) {
            if (row.source == kSourceVoice) voices.push_back(&row);
            if (row.source == kSourceMusic) music.push_back(&row);
        }
        std::stable_sort(music.begin(), music.end(), [](const SoundRow* a, const SoundRow* b) {
            return built->at(a->id).size() < built->at(b->id).size();
        });
        music.resize(std::min<size_t>(music.size(), 3));
        voices.insert(voices.end(), music.begin(), music.end());
        return voices;
    }
    // The ids whose fresh image differs from the built one.
    static std::vector<uint32_t> Differing(const std::vector<const SoundRow*>& rows, const std::vector<Bytes>& images) {
        std::vector<uint32_t> ids;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (images[i] != built->at(rows[i]->id)) ids.push_back(rows[i]->id);
        }
        return ids;
    }
    static std::map<uint32_t, Bytes>* built;
};
std::map<uint32_t, Bytes>* ReproducibleSounds::built;

TEST_F(ReproducibleSounds, RenderAgainAsBuiltInAnyOrderJobCountAndLoad) {
    // The build rendered them heaviest first with a job per core; here they
    // go in reverse id order, three at a time, while spinning processes
    // keep the processor busy.
    std::vector<const SoundRow*> order = Rows();
    ASSERT_GT(order.size(), 40u);
    std::reverse(order.begin(), order.end());
    // The children start from this process's state, as they do from the
    // builder's: its C library chance used.
    std::srand(777);
    for (int i = 0; i < 24; ++i) std::rand();
    std::vector<Bytes> images;
    std::string error;
    {
        BusyCpu busy(3);
        ASSERT_EQ(busy.Running(), 3);
        ASSERT_EQ(RenderSoundImages(order, 3, &images, &error), 0) << error;
    }
    ASSERT_EQ(images.size(), order.size());
    EXPECT_EQ(Differing(order, images), std::vector<uint32_t>{}) << "sounds whose bytes are not the build's";
}

}  // namespace
