// Corrupt costumes: a costume that does not parse is refused whole when it
// is loaded; each index or length fault a parsed costume can hold either
// stops the limb or draws nothing, and never reads or writes outside
// (the sanitizer build runs this table). The target is exactly pitch x
// height bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "advisors/advisors_reset.h"
#include "advisors/costume_interpreter.h"
#include "advisors/costume_table.h"
#include "tests/advisors/costume_fixture.h"

namespace {

using fixture::Installed;

// A costume of two limbs on entry 6: limb 0 a command stream made by the
// case between two cels and a jump back, limb 1 a loop over cel 1.
CostumeSpec Base(const std::function<void(StreamBuilder&)>& limb0) {
    CostumeSpec s = fixture::Minimal();
    s.entryCount = 256;
    s.cels = {fixture::Solid(3, 3, 2), fixture::Solid(2, 2, 1)};
    s.streams.clear();
    StreamBuilder b{&s.streams};
    b.Cel(1);
    const uint16_t start = b.Here();
    b.Cel(0);
    limb0(b);
    b.Cel(0);
    b.JumpTo(start);
    s.entries = {{{6}, {{0, 6, start, 0}, {1, 2, 0, 0}}}};
    s.jumps = {1};
    return s;
}

// The offset of a chunk's header in the costume's bytes.
size_t ChunkAt(const Bytes& costume, const char* tag) {
    for (size_t at = 8; at + 8 <= costume.size();) {
        if (std::memcmp(costume.data() + at, tag, 4) == 0) return at;
        at += ReadBE32(costume.data() + at + 4);
    }
    ADD_FAILURE() << tag << " not found";
    return 0;
}

void PutBE(Bytes* b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) (*b)[at + i] = uint8_t(v >> (24 - 8 * i));
}

struct Case {
    const char* fault;
    std::function<void(StreamBuilder&)> limb0;          // the first limb's stream after its start cel
    std::function<void(Bytes*)> corrupt;                // a change to the written bytes
    enum { Nothing, LimbStops, Safe } outcome;          // Safe: the sound parts draw on
};
constexpr auto Nothing = Case::Nothing;
constexpr auto LimbStops = Case::LimbStops;
constexpr auto Safe = Case::Safe;

