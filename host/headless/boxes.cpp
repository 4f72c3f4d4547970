// Scripted system message boxes. Every box is recorded; its answer is the
// next one the test queued. A box nobody expected, or an answer the box does
// not offer, is a failure of the test's script and goes to the failure hook.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "host/headless/headless_internal.h"

namespace {

void DefaultFailure(const char* what) {
    fprintf(stderr, "headless host: %s\n", what);
    abort();
}

struct BoxState {
    std::deque<int> script;
    std::vector<HlBoxRecord> shown;
    void (*failure)(const char*) = DefaultFailure;
    bool displayLost = false;
};

BoxState g;

bool Offers(int style, int answer) {
    if (answer == HostAnswerEnded) return true;   // a box of any style ends so
    switch (style) {
    case HostBoxOk: return answer == HostAnswerOk;
    case HostBoxOkCancel: return answer == HostAnswerOk || answer == HostAnswerCancel;
    case HostBoxYesNo: return answer == HostAnswerYes || answer == HostAnswerNo;
    case HostBoxYesNoCancel: return answer == HostAnswerYes || answer == HostAnswerNo || answer == HostAnswerCancel;
    case HostBoxRetryCancel: return answer == HostAnswerRetry || answer == HostAnswerCancel;
    }
    return false;
}

}  // namespace

void HlResetBoxes() { g = BoxState{}; }

void HlFail(const char* what) { g.failure(what); }

void HlSetFailureHook(void (*fn)(const char* what)) { g.failure = fn ? fn : DefaultFailure; }

void HlScriptBox(int answer) { g.script.push_back(answer); }

int HlScriptedBoxesLeft() { return static_cast<int>(g.script.size()); }

int HostMessageBox(const char* title, const char* text, int style) {
    HlBoxRecord record = {};
    snprintf(record.title, sizeof record.title, "%s", title ? title : "");
    snprintf(record.text, sizeof record.text, "%s", text ? text : "");
    style &= ~HostBoxError;
    record.style = style;
    record.answer = HostAnswerNone;
    std::string problem;
    if (HostTerminationRequested() || g.displayLost) {
        // Ended before anyone answered; the script keeps its answers.
        record.answer = HostAnswerEnded;
    } else if (g.script.empty()) {
        problem = "unscripted message box \"" + std::string(record.title) + "\": " + record.text;
    } else {
        record.answer = g.script.front();
        g.script.pop_front();
        if (!Offers(style, record.answer))
            problem = "scripted answer " + std::to_string(record.answer) + " is not a button of box \"" +
                      record.title + "\"";
    }
    g.shown.push_back(record);
    if (!problem.empty()) HlFail(problem.c_str());
    return record.answer;
}

void HlSetDisplayLost(int lost) { g.displayLost = lost != 0; }

int HostDisplayLost() { return g.displayLost ? 1 : 0; }

int HlBoxCount() { return static_cast<int>(g.shown.size()); }

HlBoxRecord HlBox(int index) {
    if (index < 0 || index >= HlBoxCount()) return HlBoxRecord{};
    return g.shown[index];
}
