/*
 * Runs the yearly count over the selected realm's map, plus the year-end routines that go with it.
 * YearlyRealmPass walks the columns left to right, each one from the bottom row up, in slices of
 * about PassSliceMs. It keeps its place and its running totals in RealmPassVars.Pass, so the next
 * call carries on where the last one stopped. HandleCell sends each structure's owner cell to a
 * counter chosen by genus; the counter adds variety, staff, capacities and throughput to Pass and
 * to the realm record at CurRealm, runs bank loans, and grows or shrinks zones. After the last
 * column, FinishYear turns the totals into housing, workforce, wages, quality, Topia residents and
 * spending. Everything here works on the plane the caller selected, except IdleWorkersAttack,
 * which selects planes itself and restores the caller's.
 */
#include "sim/year/realm_pass.h"

#include <cstdio>
#include <cstring>

#include "platform/timer/timer.h"
#include "sim/numbers/money.h"
#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"
#include "sim/souls/judgement.h"
#include "sim/state_record.h"
#include "sim/structures/auto_tiling.h"
#include "sim/structures/demolition.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/structure_capacity.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "sim/zones/zone_growth.h"

// Holds the pass's progress between slices; RealmPassReset clears it through ResetRecord.
RealmPassState RealmPassVars;

namespace {

const uint32_t SoundRepair = 65558;
const uint32_t TrackAnchorStaff = 120;
const uint32_t SiphonStaff = 240;
const uint32_t UpkeepDivisor = 69;
// Positions in a bank's tile record: BankYears and BankRate index its bytes, and BankLoan is the
// field passed to TileRead32 and TileWrite32. BankYears is read as a signed byte, and a negative
// value marks a defaulted Hell loan.
const int BankLoan = 1;
const int BankYears = 5;
const int BankRate = 6;
// The field of a Topia's tile record that FinishYear fills with its share of housed workers.
const int TopiaPop = 1;

// Indices into the Pass.small[SeenSingle] variety set. A karma station of type t takes index
// SingleStationFirst + t, so a type-2 station uses index 5.
enum { SinglePattern = 0, SingleTrack = 1, SingleSiphon = 2, SingleStationFirst = 3 };

// Off the simulation's reset list: a short name for a field of RealmPassVars, which is on it.
RealmPassProgress& Pass = RealmPassVars.Pass;

// Bundles the window and view that growth, demolition, dialogs and redraws are given.
struct CallContext {
    Window* window;
    MapView* view;
};

// FirstTime reports whether this index has not yet been seen among the set's members. Points are
// added only the first time, so each distinct type scores once per year, because StartPass zeroes
// the sets. For example, the first 3×3 Topia of a species adds 9 and the next ones add nothing.
void AddVariety(VarietySeenSet& set, int index, int members, int points) {
    if (set.FirstTime(index, members)) Pass.variety = static_cast<uint16_t>(Pass.variety + points);
}

// Both the total and the group's share are zeroed by StartPass. FinishYear copies the shares into
// StaffByGroup and uses the total as the year's jobs.
void AddJobs(int group, uint32_t staff) {
    Pass.jobs += staff;
    Pass.staff[group] += staff;
}

// A damaged structure counts for half, rounded down, so a capacity of 7 becomes 3.
uint32_t Halved(uint32_t capacity, MapCell word) { return (word & CellDamaged) ? capacity / 2 : capacity; }

// 4^(d - 1) for a traffic of d decimal digits (0 counts as one digit).
uint64_t UpkeepOf(uint32_t traffic) {
    // Each decimal digit past the first multiplies the points by 4. Traffic 0..9 gives 1, 10..99
    // gives 4, and 12345 gives 256. FinishYear divides the sum over all road cells by
    // UpkeepDivisor.
    uint64_t points = 1;
    while (traffic >= 10) {
        traffic /= 10;
        points *= 4;
    }
    return points;
}

// ---------------------------------------------------------------- banks

void RunHeavenLoan(const CallContext& c, TileRecord* t) {
    // A Heaven loan is paid in equal installments while more than one year is left. The rest then
    // earns interest at rate per thousand, counted on whole thousands only.
    RealmRecord& r = *CurRealm;
    uint32_t loan = TileRead32(t, BankLoan);
    int years = static_cast<int8_t>(t->bytes[BankYears]);
    const uint32_t rate = t->bytes[BankRate];
    if (years > 1) {
        const uint32_t installment = loan / static_cast<uint32_t>(years);
        Spend(installment);
        loan -= installment;
        // With loan 10000, 5 years and rate 6: the installment is 2000, which leaves 8000, and 8 ×
        // 1006 gives 8048 with 4 years left. A remainder of 8500 would also give 8048.
        loan = (rate + 1000) * (loan / 1000);
        --years;
        TileWrite32(t, BankLoan, loan);
        t->bytes[BankYears] = static_cast<uint8_t>(years);
        return;
    }
    // At one year or less, the loan field becomes 0. OpenLoans drops only while it is between 1
    // and 100, and the message says whether other loans are still open.
    TileWrite32(t, BankLoan, 0);
    if (r.OpenLoans != 0 && r.OpenLoans <= 100) {
        --r.OpenLoans;
        if (r.OpenLoans != 0) {
            SimDialogs.messageBox("Heaven's Banks", "You've paid off your debt to one of Heaven's Banks!", "&Groovy!",
                                  SimBoxTimeoutMs);
        } else {
            SimDialogs.messageBox("Heaven's Banks", "You've paid off your final debt to Heaven's Banks!", "&Spiffy!",
                                  SimBoxTimeoutMs);
        }
    }
    SimWindows.microviewRefresh(c.view);
}

void RunHellLoan(const CallContext& c, TileRecord* t) {
    // A Hell loan pays nothing while its years count down. In its last year it defaults and turns
    // into a number of souls, which the souls garnished in later years pay off.
    RealmRecord& r = *CurRealm;
    uint32_t loan = TileRead32(t, BankLoan);
    if (loan == 0) return;
    const int years = static_cast<int8_t>(t->bytes[BankYears]);
    if (years < 0) {
        // A defaulted loan: the souls garnished this year pay it off.
        if (GarnishedSouls > loan) {
            SimDialogs.messageBox("Hell's Banks", "You've paid off your debt to one of Hell's Banks!", "&Finally!",
                                  SimBoxTimeoutMs);
            if (r.OpenLoans != 0) --r.OpenLoans;
            GarnishedSouls -= loan;
            TileWrite32(t, BankLoan, 0);
            SimWindows.microviewRefresh(c.view);
        } else {
            TileWrite32(t, BankLoan, loan - GarnishedSouls);
            GarnishedSouls = 0;
        }
        return;
    }
    // Only a damaged file holds a loan with no years left: nothing runs it.
    if (years == 0) return;
    // When more than one year is left, the byte simply loses one year and nothing is paid.
    int stored = years;
    if (years == 1) {
        // The product passes 32 bits for the larger loans: worked out in 64.
        const int64_t rate = static_cast<int8_t>(t->bytes[BankRate]);
        const uint32_t soulRate = SoulRate != 0 ? SoulRate : 1;
        // For example, loan 10000, rate 5 and SoulRate 256 give 15 × 1000 × 256 / 256 = 15000
        // souls. A SoulRate of 0 counts as 1, and the result is clamped to 0..UINT32_MAX.
        int64_t souls = (rate + 10) * static_cast<int64_t>(loan / 10) * 256 / soulRate;
        if (souls < 0) souls = 0;
        if (souls > UINT32_MAX) souls = UINT32_MAX;
        const uint32_t garnish = static_cast<uint32_t>(souls);
        // The sum saturates at UINT32_MAX rather than wrapping. The loan field now holds the souls
        // still owed.
        LoanGarnish = garnish > UINT32_MAX - LoanGarnish ? UINT32_MAX : LoanGarnish + garnish;
        TileWrite32(t, BankLoan, garnish);
        char text[256];
        std::snprintf(text, sizeof text,
                      "You've defaulted on a loan from a Hell Bank.  As punishment, the Powers That Be will garnish "
                      "your wages for the next %s SOULs!",
                      FormatThousands(garnish));
        SimDialogs.messageBox("Hell's Banks", text, "&Heck!", SimBoxTimeoutMs);
        // The byte is written as stored - 1, which is -2, so next year's call takes the defaulted
        // branch.
        stored = -1;
        SimWindows.microviewRefresh(c.view);
    }
    t->bytes[BankYears] = static_cast<uint8_t>(stored - 1);
}

// ---------------------------------------------------------------- zones

void HandleZone(const CallContext& c, int x, int y, MapCell word) {
    // First the zone may grow, decay, shrink or get charged for a fate lock. Then its books are
    // written from whatever now stands at the cell, which can be a different species or no zone at
    // all.
    RealmRecord& r = *CurRealm;
    int species = GetSpecies(x, y);
    int side = ZoneBuildingSize(species);
    const bool frozen = (word & CellFrozen) != 0;
    const bool lot = IsEmptyLot(species);
    // This covers an untouched zone. A zone under attack or marked, but not damaged, does nothing
    // in this first part.
    if ((word & (CellUnderAttack | CellMark | CellDamaged)) == 0) {
        const uint64_t pop = GetBuildingPop(x, y);
        const int sum = SumEfficiency(x, y, side);
        if ((word & CellAlert) == 0) {
            if (!lot) {
                AddJobs(StaffZones, CatalogueStaff(species));
                const uint32_t capacity = CatalogueCapacity(species);
                // The fill is a percentage plus one. Because the draw is 50..100, a building whose
                // fill is below 50 never grows, and a full one (101) always passes that draw
                // before the one-in-five draw. A zero capacity counts as fill 1.
                const uint64_t fill = capacity != 0 ? pop * 100 / capacity + 1 : 1;
                if (IsTileLocked(x, y)) {
                    // A locked tile cannot change; each year it costs its level index, which
                    // FinishYear spends as FateLockCost.
                    Pass.fateLock += ZoneLevelIndex(species);
                } else if (!frozen && RandomRange(50, 100) <= static_cast<int64_t>(fill) && RandomRange(0, 4) == 0) {
                    ZoneGrow(c.window, c.view, x, y, species, side, sum);
                }
            } else if (!PatternBuildingCheck(c.window, c.view, x, y, species) && pop != 0) {
                Pass.jobs += CatalogueStaff(species);
                ZoneGrow(c.window, c.view, x, y, species, side, sum);
            }
        } else {
            // An alerted zone that is built and not frozen decays to rocks about once in 101
            // years. The return skips the books, because the zone is gone.
            if (!lot && !frozen && RandomRange(0, 100) == 0) {
                DecayToRocks(c.window, c.view, x, y, side);
                return;
            }
            AddJobs(StaffZones, CatalogueStaff(species));
        }
    } else if ((word & CellDamaged) != 0 && RandomRange(0, 10) == 0) {
        if (IsTileLocked(x, y)) {
            Pass.fateLock += ZoneLevelIndex(species);
        } else if (!frozen) {
            ZoneShrink(c.window, c.view, x, y, species, side, SumEfficiency(x, y, side));
        }
    }

    // A change made at once (no actor slot free) or a pattern structure
    // shows here: the books take the building as it now stands.
    const int genus = GetGenus(x, y);
    if (!IsZoneGenus(genus)) return;
    species = GetSpecies(x, y);
    side = ZoneBuildingSize(species);
    const bool ownerFrozen = (*CellAt(x, y) & CellFrozen) != 0;
    const int sum = SumEfficiency(x, y, side);
    const uint32_t capacity = CatalogueCapacity(species);
    TileRecord* t = TileAt(x, y);
    // Species above 90 are the big generic buildings. Their capacity is shared out by the zone
    // kinds found on their footprint tiles, and each kind is counted once per building.
    if (species > 90) {
        if (species != 91) {
            r.StepAverageSum += GetStepAverage(x, y);
            // Species 91 gets no step average and no bliss. The others get half their efficiency
            // sum plus one.
            t->bytes[ZoneBlissLevel] = static_cast<uint8_t>(sum / 2 + 1);
        }
        r.ZoneBuildingCount += 1;
        const uint32_t pop = GetBuildingPop(x, y);
        const uint32_t free = capacity > pop ? capacity - pop : 0;
        AddVariety(Pass.generic, species - 91, 32, side * side);
        bool seen[SinGeneric] = {};
        // The footprint runs right and up from the owner cell, which is its bottom-left corner.
        // Off-map tiles and kinds of SinGeneric or above are skipped.
        for (int py = y; py > y - side; --py) {
            for (int px = x; px < x + side; ++px) {
                if (!OnMap(px, py)) continue;
                const int k = GetZoneKind(px, py);
                if (k >= SinGeneric || seen[k]) continue;
                seen[k] = true;
                const uint32_t share = free + GetTilePop(px, py);
                r.ZoneCapacity[k] += share;
                if (ownerFrozen) r.FrozenZoneCapacity[k] += share;
            }
        }
        return;
    }
    // For the other species the level is species % 13 and the kind is species / 13, capped at
    // SinGeneric. Species 27, for example, is kind 2 at level 1. Level 0 gets no bliss and no step
    // average.
    const int level = species % 13;
    if (level != 0) {
        // Bliss is twice the efficiency sum, capped at 254, plus one, so it stays within a byte.
        t->bytes[ZoneBlissLevel] = static_cast<uint8_t>((2 * sum < 254 ? 2 * sum : 254) + 1);
        r.StepAverageSum += GetStepAverage(x, y);
    }
    const int kind = species / 13 < SinGeneric ? species / 13 : SinGeneric;
    if (kind < SinKindCount) AddVariety(Pass.levels[kind], level, 32, side * side);
    r.ZoneCapacity[kind] += capacity;
    if (ownerFrozen) r.FrozenZoneCapacity[kind] += capacity;
    r.ZoneBuildingCount += 1;
}

// ---------------------------------------------------------------- one cell

// One structure's owner cell as the pass counts it.
struct CellVisit {
    const CallContext& c;
    RealmRecord& r;
    int x, y;
    int species, side;
    MapCell word;
    // Only Topias and roads look at frozen alone. Capacity counters use working.
    bool frozen;     // frozen by a Bad Thing
    bool working;    // neither frozen nor cut off from the roads
    // The owner cell's tile record, which holds the structure's yearly figures.
    TileRecord* t;
};

typedef void (*CountFn)(CellVisit& v);

void CountPattern(CellVisit&) { AddVariety(Pass.small[SeenSingle], SinglePattern, 8, 49); }

void CountTopia(CellVisit& v) {
    AddVariety(Pass.small[SeenTopia], v.species, 8, v.side * v.side);
    // Housing goes to the total whether frozen or not. FinishYear subtracts the frozen share, and
    // only working Topias receive residents.
    const uint32_t capacity = Halved(RowCapacity(TopiaRows, TopiaRowCount, v.species), v.word);
    Pass.housing += capacity;
    if (v.frozen) {
        v.r.DisabledCapacity[StructTopias] += capacity;
    } else {
        ++Pass.workingTopias;
    }
}

void CountTraining(CellVisit& v) {
    RealmRecord& r = v.r;
    TileRecord* t = v.t;
    AddVariety(Pass.small[SeenTraining], v.species, 8, v.side * v.side);
    AddJobs(StaffTraining, RowStaff(TrainingRows, TrainingRowCount, v.species));
    const uint32_t trained = TileRead32(t, TrainingThisYear);
    // Trainees move from this year to the totals only while the centre works. Each one is worth
    // 150 minus the low 7 bits of the centre's factor, so a factor of 50 gives 100 points.
    if (v.working) {
        Pass.trainees += trained;
        TileWrite32(t, TrainingTotal, TileRead32(t, TrainingTotal) + trained);
        TileWrite32(t, TrainingLastYear, trained);
        r.LastYearThroughput[StructTraining] += trained;
        Pass.trainingPoints += (150 - (t->bytes[TrainingEmpFactor] & 127)) * trained;
    }
    const uint32_t capacity = Halved(TrainingRowCapacity(v.species), v.word);
    r.StructureCapacity[StructTraining] += capacity;
    if (!v.working) r.DisabledCapacity[StructTraining] += capacity;
    // This is cleared in every case, so the trainees of a centre that is not working are not
    // carried over.
    TileWrite32(t, TrainingThisYear, 0);
}

void CountPort(CellVisit& v) {
    RealmRecord& r = v.r;
    AddVariety(Pass.small[SeenPort], v.species, 8, v.side * v.side);
    AddJobs(StaffPorts, RowStaff(PortRows, PortRowCount, v.species));
    const uint32_t capacity = Halved(PortRowCapacity(v.species), v.word);
    r.StructureCapacity[StructPorts] += capacity;
    if (!v.working) {
        r.DisabledCapacity[StructPorts] += capacity;
    } else {
        // A working port's waiting count becomes last year's figure, which the throughput also
        // counts.
        const uint32_t waiting = TileRead32(v.t, PortWaiting);
        TileWrite32(v.t, PortLastYear, waiting);
        r.LastYearThroughput[StructPorts] += waiting;
    }
}

void CountRoad(CellVisit& v) {
    // A frozen road is neither re-tiled nor charged upkeep.
    if (v.frozen) return;
    AutoTileRoadOrTrack(v.x, v.y, 0, 1, 1);
    Pass.upkeep += UpkeepOf(TileRead32(v.t, RoadTraffic));
}

void CountGate(CellVisit& v) {
    RealmRecord& r = v.r;
    // Two gate species share one row of the staff and variety tables. Capacity is looked up by the
    // full species.
    AddVariety(Pass.small[SeenGate], v.species / 2, 8, v.side * v.side);
    AddJobs(StaffGates, RowStaff(GateRows, GateRowCount, v.species / 2));
    const uint32_t capacity = Halved(GateRowCapacity(v.species), v.word);
    r.StructureCapacity[StructGates] += capacity;
    if (!v.working) {
        r.DisabledCapacity[StructGates] += capacity;
    } else {
        r.LastYearThroughput[StructGates] += TileRead32(v.t, GateLastYear);
    }
}

void CountZone(CellVisit& v) { HandleZone(v.c, v.x, v.y, v.word); }

void CountTrack(CellVisit&) {
    AddVariety(Pass.small[SeenSingle], SingleTrack, 8, 1);
    AddJobs(StaffTrack, TrackAnchorStaff);
}

void CountKStation(CellVisit& v) {
    RealmRecord& r = v.r;
    TileRecord* t = v.t;
    // Station species pair up from 4 on, so species 4 and 5 are type 0 and species 6 is type 1.
    // Each type scores 9 variety points once.
    const int type = (v.species - 4) / 2;
    AddVariety(Pass.small[SeenSingle], SingleStationFirst + type, 8, 9);
    AddJobs(StaffKStations, RowStaff(KStationRows, KStationRowCount, type));
    // Capacity comes from the type byte stored in the tile, not from the species.
    const uint32_t capacity = Halved(KStationRowCapacity(t->bytes[KStationType]), v.word);
    r.StructureCapacity[StructKStations] += capacity;
    if (!v.working) {
        r.DisabledCapacity[StructKStations] += capacity;
    } else if (t->bytes[KStationHookedUp] != 0) {
        r.LastYearThroughput[StructKStations] += TileRead32(t, KStationLastYear);
    } else {
        // A working station that is not hooked up sets a flag for the realm instead of adding
        // throughput.
        r.UnhookedStation = 1;
    }
}

void CountBank(CellVisit& v) {
    AddVariety(Pass.small[SeenBank], v.species, 8, v.side * v.side);
    AddJobs(StaffBanks, RowStaff(BankRows, BankRowCount, v.species));
    // Staff and variety count even while frozen. The loan runs only when the bank is not frozen
    // and the loan is not zero.
    if (v.frozen || TileRead32(v.t, BankLoan) == 0) return;
    if (CurPlane == PlaneHeaven) {
        RunHeavenLoan(v.c, v.t);
    } else {
        RunHellLoan(v.c, v.t);
    }
}

void CountSiphon(CellVisit&) {
    AddVariety(Pass.small[SeenSingle], SingleSiphon, 8, 1);
    AddJobs(StaffSiphons, SiphonStaff);
}

void CountLimbo(CellVisit& v) {
    AddVariety(Pass.small[SeenLimbo], v.species, 8, v.side * v.side);
    // The Limbo row's staff figure is counted in thousandths.
    AddJobs(StaffLimbos, RowStaff(LimboRows, LimboRowCount, v.species) / 1000);
}

void CountNothing(CellVisit&) {}

// Part cells never reach this. HandleCell compares the result with CountNothing to skip cells such
// as land, water and rocks.
CountFn CounterOf(int genus) {
    switch (genus) {
        case GenusPattern: return CountPattern;
        case GenusTopia: return CountTopia;
        case GenusTraining: return CountTraining;
        case GenusPort: return CountPort;
        case GenusRoad: return CountRoad;
        case GenusGate: return CountGate;
        case GenusHellZone:
        case GenusHeavenZone: return CountZone;
        case GenusTrack: return CountTrack;
        case GenusKStation: return CountKStation;
        case GenusBank: return CountBank;
        case GenusSiphon: return CountSiphon;
        case GenusLimbo: return CountLimbo;
        default: return CountNothing;
    }
}

// A structure under attack falls one time in eleven. False when nothing
// owns the cell any more.
bool SurvivesAttack(const CallContext& c, int x, int y) {
    // RandomRange is inclusive here: 0..10 gives eleven outcomes, of which only 0 destroys the
    // structure.
    if ((*CellAt(x, y) & CellUnderAttack) == 0 || RandomRange(0, 10) != 0) return true;
    DestroyStructureAt(c.window, c.view, x, y, DemolishSound | DemolishExplode, DemolishForce | DemolishAskNothing);
    // After demolition, the cell reading as a part means no owner is left to count or mend.
    return GetGenus(x, y) != GenusPart;
}

// Damage mends by itself now and then.
void MendDamage(const CallContext& c, int x, int y) {
    const int g = GetGenus(x, y);
    // Parts and rocks never mend. Other damaged structures mend about once in 71 years, over their
    // whole footprint.
    if (g == GenusPart || g == GenusRock || (*CellAt(x, y) & CellDamaged) == 0 || RandomRange(0, 70) != 0) return;
    const int side = StructureSize(x, y);
    FootprintClearBits(x, y, side, CellDamaged);
    SimAudio.playSound(SoundRepair, 1);
    SimMapPaint.redrawCell(c.view, c.window, x, y, side, 0, 0, 0, 1);
}

// The order matters. Attack may remove the structure before it is counted, and counting (which
// sees the damage as half capacity) comes before mending, so a repair shows in the following year.
void HandleCell(const CallContext& c, int x, int y) {
    if (GetGenus(x, y) == GenusPart) return;
    if (!SurvivesAttack(c, x, y)) return;
    const MapCell word = *CellAt(x, y);
    // Not a part: the cell is the structure's owner. Most of a map (land,
    // water, rocks) counts for nothing: no visit is made up for it.
    const CountFn count = CounterOf(GenusOf(word));
    if (count != CountNothing) {
        CellVisit v = {c, *CurRealm, x, y, SpeciesOf(word), StructureSide(GenusOf(word), SpeciesOf(word)), word,
                       (word & CellFrozen) != 0, (word & (CellFrozen | CellAlert)) == 0, TileAt(x, y)};
        count(v);
    }
    MendDamage(c, x, y);
}

void StartPass() {
    // This is called only when the column is 0, so a resumed slice keeps its totals. Every field
    // the visits rebuild is zeroed, including the variety sets, and the column is restored
    // afterwards.
    const int column = Pass.column;
    std::memset(&Pass, 0, sizeof Pass);
    Pass.column = column;
    RealmRecord& r = *CurRealm;
    std::memset(r.ZoneCapacity, 0, sizeof r.ZoneCapacity);
    std::memset(r.FrozenZoneCapacity, 0, sizeof r.FrozenZoneCapacity);
    std::memset(r.StructureCapacity, 0, sizeof r.StructureCapacity);
    std::memset(r.DisabledCapacity, 0, sizeof r.DisabledCapacity);
    std::memset(r.LastYearThroughput, 0, sizeof r.LastYearThroughput);
    r.ZoneBuildingCount = 0;
    r.UnhookedStation = 0;
    r.StepAverageSum = 0;
}

// The homegrown warning: shown once when 90 % of the workers are the
// realm's own, until the player sends it away for good.
void HomegrownWarning(uint32_t percent) {
    RealmRecord& r = *CurRealm;
    // Dropping below 81 % rearms the warning. Between 81 and 89 % it neither rearms nor shows, so
    // it cannot flicker around 90 %.
    if (percent < 81) r.HomegrownWarned = 0;
    if (percent < 90 || r.HomegrownWarned != 0 || r.HomegrownAsk == 0) return;
    r.HomegrownWarned = 1;
    const bool heaven = CurPlane == PlaneHeaven;
    const int answer = SimDialogs.askBox(
        heaven ? "Ilvane" : "Morgrub",
        heaven ? "Ilvane sez: 'Over 90% of your Angels are homegrown!  Maybe you should turn off your Training "
                 "Centers!'"
               : "Morgrub sez: 'Over 90% of your Demons are homegrown!  Maybe you'd better turn off your Training "
                 "Centers!'",
        "~&Thanks!\0&Go Away!\0", SimBoxTimeoutMs);
    // Answer 2 is the second button. Clearing HomegrownAsk stops the warning for good.
    if (answer == 2) r.HomegrownAsk = 0;
}

void FinishYear(const CallContext& c) {
    RealmRecord& r = *CurRealm;
    // 1: fate locks and variety.
    r.FateLockCost = Pass.fateLock;
    Spend(Pass.fateLock);
    r.VarietyScore = Pass.variety;
    // 2: one tile per kind in the big generic buildings.
    ConsolidateGenericKinds();
    // 3: housing.
    r.StructureCapacity[StructTopias] = Pass.housing;
    const uint32_t frozenHousing = r.DisabledCapacity[StructTopias];
    // Frozen Topias house nobody. With 1000 jobs and 600 working housing, 600 jobs are housed and
    // 400 commute.
    const uint32_t housing = Pass.housing > frozenHousing ? Pass.housing - frozenHousing : 0;
    const uint32_t jobs = Pass.jobs;
    r.HousedJobs = jobs < housing ? jobs : housing;
    r.LastYearThroughput[StructTopias] = r.HousedJobs;
    r.CommutingJobs = jobs - r.HousedJobs;
    // 4: the workforce.
    const uint64_t own = static_cast<uint64_t>(r.Homegrown) + Pass.trainees;
    // When own workers plus idle cover the jobs, every job is homegrown and the difference moves
    // into or out of Idle. For example, 800 homegrown, 300 trainees and 1000 jobs add 100 to Idle.
    if (own + r.Idle >= jobs) {
        if (own <= jobs) {
            r.Idle -= static_cast<uint32_t>(jobs - own);
        } else {
            r.Idle += static_cast<uint32_t>(own - jobs);
        }
        r.Homegrown = jobs;
        r.Imported = 0;
    } else {
        // Otherwise, idle workers and trainees all go to work and the rest is imported. For
        // example, 800 homegrown, 100 trainees, 50 idle and 1000 jobs give 950 homegrown and 50
        // imported, which is 95 % and can trigger the warning.
        r.Homegrown += r.Idle + Pass.trainees;
        r.Imported = jobs - r.Homegrown;
        r.Idle = 0;
        HomegrownWarning(ScaleClamped(r.Homegrown, jobs, 100));
    }
    // 5: wages, the housed workers first.
    const uint32_t* rate = r.WageRates;
    uint32_t left = housing;
    uint32_t wages = 0;
    // Housing slots go first to homegrown and idle workers, then to imported ones. Each group pays
    // the sum of two rates, scaled through ScaleClamped with 255. For example, with 600 housing,
    // 500 own and 300 imported workers, 100 imported workers are housed and 200 are not.
    auto pay = [&](uint32_t workers, uint32_t housedRate, uint32_t unhousedRate) {
        if (workers == 0) return;
        const uint32_t housed = workers < left ? workers : left;
        const uint32_t unhoused = workers - housed;
        left -= housed;
        if (housed != 0) wages += ScaleClamped(housedRate, 255, housed);
        if (unhoused != 0) wages += ScaleClamped(unhousedRate, 255, unhoused);
    };
    pay(r.Homegrown + r.Idle, rate[WageHoused] + rate[WageHomegrown], rate[WageHomegrown] + rate[WageUnhoused]);
    pay(r.Imported, rate[WageHoused] + rate[WageImported], rate[WageImported] + rate[WageUnhoused]);
    r.Wages = wages;
    // 6: the workforce's quality.
    const uint64_t quality = static_cast<uint64_t>(r.Imported) * 100 + r.TrainingPoints + Pass.trainingPoints;
    r.QualityPoints = static_cast<uint32_t>(quality);
    r.TrainingPoints += Pass.trainingPoints;
    const uint64_t people = static_cast<uint64_t>(r.Idle) + jobs;
    r.Efficiency = people != 0 ? static_cast<uint8_t>(quality / people) : 100;
    // 7: staff by group.
    for (int i = 0; i < StaffGroupCount; ++i) r.StaffByGroup[i] = Pass.staff[i];
    // 8: the Topias' residents (each cell on its own, so walked row by row,
    // in the order the map is stored).
    if (Pass.workingTopias != 0) {
        for (int y = 0; y < MapSize; ++y) {
            for (int x = 0; x < MapSize; ++x) {
                if (GetGenus(x, y) != GenusTopia) continue;
                const MapCell word = *CellAt(x, y);
                uint32_t pop = 0;
                if ((word & CellFrozen) == 0) {
                    // A single working Topia takes every housed worker. Otherwise each one gets
                    // HousedJobs scaled by its own halved capacity over the working housing.
                    pop = Pass.workingTopias <= 1
                              ? r.HousedJobs
                              : ScaleClamped(r.HousedJobs, housing,
                                             Halved(RowCapacity(TopiaRows, TopiaRowCount, GetSpecies(x, y)), word));
                }
                TileWrite32(TileAt(x, y), TopiaPop, pop);
            }
        }
    }
    // 9: wages and road upkeep paid.
    Spend(r.Wages);
    // The road points summed by UpkeepOf are divided by 69 and capped at 32 bits before they are
    // spent.
    const uint64_t upkeep = Pass.upkeep / UpkeepDivisor;
    r.RoadUpkeep = upkeep > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(upkeep);
    Spend(r.RoadUpkeep);
    // 10: milestones, one a year.
    if (!MilestoneAnnounced) PopulationMilestones(c.view);
}

}  // namespace

