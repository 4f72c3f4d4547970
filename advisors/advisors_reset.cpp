#include "advisors/advisors_reset.h"

#include "advisors/anim_channels.h"
#include "advisors/costume/costume_format.h"
#include "advisors/costume_interpreter.h"
#include "advisors/costume_table.h"
#include "advisors/helpers/helpers_window.h"
#include "advisors/hot_spot.h"
#include "advisors/problems/problem_ranking.h"
#include "advisors/tutorial/autopilot.h"
#include "advisors/tutorial/tutorial.h"

// The channels' reset also empties the costume table and the interpreter.
// The advisors' seam stays as installed (AdvisorsSeamsReset puts it back).
// Each record named once, for its address and size.
#define RECORD(record) &record, sizeof record, #record

const AdvisorsModuleReset AdvisorsModuleResets[] = {
    {"animation channels", AnimationReset, RECORD(Animation)},
    {"costume table", CostumeTableReset, RECORD(Costumes)},
    {"costume interpreter", CostumeInterpreterReset, RECORD(CostumeInterpreter)},
    {"chunk search", ChunkSearchReset, RECORD(ChunkSearch)},
    {"hot spot", HotSpotReset, RECORD(HotSpot)},
    {"problem ranking", ProblemRankingReset, RECORD(ProblemRanking)},
    {"advisors' window", HelpersReset, RECORD(Helpers)},
    {"tutorial autopilot", AutopilotReset, RECORD(Autopilot)},
    {"tutorial lessons", TutorialReset, RECORD(Tutorial)},
};

#undef RECORD

const int AdvisorsModuleResetCount = int(sizeof AdvisorsModuleResets / sizeof AdvisorsModuleResets[0]);

void AdvisorsReset() {
    for (const AdvisorsModuleReset& m : AdvisorsModuleResets) m.reset();
}
