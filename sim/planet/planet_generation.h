// A new planet: an ocean world with two bands of polar ice, four continents
// with mountain ranges, and one start sector of 5000 EMBOs whose beliefs are
// drawn around fixed values. Everything else grows from that sector through
// the yearly passes. Every choice draws from the one random generator.
#pragma once

#include <cstdint>

enum { PlanetStartPopulation = 5000, ContinentCount = 4 };

// A rectangle of sectors, both edges included.
struct SectorRect {
    int x1, x2, y1, y2;
};

// Resets the planet and generates it; then the world's part of a new planet
// (sim/planet/planet_world.h) and the planet window are told.
void PlanetNew();
// Ice caps, continents, the start sector. Returns false when the land
// drawn leaves no start sector (PlanetNew then generates again).
bool PlanetGenerate();
void PlanetMakeIceCaps();
void PlanetMakeContinent(int x, int y);
void PlanetMakeMountainRange(int x, int y);
// Up to `most` land sectors of the rectangle at least `distance` apart;
// returns how many were found (their positions in xs, ys).
int PickSpreadLandPoints(SectorRect rect, int distance, int most, int* xs, int* ys);
void PlanetSeedStartTenets(int x, int y);

