// A realm record as the saved game stores it: each field at its place in the
// 33,067-byte block, little-endian, in its width, and read back with its
// sign. The offsets are summed from the block's layout:
//   0      112 placed bucket sets of 137 bytes (u32 total, u32 pending,
//          32 x u32 buckets, spare byte)      -> 15,344
//   15,344 112 bucket sets on their way        -> 30,688
//   30,688 arrived by group, by kind (16 x u32 each) -> 30,816
//   30,816 gates (50 x 2), banks (20 x 2), ports (128 x 2) -> 31,212
//   31,212 reserved (7 x u32), destination table (16 x 17 x u32) -> 32,328
//   32,328 class positions (16 x 2), class segments (16 x u32) -> 32,424
//   32,424 roads (u32, 16 x u32), limbo (u32, 16 x u32), 3 limbo u32 -> 32,572
//   32,572 four per-kind rows (4 x 7 x u32), two capacity rows (2 x 8 x u32) -> 32,748
//   32,748 22 x u32 from the soul total to the four wage rates -> 32,836
//   32,836 gate count, gate cursor, zone scale (bytes) -> 32,839
//   32,839 bank capacity, bank count, four rows of 5 x u32 -> 32,927
//   32,927 lost by class (16 x u32) -> 32,991
//   32,991 zone buildings, charged tiles (u16) -> 32,995
//   32,995 3 x u32, open loans byte, 2 x u32 -> 33,016
//   33,016 efficiency .. flock seen (5 bytes) -> 33,021
//   33,021 dome souls: low word, then high word -> 33,029
//   33,029 3 x u16 problem counters, 8 x u32 year books .. fate locks -> 33,067
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/savegame/save_codec.h"
#include "sim/world/realm.h"

namespace {

struct StoredField {
    const char* field;
    void (*set)(RealmRecord&);
    int64_t (*get)(const RealmRecord&);
    int64_t value;
    size_t offset;
    std::vector<uint8_t> bytes;
};
#define VNTRL_STORED(f, v, offset, ...)                                                              \
    {#f, [](RealmRecord& r) { r.f = v; }, [](const RealmRecord& r) -> int64_t { return r.f; }, v, \
     offset, {__VA_ARGS__}}

const StoredField Fields[] = {
    VNTRL_STORED(SoulsPlaced[0][0].total, 0x01020304, 0, 0x04, 0x03, 0x02, 0x01),
    VNTRL_STORED(SoulsPlaced[0][0].spare, 0xAB, 136, 0xAB),
    // The last set of the block: 111 x 137 + 136.
    VNTRL_STORED(SoulsPlaced[6][15].spare, 0xCD, 15343, 0xCD),
    VNTRL_STORED(SoulsOnTheirWay[0][0].pending, 0x80000001u, 15348, 0x01, 0x00, 0x00, 0x80),
    VNTRL_STORED(ArrivedByKind[0], 0xFFFFFFFEu, 30752, 0xFE, 0xFF, 0xFF, 0xFF),
    VNTRL_STORED(GateList[0].x, 200, 30816, 200),
    // The banks come before the ports.
    VNTRL_STORED(BankList[0].y, 0x91, 30917, 0x91),
    VNTRL_STORED(PortList[0].x, 0x92, 30956, 0x92),
    // Row 15, column 16: 31,240 + (15 x 17 + 16) x 4.
    VNTRL_STORED(DestinationTable[15][16], 0xA0B0C0D0u, 32324, 0xD0, 0xC0, 0xB0, 0xA0),
    VNTRL_STORED(TotalSouls, 0x00C0FFEE, 32748, 0xEE, 0xFF, 0xC0, 0x00),
    VNTRL_STORED(WageRates[3], 0x90000000u, 32832, 0x00, 0x00, 0x00, 0x90),
    VNTRL_STORED(GateCount, 0xC8, 32836, 0xC8),
    VNTRL_STORED(ZoneScale, 0x81, 32838, 0x81),
    VNTRL_STORED(ZoneBuildingCount, 0xFFFE, 32991, 0xFE, 0xFF),
    VNTRL_STORED(ChargedZoneTiles, 0x8001, 32993, 0x01, 0x80),
    VNTRL_STORED(OpenLoans, 100, 33007, 100),
    VNTRL_STORED(Efficiency, 0xF0, 33016, 0xF0),
    VNTRL_STORED(FlockSeen, 0x80, 33020, 0x80),
    // -(2^32 + 5): the magnitude's low word 5, the high word -2.
    VNTRL_STORED(DomeSouls.low, 5, 33021, 0x05, 0x00, 0x00, 0x00),
    VNTRL_STORED(DomeSouls.high, -2, 33025, 0xFE, 0xFF, 0xFF, 0xFF),
    VNTRL_STORED(NeighbourProblems, 0xFFFF, 33033, 0xFF, 0xFF),
    VNTRL_STORED(FateLockCost, 0xFFFFFFF0u, 33063, 0xF0, 0xFF, 0xFF, 0xFF),
};
#undef VNTRL_STORED

std::vector<uint8_t> Stored(RealmRecord& r) {
    std::vector<uint8_t> bytes;
    SaveWriter writer{ByteSink{bytes}};
    VisitRealm(writer, r);
    return bytes;
}

TEST(RealmBlock, EachFieldAtItsPlaceInItsWidthAndSign) {
    RealmRecord written{};
    for (const StoredField& f : Fields) f.set(written);
    const std::vector<uint8_t> bytes = Stored(written);
    ASSERT_EQ(bytes.size(), 33067u);
    size_t set = 0;
    for (const StoredField& f : Fields) {
        ASSERT_LE(f.offset + f.bytes.size(), bytes.size()) << f.field;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + f.offset, bytes.begin() + f.offset + f.bytes.size()), f.bytes)
            << f.field;
        for (uint8_t b : f.bytes) set += b != 0;
    }
    // Nothing else was written but zeros.
    size_t nonZero = 0;
    for (uint8_t b : bytes) nonZero += b != 0;
    EXPECT_EQ(nonZero, set);

    // Read back, every field has its value and sign again: the high word of
    // the dome souls reads -2, an unsigned 16-bit 0xFFFE reads 65534.
    RealmRecord read{};
    SaveReader reader{ByteCursor(bytes.data(), bytes.size()), 7300};
    VisitRealm(reader, read);
    ASSERT_TRUE(reader.Ok());
    EXPECT_EQ(reader.in.left(), 0u);
    for (const StoredField& f : Fields) EXPECT_EQ(f.get(read), f.value) << f.field;
}

}  // namespace
