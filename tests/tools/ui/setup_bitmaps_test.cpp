// The DOS setup's pictures hold what the setup places on them: the readme's
// text view on the panel, the menu's five buttons in the panel's height, the
// installer's fields; each is a BMP the resource manager reads.
#include <gtest/gtest.h>

#include "tools/formats/bmp_writer.h"
#include "tools/ui/setup_bitmaps.h"

namespace {

struct Size {
    int32_t width, height;
};

Size BmpSize(uint32_t id) {
    Bytes bmp;
    if (GenerateSetupBitmap(id, &bmp) != 0 || bmp.size() < kBmpHeadersSize) return {0, 0};
    const int32_t height = int32_t(GetU32(&bmp[22]));
    return {int32_t(GetU32(&bmp[18])), height < 0 ? -height : height};
}

TEST(SetupBitmaps, EachHoldsWhatTheSetupPlacesOnIt) {
    // The readme's view covers 16..455 x 14..312 of the panel.
    const Size panel = BmpSize(kSetupPanelBitmap);
    EXPECT_GE(panel.width, 456);
    EXPECT_GE(panel.height, 313);
    // Two frames side by side; a button at most 38 high, so that five of
    // them, 15 apart below the title, stand inside the panel.
    const Size button = BmpSize(kSetupMenuButtonBitmap);
    EXPECT_GT(button.width, 0);
    EXPECT_EQ(button.width % 2, 0);
    EXPECT_GT(button.height, 0);
    EXPECT_LE(button.height, 38);
    EXPECT_LE(5 * (button.height + 15) + 8 + button.height, panel.height);
    EXPECT_LE(39 + button.width / 2, panel.width);
    // The installer's fields, sections and buttons lie within 432 x 302.
    const Size installer = BmpSize(kSetupInstallerBitmap);
    EXPECT_GE(installer.width, 432);
    EXPECT_GE(installer.height, 302);
    const Size tile = BmpSize(kSetupBackgroundBitmap);
    EXPECT_EQ(tile.width, kSetupTile);
    EXPECT_EQ(tile.height, kSetupTile);
    const Size radio = BmpSize(kSetupRadioBitmap);
    EXPECT_EQ(radio.width, 2 * kSetupRadio);
    EXPECT_EQ(radio.height, kSetupRadio);
    Bytes none;
    EXPECT_NE(GenerateSetupBitmap(4002, &none), 0);
}

}  // namespace
