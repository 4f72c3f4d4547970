/*
 * Saves and loads the planet's block of the saved game: land mask, disaster state, influence
 * lists, resume rows and migration table, pending pressures and the yearly figures.
 * PlanetEncodeState writes these in one fixed order that ReadBlock reads back. Writing always
 * includes every field, while reading takes a version and passes over the fields a file of that
 * version lacks. Loading reads the rest of the file into memory and decodes it into heap copies of
 * the three live records. It commits the copies only when the whole block decodes, then rebuilds
 * the sin leaders and moves the file to just past the block.
 */
#include "sim/planet/planet_state_block.h"

#include <memory>

#include "sim/planet/influences.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"
#include "sim/world/stored_bytes.h"

namespace {

constexpr uint32_t Sectors = PlanetSectorCount;
// Two 32-bit words per sector, net then techGain: 2048 * 8 = 16384 bytes.
constexpr uint32_t MigrationBytes = Sectors * 8;

template <typename Entry, typename Strengths>
void PutEntries(ByteSink& out, uint8_t count, const Entry* entries, Strengths strengths) {
    // The count is capped at the list size so that the reader, which rejects a larger count,
    // accepts what was written; entries past the cap are dropped.
    const int n = count <= InfluenceListSize ? count : InfluenceListSize;
    out.U8(static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i) {
        out.U32(static_cast<uint32_t>(entries[i].x));
        out.U32(static_cast<uint32_t>(entries[i].y));
        // The callback writes the entry's strengths through the same sink, right after its x and
        // y.
        strengths(entries[i]);
    }
}

bool ReadInfluences(ByteCursor& in, PlanetInfluencesState& to) {
    to.SinInfluenceCount = in.U8();
    // Only the counts and the end are checked with ok(); the entry reads in between are not tested
    // one by one.
    if (!in.ok() || to.SinInfluenceCount > InfluenceListSize) return false;
    for (int i = 0; i < to.SinInfluenceCount; ++i) {
        SinInfluenceEntry& e = to.SinInfluence[i];
        e.x = static_cast<int32_t>(in.U32());
        e.y = static_cast<int32_t>(in.U32());
        for (int16_t& s : e.strength) s = static_cast<int16_t>(in.U16());
    }
    to.TenetInfluenceCount = in.U8();
    if (!in.ok() || to.TenetInfluenceCount > InfluenceListSize) return false;
    for (int i = 0; i < to.TenetInfluenceCount; ++i) {
        TenetInfluenceEntry& e = to.TenetInfluence[i];
        e.x = static_cast<int32_t>(in.U32());
        e.y = static_cast<int32_t>(in.U32());
        for (int16_t& s : e.strength) s = static_cast<int16_t>(in.U16());
    }
    to.TechInfluenceCount = in.U8();
    if (!in.ok() || to.TechInfluenceCount > InfluenceListSize) return false;
    for (int i = 0; i < to.TechInfluenceCount; ++i) {
        TechInfluenceEntry& e = to.TechInfluence[i];
        e.x = static_cast<int32_t>(in.U32());
        e.y = static_cast<int32_t>(in.U32());
        e.strength = in.U8();
        e.size = in.U8();
    }
    return in.ok();
}

// Items 1 to 22; false when the block cannot be used.
bool ReadBlock(ByteCursor& in, uint16_t version, const PlanetBlockParts& to) {
    // Every read goes into the staged copy, so a false return leaves the live records unchanged. A
    // field an older version lacks keeps the staged copy's value, which is the live one, unless it
    // is set to 0 below.
    PlanetState& p = *to.planet;
    // 1, 2: the land mask, whose size is fixed.
    if (in.U32() != PlanetLandMaskSize || !in.Bytes(to.mask->PlanetLandMask, PlanetLandMaskSize)) return false;
    // 3 to 11.
    p.PlanetDisasterState = in.U8();
    p.LastDisasterYear = in.U32();
    // Files older than PlanetBlockVersionReincarnation keep the live value.
    if (version >= PlanetBlockVersionReincarnation) p.LastReincarnationLog = static_cast<int16_t>(in.U16());
    if (!ReadInfluences(in, *to.influences)) return false;
    // 12 to 14; the migration table is stored rows outer.
    if (version >= PlanetBlockVersionMigration) {
        p.MigrationRow = in.U8();
        p.GrowthRow = in.U8();
        // Each resume row must be 0..31, or the block is refused.
        if (p.MigrationRow >= PlanetRows || p.GrowthRow >= PlanetRows) return false;
        // The table is taken whole and read through its own cursor; a null Take refuses the block.
        const uint8_t* m = in.Take(MigrationBytes);
        if (m == nullptr) return false;
        ByteCursor rows(m, MigrationBytes);
        // Rows are outer here, while the pressures below are columns outer; PlanetEncodeState
        // writes both the same way.
        for (int y = 0; y < PlanetRows; ++y) {
            for (int x = 0; x < PlanetColumns; ++x) {
                p.SectorMigration[x][y].net = static_cast<int32_t>(rows.U32());
                p.SectorMigration[x][y].techGain = rows.U32();
            }
        }
    }
    // 15, 16: columns outer, then rows, then kind or tenet.
    for (auto& column : p.SectorSinPressure) {
        for (auto& sector : column) {
            for (int32_t& v : sector) v = static_cast<int32_t>(in.U32());
        }
    }
    for (auto& column : p.SectorTenetPressure) {
        for (auto& sector : column) {
            for (int32_t& v : sector) v = static_cast<int32_t>(in.U32());
        }
    }
    // 17 to 22; what an older file lacks starts at 0.
    p.LastBreakthroughYear = version >= PlanetBlockVersionBreakthrough ? in.U32() : 0;
    p.HighestTechLevel = version >= PlanetBlockVersionHighestTech ? in.U8() : 0;
    // A level past TechTop would index beyond the technology tables.
    if (p.HighestTechLevel > TechTop) return false;
    p.CoastalPopulation = version >= PlanetBlockVersionCoastal ? in.U32() : 0;
    // One version gates all three at once: the averages, the sums and PopulationThousands.
    const bool averages = version >= PlanetBlockVersionAverages;
    for (int8_t& a : p.AverageSinBalance) a = averages ? static_cast<int8_t>(in.U8()) : 0;
    for (int32_t& s : p.SinBalanceSums) s = averages ? static_cast<int32_t>(in.U32()) : 0;
    p.PopulationThousands = averages ? in.U32() : 0;
    // This check also covers the pressure and trailing reads, none of which is checked on its own.
    return in.ok();
}

// Copies of the live records the block is read into.
struct Staged {
    // Starting from the live values is what lets an older file leave the fields it lacks as they
    // are.
    PlanetState planet = Planet;
    PlanetInfluencesState influences = PlanetInfluences;
    PlanetMaskState mask = PlanetMask;
};

}  // namespace

