// Every sound id the game plays (sim/seams/sound_ids.h and the advisors'
// advice lines) is in the built resource file as a QVRS image the engine
// accepts, in the format of its kind; looping sounds loop and the others
// end; spoken lines carry mouth markers that the talking heads read as
// their speaker's.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "advisors/speech/advice_lines.h"
#include "advisors/speech/lesson_lines.h"
#include "sim/seams/sound_ids.h"
#include "tests/tools/built_resource_file.h"
#include "tests/tools/sound/sound_image_walk.h"
#include "tools/builder/resource_kind.h"
#include "tools/sound/sound_table.h"
#include "tools/sound/voice_lines.h"
#include "tools/sound/voice_speech.h"

namespace {

class BuiltSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        resources = new std::map<uint32_t, Bytes>;
        ASSERT_TRUE(ReadResourceFile(BuiltResourceFilePath(), resources)) << BuiltResourceFilePath();
    }
    static void TearDownTestSuite() {
        delete resources;
        resources = nullptr;
    }

    // The image of a sound, read and checked as the engine reads it.
    static bool Image(uint32_t id, SoundImage* image) {
        auto found = resources->find(id);
        if (found == resources->end()) {
            ADD_FAILURE() << id << " is not in the built file";
            return false;
        }
        std::string why;
        if (!ReadSoundImage(found->second, image, &why)) {
            ADD_FAILURE() << id << ": " << why;
            return false;
        }
        return true;
    }

    static std::map<uint32_t, Bytes>* resources;
};
std::map<uint32_t, Bytes>* BuiltSounds::resources;

const VoiceLine* LineOf(uint32_t id) {
    for (int i = 0; i < kVoiceLineCount; ++i) {
        if (kVoiceLines[i].id == id) return &kVoiceLines[i];
    }
    return nullptr;
}

// The header's ranges and the advisors' advice and lesson lines, one id each.
std::vector<GameSoundRange> PlayedRanges() {
    std::vector<GameSoundRange> ranges(kGameSounds, kGameSounds + kGameSoundCount);
    for (const AdviceLine& line : AdviceLines) ranges.push_back({"advice line", line.voice, 1, SndKindSpeech});
    for (const LessonLine& line : LessonLines) ranges.push_back({"lesson line", line.voice, 1, SndKindSpeech});
    return ranges;
}

TEST_F(BuiltSounds, EveryIdTheGamePlaysIsAPlayableImageInTheFormatOfItsKind) {
    int checked = 0;
    for (const GameSoundRange& range : PlayedRanges()) {
        for (uint32_t id = range.first; id < range.first + range.count; ++id) {
            SCOPED_TRACE(std::string(range.name) + " " + std::to_string(id));
            SoundImage image;
            if (!Image(id, &image)) continue;
            EXPECT_TRUE(ResourceKindMatches(kKindSound, resources->at(id).data(), image.size));
            EXPECT_EQ(image.bits, 16u);
            EXPECT_EQ(image.rate, 22050u);
            EXPECT_EQ(image.channels, range.kind == SndKindMusic ? 2u : 1u);
            EXPECT_LE(image.mapBytes, 4088u);
            // The regions cover the audio, whole frames, in order.
            uint32_t next = image.audioAt;
            for (const SoundEvent& event : image.events) {
                if (event.tag != Tag("REGN")) continue;
                EXPECT_EQ(event.at, next);
                EXPECT_EQ(event.words[0] % (2 * image.channels), 0u);
                next = event.at + event.words[0];
            }
            EXPECT_EQ(next, image.size);
            ++checked;
        }
    }
    EXPECT_EQ(checked, static_cast<int>(SoundRows().size()));
}

TEST_F(BuiltSounds, LoopingSoundsLoopUntilReleasedAndTheOthersEnd) {
    int loops = 0;
    for (const SoundRow& row : SoundRows()) {
        SCOPED_TRACE(std::to_string(row.id) + " " + row.role);
        SoundImage image;
        if (!Image(row.id, &image)) continue;
        const SoundWalk walk = WalkSoundImage(image, 0, 2000);
        ASSERT_EQ(walk.error, "");
        if (row.loops) {
            ++loops;
            EXPECT_FALSE(walk.stopped) << "a looping sound ended";
            EXPECT_GT(walk.backwardJumps, 3);
            const SoundWalk released = WalkSoundImage(image, 128, 2000);
            EXPECT_TRUE(released.stopped) << "the hook cannot release the loop";
        } else {
            EXPECT_TRUE(walk.stopped) << "the sound never ends";
            EXPECT_EQ(walk.backwardJumps, 0);
            // Every byte of audio plays once.
            uint64_t played = 0;
            for (const auto& region : walk.regions) played += region.second;
            EXPECT_EQ(played, image.size - image.audioAt);
        }
    }
    // The title music runs until the front end stops it; so does the
    // cinematic's rumble. Every other sound ends by itself.
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(FindSoundRow(SndTitleMusic)->loops);
    EXPECT_TRUE(FindSoundRow(SndCinematicRumble)->loops);
}

TEST_F(BuiltSounds, SpokenLinesCarryTheirSpeakersMouthMarkers) {
    for (const SoundRow& row : SoundRows()) {
        SCOPED_TRACE(std::to_string(row.id) + " " + row.role);
        SoundImage image;
        if (!Image(row.id, &image)) continue;
        const SoundWalk walk = WalkSoundImage(image, 0, 2000);
        if (row.source != kSourceVoice) {
            EXPECT_TRUE(walk.markers.empty()) << "only spoken lines carry markers";
            continue;
        }
        const VoiceLine* line = LineOf(row.id);
        ASSERT_NE(line, nullptr);
        ASSERT_GE(walk.markers.size(), 2u) << line->text;
        for (const std::string& marker : walk.markers) {
            ASSERT_EQ(marker.substr(0, 2), "MK");
            const int n = MarkerNumber(marker);
            // The talking heads: n + 1 below 65 is Morgrub's sequence n + 1,
            // else Ilvane's n - 63; 0 is never delivered and would end the chain.
            EXPECT_NE(n, 0);
            if (line->speaker == kSpeakerMorgrub) {
                EXPECT_TRUE(n + 1 < 65 && n + 1 <= 63) << marker;
            } else {
                EXPECT_TRUE(n + 1 >= 65 && n - 63 >= 1 && n - 63 <= 63) << marker;
            }
        }
        // The mouth comes to rest at the end of the line.
        EXPECT_EQ(MarkerNumber(walk.markers.back()), MouthMarker(line->speaker, kMouthRest));
        // Markers fire between regions: never two at one place.
        for (size_t i = 1; i < image.events.size(); ++i) {
            if (image.events[i].tag == Tag("TEXT")) {
                EXPECT_NE(image.events[i - 1].tag, Tag("TEXT"));
            }
        }
    }
}

TEST_F(BuiltSounds, NarrationLinesFitBetweenTheirCues) {
    for (int i = 0; i < kVoiceLineCount; ++i) {
        const VoiceLine& line = kVoiceLines[i];
        if (line.fitMs == 0) continue;
        SCOPED_TRACE(std::to_string(line.id) + " " + line.text);
        SoundImage image;
        if (!Image(line.id, &image)) continue;
        const uint64_t ms = (image.size - image.audioAt) / 2 * 1000 / 22050;
        EXPECT_LE(ms, line.fitMs);
    }
}

}  // namespace