bool YearlyRealmPass(Window* mainWindow, MapView* view) {
    const CallContext c = {mainWindow, view};
    const uint32_t began = TmGetMilliseconds();
    // A column of 0 means a new year's pass. Any other value resumes the pass within the same
    // year.
    if (Pass.column == 0) StartPass();
    while (Pass.column < MapSize) {
        const int x = Pass.column;
        for (int y = MapSize - 1; y >= 0; --y) HandleCell(c, x, y);
        ++Pass.column;
        // Time is checked only after a whole column. The last column never returns early, so
        // FinishYear always runs in the call that completes the walk. The unsigned difference
        // stays correct when the millisecond counter wraps.
        if (Pass.column < MapSize && TmGetMilliseconds() - began >= PassSliceMs) return false;
    }
    FinishYear(c);
    // Resetting the column makes the next call start a fresh year.
    Pass.column = 0;
    return true;
}

// Uses the same staff figures as the counters; a Topia answers with its capacity. A genus of 0
// means the genus is read from the map.
uint32_t StructureStaffNeed(int x, int y, int genus) {
    if (genus == 0) genus = GetGenus(x, y);
    const int s = GetSpecies(x, y);
    switch (genus) {
        case GenusTopia: return RowCapacity(TopiaRows, TopiaRowCount, s);
        case GenusTraining: return RowStaff(TrainingRows, TrainingRowCount, s);
        case GenusPort: return RowStaff(PortRows, PortRowCount, s);
        case GenusGate: return RowStaff(GateRows, GateRowCount, s / 2);
        case GenusHellZone:
        case GenusHeavenZone: return CatalogueStaff(s);
        case GenusTrack: return TrackAnchorStaff;
        case GenusKStation: return RowStaff(KStationRows, KStationRowCount, (s - 4) / 2);
        case GenusBank: return RowStaff(BankRows, BankRowCount, s);
        case GenusSiphon: return SiphonStaff;
        case GenusLimbo: return RowStaff(LimboRows, LimboRowCount, s) / 1000;
        default: return 0;
    }
}

