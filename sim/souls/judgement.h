// The judgement of the dead and the soul rate.
//
// The planet's deaths pass hands each sector's dead, by belief group, to
// JudgeSouls. Each batch of souls draws a score for each of the seven kinds
// from the sector's sin/virtue balance, a random spread and the player's sin
// weights; the group's tenets then decide the realm, the sentence level per
// kind (bucket score / 1057) and the destination class that the road dispatch
// must deliver them to. The soul rate (Pennies x 256 per soul) follows the
// number of souls in the Vantrel and the year's average zone efficiency.
#pragma once

#include <cstdint>

// The player's weight of each kind: entry k holds kind k, weight 15..255.
struct SinWeight {
    uint8_t kind;
    uint8_t weight;
};

// The soul-rate curves: {souls, upper rate, lower rate}, rates in Pennies x
// 256 per soul.
struct SoulRatePoint {
    uint32_t souls;
    uint32_t upper;
    uint32_t lower;
};
enum { SoulRatePointCount = 6 };

struct JudgementState {
    SinWeight SinWeights[7] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
    uint8_t KindOrder[7] = {0, 1, 2, 3, 4, 5, 6};
    uint8_t KindRank[7] = {0, 1, 2, 3, 4, 5, 6};
    uint32_t ZurHahaSouls[14];
    uint32_t ZurSoulsByKind[3][7];
    uint32_t ZurSoulsByGroup[16];
    SoulRatePoint SoulRateTable[SoulRatePointCount] = {
        {0, 26, 26},
        {5000000, 894, 384},
        {75000000, 1024, 128},
        {200000000, 1664, 320},
        {500000000, 2560, 1024},
        {1000000000, 2560, 2560},
    };
    uint32_t AverageEfficiency = 0;
};
extern JudgementState Judgement;

inline SinWeight (&SinWeights)[7] = Judgement.SinWeights;
// A permutation of the kinds and its inverse (both the identity in every
// world this game makes). KindOrder maps a kind to its SinWeights entry; its
// first and last entries are the first kind many-experience souls visit in
// Hell and in Heaven.
inline uint8_t (&KindOrder)[7] = Judgement.KindOrder;
inline uint8_t (&KindRank)[7] = Judgement.KindRank;

// Souls that believe neither in reincarnation (ZUR) nor in a single
// experience (SUMA), kept for their second stay:
// group 0: [0..6] by lowest kind for souls with no virtue at all, [7..13] the others;
inline uint32_t (&ZurHahaSouls)[14] = Judgement.ZurHahaSouls;
// groups 1..3: row g - 1, by kind;
inline uint32_t (&ZurSoulsByKind)[3][7] = Judgement.ZurSoulsByKind;
// all of them by group.
inline uint32_t (&ZurSoulsByGroup)[16] = Judgement.ZurSoulsByGroup;

// Both kind orders back to the identity and the weights to the graph
// window's start: kind i weighs 255 - (7 - i) x 30 (45 .. 225). The graph
// window sets them when it is made, before any world exists; every world
// made or loaded after that sets its own.
void ResetKindOrderAndWeights();

// The soul-rate curve's points.
inline SoulRatePoint (&SoulRateTable)[SoulRatePointCount] = Judgement.SoulRateTable;
// Sets the six points (a new world does).
void SetSoulRateTable();

// The year's average zone efficiency, set by ComputeSoulRate when it gets
// that far; the overall rating reads it.
inline uint32_t& AverageEfficiency = Judgement.AverageEfficiency;

// Judges `batches` batches of n souls each of belief group g (0..15) from
// planet sector (x, y) (0..63, 0..31) into the realms' on-their-way buckets
// and destination tables.
void JudgeSouls(int x, int y, int g, uint32_t n, uint32_t batches);
// The new soul rate (before the scheduler's limit of 13..2560).
uint32_t ComputeSoulRate();

// Weights, orders, the ZUR tables and the average back to their start; the
// rate table to its points.
void JudgementReset();
