// The advice talks and their lines: every voice a talk, a default or a quip
// uses has one line, spoken by the advisor its id belongs to; the texts the
// game quotes are the game's words; the tables hold the talks by code.
#include "advisors/speech/advice_talks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "advisors/speech/advice_lines.h"

namespace {

// Ids in Morgrub's run map to AdviceMorgrub and every other id maps to AdviceIlvane; the next test
// checks on its own that each id lies in one of the two runs, so this fallback cannot hide a stray
// id.
AdviceSpeaker SpeakerOfId(uint32_t voice) {
    return voice >= AdviceMorgrubFirst && voice <= AdviceMorgrubLast ? AdviceMorgrub : AdviceIlvane;
}

// Gathers both default talks and every entry of the three tables, which is the set the coverage
// test walks to collect every voice in use.
std::vector<const AdviceTalk*> AllTalks() {
    std::vector<const AdviceTalk*> talks = {&HeavenDefaultTalk, &HellDefaultTalk};
    for (int i = 0; i < HeavenAdviceTalksCount; ++i) talks.push_back(&HeavenAdviceTalks[i]);
    for (int i = 0; i < HellAdviceTalksCount; ++i) talks.push_back(&HellAdviceTalks[i]);
    for (int i = 0; i < BothRealmsAdviceTalksCount; ++i) talks.push_back(&BothRealmsAdviceTalks[i]);
    return talks;
}

std::vector<uint32_t> Voices(const AdviceTalk& t) { return {t.voices, t.voices + t.count}; }

// Strictly increasing ids mean no id has two rows, and each row must also sit in its speaker's run
// and be printable ASCII.
TEST(AdviceLines, OneLinePerIdInOrderEachInItsSpeakersRange) {
    for (int i = 0; i < AdviceLineCount; ++i) {
        const AdviceLine& line = AdviceLines[i];
        SCOPED_TRACE(line.voice);
        if (i > 0) {
            EXPECT_LT(AdviceLines[i - 1].voice, line.voice);
        }
        const bool demon = line.voice >= AdviceMorgrubFirst && line.voice <= AdviceMorgrubLast;
        const bool angel = line.voice >= AdviceIlvaneFirst && line.voice <= AdviceIlvaneLast;
        EXPECT_TRUE(demon || angel);
        EXPECT_EQ(line.speaker, SpeakerOfId(line.voice));
        const std::string text = line.text;
        EXPECT_FALSE(text.empty());
        // Font 500 draws printable ASCII (and the marks no line needs).
        for (unsigned char c : text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << text;
        // The lookup must return this very row, not just an equal one, so each id resolves to
        // exactly one row.
        EXPECT_EQ(FindAdviceLine(line.voice), &line);
    }
    // Ids with no row give nullptr, even an id such as 65898 that has a line in another table.
    EXPECT_EQ(FindAdviceLine(69000), nullptr);
    EXPECT_EQ(FindAdviceLine(65898), nullptr);   // an announcement line, not advice
}

TEST(AdviceLines, EveryVoiceATalkUsesHasALineAndEveryLineIsUsed) {
    std::set<uint32_t> used;
    for (const AdviceTalk* talk : AllTalks()) {
        // The count is checked against AdviceTalkMax before Voices reads that many entries from
        // the talk.
        ASSERT_LE(talk->count, AdviceTalkMax);
        for (uint32_t v : Voices(*talk)) {
            EXPECT_NE(FindAdviceLine(v), nullptr) << "talk " << talk->code << " voice " << v;
            used.insert(v);
        }
    }
    for (uint32_t q : AdviceQuips) {
        EXPECT_NE(FindAdviceLine(q), nullptr) << q;
        used.insert(q);
    }
    // Every used voice has a row and row ids are unique, so a set as large as the table means no
    // row goes unused by a talk or a quip.
    EXPECT_EQ(used.size(), size_t(AdviceLineCount));
}

// The words the game quotes, word for word, by voice id.
TEST(AdviceLines, QuotedTextsAreTheGamesWords) {
    const struct {
        uint32_t voice;
        const char* text;
    } kQuoted[] = {
        {69019, "Oh well, C'est la vie."},
        {69040, "Oh, bite me."},
        {65821, "How sad."},
        {65823, "And we all know how painful that can be."},
        {65826, "Schadenwawa?"},
        {65845, "Whatever."},
        {69094, "If I wasn't already dead, I'd get a pretty little gun and shoot myself."},
        {69107, "Now there's an interesting turn of phrase."},
        {65943, "Whack-a-ding-hoy?"},
        {65933, "Are there one or two Rs in 'cherub'?  Oh, never mind, I'll just use my spell checker."},
        {65954, "Oh, pooh, don't be such a meanie."},
        {65988, "Are you done yet?"},
        {69214, "Adorable."},
        {69020, "Now now, mon petite cherub, no one's being ripped off here."},
        {69081, "Waiting in line to get in.  In other words, build some more Gates."},
        {69324, "SOULs are leaving your Vantrel because they can't find their expected Fate Structures."},
        {66080, "And get zoning!"},
        {65801, "I don't know, what?"},
        {69163, "Sir, the Powers That Be have given us 5 years to pull out of debt, or they're shutting us down."},
        {65932, "I'm gonna start working on my resume."},
        {65863, "It may be time to take out a loan."},
        {69098, "I suggest using one of the friendly Banks of Hell."},
        {65952, "Remember, the ONLY way a SOUL can walk from one place to another is on a Road."},
        {65822, "Hey, waitaminute, I thought you said--"},
        {69058, "you had better start snarling your traffic, tut suite!"},
        {65877, "And that's a very bad thing."},
    };
    for (const auto& q : kQuoted) {
        const AdviceLine* line = FindAdviceLine(q.voice);
        // The ASSERT ends this check before a null row is dereferenced.
        ASSERT_NE(line, nullptr) << q.voice;
        EXPECT_STREQ(line->text, q.text) << q.voice;
    }
}

// A listed code gives its own talk, for example Hell 30 gives four voices. An unlisted code gives
// the table's default: {69020, 69021} for Heaven and {69081} for Hell, and Both returns {69081}
// for 140. Code 190 is listed in Both with no voices, so it gives an empty talk rather than the
// fallback.
TEST(AdviceTalks, TablesByCodeWithTheirDefaults) {
    const struct {
        AdviceTable table;
        uint32_t code;
        std::vector<uint32_t> voices;
    } kCases[] = {
        {AdviceTableHeaven, 20, {65829, 69082}},
        {AdviceTableHell, 20, {69001}},
        {AdviceTableBoth, 20, {69110, 65885}},
        {AdviceTableHell, 30, {69002, 69003, 65801, 69081}},
        {AdviceTableBoth, 5, {69163, 65932, 65933}},
        {AdviceTableHell, 75, {65809, 69020, 69021, 65810, 69022, 69023, 65811, 69024}},
        {AdviceTableHell, 140, {69053, 69054, 65822, 69055, 69056, 69057, 69058}},
        {AdviceTableHeaven, 171, {65872, 65873, 69104, 65874}},
        {AdviceTableHell, 215, {69078, 69079, 69080}},
        {AdviceTableBoth, 185, {69105, 65877, 69106, 65878}},
        // An entry without lines.
        {AdviceTableBoth, 190, {}},
        // Codes a table does not list: its default talk.
        {AdviceTableHeaven, 135, {69020, 69021}},
        {AdviceTableHell, 135, {69081}},
        {AdviceTableBoth, 140, {69081}},
        {AdviceTableHeaven, 220, {69020, 69021}},
    };
    for (const auto& c : kCases) {
        // FindAdviceTalk returns a reference, so every table and code yields some talk and there
        // is no null case to test.
        const AdviceTalk& talk = FindAdviceTalk(c.table, c.code);
        EXPECT_EQ(Voices(talk), c.voices) << "table " << c.table << " code " << c.code;
    }
    // The entries of each table.
    EXPECT_EQ(HeavenAdviceTalksCount, 34);
    // Pinning each table's entry count makes an added or dropped entry fail here even when each
    // lookup above still matches.
    EXPECT_EQ(HellAdviceTalksCount, 33);
    EXPECT_EQ(BothRealmsAdviceTalksCount, 31);
}

}  // namespace