void IdleWorkersAttack(int attackerPlane, int targetPlane) {
    const int callerPlane = CurPlane;
    MapView* view = SelectedView();
    SelectPlane(view, attackerPlane);
    RealmRecord& attacker = *CurRealm;
    // Idle workers beyond those already attacking are free to attack. If fewer are idle than are
    // attacking, the difference must retreat.
    uint64_t free = 0, retreat = 0;
    if (attacker.Idle != 0) {
        if (attacker.Idle >= attacker.Attacking) {
            free = attacker.Idle - attacker.Attacking;
        } else {
            retreat = attacker.Attacking - attacker.Idle;
        }
    } else {
        retreat = attacker.Attacking;
    }
    // Nothing happens with 100 or fewer free workers and nothing to retreat.
    if (free <= 100 && retreat == 0) {
        SelectPlane(view, callerPlane);
        return;
    }
    const bool attack = retreat == 0;
    SelectPlane(view, targetPlane);
    // The scan starts at a random cell and wraps around both axes, so every cell of the target
    // plane is reached once. Banks, roads and track are never targets.
    const int x0 = RandomRange(1, 98);
    const int y0 = RandomRange(1, 98);
    uint64_t moved = 0;
    bool started = false;
    bool done = false;
    for (int i = 0; i < MapSize && !done; ++i) {
        const int x = (x0 + i) % MapSize;
        for (int j = 0; j < MapSize && !done; ++j) {
            const int y = (y0 + j) % MapSize;
            const int g = GetGenus(x, y);
            switch (g) {
                case GenusTopia: case GenusTraining: case GenusPort: case GenusGate:
                case GenusHellZone: case GenusHeavenZone: case GenusKStation: case GenusSiphon: case GenusLimbo:
                    break;
                default:
                    continue;
            }
            // Each target costs five times its staff need. For example, a siphon needing 240 staff
            // takes 1200 free workers.
            const uint64_t cost = 5ull * StructureStaffNeed(x, y, g);
            const MapCell word = *CellAt(x, y);
            const int n = StructureSize(x, y);
            if (attack) {
                // Structures already attacked or marked are skipped, as are any that cost more
                // than what is left. The scan stops early only when the free workers come to
                // exactly 0.
                if ((word & (CellUnderAttack | CellMark)) != 0 || cost > free) continue;
                free -= cost;
                moved += cost;
                started = true;
                FootprintSetBits(x, y, n, CellUnderAttack);
                SimMapPaint.redrawCell(view, nullptr, x, y, n, 0, GenusRock, 2 * n + 37, 1);
                done = free == 0;
            } else {
                // A retreat frees attacked structures, each cutting the retreat by its cost, until
                // the retreat is covered.
                if ((word & CellUnderAttack) == 0) continue;
                retreat = cost >= retreat ? 0 : retreat - cost;
                moved += cost;
                FootprintClearBits(x, y, n, CellUnderAttack);
                SimMapPaint.redrawCell(view, nullptr, x, y, n, 0, GenusRock, 2 * n + 36, 1);
                done = retreat == 0;
            }
        }
    }
    if (started) {
        const uint32_t sound = attackerPlane == PlaneHeaven ? static_cast<uint32_t>(RandomRange(65602, 65603))
                                                            : static_cast<uint32_t>(RandomRange(65600, 65601));
        SimAudio.playSound(sound, 3);
    }
    // The attacker's count changes on the attacker's own realm record, so its plane is selected
    // again before the caller's.
    SelectPlane(view, attackerPlane);
    RealmRecord& a = *CurRealm;
    if (attack) {
        const uint64_t after = a.Attacking + moved;
        a.Attacking = after > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(after);
    } else if (a.Attacking >= moved) {
        a.Attacking -= static_cast<uint32_t>(moved);
        // After a retreat, Attacking never stays above Idle.
        if (a.Attacking > a.Idle) a.Attacking = a.Idle;
    } else {
        a.Attacking = 0;
    }
    SelectPlane(view, callerPlane);
}

