// A lesson's start and its ends on the started platform, with the game's
// saves and loads recorded: the player's Escape brings the player's game
// back and the box says the lesson is over; the windows come back as they
// were; the layers the player hid are hidden again; lesson 7's Microview
// closes; a failed save reloads nothing, a failed load reloads the player's
// game; once the autopilot is off no step acts on the player's game.
#include "tests/advisors/tutorial/tutorial_fixture.h"

#include "advisors/tutorial/lesson_steps.h"
#include "platform/widgets/button.h"
#include "sim/actions/layers.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "view/camera.h"

namespace tutorialtest {
namespace {

const char kDone1[] = "All Done!|Vantrel Tutorial #1, 'Getting Started', is over.";
const char kDone7[] = "All Done!|Vantrel Tutorial #7, 'Rocks and Siphons', is over.";

// The player presses Escape as soon as the lesson world is loaded.
void EscapeInTheLessonWorld() {
    R().onLoad = [](int32_t slot) {
        if (slot != LessonTempSlot) TutorialTest::PressEscape();
    };
}

class LessonEndsTest : public TutorialTest {};

TEST_F(LessonEndsTest, EscapeBringsThePlayersGameBackAndTheBoxSaysTheLessonIsOver) {
    EscapeInTheLessonWorld();
    StartTutorial(1);
    EXPECT_EQ(R().saves, std::vector<int32_t>({LessonTempSlot}));
    EXPECT_EQ(R().loads, std::vector<int32_t>({10000, LessonTempSlot}));
    ASSERT_EQ(R().boxes.size(), 1u);
    EXPECT_EQ(R().boxes[0], kDone1);
    EXPECT_EQ(Autopilot.AutopilotOn, 0u);
    EXPECT_EQ(InputEnabled, 1);
    EXPECT_EQ(Tutorial.TempGameSaved, 0u);
    EXPECT_EQ(Tutorial.running, 0);
    EXPECT_EQ(Helpers.AdvisorStopFlag, 1u) << "the advisors fell silent";
    EXPECT_EQ(Animation.channels[1].window, nullptr);
    EXPECT_EQ(Animation.channels[2].window, nullptr);
    EXPECT_EQ(Helpers.HelpersWindow->procedure, HelpersProc);
    EXPECT_FALSE(WnIsShown(Helpers.HelpersWindow));
    // Nothing of the lesson ran on the player's game: no press, no frame
    // of the script after the Escape.
    EXPECT_EQ(R().steps, 0);
}

TEST_F(LessonEndsTest, TheWindowsComeBackCollapsedOpenOrClosedAsTheyWere) {
    Window* graph = Stand[LrGraphview];
    Window* map = Stand[LrMapview];
    Window* micro = Stand[LrMicroview];
    Window* planet = Stand[LrPlanetview];
    WnShow(graph, 1);
    WnMoveTo(graph, 33, 44);
    WnShow(map, 1);
    WnSetMinimised(map, 1);
    WnShow(Helpers.HelpersWindow, 1);
    R().onLoad = [=](int32_t slot) {
        if (slot == LessonTempSlot) return;
        // Hidden for the lesson; the collapsed one expanded first.
        EXPECT_FALSE(WnIsShown(graph));
        EXPECT_FALSE(WnIsShown(map));
        EXPECT_FALSE(WnIsMinimised(map));
        EXPECT_TRUE(WnIsShown(ControlPanel.Panel));
        // The lesson opens the Microview and moves the Graphview.
        WnShow(micro, 1);
        WnShow(graph, 1);
        WnMoveTo(graph, 300, 200);
        TutorialTest::PressEscape();
    };
    StartTutorial(1);
    EXPECT_TRUE(WnIsShown(graph));
    EXPECT_EQ(graph->rect.x1, 33);
    EXPECT_EQ(graph->rect.y1, 44);
    EXPECT_TRUE(WnIsShown(map));
    EXPECT_TRUE(WnIsMinimised(map));
    EXPECT_FALSE(WnIsShown(micro)) << "opened by the lesson";
    EXPECT_FALSE(WnIsShown(planet));
    EXPECT_FALSE(WnIsShown(Helpers.HelpersWindow));
    EXPECT_TRUE(WnIsShown(ControlPanel.Panel));
    for (const LessonWindowRecord& r : Tutorial.Windows) EXPECT_EQ(r.flags, 0u);
    // The panel's window buttons follow: Graphview and Mapview shown.
    EXPECT_EQ(BtGetState(PanelButton(ButtonGraphview)), 1);
    EXPECT_EQ(BtGetState(PanelButton(ButtonMapview)), 1);
    EXPECT_EQ(BtGetState(PanelButton(ButtonPlanetview)), 0);
    EXPECT_EQ(BtGetState(PanelButton(ButtonHelpers)), 0);
}

TEST_F(LessonEndsTest, ALayerHiddenBeforeTheLessonIsHiddenAgain) {
    // Heaven's buildings hidden by the player; the lesson shows them.
    ASSERT_NE(PanelButton(24), nullptr);
    BtSetState(PanelButton(24), 0, 1);
    R().onLoad = [](int32_t slot) {
        if (slot == LessonTempSlot) return;
        BtSetState(PanelButton(24), 1, 1);
        HideRealmZones(&MainView, PlaneHeaven, 0);
        TutorialTest::PressEscape();
    };
    StartTutorial(1);
    EXPECT_EQ(Tutorial.LayerWasHidden[1], 1u);
    EXPECT_EQ(Tutorial.LayerWasHidden[0], 0u);
    EXPECT_EQ(BtGetState(PanelButton(24)), 0);
    EXPECT_EQ(PlaneFlagsOf(PlaneHeaven) & PlaneBuildingsShown, 0u);
    EXPECT_EQ(BtGetState(PanelButton(23)), 1) << "a layer shown before stays shown";
}

TEST_F(LessonEndsTest, LessonSevenClosesTheMicroviewEvenIfItWasOpenBefore) {
    Window* micro = Stand[LrMicroview];
    WnShow(micro, 1);
    R().onLoad = [](int32_t slot) {
        if (slot == LessonTempSlot) return;
        LsCloseMicroviewAfter();
        TutorialTest::PressEscape();
    };
    StartTutorial(7);
    EXPECT_FALSE(WnIsShown(micro));
    EXPECT_EQ(Tutorial.CloseMicroviewAfter, 0u);
    ASSERT_EQ(R().boxes.size(), 1u);
    EXPECT_EQ(R().boxes[0], kDone7);
    // Without the lesson's mark the Microview comes back.
    R() = Record{};
    Tutorial.box = Box;
    EscapeInTheLessonWorld();
    WnShow(micro, 1);
    StartTutorial(7);
    EXPECT_TRUE(WnIsShown(micro));
}

TEST_F(LessonEndsTest, AFailedSaveReloadsNothingAndAFailedLoadReloadsThePlayersGame) {
    const struct {
        int saveAnswer, worldAnswer;
        std::vector<int32_t> loads;
    } cases[] = {
        {0, 1, {}},
        {1, 0, {10002, LessonTempSlot}},
    };
    for (const auto& c : cases) {
        R() = Record{};
        Tutorial.box = Box;
        R().saveAnswer = c.saveAnswer;
        R().worldAnswer = c.worldAnswer;
        StartTutorial(3);
        EXPECT_EQ(R().loads, c.loads);
        EXPECT_TRUE(R().boxes.empty()) << "a failed lesson shows no box";
        EXPECT_EQ(Autopilot.AutopilotOn, 0u);
        EXPECT_EQ(InputEnabled, 1);
        EXPECT_EQ(Tutorial.TempGameSaved, 0u);
        EXPECT_EQ(Tutorial.running, 0);
        EXPECT_FALSE(WnIsShown(Helpers.HelpersWindow));
    }
}

TEST_F(LessonEndsTest, ANumberWithoutALessonStartsNothing) {
    for (int n : {-1, 10, 11}) StartTutorial(n);
    EXPECT_TRUE(R().saves.empty());
    EXPECT_EQ(Autopilot.AutopilotOn, 0u);
}

TEST_F(LessonEndsTest, OnceTheAutopilotIsOffNoStepActsOnTheGame) {
    ASSERT_EQ(Autopilot.AutopilotOn, 0u);
    Window* graph = Stand[LrGraphview];
    const Rect before = graph->rect;
    const int32_t scrollX = ScrollX, scrollY = ScrollY;
    LsCentreOn(PlaneHeaven, 10, 90);
    LsMoveWindow(LwGraphview, 0, 140, 1, -240);
    LsCloseMicroviewAfter();
    LsClearSpeechStrip();
    LsMapviewZoom(0, 0, 0);
    LsSayM(69191);
    LsClickButton(9);
    LsDrag(1, 1, 1, 5, 5);
    LsWaitSeconds(3);
    LsFrame();
    EXPECT_EQ(ScrollX, scrollX);
    EXPECT_EQ(ScrollY, scrollY);
    EXPECT_EQ(graph->rect.x1, before.x1);
    EXPECT_EQ(graph->rect.y1, before.y1);
    EXPECT_EQ(Tutorial.CloseMicroviewAfter, 0u);
    EXPECT_EQ(R().frames + R().steps, 0);
}

}  // namespace
}  // namespace tutorialtest

