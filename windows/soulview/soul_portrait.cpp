// The Soulview's two pages: the layered portrait and the biography.
#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/resources/resource.h"
#include "platform/widgets/text_view.h"
#include "platform/windows/window.h"
#include "sim/tracked/soul_seed.h"
#include "sim/tracked/tracked_souls.h"
#include "sim/year/scheduler.h"
#include "windows/soulview/soulview.h"

namespace {

// Base skin tones. SoulPortraitLayers picks one by seed bits 0 and 17, and DrawLayer derives four
// darker shades from it.
const int kTones[4] = {95, 87, 103, 127};

void PaintPage(Window* window) {
    if (window == nullptr || window->surface == nullptr) return;
    GrFillRect(window->surface, SoulviewPageX1, SoulviewPageY1, SoulviewPageX2 - SoulviewPageX1 + 1,
               SoulviewPageY2 - SoulviewPageY1 + 1, SoulviewPageColour);
}

// One layer onto the page: pixel 0 shows what is below, 170..174 the skin.
void DrawLayer(Surface* target, const Surface* layer, int tone) {
    // Skin ramp for pixel values 170..174. For example, tone 95 gives 95, 93, 91, 89 and 88.
    const uint8_t skin[5] = {uint8_t(tone), uint8_t(tone - 2), uint8_t(tone - 4), uint8_t(tone - 6),
                             uint8_t(tone - 7)};
    const int w = SoulviewPageX2 - SoulviewPageX1 + 1, h = SoulviewPageY2 - SoulviewPageY1 + 1;
    // Copies row by row from the page's top-left corner, clipped both to the page size and to the
    // target surface. Each row starts at its surface's pitch, not its width.
    for (int y = 0; y < layer->height && y < h; ++y) {
        const int ty = SoulviewPageY1 + y;
        if (ty < 0 || ty >= target->height) continue;
        const uint8_t* from = layer->pixels + static_cast<ptrdiff_t>(y) * layer->pitch;
        uint8_t* to = target->pixels + static_cast<ptrdiff_t>(ty) * target->pitch;
        for (int x = 0; x < layer->width && x < w; ++x) {
            const int tx = SoulviewPageX1 + x;
            if (tx < 0 || tx >= target->width) continue;
            const uint8_t p = from[x];
            if (p == 0) continue;
            to[tx] = p >= 170 && p <= 174 ? skin[p - 170] : p;
        }
    }
}

// While a click or slot change is handled the game keeps breathing; the
// simulation's own redraws (mid-pass) never pump.
void PumpWhileBusy() {
    if (Soulview.busy) PumpMessages();
}

void HideText() {
    if (Soulview.textView != nullptr) WnShow(Soulview.textView, 0);
}

}  // namespace

// Each layer id is a base for the sex and the body part plus three seed bits taken modulo 5 (0..4,
// or 0..3 for the last female layer). For example, bits 9..11 = 7 give 7 % 5 = 2, so layer 3 is
// 712 for a man. Bit 0 steers both the tone and layer 0.
void SoulPortraitLayers(uint32_t seed, uint32_t layers[5], int* tone) {
    const bool female = SeedBits(seed, 16, 1) != 0;
    *tone = kTones[SeedBits(seed, 0, 1) + 2 * SeedBits(seed, 17, 1)];
    layers[0] = (female ? 770 : 730) + SeedBits(seed, 0, 3) % 5;
    layers[1] = (female ? 740 : 700) + SeedBits(seed, 3, 3) % 5;
    // The only layer both sexes share.
    layers[2] = 790 + SeedBits(seed, 6, 3) % 5;
    layers[3] = (female ? 750 : 710) + SeedBits(seed, 9, 3) % 5;
    layers[4] = female ? 760 + SeedBits(seed, 12, 3) % 4 : 720 + SeedBits(seed, 12, 3) % 5;
}

// Paints the page before checking the slot, so a bad or free slot leaves a blank page. Layers go
// down in array order, each over the last, and each is freed before the next one is loaded.
void SoulPortrait(Window* window, int slot) {
    PaintPage(window);
    if (window == nullptr || window->surface == nullptr || slot < 0 || slot >= TrackedSoulSlotCount) return;
    const TrackedSoulSlot& s = TrackedSouls.Slots[slot];
    if (s.state != TrackedFree) {
        uint32_t layers[5];
        int tone = 0;
        SoulPortraitLayers(s.seed, layers, &tone);
        for (uint32_t id : layers) {
            // Ids with no resource are skipped, leaving that layer out of the picture.
            if (RcGetResourceSize(id) == 0) continue;
            Surface* layer = RcLoadBMPResource(id, nullptr);
            if (layer == nullptr) continue;
            DrawLayer(window->surface, layer, tone);
            DiFreeSurface(layer);
            PumpWhileBusy();
        }
    }
    // The portrait page always leaves the biography's text view hidden.
    HideText();
}

// Paints Soulview.window, not its window argument. A free slot or a missing text view clears the
// stored text and hides the view.
void SoulBiography(Window*, int slot) {
    if (slot < 0 || slot >= TrackedSoulSlotCount) return;
    const TrackedSoulSlot& s = TrackedSouls.Slots[slot];
    PaintPage(Soulview.window);
    if (s.state == TrackedFree || Soulview.textView == nullptr) {
        Soulview.biography[0] = '\0';
        HideText();
        return;
    }
    SoulBiographyText(s, GameYear, Soulview.biography, sizeof Soulview.biography);
    // The view is handed Soulview.biography itself and then told to redraw. It is shown only while
    // the window is not minimised.
    WnSendMessage(Soulview.textView, Soulview.textView, MsgTvSetText, reinterpret_cast<intptr_t>(Soulview.biography), 0);
    WnSendMessage(Soulview.textView, Soulview.textView, MsgTvRedraw, 0, 0);
    WnShow(Soulview.textView, WnIsMinimised(Soulview.window) ? 0 : 1);
}
