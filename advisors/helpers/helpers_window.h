// The advisors' window: Morgrub (channel 1) and Ilvane (channel 2) in their
// panels, the speech strip with the subtitles, and the five problem buttons
// that start a talk about the ranked problems. Made hidden at start-up; menu
// command 27 shows and hides it; collapsing stops the advisors, expanding
// starts them again. During a lesson the window runs LessonHelpersProc.
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "platform/windows/window_drag.h"

struct Window;

enum {
    HelpersFaceBitmap = 850,
    HelpersButtonBitmap = 852,
    HelpersCloseBitmap = 601,
    HelpersClose = 1000,
    HelpersFirstProblem = 1001,       // 1001..1005, the problem rows 0..4
    HelpersButtonCount = 6,
    HelpersX = 16,
    HelpersBottomGap = 24,            // above the main window's client bottom
    HelpersWindowFlags = 0x800400,    // a collapse button, no keyboard focus
    HelpersMenuCommand = 27,
    HelpersFont = 500,
    HelpersBackground = 19,
    HelpersButtonPitch = 14,
    HelpersRestSequence = 6,          // both advisors' rest pose after '.'
};

// The speech strip under the panels, behind the problem buttons and the
// subtitles: (14, 145), 282 x 70, as the window's face frames it. The
// lessons clear the same strip, the face's frame around it untouched.
inline constexpr Rect HelpersSpeechStrip = {14, 295, 145, 214};

struct HelpersState {
    Window* HelpersWindow = nullptr;
    Window* HelpersButtons[HelpersButtonCount] = {};   // by id - 1000
    uint32_t DemonCostume = 0, AngelCostume = 0;
    Rect DemonSpeechBox = {}, AngelSpeechBox = {};
    uint32_t AdvisorStopFlag = 0;
    // The newest talk's number: a counter, so two talks started within one
    // clock tick still differ.
    uint32_t ConversationStamp = 0;
    WnBodyDrag drag;
    // The talk being played (0 or 1; talks never nest deeper) and a row
    // clicked during it, which the running talk plays once it unwinds (-1:
    // none).
    int32_t talkDepth = 0;
    int32_t pendingRow = -1;
    // How a line is spoken and waited for: the animation channels' AnSpeak
    // and AnWaitSpeech (tests put their own).
    int (*speak)(int channel, const Rect* box, const char* text, uint32_t voice, int32_t last) = nullptr;
    int (*waitSpeech)(int channel) = nullptr;
};
extern HelpersState Helpers;
void HelpersReset();

// The window made hidden (ShellMakers.helpers); null when it cannot be made.
Window* CreateHelpersWindow();
void ShowHelpers(int on);
intptr_t HelpersProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
intptr_t LessonHelpersProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
void HelpersButtonHelp(Window* button);
// The balloon text of a button id (collapsed: the window is collapsed).
const char* HelpersHelpText(int id, int collapsed);

// Starts an advisor's channel in the window at (x, 139): 8 frames per
// second, facing 2, sequence 1, the subtitle colour given on colour 19.
void StartAdvisor(int channel, uint32_t costume, uint8_t text, int32_t x);
// The advisors' reactions to their channels, shared by both procedures.
void HelpersLipSync(int32_t marker);
void HelpersIdleGesture(int32_t channel);
void HelpersStopTalking();

// The talk about problem row 0..4 (button 1001 + row).
void AdviseOnProblem(int row);
// Announcements silence the advisors, and let them speak again.
void StopAdvisorSpeech();
void AllowAdvisorSpeech();
// Problem row 0..4's label on its button (ProblemRanking.labelButton).
void HelpersLabelButton(int row, const char* label);
