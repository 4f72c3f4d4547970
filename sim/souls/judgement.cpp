#include "sim/souls/judgement.h"

#include <cstring>

#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/state_record.h"
#include "sim/world/realm.h"
#include "sim/world/world_scalars.h"
#include "sim/year/scheduler.h"

JudgementState Judgement;

namespace {

// The curve between two table points, at `souls`.
uint32_t Interpolate(uint32_t souls, uint32_t xj, uint32_t xi, uint32_t vj, uint32_t vi) {
    if (vi > vj) return vj + ScaleClamped(souls - xj, xi - xj, vi - vj);
    if (vi < vj) return vi + ScaleClamped(xi - souls, xi - xj, vj - vi);
    return vi;
}

uint32_t HalvedWithoutBadThings(uint32_t rate) { return BadThingsOption == 0 ? rate / 2 : rate; }

}  // namespace

void SetSoulRateTable() {
    const JudgementState fresh{};
    for (int i = 0; i < SoulRatePointCount; ++i) SoulRateTable[i] = fresh.SoulRateTable[i];
}

void JudgementReset() { ResetRecord(Judgement); }

void ResetKindOrderAndWeights() {
    for (int i = 0; i < 7; ++i) {
        KindOrder[i] = uint8_t(i);
        KindRank[i] = uint8_t(i);
        SinWeights[i] = {uint8_t(i), uint8_t(255 - (7 - i) * 30)};
    }
}

// Three draws for each of the seven kinds, and the state after them.
constexpr int JudgementDraws = 3 * 7;
constexpr RandomJumps<JudgementDraws> JudgementJumps;

// The jumps of each kind's first, second and third draw, by kind, padded to
// eight lanes: a batch's kinds are worked out four at a time.
struct KindJumps {
    uint32_t mul[3][8];
    uint32_t add[3][8];
    constexpr KindJumps() : mul(), add() {
        for (int k = 0; k < 7; ++k) {
            for (int i = 0; i < 3; ++i) {
                mul[i][k] = JudgementJumps.mul[3 * k + 1 + i];
                add[i][k] = JudgementJumps.add[3 * k + 1 + i];
            }
        }
    }
};
constexpr KindJumps JudgementKindJumps;

// Four lanes of 32-bit integers; the arithmetic wraps as uint32_t's does.
typedef uint32_t Lanes4u __attribute__((vector_size(16)));
typedef int32_t Lanes4 __attribute__((vector_size(16)));

