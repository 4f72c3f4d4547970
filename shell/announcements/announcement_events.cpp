// The announced events: titles, music, milestone bits and the advisors'
// lines (65xxx the angel's, 69xxx the demon's), in the order they speak.
#include "shell/announcements/announcement.h"

// This is appended after the title of rows whose clickLine is 1, with a blank line between the
// two.
const char* const AnnouncementClickLine = "\n\nClick here to continue...";

// Each row gives id, title, clickLine, music, musicOutlives, milestone bit, lines and lineCount;
// lineCount must equal the filled entries of lines, and the rest stay 0. Ids 873 to 877 have no
// milestone bit; of these, only 877 has music, and it keeps playing.
const AnnouncementEvent AnnouncementEvents[AnnouncementEventCount] = {
    {873, "Oops...", 0, 0, 0, -1, {65903, 69133, 69134, 65904}, 4},
    {875, "THE FOUR SURFERS OF THE APOCALYPSO -- BIG TROUBLE", 0, 0, 0, -1,
     {69125, 69126, 69127, 69128, 69129, 69130, 65898, 65899}, 8},
    {877, "Twilight of the Demiurges", 0, 65647, 1, -1, {65900, 65901, 69131, 69132, 65902}, 5},
    {900, "THE VISTA ENHANCEMENT DOOHICKY", 1, 65634, 0, 0, {65905, 65906, 65907}, 3},
    {902, "THE AUDIO IMPROVING EMBOPHONE", 1, 65635, 0, 1, {65911, 65912, 65913}, 3},
    {904, "THE HEAVEN SCENT ATOMIZER", 1, 65636, 0, 2, {65908, 65909, 65910}, 3},
    {906, "THE CREAMY CANDY CASTLE", 1, 65637, 0, 3, {65914, 65915, 65916}, 3},
    {908, "THE FLUFFY COMFORT DISPENSER", 1, 65638, 0, 4, {65917, 65918, 65919, 65920}, 4},
    {910, "THE UGLINESS ENGINE", 1, 65629, 0, 5, {69135, 69136, 69137, 69138}, 4},
    {912, "THE CRINKLY CACOPHONY CONTRIVANCE", 1, 65630, 0, 6, {69139, 69140}, 2},
    {914, "THE FLABBERGASTING FLATULENCE OL' FACTORY", 1, 65631, 0, 7, {69141, 69142, 69143}, 3},
    {916, "THE WELLSPRING OF UNSAVORINESS", 1, 65632, 0, 8, {69144, 69145, 69146, 69147}, 4},
    {918, "THE TACTILE DEGRADATION GIZMO", 1, 65633, 0, 9, {69148, 69149, 69150, 69151}, 4},
    {948, "OMNIBOLGES!!!", 1, 65628, 0, 17, {69152, 69153, 69154}, 3},
    {950, "LOVE DOMES!!!", 1, 65627, 0, 16, {65921, 65922, 65923}, 3},
};

// This is a linear search over the rows, and the first row with the id wins. An id with no row
// gives null; for example, 901 falls between 900 and 902.
const AnnouncementEvent* FindAnnouncementEvent(int32_t id) {
    for (const AnnouncementEvent& e : AnnouncementEvents) {
        if (e.id == id) return &e;
    }
    return nullptr;
}
