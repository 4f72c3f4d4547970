#include "sim/souls/judgement.h"

#include <cstring>

#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/souls/judgement_batch.h"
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

enum { JudgedHell = 0, JudgedHeaven = 1 };

void JudgeSouls(int x, int y, int g, uint32_t n, uint32_t batches) {
    const PlanetSector& sector = PlanetSectors[x][y];
    const int tenet = g & 3;
    const bool ralf = (g & BeliefRalf) != 0;
    const bool susa = (g & BeliefSusa) != 0;
    const int firstKind = KindOrder[0];
    const int lastKind = KindOrder[6];
    // Nothing below writes the weights or the sector: read them once.
    BatchKinds kinds;
    for (int k = 0; k < 7; ++k) {
        kinds.weight[k] = SinWeights[KindOrder[k]].weight;
        kinds.balance[k] = sector.balance[k];
    }
    const BatchJudge judge(kinds);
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
    BatchVerdict v;
    for (uint32_t batch = 0; batch < batches; ++batch) {
        judge.Judge(state, v);
        state = JudgementJumps.mul[JudgementDraws] * state + JudgementJumps.add[JudgementDraws];

        int to;    // the realm whose destination table counts the batch
        int cls;
        if (!susa) {
            // Every kind enters: HAHA both realms (counted for Hell), OPRA
            // Hell, OCRA Heaven, HOHO Hell for a sinful sum, else Heaven.
            to = tenet == TenetHaha || tenet == TenetOpra || (tenet == TenetHoho && v.sum > 0) ? JudgedHell : JudgedHeaven;
            if (tenet == TenetHaha) {
                for (int k = 0; k < 7; ++k) {
                    sets[JudgedHell][k]->buckets[v.level[JudgedHell][k]] += n;
                    sets[JudgedHeaven][k]->buckets[v.level[JudgedHeaven][k]] += n;
                }
                ++allKinds[JudgedHeaven];
                if (!ralf) ZurHahaSouls[v.lowest > 0 ? v.lowestKind : 7 + v.lowestKind] += n;
            } else {
                for (int k = 0; k < 7; ++k) sets[to][k]->buckets[v.level[to][k]] += n;
                if (!ralf) ZurSoulsByKind[g - 1][to == JudgedHell ? v.highestKind : v.lowestKind] += n;
            }
            ++allKinds[to];
            cls = to == JudgedHell ? firstKind : lastKind;
        } else {
            // One kind enters: the most virtuous to Heaven, the most sinful to Hell.
            to = tenet == TenetOcra || (tenet != TenetOpra && v.sum <= 0) ? JudgedHeaven : JudgedHell;
            const int kind = to == JudgedHeaven ? v.lowestKind : v.highestKind;
            SoulBucket& set = *sets[to][kind];
            set.total += n;
            set.buckets[v.level[to][kind]] += n;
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