// Every field is written, including those that ReadBlock reads only for newer versions.
void PlanetEncodeState(std::vector<uint8_t>& bytes) {
    ByteSink out{bytes};
    out.U32(PlanetLandMaskSize);
    out.Bytes(PlanetLandMask, PlanetLandMaskSize);
    out.U8(PlanetDisasterState);
    out.U32(LastDisasterYear);
    out.U16(static_cast<uint16_t>(LastReincarnationLog));
    PutEntries(out, SinInfluenceCount, SinInfluence, [&](const SinInfluenceEntry& e) {
        for (int16_t s : e.strength) out.U16(static_cast<uint16_t>(s));
    });
    PutEntries(out, TenetInfluenceCount, TenetInfluence, [&](const TenetInfluenceEntry& e) {
        for (int16_t s : e.strength) out.U16(static_cast<uint16_t>(s));
    });
    PutEntries(out, TechInfluenceCount, TechInfluence, [&](const TechInfluenceEntry& e) {
        out.U8(e.strength);
        out.U8(e.size);
    });
    out.U8(MigrationRow);
    out.U8(GrowthRow);
    for (int y = 0; y < PlanetRows; ++y) {
        for (int x = 0; x < PlanetColumns; ++x) {
            out.U32(static_cast<uint32_t>(SectorMigration[x][y].net));
            out.U32(SectorMigration[x][y].techGain);
        }
    }
    for (const auto& column : SectorSinPressure) {
        for (const auto& sector : column) {
            for (int32_t v : sector) out.U32(static_cast<uint32_t>(v));
        }
    }
    for (const auto& column : SectorTenetPressure) {
        for (const auto& sector : column) {
            for (int32_t v : sector) out.U32(static_cast<uint32_t>(v));
        }
    }
    out.U32(LastBreakthroughYear);
    out.U8(HighestTechLevel);
    out.U32(CoastalPopulation);
    for (int8_t a : AverageSinBalance) out.U8(static_cast<uint8_t>(a));
    for (int32_t s : SinBalanceSums) out.U32(static_cast<uint32_t>(s));
    out.U32(PopulationThousands);
}

// Returns the number of bytes used, or 0 when the block is refused; a usable block always holds at
// least the mask size, so 0 is never a valid length.
size_t PlanetDecodeState(const uint8_t* data, size_t size, uint16_t version, const PlanetBlockParts& into) {
    ByteCursor in(data, size);
    if (!ReadBlock(in, version, into)) return 0;
    return in.position();
}

void PlanetStateLoaded() {
    // SinLeader and CurrentTopTech are not in the block, so they are rebuilt from the loaded
    // sectors.
    FindSinLeaders();
    SimWindows.hidePlanetDisasterReport();
}

int PlanetWriteState(FileHandle file) {
    std::vector<uint8_t> out;
    PlanetEncodeState(out);
    // Returns 1 only when the whole buffer was written.
    return FiWrite(out.data(), static_cast<uint32_t>(out.size()), file) == out.size() ? 1 : 0;
}

int PlanetReadState(FileHandle file, uint16_t version) {
    // The rest of the file, read once: its length is known, so the read is
    // never short.
    const int32_t start = FiTell(file);
    const int32_t length = FiLength(file);
    // A failed tell or length, or a position past the end, gives 0.
    if (start < 0 || length < start) return 0;
    std::vector<uint8_t> bytes(static_cast<size_t>(length - start));
    if (!bytes.empty() && FiRead(bytes.data(), static_cast<uint32_t>(bytes.size()), file) != bytes.size()) return 0;

    // Kept on the heap because the three records hold whole sector grids and pressure tables.
    auto staged = std::make_unique<Staged>();
    const size_t used =
        PlanetDecodeState(bytes.data(), bytes.size(), version, {&staged->planet, &staged->influences, &staged->mask});
    if (used == 0) return 0;
    // All three records are committed together, and only after the whole block has decoded.
    Planet = staged->planet;
    PlanetInfluences = staged->influences;
    PlanetMask = staged->mask;
    PlanetStateLoaded();
    // The whole rest of the file was read, so the file is moved to just past the bytes the block
    // used, letting what follows be read next.
    FiSeek(file, start + static_cast<int32_t>(used), 0);
    return 1;
}
