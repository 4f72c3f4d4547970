// Invalidation and screen update: a screen area is split among the visible
// windows that cover it, the nearest window (lowest number) winning each
// piece, and each owner copies its pieces from its surface to the screen.
// All piece and dirty lists come from one fixed pool of rectangle nodes, so
// repainting never allocates.
#include <climits>

#include "platform/display.h"
#include "platform/rect_list.h"
#include "platform/sound_entries.h"
#include "platform/window_internal.h"

namespace {

RectNode Nodes[WnRectNodeCount];
ListNode* Pool = nullptr;

bool Intersect(const Rect& a, const Rect& b, Rect* out) {
    Rect r = {a.x1 > b.x1 ? a.x1 : b.x1, a.x2 < b.x2 ? a.x2 : b.x2, a.y1 > b.y1 ? a.y1 : b.y1,
              a.y2 < b.y2 ? a.y2 : b.y2};
    if (r.x1 > r.x2 || r.y1 > r.y2) return false;
    *out = r;
    return true;
}

// Appends a piece unless it is empty; false when the pool has run dry.
bool AppendPiece(ListNode** pieces, Window* owner, const Rect& rect) {
    if (rect.x1 > rect.x2 || rect.y1 > rect.y2) return true;
    RectNode* node = WnTakeNode();
    if (!node) return false;
    node->owner = owner;
    node->rect = rect;
    ListAppendNode(AsListNode(node), pieces);
    return true;
}

// Gives every piece inside `claim` whose owner lies deeper than the window
// to the window, keeping the rest of the piece with its old owner.
void ClaimPieces(Window* window, const Rect& claim, ListNode** pieces) {
    for (ListNode* n = *pieces; n; n = n->next) {
        RectNode* piece = AsRectNode(n);
        if (piece->owner == window) continue;
        if (piece->owner && piece->owner->number <= window->number) continue;
        Rect inside;
        if (!Intersect(piece->rect, claim, &inside)) continue;
        const Rect whole = piece->rect;
        Window* previousOwner = piece->owner;
        piece->rect = inside;
        piece->owner = window;
        // Without nodes the remaining parts are dropped, unpainted.
        AppendPiece(pieces, previousOwner, Rect{whole.x1, whole.x2, whole.y1, inside.y1 - 1}) &&
            AppendPiece(pieces, previousOwner, Rect{whole.x1, inside.x1 - 1, inside.y1, inside.y2}) &&
            AppendPiece(pieces, previousOwner, Rect{inside.x2 + 1, whole.x2, inside.y1, inside.y2}) &&
            AppendPiece(pieces, previousOwner, Rect{whole.x1, whole.x2, inside.y2 + 1, whole.y2});
    }
}

// Walks a sibling list from the top; (originX, originY) is the screen
// position of the siblings' parent. Descendants of a collapsed strip are
// confined to the strip (`bound`), as they are in hit tests.
void ClaimList(Window* first, int32_t originX, int32_t originY, const Rect& bound, ListNode** pieces,
               int recurse) {
    for (Window* w = first; w; w = w->next) {
        if (!(w->flags & WfVisible)) continue;
        const Rect screen = {w->rect.x1 + originX, w->rect.x2 + originX, w->rect.y1 + originY, w->rect.y2 + originY};
        if (recurse && w->firstChild) {
            // Long repaints keep the sound streaming.
            SysSoundService();
            Rect childBound = bound;
            if (!w->collapsed || Intersect(bound, screen, &childBound)) {
                ClaimList(w->firstChild, screen.x1, screen.y1, childBound, pieces, recurse);
            }
        }
        if (w->flags & WfNotPainted) continue;
        Rect claim;
        if (Intersect(screen, bound, &claim)) ClaimPieces(w, claim, pieces);
    }
}

// The area to which a sibling list's pieces are confined by collapsed ancestors.
Rect BoundOf(Window* parent) {
    Rect bound = {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX};
    for (Window* w = parent; w; w = w->parent) {
        if (!w->collapsed) continue;
        Rect strip = WnScreenRectOf(w);
        if (!Intersect(bound, strip, &bound)) return Rect{0, -1, 0, -1};
    }
    return bound;
}

}  // namespace

