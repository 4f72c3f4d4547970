#include "advisors/advisors_reset.h"

#include "advisors/advisors_seams.h"
#include "advisors/anim_channels.h"
#include "advisors/costume/costume_format.h"
#include "advisors/costume_interpreter.h"
#include "advisors/costume_table.h"
#include "advisors/hot_spot.h"

// The channels' reset also empties the costume table and the interpreter.
const AdvisorsModuleReset AdvisorsModuleResets[] = {
    {"animation channels", AnimationReset, &Animation, sizeof Animation},
    {"costume table", CostumeTableReset, &Costumes, sizeof Costumes},
    {"costume interpreter", CostumeInterpreterReset, &CostumeInterpreter, sizeof CostumeInterpreter},
    {"chunk search", ChunkSearchReset, &ChunkSearch, sizeof ChunkSearch},
    {"hot spot", HotSpotReset, &HotSpot, sizeof HotSpot},
    {"advisors' hooks", AdvisorsSeamsReset, nullptr, 0},
};
const int AdvisorsModuleResetCount = int(sizeof AdvisorsModuleResets / sizeof AdvisorsModuleResets[0]);

void AdvisorsReset() {
    for (const AdvisorsModuleReset& m : AdvisorsModuleResets) m.reset();
}
