// The land mask: texel addressing, lines and the flood fill, the neighbour
// codes of sectors, and the outlines of coastal cells against cells drawn
// here by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sim/numbers/random.h"
#include "sim/planet/land_mask.h"
#include "tests/sim/planet/planet_fixture.h"

namespace {

// The fixture clears the land mask before each test. mask points at PlanetLandMask, so the helpers
// and the tests read and write the same bytes.
struct LandMask : PlanetTest {
    void SetUp() override {
        PlanetTest::SetUp();
        PlanetMaskClear();
    }
    uint8_t* mask = PlanetLandMask;
};

// Counts the set texels by testing every texel of the 640 x 320 picture one by one.
int SetTexels() {
    int n = 0;
    for (int v = 0; v < MaskHeight; ++v) {
        for (int u = 0; u < MaskWidth; ++u) n += MaskTestPixel(PlanetLandMask, u, v, MaskWidth);
    }
    return n;
}

// The 10 x 10 cell of sector (x, y), row by row, '#' for a set texel.
std::vector<std::string> Cell(int x, int y) {
    // Reads sector (x, y)'s cell straight from the mask, starting at texel (10x, 10y).
    std::vector<std::string> rows;
    for (int j = 0; j < MaskCellSide; ++j) {
        std::string row;
        for (int i = 0; i < MaskCellSide; ++i) row += MaskTestPixel(PlanetLandMask, x * 10 + i, y * 10 + j, MaskWidth) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST_F(LandMask, TexelsRunLeftToRightFromEachBytesTopBit) {
    // Each row is 80 bytes (640 texels / 8), and texel u is bit 7 - u % 8 of byte u / 8. So (7, 0)
    // is 0x01 in byte 0, and (639, 319) is byte 319 x 80 + 79 = 25599.
    MaskSetPixel(mask, 8, 0, MaskWidth);
    EXPECT_EQ(mask[1], 0x80) << "texel (8, 0) is bit 7 of byte 1";
    MaskSetPixel(mask, 0, 1, MaskWidth);
    EXPECT_EQ(mask[80], 0x80) << "texel (0, 1) is bit 7 of byte 80";
    MaskSetPixel(mask, 7, 0, MaskWidth);
    EXPECT_EQ(mask[0], 0x01);
    MaskSetPixel(mask, 639, 319, MaskWidth);
    EXPECT_EQ(mask[25599], 0x01);
    // A u of 640 or -1, or a v of 320, falls outside the picture and writes nothing. Byte 25600 is
    // the first byte past the mask.
    MaskSetPixel(mask, 640, 0, MaskWidth);
    MaskSetPixel(mask, 0, 320, MaskWidth);
    MaskSetPixel(mask, -1, 3, MaskWidth);
    EXPECT_EQ(mask[25600], 0) << "nothing lands past the picture";
    EXPECT_EQ(SetTexels(), 4);
    EXPECT_EQ(MaskTestPixel(mask, 8, 0, MaskWidth), 1);
    EXPECT_EQ(MaskTestPixel(mask, 9, 0, MaskWidth), 0);
    // A 10 x 3 rectangle from (100, 50) covers u 100..109 and v 50..52, which adds 30 texels to
    // the 4 already set.
    MaskFillRect(mask, 100, 50, 10, 3, MaskWidth);
    EXPECT_EQ(SetTexels(), 34);
    EXPECT_EQ(MaskTestPixel(mask, 109, 52, MaskWidth), 1);
    EXPECT_EQ(MaskTestPixel(mask, 110, 52, MaskWidth), 0);
}

TEST_F(LandMask, APointLineIsOneTexelRoughOrNot) {
    // A line of zero length draws the same single texel whether it is rough or not.
    MaskDrawLine(mask, 20, 30, 20, 30, 0, MaskWidth);
    EXPECT_EQ(SetTexels(), 1);
    PlanetMaskClear();
    MaskDrawLine(mask, 20, 30, 20, 30, 1, MaskWidth);
    EXPECT_EQ(SetTexels(), 1);
    EXPECT_EQ(MaskTestPixel(mask, 20, 30, MaskWidth), 1);
}

TEST_F(LandMask, ARoughLineWandersByOneTexelAtMost) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        PlanetMaskClear();
        RandomSetSeed(seed);
        // A rough horizontal line over 31 columns must set exactly one texel in each column. That
        // texel stays within a row of 50 and moves at most one row between neighbouring columns.
        MaskDrawLine(mask, 10, 50, 40, 50, 1, MaskWidth);
        int last = -1;
        for (int u = 10; u <= 40; ++u) {
            int row = -1, count = 0;
            for (int v = 47; v <= 53; ++v) {
                if (MaskTestPixel(mask, u, v, MaskWidth)) row = v, ++count;
            }
            ASSERT_EQ(count, 1) << "seed " << seed << " column " << u;
            EXPECT_GE(row, 49);
            EXPECT_LE(row, 51);
            if (last >= 0) {
                EXPECT_LE(std::abs(row - last), 1);
            }
            last = row;
        }
        EXPECT_EQ(MaskTestPixel(mask, 10, 50, MaskWidth), 1) << "it starts on its first point";
        EXPECT_EQ(SetTexels(), 31);
    }
    // A diagonal rough line is two texels thick.
    PlanetMaskClear();
    // The one-row steps of a rough diagonal join only at corners, so ten columns need at least 19
    // texels.
    MaskDrawLine(mask, 0, 0, 9, 9, 1, MaskWidth);
    EXPECT_GE(SetTexels(), 19);
}

TEST_F(LandMask, TheFloodFillsTheClearRegionAndStopsAtLines) {
    // This is the outline of a 21 x 11 rectangle. The top and bottom rows hold 21 texels each, and
    // the sides add 9 each between them.
    MaskDrawLine(mask, 100, 100, 120, 100, 0, MaskWidth);
    MaskDrawLine(mask, 120, 100, 120, 110, 0, MaskWidth);
    MaskDrawLine(mask, 120, 110, 100, 110, 0, MaskWidth);
    MaskDrawLine(mask, 100, 110, 100, 100, 0, MaskWidth);
    const int outline = SetTexels();
    EXPECT_EQ(outline, 21 * 2 + 9 * 2);
    // The fill sets the 19 x 9 inside, which brings the total to the full 21 x 11.
    MaskFloodFill(mask, 110, 105, MaskWidth);
    EXPECT_EQ(SetTexels(), 21 * 11);
    MaskFloodFill(mask, 110, 105, MaskWidth);
    EXPECT_EQ(SetTexels(), 21 * 11) << "a set seed fills nothing";
    MaskFloodFill(mask, -5, 105, MaskWidth);
    EXPECT_EQ(SetTexels(), 21 * 11) << "a seed off the picture fills nothing";
    // The whole open picture in one fill, without running out of stack.
    MaskFloodFill(mask, 0, 0, MaskWidth);
    EXPECT_EQ(SetTexels(), MaskWidth * MaskHeight);
    EXPECT_EQ(mask[25600], 0);
}

// The outlines of codes 500 and 473 are triangles: the same rough and
// smooth lines, the same fill.
void ShapeFor(int code);

// The sector drawing for codes 500 and 473 is compared texel by texel with MaskFillTriangle on the
// cell's corners. Both are reseeded with 6, so any rough line draws the same way in each.
TEST_F(LandMask, ATriangleIsFilledFromBesideItsThirdCorner) {
    struct Case {
        int code;
        MaskPoint a, b, c;
    } cases[] = {{500, {109, 100}, {100, 109}, {109, 109}}, {473, {100, 100}, {109, 109}, {100, 109}}};
    for (const Case& t : cases) {
        ShapeFor(t.code);
        PlanetMaskClear();
        RandomSetSeed(6);
        PlanetMaskDrawSector(mask, 10, 10, MaskWidth);
        const std::vector<std::string> outline = Cell(10, 10);
        const int texels = SetTexels();
        PlanetMaskClear();
        RandomSetSeed(6);
        MaskFillTriangle(mask, t.a, t.b, t.c, MaskWidth);
        EXPECT_EQ(Cell(10, 10), outline) << t.code;
        EXPECT_EQ(SetTexels(), texels) << t.code;
        // The triangle fills about half of the 100-texel cell, so its count must lie between 45
        // and 75.
        EXPECT_GT(texels, 45) << t.code;
        EXPECT_LT(texels, 75) << t.code;
    }
}

// ---------------------------------------------------------------- neighbour codes

struct CodeCase {
    const char* name;
    int x, y;
    uint8_t self;
    // The listed positions take the sector's own terrain, and every other sector stays ocean from
    // FillPlanet.
    std::vector<std::pair<int, int>> same;   // neighbours of its terrain; the rest ocean
    int code;
};

TEST_F(LandMask, NeighbourCodesNameTheNeighboursThatMatch) {
    // Each neighbour has bit (dy + 1) x 3 + (dx + 1). So the sector itself is 16, the one above is
    // 2, (dx -1, dy 0) is 8, and the one below and right is 256. On row 0 the missing row above
    // counts as matching, which gives bits 1, 2 and 4.
    const CodeCase cases[] = {
        {"land below nothing but land above", 10, 10, TerrainLand, {{10, 9}}, 18},
        {"alone", 10, 10, TerrainLand, {}, 16},
        {"the row above the planet is the sector itself", 5, 0, TerrainLand, {{5, 1}}, 1 + 2 + 4 + 16 + 128},
        {"column 0 sees column 63", 0, 10, TerrainLand, {{63, 10}, {1, 11}}, 8 + 16 + 256},
        {"ice matches ice", 12, 1, TerrainArctic, {{11, 0}, {13, 2}}, 1 + 16 + 256},
    };
    for (const CodeCase& c : cases) {
        FillPlanet(TerrainOcean);
        PlanetSectors[c.x][c.y].terrain = c.self;
        for (const auto& [x, y] : c.same) PlanetSectors[x][y].terrain = c.self;
        EXPECT_EQ(PlanetNeighbourCode(c.x, c.y), c.code) << c.name;
    }
    FillPlanet(TerrainOcean);
    EXPECT_EQ(PlanetNeighbourCode(10, 10), 0) << "the sea has no code";
    // Inland mountains take their code from the mountains around them.
    FillPlanet(TerrainLand);
    // A sector with land all around has every bit set, 511.
    EXPECT_EQ(PlanetNeighbourCode(10, 10), 511);
    // Once the sector is a mountain, only neighbouring mountains count, whatever their heights.
    // Alone it is 16, then (11, 10) adds 32 and (9, 9) adds 1.
    PlanetSectors[10][10].mountain = 2;
    EXPECT_EQ(PlanetNeighbourCode(10, 10), 16);
    PlanetSectors[11][10].mountain = 1;
    PlanetSectors[9][9].mountain = 3;
    EXPECT_EQ(PlanetNeighbourCode(10, 10), 1 + 16 + 32);
    // A mountain on the coast is coastal land first.
    PlanetSectors[9][11].terrain = TerrainOcean;
    // The ocean at (9, 11) is bit 64. It makes the sector coastal, so the code counts land again
    // and gives 511 minus 64.
    EXPECT_EQ(PlanetNeighbourCode(10, 10), 511 - 64);
}

// ---------------------------------------------------------------- cells

// The terrain around (10, 10) for a code: its bits land, the rest sea.
void ShapeFor(int code) {
    // This is the reverse of the neighbour code: each set bit makes its neighbour land. The
    // outline test asserts that PlanetNeighbourCode(10, 10) gives the code back.
    FillPlanet(TerrainOcean);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (code & (1 << ((dy + 1) * 3 + dx + 1))) PlanetSectors[10 + dx][10 + dy].terrain = TerrainLand;
        }
    }
}

