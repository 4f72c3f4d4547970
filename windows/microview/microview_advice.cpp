// THINGS YOU SHOULD KNOW: a heading and short lines about one tile, composed
// as a table of lines (ComposeAdvice) and then drawn into the Microview.
// Asking for a zone's balance and adjacency factors adds to the realm's
// problem counters, as every caller of those factors does: the advisors read
// those counters, so drawing this page is not free of effects on the world.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/fonts/font.h"
#include "platform/windows/window.h"
#include "sim/numbers/numbers.h"
#include "sim/transit/trains.h"
#include "sim/world/game_tables.h"
#include "sim/world/zone_catalogue.h"
#include "sim/world/realm.h"
#include "sim/world/structure_capacity.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/year/realm_pass.h"
#include "sim/zones/vibes.h"
#include "windows/microview/microview.h"

namespace {

// Six phrases picked by PercentPhraseIndex: index 0 only when the count is 0, then 1..5 by the
// share of capacity filled, so a full building reads "completely populated".
const char* const kPopulated[] = {"unpopulated",          "sparsley populated", "lightly populated",
                                  "moderately populated", "heavily populated",  "completely populated"};
const char* const kGateTraffic[] = {"not trafficked",        "barely trafficked",  "lightly trafficked",
                                    "moderately trafficked", "heavily trafficked", "congested"};
// Prefixes joined straight onto "balanced" (hence the trailing space or "un"), indexed by
// ZoneBalanceFactor clamped to 0..7; 0 gives "totally unbalanced", 5 "well balanced".
const char* const kBalance[] = {"totally un", "very poorly ", "poorly ",         "slightly un",
                                "moderately ", "well ",       "extremely well ", "perfectly "};
// Indexed by ZoneAdjacencyFactor clamped to 0..3 in Hell; factors 0 and 1 are shown as warnings.
const char* const kDiversityHell[] = {"too darn diverse", "uncomfortably diverse", "marginally undiverse",
                                      "spectacularly undiverse"};
// Heaven's wording for the same adjacency factor, with the same 0..3 clamp and the same warning
// below 2.
const char* const kDiversityHeaven[] = {"horribly undiverse", "slightly undiverse", "partially diverse",
                                        "maximally diverse"};
// Sixteen grades for GetEfficiency clamped to 0..15; values below 7 ("C") are flagged as warnings,
// so C- and worse show in the warning colour.
const char* const kGrade[] = {"F-", "F", "F+", "D-", "D", "D+", "C-", "C", "C+", "B-", "B", "B+", "A-", "A", "A+", "A++"};
// Indexed by the strength Vibes() derives from |vibes|, 0 meaning no vibes at all and 5 the cap.
const char* const kVibesStrength[] = {"no Vibes", "somewhat", "moderately", "very", "extremely", "completely"};
// Four tiers of nonzero road traffic; RoadLines splits them at 2^15, 2^23 and 2^31.
const char* const kRoadTraffic[] = {"lightly", "moderately", "heavily", "very heavily"};

// Length of a phrase table, taken from its array type.
template <int N>
constexpr int Count(const char* const (&)[N]) {
    return N;
}

// Plain and NoJustify are the drawing flags kept on each AdviceLine; Normal and Warning are the
// colours ComposeThingsToKnow chooses per line.
enum { Plain = 0, NoJustify = FtPlainSpaces, Normal = 26, Warning = 12 };
// Printed with %c right after the road's upkeep figure.
enum : uint32_t { Penny = 8 };

// Binds one tile and the output table; each helper appends at most one line, choosing Hell or
// Heaven wording from `hell`, so the order of calls is the order of lines on the page.
struct Composer {
    AdviceLines* out;
    int x, y, genus, species;
    bool hell;

    // Lines past AdviceMaxLines (20) are dropped without notice, and vsnprintf cuts each line to
    // 79 characters plus the terminator.
    void Add(bool warning, int flags, const char* format, ...) {
        if (out->count >= AdviceMaxLines) return;
        AdviceLine& l = out->line[out->count++];
        va_list args;
        va_start(args, format);
        std::vsnprintf(l.text, sizeof l.text, format, args);
        va_end(args);
        l.warning = warning;
        l.flags = flags;
    }
    // These read the tile's record and map cell afresh on every call, so they always see the
    // world's current values.
    uint32_t Read32(int offset) const { return TileRead32(TileAt(x, y), offset); }
    uint8_t Byte(int offset) const { return TileAt(x, y)->bytes[offset]; }
    MapCell Cell() const { return *CellAt(x, y); }