namespace tutorialtest {
namespace {

std::vector<uint32_t> Said;
int RecordSpeak(int, const Rect*, const char*, uint32_t voice, int32_t) {
    Said.push_back(voice);
    return 0;
}

TEST_F(LessonEndsTest, ALineIsSpokenOnlyWhileTheAdvisorsMaySpeakAndTheLessonsTalkIsTheNewest) {
    Said.clear();
    Helpers.speak = RecordSpeak;
    AutopilotEnable(1);
    Tutorial.lessonStamp = Helpers.ConversationStamp;
    LsSayM(69191);
    StopAdvisorSpeech();   // an announcement begins
    LsSayI(65953);
    AllowAdvisorSpeech();  // and ends
    LsSayM(69192);
    ++Helpers.ConversationStamp;   // another talk began since
    LsSayM(69193);
    EXPECT_EQ(Said, std::vector<uint32_t>({69191, 69192}));
}

}  // namespace
}  // namespace tutorialtest

namespace tutorialtest {
namespace {

TEST_F(LessonEndsTest, EscapeInsideASimulationStepReloadsThePlayersGameOnceTheStepIsOver) {
    static size_t loadsInStep = 0;
    static int stepWhenReloaded = -1;
    R().onLoad = [](int32_t slot) {
        if (slot == LessonTempSlot) {
            stepWhenReloaded = Scheduler.StepRunning;
            return;
        }
        Scheduler.StepRunning = 1;   // an announcement's wait inside a step
        TutorialTest::PressEscape();
        loadsInStep = R().loads.size();
        Scheduler.StepRunning = 0;
    };
    StartTutorial(1);
    EXPECT_EQ(loadsInStep, 1u) << "the world was replaced under the running step";
    EXPECT_EQ(R().loads, std::vector<int32_t>({10000, LessonTempSlot}));
    EXPECT_EQ(stepWhenReloaded, 0);
    EXPECT_EQ(Tutorial.TempGameSaved, 0u);
    ASSERT_EQ(R().boxes.size(), 1u);
}

}  // namespace
}  // namespace tutorialtest
