// The game's sound header against the builder's sound table: every id the
// game plays has exactly one row of the right source and no row is played
// by nobody; ids fit the sound slots they are played in; the ids the
// simulation already plays are the header's.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "advisors/speech/advice_lines.h"
#include "advisors/speech/lesson_lines.h"
#include "sim/seams/sound_ids.h"
#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "tools/sound/effect_recipes.h"
#include "tools/sound/music_composer.h"
#include "tools/sound/sound_table.h"
#include "tools/sound/voice_lines.h"

namespace {

SoundSource SourceOf(SoundKind kind) {
    switch (kind) {
    case SndKindEffect: return kSourceEffect;
    case SndKindMusic: return kSourceMusic;
    case SndKindSpeech: return kSourceVoice;
    }
    return kSourceEffect;
}

TEST(SoundTable, EveryHeaderIdHasExactlyOneRowOfItsKindAndEveryRowIsPlayed) {
    std::map<uint32_t, const GameSoundRange*> played;
    for (const GameSoundRange& range : kGameSounds) {
        ASSERT_GT(range.count, 0u) << range.name;
        for (uint32_t id = range.first; id < range.first + range.count; ++id) {
            EXPECT_TRUE(played.emplace(id, &range).second) << id << " is in two ranges of the header";
        }
    }
    // The advisors' advice lines: their own table, spoken on the speech slot.
    static const GameSoundRange kAdvice = {"advice lines", AdviceLines[0].voice, 1, SndKindSpeech};
    for (const AdviceLine& line : AdviceLines) {
        EXPECT_TRUE(played.emplace(line.voice, &kAdvice).second) << line.voice << " is also in a range of the header";
    }
    // The lines only the lessons speak: their own table, on the same slot.
    static const GameSoundRange kLesson = {"lesson lines", LessonLines[0].voice, 1, SndKindSpeech};
    for (const LessonLine& line : LessonLines) {
        EXPECT_TRUE(played.emplace(line.voice, &kLesson).second) << line.voice << " is also an advice line or in the header";
    }
    std::set<uint32_t> rows;
    for (const SoundRow& row : SoundRows()) {
        SCOPED_TRACE(std::to_string(row.id) + " " + row.role);
        EXPECT_TRUE(rows.insert(row.id).second) << "two rows for one id";
        auto found = played.find(row.id);
        ASSERT_NE(found, played.end()) << "a row for an id the game does not play";
        EXPECT_EQ(row.source, SourceOf(found->second->kind)) << found->second->name;
    }
    for (const auto& [id, range] : played) EXPECT_EQ(rows.count(id), 1u) << range->name << " " << id << " has no row";
    EXPECT_EQ(SoundRows().size(), static_cast<size_t>(kEffectRowCount + kMusicPieceCount + kVoiceLineCount));
}

TEST(SoundTable, IdsFitTheSlotsTheyArePlayedIn) {
    for (const GameSoundRange& range : kGameSounds) {
        SCOPED_TRACE(range.name);
        const uint32_t last = range.first + range.count - 1;
        EXPECT_GE(range.first, SndFirstId);
        EXPECT_LE(last, SndLastId);
        // Effects and music play in the slot of their id: slots 1..199. Speech
        // streams into the speech or narration slot; the breakthrough lines are
        // played as effects, so they need slots of their own too.
        const bool slotted = range.kind != SndKindSpeech || range.first == SndBreakthroughIlvane ||
                             range.first == SndBreakthroughMorgrub;
        if (slotted) {
            EXPECT_GE(range.first - SndFirstId, 1u);
            EXPECT_LE(last - SndFirstId, 199u);
        }
    }
    // Announcement lines lie in the advisors' speech ranges by speaker.
    EXPECT_GE(SndAnnounceIlvane, SndAngelSpeechFirst);
    EXPECT_LE(SndAnnounceIlvane + SndAnnounceIlvaneCount - 1, SndAngelSpeechLast);
    EXPECT_GE(SndAnnounceMorgrub, SndDemonSpeechFirst);
    EXPECT_LE(SndAnnounceMorgrub + SndAnnounceMorgrubCount - 1, SndDemonSpeechLast);
}

TEST(SoundTable, SpeakersFollowTheIdsTheirLinesHave) {
    for (int i = 0; i < kVoiceLineCount; ++i) {
        const VoiceLine& line = kVoiceLines[i];
        SCOPED_TRACE(std::to_string(line.id) + " " + line.text);
        const bool angel = (line.id >= SndAngelSpeechFirst && line.id <= SndAngelSpeechLast) ||
                           (line.id >= SndNarrationIlvane && line.id < SndNarrationIlvane + SndNarrationIlvaneCount) ||
                           (line.id >= SndBreakthroughIlvane &&
                            line.id < SndBreakthroughIlvane + SndBreakthroughIlvaneCount);
        EXPECT_EQ(line.speaker, angel ? kSpeakerIlvane : kSpeakerMorgrub);
        EXPECT_FALSE(std::string(line.text).empty());
    }
}

TEST(SoundTable, TheSimulationPlaysTheHeadersIds) {
    EXPECT_EQ(SoundRefusal, SndRefusal);
    EXPECT_EQ(SoundDemolishFirst, SndDemolish);
    EXPECT_EQ(SoundDemolishOther, SndDemolishOther);
    const struct {
        uint32_t simulation, header;
    } pairs[] = {{SoundSpecialHeaven, SndSpecialHeaven}, {SoundSpecialHell, SndSpecialHell},
                 {SoundLoveDome, SndLoveDome},           {SoundOmnibolge, SndOmnibolge},
                 {SoundTopiaHeaven, SndTopiaHeaven},     {SoundTopiaHell, SndTopiaHell},
                 {SoundTrainingHeaven, SndTrainingHeaven}, {SoundTrainingHell, SndTrainingHell},
                 {SoundPort, SndPort},                   {SoundGateHeaven, SndGateHeaven},
                 {SoundGateHell, SndGateHell},           {SoundKStation, SndKStation},
                 {SoundBank, SndMoney},                  {SoundSiphon, SndSiphon},
                 {SoundLimbo, SndLimbo}};
    for (const auto& pair : pairs) EXPECT_EQ(pair.simulation, pair.header);
}

TEST(SoundTable, EveryRowHasItsOwnInputHash) {
    std::set<uint32_t> hashes;
    for (const SoundRow& row : SoundRows()) EXPECT_TRUE(hashes.insert(SoundInputHash(row)).second) << row.id;
}

}  // namespace
