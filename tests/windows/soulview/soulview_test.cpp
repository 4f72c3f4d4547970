// The Soulview on the started game: made hidden on the portrait page, the
// slot buttons wrapping, the busy flag, a pick on a zone and a click on a
// road, the two pages, collapsing over the biography, and its balloons.
#include <cstring>
#include <string>
#include <vector>

#include "platform/widgets/button.h"
#include "platform/widgets/text_view.h"
#include "sim/tracked/soul_seed.h"
#include "sim/tracked/tracked_souls.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "tests/shell/shell_test_support.h"
#include "view/map_view.h"
#include "windows/soulview/soulview.h"
#include "windows/shared/window_services.h"

namespace {

using namespace shelltest;

// Text of each help balloon shown during a test, in the order shown. It is filled by RecordBalloon
// and emptied by SetUp.
std::vector<std::string> Balloons;
// Matches the showBalloon hook's signature and ignores the position and number arguments. Each
// text is copied into a std::string, so the checks compare contents even if the caller's buffer
// changes later.
void RecordBalloon(int32_t, int32_t, int32_t, const char* text, int, int) { Balloons.push_back(text); }

// Both tiles are on row 40, four columns apart, so the zone's footprint at (40, 40) and the road
// at (44, 40) stay separate tiles.
enum { ZoneX = 40, ZoneY = 40, RoadX = 44, RoadY = 40 };

class SoulviewTest : public ShellTest {
protected:
    // Each test starts from a shown-to-exist Soulview window. The balloon hook is pointed at
    // RecordBalloon and the record is emptied, so only this test's balloons are counted. On the
    // Heaven plane it then builds a populated zone tile and a road tile for the picks to land on.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NE(Soulview.window, nullptr);
        WindowServices.showBalloon = RecordBalloon;
        Balloons.clear();
        // A populated Heaven building and a road.
        SelectPlane(&MainView, PlaneHeaven);
        PlaceFootprint(ZoneX, ZoneY, GenusHeavenZone, 1, 1, true);
        SetZoneKind(ZoneX, ZoneY, 0);
        // Gives the zone population. A pick on it then finds a soul to track, which
        // APickOnAZone... expects as TrackedInZone.
        AddTempPop(ZoneX, ZoneY, 25, 0);
        SetGenus(RoadX, RoadY, GenusRoad);
    }
    // The window services are reset only after the shell's own teardown has run.
    void TearDown() override {
        ShellTest::TearDown();
        WindowServicesReset();
    }
    // Delivers MsgButtonClicked to the Soulview as if the button itself sent it. The ASSERT ends
    // only this helper, and the failure message carries the id.
    static void Click(int id) {
        Window* button = SoulviewButton(id);
        ASSERT_NE(button, nullptr) << id;
        WnSendMessage(Soulview.window, button, MsgButtonClicked, id, 0);
    }
    // Packs the tile into one parameter as y in the high half and x in the low 16 bits. For (40,
    // 40) that is 40 << 16 | 40 = 2621480. The map view goes in the second parameter. The window's
    // reply is returned: the tests expect 1 for a handled pick and 0 while busy.
    static intptr_t Pick(int x, int y) {
        return WnSendMessage(Soulview.window, Soulview.window, MsgSoulviewTileClick, (intptr_t(y) << 16) | x,
                             reinterpret_cast<intptr_t>(&MainView));
    }
    // Counts the distinct palette indices in the page rectangle, both bounds inclusive. Pixels are
    // single bytes, so 256 flags are enough. This tells a portrait (many colours) from an empty
    // page (one colour).
    static int PageColours() {
        const Surface* s = Soulview.window->surface;
        std::vector<int> seen(256, 0);
        int n = 0;
        for (int y = SoulviewPageY1; y <= SoulviewPageY2; ++y) {
            for (int x = SoulviewPageX1; x <= SoulviewPageX2; ++x) {
                // Rows are stepped by pitch, not width. The post-increment reads the old count, so
                // a colour adds to n only on its first sighting.
                if (!seen[s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)]]++) ++n;
            }
        }
        return n;
    }
    // Flattens the page rectangle row by row into one vector, so two snapshots compare byte for
    // byte and any repaint of the page shows up as a difference.
    static std::vector<uint8_t> Page() {
        const Surface* s = Soulview.window->surface;
        std::vector<uint8_t> out;
        for (int y = SoulviewPageY1; y <= SoulviewPageY2; ++y) {
            const uint8_t* row = s->pixels + size_t(y) * size_t(s->pitch);
            // SoulviewPageX2 is inclusive, hence the + 1 on the end pointer.
            out.insert(out.end(), row + SoulviewPageX1, row + SoulviewPageX2 + 1);
        }
        return out;
    }
};

