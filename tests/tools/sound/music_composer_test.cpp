// The composer and the effect synthesizer on their own: notes in order and
// paired, pieces that end close on the tonic after the dominant, a looping
// piece's second pass repeats the first, moods within their bounds, and a
// looping effect whose end runs into its start without a jump in the wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "tools/sound/effect_recipes.h"
#include "tools/sound/effect_synth.h"
#include "tools/sound/music_composer.h"

namespace {

// Pitch classes of the pad's notes that start within [from, to).
std::set<int> PadPitchClasses(const std::vector<MidiEvent>& events, uint32_t from, uint32_t to) {
    // Each matching note-on adds its note number modulo 12, so notes 62 and 74 both give class 2,
    // and the set keeps one copy of each class.
    std::set<int> classes;
    for (const MidiEvent& e : events) {
        if (e.kind == kMidiNoteOn && e.channel == 0 && e.tick >= from && e.tick < to) classes.insert(e.a % 12);
    }
    return classes;
}

// The degree wraps at 7 and the sum wraps at 12: with tonic 10 and a scale[4] of 7, degree 4 gives
// (10 + 7) % 12 = 5, and degree 9 reads scale[2].
int Degree(const MusicMood& mood, int tonic, int degree) { return (tonic + mood.scale[degree % 7]) % 12; }

TEST(MusicComposer, NotesAreOrderedPairedAndPlayable) {
    for (int p = 0; p < kMusicPieceCount; ++p) {
        const MusicPiece& piece = kMusicPieces[p];
        SCOPED_TRACE(std::to_string(piece.id) + " " + piece.role);
        ASSERT_LT(piece.mood, kMusicMoodCount);
        const std::vector<MidiEvent> events = ComposePiece(piece);
        ASSERT_FALSE(events.empty());
        // Open notes are counted per (channel, note) pair, so one pitch may sound twice on a
        // channel as long as each start is matched by an end.
        std::map<std::pair<int, int>, int> sounding;
        uint32_t previous = 0;
        int notes = 0;
        for (const MidiEvent& e : events) {
            // Events must come in non-decreasing tick order.
            EXPECT_GE(e.tick, previous);
            previous = e.tick;
            // Program and control changes are allowed only at the very start.
            if (e.kind == kMidiProgram || e.kind == kMidiControl) {
                EXPECT_EQ(e.tick, 0u);
            }
            if (e.kind == kMidiNoteOn) {
                // A note-on with velocity 0 would act as a note-off under the MIDI convention, so
                // a note-on's velocity must be above 0.
                EXPECT_GE(e.a, 12);
                EXPECT_LE(e.a, 115);
                EXPECT_GT(e.b, 0);
                ++sounding[{e.channel, e.a}];
                ++notes;
            }
            if (e.kind == kMidiNoteOff) {
                // The count is decremented first, so an end with no open note leaves it at -1.
                const int left = --sounding[{e.channel, e.a}];
                EXPECT_GE(left, 0) << "a note ends that never began";
            }
        }
        // After the last event every count must be back at zero, which means each note that starts
        // also ends.
        for (const auto& [key, count] : sounding) EXPECT_EQ(count, 0) << "channel " << key.first << " note " << key.second;
        // There must be more than eight note-ons per bar on average: a 16-bar piece needs at least
        // 129.
        EXPECT_GT(notes, 8 * piece.bars) << "too few notes";
    }
}

TEST(MusicComposer, PiecesThatEndCloseOnTheTonicAfterTheDominant) {
    for (int p = 0; p < kMusicPieceCount; ++p) {
        const MusicPiece& piece = kMusicPieces[p];
        // A looping piece has no ending, so it is left out here.
        if (piece.loops) continue;
        SCOPED_TRACE(std::to_string(piece.id) + " " + piece.role);
        const MusicMood& mood = kMusicMoods[piece.mood];
        // The transposed tonic may go past 11; Degree wraps it.
        const int tonic = mood.tonic + piece.transpose;
        const std::vector<MidiEvent> events = ComposePiece(piece);
        // One bar lasts beatsPerBar * kTicksPerBeat ticks, and end is where the whole piece stops.
        const uint32_t bar = mood.beatsPerBar * kTicksPerBeat, end = PieceTicks(piece);
        // The last bar covers [end - bar, end), and the bar before it covers [end - 2 * bar, end -
        // bar).
        const std::set<int> last = PadPitchClasses(events, end - bar, end);
        const std::set<int> before = PadPitchClasses(events, end - 2 * bar, end - bar);
        // Degrees 0, 2 and 4 all have to sound in the last bar, and other pitch classes are
        // allowed beside them.
        EXPECT_TRUE(last.count(Degree(mood, tonic, 0)) && last.count(Degree(mood, tonic, 2)) &&
                    last.count(Degree(mood, tonic, 4)))
            << "the last bar is not the tonic chord";
        // The bar before needs degrees 4 and 6 of the scale.
        EXPECT_TRUE(before.count(Degree(mood, tonic, 4)) && before.count(Degree(mood, tonic, 6)))
            << "the bar before is not the dominant";
        // The melody, where there is one, comes home to the tonic.
        int lastLead = -1;
        // Events come in tick order, so lastLead ends up as the final note-on on channel 3.
        for (const MidiEvent& e : events) {
            if (e.kind == kMidiNoteOn && e.channel == 3) lastLead = e.a;
        }
        // A mood without a lead leaves lastLead at -1, so the check runs only when there is a
        // lead.
        if (mood.lead != kLeadNone) {
            EXPECT_EQ(lastLead % 12, tonic % 12);
        }
    }
}

TEST(MusicComposer, ALoopingPiecePlaysItsBarsTwiceAlike) {
    int loops = 0;
    for (int p = 0; p < kMusicPieceCount; ++p) {
        const MusicPiece& piece = kMusicPieces[p];
        if (!piece.loops) continue;
        ++loops;
        const std::vector<MidiEvent> events = ComposePiece(piece);
        // One pass lasts PieceTicks; a note starting at or after it goes into the second set,
        // shifted back by one pass.
        const uint32_t pass = PieceTicks(piece);
        // Every note that starts in the first pass starts again one pass later.
        std::multiset<std::tuple<uint32_t, int, int, int>> first, second;
        for (const MidiEvent& e : events) {
            if (e.kind != kMidiNoteOn) continue;
            if (e.tick < pass) first.insert({e.tick, e.channel, e.a, e.b});
            else second.insert({e.tick - pass, e.channel, e.a, e.b});
        }
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first, second) << piece.id;
    }
    // Exactly one piece in the table loops.
    EXPECT_EQ(loops, 1);
}

