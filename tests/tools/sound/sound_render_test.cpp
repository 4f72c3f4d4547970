// Rendering the sounds: a fresh render gives the bytes of the build (so two
// builds give the same file), the two advisors' voices are far apart in
// pitch, the effects differ from one another, and the child processes that
// render report failures.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "sim/seams/sound_ids.h"
#include "tests/tools/built_resource_file.h"
#include "tests/tools/sound/sound_image_walk.h"
#include "tools/builder/child_jobs.h"
#include "tools/sound/effect_recipes.h"
#include "tools/sound/sound_table.h"
#include "tools/sound/voice_lines.h"

namespace {

// Fixture that reads the built resource file once for the whole suite into a map keyed by resource
// id; every test here reads from that shared map, and TearDownTestSuite frees it.
class BuiltFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        resources = new std::map<uint32_t, Bytes>;
        ASSERT_TRUE(ReadResourceFile(BuiltResourceFilePath(), resources));
    }
    static void TearDownTestSuite() {
        delete resources;
        resources = nullptr;
    }
    // The 16-bit mono samples of a built sound.
    static std::vector<int> Samples(uint32_t id) {
        const Bytes& image = resources->at(id);
        // The samples begin at the big-endian 32-bit value stored at byte 12, plus 24; a stored
        // value of 40 puts the first sample at byte 64.
        const uint32_t audio = GetBigEndian32(image.data() + 12) + 24;
        std::vector<int> samples;
        // Samples are big-endian signed 16-bit, so the bytes 0xFF 0x38 give -200; a trailing odd
        // byte is dropped because i + 1 must stay inside the image.
        for (size_t i = audio; i + 1 < image.size(); i += 2) samples.push_back(static_cast<int16_t>(image[i] << 8 | image[i + 1]));
        return samples;
    }
    static std::map<uint32_t, Bytes>* resources;
};
std::map<uint32_t, Bytes>* BuiltFile::resources;

TEST_F(BuiltFile, RenderingAgainGivesTheBytesOfTheBuild) {
    // Every effect, the shortest piece of music and a line of each advisor.
    std::vector<uint32_t> ids = {SndHeavenSpecialFanfare, SndAnnounceIlvane + 7, SndAnnounceMorgrub + 14,
                                 SndNarrationMorgrub + 3};
    // Every effect row is added, so each effect is rendered again next to the fixed ids above.
    for (int i = 0; i < kEffectRowCount; ++i) ids.push_back(kEffectRows[i].recipe.id);
    for (uint32_t id : ids) {
        SCOPED_TRACE(id);
        const SoundRow* row = FindSoundRow(id);
        ASSERT_NE(row, nullptr);
        Bytes fresh;
        std::string error;
        ASSERT_EQ(RenderSound(*row, &fresh, &error), 0) << error;
        // Passes only on byte-for-byte equality with what the build wrote for that id.
        EXPECT_TRUE(fresh == resources->at(id)) << "a second render differs from the build's";
    }
}

// The speaking pitch of a line: the median of the autocorrelation pitch of
// its voiced 30 ms frames.
double SpeakingPitch(const std::vector<int>& samples) {
    // 660 samples is 30 ms at 22050 Hz; lag 40 corresponds to 22050 / 40 ≈ 551 Hz and lag 370 to
    // about 59.6 Hz.
    const int frame = 660, minLag = 40, maxLag = 370;   // 60 .. 550 Hz at 22050 Hz
    std::vector<double> pitches;
    // Only every fourth frame is analysed. The bound leaves room for the frame plus the largest
    // lag, so samples[start + i + lag] stays in range.
    for (size_t start = 0; start + frame + maxLag < samples.size(); start += 4 * frame) {
        double energy = 0;
        for (int i = 0; i < frame; ++i) energy += double(samples[start + i]) * samples[start + i];
        // A mean square below one million, that is an RMS under 1000, counts as unvoiced and is
        // skipped.
        if (energy / frame < 1000.0 * 1000.0) continue;   // silence and breath
        double best = 0;
        int bestLag = 0;
        for (int lag = minLag; lag <= maxLag; ++lag) {
            double sum = 0, shifted = 0;
            for (int i = 0; i < frame; ++i) {
                sum += double(samples[start + i]) * samples[start + i + lag];
                shifted += double(samples[start + i + lag]) * samples[start + i + lag];
            }
            // The correlation is normalised by both windows' energies; the + 1 keeps the division
            // finite when the shifted window is silent.
            const double r = sum / std::sqrt(energy * shifted + 1);
            if (r > best) {
                best = r;
                bestLag = lag;
            }
        }
        // Only clearly periodic frames count; a best lag of 100 gives 220.5 Hz.
        if (best > 0.6) pitches.push_back(22050.0 / bestLag);
    }
    if (pitches.empty()) return 0;
    std::sort(pitches.begin(), pitches.end());
    // A count of zero gives 0, which the caller treats as a failure; with an even count the upper
    // of the two middle values is taken.
    return pitches[pitches.size() / 2];
}