struct OutlineCase {
    int code;
    std::vector<std::string> cell;
};

TEST_F(LandMask, CoastalCellsTakeTheirOutlines) {
    // 247 is 511 less 8 and 256, so there is sea on the left and at the lower right. 445 is 511
    // less 2 and 64, so there is sea above and at the lower left.
    const OutlineCase cases[] = {
        {511,
         {"##########", "##########", "##########", "##########", "##########", "##########", "##########",
          "##########", "##########", "##########"}},
        {247,
         {"##########", "...#######", ".....#####", ".....#####", ".....#####", ".....#####", ".....#####",
          "...#######", ".#########", "##########"}},
        {445,
         {"#........#", "#.......##", "#.......##", "##.....###", "##.....###", "##########", "##########",
          "##########", "##########", "##########"}},
    };
    for (const OutlineCase& c : cases) {
        ShapeFor(c.code);
        ASSERT_EQ(PlanetNeighbourCode(10, 10), c.code);
        PlanetMaskClear();
        PlanetMaskDrawSector(mask, 10, 10, MaskWidth);
        EXPECT_EQ(Cell(10, 10), c.cell) << "code " << c.code;
        int inside = 0;
        for (const std::string& row : c.cell) {
            for (char t : row) inside += t == '#';
        }
        // Comparing the whole mask's count with the cell's '#' count proves that a smooth outline
        // stays inside its cell.
        EXPECT_EQ(SetTexels(), inside) << "code " << c.code << " reaches beyond its cell";
    }
    // The sea draws nothing.
    FillPlanet(TerrainOcean);
    PlanetMaskClear();
    PlanetMaskDrawSector(mask, 10, 10, MaskWidth);
    EXPECT_EQ(SetTexels(), 0);
}