TEST(MusicComposer, MoodsStayWithinTheirBounds) {
    for (int m = 0; m < kMusicMoodCount; ++m) {
        const MusicMood& mood = kMusicMoods[m];
        SCOPED_TRACE(mood.name);
        // A bar has either three or four beats.
        EXPECT_TRUE(mood.beatsPerBar == 3 || mood.beatsPerBar == 4);
        EXPECT_GE(mood.tempo, 60);
        EXPECT_LE(mood.tempo, 160);
        ASSERT_GE(mood.progressionLength, 1);
        for (int i = 0; i < mood.progressionLength; ++i) {
            // Progression entries are scale degrees from 0 to 6, which are the indices Degree
            // accepts.
            EXPECT_GE(mood.progression[i], 0);
            EXPECT_LE(mood.progression[i], 6);
        }
        // The seven scale offsets rise strictly.
        for (int i = 1; i < 7; ++i) EXPECT_GT(mood.scale[i], mood.scale[i - 1]);
    }
}

TEST(EffectSynth, ALoopingEffectRunsFromItsEndIntoItsStartSmoothly) {
    for (int i = 0; i < kEffectRowCount; ++i) {
        const EffectRecipe& recipe = kEffectRows[i].recipe;
        if (!recipe.loops) continue;
        SCOPED_TRACE(recipe.id);
        const std::vector<int16_t> samples = RenderEffect(recipe);
        // The length in samples is lengthMs * kEffectRate / 1000, truncated: 250 ms at 22050 gives
        // 5512. The cast to size_t comes before the multiply.
        ASSERT_EQ(samples.size(), static_cast<size_t>(recipe.lengthMs) * kEffectRate / 1000);
        // The step from the last sample back to the first is no larger than
        // the steps the sound takes anyway.
        int largestStep = 0;
        // The int16 values are promoted to int before subtracting, so the difference cannot
        // overflow.
        for (size_t s = 1; s < samples.size(); ++s) largestStep = std::max(largestStep, std::abs(samples[s] - samples[s - 1]));
        // The wrap from the last sample back to the first is measured against the largest step
        // inside the sound.
        EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
    }
}

TEST(EffectSynth, EveryRecipeSoundsWithinItsLength) {
    for (int i = 0; i < kEffectRowCount; ++i) {
        const EffectRecipe& recipe = kEffectRows[i].recipe;
        SCOPED_TRACE(recipe.id);
        // The layer count must lie between 1 and kEffectLayerLimit.
        ASSERT_GE(recipe.layerCount, 1);
        ASSERT_LE(recipe.layerCount, kEffectLayerLimit);
        const std::vector<int16_t> samples = RenderEffect(recipe);
        ASSERT_FALSE(samples.empty());
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // The peak is the requested fraction of full scale: a peak of 0.5 targets 16383.5, so
        // anything from 16382 to 16385 passes.
        EXPECT_NEAR(peak, recipe.peak * 32767, 2);
        // The end is quiet: no click where the sound is cut.
        if (!recipe.loops) {
            // A sound that does not loop must end with a magnitude below 600.
            EXPECT_LT(std::abs(samples.back()), 600) << samples.back();
        }
    }
}

}  // namespace
