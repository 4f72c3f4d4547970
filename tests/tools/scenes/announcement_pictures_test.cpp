// The announcements' pictures: one for every event the game announces,
// 480 x 300 scenes in the game's entries 10..245, all different, each with
// its palette at id + 1 that is the game's own; rows in the registry.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tools/builder/resource_registry.h"
#include "tools/palette/palette_plan.h"
#include "tools/scenes/announcement_pictures.h"

namespace {

// Each listed id must draw a full width × height picture whose entries stay within 10..245 and
// number more than 12; the set holds every picture's pixel vector, and equal vectors collapse into
// one element, so a repeated picture leaves the set smaller than the count.
TEST(AnnouncementPictures, EachEventHasASceneInTheGamesEntries) {
    std::set<std::vector<uint8_t>> distinct;
    for (uint32_t id : kAnnouncementPictureIds) {
        SCOPED_TRACE(id);
        IndexedImage image;
        ASSERT_TRUE(DrawAnnouncementPicture(id, &image));
        EXPECT_EQ(image.width, kAnnouncementPictureWidth);
        EXPECT_EQ(image.height, kAnnouncementPictureHeight);
        // As an ASSERT, a buffer of the wrong length ends this id's checks before its colours are
        // read.
        ASSERT_EQ(image.pixels.size(), size_t(image.width) * size_t(image.height));
        std::set<uint8_t> used(image.pixels.begin(), image.pixels.end());
        // std::set keeps its entries sorted, so begin() is the lowest entry used and rbegin() the
        // highest.
        EXPECT_GE(*used.begin(), 10);
        EXPECT_LE(*used.rbegin(), 245);
        EXPECT_GT(used.size(), 12u) << "a scene, not a flat picture";
        distinct.insert(image.pixels);
    }
    EXPECT_EQ(distinct.size(), size_t(kAnnouncementPictureCount)) << "no two pictures alike";
    IndexedImage none;
    // Ids outside the list must make the drawer return false and draw nothing.
    EXPECT_FALSE(DrawAnnouncementPicture(952, &none)) << "no event beyond the domes'";
    EXPECT_FALSE(DrawAnnouncementPicture(901, &none));
}

// A picture at id n pairs with a palette at n + 1, which must equal GeneratePalette(0) byte for
// byte; the registry must hold exactly one picture row at n and one palette row at n + 1.
TEST(AnnouncementPictures, EachPaletteIsTheGamesAndEveryIdIsRegistered) {
    Bytes game;
    ASSERT_EQ(GeneratePalette(0, &game), 0);
    for (uint32_t id : kAnnouncementPictureIds) {
        SCOPED_TRACE(id);
        Bytes palette;
        ASSERT_EQ(GenerateAnnouncementPalette(id + 1, &palette), 0);
        EXPECT_EQ(palette, game);
        int pictureRows = 0, paletteRows = 0;
        for (int i = 0; i < kResourceRowCount; ++i) {
            const ResourceRow& row = kResourceRows[i];
            // A row counts only when both its id and its generator function match, so a row at the
            // same id with another generator is not counted.
            if (row.id == id && row.generate == GenerateAnnouncementPicture) ++pictureRows;
            if (row.id == id + 1 && row.generate == GenerateAnnouncementPalette) ++paletteRows;
        }
        EXPECT_EQ(pictureRows, 1);
        EXPECT_EQ(paletteRows, 1);
    }
    Bytes none;
    // Both generators return -1 for ids outside the list.
    EXPECT_EQ(GenerateAnnouncementPalette(900, &none), -1);
    EXPECT_EQ(GenerateAnnouncementPicture(901, &none), -1);
}

}  // namespace