    // N comes from the array itself, so PercentPhraseIndex can never return an index past the
    // table's last phrase.
    template <int N>
    void Pop(const char* const (&phrases)[N], uint32_t value, uint32_t total) {
        Add(false, Plain, "%s", phrases[PercentPhraseIndex(value, total, N)]);
    }
    void Staff() {
        Add(false, Plain, hell ? "employing %s Demons" : "employing %s Angels",
            FormatThousands(StructureStaffNeed(x, y, genus)));
    }
    // An uncharged tile is the case flagged as a warning.
    void Charged() {
        const bool c = IsTileCharged(x, y);
        Add(!c, Plain, c ? "charged" : "NOT charged");
    }
    // Strength is |v|/4 + 1, capped at 5: v = -9 gives 3 ("moderately"), v >= 16 gives 5. Positive
    // vibes read as Bad in Hell and Good in Heaven; any negative v is flagged as a warning, and v
    // = 0 prints "under no Vibes" with no word.
    void Vibes() {
        const int v = GetVibes(x, y);
        const int strength = v == 0 ? 0 : std::abs(v) / 4 + 1;
        const char* word = "";
        if (v != 0) word = ((v > 0) == hell) ? "Bad Vibes" : "Good Vibes";
        Add(v < 0, Plain, "under %s %s", kVibesStrength[strength > 5 ? 5 : strength], word);
    }
    // d is the distance in tiles from the structure's footprint; zones, training centres and the
    // other kinds that check for a road pass 3, gates pass 1.
    void Road(int d) {
        const bool near = RoadWithinDistance(x, y, d);
        Add(!near, Plain, near ? "close enough to a road" : "NOT close enough to a road");
    }
    // Attack, Frozen and Guano each add a warning line only when their cell flag is set, and
    // nothing otherwise.
    void Attack() {
        if (Cell() & CellUnderAttack) Add(true, Plain, hell ? "Being attacked by idle Angels!" : "Being attacked by idle Demons!");
    }
    void Frozen() {
        if (Cell() & CellFrozen) Add(true, Plain, hell ? "Frozen" : "Singing the Blues");
    }
    void Guano() {
        if (Cell() & CellDamaged) Add(true, Plain, "covered by B.O.%s. Guano", hell ? "H" : "P");
    }
    void TrainRun() { Add(false, Plain, "Average Train Run is %d Mega-Cubits", int(AverageTripTime)); }
    // Headings are drawn unjustified, and ComposeThingsToKnow leaves a 20-pixel gap after the
    // first line.
    void Heading(const char* text) { Add(false, NoJustify, "%s", text); }