// The freshly started game has the window hidden, all seven buttons made, the portrait page (page
// 1) selected, and no slot used. The title shows the shown slot counted from 1.
TEST_F(SoulviewTest, MadeHiddenOnThePortraitPageWithEveryButton) {
    EXPECT_FALSE(WnIsVisible(Soulview.window));
    for (int id : {int(SoulviewClose), 5000, 5001, 5002, 5003, 5004, 5005}) ASSERT_NE(SoulviewButton(id), nullptr) << id;
    EXPECT_TRUE(BtGetState(SoulviewButton(SoulviewPortraitPage)));
    EXPECT_EQ(Soulview.page, 1);
    EXPECT_STREQ(WnGetTextBuffer(Soulview.window), "Soulview - No Soul  (#1)");
    EXPECT_EQ(TrackedSouls.UsedSlots, 0);
}

// Ten slots, 0 to 9. Previous from slot 0 wraps to 9, and the title then reads #10. Next from 9
// wraps back to 0, and a second Next goes to 1.
TEST_F(SoulviewTest, TheSlotButtonsWrapAround) {
    Click(SoulviewPrevious);
    EXPECT_EQ(TrackedSouls.ShownSlot, 9);
    EXPECT_STREQ(WnGetTextBuffer(Soulview.window), "Soulview - No Soul  (#10)");
    Click(SoulviewNext);
    EXPECT_EQ(TrackedSouls.ShownSlot, 0);
    Click(SoulviewNext);
    EXPECT_EQ(TrackedSouls.ShownSlot, 1);
}

// With busy set, a slot click leaves ShownSlot alone. A pick returns 0 and fills no slot. The flag
// is cleared again before the test ends.
TEST_F(SoulviewTest, WhileBusyNeitherSlotsNorPicksChange) {
    Soulview.busy = 1;
    Click(SoulviewNext);
    EXPECT_EQ(TrackedSouls.ShownSlot, 0);
    EXPECT_EQ(Pick(ZoneX, ZoneY), 0);
    EXPECT_EQ(TrackedSouls.UsedSlots, 0);
    Soulview.busy = 0;
}

// A pick on the zone fills the shown slot (slot 0) with a soul in the zone and its marker on,
// presses the tracking button, puts the seed's name in the title and draws a portrait. It also
// leaves busy at 0. The second pick, on the road, still returns 1 but frees the slot and blanks
// the page to one colour.
TEST_F(SoulviewTest, APickOnAZoneFillsTheSlotAndARoadEmptiesIt) {
    EXPECT_EQ(Pick(ZoneX, ZoneY), 1);
    // A reference, not a copy, so the later checks see what the road pick did to the same slot.
    const TrackedSoulSlot& s = TrackedSouls.Slots[0];
    EXPECT_EQ(s.state, TrackedInZone);
    EXPECT_EQ(s.markerShown, 1);
    EXPECT_TRUE(BtGetState(SoulviewButton(SoulviewTracking)));
    char name[32];
    NameFromSeed(s.seed, name, sizeof name);
    EXPECT_EQ(std::string(WnGetTextBuffer(Soulview.window)), std::string("Soulview - ") + name + "  (#1)");
    EXPECT_GT(PageColours(), 6) << "a portrait";
    EXPECT_EQ(Soulview.busy, 0);
    // A road: the slot is emptied, and the window still opens.
    EXPECT_EQ(Pick(RoadX, RoadY), 1);
    EXPECT_EQ(s.state, TrackedFree);
    EXPECT_FALSE(BtGetState(SoulviewButton(SoulviewTracking)));
    EXPECT_EQ(PageColours(), 1) << "an empty page";
}

