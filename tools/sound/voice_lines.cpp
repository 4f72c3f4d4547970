/*
 * Assembles at compile time the one array of every spoken line and publishes it as kVoiceLines and
 * kVoiceLineCount. The array holds this file's own rows for the intro cinematic, the announcements
 * and the breakthroughs, then one row per advice line, then one per lesson line from the advisors'
 * speech tables. Advisor rows get their Speaker through SpeakerOf, a fitMs of 0 and a fixed role
 * string, so only rows written here can make RenderVoiceImage speed a line up to fit. The rows
 * keep that order rather than id order, and nothing in this file sorts them or checks their ids
 * for repeats.
 */
#include "tools/sound/voice_lines.h"

#include <array>

#include "advisors/speech/advice_lines.h"
#include "advisors/speech/lesson_lines.h"
#include "sim/seams/sound_ids.h"

namespace {

constexpr Speaker I = kSpeakerIlvane;
constexpr Speaker M = kSpeakerMorgrub;

// id, speaker, text, fitMs, role
constexpr VoiceLine kOwnLines[] = {
    // The intro cinematic: a dialogue on slot 1, each line cut by the next cue.
    {SndNarrationIlvane + 0, I, "Psst! Boss!", 1000, "cinematic, phase 1 pass 11"},
    {SndNarrationMorgrub + 0, M, "A new demiurge. How promising.", 2000, "cinematic, phase 1 pass 19"},
    {SndNarrationIlvane + 1, I, "Look down there!", 1000, "cinematic, phase 1 pass 35"},
    {SndNarrationMorgrub + 1, M, "A whole planet of EMBOs, dying to meet you.", 2000, "cinematic, phase 1 pass 43"},
    {SndNarrationIlvane + 2, I, "Literally!", 1000, "cinematic, phase 1 pass 59"},
    {SndNarrationMorgrub + 2, M, "And every soul needs somewhere to go.", 2000, "cinematic, phase 1 pass 67"},
    {SndNarrationIlvane + 3, I, "Up to Heaven...", 1000, "cinematic, phase 1 pass 83"},
    {SndNarrationMorgrub + 3, M, "Or down!", 500, "cinematic, phase 1 pass 91"},
    {SndNarrationIlvane + 4, I, "You build it all!", 1000, "cinematic, phase 1 pass 105"},
    {SndNarrationMorgrub + 4, M, "Roads, gates, punishments and rewards.", 2500, "cinematic, phase 1 pass 113"},
    {SndNarrationIlvane + 5, I, "Make the good ones happy, and keep the bad ones busy.", 3000,
     "cinematic, phase 1 pass 133"},
    {SndNarrationMorgrub + 5, M, "And mind the pennies, Your Holiness.", 2000, "cinematic, phase 1 pass 157"},
    {SndNarrationIlvane + 6, I, "Birds, bats, dice and disco will test you!", 3250, "cinematic, phase 1 pass 173"},
    {SndNarrationMorgrub + 6, M, "Frequently.", 1000, "cinematic, phase 1 pass 199"},
    {SndNarrationIlvane + 7, I, "But don't worry, we'll be right here.", 2500, "cinematic, phase 1 pass 207"},
    {SndNarrationMorgrub + 7, M, "Whether you like it or not.", 1500, "cinematic, phase 1 pass 227"},
    {SndNarrationIlvane + 8, I, "Ready, Boss?", 1500, "cinematic, phase 1 pass 239"},
    {SndNarrationMorgrub + 8, M, "Then let the afterlife begin.", 2500, "cinematic, phase 3 pass 8"},
    {SndNarrationIlvane + 9, I, "Ooh, this is going to be fun!", 2500, "cinematic, phase 3 pass 28"},
    {SndNarrationIlvane + 10, I, "Heaven and Hell are waiting, and that planet isn't getting any younger.", 0,
     "cinematic, phase 5 pass 8"},
    {SndNarrationMorgrub + 9, M, "Try not to bankrupt eternity.", 3000, "cinematic, phase 11 pass 16"},
    {SndNarrationIlvane + 11, I, "Welcome to Vantrel!", 5000, "cinematic, phase 11 pass 40"},

    // Announcement 873: the planet has no EMBOs left.
    {SndAnnounceIlvane + 5, I, "Oh no. The planet is empty. There isn't a single EMBO left down there!", 0,
     "announcement 873, line 1"},
    {SndAnnounceMorgrub + 8, M, "No EMBOs, no dead. No dead, no souls.", 0, "announcement 873, line 2"},
    {SndAnnounceMorgrub + 9, M, "And no souls makes for a very quiet afterlife, Your Holiness.", 0,
     "announcement 873, line 3"},
    {SndAnnounceIlvane + 6, I, "Maybe they'll come back? Hello? Anybody?", 0, "announcement 873, line 4"},
    // Announcement 875: the doom.
    {SndAnnounceMorgrub + 0, M, "Well, well. Fifty years in the red.", 0, "announcement 875, line 1"},
    {SndAnnounceMorgrub + 1, M, "I did try to warn you about the budget.", 0, "announcement 875, line 2"},
    {SndAnnounceMorgrub + 2, M, "Hear that rumble? The Four Surfers of the Apocalypso.", 0, "announcement 875, line 3"},
    {SndAnnounceMorgrub + 3, M, "They ride the big wave, and everything it touches washes away.", 0,
     "announcement 875, line 4"},
    {SndAnnounceMorgrub + 4, M, "Heaven, Hell, the whole works.", 0, "announcement 875, line 5"},
    {SndAnnounceMorgrub + 5, M, "I would start packing, if I were you.", 0, "announcement 875, line 6"},
    {SndAnnounceIlvane + 0, I, "Boss, this is bad. Really, really bad.", 0, "announcement 875, line 7"},
    {SndAnnounceIlvane + 1, I, "I think we'd better go find a new job. Sorry!", 0, "announcement 875, line 8"},
    // Announcement 877: idle workers everywhere.
    {SndAnnounceIlvane + 2, I, "Boss, nobody's working! The whole afterlife is just sitting around.", 0,
     "announcement 877, line 1"},
    {SndAnnounceIlvane + 3, I, "All those idle hands, and nothing to do.", 0, "announcement 877, line 2"},
    {SndAnnounceMorgrub + 6, M, "Idle hands, you say? I know just the place for them.", 0, "announcement 877, line 3"},
    {SndAnnounceMorgrub + 7, M, "Build more, or they will start making their own fun.", 0, "announcement 877, line 4"},
    {SndAnnounceIlvane + 4, I, "It's the twilight of the demiurges, Boss. Do something!", 0, "announcement 877, line 5"},
    // Announcements 900 to 908: Heaven's special buildings.
    {SndAnnounceIlvane + 7, I, "Ooh, the Vista Enhancement Doohicky!", 0, "announcement 900, line 1"},
    {SndAnnounceIlvane + 8, I, "Everything in Heaven looks prettier through it.", 0, "announcement 900, line 2"},
    {SndAnnounceIlvane + 9, I, "And the Birds of Paradise can't stand the view. They'll keep away.", 0,
     "announcement 900, line 3"},
    {SndAnnounceIlvane + 10, I, "Sniff, sniff. Smell that? The Heaven Scent Atomizer!", 0, "announcement 904, line 1"},
    {SndAnnounceIlvane + 11, I, "Fresh, sweet, and just a little bit holy.", 0, "announcement 904, line 2"},
    {SndAnnounceIlvane + 12, I, "The Heaven Nose won't dare drop anything near it.", 0, "announcement 904, line 3"},
    {SndAnnounceIlvane + 13, I, "The Audio Improving Embophone is up and humming!", 0, "announcement 902, line 1"},
    {SndAnnounceIlvane + 14, I, "It plays the happiest tunes in all creation.", 0, "announcement 902, line 2"},
    {SndAnnounceIlvane + 15, I, "Nobody gets the Blues within earshot of this.", 0, "announcement 902, line 3"},
    {SndAnnounceIlvane + 16, I, "You built the Creamy Candy Castle! Yum!", 0, "announcement 906, line 1"},
    {SndAnnounceIlvane + 17, I, "Spun sugar towers, and a moat of hot fudge.", 0, "announcement 906, line 2"},
    {SndAnnounceIlvane + 18, I, "No handbasket is carrying anything away from around here.", 0,
     "announcement 906, line 3"},
    {SndAnnounceIlvane + 19, I, "Here comes the Fluffy Comfort Dispenser!", 0, "announcement 908, line 1"},
    {SndAnnounceIlvane + 20, I, "Pillows, blankets, bunny slippers, as many as anyone wants.", 0,
     "announcement 908, line 2"},
    {SndAnnounceIlvane + 21, I, "Even a rolling die just bounces off all that fluff.", 0, "announcement 908, line 3"},
    {SndAnnounceIlvane + 22, I, "Comfy!", 0, "announcement 908, line 4"},
    // Announcement 950: Love Domes.
    {SndAnnounceIlvane + 23, I, "A billion souls in Heaven! Wow!", 0, "announcement 950, line 1"},
    {SndAnnounceIlvane + 24, I, "Now you can build Love Domes, the biggest rewards of all.", 0,
     "announcement 950, line 2"},
    {SndAnnounceIlvane + 25, I, "Boss, I think I'm going to cry!", 0, "announcement 950, line 3"},
    // Announcements 910 to 918: Hell's special buildings.
    {SndAnnounceMorgrub + 10, M, "Behold, the Ugliness Engine.", 0, "announcement 910, line 1"},
    {SndAnnounceMorgrub + 11, M, "It makes everything around it just a little more hideous.", 0,
     "announcement 910, line 2"},
    {SndAnnounceMorgrub + 12, M, "The sinners adore it. Well, they pretend to.", 0, "announcement 910, line 3"},
    {SndAnnounceMorgrub + 13, M, "Even the Bats out of Hell will not come near it.", 0, "announcement 910, line 4"},
    {SndAnnounceMorgrub + 14, M, "The Crinkly Cacophony Contrivance. Music to my ears.", 0, "announcement 912, line 1"},
    {SndAnnounceMorgrub + 15, M, "No disco will ever survive that racket.", 0, "announcement 912, line 2"},
    {SndAnnounceMorgrub + 16, M, "Ah, the Flabbergasting Flatulence Ol' Factory.", 0, "announcement 914, line 1"},
    {SndAnnounceMorgrub + 17, M, "Breathe deep, sinners. Or better, don't.", 0, "announcement 914, line 2"},
    {SndAnnounceMorgrub + 18, M, "Not even the Heaven Nose would sniff around here.", 0, "announcement 914, line 3"},
    {SndAnnounceMorgrub + 19, M, "The Wellspring of Unsavoriness flows at last.", 0, "announcement 916, line 1"},
    {SndAnnounceMorgrub + 20, M, "Warm, murky, and smelling faintly of old socks.", 0, "announcement 916, line 2"},
    {SndAnnounceMorgrub + 21, M, "The sinners queue up to wade in it.", 0, "announcement 916, line 3"},
    {SndAnnounceMorgrub + 22, M, "And no handbasket will drop its load anywhere near.", 0, "announcement 916, line 4"},
    {SndAnnounceMorgrub + 23, M, "The Tactile Degradation Gizmo is running.", 0, "announcement 918, line 1"},
    {SndAnnounceMorgrub + 24, M, "Everything it touches turns sticky, scratchy or damp.", 0, "announcement 918, line 2"},
    {SndAnnounceMorgrub + 25, M, "It also runs extremely hot.", 0, "announcement 918, line 3"},
    {SndAnnounceMorgrub + 26, M, "So Hell will not freeze over anywhere close to it.", 0, "announcement 918, line 4"},
    // Announcement 948: Omnibolges.
    {SndAnnounceMorgrub + 27, M, "One billion souls in Hell! Now that is what I call a crowd.", 0,
     "announcement 948, line 1"},
    {SndAnnounceMorgrub + 28, M, "The Omnibolges are open for business.", 0, "announcement 948, line 2"},
    {SndAnnounceMorgrub + 29, M, "Your Holiness, I may have misjudged you.", 0, "announcement 948, line 3"},

    // The planet's breakthroughs: one of the two lines of the new level plays.
    {SndBreakthroughIlvane + 0, I, "The EMBOs have invented pottery! Pots for everybody!", 0, "breakthrough: Pottery"},
    {SndBreakthroughIlvane + 1, I, "Irrigation! Their crops are growing like crazy.", 0, "breakthrough: Irrigation"},
    {SndBreakthroughIlvane + 2, I, "Boats! The EMBOs are going sailing.", 0, "breakthrough: Boating"},
    {SndBreakthroughIlvane + 3, I, "Philosophy! They're thinking deep thoughts now, Boss.", 0, "breakthrough: Philosophy"},
    {SndBreakthroughIlvane + 4, I, "Navigation! Now they can sail anywhere they like.", 0, "breakthrough: Navigation"},
    {SndBreakthroughIlvane + 5, I, "Industry! Look at all those busy factories.", 0, "breakthrough: Industrialization"},
    {SndBreakthroughIlvane + 6, I, "Mass transit! Everybody's going everywhere at once.", 0, "breakthrough: Mass Transit"},
    {SndBreakthroughIlvane + 7, I, "Medicine! The EMBOs are living longer, healthier lives.", 0, "breakthrough: Medicine"},
    {SndBreakthroughIlvane + 8, I, "Flying machines! The EMBOs have taken to the sky.", 0, "breakthrough: Aviation"},
    {SndBreakthroughIlvane + 9, I, "Nuclear technology. Goodness, be careful down there!", 0,
     "breakthrough: Nuclear Technology"},
    {SndBreakthroughIlvane + 10, I, "Gravity control! They've got floating cities now!", 0,
     "breakthrough: Gravity Control"},
    {SndBreakthroughIlvane + 11, I, "Climate control. Cozy, everywhere!", 0, "breakthrough: Climate Control"},
    {SndBreakthroughIlvane + 12, I, "Weather control! Sunshine whenever they want it.", 0, "breakthrough: Weather Control"},
    {SndBreakthroughIlvane + 13, I, "Advanced Golf! The EMBOs have reached the very top. Fore!", 0,
     "breakthrough: Advanced Golf, the only line of level 14"},
    {SndBreakthroughMorgrub + 0, M, "Pottery. Something new to break.", 0, "breakthrough: Pottery"},
    {SndBreakthroughMorgrub + 1, M, "Irrigation. More food, more EMBOs, more sinners.", 0, "breakthrough: Irrigation"},
    {SndBreakthroughMorgrub + 2, M, "Boats. How long until they sink one?", 0, "breakthrough: Boating"},
    {SndBreakthroughMorgrub + 3, M, "Philosophy. Arguing, but with longer words.", 0, "breakthrough: Philosophy"},
    {SndBreakthroughMorgrub + 4, M, "Navigation. Now they can get lost further from home.", 0, "breakthrough: Navigation"},
    {SndBreakthroughMorgrub + 5, M, "Industry. Smoke, noise, and long hours. Lovely.", 0,
     "breakthrough: Industrialization"},
    {SndBreakthroughMorgrub + 6, M, "Mass transit. Crowded, late, and full of strangers. Perfect.", 0,
     "breakthrough: Mass Transit"},
    {SndBreakthroughMorgrub + 7, M, "Medicine. They will live longer. Pity.", 0, "breakthrough: Medicine"},
    {SndBreakthroughMorgrub + 8, M, "Flying machines. What goes up...", 0, "breakthrough: Aviation"},
    {SndBreakthroughMorgrub + 9, M, "Nuclear technology. Now we're talking.", 0, "breakthrough: Nuclear Technology"},
    {SndBreakthroughMorgrub + 10, M, "Gravity control. Nothing stays down any more. Annoying.", 0,
     "breakthrough: Gravity Control"},
    {SndBreakthroughMorgrub + 11, M, "Climate control. They will never be too hot again. Until later.", 0,
     "breakthrough: Climate Control"},
    {SndBreakthroughMorgrub + 12, M, "Weather control. Now they have nobody to blame for the rain.", 0,
     "breakthrough: Weather Control"},
};
// The count comes from the array itself, so adding or removing a row in kOwnLines needs no other
// edit. The rows above come to 105: 22 for the cinematic, 56 for the announcements, and 27 for the
// breakthroughs (14 for Ilvane and 13 for Morgrub, who has no Advanced Golf line).
constexpr int kOwnLineCount = sizeof(kOwnLines) / sizeof(kOwnLines[0]);

// The lines above, then every line of the advisors' advice talks and every
// line only the lessons speak, in the words the game shows as their subtitles.
constexpr int kAllLineCount = kOwnLineCount + AdviceLineCount + LessonLineCount;

// Every AdviceSpeaker value other than AdviceIlvane becomes kSpeakerMorgrub. It is constexpr so
// that JoinLines can call it while kAllLines is computed as a constant.
constexpr Speaker SpeakerOf(AdviceSpeaker speaker) {
    return speaker == AdviceIlvane ? kSpeakerIlvane : kSpeakerMorgrub;
}

// Copies the three sources into one array in a fixed order: own lines at 0 to kOwnLineCount - 1,
// then the advice lines, then the lesson lines. The three loop bounds are the same three counts
// that kAllLineCount adds up, so n ends exactly at the array's size. Changing how a source is
// counted in one place but not the other would leave rows unfilled or run past the end.
constexpr std::array<VoiceLine, kAllLineCount> JoinLines() {
    // Value-initialized so every element has a defined value before the loops overwrite it, as a
    // constexpr function needs for the array it returns.
    std::array<VoiceLine, kAllLineCount> all{};
    // n is the next free slot, advanced once per copied row. The advice rows therefore start at
    // index kOwnLineCount (105), and the lesson rows start at 105 + AdviceLineCount.
    int n = 0;
    // Own rows are copied whole, fitMs and role included, which is how the cinematic's time limits
    // reach the renderer.
    for (int i = 0; i < kOwnLineCount; ++i) all[n++] = kOwnLines[i];
    for (int i = 0; i < AdviceLineCount; ++i) {
        const AdviceLine& a = AdviceLines[i];
        // An advice row keeps its voice id and its text, and takes fitMs 0, so it may run any
        // length. It also gets one role string shared by every advice row, whether talk or quip.
        all[n++] = {a.voice, SpeakerOf(a.speaker), a.text, 0, "advice talk or quip"};
    }
    for (int i = 0; i < LessonLineCount; ++i) {
        const LessonLine& a = LessonLines[i];
        // Lesson rows are built the same way with their own role string, and they always follow
        // every advice row.
        all[n++] = {a.voice, SpeakerOf(a.speaker), a.text, 0, "lesson line"};
    }
    return all;
}
// A namespace-scope constexpr object: the joined table is computed during compilation and has
// static storage, so the pointer below stays valid for the whole run of the program.
constexpr std::array<VoiceLine, kAllLineCount> kAllLines = JoinLines();

}  // namespace

// Both exports are constant-initialized from kAllLines, so they already hold their values before
// any dynamic initialization in other files runs. kVoiceLines points at the first of
// kVoiceLineCount rows, in the order JoinLines gave them.
const VoiceLine* const kVoiceLines = kAllLines.data();
// Converted to int to match the extern declaration; it always equals kAllLineCount.
const int kVoiceLineCount = static_cast<int>(kAllLines.size());