    void ZoneLines();
    void LimboLines();
    void RoadLines();
    void RockLines();
};

// Capacity comes from the catalogue entry of this species.
void Composer::ZoneLines() {
    const uint32_t capacity = CatalogueCapacity(species);
    Pop(kPopulated, GetBuildingPop(x, y), capacity);
    Staff();
    const int b = ZoneBalanceFactor(x, y);
    Add(b < 4, Plain, "%sbalanced", kBalance[b < 0 ? 0 : b > 7 ? 7 : b]);
    const int a = ZoneAdjacencyFactor(x, y);
    Add(a < 2, Plain, "%s", (hell ? kDiversityHell : kDiversityHeaven)[a < 0 ? 0 : a > 3 ? 3 : a]);
    Add(false, Plain, "taking about %s steps to reach", FormatThousands(GetStepAverage(x, y)));
    const int e = GetEfficiency(x, y);
    Add(e < 7, Plain, "graded %s for Efficiency", kGrade[e < 0 ? 0 : e > 15 ? 15 : e]);
    Charged();
    Vibes();
    Road(3);
    Attack();
    Frozen();
    Guano();
    // A species outside the catalogue counts as bonus 0. In Hell the sign is flipped before
    // wording, so a bonus of 3 reads "moderately bad vibes" in Hell and "moderately good vibes" in
    // Heaven.
    const int bonus = species < ZoneCatalogueSize ? CurCatalogue[species].vibesBonus : 0;
    const int g = hell ? -bonus : bonus;
    const char* text = g < -4  ? "Putting out very bad vibes"
                       : g < -2 ? "Putting out moderately bad vibes"
                       : g < 0  ? "Putting out slightly bad vibes"
                       : g > 4  ? "Putting out very good vibes"
                       : g > 2  ? "Putting out moderately good vibes"
                       : g > 0  ? "Putting out slightly good vibes"
                                : "Putting out no vibes";
    Add(bonus <= 0, NoJustify, "%s", text);
}

// A special not built has x == SpecialNowhere. Otherwise the test is a Manhattan distance of at
// most 11 from (p.x+1, p.y-1): a special at (40,50) reaches tile (45,55), since 4 + 6 = 10.
bool UnderSpecial(int special, int x, int y) {
    const TilePos p = SpecialIndex[special];
    if (p.x == SpecialNowhere) return false;
    return std::abs(x - (p.x + 1)) + std::abs(y - (p.y - 1)) <= 11;
}

// Special 8 (the W.O.U.) counts only in Hell, special 3 (the C.C.C.) only in Heaven.
void Composer::LimboLines() {
    const uint32_t capacity = RowCapacity(LimboRows, LimboRowCount, species);
    Pop(kPopulated, Read32(LimboLastYear), capacity);
    Staff();
    const bool wou = hell && UnderSpecial(8, x, y);
    const bool ccc = !hell && UnderSpecial(3, x, y);
    if (wou) Add(false, Plain, "Under the W.O.U.'s influence!");
    if (ccc) Add(false, Plain, "Under the C.C.C.'s influence!");
    // Computed in 64 bits so that 42 × capacity cannot overflow. Served is clamped to it, keeping
    // supplies in 0..100 before the specials: with capacity 100 and 1050 served, 100 - 25 = 75,
    // halved to 37 under the W.O.U. or doubled to 150 under the C.C.C.
    const uint64_t most = 42ull * capacity;
    const uint64_t served = Read32(LimboServed) < most ? Read32(LimboServed) : most;
    // A limbo without capacity (a row outside the table) has used nothing.
    int supplies = 100 - int(most == 0 ? 0 : served * 100 / most);
    if (wou) supplies /= 2;
    if (ccc) supplies *= 2;
    Add(false, Plain, "Bar supplies at %d%%", supplies);
    Vibes();
    Attack();
    Frozen();
    Guano();
}

void Composer::RoadLines() {
    const uint32_t t = Read32(RoadTraffic);
    if (t == 0) {
        Add(false, Plain, "untrafficked");
    } else {
        const int i = t < 32768u ? 0 : t < 8388608u ? 1 : t < 2147483648u ? 2 : 3;
        Add(false, Plain, "%s trafficked", kRoadTraffic[i]);
    }
    // k is the number of decimal digits of the traffic minus one. For t = 12345, k = 4 and
    // (10000<<4)/69 = 2318, which prints as 0.2318; for t = 0 the upkeep is 0.0144. Even k = 9
    // (10-digit traffic) fits in 32 bits.
    int k = 0;
    for (uint32_t v = t; v >= 10; v /= 10) ++k;
    const double upkeep = double((10000u << k) / 69) / 10000.0;
    Add(false, Plain, "maintained for %7.4f%c / year", upkeep, char(Penny));
    Charged();
    Vibes();
    Frozen();
    Guano();
}

// Siphons are counted only on a damaged rock, over the 3×3 block around it that includes the rock
// itself; none found is a warning.
void Composer::RockLines() {
    int n = 0;
    if (Cell() & CellDamaged) {
        for (int cx = x - 1; cx <= x + 1; ++cx) {
            for (int cy = y - 1; cy <= y + 1; ++cy) {
                if (OnMap(cx, cy) && GetGenus(cx, cy) == GenusSiphon) ++n;
            }
        }
    }
    if (n > 0) {
        Add(false, Plain, "tapped by %d siphon%s", n, n > 1 ? "s" : "");
    } else {
        Add(true, Plain, "untapped");
    }
    Vibes();
    Frozen();
}

}  // namespace

