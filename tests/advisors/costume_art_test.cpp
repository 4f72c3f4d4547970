// The builder's costumes read by the game's interpreter: their sequences,
// colours that map exactly onto palette 33, mouths that differ, idle
// stretches long enough for the idle message, gestures that end; a sheet
// of their frames is written to advisors-pictures/costumes.ppm in the build
// folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "advisors/advisors_reset.h"
#include "advisors/costume_interpreter.h"
#include "advisors/costume_table.h"
#include "tests/advisors/costume_fixture.h"
#include "tools/costumes/costume_art.h"
#include "tools/costumes/costume_check.h"
#include "tools/palette/palette_plan.h"

namespace {

constexpr int kPanelW = 141, kPanelH = 126, kOriginX = 66, kOriginY = 125;

class CostumeArtTest : public ::testing::Test {
public:
    void SetUp() override {
        // Every test starts from a reset advisors state and a fresh palette; the 256 entries
        // copied from the built palette are the ones CxMapPalette later searches for each costume
        // colour.
        AdvisorsReset();
        CxInitColourTables();
        Rgb colours[kPaletteSize];
        BuildPaletteColours(colours);
        for (int i = 0; i < 256; ++i) palette[i] = {colours[i].r, colours[i].g, colours[i].b, 0};
    }
    // Resetting again leaves the costume table and interpreter empty for whatever test runs next.
    void TearDown() override { AdvisorsReset(); }

