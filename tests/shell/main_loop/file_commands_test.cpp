// The menu's file commands and the main loop that runs them: the questions
// asked before loading, starting anew and quitting, the pending and chained
// commands they leave, and how the loop runs them pass by pass (a save that
// did not happen goes on to nothing).
#include <algorithm>

#include "tests/shell/shell_test_support.h"

namespace {

using namespace shelltest;

// Every test here uses this one fixture, so the state each case relies on is reset by hand inside
// the loops rather than left to the fixture.
class FileCommandTest : public DialogPlayingTest {};

// A command chosen from the menu (with the world modified or not and the
// question's answer), then what the loop's passes run.
struct ChainCase {
    const char* name;
    // Copied into GameModified before the command; 1 makes the command ask to save first, 0 asks
    // the plain question or nothing.
    int modified;
    int command;
    // Answers given to the boxes in order; as the case names read, 1 is save or yes, 2 is no, 3 is
    // cancel and 0 is a box that could not be shown.
    std::vector<int> answers;
    // Outcomes handed to the save and load dialogs in order; 1 writes or reads a file, 0 is a
    // cancelled dialog.
    std::vector<int> saves, loads;
    std::vector<std::string> dialogs;   // what the passes ran, in order
    int running;                        // GameRunning after the passes
    int newWorlds;                      // new worlds made
    int difficulty;                     // after the passes
};

// Each case runs one command and then three passes of the loop, enough for a save followed by the
// command chained after it.
TEST_F(FileCommandTest, CommandsRunAndChainPassByPass) {
    // For example, "save before loading, saved" answers 1, the save dialog returns 1, so the
    // chained load runs on a later pass and reads a file: dialogs "save" then "load game". With
    // the save returning 0, the chained command never runs, so no load and, for a new game, no
    // world and difficulty still easy.
    const ChainCase cases[] = {
        {"exit, save cancelled: keeps running", 1, CmdExitGame, {1}, {0}, {}, {"save"}, 1, 0, 1},
        {"exit, saved: the loop ends", 1, CmdExitGame, {1}, {1}, {}, {"save"}, 0, 0, 1},
        {"exit without saving", 1, CmdExitGame, {2}, {}, {}, {}, 0, 0, 1},
        {"exit cancelled", 1, CmdExitGame, {3}, {}, {}, {}, 1, 0, 1},
        {"exit unmodified, yes", 0, CmdExitGame, {1}, {}, {}, {}, 0, 0, 1},
        {"exit unmodified, no", 0, CmdExitGame, {2}, {}, {}, {}, 1, 0, 1},
        {"save before loading, saved: load next pass", 1, CmdLoadGame, {1}, {1}, {1}, {"save", "load game"}, 1, 0, 1},
        {"save before loading, cancelled: no load", 1, CmdLoadGame, {1}, {0}, {}, {"save"}, 1, 0, 1},
        {"load without saving", 1, CmdLoadGame, {2}, {}, {0}, {"load game"}, 1, 0, 1},
        {"load unmodified", 0, CmdLoadGame, {}, {}, {1}, {"load game"}, 1, 0, 1},
        {"scenario after saving", 1, CmdLoadScenario, {1}, {1}, {0}, {"save", "load scenario"}, 1, 0, 1},
        {"delete", 0, CmdDeleteGame, {}, {}, {}, {"delete"}, 1, 0, 1},
        {"new game, no save, hard", 1, CmdNewGame, {2, 3}, {}, {}, {}, 1, 1, DifficultyHard},
        {"new game after saving, medium", 1, CmdNewGame, {1, 2}, {1}, {}, {"save"}, 1, 1, DifficultyMedium},
        {"new game, save cancelled: none", 1, CmdNewGame, {1}, {0}, {}, {"save"}, 1, 0, DifficultyEasy},
        {"new game unmodified, yes, medium", 0, CmdNewGame, {1, 2}, {}, {}, {}, 1, 1, DifficultyMedium},
        {"new game, no box for the difficulty: easy", 0, CmdNewGame, {1, 0}, {}, {}, {}, 1, 1, DifficultyEasy},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder drops the previous case's dialogs, questions, labels and world count,
        // so each expectation counts this case alone.
        Rec() = Recorder{};
        Rec().answers.assign(c.answers.begin(), c.answers.end());
        Rec().saveResults.assign(c.saves.begin(), c.saves.end());
        Rec().loadResults.assign(c.loads.begin(), c.loads.end());
        GameRunning = 1;
        GameSpeed = 0;
        // GameSpeed is already 0, so the Pause check mark, not the speed, is what later shows that
        // a new game went through the pause command.
        MnSetChecked(MenuItem(CmdPause), 0);
        // Starting easy means every case that makes no world expects easy back.
        Difficulty = DifficultyEasy;
        GameModified = uint8_t(c.modified);
        // Counted before the command, so the difference below is the files this case wrote.
        const int savesBefore = SavesInFolder();
        // Zeroed so that a nonzero value afterwards shows that a load read a file.
        SaveVersionRead = 0;
        Command(c.command);
        Passes(3);
        EXPECT_EQ(Rec().dialogs, c.dialogs);
        // What the dialogs did: a file written for each save made, a file
        // read for a load.
        EXPECT_EQ(SavesInFolder() - savesBefore, int(std::count(c.saves.begin(), c.saves.end(), 1)));
        // A load read a file exactly when one load dialog in the case returned 1.
        EXPECT_EQ(SaveVersionRead != 0, std::count(c.loads.begin(), c.loads.end(), 1) == 1);
        // A question holding "Uh-oh" or "ERROR" would mean a load was refused or failed; no case
        // expects one.
        for (const std::string& q : Rec().questions) {
            EXPECT_EQ(q.find("Uh-oh"), std::string::npos) << "a load refused: " << q;
            EXPECT_EQ(q.find("ERROR"), std::string::npos) << q;
        }
        EXPECT_EQ(GameRunning, uint32_t(c.running));
        // Whatever the path, after the passes nothing is left pending or chained and no modal box
        // is still busy.
        EXPECT_EQ(PendingFileCommand, FileNone);
        EXPECT_EQ(ChainedFileCommand, FileNone);
        EXPECT_EQ(ModalBusy, 0);
        EXPECT_EQ(Difficulty, c.difficulty);
        EXPECT_EQ(Rec().newWorlds, c.newWorlds);
        // Only new-game cases make a world, and the difficulty box is their last question, after
        // any save-first question.
        if (c.newWorlds == 1) {
            // A new game ends paused, through the pause command.
            EXPECT_EQ(GameSpeed, 0);
            EXPECT_TRUE(MenuChecked(CmdPause));
            EXPECT_EQ(Rec().questions.back(), "One small bit of business...|What Difficulty Level Would You Like?");
            EXPECT_EQ(Rec().labels.back(), "~&Easy/&Medium/&Hard");
        }
    }
}

// The questions of the file commands: their texts and what each answer
// leaves pending, chained and running.
struct QuestionCase {
    int command, modified, answer;
    const char* question;   // "title|text", "" for none
    // Expected PendingFileCommand, ChainedFileCommand, SaveRequested and GameRunning right after
    // the command.
    int pending, chained, saveRequested, running;
};

// Only Command runs, with no passes, so each row shows what the answer leaves for the loop rather
// than what the loop then does. Exit, modified, answer 1 stops the loop at once yet leaves the
// save pending with nothing chained.
TEST_F(FileCommandTest, EachQuestionAndAnswerLeavesItsCommands) {
    const QuestionCase cases[] = {
        {CmdSaveGame, 0, 0, "", FileSaveGame, FileNone, 1, 1},
        {CmdLoadGame, 1, 1, "Hey you!|Save Game Before Loading?", FileSaveGame, FileLoadGame, 1, 1},
        {CmdLoadGame, 1, 2, "Hey you!|Save Game Before Loading?", FileLoadGame, FileNone, 0, 1},
        {CmdLoadGame, 1, 3, "Hey you!|Save Game Before Loading?", FileNone, FileNone, 0, 1},
        {CmdLoadGame, 0, 0, "", FileLoadGame, FileNone, 0, 1},
        {CmdLoadScenario, 1, 1, "We wanna ask you something...|Save Game Before Loading Scenario?", FileSaveGame,
         FileLoadScenario, 1, 1},
        {CmdLoadScenario, 1, 2, "We wanna ask you something...|Save Game Before Loading Scenario?",
         FileLoadScenario, FileNone, 0, 1},
        {CmdDeleteGame, 1, 0, "", FileDeleteGame, FileNone, 0, 1},
        {CmdNewGame, 1, 1, "Giving up, eh?|Save Game Before Starting a New One?", FileSaveGame, FileNewGame, 1, 1},
        {CmdNewGame, 1, 2, "Giving up, eh?|Save Game Before Starting a New One?", FileNewGame, FileNone, 0, 1},
        {CmdNewGame, 1, 3, "Giving up, eh?|Save Game Before Starting a New One?", FileNone, FileNone, 0, 1},
        {CmdNewGame, 0, 1, "A poignant query...|Do You Really Want To Start a New Game?", FileNewGame, FileNone, 0, 1},
        {CmdNewGame, 0, 2, "A poignant query...|Do You Really Want To Start a New Game?", FileNone, FileNone, 0, 1},
        {CmdExitGame, 1, 1, "Hey, Bub!|Save Game Before Quitting?", FileSaveGame, FileNone, 1, 0},
        {CmdExitGame, 1, 2, "Hey, Bub!|Save Game Before Quitting?", FileNone, FileNone, 0, 0},
        {CmdExitGame, 1, 3, "Hey, Bub!|Save Game Before Quitting?", FileNone, FileNone, 0, 1},
        {CmdExitGame, 0, 1, "Quitters never win...|Do You Really Want To Quit?", FileNone, FileNone, 0, 0},
        {CmdExitGame, 0, 2, "Quitters never win...|Do You Really Want To Quit?", FileNone, FileNone, 0, 1},
        // No box could be shown: nothing happens.
        {CmdExitGame, 0, 0, "Quitters never win...|Do You Really Want To Quit?", FileNone, FileNone, 0, 1},
        {CmdNewGame, 0, 0, "A poignant query...|Do You Really Want To Start a New Game?", FileNone, FileNone, 0, 1},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " modified " + std::to_string(c.modified) + " answer " +
                     std::to_string(c.answer));
        Rec() = Recorder{};
        Rec().answers = {c.answer};
        // Reset for each case, since no pass runs here to clear what the previous case left.
        PendingFileCommand = ChainedFileCommand = FileNone;
        SaveRequested = 0;
        GameRunning = 1;
        GameModified = uint8_t(c.modified);
        Command(c.command);
        // An empty question text means the command asks nothing at all.
        if (c.question[0] == 0) {
            EXPECT_TRUE(Rec().questions.empty());
        } else {
            ASSERT_EQ(Rec().questions.size(), 1u);
            EXPECT_EQ(Rec().questions[0], c.question);
        }
        EXPECT_EQ(PendingFileCommand, c.pending);
        EXPECT_EQ(ChainedFileCommand, c.chained);
        EXPECT_EQ(SaveRequested, uint32_t(c.saveRequested));
        EXPECT_EQ(GameRunning, uint32_t(c.running));
    }
    // Clears what the last row left so later tests start with nothing pending.
    PendingFileCommand = ChainedFileCommand = FileNone;
}

