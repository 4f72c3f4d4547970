#include "tools/scenarios/scenario_catalogue.h"

// Each script is a different idea: the Blues and then the birds in Heaven;
// a wait, The Flood and the bats; Hell frozen and then set dancing; the
// dice and the Nose in Heaven. Texts are short enough for the introduction
// box to fit them whole.
const ScenarioRow kScenarioRows[] = {
    {1, "Blue Skies, Mostly", "Blue Skies, Mostly",
     "Your little Heaven is doing fine. Too fine, some say. Word from upstairs is that a mood is on its way. "
     "Keep the roads open, keep the angels humming, and whatever you do, don't play the sad songs.",
     "&Chin up!", "PD3W3D1", 101, 1, 7, 5},
    {2, "After Us, the Deluge", "After Us, the Deluge",
     "The EMBOs down on the planet have been very naughty lately, and the Powers That Be are filling the "
     "bathtub. Get both realms ready for a great many damp new arrivals.",
     "&Wade in!", "W2FPD2", 202, 2, 5, 7},
    {3, "Cold Day in Hell", "Cold Day in Hell",
     "Everyone said it would happen when Hell froze over. Well, pack your mittens. Once the thaw comes, a "
     "certain dancer in a white suit has promised to warm the place right back up.",
     "&Brrr!", "D4W4D8", 303, 2, 4, 7},
    {4, "Luck of the Draw", "Luck of the Draw",
     "Heaven has taken up gambling, and somebody up there has a cold. Expect dice the size of cathedrals "
     "and a nose the size of a continent. Nobody said running the afterlife would be tidy.",
     "&Roll 'em!", "PPD7W5D5", 404, 3, 7, 4},
};
const int kScenarioRowCount = sizeof kScenarioRows / sizeof kScenarioRows[0];
