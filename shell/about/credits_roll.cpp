// The credits roll: the item pool and its two lists, placing and drawing the
// items, the 100 ms step that scrolls the roll, holds it at pauses and
// dissolves the pictures tile by tile.
#include <algorithm>

#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "shell/about/about_box.h"
#include "sim/numbers/random.h"
#include "sim/state_record.h"

namespace {

// A rule's stored span, which replaces whatever x it was added with: 101 pixels starting at the
// credits area's left margin.
enum { RuleLeft = 351, RuleRight = 451 };

// Works at any position; a missing neighbour means the item was head or tail. The item must be on
// this list, and its links are cleared afterwards.
void Unlink(CreditsList& list, CreditsItem* item) {
    if (item->prev) item->prev->next = item->next;
    else list.head = item->next;
    if (item->next) item->next->prev = item->prev;
    else list.tail = item->prev;
    item->next = item->prev = nullptr;
}

// Adds at the tail. The caller unlinks the item first, because its old links are overwritten.
void Append(CreditsList& list, CreditsItem* item) {
    item->next = nullptr;
    item->prev = list.tail;
    if (list.tail) list.tail->next = item;
    else list.head = item;
    list.tail = item;
}

// Run lazily by the first AddCreditsItem. All 1000 pool items go onto the free list in pool order,
// nothing is active, and relative placement restarts from (0, 0).
void PrepareItems() {
    AboutBoxState& a = AboutBox;
    a.active = CreditsList{};
    a.freeItems = CreditsList{};
    for (CreditsItem& item : a.pool) {
        item = CreditsItem{};
        Append(a.freeItems, &item);
    }
    a.previousX = a.previousY = a.previousHeight = a.previousWidth = a.previousKind = 0;
    a.previousFlags = 0;
    a.poolReady = true;
}

void Release(CreditsItem* item) {
    Unlink(AboutBox.active, item);
    Append(AboutBox.freeItems, item);
}

int32_t Width(const Rect& r) { return r.x2 - r.x1 + 1; }

void Present(const Rect& r) {
    if (AboutBox.window != nullptr) WnInvalidate(AboutBox.window, &r);
}

// True while a picture is chosen and fewer than all 40 tiles are out.
bool Revealing() { return AboutBox.currentPicture != 0 && AboutBox.revealIndex < CreditsTiles; }

// The picture item's step: it becomes the picture when none is revealed,
// then its tiles come out one a tick; when all are out it leaves the roll.
void PictureStep(CreditsItem* item) {
    AboutBoxState& a = AboutBox;
    if (a.currentPicture == 0) {
        a.currentPicture = item->param;
        ShuffleTiles();
        // The same picture again keeps the loaded surface, so only a new id loads.
        if (a.currentPicture != a.lastPicture) {
            // A picture that is not there leaves the one before in use
            // (loading a missing bitmap would be fatal).
            if (RcGetResourceSize(a.currentPicture) != 0) {
                // The old surface is freed only once the new bitmap is known to exist.
                DiFreeSurface(a.picture);
                a.picture = RcLoadBMPResource(a.currentPicture, nullptr);
            }
        }
        a.revealIndex = 0;
    }
    if (Revealing()) RevealNextTile();
    // After the 40th tile the picture is remembered as the last one and current is cleared, so the
    // next picture item can take over.
    if (a.revealIndex >= CreditsTiles) {
        a.lastPicture = a.currentPicture;
        a.currentPicture = 0;
        Release(item);
    }
}

// First call: takes the length from bits 16..30, e.g. flags 0x00140000 give 20 ticks (2 s).
// CreditsTick holds the roll while ticks remain; the next call releases the item.
void PauseStep(CreditsItem* item) {
    AboutBoxState& a = AboutBox;
    if (!a.pauseActive) {
        a.pauseTicks = int32_t((item->flags & CreditsPauseMask) >> CreditsPauseShift);
        a.pauseActive = 1;
    } else {
        a.pauseActive = 0;
        Release(item);
    }
}

}  // namespace

AboutBoxState AboutBox;

// E.g. a 500 x 250 box gives x 351..486 and y 16..236.
Rect CreditsAreaOf(int32_t width, int32_t height) {
    return Rect{CreditsAreaLeft, width - 1 - CreditsAreaRight, CreditsAreaTop, height - 1 - CreditsAreaBottom};
}

int CreditsRunningNow() { return AboutBox.creditsRunning != 0; }

void AddCreditsItem(int32_t kind, const char* text, int32_t x, int32_t y, uint32_t param, uint32_t flags) {
    AboutBoxState& a = AboutBox;
    if (!a.poolReady) PrepareItems();
    // A textless text line is dropped before a pool item is taken.
    if (kind == CreditsText && text == nullptr) return;
    CreditsItem* item = a.freeItems.head;
    // With the pool empty the item is dropped and the placement of the next relative item is
    // unchanged.
    if (item == nullptr) return;
    Unlink(a.freeItems, item);
    Append(a.active, item);
    // E.g. previous y 200, height 12 and y 4 place this item at 216.
    if (flags & CreditsRelative) {
        x += a.previousX;
        y += a.previousY + a.previousHeight;
    }
    // Non-text items default to a 2 x 2 box.
    int32_t right = x + 1, bottom = y + 1;
    if (kind == CreditsText) {
        ApplyTextStyle(int32_t(param));
        // Measured under the line's own style; width capped at 132, so x 351 with 150-pixel text
        // gives right 482.
        right = x + std::min(FtTextWidth(text) - 1, CreditsMaxTextWidth - 1);
        bottom = y + FtHeight(0) - 1;
        RestoreTextStyle(int32_t(param));
    } else if (kind == CreditsRule) {
        x = RuleLeft;
        right = RuleRight;
    }
    item->kind = kind;
    item->flags = flags;
    item->param = param;
    item->text = text;
    item->left = x;
    item->right = right;
    item->top = y;
    item->bottom = bottom;
    a.previousX = x;
    a.previousY = y;
    a.previousHeight = bottom - y + 1;
    a.previousWidth = right - x + 1;
    a.previousKind = kind;
    a.previousFlags = flags;
}