TEST_F(LandMask, ARoughTongueHangsFromTheTopEdgeOfItsCell) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        // Code 18 (2 + 16) has land only above. Each seed changes the rough edges of the tongue.
        ShapeFor(18);
        PlanetMaskClear();
        RandomSetSeed(seed);
        PlanetMaskDrawSector(mask, 10, 10, MaskWidth);
        const std::vector<std::string> cell = Cell(10, 10);
        EXPECT_EQ(cell[0], "##########") << "seed " << seed;
        EXPECT_EQ(cell[1][4], '#') << "filled from (4, 1)";
        EXPECT_EQ(cell[9][0], '.') << "seed " << seed;
        EXPECT_EQ(cell[9][9], '.') << "seed " << seed;
        int inside = 0;
        for (const std::string& row : cell) {
            for (char t : row) inside += t == '#';
        }
        // The rough lines may step one texel out of the cell, no more.
        EXPECT_LE(SetTexels() - inside, 12) << "seed " << seed;
        EXPECT_GT(inside, 40);
    }
}

TEST_F(LandMask, TheWholeMaskIsRebuiltFromTheSectorsAndCellsClearOne) {
    // A column of sea at x = 20 runs through land. PlanetMaskRebuild redraws every sector's cell
    // from its terrain.
    FillPlanet(TerrainLand);
    for (int y = 0; y < PlanetRows; ++y) PlanetSectors[20][y].terrain = TerrainOcean;
    PlanetMaskRebuild();
    const std::vector<std::string> whole(10, "##########");
    EXPECT_EQ(Cell(40, 16), whole);
    EXPECT_EQ(Cell(20, 16), std::vector<std::string>(10, "..........")) << "the sea between";
    // ClearMaskCell empties only the 10 x 10 texels of sector (40, 16), and its neighbours stay
    // full.
    ClearMaskCell(40, 16);
    EXPECT_EQ(Cell(40, 16), std::vector<std::string>(10, ".........."));
    EXPECT_EQ(Cell(41, 16), whole) << "only the one cell";
    EXPECT_EQ(Cell(40, 15), whole);
}

}  // namespace
