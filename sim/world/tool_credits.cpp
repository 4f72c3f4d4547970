/*
 * Defines the tool-credit record and its reset.
 */
#include "sim/world/tool_credits.h"

#include "sim/state_record.h"

ToolCreditsState ToolCredits;

void ToolCreditsReset() { ResetRecord(ToolCredits); }
