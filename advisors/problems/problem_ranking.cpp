/*
 * Ranks each realm's problems as a short ascending list of codes, then merges Heaven's and Hell's
 * lists into the two display columns and labels the problem buttons. RankProblems drives the pass.
 * It does nothing until HelpersProcInstalled is set. Otherwise it reads the world figures once,
 * ranks Hell and then Heaven through RankRealmProblems, and hands each list to SetRealmProblemList
 * before merging and labelling. Every test adds its code through InsertProblemCode, which keeps
 * the list sorted and free of duplicates, so the list holds the lowest codes found and ProblemNone
 * in the unused slots.
 */
#include "advisors/problems/problem_ranking.h"

#include <cstdio>

#include "sim/numbers/numbers.h"
#include "sim/state_record.h"

ProblemRankingState ProblemRanking;

namespace {

// Every caller below checks that the divisor is non-zero before calling Percent or PerMille.
uint32_t Percent(uint32_t a, uint32_t b) { return ScaleClamped(a, b, 100); }
uint32_t PerMille(uint32_t a, uint32_t b) { return ScaleClamped(a, b, 1000); }

// Tests 1 to 3: the treasury, the same for both realms.
void MoneyTests(const RealmRecord& realm, const WorldProblemFigures& w, ProblemList& list) {
    // Non-zero debt picks one code by its length. Any count below 10, including a negative one,
    // gives 15; 10 to 44 gives 10; 45 to 49 gives 5; 50 or more adds nothing.
    if (w.yearsInDebt != 0) {
        // Past 49 years the doom sweep speaks for itself.
        if (w.yearsInDebt < 10) {
            InsertProblemCode(list, 15);
        } else if (w.yearsInDebt < 45) {
            InsertProblemCode(list, 10);
        } else if (w.yearsInDebt < 50) {
            InsertProblemCode(list, 5);
        }
    }
    const int64_t pennies = MoneyToInt64(w.pennies);
    if (RealmFigure(realm, FigBankCount) == 0 && pennies < 1000000) InsertProblemCode(list, 130);
    // Code 135 covers two cases: a treasury at 0 or below, or a yearly deficit that would use up
    // the treasury within 20 years. For example, spending 5,000 against income 3,000 is a deficit
    // of 2,000, so pennies under 40,000 add 135.
    if (pennies >= 1) {
        if (w.expensesThisYear > w.incomeThisYear &&
            pennies < 20 * static_cast<int64_t>(w.expensesThisYear - w.incomeThisYear)) {
            InsertProblemCode(list, 135);
        }
    } else {
        InsertProblemCode(list, 135);
    }
}

// Test 7: the year's losses, by what the lost souls were looking for; the
// zone capacity summed on the way is test 8's.
uint32_t LossTests(const RealmRecord& r, ProblemList& list) {
    // The capacity-based 80 checks below run only when no souls were lost at the ports.
    const uint32_t atPorts = RealmFigure(r, FigLostAtPorts);
    uint64_t lost = 0;
    uint64_t capacity = 0;
    // Capacity is added for every kind before kinds with no losses are skipped, so test 8 gets the
    // whole zone capacity of kinds 0..SinKindCount-1.
    for (int k = 0; k < SinKindCount; ++k) {
        const uint32_t zoneCapacity = RealmFigure(r, FigZoneCapacityByKind, k);
        capacity += zoneCapacity;
        const uint32_t lostKind = RealmFigure(r, FigLostByKind, k);
        if (lostKind == 0) continue;
        lost += lostKind;
        // The souls wanted are the kind's permanent and temporary population plus its losses.
        // Under 99% of zone capacity, the room was there: 500 against 1,000 is 50% and adds 80,
        // while 1,000 against 1,000 adds nothing.
        const uint64_t wanted = uint64_t(RealmFigure(r, FigPermPopByKind, k)) + RealmFigure(r, FigTempPopByKind, k) +
                                lostKind;
        const uint32_t wanted32 = wanted > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(wanted);
        // Room was there: the roads did not lead the souls to it.
        if (atPorts == 0 && zoneCapacity != 0 && Percent(wanted32, zoneCapacity) < 99) InsertProblemCode(list, 80);
    }
    // Gate and karma-station losses add to the total. Each adds 80 only when its structure class
    // ran under 99% of capacity last year.
    const struct {
        ProblemFigure lostFigure;
        int structureClass;
    } kBound[] = {{FigLostAtGates, StructGates}, {FigLostBoundForKarma, StructKStations}};
    for (const auto& b : kBound) {
        const uint32_t n = RealmFigure(r, b.lostFigure);
        if (n == 0) continue;
        lost += n;
        const uint32_t cap = RealmFigure(r, FigClassCapacity, b.structureClass);
        if (atPorts == 0 && cap != 0 && Percent(RealmFigure(r, FigClassLoad, b.structureClass), cap) < 99) {
            InsertProblemCode(list, 80);
        }
    }
    // Stranded souls add 80 whether or not souls were lost at the ports.
    if (RealmFigure(r, FigLostStranded) != 0) InsertProblemCode(list, 80);
    const uint32_t total = RealmFigure(r, FigTotalSouls);
    // The share of lost souls per mille picks the code. Losing 20 of 1,000 souls is 20, giving
    // 125; losing 100 is 100, giving 100; a share of 150 or more gives 35.
    if (lost != 0 && total != 0) {
        const uint32_t r1000 = PerMille(lost > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(lost), total);
        InsertProblemCode(list, r1000 < 25 ? 125 : r1000 < 150 ? 100 : 35);
    }
    return capacity > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(capacity);
}

// Tests 9 to 12: siphons, vibes, balance and neighbours of the zones.
void ZoneTests(const RealmRecord& r, bool heaven, ProblemList& list) {
    // With no zones all four tests are skipped; the zone count also divides the thresholds below.
    const uint32_t zones = RealmFigure(r, FigZoneCount);
    if (zones == 0) return;
    const uint32_t empowered = RealmFigure(r, FigEmpoweredZoneCount);
    const bool isolated = RealmFigure(r, FigIsolatedSiphonCount) != 0;
    // No charged zone gives 110, and more than 5 uncharged zones give 120; either becomes 115 when
    // spare siphon charge is non-zero. For example, 12 zones with 6 charged leave 6 uncharged,
    // which adds 120.
    if (empowered == 0) {
        InsertProblemCode(list, isolated ? 115 : 110);
    } else if (zones > empowered && zones - empowered > 5) {
        InsertProblemCode(list, isolated ? 115 : 120);
    }
    // Each count must pass a floor and also a share of the zones. With 100 zones and 25 balance
    // problems, 100 / 5 = 20 < 25, so the code is 160 rather than 165.
    const uint32_t vibes = RealmFigure(r, FigVibesProblemCount);
    if (vibes > 10 && zones / 10 < vibes) InsertProblemCode(list, heaven ? 171 : 170);
    const uint32_t balance = RealmFigure(r, FigBalanceProblemCount);
    if (balance > 20) InsertProblemCode(list, zones / 5 < balance ? 160 : 165);
    const uint32_t neighbours = RealmFigure(r, FigNeighbourProblemCount);
    if (neighbours > 20 && zones / 20 < neighbours) InsertProblemCode(list, heaven ? 175 : 180);
}

// Test 15: souls lost on their way to a karma station.
void KarmaTests(const RealmRecord& r, ProblemList& list) {
    // An unhooked station gives 45. Otherwise, stations with capacity give 50 only at 99% load or
    // more, and no capacity at all gives 40.
    if (RealmFigure(r, FigLostBoundForKarma) == 0) return;
    const uint32_t cap = RealmFigure(r, FigClassCapacity, StructKStations);
    if (RealmFigure(r, FigUnhookedKStationCount) != 0) {
        InsertProblemCode(list, 45);
    } else if (cap != 0) {
        if (Percent(RealmFigure(r, FigClassLoad, StructKStations), cap) >= 99) InsertProblemCode(list, 50);
    } else {
        InsertProblemCode(list, 40);
    }
}

// Test 16: the workforce, trained at home or imported.
void WorkforceTests(const RealmRecord& r, ProblemList& list) {
    const uint32_t trained = RealmFigure(r, FigTrainedWorkforce);
    const uint32_t imported = RealmFigure(r, FigImportedWorkforce);
    const uint32_t centres = RealmFigure(r, FigClassCapacity, StructTraining);
    // With no trained workers, only imports over 10,000 add 75. With no imports, more than 1,000
    // trained workers plus training centres add 90.
    if (trained == 0) {
        if (imported > 10000) InsertProblemCode(list, 75);
        return;
    }
    if (imported == 0) {
        if (trained > 1000 && centres != 0) InsertProblemCode(list, 90);
        return;
    }
    const uint64_t all = uint64_t(trained) + imported;
    const uint32_t p = Percent(trained, all > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(all));
    // When both exist, p is the trained share. Under 10% it gives 85 only when spare room is below
    // a twentieth of capacity: capacity 2,000 with load 1,950 leaves 50, which is under 100.
    if (p > 90) {
        if (centres != 0) InsertProblemCode(list, 90);
    } else if (centres != 0) {
        const uint32_t load = RealmFigure(r, FigClassLoad, StructTraining);
        const uint32_t spare = centres > load ? centres - load : 0;
        if (p < 10 && spare < centres / 20) InsertProblemCode(list, 85);
    } else if (p < 50) {
        InsertProblemCode(list, 75);
    }
}

// Test 19: housing for the workforce.
void TopiaTests(const RealmRecord& r, ProblemList& list) {
    // Connected capacity 5,000 against 20,000 jobs needed is 15,000 short, more than the allowed
    // 10,000, so it adds 70. The sum is taken in 64 bits so the +10000 cannot wrap.
    const uint32_t needed = RealmFigure(r, FigWorkforceNeeded);
    if (RealmFigure(r, FigClassCapacity, StructTopias) != 0) {
        if (uint64_t(RealmFigure(r, FigClassConnectedCapacity, StructTopias)) + 10000 < needed) {
            InsertProblemCode(list, 70);
        }
    } else if (needed > 100000) {
        InsertProblemCode(list, 60);
    } else if (needed > 10000) {
        InsertProblemCode(list, 65);
    }
}

// Test 20: how far the realm's souls walk. Hell wants long walks, Heaven
// short ones.
void RoadTests(const RealmRecord& r, bool heaven, ProblemList& list) {
    const uint32_t zones = RealmFigure(r, FigZoneCount);
    if (zones == 0) return;
    // The average is integer-divided: a sum of 3,000 over 40 zones is 75, which gives 155 in
    // Heaven and nothing in Hell.
    const uint32_t d = RealmFigure(r, FigRoadDistanceSum) / zones;
    if (heaven) {
        if (d > 96) {
            InsertProblemCode(list, 145);
        } else if (d >= 49) {
            InsertProblemCode(list, 155);
        }
    } else if (d < 24) {
        InsertProblemCode(list, 140);
    } else if (d <= 31) {
        InsertProblemCode(list, 150);
    }
}

// Used when no labeller is installed, so every row is still formatted.
void NoLabel(int, const char*) {}

}  // namespace

