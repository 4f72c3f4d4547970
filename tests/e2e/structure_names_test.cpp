// A structure's name reads as it is written wherever the real game shows it
// as a name: "Infernal Savings & Loan" keeps its '&' in the structure
// chooser (Siphons and Banks, key E) and in the Microview's title, where a
// menu label's '&' would underline the next letter instead. Each name is
// compared with its glyphs drawn one by one in the same font and colours.
// Pictures go to structure-names-pictures/ in the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/fonts/font.h"
#include "platform/fonts/font_surface.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/game_wiring.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/structures/build_structure.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/year/passes.h"
#include "tests/e2e/e2e_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_blit.h"
#include "view/tile_sets.h"
#include "view/tools/chooser.h"
#include "windows/microview/microview.h"

namespace {

const char* const kPictures = "structure-names-pictures";
const char* const kName = "Infernal Savings & Loan";
using Step = std::function<bool()>;

SimHarness World;

void StandInNewWorld() {
    const uint16_t difficulty = Difficulty;
    HarnessStartOnHost(World, 5000000);
    HarnessBuildGrowingWorld(World);
    Difficulty = difficulty;
    WireViewAndPanelHooks();
    const char* const wires[] = {"SimDialogs.", "SimWindows."};
    WireGameSeamsNamed(wires, 2);
    SimWorld.newWorld = StandInNewWorld;
}

struct Seen {
    int bankX = -1, bankY = -1;
    std::string builtName;
    bool chooserOpen = false, microviewOpen = false;
    int chooserDiffer = -1, chooserInk = 0;
    int titleMissing = -1, titleInk = 0;
};
Seen Result;

// The pixels of `r` in a window's surface.
std::vector<uint8_t> Area(const Surface* s, const Rect& r) {
    std::vector<uint8_t> out;
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) out.push_back(s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)]);
    }
    return out;
}

// The name drawn glyph by glyph, each glyph as the font holds it, into a
// copy of the area filled with `fill`, in font `font` with slots 1 and 2 set
// to `ink`; the copy's pixels of r.
std::vector<uint8_t> GlyphByGlyph(const Surface* like, const Rect& r, int32_t x, int32_t y, uint32_t font, int ink,
                                  int second, uint8_t fill) {
    std::vector<uint8_t> pixels(size_t(like->pitch) * size_t(like->height), fill);
    Surface s{like->width, like->height, like->pitch, pixels.data(), 0};
    const uint32_t previous = FtSelectFont(font);
    uint8_t saved[FtColourSlots] = {};
    const int slots = FtGetColours(font, FtColourSlots, saved);
    FtSetColours(font, 1, 2, ink, second);
    int32_t pen = x;
    for (const char* p = kName; *p; ++p) pen += FtDrawCharOn(&s, static_cast<unsigned char>(*p), pen, y, &r, 0);
    FtSetColourSlots(font, slots < FtColourSlots ? slots : FtColourSlots, saved);
    if (previous != 0) FtSelectFont(previous);
    return Area(&s, r);
}

// The name's width as its glyphs advance, measured by drawing them aside.
int GlyphsWidth(uint32_t font) {
    std::vector<uint8_t> pixels(64 * 32, 0);
    Surface s{64, 32, 64, pixels.data(), 0};
    const uint32_t previous = FtSelectFont(font);
    int width = 0;
    for (const char* p = kName; *p; ++p) width += FtDrawCharOn(&s, static_cast<unsigned char>(*p), 8, 8, nullptr, 0);
    if (previous != 0) FtSelectFont(previous);
    return width;
}