void DrawCreditsItem(const CreditsItem* item, Window* window, const Rect* area) {
    if (window == nullptr || window->surface == nullptr) return;
    const int32_t width = item->right - item->left + 1;
    int32_t x = item->left;
    // E.g. area 351..486 (136 wide) and item width 100 give x 369.
    if (item->flags & CreditsCentred) x = area->x1 + (Width(*area) - width) / 2;
    if (item->kind == CreditsText) {
        ApplyTextStyle(int32_t(item->param));
        Rect clip = *area;
        FtDrawText(window, x, item->top, area, &clip, item->text, FtPlainSpaces);
        RestoreTextStyle(int32_t(item->param));
    } else if (item->kind == CreditsRule && item->top >= area->y1) {
        GrDrawLine(window->surface, x, x + width - 1, item->top, item->top, int(item->param));
    }
}

void ShuffleTiles() {
    // Only swaps, so the set of tile numbers present is kept.
    for (int32_t i = 0; i < CreditsTiles; ++i) {
        const int32_t r = RandomRange(0, CreditsTiles - 1);
        std::swap(AboutBox.tileOrder[i], AboutBox.tileOrder[r]);
    }
}

void RevealNextTile() {
    AboutBoxState& a = AboutBox;
    if (a.revealIndex < 0 || a.revealIndex >= CreditsTiles) return;
    // The index advances even when nothing can be drawn below.
    const int32_t tile = a.tileOrder[a.revealIndex++];
    // E.g. tile 13 is column 5, row 1: source (200, 40), drawn at (214, 56).
    const int32_t sx = (tile % CreditsTileColumns) * CreditsTileSize, sy = (tile / CreditsTileColumns) * CreditsTileSize;
    Window* box = a.window;
    if (box == nullptr || box->surface == nullptr || a.picture == nullptr) return;
    DiBlit(box->surface, CreditsPictureX + sx, CreditsPictureY + sy, CreditsTileSize, CreditsTileSize, a.picture, sx, sy);
    Present(Rect{CreditsPictureX + sx, CreditsPictureX + sx + CreditsTileSize - 1, CreditsPictureY + sy,
                 CreditsPictureY + sy + CreditsTileSize - 1});
}

void CreditsTick() {
    AboutBoxState& a = AboutBox;
    const uint32_t now = TmGetMilliseconds();
    // The signed difference survives millisecond wrap-around; a tick runs only when more than 100
    // ms have passed and ticks are enabled with exactly 1.
    if (a.creditsTickEnabled != 1 || int32_t(now - (a.lastTick + CreditsTickMs)) <= 0) return;
    // Stamped before the window check, so a missing window still spends the tick.
    a.lastTick = now;
    Window* box = a.window;
    if (box == nullptr || box->surface == nullptr) return;
    a.area = CreditsAreaOf(WnWidth(box), WnHeight(box));
    const Rect& area = a.area;

    // A picture's pause lasts until its dissolve is done.
    if (a.pauseActive && a.pauseTicks <= 0 && Revealing()) a.pauseTicks = 1;
    // During a pause nothing scrolls; only the dissolve advances, one tile a tick.
    if (a.pauseTicks > 0) {
        --a.pauseTicks;
        if (Revealing()) RevealNextTile();
        return;
    }

    DiScrollSurface(box->surface, &area, 0, -CreditsScroll);
    GrFillRect(box->surface, area.x1, area.y1, Width(area), CreditsScroll, CreditsBackground);
    GrFillRect(box->surface, area.x1, area.y2 - CreditsScroll + 1, Width(area), CreditsScroll, CreditsBackground);

    for (CreditsItem* item = a.active.head; item != nullptr;) {
        CreditsItem* next = item->next;   // the item may go back to the pool
        // Items still at or below the bottom edge wait, but keep moving up.
        if (item->top < area.y2) {
            switch (item->kind) {
            case CreditsPause: PauseStep(item); break;
            case CreditsPicture: PictureStep(item); break;
            default:
                DrawCreditsItem(item, box, &area);
                // Drawn this tick, then returned once wholly above the area.
                if (item->bottom < area.y1) Release(item);
                break;
            }
        }
        // Every item moves up, entered or not.
        item->top -= CreditsScroll;
        item->bottom -= CreditsScroll;
        item = next;
    }
    Present(area);
    // An emptied roll is rebuilt at once, so it loops.
    if (a.active.head == nullptr) BuildCreditsScript();
}

void ClearCreditsItems() {
    // Before the pool exists there is nothing active to release.
    if (!AboutBox.poolReady) return;
    while (CreditsItem* item = AboutBox.active.head) Release(item);
}

// Clears poolReady too, so the next AddCreditsItem prepares the pool afresh.
void AboutBoxReset() { ResetRecord(AboutBox); }
