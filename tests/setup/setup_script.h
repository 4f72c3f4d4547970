// The scripted player of the setup's tests: steps run one after another
// from the headless host's idle hook once the menu stands, each when the one
// before is done; the setup's message boxes are answered as they open (the
// queued answers, else the first button), or one of them by a request to
// end; when the steps are done the setup is asked to end.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/window.h"
#include "setup/setup.h"

namespace setuptest {

struct Script {
    std::vector<std::function<bool()>> steps;
    std::deque<int> answers;               // 1-based buttons for the boxes, in order; none left: 1
    std::vector<std::string> titles, texts;   // the boxes seen
    size_t next = 0;
    int answered = 0;
    int idles = 0;
    bool mayEndEarly = false;   // the setup may end before the steps are done
    int endAtBox = 0;           // the box of this number (from 1) gets a request to end, not an answer
    bool clockStill = false;    // the player leaves the clock alone: only the setup's own sleeps move it
};

// The idle hook: user is the Script.
inline void ScriptIdle(void* user) {
    Script& s = *static_cast<Script*>(user);
    if (!s.clockStill) HlAdvance(10);
    if (++s.idles > 40000) {
        ADD_FAILURE() << "the script is stuck at step " << s.next;
        ::Setup.running = 0;
        return;
    }
    if (DlgIsOpen()) {
        if (s.answered == ::Setup.boxes) return;
        s.answered = ::Setup.boxes;
        s.titles.push_back(::Setup.boxTitle ? ::Setup.boxTitle : "");
        s.texts.push_back(::Setup.boxText ? ::Setup.boxText : "");
        if (s.endAtBox == ::Setup.boxes) {
            HlRequestTermination();
            return;
        }
        int answer = 1;
        if (!s.answers.empty()) {
            answer = s.answers.front();
            s.answers.pop_front();
        }
        Window* button = reinterpret_cast<Window*>(WnGetWord(DlgPanel(), DlgWordButtons + 4 * (answer - 1)));
        WnPostEvent(DlgPanel(), button, MsgButtonClicked, DlgButtonIdFirst + answer - 1, 0);
        return;
    }
    if (!::Setup.menu) return;   // the setup is still starting
    if (s.next < s.steps.size()) {
        if (s.steps[s.next]()) s.next++;
        return;
    }
    ::Setup.running = 0;   // the script is done, whatever stands open
}

}  // namespace setuptest