// A code above the last entry is dropped, and a duplicate is found before anything shifts. For
// example, a list starting 5, 30, ProblemNone becomes 5, 20, 30 when 20 is inserted.
void InsertProblemCode(ProblemList& list, uint32_t code) {
    if (list[ProblemListSize - 1] < code) return;
    for (uint32_t v : list) {
        if (v == code) return;
    }
    int i = ProblemListSize - 1;
    // Shifts entries toward the end, overwriting the last slot, so when the list is full the
    // largest entry falls off.
    while (i > 0 && list[i - 1] > code) {
        list[i] = list[i - 1];
        --i;
    }
    list[i] = code;
}

// Because inserting sorts and removes duplicates, the order of the tests does not change the
// result: the list ends as the lowest distinct codes inserted.
void RankRealmProblems(const RealmRecord& r, bool heaven, const WorldProblemFigures& w, ProblemList& list) {
    for (uint32_t& v : list) v = ProblemNone;
    MoneyTests(r, w, list);
    // Money tests have already run, so a realm with no gate still reports its money codes beside
    // 20.
    if (RealmFigure(r, FigGateCount) == 0) {
        InsertProblemCode(list, 20);
        return;   // without a Gate nothing else of the realm matters yet
    }
    const uint32_t gateCapacity = RealmFigure(r, FigClassCapacity, StructGates);
    // The product is widened to 64 bits before dividing: a load of 990 against capacity 1,000
    // gives 99, which adds 30.
    if (gateCapacity != 0 && uint64_t(RealmFigure(r, FigClassLoad, StructGates)) * 100 / gateCapacity >= 99) {
        InsertProblemCode(list, 30);
    }
    if (RealmFigure(r, FigZoneCount) == 0) InsertProblemCode(list, 25);
    // The first two years have no losses and no beliefs worth a word yet.
    const bool settled = w.gameYear > 1;
    // When gameYear is 1 or less, capacity stays 0, so the test 55 below cannot fire either.
    const uint32_t capacity = settled ? LossTests(r, list) : 0;
    const uint32_t total = RealmFigure(r, FigTotalSouls);
    // For example, 12,000 souls against 200,000 capacity is under 20,000, which adds 55.
    if (total > 10000 && total < capacity / 10) InsertProblemCode(list, 55);
    ZoneTests(r, heaven, list);
    if (RealmFigure(r, FigLostAtPorts) != 0) InsertProblemCode(list, 95);
    const uint32_t limbos = RealmFigure(r, FigLimboCapacity);
    if (limbos != 0 && Percent(RealmFigure(r, FigLimboLoad), limbos) > 90) InsertProblemCode(list, 105);
    KarmaTests(r, list);
    WorkforceTests(r, list);
    // Belief in Vantrel is checked every year; each realm's own belief is checked only once
    // settled.
    if (w.beliefInVantrel < 200) InsertProblemCode(list, 185);
    if (settled) {
        if (heaven && w.beliefInHeaven < 200) InsertProblemCode(list, 210);
        if (!heaven && w.beliefInHell < 200) InsertProblemCode(list, 215);
    }
    TopiaTests(r, list);
    RoadTests(r, heaven, list);
}