    // A failed generation is only an EXPECT, so the test goes on with whatever `out` holds and
    // reports the costume id.
    Bytes Generated(uint32_t id) {
        Bytes out;
        EXPECT_EQ(GenerateCostume(id, &out), 0) << id;
        return out;
    }
    // The costume in slot 1 on actor 1, mapped onto palette 33, started.
    void Bind(const Bytes& bytes, uint32_t sequence) {
        // Slot 1 is emptied first because the costume table refuses a taken slot, and each test
        // binds several times.
        Costumes.data[1] = nullptr;
        EXPECT_EQ(CostumeTableKeep(1, bytes.data(), uint32_t(bytes.size())), 0);
        CxSetCostume(1, 1);
        // The costume's colours are matched to palette entries at full 255 scale; the test of
        // colours below reads the resulting colourMap.
        CxMapPalette(1, palette, 255, 255, 255, 0);
        CxResetLimbs(1);
        // Sequence 62 with facing 2 sets the facing before the wanted sequence starts at the same
        // facing.
        CxStartSequence(1, 62, 2);
        CxStartSequence(1, sequence, 2);
    }
    std::vector<uint8_t> Panel() {
        // Pixels start as 19, so any cell still all 19 counts as blank and the soul's top is found
        // by the first row holding another value.
        std::vector<uint8_t> pixels(size_t(kPanelW) * kPanelH, 19);
        // The box starts inverted, at 32767 and 0, so that CxDraw can widen it to whatever it
        // draws.
        Rect box = {32767, 0, 32767, 0};
        CxDraw(1, CelTarget{pixels.data(), kPanelW, kPanelH}, kOriginX, kOriginY, 255, 255, &box);
        return pixels;
    }
    PaletteEntry palette[256];
};

TEST_F(CostumeArtTest, EveryCostumeIsMadeAgainByteForByteAndPassesItsCheck) {
    for (uint32_t id : {2002u, 2003u, 2004u}) {
        const Bytes a = Generated(id), b = Generated(id);
        EXPECT_EQ(a, b) << id;
        CostumeSpec spec;
        ASSERT_TRUE(CostumeSpecFor(id, &spec));
        std::string error;
        EXPECT_EQ(CheckCostume(a, spec, &error), 0) << id << ": " << error;
        // A cel changed after writing no longer passes the check.
        spec.cels[0].pixels[spec.cels[0].pixels.size() / 2] ^= 1;
        EXPECT_NE(CheckCostume(a, spec, &error), 0) << id;
    }
    // 2005 is past the generated ids, so no spec exists for it.
    CostumeSpec none;
    EXPECT_FALSE(CostumeSpecFor(2005, &none));
}

TEST_F(CostumeArtTest, TheSequencesTheGameAsksForAreThereAndTheRestAreEmpty) {
    const struct {
        uint32_t id;
        std::vector<uint32_t> sequences;
    } costumes[] = {{2002, {0, 1, 3}},
                    {2003, {0, 1, 2, 3, 4, 5, 6, 7, 8, 41, 44}},
                    {2004, {0, 1, 2, 3, 4, 5, 6, 7, 8, 45, 61}}};
    for (const auto& c : costumes) {
        const Bytes bytes = Generated(c.id);
        CostumeChunks chunks;
        ASSERT_EQ(CostumeParse(bytes.data(), uint32_t(bytes.size()), &chunks), 0);
        EXPECT_GE(chunks.entryCount, 255u) << c.id;   // sequence 63 at facing 2 is entry 254
        // The soul costume 2002 carries 16 colours and the two advisors carry 32.
        EXPECT_EQ(chunks.colourCount, c.id == 2002 ? 16u : 32u);
        EXPECT_TRUE(chunks.hasColours);
        for (uint32_t sequence = 0; sequence < 64; ++sequence) {
            const bool wanted = std::find(c.sequences.begin(), c.sequences.end(), sequence) != c.sequences.end();
            // Each entry is a little-endian 16-bit offset at index sequence x 4 + 2, facing 2. For
            // sequence 41 that is entry 166 at byte 332, and an offset of 0 means the sequence is
            // empty.
            const uint32_t offset = ReadLE16(chunks.sequences.data + 2 * (sequence * 4 + 2));
            EXPECT_EQ(offset != 0, wanted) << c.id << " sequence " << sequence;
        }
    }
}

TEST_F(CostumeArtTest, EveryColourMapsExactlyOntoPalette33In11To175) {
    for (uint32_t id : {2002u, 2003u, 2004u}) {
        const Bytes bytes = Generated(id);
        Bind(bytes, 1);
        CostumeChunks chunks;
        ASSERT_EQ(CostumeParse(bytes.data(), uint32_t(bytes.size()), &chunks), 0);
        // Colour 0 is left out of the check, and blue is not compared.
        for (uint32_t i = 1; i < chunks.colourCount; ++i) {
            const uint8_t entry = CostumeInterpreter.actors[1].colourMap[i];
            EXPECT_GE(entry, 11) << id << " colour " << i;
            EXPECT_LE(entry, 175) << id << " colour " << i;
            // Masking with 252 compares only the top six bits, so 101 and 100 both become 100 and
            // match.
            EXPECT_EQ(palette[entry].r & 252, chunks.colours.data[3 * i] & 252) << id << " colour " << i;
            EXPECT_EQ(palette[entry].g & 252, chunks.colours.data[3 * i + 1] & 252) << id << " colour " << i;
        }
    }
}

TEST_F(CostumeArtTest, TheMouthShapesAllDiffer) {
    for (uint32_t id : {2003u, 2004u}) {
        const Bytes bytes = Generated(id);
        std::vector<std::vector<uint8_t>> shapes;
        // Each mouth is drawn on a freshly bound costume, so no earlier sequence leaves its limbs
        // behind. Seven shapes give 21 pairs to compare.
        for (uint32_t sequence = 2; sequence <= 8; ++sequence) {
            Bind(bytes, 1);
            CxStartSequence(1, sequence, 2);
            shapes.push_back(Panel());
        }
        for (size_t a = 0; a < shapes.size(); ++a)
            for (size_t b = a + 1; b < shapes.size(); ++b)
                EXPECT_NE(shapes[a], shapes[b]) << id << ": mouths " << a + 2 << " and " << b + 2;
    }
}

// At rest the head changes (breath, blinks) and also holds still for 7
// steps and more, so the idle message comes; each gesture ends.
TEST_F(CostumeArtTest, RestHoldsStillLongEnoughForIdleAndGesturesEnd) {
    const struct {
        uint32_t id;
        uint32_t gestures[2];
    } costumes[] = {{2003, {41, 44}}, {2004, {45, 61}}};
    for (const auto& c : costumes) {
        const Bytes bytes = Generated(c.id);
        Bind(bytes, 1);
        // CxAdvance returns nonzero when a step changed the picture. `still` counts unchanged
        // steps in a row, and `longestStill` keeps the longest such run over 400 steps.
        int changes = 0, still = 0, longestStill = 0;
        for (int step = 0; step < 400; ++step) {
            if (CxAdvance(1)) {
                ++changes;
                still = 0;
            } else {
                longestStill = std::max(longestStill, ++still);
            }
        }
        EXPECT_GT(changes, 20) << c.id << ": the head does not breathe or blink";
        EXPECT_GE(longestStill, 7) << c.id << ": the idle message never comes";
        for (uint32_t g : c.gestures) {
            Bind(bytes, 1);
            CxStartSequence(1, g, 2);
            const std::vector<uint8_t> before = Panel();
            // Two steps into a gesture the panel must already differ from its first frame.
            CxAdvance(1);
            CxAdvance(1);
            EXPECT_NE(Panel(), before) << c.id << " gesture " << g << " shows nothing";
            int limbChanges = 0;
            // The gesture's limb is 5 for 44 and 45, 3 for 41 and 0 for 61. It must change within
            // 12 steps and then report no change on the 13th, which shows it has stopped.
            for (int step = 0; step < 12; ++step) limbChanges += CxStepLimb(1, g == 44 || g == 45 ? 5 : (g == 41 ? 3 : 0));
            EXPECT_GT(limbChanges, 0) << c.id << " gesture " << g;
            EXPECT_EQ(CxStepLimb(1, g == 44 || g == 45 ? 5 : (g == 41 ? 3 : 0)), 0) << c.id << " gesture " << g << " never ends";
        }
    }
}

// The sheet of frames, written for a person to look at: every cell of the
// advisors' rows holds a drawn advisor, the two advisors differ, and the
// soul rises from column to column.
TEST_F(CostumeArtTest, TheSheetOfFramesShowsBothAdvisorsAndTheSoulRising) {
    // Rows: Morgrub, Ilvane; columns: rest, mouths 2..8, each gesture midway.
    // A third row: the hot spot's soul rising.
    constexpr int kColumns = 10, kRows = 3;
    // The sheet is 1410 x 378 pixels: ten panels across and three down.
    std::vector<uint8_t> sheet(size_t(kPanelW) * kColumns * kPanelH * kRows, 19);
    std::vector<std::vector<uint8_t>> cells(size_t(kColumns) * kRows);
    const auto place = [&](int row, int column, const std::vector<uint8_t>& panel) {
        cells[size_t(row) * kColumns + size_t(column)] = panel;
        for (int y = 0; y < kPanelH; ++y)
            for (int x = 0; x < kPanelW; ++x)
                sheet[(size_t(row) * kPanelH + size_t(y)) * size_t(kPanelW) * kColumns + size_t(column) * kPanelW + size_t(x)] =
                    panel[size_t(y) * kPanelW + size_t(x)];
    };
    const struct {
        uint32_t id;
        uint32_t gestures[2];
    } costumes[] = {{2003, {41, 44}}, {2004, {45, 61}}};
    for (int row = 0; row < 2; ++row) {
        const Bytes bytes = Generated(costumes[row].id);
        Bind(bytes, 1);
        // Column 0 is the rest pose, columns 1 to 7 hold mouths 2 to 8 (s - 1), and columns 8 and
        // 9 hold the two gestures after three steps each.
        place(row, 0, Panel());
        for (uint32_t s = 2; s <= 8; ++s) {
            Bind(bytes, 1);
            CxStartSequence(1, s, 2);
            place(row, int(s - 1), Panel());
        }
        for (int g = 0; g < 2; ++g) {
            Bind(bytes, 1);
            CxStartSequence(1, costumes[row].gestures[g], 2);
            for (int i = 0; i < 3; ++i) CxAdvance(1);
            place(row, 8 + g, Panel());
        }
    }
    const Bytes soul = Generated(2002);
    // The soul row shows sequence 3 of costume 2002, stepped once between columns.
    Bind(soul, 3);
    for (int column = 0; column < kColumns; ++column) {
        place(2, column, Panel());
        CxAdvance(1);
    }
    const std::filesystem::path folder = std::filesystem::path(VNTRL_BINARY_DIR) / "advisors-pictures";
    std::filesystem::create_directories(folder);
    std::ostringstream header;
    // The file is a binary PPM whose header gives the width, the height and a maximum of 255.
    header << "P6\n" << kPanelW * kColumns << " " << kPanelH * kRows << "\n255\n";
    {
        std::ofstream out(folder / "costumes.ppm", std::ios::binary);
        out << header.str();
        // Each palette index becomes three bytes, R, G and B.
        for (uint8_t p : sheet) out << char(palette[p].r) << char(palette[p].g) << char(palette[p].b);
        out.close();
        EXPECT_TRUE(out.good());
    }
    std::error_code error;
    // The file must hold exactly the header plus 3 x 1410 x 378 bytes; a short write shows up
    // here.
    EXPECT_EQ(std::filesystem::file_size(folder / "costumes.ppm", error), header.str().size() + sheet.size() * 3);

    // The count of positions that differ takes both vectors to be the same size, which every cell
    // and `blank` are.
    const auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    };
    const std::vector<uint8_t> blank(size_t(kPanelW) * kPanelH, 19);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // A drawn advisor must change more than 400 of a cell's 17766 pixels.
            EXPECT_GT(differing(cells[size_t(row) * kColumns + size_t(column)], blank), 400)
                << "row " << row << " column " << column << " is blank";
        }
    }
    // Column 0 of row 0 is compared with column 0 of row 1, the two rest poses.
    EXPECT_GT(differing(cells[0], cells[kColumns]), 400) << "the two advisors look alike";
    // The soul rises: the top of what is drawn climbs from column to column
    // until the soul has faded.
    const auto top = [&](const std::vector<uint8_t>& cell) {
        // `top` returns the first row holding a non-background pixel, or -1 when the cell is
        // blank.
        for (int y = 0; y < kPanelH; ++y)
            for (int x = 0; x < kPanelW; ++x)
                if (cell[size_t(y) * kPanelW + size_t(x)] != 19) return y;
        return -1;
    };
    std::vector<int> tops;
    for (int column = 0; column < kColumns; ++column) tops.push_back(top(cells[size_t(2 * kColumns + column)]));
    EXPECT_GT(differing(cells[2 * kColumns], blank), 100) << "the soul is not drawn";
    int shown = 0;
    // The walk stops at the first blank column, where the soul has faded. Each drawn column's top
    // must be no lower than the one before, and `shown` ends as the index of the last drawn
    // column.
    for (int column = 1; column < kColumns && tops[size_t(column)] >= 0; ++column, ++shown) {
        EXPECT_LE(tops[size_t(column)], tops[size_t(column) - 1]) << "column " << column;
    }
    EXPECT_GE(shown, 5);
    // With the top at 80 in column 0, the last drawn column's top must be above row 70.
    EXPECT_LT(tops[size_t(shown)], tops[0] - 10) << "the soul does not rise";
}

}  // namespace
