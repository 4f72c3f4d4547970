// A file command chosen while a simulation step runs (a planet disaster
// pumps the platform inside its step) waits: neither a load nor a new world
// replaces the world the step is working on.
#include "shell/main_loop/file_commands.h"
#include "tests/shell/shell_test_support.h"

namespace {

using namespace shelltest;

class StepGuardTest : public DialogPlayingTest {};

TEST_F(StepGuardTest, FileCommandsWaitUntilTheStepReturns) {
    for (uint8_t command : {uint8_t(FileLoadGame), uint8_t(FileNewGame)}) {
        SCOPED_TRACE(int(command));
        Rec().dialogs.clear();
        Rec().newWorlds = 0;
        Rec().answers = {1};
        Rec().loadResults = {0};
        PendingFileCommand = command;
        Scheduler.StepRunning = 1;
        RunPendingFileCommand();
        EXPECT_EQ(PendingFileCommand, command) << "still pending";
        EXPECT_TRUE(Rec().dialogs.empty());
        EXPECT_EQ(Rec().newWorlds, 0);
        Scheduler.StepRunning = 0;
        RunPendingFileCommand();
        EXPECT_EQ(PendingFileCommand, uint8_t(FileNone));
        EXPECT_EQ(Rec().dialogs.size() + size_t(Rec().newWorlds), 1u) << "the command ran once the step was over";
    }
}

}  // namespace