// Hell's big bank (species 3) built on free land near the site's middle.
bool BuildHellBank() {
    PlaneScope scope(&MainView, PlaneHell);
    for (int x = 40; x <= 70; ++x) {
        for (int y = 40; y <= 64; ++y) {
            if (!IsRegionBuildable(x, y, 2)) continue;
            if (!BuildStructure(MainWindow, &MainView, GenusBank, 3, 2, x, y, false, true)) continue;
            for (int ox = x - 1; ox <= x + 1; ++ox) {
                for (int oy = y - 1; oy <= y + 1; ++oy) {
                    if (GetGenus(ox, oy) != GenusBank) continue;
                    Result.bankX = ox, Result.bankY = oy;
                    Result.builtName = TsGetTileName(GenusBank, GetSpecies(ox, oy));
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}

// The screen point of a Hell tile's diamond centre.
Point HellTile(int x, int y) {
    const int32_t hw = ViewScale(&MainView, 16), hh = ViewScale(&MainView, 8);
    int vx = 0, vy = 0;
    MapToViewOrder(&MainView, x, y, &vx, &vy);
    Point p = {ScrollX + MainWindow->clientRect.x1 + hw * (100 + vx - vy),
               ViewScale(&MainView, PlaneTopHell) + ScrollY + hh * (vx + vy) + hh};
    WnToScreenPoint(MainWindow, &p.x, &p.y);
    return p;
}

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        WnSendMessage(MainWindow, MenuItem(CmdPause), MsgMenuCommand, CmdPause, 0);
        Pennies = {0, 900000000};
        BuildHellBank();
    }));
    // The chooser of Siphons and Banks: the lower slot of its third column
    // is Hell's big bank.
    s.push_back(Settle([] { HlType("e"); }));
    s.push_back([] {
        Window* chooser = GameWindows[GwChooser];
        return chooser != nullptr && WnIsVisible(chooser);
    });
    s.push_back(Settle([] {
        Window* chooser = GameWindows[GwChooser];
        Result.chooserOpen = true;
        WriteScreenPicture(kPictures, "chooser-siphons-and-banks");
        const Surface* sf = chooser->surface;
        const int32_t slotW = WnWidth(chooser) / Chooser.Across, slotH = WnHeight(chooser) / Chooser.Down;
        const int32_t x0 = 2 * slotW, y0 = slotH;
        const Rect text = {x0 + ChooserTextX, x0 + ChooserTextX + ChooserTextW - 1, y0 + ChooserTextY,
                           y0 + ChooserTextY + ChooserTextH - 1};
        const Rect nameRows = {text.x1, text.x2, text.y1, text.y1 + 13};
        const std::vector<uint8_t> shown = Area(sf, nameRows);
        const std::vector<uint8_t> wanted =
            GlyphByGlyph(sf, nameRows, x0 + 6, y0 + ChooserTextY, 500, ChooserTextColour, ChooserTextColour,
                         ChooserTextFill);
        Result.chooserDiffer = 0;
        for (size_t i = 0; i < shown.size(); ++i) Result.chooserDiffer += shown[i] != wanted[i];
        for (uint8_t v : wanted) Result.chooserInk += v == ChooserTextColour;
        // Away from the chooser with the right button: the last tool again.
        const Point p = CentreOf(chooser);
        HlClick(2, p.x, p.y);
    }, 6));
    // The Microview on the bank.
    s.push_back(Settle([] { HlType("m"); }));
    s.push_back(Settle([] {
        CentreViewOnTile(PlaneHell, Result.bankX, Result.bankY);
        if (Window* panel = GameWindows[GwControlPanel]) WnMoveTo(panel, 516, 20);
    }));
    s.push_back(Settle([] {
        const Point p = HellTile(Result.bankX, Result.bankY);
        HlMouseMove(p.x, p.y);
        HlClick(1, p.x, p.y);
    }));
    s.push_back(Settle([] {
        Window* w = Microview.window;
        if (w == nullptr || !WnIsVisible(w) || Microview.lastGenus != GenusBank) return;
        Result.microviewOpen = true;
        WriteScreenPicture(kPictures, "microview-title");
        // The title's one line as the title box centres it.
        const Rect box = {25, 271, 18, 51};
        const int width = GlyphsWidth(501);
        const int top = 18 + (34 - FtHeight(501)) / 2 + 1;
        const std::vector<uint8_t> wanted = GlyphByGlyph(w->surface, box, 25 + (247 - width) / 2, top, 501, 26, 19, 0);
        const std::vector<uint8_t> shown = Area(w->surface, box);
        Result.titleMissing = 0;
        for (size_t i = 0; i < wanted.size(); ++i) {
            if (wanted[i] == 0) continue;
            ++Result.titleInk;
            Result.titleMissing += shown[i] != wanted[i];
        }
    }, 8));
    s.push_back(Settle([] { HlClose(); }));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(StructureNames, ANameWithAnAmpersandReadsAsWrittenInTheChooserAndTheMicroviewsTitle) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Result = Seen{};
    RandomSetSeed(5);
    ShellSeamsReset();
    SimWorld.newWorld = StandInNewWorld;
    ScriptedPlayer player;
    player.steps = Steps();
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    HarnessStop();
    ShellSeamsReset();

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    ASSERT_EQ(Result.builtName, kName) << "Hell's big bank built";
    EXPECT_TRUE(Result.chooserOpen);
    EXPECT_GT(Result.chooserInk, 100) << "the name's glyphs, the '&' among them";
    EXPECT_EQ(Result.chooserDiffer, 0) << "the chooser draws every character of the name as its glyph";
    EXPECT_TRUE(Result.microviewOpen);
    EXPECT_GT(Result.titleInk, 100);
    EXPECT_EQ(Result.titleMissing, 0) << "the title draws every character of the name as its glyph";
}

}  // namespace
