#include "sim/planet/planet_state_block.h"

#include <cstring>
#include <memory>
#include <vector>

#include "sim/planet/influences.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"

namespace {

// ---------------------------------------------------------------- little-endian bytes

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}
uint32_t Get16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }
uint32_t Get32(const uint8_t* p) { return Get16(p) | Get16(p + 2) << 16; }

// Reads from the file until the first short read; then every later read
// fails too.
struct BlockReader {
    FileHandle file;
    bool ok = true;
    bool Bytes(void* to, uint32_t n) {
        if (ok && n != 0 && FiRead(to, n, file) != n) ok = false;
        return ok;
    }
    uint8_t U8() {
        uint8_t b = 0;
        Bytes(&b, 1);
        return b;
    }
    uint32_t U16() {
        uint8_t b[2] = {};
        Bytes(b, 2);
        return Get16(b);
    }
    uint32_t U32() {
        uint8_t b[4] = {};
        Bytes(b, 4);
        return Get32(b);
    }
    // n bytes into a fresh buffer.
    std::vector<uint8_t> Run(uint32_t n) {
        std::vector<uint8_t> v(n);
        Bytes(v.data(), n);
        return v;
    }
};

// The block as read, before anything of the world changes.
struct Staged {
    uint8_t mask[PlanetLandMaskSize];
    uint8_t disasterState;
    uint32_t lastDisasterYear;
    int16_t lastReincarnationLog;
    PlanetInfluencesState influences;
    uint8_t migrationRow, growthRow;
    SectorMigrationEntry migration[PlanetColumns][PlanetRows];
    int32_t sinPressure[PlanetColumns][PlanetRows][7];
    int32_t tenetPressure[PlanetColumns][PlanetRows][TenetCount];
    uint32_t lastBreakthroughYear;
    uint8_t highestTech;
    uint32_t coastalPopulation;
    int8_t averageSinBalance[7];
    int32_t sinBalanceSums[7];
    uint32_t populationThousands;
};

const uint32_t Sectors = PlanetSectorCount;
const uint32_t MigrationBytes = Sectors * 8;
const uint32_t SinPressureBytes = Sectors * 7 * 4;
const uint32_t TenetPressureBytes = Sectors * 4 * TenetCount;

bool ReadInfluences(BlockReader& in, PlanetInfluencesState& to) {
    to.SinInfluenceCount = in.U8();
    if (!in.ok || to.SinInfluenceCount > InfluenceListSize) return false;
    for (int i = 0; i < to.SinInfluenceCount; ++i) {
        SinInfluenceEntry& e = to.SinInfluence[i];
        e.x = static_cast<int32_t>(in.U32());
        e.y = static_cast<int32_t>(in.U32());
        for (int16_t& s : e.strength) s = static_cast<int16_t>(in.U16());
    }
    to.TenetInfluenceCount = in.U8();
    if (!in.ok || to.TenetInfluenceCount > InfluenceListSize) return false;
    for (int i = 0; i < to.TenetInfluenceCount; ++i) {
        TenetInfluenceEntry& e = to.TenetInfluence[i];
        e.x = static_cast<int32_t>(in.U32());
        e.y = static_cast<int32_t>(in.U32());
        for (int16_t& s : e.strength) s = static_cast<int16_t>(in.U16());
    }
    to.TechInfluenceCount = in.U8();
    if (!in.ok || to.TechInfluenceCount > InfluenceListSize) return false;
    for (int i = 0; i < to.TechInfluenceCount; ++i) {
        TechInfluenceEntry& e = to.TechInfluence[i];
        e.x = static_cast<int32_t>(in.U32());
        e.y = static_cast<int32_t>(in.U32());
        e.strength = in.U8();
        e.size = in.U8();
    }
    return in.ok;
}

// Items 1 to 22 into `to`; false when the block cannot be used.
bool ReadBlock(BlockReader& in, uint16_t version, Staged& to) {
    // 1, 2: the land mask, whose size is fixed.
    if (in.U32() != PlanetLandMaskSize || !in.Bytes(to.mask, PlanetLandMaskSize)) return false;
    // 3 to 11.
    to.disasterState = in.U8();
    to.lastDisasterYear = in.U32();
    if (version >= PlanetBlockVersionReincarnation) to.lastReincarnationLog = static_cast<int16_t>(in.U16());
    if (!ReadInfluences(in, to.influences)) return false;
    // 12 to 14; the migration table is stored rows outer.
    if (version >= PlanetBlockVersionMigration) {
        to.migrationRow = in.U8();
        to.growthRow = in.U8();
        if (to.migrationRow >= PlanetRows || to.growthRow >= PlanetRows) return false;
        const std::vector<uint8_t> m = in.Run(MigrationBytes);
        if (!in.ok) return false;
        const uint8_t* p = m.data();
        for (int y = 0; y < PlanetRows; ++y) {
            for (int x = 0; x < PlanetColumns; ++x, p += 8) {
                to.migration[x][y] = {static_cast<int32_t>(Get32(p)), Get32(p + 4)};
            }
        }
    }
    // 15, 16: columns outer, then rows, then kind or tenet.
    const std::vector<uint8_t> sin = in.Run(SinPressureBytes);
    const std::vector<uint8_t> tenets = in.Run(TenetPressureBytes);
    if (!in.ok) return false;
    const uint8_t* p = sin.data();
    for (auto& column : to.sinPressure) {
        for (auto& sector : column) {
            for (int32_t& v : sector) v = static_cast<int32_t>(Get32(p)), p += 4;
        }
    }
    p = tenets.data();
    for (auto& column : to.tenetPressure) {
        for (auto& sector : column) {
            for (int32_t& v : sector) v = static_cast<int32_t>(Get32(p)), p += 4;
        }
    }
    // 17 to 22.
    if (version >= PlanetBlockVersionBreakthrough) to.lastBreakthroughYear = in.U32();
    if (version >= PlanetBlockVersionHighestTech) {
        to.highestTech = in.U8();
        if (to.highestTech > TechTop) return false;
    }
    if (version >= PlanetBlockVersionCoastal) to.coastalPopulation = in.U32();
    if (version >= PlanetBlockVersionAverages) {
        for (int8_t& a : to.averageSinBalance) a = static_cast<int8_t>(in.U8());
        for (int32_t& s : to.sinBalanceSums) s = static_cast<int32_t>(in.U32());
        to.populationThousands = in.U32();
    }
    return in.ok;
}

}  // namespace