TEST_F(FileCommandTest, TheFunctionKeysAreTheMenuCommands) {
    const struct {
        int key, pending;
    } cases[] = {{116, FileSaveGame}, {113, FileLoadGame}, {114, FileLoadScenario}};
    // With GameModified 0 the save and load commands ask nothing, so each key alone leaves its
    // command pending.
    for (const auto& c : cases) {
        PendingFileCommand = FileNone;
        GameModified = 0;
        Key(c.key);
        EXPECT_EQ(PendingFileCommand, c.pending) << c.key;
    }
    PendingFileCommand = FileNone;
    Rec() = Recorder{};
    // The first question is answered 2, declining the new game; the test then checks only which
    // questions the two keys raised.
    Rec().answers = {2};
    Key(121);   // F10: New Game asks first
    Key(119);   // F8: Exit asks too
    ASSERT_EQ(Rec().questions.size(), 2u);
    EXPECT_EQ(Rec().questions[0], "A poignant query...|Do You Really Want To Start a New Game?");
    EXPECT_EQ(Rec().questions[1], "Quitters never win...|Do You Really Want To Quit?");
}

TEST_F(FileCommandTest, ClosingTheDesktopWindowAsksOnlyWhileTheGameRuns) {
    GameModified = 1;
    // The two closes made while running are answered cancel, then leave without saving.
    Rec().answers = {3, 2};
    GameRunning = 1;
    HlClose();
    // Two passes after each close give the loop the chance to act on it.
    Passes(2);
    ASSERT_EQ(Rec().questions.size(), 1u);
    EXPECT_EQ(Rec().questions[0], "Hey, Bub!|Save Game Before Quitting?");
    EXPECT_EQ(GameRunning, 1u);   // cancelled
    HlClose();
    Passes(2);
    EXPECT_EQ(GameRunning, 0u);   // no: leaves without saving
    // Once the loop no longer runs, a close asks nothing.
    HlClose();
    Passes(2);
    EXPECT_EQ(Rec().questions.size(), 2u);
}

}  // namespace
