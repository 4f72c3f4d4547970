// Every line the advisors speak in the lessons that only the lessons speak:
// the voice id (the resource id of its speech stream), the lesson, who says
// it and the words, which are both the subtitle and what the voice says.
// One text per id: a lesson line that an advice talk also speaks is a row of
// advice_lines.h only (LessonSharedLines names them), and no id here is a
// row there. Morgrub's ids lie in 69191..69322, Ilvane's in 65953..66070.
//
// Kept in a header so that the resource builder voices exactly these words.
#pragma once

#include <cstdint>

#include "advisors/speech/advice_lines.h"

struct LessonLine {
    uint32_t voice;
    uint8_t lesson;   // 1..9
    AdviceSpeaker speaker;
    const char* text;
};

enum : uint32_t {
    LessonMorgrubFirst = 69191, LessonMorgrubLast = 69322,
    LessonIlvaneFirst = 65953, LessonIlvaneLast = 66070,
};

constexpr AdviceSpeaker LessonM = AdviceMorgrub;
constexpr AdviceSpeaker LessonI = AdviceIlvane;

// In increasing voice id: Ilvane's lines, then Morgrub's.
inline constexpr LessonLine LessonLines[] = {
    // Lesson 1, "Getting Started".
    {65953, 1, LessonI, "Welcome, welcome, welcome, Boss...I'm Ilvane Brightwing, and I'm your Heavenly helper. Hiya Cindo."},
    {65955, 1, LessonI, "...and Heaven--"},
    {65956, 1, LessonI, "And uglier."},
    {65957, 1, LessonI, "Ooh, but it looks so empty out there all by its lonesome."},
    {65958, 1, LessonI, "Well, Heaven can wait, but not forever, y'know. Let's just scroll up...that's it..."},
    {65959, 1, LessonI, "and put down a pretty little Gate right here. Isn't that spiffy?"},
    {65960, 1, LessonI, "Oh, don't be naughty, Cindo. Oops, I forgot; that's your job, isn't it?"},
    {65961, 1, LessonI, "Now we need some road...and lay out our Reward zones...there ya go, Boss. Don't you just love it?"},
    {65962, 1, LessonI, "Now let's change your Tempo to Mortal Plodding...and, wow, look at those little buildings go."},
    {65963, 1, LessonI, "It's official...you're in the Vantrel business!"},

    {69191, 1, LessonM, "Good afternoon, Your Holiness, and welcome."},
    {69192, 1, LessonM, "I look forward to assisting you in your new role as Demiurge of this planet."},
    {69193, 1, LessonM, "My name is Morgrub Cinderbottom,"},
    {69194, 1, LessonM, "and I am certain when you have seen the services I can provide we can strike a deal that will be mutually beneficial..."},
    {69195, 1, LessonM, "Oh, look what the cherubs dragged in. We'll discuss my compensation later..."},
    {69196, 1, LessonM, "Let's get down to business, then, shall we? We're here to help you set up a smoothly running Hell--"},
    {69197, 1, LessonM, "If we must. But let's use Hell as our initial example--it's so much more interesting."},
    {69198, 1, LessonM, "As I was saying before featherbrain intruded,"},
    {69199, 1, LessonM, "the first thing you need to do is set up a Gate to allow SOULs to enter the infernal regions."},
    {69200, 1, LessonM, "Click on the first button in the third row...here, I'll do it for you,"},
    {69201, 1, LessonM, "and you will see a display of potential Gates."},
    {69202, 1, LessonM, "Since you're new on the job and your resources are limited, I'll just pick out the most, well, economical of the three."},
    {69203, 1, LessonM, "Now we find a parcel of open real estate and place it by clicking on the map...like so."},
    {69204, 1, LessonM, "Much like your head, my dear.  Actually, the virtuous little ninny does have a point--"},
    {69205, 1, LessonM, "All we've built thus far is a Gate, an entrance into Hell."},
    {69206, 1, LessonM, "If we want anything to happen in Hell, we'll need to build some Punishments."},
    {69207, 1, LessonM, "Before we build our Punishments let's lay down some road so the poor sods have some way to get to them."},
    {69208, 1, LessonM, "We do that by clicking on the road button...then clicking next to the gate..."},
    {69209, 1, LessonM, "then holding down the mouse to drag the road out until it covers a good long distance."},
    {69210, 1, LessonM, "We can start zoning for Punishments now, so I'll go up to those solid colored blocks at the top of your remote control."},
    {69211, 1, LessonM, "Each color represents one of the Seven Deadly Sins; I'll start with the green one -- Envy, one of my personal favorites."},
    {69212, 1, LessonM, "Now I'll find an open spot by the road and click and drag to create a 3 x 3 Envy zone. Simplicity itself."},
    {69213, 1, LessonM, "We then do the same with the other 6 sins...and voila! A scrumptious little mini-Hell."},
};
inline constexpr int LessonLineCount = static_cast<int>(sizeof LessonLines / sizeof LessonLines[0]);

// The lesson lines that are rows of the advice table (one row, one text).
struct LessonSharedLine {
    uint8_t lesson;
    uint32_t voice;
};
inline constexpr LessonSharedLine LessonSharedLines[] = {{1, 65954}, {1, 69214}, {5, 65988}};
inline constexpr int LessonSharedLineCount = static_cast<int>(sizeof LessonSharedLines / sizeof LessonSharedLines[0]);

// The row of a voice id in this table, or null (binary search: the table is
// in increasing id).
inline const LessonLine* FindLessonLine(uint32_t voice) {
    int lo = 0, hi = LessonLineCount - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (LessonLines[mid].voice == voice) return &LessonLines[mid];
        if (LessonLines[mid].voice < voice) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return nullptr;
}

// LessonLineText (advisors/tutorial/lesson_steps.h) looks up both tables.
