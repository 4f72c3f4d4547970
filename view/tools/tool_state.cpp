/*
 * Holds the one tool state record, tells which tools place what the chooser offers, and puts the
 * record back to its defaults.
 */
#include "view/tools/tool_state.h"

#include "sim/state_record.h"

ToolStateRecord ToolState;

bool IsChooserTool(int tool) {
    switch (tool) {
    case ToolGates:
    case ToolStations:
    case ToolTopias:
    case ToolTraining:
    case ToolPorts:
    case ToolSiphonsBanks:
    case ToolSpecials:
    case ToolDomes:
    case ToolLimbos: return true;
    default: return false;
    }
}

void ToolStateReset() { ResetRecord(ToolState); }
