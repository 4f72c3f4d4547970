// The player's influences on the planet: an inspired artist (sin and
// virtue), famous person (tenets) or scientist (technology) in a chosen
// sector. The planet window's influence panel appends the entries; once a
// year, after the growth pass's last row, each list acts on the sectors
// around its entries and every entry fades by halving until it is spent and
// removed. The sin/virtue and tenet entries reach every populated sector
// within four sectors of their centre, weaker with distance (no wrap); a
// technology entry is a wave that raises one ring of sectors a year.
#pragma once

#include <cstdint>

constexpr int InfluenceListSize = 64;
constexpr int InfluenceReach = 4;   // sectors around a sin/virtue or tenet entry

struct SinInfluenceEntry {
    int32_t x, y;
    int16_t strength[7];   // by SinKind
};
struct TenetInfluenceEntry {
    int32_t x, y;
    int16_t strength[9];   // AAAA, HAHA, HOHO, OPRA, OCRA, ZUR, RALF, SUMA, SUSA
};
struct TechInfluenceEntry {
    int32_t x, y;
    uint8_t strength;      // starts at the size, halves each year
    uint8_t size;
};

struct PlanetInfluencesState {
    uint8_t SinInfluenceCount = 0;
    SinInfluenceEntry SinInfluence[InfluenceListSize];
    uint8_t TenetInfluenceCount = 0;
    TenetInfluenceEntry TenetInfluence[InfluenceListSize];
    uint8_t TechInfluenceCount = 0;
    TechInfluenceEntry TechInfluence[InfluenceListSize];
};
extern PlanetInfluencesState PlanetInfluences;

inline uint8_t& SinInfluenceCount = PlanetInfluences.SinInfluenceCount;
inline SinInfluenceEntry (&SinInfluence)[InfluenceListSize] = PlanetInfluences.SinInfluence;
inline uint8_t& TenetInfluenceCount = PlanetInfluences.TenetInfluenceCount;
inline TenetInfluenceEntry (&TenetInfluence)[InfluenceListSize] = PlanetInfluences.TenetInfluence;
inline uint8_t& TechInfluenceCount = PlanetInfluences.TechInfluenceCount;
inline TechInfluenceEntry (&TechInfluence)[InfluenceListSize] = PlanetInfluences.TechInfluence;

// Called in this order after the growth pass's last row.
void ApplySinInfluences();
void ApplyTenetInfluences();
void ApplyTechInfluences();

// The number of significant bits of |x| (0 for 0, 1 for 1, 8 for 160),
// negated for a negative x (SignificantBits with the sign). The technology
// wave's timing and the planet window's influence strength share it.
int8_t BitLength(int32_t x);

// Every list empty.
void PlanetInfluencesReset();