// Up to 10,000,000 the value × 100 fits in 32 bits; larger values divide total by 100 first. p
// wraps below 256, so 300 % reads as 44 %. The index is p/25 + 1, capped at the last phrase: 30 of
// 100 gives 2. Any nonzero value gives at least 1, even with total 0.
int PercentPhraseIndex(uint32_t value, uint32_t total, int phraseCount) {
    if (value == 0) return 0;
    uint32_t p = 0;
    if (value <= 10000000u) {
        p = total == 0 ? 0 : value * 100 / total;
    } else {
        p = total / 100 == 0 ? 0 : value / (total / 100);
    }
    p %= 256;
    const int index = int(p / 25) + 1;
    return index < phraseCount - 1 ? index : phraseCount - 1;
}

// A part tile is measured from its owner, and false is returned when no owner is found. The
// footprint runs n tiles right and n tiles up from the owner. The distance adds the per-axis gap
// to the nearest edge: for a 2×2 structure owned at (10,20), a road at (13,18) is 2 + 1 = 3 away.
// The scan is clamped to the 0..99 map.
bool RoadWithinDistance(int x, int y, int d) {
    int ox = x, oy = y;
    if (OnMap(x, y) && GetGenus(x, y) == GenusPart && !TileOwner(x, y, &ox, &oy)) return false;
    if (!OnMap(ox, oy)) return false;
    const int n = StructureSize(ox, oy);
    const int x1 = ox, x2 = ox + n - 1, y1 = oy - n + 1, y2 = oy;
    auto axis = [](int c, int lo, int hi) {
        if (c >= lo && c <= hi) return 0;
        const int a = std::abs(c - lo), b = std::abs(c - hi);
        return a < b ? a : b;
    };
    for (int cx = ox - d < 0 ? 0 : ox - d; cx <= (x2 + d > 99 ? 99 : x2 + d); ++cx) {
        for (int cy = y1 - d < 0 ? 0 : y1 - d; cy <= (oy + d > 99 ? 99 : oy + d); ++cy) {
            if (GetGenus(cx, cy) != GenusRoad) continue;
            if (axis(cx, x1, x2) + axis(cy, y1, y2) <= d) return true;
        }
    }
    return false;
}