void ComputeOverallRating() {
    // Each term is capped at top (2^24). The sum is capped at 2^26, then halved and scaled by
    // efficiency, so the rating never passes 2^26.
    const uint64_t top = 1u << 24;
    // The products pass 32 bits with large treasuries and soul counts: the
    // rating is worked out in 64 bits and capped as it intends.
    auto shifted = [top](Money m) -> uint64_t {
        const int64_t high = m.high >> 5;
        // A negative high word adds nothing, so debt never lowers the rating through this term.
        if (high < 0) return 0;
        const uint64_t v = (static_cast<uint64_t>(high) << 20) + (m.low >> 12);
        return v < top ? v : top;
    };
    uint32_t variety = HeavenRealm.VarietyScore + HellRealm.VarietyScore;
    if (variety > 1780) variety = 1780;
    // Variety is capped at 1780, and the capped value maps onto 0..top.
    uint64_t v = ScaleClamped(variety, 1780, static_cast<uint32_t>(top));
    Money souls = {0, 0};
    MoneyAddMoney(&souls, HeavenRealm.DomeSouls);
    MoneyAddMoney(&souls, HellRealm.DomeSouls);
    MoneyAdd(&souls, HeavenRealm.TotalSouls);
    MoneyAdd(&souls, HellRealm.TotalSouls);
    v += shifted(souls);
    if (Pennies.high >= 0) v += shifted(Pennies);
    // A world population with a nonzero high word adds the full top. Otherwise it adds the low
    // word divided by 128.
    if (WorldPopulation.high > 0) {
        v += top;
    } else if (WorldPopulation.high == 0) {
        v += WorldPopulation.low >> 7;
    }
    if (v > (1ull << 26)) v = 1ull << 26;
    const uint64_t total = static_cast<uint64_t>(HeavenRealm.TotalSouls) + HellRealm.TotalSouls;
    // Lost souls take off their share of all souls, scaled to top, but never bring the sum below
    // 0.
    const uint64_t lost = ScaleClamped(LostSoulsShown, total > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(total),
                                       static_cast<uint32_t>(top));
    v -= lost < v ? lost : v;
    v /= 2;
    const uint64_t efficiency = AverageEfficiency < 64 ? AverageEfficiency : 64;
    // Efficiency is capped at 64. An efficiency of 32 leaves the halved sum unchanged, and 64
    // doubles it back.
    OverallRating = static_cast<uint32_t>(efficiency * v / 32);
}

