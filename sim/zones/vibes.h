// Vibes and zone scores. Every tile of a realm carries a vibes value from
// -15 to 16: the mood the structures around it radiate. Every zone building
// carries an efficiency score from 0 to 15, the sum of four factors: how far
// its residents walked (road), the vibes at its owner tile, how well its mix
// of permanent and temporary residents matches its setting (balance), and
// what stands around it (adjacency). All on the current realm.
#pragma once

#include <cstdint>

// Recomputes the vibes of every tile from scratch.
void ComputeVibesField();
// Adds a radiated value to the tiles around the structure owned by (x, y):
// value at the footprint (or, without it, at the ring next to it), changing
// by step per tile of distance until it reaches 0.
void SpreadVibes(int x, int y, int value, int step, bool withFootprint);
// Resets the realm's problem counters and scores every zone building.
void ZoneScorePass();
// Computes and stores the efficiency of the zone building owned by (x, y),
// and adds it to the year's efficiency samples.
void ScoreZone(int x, int y);
int ZoneRoadFactor(int x, int y);       // 0..3 (1 for an empty building)
int ZoneVibesFactor(int x, int y);      // -3..4
int ZoneBalanceFactor(int x, int y);    // 1..6 (0 for an empty building)
int ZoneAdjacencyFactor(int x, int y);  // 0..3
// Points of length tiles from (x, y) in steps of (dx, dy) for a zone of
// genus g, species s and kind k.
int NeighbourScore(int x, int y, int genus, int species, int kind, int length, int dx, int dy);
