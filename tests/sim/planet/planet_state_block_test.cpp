// The planet block of the saved game: the writer against a layout written
// out here field by field, round trips, the fields each file version holds,
// and blocks that must fail the load without changing anything.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/headless.h"
#include "sim/planet/influences.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_state_block.h"
#include "sim/planet/planet_world.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "tests/sim/planet/planet_fixture.h"

namespace {

// ---------------------------------------------------------------- the layout, written out

struct Bytes {
    // All values are little-endian: u16 writes the low byte first, and u32 the low half first.
    std::vector<uint8_t> v;
    void u8(uint32_t b) { v.push_back(uint8_t(b)); }
    void u16(uint32_t w) {
        u8(w);
        u8(w >> 8);
    }
    void u32(uint32_t d) {
        u16(d & 0xFFFF);
        u16(d >> 16);
    }
};

// What a block may break.
struct Damage {
    // Defaults reproduce a sound block, and each field breaks one part of it.
    uint32_t maskSize = PlanetLandMaskSize;
    int sinCount = -1;            // -1: the real count
    int techCount = -1;
    // -1 takes the row or level from the game state, as sinCount does.
    int migrationRow = -1, growthRow = -1, highestTech = -1;
};

// The block of the planet in memory as a file of `version` holds it.
std::vector<uint8_t> Block(uint16_t version, const Damage& d = {}) {
    Bytes b;
    b.u32(d.maskSize);
    // A declared mask larger than the real one is padded with 0xEE bytes, so the block still has
    // that many bytes to read.
    for (uint32_t i = 0; i < d.maskSize; ++i) b.u8(i < PlanetLandMaskSize ? PlanetLandMask[i] : 0xEE);
    b.u8(PlanetDisasterState);
    b.u32(LastDisasterYear);
    if (version >= 7012) b.u16(uint16_t(LastReincarnationLog));
    const int sins = d.sinCount >= 0 ? d.sinCount : SinInfluenceCount;
    b.u8(uint32_t(sins));
    for (int i = 0; i < sins; ++i) {
        // The modulo lets a count above the list's capacity, such as 65, repeat entries rather
        // than read past the array.
        const SinInfluenceEntry& e = SinInfluence[i % InfluenceListSize];
        b.u32(uint32_t(e.x));
        b.u32(uint32_t(e.y));
        for (int16_t s : e.strength) b.u16(uint16_t(s));
    }
    b.u8(TenetInfluenceCount);
    for (int i = 0; i < TenetInfluenceCount; ++i) {
        const TenetInfluenceEntry& e = TenetInfluence[i];
        b.u32(uint32_t(e.x));
        b.u32(uint32_t(e.y));
        for (int16_t s : e.strength) b.u16(uint16_t(s));
    }
    const int techs = d.techCount >= 0 ? d.techCount : TechInfluenceCount;
    b.u8(uint32_t(techs));
    for (int i = 0; i < techs; ++i) {
        const TechInfluenceEntry& e = TechInfluence[i % InfluenceListSize];
        b.u32(uint32_t(e.x));
        b.u32(uint32_t(e.y));
        b.u8(e.strength);
        b.u8(e.size);
    }
    if (version >= 7195) {
        b.u8(uint32_t(d.migrationRow >= 0 ? d.migrationRow : MigrationRow));
        b.u8(uint32_t(d.growthRow >= 0 ? d.growthRow : GrowthRow));
        // The migration table is stored rows outer, while the two pressure tables below are stored
        // columns outer.
        for (int y = 0; y < PlanetRows; ++y) {   // rows outer
            for (int x = 0; x < PlanetColumns; ++x) {
                b.u32(uint32_t(SectorMigration[x][y].net));
                b.u32(SectorMigration[x][y].techGain);
            }
        }
    }
    for (int x = 0; x < PlanetColumns; ++x) {   // columns outer
        for (int y = 0; y < PlanetRows; ++y) {
            for (int k = 0; k < 7; ++k) b.u32(uint32_t(SectorSinPressure[x][y][k]));
        }
    }
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) {
            for (int t = 0; t < 9; ++t) b.u32(uint32_t(SectorTenetPressure[x][y][t]));
        }
    }
    if (version >= 7101) b.u32(LastBreakthroughYear);
    if (version >= 7205) b.u8(uint32_t(d.highestTech >= 0 ? d.highestTech : HighestTechLevel));
    if (version >= 7167) b.u32(CoastalPopulation);
    if (version >= 7220) {
        for (int8_t a : AverageSinBalance) b.u8(uint8_t(a));
        for (int32_t s : SinBalanceSums) b.u32(uint32_t(s));
        b.u32(PopulationThousands);
    }
    return b.v;
}