// Clears the table first, so earlier lines never carry over, and takes the realm from the current
// plane.
void ComposeAdvice(int x, int y, int genus, int species, AdviceLines* out) {
    out->count = 0;
    Composer c{out, x, y, genus, species, CurPlane == PlaneHell};
    const bool hell = c.hell;
    switch (genus) {
    case GenusHellZone:
    case GenusHeavenZone:
        c.Heading(hell ? "This PUNISHMENT is" : "This REWARD is");
        c.ZoneLines();
        break;
    case GenusSiphon:
        c.Heading("This INFINITUM SIPHON is");
        c.Staff();
        {
            // A nonzero own-output word means the siphon is producing.
            const bool on = c.Read32(SiphonOwnOutput) != 0;
            c.Add(!on, Plain, on ? "siphoning Ad Infinitum" : "not siphoning Ad Infinitum");
        }
        c.Vibes(), c.Frozen(), c.Guano();
        break;
    case GenusSpecial:
        c.Heading("This SPECIAL BUILDING is");
        c.Vibes(), c.Frozen(), c.Guano();
        break;
    case GenusPattern: c.Heading("This SECRET BUILDING is really cool"); break;
    case GenusTopia:
        c.Heading("This TOPIA BUILDING is");
        c.Vibes(), c.Frozen(), c.Guano();
        break;
    case GenusGate:
        c.Heading("This GATE is");
        // The row's capacity, as the gate's description and the Mapview
        // measure it.
        c.Pop(kGateTraffic, c.Read32(GateLastYear), GateRowCapacity(species));
        c.Staff(), c.Vibes(), c.Road(1), c.Attack(), c.Frozen(), c.Guano();
        break;
    case GenusRoad:
        c.Heading("This ROAD is");
        c.RoadLines();
        break;
    case GenusWater:
        // Water species 52 and above get only a heading; lower species are rivers.
        if (species >= 52) {
            c.Heading("Surf's up!");
        } else {
            c.Heading("This RIVER is");
            c.Charged(), c.Vibes();
        }
        break;
    case GenusRock:
        if (species >= 16 && species <= 25) {
            c.Heading("This ROCK is");
            c.RockLines();
        } else {
            c.Heading("This tile is really an UNKNOWN TILE, really!");
        }
        break;
    case GenusTraining: {
        c.Heading("This TRAINING CENTER is");
        c.Pop(kPopulated, c.Read32(TrainingLastYear), RowCapacity(TrainingRows, TrainingRowCount, species));
        c.Staff();
        // The high bit of the employment-factor byte marks the centre as inactive.
        const bool inactive = (c.Byte(TrainingEmpFactor) & 0x80) != 0;
        c.Add(inactive, NoJustify, inactive ? "Inactive" : "Active");
        c.Vibes(), c.Road(3), c.Attack(), c.Frozen(), c.Guano();
        break;
    }
    case GenusKStation: {
        c.Heading("This KARMA STATION is");
        // The capacity row is chosen by the station's type byte, not by its species.
        c.Pop(kPopulated, c.Read32(KStationLastYear),
              RowCapacity(KStationRows, KStationRowCount, c.Byte(KStationType)));
        c.Staff();
        const bool on = c.Byte(KStationHookedUp) != 0;
        c.Add(!on, Plain, on ? "fully functioning" : "NOT functioning");
        c.TrainRun(), c.Vibes(), c.Road(3), c.Attack(), c.Frozen(), c.Guano();
        break;
    }
    case GenusPortal:
        c.Heading("This KARMA PORTAL is");
        c.TrainRun(), c.Vibes();
        break;
    case GenusTrack:
        c.Heading("This KARMA TRACK is");
        c.TrainRun(), c.Staff(), c.Vibes();
        c.Add(false, NoJustify, "holding up %d pieces of track", int(c.Byte(TrackAnchorPieces)));
        break;
    case GenusDome:
        c.Heading(hell ? "This OMNIBOLGE is" : "This LOVE DOME is");
        // The load is the sum of the permanent, temporary and gate populations.
        c.Pop(kPopulated, c.Read32(DomePermPop) + c.Read32(DomeTempPop) + c.Read32(DomeGatePop),
              RowCapacity(DomeRows, DomeRowCount, species));
        c.Charged(), c.Vibes(), c.Road(3), c.Frozen();
        break;
    case GenusGuide: c.Heading("This GUIDE is"); break;
    case GenusBank:
        c.Heading("This BANK is");
        c.Staff(), c.Vibes(), c.Attack(), c.Frozen(), c.Guano();
        break;
    case GenusLimbo:
        c.Heading("This LIMBO is");
        c.LimboLines();
        break;
    case GenusPort:
        c.Heading("This PORT is");
        c.Staff(), c.Vibes(), c.Road(3), c.Attack(), c.Frozen(), c.Guano();
        break;
    case GenusLand:
        if (species == 11) {
            c.Heading("This SNOWMAN (er, SNOWPERSON) is!");
            c.Vibes();
            c.Add(false, NoJustify, "like, cool, daddy-o!");
        } else {
            c.Heading("This BLANK TILE is");
            c.Vibes();
        }
        break;
    default: c.Heading("This is an UNKNOWN TILE"); break;
    }
}

// Does nothing without the window or for an off-map tile. Rows start at 63, with 20 pixels after
// the heading and 10 after each later line, so a full table of 20 lines ends at 263.
void ComposeThingsToKnow(int x, int y, int genus, int species) {
    Window* window = Microview.window;
    if (window == nullptr || !OnMap(x, y)) return;
    AdviceLines lines;
    ComposeAdvice(x, y, genus, species, &lines);
    // The font selected before is restored at the end only when it was nonzero.
    const uint32_t previous = FtSelectFont(500);
    Rect clip = {18, 238, 60, 222};
    int row = 63;
    for (int i = 0; i < lines.count; ++i) {
        const AdviceLine& l = lines.line[i];
        const int colour = l.warning ? Warning : Normal;
        FtSetColours(500, 1, 2, colour, colour);
        FtDrawText(window, 21, row, &clip, &clip, l.text, l.flags);
        row += i == 0 ? 20 : 10;
    }
    // Returns font 500 to the normal colour, so the next text drawn with it does not inherit a
    // warning colour.
    FtSetColours(500, 1, 2, Normal, Normal);
    if (previous != 0) FtSelectFont(previous);
    WnInvalidate(window, nullptr);
}