// Works like a merge step over two ascending lists. Each row takes the smaller head and puts it in
// that realm's column, with ProblemNone in the other; equal heads share a row and both advance.
// Heaven 20, 80 with Hell 20, 35 give (20, 20), (none, 35), (80, none).
void MergeProblemLists(const ProblemList& heaven, const ProblemList& hell, uint32_t (&heavenColumn)[ProblemListSize],
                       uint32_t (&hellColumn)[ProblemListSize]) {
    uint32_t h = 0, l = 0;
    for (uint32_t row = 0; row < ProblemListSize; ++row) {
        // A list runs out as 220s, so a read past its end is a 220 too.
        const uint32_t up = h < ProblemListSize ? heaven[h] : ProblemNone;
        const uint32_t down = l < ProblemListSize ? hell[l] : ProblemNone;
        if (up < down) {
            heavenColumn[row] = up;
            hellColumn[row] = ProblemNone;
            ++h;
        } else if (down < up) {
            hellColumn[row] = down;
            heavenColumn[row] = ProblemNone;
            ++l;
        } else {
            heavenColumn[row] = hellColumn[row] = up;
            ++h;
            ++l;
        }
    }
}

void MergeProblemLists() {
    // Reads the realms' ProblemScores, not lists held locally.
    MergeProblemLists(HeavenRealm.ProblemScores, HellRealm.ProblemScores, HeavenProblemColumn, HellProblemColumn);
}