// A planet whose every field of the block holds its own value (`salt`
// makes two such planets differ everywhere).
void FillBlockFields(int salt) {
    // Every value depends on its position and on `salt`. Byte i of the mask is i × 7 + salt,
    // truncated to 8 bits, so mask[100] is uint8_t(700).
    for (int i = 0; i < PlanetLandMaskSize; ++i) PlanetLandMask[i] = uint8_t(i * 7 + salt);
    PlanetDisasterState = uint8_t(3 + salt);
    LastDisasterYear = 1234u + uint32_t(salt);
    LastReincarnationLog = int16_t(-3 - salt);
    SinInfluenceCount = 2;
    SinInfluence[0] = {5 + salt, 6, {1, -2, 3, -4, 5, -6, 7}};
    // Coordinates beyond 16 bits and strengths at the 16-bit limits test that signs survive both
    // the 32-bit and 16-bit fields.
    SinInfluence[1] = {-70000, 70000, {-32768, 32767, 0, 0, 0, 0, int16_t(salt)}};
    TenetInfluenceCount = 1;
    TenetInfluence[0] = {40, 20 + salt, {-100, 0, 90, 0, 0, -8, 8, 3, -3}};
    TechInfluenceCount = 3;
    for (int i = 0; i < 3; ++i) TechInfluence[i] = {10 * i, 2 * i + salt, uint8_t(255 - i), uint8_t(200 + i)};
    MigrationRow = uint8_t(7 + salt);
    GrowthRow = uint8_t(9 + salt);
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) {
            // For (2, 3) the net is 200 − 21 − salt: 179 at salt 0 and 177 at salt 2.
            SectorMigration[x][y] = {x * 100 - y * 7 - salt, uint32_t(x + y + salt)};
            for (int k = 0; k < 7; ++k) SectorSinPressure[x][y][k] = x * 1000 + y * 10 + k - 5000 + salt;
            for (int t = 0; t < 9; ++t) SectorTenetPressure[x][y][t] = -(x * 2000 + y * 20 + t) + salt;
        }
    }
    LastBreakthroughYear = 777u + uint32_t(salt);
    HighestTechLevel = uint8_t(5 + salt);
    CoastalPopulation = 123456u + uint32_t(salt);
    for (int k = 0; k < 7; ++k) {
        AverageSinBalance[k] = int8_t(k * 30 - 100 + salt);
        SinBalanceSums[k] = -1000000 * k + salt;
    }
    PopulationThousands = 99999u + uint32_t(salt);
}

// The three records the block reads into, as bytes.
std::vector<uint8_t> Snapshot() {
    // Raw bytes of the three records the reader fills. Equal snapshots show that a failed load
    // left them untouched.
    std::vector<uint8_t> s(sizeof Planet + sizeof PlanetInfluences + sizeof PlanetMask);
    std::memcpy(s.data(), &Planet, sizeof Planet);
    std::memcpy(s.data() + sizeof Planet, &PlanetInfluences, sizeof PlanetInfluences);
    std::memcpy(s.data() + sizeof Planet + sizeof PlanetInfluences, &PlanetMask, sizeof PlanetMask);
    return s;
}

