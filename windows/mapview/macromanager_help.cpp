// The help balloons' texts of the Macromanager's buttons.
#include <cstdio>

#include "platform/windows/window.h"
#include "windows/graphview/graph_tables.h"
#include "windows/mapview/macromanager.h"

namespace {

// 116..124.
const char* const kFixed[] = {
    "This button toggles GENERIC REWARD ZONING in and out of the Macromanager.",
    "This button toggles ALL PUNISHMENTS in and out of the Macromanager.",
    "This button toggles ALL REWARDS in and out of the Macromanager.",
    "This button PERFORMS the changes you have selected.",
    "This button toggles whether you want to LOCK the selected Fate Structures.",
    "This button toggles whether you want to UNLOCK the selected Fate Structures.",
    ("This button toggles whether you want to AUTO BALANCE the selected Fate Structures.  Auto Balancing is VERY "
     "expensive."),
    "This button toggles whether you want to MANUALLY BALANCE the selected Fate Structures.",
    "This button CLOSES the Macromanager.",
};

}  // namespace

// Returns fixed strings, or for ids 101..107 and 109..115 a text built in one static buffer that
// the next call overwrites. The collapse button is checked first, and its text follows the
// window's minimised state; ids outside these ranges give null.
const char* MacroButtonHelp(int id) {
    static char text[120];
    if (id == WnCollapseButtonId) {
        return WnIsMinimised(Macromanager.window) ? "This button MAXIMIZES the window."
                                                  : "This button MINIMIZES the window.";
    }
    // The sin and virtue names are indexed 0..6 by the id's offset in its realm, so id 103 names
    // the third sin.
    if (id >= MacroHellFirst && id < MacroHellFirst + 7) {
        std::snprintf(text, sizeof text, "This button toggles all %s PUNISHMENTS in and out of the Macromanager.",
                      GraphSinNames[id - MacroHellFirst]);
        return text;
    }
    if (id == MacroHellFirst + 7) return "This button toggles GENERIC PUNISHMENT ZONING in and out of the Macromanager.";
    if (id >= MacroHeavenFirst && id < MacroHeavenFirst + 7) {
        std::snprintf(text, sizeof text, "This button toggles all %s REWARDS in and out of the Macromanager.",
                      GraphVirtueNames[id - MacroHeavenFirst]);
        return text;
    }
    // kFixed starts at id 116, the generic reward button, so id 119 (Apply) reads kFixed[3].
    if (id >= MacroHeavenFirst + 7 && id <= MacroClose) return kFixed[id - MacroHeavenFirst - 7];
    return nullptr;
}