// The click handler follows the tracking button's state rather than flipping the flag. The state
// is therefore set first, and markerShown then matches it: 0 after the button is cleared, 1 after
// it is set.
TEST_F(SoulviewTest, TheTrackingToggleSwitchesTheMarkerFlag) {
    Pick(ZoneX, ZoneY);
    BtSetState(SoulviewButton(SoulviewTracking), 0, 0);
    Click(SoulviewTracking);
    EXPECT_EQ(TrackedSouls.Slots[0].markerShown, 0);
    BtSetState(SoulviewButton(SoulviewTracking), 1, 0);
    Click(SoulviewTracking);
    EXPECT_EQ(TrackedSouls.Slots[0].markerShown, 1);
}

TEST_F(SoulviewTest, PagesAndCollapsingOverTheBiography) {
    WnShow(Soulview.window, 1);
    Pick(ZoneX, ZoneY);
    const std::vector<uint8_t> portrait = Page();
    Click(SoulviewPortraitPage);
    // Choosing the page already shown leaves every page pixel as it was.
    EXPECT_EQ(Page(), portrait) << "the portrait page again does nothing";
    // The biography is page 0. Choosing it releases the portrait button and shows a text view
    // holding the soul's biography.
    Click(SoulviewBiographyPage);
    EXPECT_EQ(Soulview.page, 0);
    EXPECT_FALSE(BtGetState(SoulviewButton(SoulviewPortraitPage)));
    ASSERT_NE(Soulview.textView, nullptr);
    EXPECT_TRUE(WnIsVisible(Soulview.textView));
    EXPECT_GT(std::strlen(Soulview.biography), 40u);
    EXPECT_GT(WnGetWord(Soulview.textView, TvWordLineCount), 3) << "the text wrapped into lines";
    int ink = 0;
    const Surface* tv = Soulview.textView->surface;
    ASSERT_NE(tv, nullptr);
    // Scans the text view's whole buffer, height × pitch bytes, for pixels in the text colour.
    // More than 200 of them means the wrapped biography was actually drawn.
    for (int i = 0; i < tv->height * tv->pitch; ++i) ink += tv->pixels[i] == SoulviewTextColour;
    EXPECT_GT(ink, 200) << "the biography is written";
    // Minimising the Soulview hides its text view and restoring shows it again. Going back to the
    // portrait page hides the view.
    WnSetMinimised(Soulview.window, 1);
    EXPECT_FALSE(WnIsVisible(Soulview.textView)) << "collapsed";
    WnSetMinimised(Soulview.window, 0);
    EXPECT_TRUE(WnIsVisible(Soulview.textView)) << "restored";
    Click(SoulviewPortraitPage);
    EXPECT_EQ(Soulview.page, 1);
    EXPECT_FALSE(WnIsVisible(Soulview.textView));
}

// Each right-click adds one balloon, so the seven sends give seven texts in button order. Index 0
// is the close button and index 3 is id 5002.
TEST_F(SoulviewTest, EveryButtonHasItsBalloon) {
    for (int id : {int(SoulviewClose), 5000, 5001, 5002, 5003, 5004, 5005}) {
        WnSendMessage(Soulview.window, SoulviewButton(id), MsgButtonRightClick, id, 0);
    }
    ASSERT_EQ(Balloons.size(), 7u);
    EXPECT_EQ(Balloons[0], "This button CLOSES the Soulview.");
    EXPECT_EQ(Balloons[3], "This button toggles the TRACKING of the SOUL through the Vantrel.");
    // Ids outside the Soulview's own also get a text. An id with no text of its own, such as 77,
    // gets the fallback.
    EXPECT_STREQ(SoulviewButtonHelp(1, 1), "This button MAXIMIZES the window");
    EXPECT_STREQ(SoulviewButtonHelp(77, 0), "I have no idea what this button does.");
}

}  // namespace
