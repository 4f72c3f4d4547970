/*
 * Turns a MusicPiece and its mood into a time-ordered list of MIDI events. ComposePiece seeds one
 * xorshift generator from the piece, writes the channel setup, then walks the bars: it picks each
 * bar's chord and lets the pad, the optional counter, the bass and the drum routines add notes
 * through a shared Composition. The lead is written afterwards, over all bars at once, from
 * two-bar motifs. Every part appends to the same event vector, and the walking bass draws from the
 * generator before the lead does, so that call order fixes which notes a seed gives. Last, a
 * closing chord is stretched or a looping piece is doubled, and the events are sorted by tick.
 */
#include "tools/sound/music_composer.h"

#include <algorithm>

namespace {

// Channel numbers of the pitched parts; the drums use kDrumChannel from the header.
enum Channel : uint8_t { kPadChannel = 0, kCounterChannel = 1, kBassChannel = 2, kLeadChannel = 3 };

// With 24 ticks to the beat, an eighth is 12 ticks and a sixteenth 6.
constexpr uint32_t kEighth = kTicksPerBeat / 2;
constexpr uint32_t kSixteenth = kTicksPerBeat / 4;

// xorshift32: the composer's only source of chance, seeded by the piece.
struct Chance {
    // The whole generator state, so a given seed always yields the same sequence.
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Takes the remainder of the next number, so n must be positive and the result lies in 0..n-1;
    // OneIn(2) is a coin toss.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
};

// Shared state of one composition: the mood and piece it reads, the event list every part appends
// to, and the tonic after transposition.
struct Composition {
    const MusicMood* mood;
    const MusicPiece* piece;
    std::vector<MidiEvent> events;
    // MIDI note of degree 0 in octave 0: the mood's tonic plus the piece's transpose.
    int tonic;

    // A 4/4 bar is 96 ticks and a 3/4 bar 72.
    uint32_t BarTicks() const { return mood->beatsPerBar * kTicksPerBeat; }

    // A swung off-beat eighth lands a third of the beat late.
    uint32_t Swung(uint32_t tick) const {
        // Only a tick exactly on a beat's second eighth moves: 12 ticks into a beat becomes 16,
        // two thirds of the way through. The length is not changed, so the note also ends 4 ticks
        // later.
        if (mood->swing && tick % kTicksPerBeat == kEighth) return tick + kTicksPerBeat / 6;
        return tick;
    }

    void Note(uint8_t channel, uint32_t tick, uint32_t length, int note, int velocity) {
        // Pitches outside 12..115 and zero lengths are dropped silently, so parts may compute
        // out-of-range notes freely. Velocity is clamped to 1..127, so negative offsets on a low
        // energy still sound.
        if (note < 12 || note > 115 || length == 0) return;
        const uint8_t v = static_cast<uint8_t>(std::clamp(velocity, 1, 127));
        events.push_back({tick, kMidiNoteOn, channel, static_cast<uint8_t>(note), v});
        // Each note becomes a pair of events; the note-off has velocity 0 and is put in place by
        // the sort at the end of ComposePiece.
        events.push_back({tick + length, kMidiNoteOff, channel, static_cast<uint8_t>(note), 0});
    }

    // The pitch of a scale degree (any integer; 7 is the tonic an octave up)
    // above the tonic, in the octave `octave` (0 the bass register).
    int Degree(int degree, int octave) const {
        // The wrapping handles negative degrees: degree -1 gives index 6, one octave down. With
        // tonic 41 in major, Degree(9, 1) wraps to index 2 and two octaves, giving 41 + 4 + 24 =
        // 69.
        const int wrapped = ((degree % 7) + 7) % 7;
        const int octaves = (degree - wrapped) / 7 + octave;
        return tonic + mood->scale[wrapped] + 12 * octaves;
    }