void PopulationMilestones(MapView*) {
    const bool heaven = CurPlane == PlaneHeaven;
    RealmRecord& r = *CurRealm;
    // The billion milestone uses bit 16 for Heaven and 17 for Hell. Unlike the others, it is
    // announced even during the doom and does not end the call.
    const uint32_t billionBit = heaven ? 1u << 16 : 1u << 17;
    if (r.TotalSouls >= 1000000000u && (MilestoneFlags & billionBit) == 0) {
        SimAudio.fadeOutMusic(90);
        SimDialogs.showAnnouncement(heaven ? 950 : 948, SimBoxTimeoutMs);
        MilestoneFlags |= billionBit;
        MilestoneAnnounced = 1;
    }
    if (DoomRunning()) return;
    static const uint32_t Thresholds[5] = {500000000u, 50000000u, 5000000u, 500000u, 50000u};
    const int firstSpecial = heaven ? 0 : 5;
    const int base = heaven ? 6 : 7;
    for (int i = 0; i < 5; ++i) {
        // Thresholds run from largest to smallest. Bits 4 down to 0 are Heaven's and 9 down to 5
        // are Hell's. Only the first passed, unflagged threshold is announced per call, so a realm
        // that jumps to 6 million announces 5 million first and the smaller ones in later calls.
        const int special = firstSpecial + 4 - i;
        if (r.TotalSouls < Thresholds[i] || (MilestoneFlags & (1u << special)) != 0) continue;
        SimDialogs.showAnnouncement(900 + 2 * special, SimBoxTimeoutMs);
        MilestoneFlags |= 1u << special;
        // 5 << b sets bits b and b + 2. For Heaven, b runs 6, 6, 4, 2, 0 from the largest
        // threshold down; for Hell, 7, 7, 5, 3, 1. For example, Hell's 50 thousand sets bits 1 and
        // 3.
        const int b = i < 2 ? base : base - 2 * (i - 1);
        RandomBadThingMask |= 5u << b;
        MilestoneAnnounced = 1;
        return;
    }
}

// Returns the pass state to its reset values, column 0 included, so the next call starts a new
// year.
void RealmPassReset() { ResetRecord(RealmPassVars); }