const Case kCases[] = {
    {"var[b] with b >= 16", [](StreamBuilder& b) { b.SetVar(16, 1); }, nullptr, LimbStops},
    {"0xC040 on b >= 16", [](StreamBuilder& b) { b.AddVar(200, 1); }, nullptr, LimbStops},
    {"0xC085's actor number", [](StreamBuilder& b) {
         b.SetVar(2, 9);
         b.Command(0xC085);
         b.Byte(2);
         b.Byte(3);
         b.Word(1);
     }, nullptr, LimbStops},
    {"0xC085's variable", [](StreamBuilder& b) {
         b.Command(0xC085);
         b.Byte(2);
         b.Byte(17);
         b.Word(1);
     }, nullptr, LimbStops},
    {"the CXFO index", [](StreamBuilder& b) {
         b.SetVar(2, 5);
         b.Command(0xC088);
         b.Byte(2);
     }, nullptr, LimbStops},
    {"a cel beyond CXOF", [](StreamBuilder& b) { b.Cel(50); }, nullptr, Safe},
    {"a jump past CXSQ", [](StreamBuilder& b) { b.JumpTo(999); }, nullptr, LimbStops},
    {"0xC031 past CXSQ", [](StreamBuilder& b) {
         b.SetVar(1, 1);
         b.Command(0xC031);
         b.Word(999);
         b.Byte(1);
     }, nullptr, LimbStops},
    {"0xC07x past CXSQ", [](StreamBuilder& b) { b.JumpIf(0xC070, 999, 0, 0); }, nullptr, LimbStops},
    {"a 0xC020 count past the stream", [](StreamBuilder& b) {
         b.Command(0xC020);
         b.Byte(40);
         b.Word(0);
         b.Word(0);
         b.Cel(0);
     }, nullptr, LimbStops},
    {"a command cut by the stream's end", [](StreamBuilder& b) { b.Command(0xC089); }, [](Bytes* c) {
         // The limb's last cel and 0xC089's operands go: CXSQ ends in the command.
         const size_t sq = ChunkAt(*c, "CXSQ");
         const uint32_t length = ReadBE32(c->data() + sq + 4);
         PutBE(c, sq + 4, length - 1);
         c->erase(c->begin() + long(sq + length - 1));
         PutBE(c, 4, uint32_t(c->size()));
     }, LimbStops},
    {"a CXCH offset past the table", nullptr, [](Bytes* c) {
         const size_t ch = ChunkAt(*c, "CXCH");
         (*c)[ch + 8 + 12] = 0xF0;
         (*c)[ch + 8 + 13] = 0xFF;
     }, Nothing},
    {"limb records past the table", nullptr, [](Bytes* c) {
         const size_t ch = ChunkAt(*c, "CXCH");
         // Entry 6's mask is the table's last word, with every limb set.
         const uint32_t size = ReadBE32(c->data() + ch + 4) - 8;
         (*c)[ch + 8 + size - 2] = 0xFF;
         (*c)[ch + 8 + size - 1] = 0xFF;
         (*c)[ch + 8 + 12] = uint8_t(size - 2);
         (*c)[ch + 8 + 13] = uint8_t((size - 2) >> 8);
     }, Nothing},
    {"a limb's start past CXSQ", nullptr, [](Bytes* c) {
         const size_t ch = ChunkAt(*c, "CXCH");
         const uint32_t offset = ReadLE16(c->data() + ch + 8 + 12);
         (*c)[ch + 8 + offset + 2 + 1] = 0xFF;   // limb 0's start
         (*c)[ch + 8 + offset + 2 + 6] = 0xFF;   // limb 1's start
     }, Nothing},
    {"a chunk length past the container", nullptr, [](Bytes* c) { PutBE(c, ChunkAt(*c, "CXSQ") + 4, 0x7FFFFFF0); }, Nothing},
    {"a chunk shorter than its header", nullptr, [](Bytes* c) { PutBE(c, ChunkAt(*c, "CXCH") + 4, 3); }, Nothing},
    {"a container shorter than its header", nullptr, [](Bytes* c) { PutBE(c, 4, 4); }, Nothing},
    {"a CXPL of 300 entries", nullptr, [](Bytes* c) {
         const size_t pl = ChunkAt(*c, "CXPL");
         c->insert(c->begin() + long(pl + 8 + 16), 284, uint8_t(7));
         PutBE(c, pl + 4, 8 + 300);
         PutBE(c, 4, uint32_t(c->size()));
     }, Nothing},
    {"CXOF offsets past CXCD", nullptr, [](Bytes* c) {
         const size_t of = ChunkAt(*c, "CXOF");
         for (int cel = 0; cel < 2; ++cel) PutBE(c, of + 8 + 6 * size_t(cel), 0x00FFFF00);
     }, Nothing},
    {"CXCI records past CXCI", nullptr, [](Bytes* c) {
         const size_t of = ChunkAt(*c, "CXOF");
         for (int cel = 0; cel < 2; ++cel) (*c)[of + 8 + 6 * size_t(cel) + 4] = 20;
     }, Nothing},
    {"a codec other than 1", nullptr, [](Bytes* c) { (*c)[ChunkAt(*c, "CXHD") + 8 + 8] = 5; }, Nothing},
    {"runs past CXCD", nullptr, [](Bytes* c) {
         // Cel 1's runs are cut: its run byte asks for a length byte that is not there.
         const size_t cd = ChunkAt(*c, "CXCD");
         const uint32_t length = ReadBE32(c->data() + cd + 4);
         (*c)[cd + length - 1] = 0x10;
     }, Safe},
};

class CostumeFaultsTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { AdvisorsReset(); }
    void TearDown() override { AdvisorsReset(); }
};