    // The chord of a degree: root, third, fifth (and seventh), ascending.
    std::vector<int> Chord(int degree, int octave) const {
        // Thirds are stacked as every other scale degree, so the chord's quality follows the mode.
        std::vector<int> notes = {Degree(degree, octave), Degree(degree + 2, octave), Degree(degree + 4, octave)};
        if (mood->sevenths) notes.push_back(Degree(degree + 6, octave));
        return notes;
    }
};

int ChordOfBar(const Composition& c, int bar) {
    const MusicMood& mood = *c.mood;
    const int bars = c.piece->bars;
    // The forced degrees change the chord under every part, not only the lead. In a 14-bar ending
    // piece, bar 12 plays degree 4 and bar 13 degree 0, whatever the progression holds there.
    if (!c.piece->loops && bar == bars - 1) return 0;                       // the tonic closes
    if (!c.piece->loops && bar == bars - 2 && bars >= 4) return 4;          // after the dominant
    // Otherwise the progression cycles from bar 0; progressionLength must be nonzero.
    return mood.progression[bar % mood.progressionLength];
}

void PlayChordPart(Composition* c, uint8_t channel, PadStyle style, int bar, int degree, int velocity) {
    const uint32_t start = bar * c->BarTicks(), barTicks = c->BarTicks();
    const int beats = c->mood->beatsPerBar;
    // Chord parts sound one octave above the bass register.
    const std::vector<int> chord = c->Chord(degree, 1);
    switch (style) {
    case kPadHeld:
        for (int note : chord) c->Note(channel, start, barTicks, note, velocity);
        break;
    case kPadArpeggio:
        // Runs through the chord in eighths, and each pass through its notes switches octave: a
        // three-note chord plays root, third, fifth, then the same three 12 semitones up. Notes on
        // the beat keep the full velocity; the others lose 8.
        for (uint32_t t = 0, i = 0; t < barTicks; t += kEighth, ++i) {
            c->Note(channel, c->Swung(start + t), kEighth, chord[i % chord.size()] + 12 * (i / chord.size() % 2),
                    velocity - 8 + (t % kTicksPerBeat == 0 ? 8 : 0));
        }
        break;
    case kPadOffbeat:
        for (int beat = 0; beat < beats; ++beat) {
            // On each beat the whole chord sounds an octave up on the second eighth, swung when
            // the mood swings.
            for (int note : chord) c->Note(channel, c->Swung(start + beat * kTicksPerBeat + kEighth), kEighth, note + 12, velocity);
        }
        break;
    case kPadWaltz:
        // Beat one carries the root an octave lower and 6 louder; the other beats carry the chord
        // without its root, 2 ticks short of the full beat.
        c->Note(channel, start, kTicksPerBeat, chord[0] - 12, velocity + 6);
        for (int beat = 1; beat < beats; ++beat) {
            for (size_t i = 1; i < chord.size(); ++i) c->Note(channel, start + beat * kTicksPerBeat, kTicksPerBeat - 2, chord[i], velocity - 10);
        }
        break;
    case kPadBroken: {
        static const int kOrder[8] = {0, 1, 2, 3, 2, 1, 3, 1};
        std::vector<int> notes = chord;
        notes.push_back(chord[0] + 12);
        // Plays sixteenths through kOrder over the chord plus its root an octave up. kOrder holds
        // only 0..3, so with a seventh chord the seventh is used and the top root is never
        // reached. Only every fourth sixteenth, the one on the beat, keeps full velocity.
        for (uint32_t t = 0, i = 0; t < barTicks; t += kSixteenth, ++i) {
            c->Note(channel, start + t, kEighth, notes[kOrder[i % 8] % notes.size()] + 12, velocity - (i % 4 ? 12 : 0));
        }
        break;
    }
    case kPadOomPah:
        for (int beat = 0; beat < beats; ++beat) {
            // Only the odd beats, the second and fourth of a 4/4 bar, get the chord; the oom-pah
            // bass plays on the even ones.
            if (beat % 2 == 0) continue;
            for (int note : chord) c->Note(channel, start + beat * kTicksPerBeat, kEighth, note, velocity);
        }
        break;
    }
}

void PlayBass(Composition* c, int bar, int degree, int nextDegree, int velocity, Chance* chance) {
    const uint32_t start = bar * c->BarTicks(), barTicks = c->BarTicks();
    const int beats = c->mood->beatsPerBar;
    // Bass notes use octave 0, the mood's tonic register.
    const int root = c->Degree(degree, 0);
    int fifth = c->Degree(degree + 4, 0);
    if (fifth > root + 9) fifth -= 12;
    switch (c->mood->bass) {
    case kBassRoots: c->Note(kBassChannel, start, barTicks, root, velocity); break;
    case kBassRootFifth:
        c->Note(kBassChannel, start, barTicks / 2, root, velocity);
        // In 3/4 the second half starts a beat and a half in and repeats the root.
        c->Note(kBassChannel, start + barTicks / 2, barTicks / 2, beats == 3 ? root : fifth, velocity - 8);
        break;
    case kBassWalking:
        for (int beat = 0; beat < beats; ++beat) {
            int note = root;
            if (beat == beats - 1) {
                // Lead into the next chord from a step above or below.
                const int target = c->Degree(nextDegree, 0);
                // Two coin tosses pick the direction and a distance of one or two semitones, so
                // with a target of 48 the last beat plays 46, 47, 49 or 50. In the last bar the
                // target is bar 0's chord.
                note = target + (chance->OneIn(2) ? 1 : -1) * (chance->OneIn(2) ? 1 : 2);
            } else if (beat > 0) {
                // Middle beats draw the chord's third, its fifth or the step above the root, each
                // with chance one in three.
                const int choices[3] = {c->Degree(degree + 2, 0), c->Degree(degree + 4, 0), c->Degree(degree + 1, 0)};
                note = choices[chance->Below(3)];
            }
            c->Note(kBassChannel, start + beat * kTicksPerBeat, kTicksPerBeat - 2, note, velocity - (beat ? 6 : 0));
        }
        break;
    case kBassOctaves:
        // Eighths alternate between the root and its octave, each 2 ticks short of the next.
        for (uint32_t t = 0; t < barTicks; t += kEighth) {
            c->Note(kBassChannel, start + t, kEighth - 2, root + (t / kEighth % 2 ? 12 : 0), velocity);
        }
        break;
    // The pedal stays on the key's tonic whatever the chord is.
    case kBassPedal: c->Note(kBassChannel, start, barTicks, c->Degree(0, 0), velocity); break;
    case kBassOomPah:
        // Only beats 0 and 2: beat 0 takes the root and beat 2 the fifth.
        for (int beat = 0; beat < beats; beat += 2) {
            c->Note(kBassChannel, start + beat * kTicksPerBeat, kTicksPerBeat - 4, beat % 4 ? fifth : root, velocity);
        }
        break;
    }
}

// A motif: up to twelve notes of a two-bar phrase, each a start, a length
// and a step in scale degrees above the chord's root.
struct Motif {
    // Number of filled notes; MakeMotif stops at 14, below the arrays' 16 slots.
    int count = 0;
    uint32_t start[16];
    uint32_t length[16];
    int step[16];
};

Motif MakeMotif(const Composition& c, Chance* chance) {
    Motif motif;
    // Motifs span two bars: 192 ticks in 4/4.
    const uint32_t phrase = 2 * c.BarTicks();
    const LeadStyle style = c.mood->lead;
    // Note lengths the style draws from, in ticks.
    const uint32_t sparse[] = {2 * kTicksPerBeat, kTicksPerBeat, 3 * kTicksPerBeat, 2 * kTicksPerBeat};
    // Repeated entries weight each draw, so sparse picks two beats half the time and lyrical picks
    // an eighth two times in five.
    const uint32_t lyrical[] = {kTicksPerBeat, kEighth, kEighth, 2 * kTicksPerBeat, kTicksPerBeat + kEighth};
    const uint32_t busy[] = {kEighth, kEighth, kSixteenth, kTicksPerBeat, kEighth};
    const uint32_t fanfare[] = {kEighth, kSixteenth, kSixteenth, kTicksPerBeat, 2 * kTicksPerBeat};
    uint32_t t = 0;
    // The first step is 0, 2 or 4 above the chord root.
    int step = chance->Below(3) * 2;   // begins on a chord tone
    // No note starts within the phrase's last beat, so the held last note always runs longer than
    // an eighth before the closing rest; a phrase may also end early once 14 notes are placed.
    while (t < phrase - kTicksPerBeat && motif.count < 14) {
        uint32_t length;
        switch (style) {
        case kLeadSparse: length = sparse[chance->Below(4)]; break;
        case kLeadBusy: length = busy[chance->Below(5)]; break;
        case kLeadFanfare: length = fanfare[chance->Below(5)]; break;
        // kLeadLyrical and any other style take the lyrical lengths; kLeadNone never gets here
        // because PlayLead returns first.
        default: length = lyrical[chance->Below(5)]; break;
        }
        // Clipping keeps the last drawn note inside the phrase.
        length = std::min(length, phrase - t);
        motif.start[motif.count] = t;
        motif.length[motif.count] = length;
        motif.step[motif.count] = step;
        ++motif.count;
        t += length;
        // Mostly steps, some leaps; fanfares leap along the chord.
        if (style == kLeadFanfare) {
            step += (chance->OneIn(2) ? 2 : -2);
        } else {
            const int moves[] = {1, -1, 1, -1, 2, -2, 0, 3, -3};
            // Of the nine moves, four are single steps, two are leaps of a third, two are leaps of
            // a fourth and one repeats the note.
            step += moves[chance->Below(9)];
        }
        // The clamp keeps every step within a span of twelve scale degrees around the chord root.
        step = std::clamp(step, -3, 9);
    }
    // A rest closes the phrase: the last note is held into it.
    if (motif.count > 0) motif.length[motif.count - 1] = phrase - motif.start[motif.count - 1] - kEighth;
    return motif;
}

// On a strong beat the melody sits on a chord tone.
int SnapToChord(int step, uint32_t tick) {
    // Only ticks on a beat are snapped; the tick counts from the phrase start, which lies on a bar
    // line.
    if (tick % kTicksPerBeat != 0) return step;
    const int wrapped = ((step % 7) + 7) % 7;
    if (wrapped == 0 || wrapped == 2 || wrapped == 4) return step;
    // Other degrees drop one step, so a step of 3 becomes 2.
    return step - 1;
}

void PlayPhrase(Composition* c, const Motif& motif, int firstBar, int velocity, bool cadence, int leadOctave) {
    // A phrase may run past the last bar: its notes there are left out, and
    // the last note that fits is the one that comes home.
    const uint32_t end = c->piece->bars * c->BarTicks(), from = firstBar * c->BarTicks();
    // Ends up as the index of the final note that starts before the piece's end, or -1 if none
    // does.
    int last = -1;
    for (int i = 0; i < motif.count; ++i) {
        if (from + motif.start[i] < end) last = i;
    }
    for (int i = 0; i <= last; ++i) {
        const uint32_t tick = motif.start[i];
        // Each note takes the chord of the bar it falls in, so the motif's second bar follows the
        // second chord.
        const int degree = ChordOfBar(*c, firstBar + static_cast<int>(tick / c->BarTicks()));
        int step = SnapToChord(motif.step[i], tick);
        if (cadence && i == last) step = 0 - degree;   // home on the tonic
        // The step is added to the chord's degree: a step of 2 over degree 4 gives degree 6 in the
        // lead's octave.
        const int note = c->Degree(degree + step, leadOctave);
        const uint32_t at = c->Swung(from + tick);
        // The length is clipped at the piece's end, measured from the unswung start.
        const uint32_t length = std::min(motif.length[i], end - (from + tick));
        const int accent = tick % c->BarTicks() == 0 ? 10 : (tick % kTicksPerBeat == 0 ? 4 : 0);
        // One tick is taken off each note, so consecutive notes leave a one-tick gap.
        c->Note(kLeadChannel, at, length > 1 ? length - 1 : 1, note, velocity + accent);
    }
}

void PlayLead(Composition* c, Chance* chance) {
    const MusicMood& mood = *c->mood;
    if (mood.lead == kLeadNone) return;
    const int bars = c->piece->bars;
    const int firstBar = bars >= 8 ? 1 : 0;   // the chords alone for a bar first
    // Fanfares play an octave lower than the other leads.
    const int octave = mood.lead == kLeadFanfare ? 1 : 2;
    Motif a = MakeMotif(*c, chance), b = MakeMotif(*c, chance);
    // One phrase per two bars; within each eight bars the phrases go a, a, b, a.
    for (int bar = firstBar, phrase = 0; bar < bars; bar += 2, ++phrase) {
        if (phrase % 4 == 0 && phrase > 0) {
            a = MakeMotif(*c, chance);   // each eight bars bring new material
            b = MakeMotif(*c, chance);
        }
        // Only the phrase that reaches the last bar of an ending piece counts as last: in a 4-bar
        // piece the phrase at bar 2 is last and closes on the tonic.
        const bool last = bar + 2 >= bars && !c->piece->loops;
        const Motif& motif = (phrase % 4 == 2) ? b : a;
        const int velocity = mood.energy + (phrase % 4 == 2 ? 6 : 0);
        // Every fourth phrase also ends on the tonic, closing each eight-bar group; the b phrase
        // is 6 louder.
        PlayPhrase(c, motif, bar, velocity, last || phrase % 4 == 3, octave);
    }
}

// Drum hits are eighth-long notes on channel 9, where the General MIDI kit picks the sound by note
// number, e.g. 36 bass drum, 38 snare, 42 closed hi-hat, 51 ride.
void Hit(Composition* c, uint32_t tick, int note, int velocity) { c->Note(kDrumChannel, tick, kEighth, note, velocity); }

void PlayDrums(Composition* c, int bar) {
    const MusicMood& mood = *c->mood;
    const uint32_t start = bar * c->BarTicks();
    const int beats = mood.beatsPerBar, v = mood.energy;
    // Bars 7, 15, 23 and so on carry a fill wherever the style has one.
    const bool fill = (bar % 8 == 7);
    switch (mood.drums) {
    case kDrumsNone: break;
    case kDrumsSoft:
        Hit(c, start, 36, v - 20);
        for (int beat = 0; beat < beats; ++beat) Hit(c, c->Swung(start + beat * kTicksPerBeat), 51, v - 30);
        // Only 4/4 bars add note 37 on beat three.
        if (beats == 4) Hit(c, start + 2 * kTicksPerBeat, 37, v - 30);
        break;
    case kDrumsRock:
        // Hi-hat eighths, 8 louder on each beat.
        for (uint32_t t = 0; t < c->BarTicks(); t += kEighth) Hit(c, start + t, 42, v - 25 + (t % kTicksPerBeat ? 0 : 8));
        Hit(c, start, 36, v);
        Hit(c, start + 2 * kTicksPerBeat + kEighth, 36, v - 15);
        Hit(c, start + kTicksPerBeat, 38, v - 5);
        Hit(c, start + 3 * kTicksPerBeat, 38, v - 5);
        if (fill) Hit(c, start + 3 * kTicksPerBeat + kEighth, 45, v);
        break;
    case kDrumsDisco:
        for (int beat = 0; beat < beats; ++beat) {
            Hit(c, start + beat * kTicksPerBeat, 36, v);
            Hit(c, start + beat * kTicksPerBeat + kEighth, 46, v - 20);
            if (beat % 2) Hit(c, start + beat * kTicksPerBeat, 39, v - 10);
        }
        if (fill) Hit(c, start, 49, v - 10);
        break;
    case kDrumsSwing:
        for (int beat = 0; beat < beats; ++beat) {
            Hit(c, start + beat * kTicksPerBeat, 51, v - 20);
            if (beat % 2) {
                Hit(c, c->Swung(start + beat * kTicksPerBeat + kEighth), 51, v - 30);
                Hit(c, start + beat * kTicksPerBeat, 44, v - 25);
            }
        }
        Hit(c, start, 36, v - 25);
        break;
    case kDrumsToms:
        Hit(c, start, 41, v);
        // Toms mark the downbeat and the last off-beat; a fill runs four sixteenths down from note
        // 45 in steps of 2 across the last beat.
        Hit(c, start + (beats - 1) * kTicksPerBeat + kEighth, 43, v - 20);
        if (beats == 4) Hit(c, start + 2 * kTicksPerBeat, 41, v - 10);
        if (fill) {
            for (int i = 0; i < 4; ++i) Hit(c, start + (beats - 1) * kTicksPerBeat + i * kSixteenth, 45 - i * 2, v - 10);
        }
        break;
    case kDrumsWaltz:
        Hit(c, start, 36, v - 10);
        for (int beat = 1; beat < beats; ++beat) Hit(c, start + beat * kTicksPerBeat, 42, v - 25);
        break;
    case kDrumsMarch:
        Hit(c, start, 36, v);
        for (int beat = 0; beat < beats; ++beat) {
            Hit(c, start + beat * kTicksPerBeat, 38, v - 20);
            if (beat == beats - 1) {
                Hit(c, start + beat * kTicksPerBeat + kSixteenth * 2, 38, v - 30);
                Hit(c, start + beat * kTicksPerBeat + kSixteenth * 3, 38, v - 25);
            }
        }
        // Note 49, a crash, every fourth bar.
        if (bar % 4 == 0) Hit(c, start, 49, v - 20);
        break;
    case kDrumsPolka:
        // Kick on even beats, snare 10 softer on odd ones, and a closed hi-hat on every off-beat.
        for (int beat = 0; beat < beats; ++beat) Hit(c, start + beat * kTicksPerBeat, beat % 2 ? 38 : 36, v - (beat % 2 ? 10 : 0));
        for (int beat = 0; beat < beats; ++beat) Hit(c, start + beat * kTicksPerBeat + kEighth, 42, v - 30);
        break;
    }
}

void SetUpChannels(Composition* c) {
    const MusicMood& mood = *c->mood;
    // Volume and pan per pitched channel; against a centre of 64, the pad sits left and the
    // counter and lead right.
    const struct {
        uint8_t channel, program, volume, pan;
    } parts[] = {{kPadChannel, mood.padProgram, 80, 54}, {kCounterChannel, mood.counterProgram, 72, 84},
                 {kBassChannel, mood.bassProgram, 100, 64}, {kLeadChannel, mood.leadProgram, 100, 70}};
    for (const auto& part : parts) {
        c->events.push_back({0, kMidiProgram, part.channel, part.program, 0});
        // Controllers 7, 10 and 91 are MIDI volume, pan and reverb send.
        c->events.push_back({0, kMidiControl, part.channel, 7, part.volume});
        c->events.push_back({0, kMidiControl, part.channel, 10, part.pan});
        c->events.push_back({0, kMidiControl, part.channel, 91, mood.reverb});
    }
    // The drum channel gets no program change, only volume and half the mood's reverb.
    c->events.push_back({0, kMidiControl, kDrumChannel, 7, 90});
    c->events.push_back({0, kMidiControl, kDrumChannel, 91, static_cast<uint8_t>(mood.reverb / 2)});
}

}  // namespace

