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

namespace {

enum { JudgedHell = 0, JudgedHeaven = 1 };

// What a call fixes for all its batches.
struct JudgedGroup {
    int g;
    uint32_t n;
    bool ralf;
    // The realm a batch goes to (where one realm takes it): Heaven when
    // heavenAlways, else Heaven for a score sum <= 0 when the sum decides,
    // else Hell.
    int heavenAlways;
    int sumDecides;
    RealmRecord* realms[2];
};

int RealmOf(const JudgedGroup& j, int32_t sum) { return j.heavenAlways | (j.sumDecides & (sum <= 0 ? 1 : 0)); }

// The group's set of kind k on its way in realm r.
inline SoulBucket& SetOf(const JudgedGroup& j, int r, int k) { return j.realms[r]->SoulsOnTheirWay[k][j.g]; }

// The next batch's starting state.
inline uint32_t NextBatch(uint32_t state) { return JudgementJumps.mul[JudgementDraws] * state + JudgementJumps.add[JudgementDraws]; }

// HAHA, every kind in both realms: each kind's level in Hell and in Heaven
// (one of them 0); the ZUR tally by the lowest kind, apart for souls with
// no virtue at all. Returns the state after the batches.
uint32_t JudgeInBothRealms(const BatchJudge& judge, const JudgedGroup& j, uint32_t state, uint32_t batches) {
    BatchVerdict v;
    for (uint32_t batch = 0; batch < batches; ++batch) {
        judge.Judge(state, v);
        state = NextBatch(state);
        for (int k = 0; k < 7; ++k) {
            SetOf(j, JudgedHell, k).buckets[v.level[JudgedHell][k]] += j.n;
            SetOf(j, JudgedHeaven, k).buckets[v.level[JudgedHeaven][k]] += j.n;
        }
        if (!j.ralf) {
            const int lowestKind = BatchJudge::FirstKindOf(v, JudgedHeaven);
            ZurHahaSouls[v.score[lowestKind] > 0 ? lowestKind : 7 + lowestKind] += j.n;
        }
    }
    return state;
}

// OPRA, OCRA and HOHO without SUSA: every kind in one realm; the ZUR tally
// by the kind that sent the batch there. Counts the batches by realm.
uint32_t JudgeInOneRealm(const BatchJudge& judge, const JudgedGroup& j, uint32_t state, uint32_t batches,
                         uint32_t (&byRealm)[2]) {
    BatchVerdict v;
    for (uint32_t batch = 0; batch < batches; ++batch) {
        judge.Judge(state, v);
        state = NextBatch(state);
        const int to = RealmOf(j, v.sum);
        for (int k = 0; k < 7; ++k) SetOf(j, to, k).buckets[v.level[to][k]] += j.n;
        if (!j.ralf) ZurSoulsByKind[j.g - 1][BatchJudge::FirstKindOf(v, to)] += j.n;
        ++byRealm[to];
    }
    return state;
}

// SUSA: one kind enters, the most virtuous to Heaven, the most sinful to
// Hell, counted in the destination table by that kind.
uint32_t JudgeOneKind(const BatchJudge& judge, const JudgedGroup& j, uint32_t state, uint32_t batches) {
    BatchVerdict v;
    for (uint32_t batch = 0; batch < batches; ++batch) {
        judge.Judge(state, v);
        state = NextBatch(state);
        const int to = RealmOf(j, v.sum);
        const int kind = BatchJudge::FirstKindOf(v, to);
        SoulBucket& set = SetOf(j, to, kind);
        set.total += j.n;
        set.buckets[v.level[to][kind]] += j.n;
        uint32_t* const row = j.realms[to]->DestinationTable[j.ralf ? kind : kind + 7];
        row[0] += j.n;
        row[1 + j.g] += j.n;
    }
    return state;
}

}  // namespace

void JudgeSouls(int x, int y, int g, uint32_t n, uint32_t batches) {
    const PlanetSector& sector = PlanetSectors[x][y];
    const int tenet = g & 3;
    const bool susa = (g & BeliefSusa) != 0;
    // Nothing below writes the weights or the sector: read them once.
    BatchKinds kinds;
    for (int k = 0; k < 7; ++k) {
        kinds.weight[k] = SinWeights[KindOrder[k]].weight;
        kinds.balance[k] = sector.balance[k];
    }
    const BatchJudge judge(kinds);
    JudgedGroup j;
    j.g = g;
    j.n = n;
    j.ralf = (g & BeliefRalf) != 0;
    j.heavenAlways = tenet == TenetOcra ? 1 : 0;
    j.sumDecides = tenet == TenetOpra || tenet == TenetOcra ? 0 : 1;
    j.realms[JudgedHell] = &HellRealm;
    j.realms[JudgedHeaven] = &HeavenRealm;
    // The generator's state is kept here for the whole call and written back
    // at its end: each batch's 21 draws come from the batch's starting state
    // by the jump-ahead table, so that they do not wait on one another.
    uint32_t state = RandomGetSeed();
    if (susa) {
        RandomSetSeed(JudgeOneKind(judge, j, state, batches));
        return;
    }
    // Every kind enters. The batches that entered the group in a realm grow
    // all seven of its sets' totals by n each and count in the destination
    // table by the realm's first kind (Hell: the first in the kind order,
    // Heaven: the last): booked once after the loop, the same sums modulo
    // 2^32 as the totals keep them. HAHA enters both realms and counts for
    // Hell; OPRA goes to Hell, OCRA to Heaven, HOHO to Hell for a sinful sum,
    // else to Heaven. The ZUR SUMA groups' tally takes every batch.
    uint32_t byRealm[2] = {0, 0};
    uint32_t counted[2] = {0, 0};
    if (tenet == TenetHaha) {
        state = JudgeInBothRealms(judge, j, state, batches);
        byRealm[JudgedHell] = byRealm[JudgedHeaven] = batches;
        counted[JudgedHell] = batches;
    } else {
        state = JudgeInOneRealm(judge, j, state, batches, byRealm);
        counted[JudgedHell] = byRealm[JudgedHell];
        counted[JudgedHeaven] = byRealm[JudgedHeaven];
    }
    const int classOf[2] = {KindOrder[0], KindOrder[6]};
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 7; ++k) SetOf(j, r, k).total += n * byRealm[r];
        uint32_t* const row = j.realms[r]->DestinationTable[classOf[r]];
        row[0] += n * counted[r];
        row[1 + g] += n * counted[r];
    }
    if (!j.ralf) ZurSoulsByGroup[g] += n * batches;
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