TEST_P(CostumeFaultsTest, AFaultStopsTheLimbOrDrawsNothing) {
    const Case& k = GetParam();
    Bytes bytes = fixture::Write(Base(k.limb0 ? k.limb0 : [](StreamBuilder&) {}));
    if (k.corrupt) k.corrupt(&bytes);
    // The costume alone in a block of its own size.
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    Installed costume(Bytes(exact.begin(), exact.end()));
    PaletteEntry palette[256] = {};
    CxMapPalette(1, palette, 255, 255, 255, 0);
    int drawn = 0;
    for (uint32_t sequence = 0; sequence < 64; ++sequence) {
        CxStartSequence(1, sequence == 1 ? 0 : sequence, 2);
        CxStartSequence(1, 1, 2);
        for (int step = 0; step < 12; ++step) {
            CxAdvance(1);
            std::vector<uint8_t> target(16 * 8, 0);
            Rect box = {32767, 0, 32767, 0};
            CxDraw(1, CelTarget{target.data(), 16, 8}, 4, 2, 255, 255, &box);
            for (uint8_t p : target) drawn += p != 0;
        }
    }
    if (k.outcome == Nothing) {
        EXPECT_EQ(drawn, 0) << k.fault;
    } else {
        if (k.outcome == LimbStops) {
            EXPECT_EQ(CostumeInterpreter.actors[1].limbs.types[0], 0) << k.fault << ": limb 0 did not stop";
        }
        EXPECT_GT(drawn, 0) << k.fault << ": the sound limb stopped drawing too";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CostumeFaultsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

TEST(CostumeFaultsTest, TheBaseCostumeIsSound) {
    AdvisorsReset();
    Installed costume(fixture::Write(Base([](StreamBuilder&) {})));
    CxStartSequence(1, 1, 2);
    for (int i = 0; i < 5; ++i) CxAdvance(1);
    EXPECT_EQ(CostumeInterpreter.actors[1].limbs.types[0], 6);
    EXPECT_EQ(CostumeInterpreter.actors[1].limbs.types[1], 2);
    AdvisorsReset();
}

TEST(CostumeFaultsTest, AnRgbsShorterThanThePaletteMapsNothing) {
    AdvisorsReset();
    CostumeSpec spec = Base([](StreamBuilder&) {});
    Bytes bytes = fixture::Write(spec);
    const size_t rgbs = ChunkAt(bytes, "RGBS");
    PutBE(&bytes, rgbs + 4, 8 + 45);   // 15 colours for 16 entries
    bytes.erase(bytes.begin() + long(rgbs + 8 + 45), bytes.begin() + long(rgbs + 8 + 48));
    PutBE(&bytes, 4, uint32_t(bytes.size()));
    Installed costume(bytes);
    PaletteEntry palette[256] = {};
    CxMapPalette(1, palette, 255, 255, 255, 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(CostumeInterpreter.actors[1].colourMap[i], 255) << i;
    AdvisorsReset();
}

// The costume table keeps a costume only when it parses: otherwise (and for
// a slot that is 0, out of range or taken) it refuses, and the slot stays as
// it was.
TEST(CostumeFaultsTest, ACostumeThatDoesNotParseIsRefusedWholeAtLoad) {
    AdvisorsReset();
    const Bytes good = fixture::Write(Base([](StreamBuilder&) {}));
    Bytes noHeader = good;
    std::memcpy(noHeader.data() + ChunkAt(noHeader, "CXHD"), "CXHX", 4);
    Bytes shortHeader = good;
    PutBE(&shortHeader, ChunkAt(shortHeader, "CXHD") + 4, 8 + 9);   // 9 bytes of the 10
    Bytes shortContainer = good;
    PutBE(&shortContainer, 4, 7);                                     // shorter than its own header
    const Bytes cut(good.begin(), good.begin() + 7);
    const struct {
        const char* fault;
        const Bytes* bytes;
        uint32_t slot;
    } cases[] = {
        {"no CXHD", &noHeader, 1},
        {"a CXHD of 9 bytes", &shortHeader, 1},
        {"a container of 7 bytes", &shortContainer, 1},
        {"7 bytes", &cut, 1},
        {"slot 0", &good, 0},
        {"slot 32", &good, CostumeSlotCount},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CostumeTableKeep(c.slot, c.bytes->data(), uint32_t(c.bytes->size())), -1) << c.fault;
        for (uint32_t slot = 0; slot < CostumeSlotCount; ++slot) {
            EXPECT_EQ(Costumes.data[slot], nullptr) << c.fault << " kept in slot " << slot;
            EXPECT_EQ(CostumeTableChunks(slot), nullptr) << c.fault;
        }
    }
    ASSERT_EQ(CostumeTableKeep(1, good.data(), uint32_t(good.size())), 0);
    const Bytes other = fixture::Write(fixture::Minimal());
    EXPECT_EQ(CostumeTableKeep(1, other.data(), uint32_t(other.size())), -1) << "a taken slot";
    EXPECT_EQ(Costumes.data[1], good.data());
    CostumeChunks parsed;
    ASSERT_EQ(CostumeParse(good.data(), uint32_t(good.size()), &parsed), 0);
    ASSERT_NE(CostumeTableChunks(1), nullptr);
    EXPECT_EQ(CostumeTableChunks(1)->streams.data, parsed.streams.data);
    EXPECT_EQ(CostumeTableChunks(1)->entryCount, parsed.entryCount);
    AdvisorsReset();
}

// The chunk table is made once at load: the frame steps and draws read it,
// not the chunk headers, so a header spoiled afterwards changes nothing.
TEST(CostumeFaultsTest, TheChunkTableIsMadeOnceWhenTheCostumeIsKept) {
    AdvisorsReset();
    Installed costume(fixture::Write(Base([](StreamBuilder&) {})));
    ASSERT_TRUE(costume.kept);
    PaletteEntry palette[256] = {};
    CxMapPalette(1, palette, 255, 255, 255, 0);
    CxStartSequence(1, 1, 2);
    std::memset(costume.bytes.data(), 0, 8);                                  // the container's tag and length
    int changed = 0;
    for (int i = 0; i < 5; ++i) changed |= CxAdvance(1);
    EXPECT_NE(changed, 0) << "the limbs still step";
    std::vector<uint8_t> target(16 * 8, 0);
    Rect box = {32767, 0, 32767, 0};
    CxDraw(1, CelTarget{target.data(), 16, 8}, 4, 2, 255, 255, &box);
    int drawn = 0;
    for (uint8_t p : target) drawn += p != 0;
    EXPECT_GT(drawn, 0);
    AdvisorsReset();
}

}  // namespace