// Any code not in the table returns "Nada".
const char* ProblemLabelWord(uint32_t code) {
    static const struct {
        uint32_t code;
        const char* word;
    } kWords[] = {
        {5, "PENNIES!"},  {10, "Pennies!"},  {15, "Pennies"},    {20, "GATES!"},    {25, "FATES!"},
        {30, "Gates"},    {35, "LOSSES!"},   {40, "KStation"},   {45, "KStation"},  {50, "KStation"},
        {55, "Too Much"}, {60, "TOPIAS!"},   {65, "Topias"},     {70, "Topias"},    {75, "TCenters"},
        {80, "ROADS!"},   {85, "TCenters"},  {90, "TCENTERS"},   {95, "Ports"},     {100, "Losses!"},
        {105, "Limbos"},  {110, "Siphons"},  {115, "Siphons"},   {120, "Siphons"},  {125, "Losses"},
        {130, "Banks"},   {135, "Loans"},    {140, "ROADS!"},    {145, "ROADS!"},   {150, "Roads"},
        {155, "Roads"},   {160, "Balance!"}, {165, "Balance"},   {170, "Vibes"},    {171, "Vibes"},
        {175, "Diversity"}, {180, "Diversity"}, {185, "Belief"}, {190, "Karma"},    {195, "Karma"},
        {200, "Good"},    {205, "Evil"},     {210, "Heaven"},    {215, "Hell"},     {220, "-----"},
    };
    for (const auto& w : kWords) {
        if (w.code == code) return w.word;
    }
    return "Nada";
}