// A file holding `bytes`, at its start.
FILE* FileOf(const std::vector<uint8_t>& bytes) {
    // Rewound, so the reader starts at the first byte of the block.
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

std::vector<uint8_t> Contents(FILE* f) {
    // Rewinds first, because the writer leaves the position at the end of what it wrote.
    std::rewind(f);
    std::vector<uint8_t> bytes;
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(uint8_t(c));
    return bytes;
}

// Resets the host before the planet fixture's own setup runs.
struct StateBlock : PlanetTest {
    void SetUp() override {
        HlReset();
        PlanetTest::SetUp();
    }
};

// ---------------------------------------------------------------- writing and reading

TEST_F(StateBlock, TheWriterLaysEveryFieldOutInItsPlace) {
    FillBlockFields(0);
    FILE* f = std::tmpfile();
    ASSERT_EQ(PlanetWriteState(f), 1);
    const std::vector<uint8_t> written = Contents(f);
    std::fclose(f);
    EXPECT_TRUE(written == Block(PlanetBlockVersionCurrent)) << "the writer's layout";
    // The migration table sits after the mask, the disaster state, the
    // reincarnation figure, the three lists and the two rows, and is stored
    // rows outer: entry (x 1, y 0) follows (0, 0), and (0, 1) is 64 on.
    const size_t table = 4 + 25601 + 1 + 4 + 2 + (1 + 2 * 22) + (1 + 1 * 26) + (1 + 3 * 10) + 2;
    auto word = [&](size_t at) {
        return uint32_t(written[at]) | uint32_t(written[at + 1]) << 8 | uint32_t(written[at + 2]) << 16 |
               uint32_t(written[at + 3]) << 24;
    };
    EXPECT_EQ(int32_t(word(table)), SectorMigration[0][0].net);
    EXPECT_EQ(int32_t(word(table + 8)), SectorMigration[1][0].net);
    EXPECT_EQ(word(table + 12), SectorMigration[1][0].techGain);
    // Each entry is 8 bytes, and entry (x, y) starts at (y × 64 + x) × 8.
    EXPECT_EQ(int32_t(word(table + 64 * 8)), SectorMigration[0][1].net);
    EXPECT_EQ(int32_t(word(table + (31 * 64 + 63) * 8)), SectorMigration[63][31].net);
    // The sin pressures follow, columns outer.
    const size_t sins = table + 16384;
    EXPECT_EQ(int32_t(word(sins + 4)), SectorSinPressure[0][0][1]);
    // Each sector holds 7 words, 28 bytes. (0, 1) therefore starts 28 bytes in and (1, 0) starts
    // 32 × 28 bytes in.
    EXPECT_EQ(int32_t(word(sins + 7 * 4)), SectorSinPressure[0][1][0]);
    EXPECT_EQ(int32_t(word(sins + 32 * 7 * 4)), SectorSinPressure[1][0][0]);
    // Tenet pressures take 2048 × 36 bytes. The tail is 48 bytes: 4 breakthrough year, 1 highest
    // tech, 4 coastal, 7 averages, 28 sums and 4 thousands.
    EXPECT_EQ(written.size(), table + 16384 + 57344 + 73728 + 4 + 1 + 4 + 7 + 28 + 4);
}

TEST_F(StateBlock, ABlockReadBackIsTheBlockWritten) {
    FillBlockFields(0);
    const std::vector<uint8_t> before = Block(PlanetBlockVersionCurrent);
    FILE* f = std::tmpfile();
    ASSERT_EQ(PlanetWriteState(f), 1);
    // Overwritten with salt 1, so only the read can bring back the salt 0 values the rebuilt block
    // is compared against.
    FillBlockFields(1);   // everything different
    std::rewind(f);
    ASSERT_EQ(PlanetReadState(f, PlanetBlockVersionCurrent), 1);
    std::fclose(f);
    EXPECT_TRUE(Block(PlanetBlockVersionCurrent) == before);
    // Negative values pass back through their unsigned stored forms intact.
    EXPECT_EQ(SinInfluence[1].x, -70000);
    EXPECT_EQ(SinInfluence[1].strength[0], -32768);
    EXPECT_EQ(TechInfluence[2].size, 202);
    EXPECT_EQ(LastReincarnationLog, -3);
}

TEST_F(StateBlock, AGameWithoutInfluencesWritesThreeZeroCounts) {
    FILE* f = std::tmpfile();
    ASSERT_EQ(PlanetWriteState(f), 1);
    const std::vector<uint8_t> written = Contents(f);
    std::fclose(f);
    // Fresh fixture state: every list count is zero, so the three counts sit directly after these
    // bytes.
    const size_t lists = 4 + 25601 + 1 + 4 + 2;
    EXPECT_EQ(written[lists], 0);
    EXPECT_EQ(written[lists + 1], 0);
    EXPECT_EQ(written[lists + 2], 0);
    EXPECT_EQ(written.size(), lists + 3 + 2 + 16384 + 57344 + 73728 + 48);
}

// ---------------------------------------------------------------- versions

struct VersionCase {
    // Each flag tells whether files of `version` carry that field. The thresholds are those gating
    // Block: 7012, 7101, 7167, 7195, 7205 and 7220.
    uint16_t version;
    bool reincarnation, breakthrough, coastal, migration, highest, averages;
};

TEST_F(StateBlock, OlderFilesLackTheFieldsAddedSince) {
    // Versions sit in pairs on either side of each threshold.
    const VersionCase cases[] = {
        {7000, false, false, false, false, false, false}, {7011, false, false, false, false, false, false},
        {7012, true, false, false, false, false, false},  {7100, true, false, false, false, false, false},
        {7101, true, true, false, false, false, false},   {7166, true, true, false, false, false, false},
        {7167, true, true, true, false, false, false},    {7194, true, true, true, false, false, false},
        {7195, true, true, true, true, false, false},     {7204, true, true, true, true, false, false},
        {7205, true, true, true, true, true, false},      {7219, true, true, true, true, true, false},
        {7220, true, true, true, true, true, true},       {7300, true, true, true, true, true, true},
    };
    for (const VersionCase& c : cases) {
        FillBlockFields(0);
        const std::vector<uint8_t> block = Block(c.version);
        FillBlockFields(2);   // what the game held before the load
        FILE* f = FileOf(block);
        ASSERT_EQ(PlanetReadState(f, c.version), 1) << c.version;
        // EOF right after the read shows the reader took exactly the bytes that version holds, no
        // more and no fewer.
        EXPECT_EQ(std::fgetc(f), EOF) << c.version << ": the whole block was read";
        std::fclose(f);
        // Read in any version.
        EXPECT_EQ(PlanetLandMask[100], uint8_t(700)) << c.version;
        EXPECT_EQ(PlanetDisasterState, 3) << c.version;
        EXPECT_EQ(SinInfluenceCount, 2) << c.version;
        EXPECT_EQ(SectorSinPressure[3][4][5], 3000 + 40 + 5 - 5000) << c.version;
        // Kept from before the load when the file lacks them.
        EXPECT_EQ(LastReincarnationLog, c.reincarnation ? -3 : -5) << c.version;
        EXPECT_EQ(MigrationRow, c.migration ? 7 : 9) << c.version;
        EXPECT_EQ(GrowthRow, c.migration ? 9 : 11) << c.version;
        EXPECT_EQ(SectorMigration[2][3].net, c.migration ? 200 - 21 : 200 - 21 - 2) << c.version;
        // Zero when the file lacks them: the game before the load held
        // another world's figures (a highest tech of 7 would hold back the
        // loaded planet's breakthrough news, a breakthrough year may lie
        // ahead of its year), so they are not kept.
        EXPECT_EQ(LastBreakthroughYear, c.breakthrough ? 777u : 0u) << c.version;
        EXPECT_EQ(CoastalPopulation, c.coastal ? 123456u : 0u) << c.version;
        EXPECT_EQ(HighestTechLevel, c.highest ? 5 : 0) << c.version;
        EXPECT_EQ(AverageSinBalance[1], c.averages ? -70 : 0) << c.version;
        EXPECT_EQ(SinBalanceSums[2], c.averages ? -2000000 : 0) << c.version;
        EXPECT_EQ(PopulationThousands, c.averages ? 99999u : 0u) << c.version;
    }
}

// ---------------------------------------------------------------- blocks that fail

struct BadCase {
    const char* name;
    Damage damage;
};

// Each block is built from salt 0, and the game is then refilled with salt 3. The read must return
// 0 and leave all three records byte for byte as they were.
TEST_F(StateBlock, AnUnusableBlockFailsTheLoadAndChangesNothing) {
    std::vector<BadCase> cases;
    cases.push_back({"a smaller mask", {}});
    // One byte short of the 25601 the layout sums use; 30000 is too long.
    cases.back().damage.maskSize = 25600;
    cases.push_back({"a larger mask", {}});
    cases.back().damage.maskSize = 30000;
    cases.push_back({"65 sin influences", {}});
    cases.back().damage.sinCount = 65;
    cases.push_back({"255 technology influences", {}});
    cases.back().damage.techCount = 255;
    cases.push_back({"migration row 32", {}});
    cases.back().damage.migrationRow = 32;
    cases.push_back({"growth row 200", {}});
    cases.back().damage.growthRow = 200;
    cases.push_back({"highest tech 15", {}});
    // Tech 15 is beyond the 0–14 range that sectors accept.
    cases.back().damage.highestTech = 15;
    for (const BadCase& c : cases) {
        FillBlockFields(0);
        const std::vector<uint8_t> block = Block(PlanetBlockVersionCurrent, c.damage);
        FillBlockFields(3);
        const std::vector<uint8_t> before = Snapshot();
        FILE* f = FileOf(block);
        EXPECT_EQ(PlanetReadState(f, PlanetBlockVersionCurrent), 0) << c.name;
        std::fclose(f);
        EXPECT_TRUE(Snapshot() == before) << c.name << " changed the planet";
    }
    // 64 is the most a list holds.
    FillBlockFields(0);
    // A full list of 64 entries loads, the boundary just below the failing 65.
    Damage full;
    full.sinCount = 64;
    FILE* f = FileOf(Block(PlanetBlockVersionCurrent, full));
    EXPECT_EQ(PlanetReadState(f, PlanetBlockVersionCurrent), 1);
    std::fclose(f);
    EXPECT_EQ(SinInfluenceCount, 64);
}

// ---------------------------------------------------------------- after the read

int Hidden = 0, Resets = 0;
// These hooks count the calls made through SimWindows during the load and after it.
void CountHide() { ++Hidden; }
void CountReset() { ++Resets; }

// Reading the block finds the sin leaders and hides the disaster report once. PlanetAfterLoad then
// clears both pressure tables, keeps migration and resets the planet view once.
TEST_F(StateBlock, AfterTheLoadTheLeadersAreFoundAndThePressuresDropped) {
    Hidden = Resets = 0;
    SimWindows.hidePlanetDisasterReport = CountHide;
    SimWindows.planetviewReset = CountReset;
    // Sector populations are not part of the block, so this sector survives the read and leads
    // lust afterwards.
    Settle(12, 13, 4000).balance[SinLust] = -50;
    FillBlockFields(0);
    FILE* f = FileOf(Block(PlanetBlockVersionCurrent));
    ASSERT_EQ(PlanetReadState(f, PlanetBlockVersionCurrent), 1);
    std::fclose(f);
    EXPECT_EQ(SinLeader[SinLust].x, 12u);
    EXPECT_EQ(SinLeader[SinLust].population, 4000u);
    EXPECT_EQ(Hidden, 1);
    // For (5, 5, 5) the value is 5 × 1000 + 5 × 10 + 5 − 5000, or 55.
    EXPECT_EQ(SectorSinPressure[5][5][5], 5000 + 50 + 5 - 5000) << "read as written";
    PlanetAfterLoad();
    EXPECT_EQ(SectorSinPressure[5][5][5], 0) << "they do not survive a load";
    EXPECT_EQ(SectorTenetPressure[5][5][5], 0);
    // For (5, 5) the net is 5 × 100 − 5 × 7, or 465.
    EXPECT_EQ(SectorMigration[5][5].net, 500 - 35) << "migration survives";
    EXPECT_EQ(Resets, 1);
}

}  // namespace