template <typename Lanes, typename T>
inline Lanes LoadLanes(const T* from) {
    Lanes lanes;
    __builtin_memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

template <typename T, typename Lanes>
inline void StoreLanes(T* to, Lanes lanes) {
    __builtin_memcpy(to, &lanes, sizeof lanes);
}

enum { JudgedHell = 0, JudgedHeaven = 1 };

void JudgeSouls(int x, int y, int g, uint32_t n, uint32_t batches) {
    const PlanetSector& sector = PlanetSectors[x][y];
    const int tenet = g & 3;
    const bool ralf = (g & BeliefRalf) != 0;
    const bool susa = (g & BeliefSusa) != 0;
    const int firstKind = KindOrder[0];
    const int lastKind = KindOrder[6];
    // Nothing below writes the weights or the sector: read them once. The
    // padding lane has weight 0 and is never looked at.
    int32_t weight[8] = {};
    int32_t balance[8] = {};
    for (int k = 0; k < 7; ++k) {
        weight[k] = SinWeights[KindOrder[k]].weight;
        balance[k] = -sector.balance[k] - 8 - 127;
    }
    Lanes4u mul[3][2], add[3][2];
    Lanes4 weights[2], balances[2];
    for (int h = 0; h < 2; ++h) {
        for (int i = 0; i < 3; ++i) {
            mul[i][h] = LoadLanes<Lanes4u>(&JudgementKindJumps.mul[i][4 * h]);
            add[i][h] = LoadLanes<Lanes4u>(&JudgementKindJumps.add[i][4 * h]);
        }
        weights[h] = LoadLanes<Lanes4>(&weight[4 * h]);
        balances[h] = LoadLanes<Lanes4>(&balance[4 * h]);
    }
    // The group's sets on their way, by realm (Hell, Heaven) and kind.
    RealmRecord* const realms[2] = {&HellRealm, &HeavenRealm};
    SoulBucket* sets[2][7];
    for (int k = 0; k < 7; ++k) {
        sets[JudgedHell][k] = &HellRealm.SoulsOnTheirWay[k][g];
        sets[JudgedHeaven][k] = &HeavenRealm.SoulsOnTheirWay[k][g];
    }
    // The generator's state is kept here for the whole call and written back
    // at its end: each batch's 21 draws come from the batch's starting state
    // by the jump-ahead table, so that they do not wait on one another.
    uint32_t state = RandomGetSeed();
    // Batches that entered all seven kinds of the group in Hell or Heaven:
    // their sets' totals grow by n each, booked once after the loop (the
    // same sums modulo 2^32, as the totals keep them); likewise the ZUR
    // SUMA group's tally, which every batch of such a group adds to.
    uint32_t allKinds[2] = {0, 0};
    for (uint32_t batch = 0; batch < batches; ++batch) {
        // Each kind's score and its level in either realm: a sin (positive
        // score) is punished in Hell, a virtue rewarded in Heaven; the other
        // realm's level is 0.
        int32_t score[8];
        uint32_t level[2][8];
        for (int h = 0; h < 2; ++h) {
            const Lanes4u r1 = ((mul[0][h] * state + add[0][h]) >> 16) & 127u;
            const Lanes4u r2 = ((mul[1][h] * state + add[1][h]) >> 16) & 127u;
            const Lanes4u r3 = ((mul[2][h] * state + add[2][h]) >> 16) & 0x7FFFu;
            // r3 % 17 by a multiply and a shift: 61681 / 2^20 is 1/17 closely
            // enough that the quotient is exact over the draws' range.
            const Lanes4u r3mod17 = r3 - 17u * ((r3 * 61681u) >> 20);
            Lanes4 s = reinterpret_cast<Lanes4>(r1 + r2 + r3mod17) + balances[h];
            s = s > 127 ? 254 - s : s;
            s = s < -127 ? -254 - s : s;
            const Lanes4 sc = s * weights[h];
            const Lanes4u lvl = (reinterpret_cast<Lanes4u>(sc < 0 ? -sc : sc) * SoulLevelMultiplier) >> SoulLevelShift;
            const Lanes4u sin = reinterpret_cast<Lanes4u>(sc > 0);
            StoreLanes(&score[4 * h], sc);
            StoreLanes(&level[JudgedHell][4 * h], lvl & sin);
            StoreLanes(&level[JudgedHeaven][4 * h], lvl & ~sin);
        }
        state = JudgementJumps.mul[JudgementDraws] * state + JudgementJumps.add[JudgementDraws];
        // The highest and lowest scores and the first kind with each, found
        // without branches on the random scores: the values first, then the
        // first kind that has them.
        int sum = 0;
        int highest = -65000, highestKind = 0;
        int lowest = 65000, lowestKind = 0;
        for (int k = 0; k < 7; ++k) {
            sum += score[k];
            highest = score[k] > highest ? score[k] : highest;
            lowest = score[k] < lowest ? score[k] : lowest;
        }
        for (int k = 6; k >= 0; --k) {
            highestKind = score[k] == highest ? k : highestKind;
            lowestKind = score[k] == lowest ? k : lowestKind;
        }

        int to;    // the realm whose destination table counts the batch
        int cls;
        if (!susa) {
            // Every kind enters: HAHA both realms (counted for Hell), OPRA
            // Hell, OCRA Heaven, HOHO Hell for a sinful sum, else Heaven.
            to = tenet == TenetHaha || tenet == TenetOpra || (tenet == TenetHoho && sum > 0) ? JudgedHell : JudgedHeaven;
            if (tenet == TenetHaha) {
                for (int k = 0; k < 7; ++k) {
                    sets[JudgedHell][k]->buckets[level[JudgedHell][k]] += n;
                    sets[JudgedHeaven][k]->buckets[level[JudgedHeaven][k]] += n;
                }
                ++allKinds[JudgedHeaven];
                if (!ralf) ZurHahaSouls[lowest > 0 ? lowestKind : 7 + lowestKind] += n;
            } else {
                for (int k = 0; k < 7; ++k) sets[to][k]->buckets[level[to][k]] += n;
                if (!ralf) ZurSoulsByKind[g - 1][to == JudgedHell ? highestKind : lowestKind] += n;
            }
            ++allKinds[to];
            cls = to == JudgedHell ? firstKind : lastKind;
        } else {
            // One kind enters: the most virtuous to Heaven, the most sinful to Hell.
            to = tenet == TenetOcra || (tenet != TenetOpra && sum <= 0) ? JudgedHeaven : JudgedHell;
            const int kind = to == JudgedHeaven ? lowestKind : highestKind;
            SoulBucket& set = *sets[to][kind];
            set.total += n;
            set.buckets[level[to][kind]] += n;
            cls = ralf ? kind : kind + 7;
        }
        realms[to]->DestinationTable[cls][0] += n;
        realms[to]->DestinationTable[cls][1 + g] += n;
    }
    for (int k = 0; k < 7; ++k) {
        sets[JudgedHell][k]->total += n * allKinds[JudgedHell];
        sets[JudgedHeaven][k]->total += n * allKinds[JudgedHeaven];
    }
    if (!susa && !ralf) ZurSoulsByGroup[g] += n * batches;
    RandomSetSeed(state);
}

uint32_t ComputeSoulRate() {
    const Money souls = TotalSoulsAll;
    uint32_t base = EfficiencyCount != 0 ? 0 : 26;
    if (souls.high != 0 || souls.low >= 1000000000u) base = 2560;
    if (souls.high == 0 && souls.low == 0) base = 26;
    if (base != 0) return HalvedWithoutBadThings(base);

    const uint32_t s = souls.low;
    int i = 1;
    while (i < SoulRatePointCount - 1 && SoulRateTable[i].souls < s) ++i;
    const SoulRatePoint& pj = SoulRateTable[i - 1];
    const SoulRatePoint& pi = SoulRateTable[i];
    uint32_t upper = Interpolate(s, pj.souls, pi.souls, pj.upper, pi.upper);
    uint32_t lower = Interpolate(s, pj.souls, pi.souls, pj.lower, pi.lower);
    if (upper == lower) return HalvedWithoutBadThings(upper);

    AverageEfficiency = EfficiencySum / EfficiencyCount;
    const uint32_t average = AverageEfficiency;
    const uint32_t mid = (upper - lower) / 2 + lower;
    uint32_t rate;
    if (average >= 128) {
        rate = upper;
    } else if (average >= 29) {
        rate = mid + ScaleClamped(average - 28, 100, upper - mid);
    } else {
        rate = lower + ScaleClamped(average, 28, mid - lower);
    }
    return HalvedWithoutBadThings(rate);
}
