// The Soulview's status lines and help balloons.
#include <cstdio>

#include "sim/tracked/tracked_souls.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "windows/soulview/soulview.h"

namespace {

// Indexed by a kind masked to 0..7: seven names and an eighth empty entry, so every masked index
// stays in the table.
const char* const kSins[8] = {"ENVY", "AVARICE", "GLUTTONY", "SLOTH", "LUST", "WRATH", "PRIDE", ""};
const char* const kVirtues[8] = {"CONTENTMENT", "CHARITY", "TEMPERANCE", "DILIGENCE",
                                 "CHASTITY",    "PEACE",   "HUMILITY",   ""};

// Hell picks the sin and any other realm the virtue: kind 9 masks to 1, giving AVARICE or CHARITY.
const char* KindName(bool hell, int kind) { return (hell ? kSins : kVirtues)[kind & 7]; }

}  // namespace

// All three lines are emptied first, so a free slot returns them empty. Line one follows the
// state, line two shows permanence or the years left, and line three shows the belief.
void SoulviewStatusLines(const TrackedSoulSlot& s, int years, char lines[3][64]) {
    for (int i = 0; i < 3; ++i) lines[i][0] = '\0';
    if (s.state == TrackedFree) return;
    const bool hell = s.realm == PlaneHell;
    char* one = lines[0];
    const size_t n = 64;
    switch (s.state) {
    case TrackedInZone:
        // The stem and "ed" join, for example "Punished for WRATH".
        std::snprintf(one, n, "%sed for %s", hell ? "Punish" : "Reward", KindName(hell, s.kind));
        break;
    case TrackedWalking:
        if (s.walkKind == TrackedWalkKStation) {
            std::snprintf(one, n, "Walking towards Karma Station");
        } else if (s.walkKind == TrackedWalkGate) {
            std::snprintf(one, n, "Walking towards a Gate");
        } else if (s.walkKind == TrackedWalkNone) {
            // With no set destination the soul's own kind is named.
            std::snprintf(one, n, "Walking towards %s", KindName(hell, s.kind));
        } else if (s.walkKind >= 0 && s.walkKind < TrackedWalkKStation) {
            // Permanent residents' destinations follow the seven temporary ones.
            std::snprintf(one, n, "Walking towards %s", KindName(hell, s.walkKind % SinKindCount));
        } else {
            std::snprintf(one, n, "Walking towards unknown");
        }
        break;
    case TrackedAtKStation: std::snprintf(one, n, "Reincarnated to planet"); break;
    case TrackedLeftRealm: std::snprintf(one, n, "Lost forever"); break;
    case TrackedAtGate: std::snprintf(one, n, "Exited through a Gate"); break;
    // The format supplies the "a" and the argument the rest of the article: "a Demon", "an Angel".
    case TrackedTraining: std::snprintf(one, n, "Training to become a%s", hell ? " Demon" : "n Angel"); break;
    case TrackedInDome: std::snprintf(one, n, "Disappearing into a%s", hell ? "n Omnibolge" : " Love Dome"); break;
    default: break;
    }
    if (s.permanent != 0) {
        std::snprintf(lines[1], n, "Permanent resident");
    } else {
        std::snprintf(lines[1], n, "Years left at location:  %d", years);
    }
    // The group is masked to 0..15 before indexing BeliefGroupNames.
    std::snprintf(lines[2], n, "Believes in %sism", BeliefGroupNames[s.group & 15]);
}

// Id 1 is the title bar's button, whose text depends on collapsed; any unknown id gets the
// fallback line.
const char* SoulviewButtonHelp(int id, int collapsed) {
    switch (id) {
    case 1: return collapsed ? "This button MAXIMIZES the window" : "This button MINIMIZES the window";
    case SoulviewClose: return "This button CLOSES the Soulview.";
    case SoulviewPortraitPage: return "This button brings up a PICTURE of the current SOUL's appearance in life.";
    case SoulviewBiographyPage: return "This button brings up some DATA about the current SOUL's deeds.";
    case SoulviewTracking: return "This button toggles the TRACKING of the SOUL through the Vantrel.";
    case SoulviewNext: return "This button shows the NEXT tracked soul slot.";
    case SoulviewPrevious: return "This button shows the PREVIOUS tracked soul slot.";
    case SoulviewCentre: return "This button CENTERS the map on the current soul.";
    default: return "I have no idea what this button does.";
    }
}
