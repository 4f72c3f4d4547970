// The advisors' talk about a problem row. Every line is spoken only while
// the advisors may speak (no stop flag) and the talk is still the newest
// (its stamp). A click on another row while a line plays arrives inside the
// line's wait: it takes a new stamp and leaves its row to the running talk,
// which skips its remaining lines and then plays the new one; talks never
// nest deeper than one, however often the player clicks.
#include "advisors/anim_channels.h"
#include "advisors/helpers/helpers_window.h"
#include "advisors/speech/advice_choice.h"
#include "advisors/speech/advice_lines.h"
#include "platform/fonts/font.h"
#include "quavr/sound_services.h"

namespace {

void PlayTalk(const AdviceTalk& talk, uint32_t stamp) {
    HelpersState& h = Helpers;
    for (int i = 0; i < talk.count && i < AdviceTalkMax; ++i) {
        if (h.AdvisorStopFlag != 0 || h.ConversationStamp != stamp) continue;
        const AdviceLine* line = FindAdviceLine(talk.voices[i]);
        if (line == nullptr) continue;
        const int channel = line->speaker;
        const Rect* box = channel == AdviceMorgrub ? &h.DemonSpeechBox : &h.AngelSpeechBox;
        (h.speak != nullptr ? h.speak : AnSpeak)(channel, box, line->text, line->voice, HelpersBackground);
        (h.waitSpeech != nullptr ? h.waitSpeech : AnWaitSpeech)(channel);
    }
}

}  // namespace

void AdviseOnProblem(int row) {
    HelpersState& h = Helpers;
    SoStopStream(AnSpeechSlot);
    FtSelectFont(HelpersFont);
    ++h.ConversationStamp;
    h.pendingRow = row;
    if (h.talkDepth != 0) return;   // the running talk unwinds and plays it
    h.talkDepth = 1;
    while (h.pendingRow >= 0) {
        const int next = h.pendingRow;
        h.pendingRow = -1;
        const uint32_t stamp = h.ConversationStamp;
        const AdviceChoice choice = ChooseAdviceForRow(next);
        PlayTalk(choice.talk, stamp);
    }
    h.talkDepth = 0;
}
