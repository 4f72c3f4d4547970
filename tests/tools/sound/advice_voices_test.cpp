// The advisors' advice and lesson lines are voiced: each voice id has one
// row of the builder's voice table, with the line's words and its advisor's
// voice, and the built resource file holds its speech stream with that
// advisor's mouth markers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "advisors/speech/advice_lines.h"
#include "advisors/speech/lesson_lines.h"
#include "tests/tools/built_resource_file.h"
#include "tests/tools/sound/sound_image_walk.h"
#include "tools/sound/sound_table.h"
#include "tools/sound/voice_lines.h"
#include "tools/sound/voice_speech.h"

namespace {

// Both tables' lines as the advisors speak them.
std::vector<AdviceLine> AdvisorLines() {
    std::vector<AdviceLine> lines(AdviceLines, AdviceLines + AdviceLineCount);
    for (const LessonLine& line : LessonLines) lines.push_back({line.voice, line.speaker, line.text});
    return lines;
}

TEST(AdviceVoices, EachLineIsVoicedWithItsWordsByItsAdvisor) {
    for (const AdviceLine& advice : AdvisorLines()) {
        SCOPED_TRACE(advice.voice);
        int rows = 0;
        for (int i = 0; i < kVoiceLineCount; ++i) {
            const VoiceLine& line = kVoiceLines[i];
            if (line.id != advice.voice) continue;
            ++rows;
            EXPECT_STREQ(line.text, advice.text);
            EXPECT_EQ(line.speaker, advice.speaker == AdviceIlvane ? kSpeakerIlvane : kSpeakerMorgrub);
            EXPECT_EQ(line.fitMs, 0);
        }
        EXPECT_EQ(rows, 1);
        const SoundRow* row = FindSoundRow(advice.voice);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->source, kSourceVoice);
    }
}

TEST(AdviceVoices, TheBuiltFileHoldsEveryLinesStreamWithItsAdvisorsMarkers) {
    std::map<uint32_t, Bytes> resources;
    ASSERT_TRUE(ReadResourceFile(BuiltResourceFilePath(), &resources)) << BuiltResourceFilePath();
    for (const AdviceLine& advice : AdvisorLines()) {
        SCOPED_TRACE(advice.voice);
        auto found = resources.find(advice.voice);
        ASSERT_NE(found, resources.end()) << "no stream";
        SoundImage image;
        std::string why;
        ASSERT_TRUE(ReadSoundImage(found->second, &image, &why)) << why;
        EXPECT_EQ(image.rate, 22050u);
        EXPECT_EQ(image.channels, 1u);
        // Morgrub's mouths are markers 1..7, Ilvane's 65..71; the last one rests.
        const Speaker speaker = advice.speaker == AdviceIlvane ? kSpeakerIlvane : kSpeakerMorgrub;
        const int low = speaker == kSpeakerIlvane ? 65 : 1;
        const SoundWalk walk = WalkSoundImage(image, 0, 2000);
        ASSERT_GE(walk.markers.size(), 2u);
        for (const std::string& marker : walk.markers) {
            const int n = MarkerNumber(marker);
            EXPECT_TRUE(n >= low && n <= low + 6) << marker;
        }
        EXPECT_EQ(MarkerNumber(walk.markers.back()), MouthMarker(speaker, kMouthRest));
    }
}

}  // namespace
