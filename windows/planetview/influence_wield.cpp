// Wielding influence from the Planetview: the panel's settings become a
// request to the simulation's action, a refusal becomes its box, and a deed
// done is announced with a generated EMBO's name.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/windows/window.h"
#include "sim/actions/wield_influence.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"
#include "sim/tracked/soul_seed.h"
#include "windows/planetview/influence_panel.h"
#include "windows/planetview/planetview.h"
#include "windows/shared/window_services.h"

// The sin/virtue panel's pool of occupations. Pick takes its range from the declared size, so the
// count in brackets must match the list: with fewer words, the leftover entries are null and can
// be picked.
const char* const ArtistWords[27] = {
    "painter",   "philosopher", "poet",       "author",           "sculptor",         "composer",
    "virtuoso",  "musician",    "novelist",   "dramatist",        "essayist",         "actor",
    "playwright", "cartoonist", "graffiti painter", "opera singer", "ballerina",       "performing artist",
    "surfer",    "etcher",      "engraver",   "designer",         "architect",        "photographer",
    "computer artist", "ballet performer", "dancer"};
const char* const FamousWords[2] = {"politician", "actor"};
const char* const ScientistWords[39] = {
    "anatomist", "astronomer", "botanist", "biologist", "chemist", "biochemist", "geologist", "mathematician",
    "physicist", "psychiatrist", "psychologist", "computer programmer", "astrophysicist", "ecologist",
    "biophysicist", "marine biologist", "bacteriologist", "marine botanist", "oceanographer", "pharmacist",
    "chemical engineer", "agronomist", "chiropractor", "entomologist", "ornithologist", "endocrinologist",
    "geophysicist", "neurologist", "neurophysicist", "paleontologist", "mineralogist", "metallurgist",
    "anthropologist", "ethnologist", "archaeologist", "sociologist", "linguist", "electrical engineer",
    "sanitational engineer"};
const char* const PowerWords[8] = {"spurious", "whimsical",     "impressive",  "diminutive",
                                   "mighty",   "unpredictable", "super woofy", "groovy"};
const char* const QualityWords[6] = {"brilliant", "dull", "ingenious", "smart (he makes things go)", "insane", "wise"};

namespace {

// TimeoutMenuItem is the menu item whose check mark gives boxes a timeout; NameCapacity is the
// size of every EMBO name buffer.
enum { TimeoutMenuItem = 34, NameCapacity = 60 };
constexpr uint32_t kTimeout = 120000;

// N is deduced from the array reference, so the drawn index runs from 0 to N - 1 for exactly the
// array passed.
template <int N>
const char* Pick(const char* const (&words)[N]) {
    return words[RandomRange(0, N - 1)];
}

// The EMBO's name from a fresh seed.
void EmboName(char* name) { NameFromSeed(uint32_t(RandomRange(1, 2147483647)), name, NameCapacity); }

// Gives kTimeout while menu item 34 is checked, otherwise 0.
uint32_t Timeout() { return WindowServices.menuChecked(TimeoutMenuItem) ? kTimeout : 0; }

// The default texts serve every refusal the switch does not name, so an unlisted code shows the
// pennies box. The wording also depends on which panel made the request.
void Refuse(int panel, int refusal) {
    const char* title = "Planet:  Wield Influence";
    const char* text = "You don't have enough Pennies!";
    const char* button = "&OK";
    uint32_t timeout = Timeout();
    switch (refusal) {
    case WieldListFull:
        title = panel == WieldTechnology ? "No Mas!" : "I'm Pooped!";
        text = panel == WieldSinVirtue ? "You are too weary from using your awesome ablilities"
                                       : "You are too weary from using your awesome ablilities.";
        button = "Take 5";
        break;
    case WieldStillActive:
        title = "Wait a minute...";
        text = panel == WieldTechnology ? "Your influence is still active in this region, your Ineptness."
                                        : "Your influence is still active in this region, your Ineffableness.";
        button = "&Oh, yeah";
        // Still-active refusals never time out, whatever the menu item says.
        timeout = 0;
        break;
    case WieldPinnacle:
        title = "Nowhere to run...";
        text = "Sire, this region is already at the pinnacle of scientific discovery!";
        button = "&Groovy!";
        break;
    default: break;
    }
    SimDialogs.messageBox(title, text, button, timeout);
}

}  // namespace