// ---------------------------------------------------------------- the pool

void WnResetUpdate() {
    // Linked in one pass: the nodes in array order, the first one the head.
    for (int i = 0; i < WnRectNodeCount; ++i) {
        Nodes[i] = RectNode{};
        Nodes[i].link.prev = i > 0 ? AsListNode(&Nodes[i - 1]) : nullptr;
        Nodes[i].link.next = i + 1 < WnRectNodeCount ? AsListNode(&Nodes[i + 1]) : nullptr;
    }
    Pool = AsListNode(&Nodes[0]);
}

RectNode* WnTakeNode() { return AsRectNode(ListRemoveHead(&Pool)); }

void WnReturnNodes(RectNode* list) {
    if (!list) return;
    // The whole list goes to the pool's end at once, in its order.
    ListNode* first = AsListNode(list);
    first->prev = nullptr;
    if (!Pool) {
        Pool = first;
        return;
    }
    ListNode* tail = ListTail(Pool);
    tail->next = first;
    first->prev = tail;
}

int WnPoolCount() {
    int count = 0;
    for (ListNode* n = Pool; n; n = n->next) ++count;
    return count;
}

// ---------------------------------------------------------------- pieces

RectNode* WnVisiblePieces(Window* siblings, const Rect* area, RectNode* pieces, int recurse) {
    ListNode* list = AsListNode(pieces);
    if (!list) {
        if (!area) return nullptr;
        RectNode* start = WnTakeNode();
        if (!start) return nullptr;
        start->owner = DesktopWindow;
        start->rect = *area;
        list = AsListNode(start);
    }
    if (siblings) {
        int32_t ox = 0, oy = 0;
        if (siblings->parent) WnScreenOrigin(siblings->parent, &ox, &oy);
        ClaimList(siblings, ox, oy, BoundOf(siblings->parent), &list, recurse);
    }
    return AsRectNode(list);
}

void WnPaintPieces(RectNode* pieces) {
    for (RectNode* piece = pieces; piece; piece = RectNodeNext(piece)) {
        Window* owner = piece->owner;
        if (!owner) continue;
        Rect local = piece->rect;
        WnToWindowRect(owner, &local);
        WnSendMessage(owner, owner, MsgPaint, reinterpret_cast<intptr_t>(&local), 0);
    }
}

void WnRepaintArea(const Rect* area) {
    if (!DesktopWindow || !area || area->x1 > area->x2 || area->y1 > area->y2) return;
    RectNode* pieces = WnVisiblePieces(DesktopWindow->firstChild, area, nullptr, 1);
    if (!pieces) return;
    WnPaintPieces(pieces);
    WnReturnNodes(pieces);
}

// ---------------------------------------------------------------- invalidation

void WnInvalidate(Window* window, const Rect* rect) {
    if (!WnIsVisible(window)) return;
    Rect area;
    if (rect) {
        area = *rect;
        WnToScreenRect(window, &area);
    } else {
        area = WnScreenRectOf(window);
    }
    WnRepaintArea(&area);
}

void WnRedrawRect(const Rect* rect) {
    Rect area = rect ? *rect : Rect{0, ScreenWidth - 1, 0, ScreenHeight - 1};
    WnRepaintArea(&area);
}

void WnAddDirtyRect(Window* window, const Rect* rect) {
    if (!window) return;
    Rect area = rect ? *rect : Rect{0, WnWidth(window) - 1, 0, WnHeight(window) - 1};
    WnToScreenRect(window, &area);
    RectNode* node = WnTakeNode();
    if (!node) return;   // no node left: skipped until a later repaint covers it
    node->owner = window;
    node->rect = area;
    ListNode* list = AsListNode(window->dirtyList);
    ListAppendNode(AsListNode(node), &list);
    window->dirtyList = AsRectNode(list);
}

void WnFlushDirty(Window* window) {
    if (!window) return;
    RectNode* list = window->dirtyList;
    window->dirtyList = nullptr;
    for (RectNode* node = list; node; node = RectNodeNext(node)) WnRepaintArea(&node->rect);
    WnReturnNodes(list);
}