// Hell's mark goes before the word and Heaven's after it, with both marks when both codes are set.
// The word comes from Heaven's code when present, otherwise from Hell's. snprintf truncates the
// text to ProblemLabelMax.
void FormatProblemLabel(uint32_t heavenCode, uint32_t hellCode, char (&out)[ProblemLabelMax]) {
    static const char kHellPrefix[] = {HellMarkChar, ' ', 0};
    static const char kHeavenSuffix[] = {' ', HeavenMarkChar, 0};
    const bool heaven = heavenCode != ProblemNone;
    const bool hell = hellCode != ProblemNone;
    std::snprintf(out, sizeof out, "%s%s%s", hell ? kHellPrefix : "", ProblemLabelWord(heaven ? heavenCode : hellCode),
                  heaven ? kHeavenSuffix : "");
}

void LabelProblemButtons() {
    void (*label)(int, const char*) = ProblemRanking.labelButton != nullptr ? ProblemRanking.labelButton : NoLabel;
    for (uint32_t row = 0; row < ProblemListSize; ++row) {
        char text[ProblemLabelMax];
        FormatProblemLabel(HeavenProblemColumn[row], HellProblemColumn[row], text);
        label(static_cast<int>(row), text);
    }
}

void RankProblems() {
    // While HelpersProcInstalled is 0, the columns and buttons keep their last contents.
    if (ProblemRanking.HelpersProcInstalled == 0) return;
    for (uint32_t& v : HeavenProblemColumn) v = ProblemNone;
    for (uint32_t& v : HellProblemColumn) v = ProblemNone;
    const WorldProblemFigures world = ReadWorldProblemFigures();
    const struct {
        int plane;
        const RealmRecord& realm;
    } kRealms[] = {{PlaneHell, HellRealm}, {PlaneHeaven, HeavenRealm}};
    // Hell is ranked before Heaven; both share the one world snapshot read above.
    for (const auto& k : kRealms) {
        ProblemList list;
        RankRealmProblems(k.realm, k.plane == PlaneHeaven, world, list);
        SetRealmProblemList(k.plane, list);
    }
    MergeProblemLists();
    LabelProblemButtons();
}

void ProblemRankingReset() { ResetRecord(ProblemRanking); }
