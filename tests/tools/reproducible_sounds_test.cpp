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
#include "tools/sound_table.h"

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
    const std::vector<const SoundRow*> rows = Rows();
    ASSERT_GT(rows.size(), 40u);
    struct Run {
        const char* name;
        bool reversed;
        int workers, spinners, randDraws;
    };
    const Run runs[] = {
        {"reversed, 2 jobs, busy processor, chance used", true, 2, 6, 24},
        {"by id, 5 jobs, idle, chance used otherwise", false, 5, 0, 3},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        std::vector<const SoundRow*> order = rows;
        if (run.reversed) std::reverse(order.begin(), order.end());
        // The children start from this process's state, as they do from the builder's.
        std::srand(777);
        for (int i = 0; i < run.randDraws; ++i) std::rand();
        std::vector<Bytes> images;
        std::string error;
        {
            BusyCpu busy(run.spinners);
            ASSERT_EQ(busy.Running(), run.spinners);
            ASSERT_EQ(RenderSoundImages(order, run.workers, &images, &error), 0) << error;
        }
        ASSERT_EQ(images.size(), order.size());
        EXPECT_EQ(Differing(order, images), std::vector<uint32_t>{}) << "sounds whose bytes are not the build's";
    }
}

}  // namespace