int PlanetWriteState(FileHandle file) {
    std::vector<uint8_t> out;
    out.reserve(4 + PlanetLandMaskSize + 32 * 1024 + MigrationBytes + SinPressureBytes + TenetPressureBytes);
    Put32(out, PlanetLandMaskSize);
    out.insert(out.end(), PlanetLandMask, PlanetLandMask + PlanetLandMaskSize);
    out.push_back(PlanetDisasterState);
    Put32(out, LastDisasterYear);
    Put16(out, static_cast<uint16_t>(LastReincarnationLog));
    const int sinCount = SinInfluenceCount <= InfluenceListSize ? SinInfluenceCount : InfluenceListSize;
    out.push_back(static_cast<uint8_t>(sinCount));
    for (int i = 0; i < sinCount; ++i) {
        Put32(out, static_cast<uint32_t>(SinInfluence[i].x));
        Put32(out, static_cast<uint32_t>(SinInfluence[i].y));
        for (int16_t s : SinInfluence[i].strength) Put16(out, static_cast<uint16_t>(s));
    }
    const int tenetCount = TenetInfluenceCount <= InfluenceListSize ? TenetInfluenceCount : InfluenceListSize;
    out.push_back(static_cast<uint8_t>(tenetCount));
    for (int i = 0; i < tenetCount; ++i) {
        Put32(out, static_cast<uint32_t>(TenetInfluence[i].x));
        Put32(out, static_cast<uint32_t>(TenetInfluence[i].y));
        for (int16_t s : TenetInfluence[i].strength) Put16(out, static_cast<uint16_t>(s));
    }
    const int techCount = TechInfluenceCount <= InfluenceListSize ? TechInfluenceCount : InfluenceListSize;
    out.push_back(static_cast<uint8_t>(techCount));
    for (int i = 0; i < techCount; ++i) {
        Put32(out, static_cast<uint32_t>(TechInfluence[i].x));
        Put32(out, static_cast<uint32_t>(TechInfluence[i].y));
        out.push_back(TechInfluence[i].strength);
        out.push_back(TechInfluence[i].size);
    }
    out.push_back(MigrationRow);
    out.push_back(GrowthRow);
    for (int y = 0; y < PlanetRows; ++y) {
        for (int x = 0; x < PlanetColumns; ++x) {
            Put32(out, static_cast<uint32_t>(SectorMigration[x][y].net));
            Put32(out, SectorMigration[x][y].techGain);
        }
    }
    for (const auto& column : SectorSinPressure) {
        for (const auto& sector : column) {
            for (int32_t v : sector) Put32(out, static_cast<uint32_t>(v));
        }
    }
    for (const auto& column : SectorTenetPressure) {
        for (const auto& sector : column) {
            for (int32_t v : sector) Put32(out, static_cast<uint32_t>(v));
        }
    }
    Put32(out, LastBreakthroughYear);
    out.push_back(HighestTechLevel);
    Put32(out, CoastalPopulation);
    for (int8_t a : AverageSinBalance) out.push_back(static_cast<uint8_t>(a));
    for (int32_t s : SinBalanceSums) Put32(out, static_cast<uint32_t>(s));
    Put32(out, PopulationThousands);
    return FiWrite(out.data(), static_cast<uint32_t>(out.size()), file) == out.size() ? 1 : 0;
}

int PlanetReadState(FileHandle file, uint16_t version) {
    // Value-initialised: what older files do not hold starts at 0, or keeps
    // its value (the reincarnation figure, the rows and the migration table).
    auto staged = std::make_unique<Staged>();
    staged->lastReincarnationLog = LastReincarnationLog;
    staged->migrationRow = MigrationRow;
    staged->growthRow = GrowthRow;
    std::memcpy(staged->migration, SectorMigration, sizeof SectorMigration);
    BlockReader in{file};
    if (!ReadBlock(in, version, *staged)) return 0;

    const Staged& s = *staged;
    std::memcpy(PlanetLandMask, s.mask, sizeof PlanetLandMask);
    PlanetDisasterState = s.disasterState;
    LastDisasterYear = s.lastDisasterYear;
    LastReincarnationLog = s.lastReincarnationLog;
    PlanetInfluences = s.influences;
    MigrationRow = s.migrationRow;
    GrowthRow = s.growthRow;
    std::memcpy(SectorMigration, s.migration, sizeof SectorMigration);
    std::memcpy(SectorSinPressure, s.sinPressure, sizeof SectorSinPressure);
    std::memcpy(SectorTenetPressure, s.tenetPressure, sizeof SectorTenetPressure);
    LastBreakthroughYear = s.lastBreakthroughYear;
    HighestTechLevel = s.highestTech;
    CoastalPopulation = s.coastalPopulation;
    std::memcpy(AverageSinBalance, s.averageSinBalance, sizeof AverageSinBalance);
    std::memcpy(SinBalanceSums, s.sinBalanceSums, sizeof SinBalanceSums);
    PopulationThousands = s.populationThousands;
    FindSinLeaders();
    SimWindows.hidePlanetDisasterReport();
    return 1;
}