// Builds the creed from the tenet bits in a fixed order. AAAA and NAAA can both appear; only the
// first set bit of HAHA, HOHO, OPRA and OCRA counts; RALF wins over ZUR and SUSA over SUMA. For
// example, NAAA, HOHO, OCRA and ZUR give "NAAAHOHOZURism", and no bits give "ism". The longest
// result is 23 characters, and snprintf truncates to capacity - 1.
void CreedName(uint16_t b, char* out, int capacity) {
    std::string creed;
    if ((b & WieldAaaa) != 0) creed += "AAAA";
    if ((b & WieldNaaa) != 0) creed += "NAAA";
    const struct {
        uint16_t bit;
        const char* name;
    } fates[] = {{WieldHaha, "HAHA"}, {WieldHoho, "HOHO"}, {WieldOpra, "OPRA"}, {WieldOcra, "OCRA"}};
    for (const auto& f : fates) {
        if ((b & f.bit) != 0) {
            creed += f.name;
            break;
        }
    }
    if ((b & WieldRalf) != 0) creed += "RALF";
    else if ((b & WieldZur) != 0) creed += "ZUR";
    if ((b & WieldSusa) != 0) creed += "SUSA";
    else if ((b & WieldSuma) != 0) creed += "SUMA";
    creed += "ism";
    std::snprintf(out, size_t(capacity), "%s", creed.c_str());
}

void WieldInfluence(Window* window, int x, int y) {
    if (window != nullptr) WnRaise(window);
    const WieldRequest r = InfluenceRequest(x, y);
    // The player is charged the price on the cost line or nothing: one that
    // went stale (the planet's top level rose since it was drawn) is drawn
    // anew, and the next click pays it.
    if (WieldInfluenceQuery(r).cost != Influence.InfluenceCostPennies) {
        InfluenceShowCost(window);
        return;
    }
    // WieldNothing ends the call silently, WieldAllowed goes on to the announcement, and any other
    // code becomes a refusal box.
    const int refusal = WieldInfluenceExecute(r);
    if (refusal == WieldNothing) return;
    if (refusal != WieldAllowed) {
        Refuse(r.panel, refusal);
        return;
    }
    static char text[400];
    char name[NameCapacity];
    // The technology panel takes the last branch. Every branch draws its words before the name
    // seed, so the order of random draws is fixed for each panel.
    if (r.panel == WieldSinVirtue) {
        const char* artist = Pick(ArtistWords);
        EmboName(name);
        std::snprintf(text, sizeof text, "You inspire the gifted %s %s.", artist, name);
    } else if (r.panel == WieldTenets) {
        // 48 bytes hold the longest creed of 23 characters.
        char creed[48];
        CreedName(r.tenetButtons, creed, sizeof creed);
        const char* person = Pick(FamousWords);
        EmboName(name);
        std::snprintf(text, sizeof text,
                      "You inspire the %s %s to acclaim the wonders of %s.  The effects spread far and wide.", person,
                      name, creed);
    } else {
        const char* scientist = Pick(ScientistWords);
        const char* power = Pick(PowerWords);
        const char* quality = Pick(QualityWords);
        EmboName(name);
        const int level = PlanetSectors[x][y].tech;   // below the top: the action checked it
        // The next level is capped at TechTop, so a sector at TechTop - 1 announces
        // TechLevelNames[TechTop].
        const int next = level + 1 < TechTop ? level + 1 : TechTop;
        std::snprintf(text, sizeof text,
                      "Using your %s powers of persuasion, you manage to inspire the %s %s %s to invent %s.\n\n"
                      "News of the discovery spreads quickly.",
                      power, quality, scientist, name, TechLevelNames[next]);
    }
    // Announcements always use kTimeout; unlike Refuse, they ignore the timeout menu item.
    SimDialogs.messageBox("Demiurge Influences Planet", text, "Funky!", kTimeout);
}
