// The help balloons' texts of the Mapview's buttons.
#include "platform/windows/window.h"
#include "windows/mapview/mapview.h"

namespace {

// Indexed by id - MapviewButtonFirst, so the order must follow ids 1099..1109: close, the eight
// modes, then Heaven and Hell.
const char* const kHelp[MapviewButtonCount] = {
    "This button CLOSES the Mapview.",
    ("This button sets the Mapview to display the PERMANENT/TEMPORARY POPULATION RATIOS of the currently selected "
     "realm."),
    "This button sets the Mapview to display the EFFECTIVENESS LEVELS of the currently selected realm.",
    "This button sets the Mapview to display the various INFLUENCES at work in the currently selected realm.",
    "This button sets the Mapview to display the FULLNESS of the currently selected realm.",
    "This button sets the Mapview to display the ZONING of the currently selected realm.",
    "This button sets the Mapview to display the TRAFFIC LEVELS of the currently selected realm.",
    "This button sets the Mapview to display KARMA TRACK AND STATION INFORMATION.",
    "This button sets the Mapview to display the AD INFINITUM LEVELS in the currently selected realm.",
    "This button toggles the Mapview to observe HEAVEN.",
    "This button toggles the Mapview to observe HELL.",
};

}  // namespace

const char* MapviewButtonHelp(int id) {
    // The collapse button's text follows whether the window is minimised at the moment of asking.
    if (id == WnCollapseButtonId) {
        return WnIsMinimised(Mapview.window) ? "This button MAXIMIZES the window" : "This button MINIMIZES the window";
    }
    // Ids outside 1099..1109 get the fallback text, which also keeps the index inside kHelp.
    if (id < MapviewButtonFirst || id >= MapviewButtonFirst + MapviewButtonCount) {
        return "I have no idea what this button does.";
    }
    return kHelp[id - MapviewButtonFirst];
}