TEST_F(BuiltFile, TheAngelSpeaksFarHigherThanTheDemon) {
    std::vector<double> angel, demon;
    // Every fourth voice line is measured, and the result is split by speaker.
    for (int i = 0; i < kVoiceLineCount; i += 4) {
        const double pitch = SpeakingPitch(Samples(kVoiceLines[i].id));
        ASSERT_GT(pitch, 0) << kVoiceLines[i].id << " has no voiced frame";
        (kVoiceLines[i].speaker == kSpeakerIlvane ? angel : demon).push_back(pitch);
    }
    ASSERT_GE(angel.size(), 5u);
    ASSERT_GE(demon.size(), 5u);
    const double highestDemon = *std::max_element(demon.begin(), demon.end());
    const double lowestAngel = *std::min_element(angel.begin(), angel.end());
    // With a highest demon pitch of 120 Hz, every angel line must lie above 180 Hz.
    EXPECT_GT(lowestAngel, 1.5 * highestDemon) << "Ilvane " << lowestAngel << " Hz, Morgrub " << highestDemon << " Hz";
}

// What a listener hears first in an effect: its length, its brightness (zero
// crossings per second) and when its loudness peaks.
struct Character {
    double seconds, crossings, peakAt;
};

Character CharacterOf(const std::vector<int>& samples) {
    Character c{samples.size() / 22050.0, 0, 0};
    int crossings = 0;
    double peak = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        // Zero is counted as non-negative, so the step 0 → -1 is a crossing but 0 → 1 is not.
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
        if (std::abs(samples[i]) > peak) {
            peak = std::abs(samples[i]);
            // The strict > keeps the time of the first sample reaching the largest magnitude.
            c.peakAt = i / 22050.0;
        }
    }
    c.crossings = crossings / c.seconds;
    return c;
}

bool Differ(double a, double b, double share) { return std::fabs(a - b) > share * std::max(std::fabs(a), std::fabs(b)); }

TEST_F(BuiltFile, NoTwoEffectsSoundAlike) {
    std::vector<std::pair<uint32_t, Character>> effects;
    for (int i = 0; i < kEffectRowCount; ++i) {
        const uint32_t id = kEffectRows[i].recipe.id;
        effects.push_back({id, CharacterOf(Samples(id))});
    }
    for (size_t a = 0; a < effects.size(); ++a) {
        for (size_t b = a + 1; b < effects.size(); ++b) {
            const Character& x = effects[a].second;
            const Character& y = effects[b].second;
            // One measure that differs is enough; peak times need a 25% gap, length and brightness
            // only 8%.
            const bool distinct = Differ(x.seconds, y.seconds, 0.08) || Differ(x.crossings, y.crossings, 0.08) ||
                                  Differ(x.peakAt, y.peakAt, 0.25);
            EXPECT_TRUE(distinct) << effects[a].first << " and " << effects[b].first << " sound alike";
        }
    }
}

// Job i writes i × 50000 bytes of value i, up to 300000 bytes for job 6, and the outputs are
// checked by index, so each one must land at its own job's position.
TEST(ChildJobs, OutputsComeBackInOrderAndFailuresAreReported) {
    std::vector<Bytes> outputs;
    std::string error;
    const ChildJob echo = [](int index, Bytes* out, std::string*) {
        out->assign(static_cast<size_t>(index) * 50000, static_cast<uint8_t>(index));
        return 0;
    };
    ASSERT_EQ(RunChildJobs(7, 3, echo, &outputs, &error), 0) << error;
    ASSERT_EQ(outputs.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(outputs[i], Bytes(static_cast<size_t>(i) * 50000, static_cast<uint8_t>(i)));

    const struct {
        const char* what;
        ChildJob job;
        const char* message;
    } failures[] = {
        {"a job that fails", [](int index, Bytes*, std::string* e) { *e = "no luck"; return index == 2 ? -1 : 0; },
         "job 2: no luck"},
        {"a job that dies", [](int index, Bytes*, std::string*) {
             // SIGKILL ends the process running the job without a return, and the runner must
             // report that job as having ended without an answer.
             if (index == 1) raise(SIGKILL);
             return 0;
         },
         "job 1 ended without an answer"},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        error.clear();
        // The error is cleared first, so the exact message compared belongs to this run alone.
        EXPECT_EQ(RunChildJobs(4, 2, failure.job, &outputs, &error), -1);
        EXPECT_EQ(error, failure.message);
    }
}

}  // namespace