uint32_t PieceTicks(const MusicPiece& piece) {
    // One pass in ticks: a 14-bar 4/4 piece is 14 × 96 = 1344.
    return piece.bars * kMusicMoods[piece.mood].beatsPerBar * kTicksPerBeat;
}

std::vector<MidiEvent> ComposePiece(const MusicPiece& piece) {
    // Aggregate order: mood, piece, empty events, then the transposed tonic.
    Composition c{&kMusicMoods[piece.mood], &piece, {}, kMusicMoods[piece.mood].tonic + piece.transpose};
    const MusicMood& mood = *c.mood;
    // The multiply spreads nearby seeds such as 101 and 102 apart before the xorshift steps begin.
    Chance chance{piece.seed * 2654435761u + 12345u};
    SetUpChannels(&c);
    for (int bar = 0; bar < piece.bars; ++bar) {
        const int degree = ChordOfBar(c, bar);
        // The next chord wraps to bar 0 after the last bar, which the walking bass needs for its
        // lead-in.
        const int next = ChordOfBar(c, (bar + 1) % piece.bars);
        PlayChordPart(&c, kPadChannel, mood.pad, bar, degree, mood.energy - 15);
        // A counter part plays only when its program is not 0, so moods that give kNone get none.
        if (mood.counterProgram != 0) PlayChordPart(&c, kCounterChannel, mood.counter, bar, degree, mood.energy - 20);
        PlayBass(&c, bar, degree, next, mood.energy, &chance);
        PlayDrums(&c, bar);
    }
    // The lead comes after all bars, so it draws from the generator only after every walking-bass
    // choice.
    PlayLead(&c, &chance);
    // The closing chord rings on for two beats more.
    if (!piece.loops) {
        const uint32_t end = PieceTicks(piece);
        for (MidiEvent& event : c.events) {
            // Only note-offs exactly at the end, from notes held to the last tick, are moved; drum
            // hits keep their length.
            if (event.kind == kMidiNoteOff && event.tick == end && event.channel != kDrumChannel) {
                event.tick += 2 * kTicksPerBeat;
            }
        }
    }
    if (piece.loops) {
        // A second pass, the same as the first, so that the loop can be cut
        // from inside it with the first pass's echoes in place.
        const uint32_t pass = PieceTicks(piece);
        // The count is taken before appending, so copies are not copied again; setup events stay
        // once at tick 0.
        const size_t notes = c.events.size();
        for (size_t i = 0; i < notes; ++i) {
            MidiEvent event = c.events[i];
            if (event.kind != kMidiNoteOn && event.kind != kMidiNoteOff) continue;
            event.tick += pass;
            c.events.push_back(event);
        }
    }
    // Stable sort by tick. At one tick every other kind goes before note-ons, so a pitch that ends
    // and restarts on the same tick is released first, and setup events keep their insertion order
    // at tick 0.
    std::stable_sort(c.events.begin(), c.events.end(), [](const MidiEvent& x, const MidiEvent& y) {
        if (x.tick != y.tick) return x.tick < y.tick;
        const int rx = x.kind == kMidiNoteOn ? 1 : 0, ry = y.kind == kMidiNoteOn ? 1 : 0;
        return rx < ry;
    });
    return c.events;
}
