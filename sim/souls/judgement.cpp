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

void Enter(RealmRecord& realm, int kind, int group, int level, uint32_t n) {
    SoulBucket& set = realm.SoulsOnTheirWay[kind][group];
    set.total += n;
    set.buckets[level] += n;
}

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
// eight lanes so that the compiler works a batch's draws out side by side.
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

// d % 17 for a draw (0..32767) by a multiply and a shift: 61681 / 2^20 is
// 1/17 closely enough that the quotient is exact over the draws' range.
inline uint32_t DrawMod17(uint32_t d) { return d - 17 * ((d * 61681u) >> 20); }

void JudgeSouls(int x, int y, int g, uint32_t n, uint32_t batches) {
    const PlanetSector& sector = PlanetSectors[x][y];
    const int tenet = g & 3;
    const bool ralf = (g & BeliefRalf) != 0;
    const bool susa = (g & BeliefSusa) != 0;
    const int firstKind = KindOrder[0];
    const int lastKind = KindOrder[6];
    // Nothing below writes the weights or the sector: read them once.
    int weight[7];
    int32_t balance[8] = {};
    for (int k = 0; k < 7; ++k) {
        weight[k] = SinWeights[KindOrder[k]].weight;
        balance[k] = -sector.balance[k] - 8 - 127;
    }
    // The generator's state is kept here for the whole call and written back
    // at its end: each batch's 21 draws come from the batch's starting state
    // by the jump-ahead table, so that they do not wait on one another.
    uint32_t state = RandomGetSeed();
    // Batches that entered all seven kinds of the group in Hell or Heaven:
    // their sets' totals grow by n each, booked once after the loop (the
    // same sums modulo 2^32, as the totals keep them).
    uint32_t hellAllKinds = 0, heavenAllKinds = 0;
    for (uint32_t batch = 0; batch < batches; ++batch) {
        int score[7];
        int sum = 0;
        int highest = -65000, highestKind = 0;
        int lowest = 65000, lowestKind = 0;
        int32_t drawn[8];
        const KindJumps& j = JudgementKindJumps;
        for (int k = 0; k < 8; ++k) {
            const uint32_t r1 = ((j.mul[0][k] * state + j.add[0][k]) >> 16) & 0x7FFF;
            const uint32_t r2 = ((j.mul[1][k] * state + j.add[1][k]) >> 16) & 0x7FFF;
            const uint32_t r3 = ((j.mul[2][k] * state + j.add[2][k]) >> 16) & 0x7FFF;
            int32_t s = static_cast<int32_t>((r1 & 127) + (r2 & 127) + DrawMod17(r3)) + balance[k];
            s = s > 127 ? 254 - s : s;
            s = s < -127 ? -254 - s : s;
            drawn[k] = s;
        }
        state = JudgementJumps.mul[JudgementDraws] * state + JudgementJumps.add[JudgementDraws];
        // The highest and lowest scores and the first kind with each, found
        // without branches on the random scores: the values first, then the
        // first kind that has them.
        for (int k = 0; k < 7; ++k) {
            score[k] = weight[k] * drawn[k];
            sum += score[k];
            highest = score[k] > highest ? score[k] : highest;
            lowest = score[k] < lowest ? score[k] : lowest;
        }
        for (int k = 6; k >= 0; --k) {
            highestKind = score[k] == highest ? k : highestKind;
            lowestKind = score[k] == lowest ? k : lowestKind;
        }
        // A sin (positive score) is punished in Hell, a virtue rewarded in Heaven.
        auto hellLevel = [&](int k) { return score[k] > 0 ? score[k] / SoulLevelWidth : 0; };
        auto heavenLevel = [&](int k) { return score[k] > 0 ? 0 : -(score[k] / SoulLevelWidth); };

        RealmRecord* destination;
        int cls;
        if (!susa) {
            if (tenet == TenetHaha) {
                for (int k = 0; k < 7; ++k) {
                    HellRealm.SoulsOnTheirWay[k][g].buckets[hellLevel(k)] += n;
                    HeavenRealm.SoulsOnTheirWay[k][g].buckets[heavenLevel(k)] += n;
                }
                ++hellAllKinds;
                ++heavenAllKinds;
                destination = &HellRealm;
                cls = firstKind;
                if (!ralf) {
                    ZurHahaSouls[lowest > 0 ? lowestKind : 7 + lowestKind] += n;
                    ZurSoulsByGroup[g] += n;
                }
            } else if (tenet == TenetOpra || (tenet == TenetHoho && sum > 0)) {
                for (int k = 0; k < 7; ++k) HellRealm.SoulsOnTheirWay[k][g].buckets[hellLevel(k)] += n;
                ++hellAllKinds;
                destination = &HellRealm;
                cls = firstKind;
                if (!ralf) {
                    ZurSoulsByKind[g - 1][highestKind] += n;
                    ZurSoulsByGroup[g] += n;
                }
            } else {
                for (int k = 0; k < 7; ++k) HeavenRealm.SoulsOnTheirWay[k][g].buckets[heavenLevel(k)] += n;
                ++heavenAllKinds;
                destination = &HeavenRealm;
                cls = lastKind;
                if (!ralf) {
                    ZurSoulsByKind[g - 1][lowestKind] += n;
                    ZurSoulsByGroup[g] += n;
                }
            }
        } else if (tenet == TenetOcra || (tenet != TenetOpra && sum <= 0)) {
            Enter(HeavenRealm, lowestKind, g, lowest > 0 ? 0 : -(lowest / SoulLevelWidth), n);
            destination = &HeavenRealm;
            cls = ralf ? lowestKind : lowestKind + 7;
        } else {
            Enter(HellRealm, highestKind, g, highest > 0 ? highest / SoulLevelWidth : 0, n);
            destination = &HellRealm;
            cls = ralf ? highestKind : highestKind + 7;
        }
        destination->DestinationTable[cls][0] += n;
        destination->DestinationTable[cls][1 + g] += n;
    }
    for (int k = 0; k < 7; ++k) {
        HellRealm.SoulsOnTheirWay[k][g].total += n * hellAllKinds;
        HeavenRealm.SoulsOnTheirWay[k][g].total += n * heavenAllKinds;
    }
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
