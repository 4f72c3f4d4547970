// Shared by the planet's tests: a cleared planet of one terrain, and sectors
// set up by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/sim_reset.h"
#include "sim/souls/judgement.h"
#include "sim/world/realm.h"

// Every sector flat, empty, of one terrain, with the default tenets.
inline void FillPlanet(uint8_t terrain) {
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) {
            PlanetInitSector(x, y, true);
            PlanetSectors[x][y].terrain = terrain;
        }
    }
}

// A populated land sector at tech `tech` with its rates.
inline PlanetSector& Settle(int x, int y, uint32_t population, int tech = 0) {
    PlanetSector& s = PlanetSectors[x][y];
    s.terrain = TerrainLand;
    s.population = population;
    s.tech = static_cast<uint8_t>(tech);
    SetSectorRates(x, y);
    return s;
}

// Sets the nine tenets of a sector.
inline void SetTenets(PlanetSector& s, int aaaa, int haha, int hoho, int opra, int ocra, int zur, int suma) {
    s.AAAA = uint8_t(aaaa);
    s.HAHA = uint8_t(haha);
    s.HOHO = uint8_t(hoho);
    s.OPRA = uint8_t(opra);
    s.OCRA = uint8_t(ocra);
    s.ZUR = uint8_t(zur);
    s.RALF = uint8_t(255 - zur);
    s.SUMA = uint8_t(suma);
    s.SUSA = uint8_t(255 - suma);
}

// What judging the dead leaves behind: both realms, the judgement's tables
// and the generator's state, as bytes to compare two ways of judging.
inline std::vector<uint8_t> JudgedStateBytes() {
    std::vector<uint8_t> bytes(sizeof Realms + sizeof Judgement + 4);
    std::memcpy(bytes.data(), &Realms, sizeof Realms);
    std::memcpy(bytes.data() + sizeof Realms, &Judgement, sizeof Judgement);
    const uint32_t state = RandomGetSeed();
    std::memcpy(bytes.data() + sizeof Realms + sizeof Judgement, &state, 4);
    return bytes;
}

struct PlanetTest : ::testing::Test {
    void SetUp() override {
        SimReset();
        FillPlanet(TerrainOcean);
    }
    void TearDown() override { SimReset(); }
};
