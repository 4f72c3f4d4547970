// Invalidation and screen update: a screen area is split among the visible
// windows that cover it, the nearest window (lowest number) winning each
// piece, and each owner copies its pieces from its surface to the screen.
// All piece and dirty lists come from one fixed pool of rectangle nodes, so
// repainting never allocates.
//
// A repaint of the same area over an unchanged tree makes the same pieces,
// so the pieces of the last few areas repainted are kept with a record of
// everything a walk reads of the tree (each window's place in the walk,
// visibility, rectangle, number, painted flag, collapsed state). Each repaint
// walks the tree once to compare; only when every value it would read is the
// same are an area's kept pieces given out again, on the same pool nodes a
// fresh split would take. Comparing values instead of counting changes
// means that no way of changing a window, including a direct write to its
// fields, can leave a stale list behind.
#include <climits>
#include "platform/app/platform_reset.h"

#include "platform/display/display.h"
#include "platform/draw/rect_list.h"
#include "platform/sound/sound_entries.h"
#include "platform/windows/window_internal.h"

namespace {

RectNode Nodes[WnRectNodeCount];
ListNode* Pool = nullptr;
ListNode* PoolTail = nullptr;   // the pool's last node, where returned nodes go
int PoolSize = 0;               // nodes in the pool

// What a walk read of one window. A hidden window is recorded by its place
// alone: the walk reads nothing else of it.
struct WalkEntry {
    const Window* window;
    Rect rect;
    int32_t number;
    uint32_t flags;        // WfVisible and WfNotPainted only
    uint8_t collapsed;
    uint8_t hasChildren;
    uint8_t childrenWalked;   // the walk went on into the children
};

// Written field by field where the entry is kept: an entry built whole and
// then copied into the walk was read back before its bytes had settled,
// which stalled the split at every window.
[[gnu::always_inline]] inline void RecordEntry(WalkEntry* e, const Window* w) {
    const bool visible = (w->flags & WfVisible) != 0;
    e->window = w;
    e->rect = visible ? w->rect : Rect{};
    e->number = visible ? w->number : 0;
    e->flags = w->flags & (WfVisible | WfNotPainted);
    e->collapsed = visible ? w->collapsed : 0;
    e->hasChildren = visible && w->firstChild != nullptr;
    e->childrenWalked = 0;
}

WalkEntry EntryOf(const Window* w) {
    WalkEntry e;
    RecordEntry(&e, w);
    return e;
}

bool SameEntry(const WalkEntry& a, const WalkEntry& b) {
    return a.window == b.window && a.flags == b.flags && a.rect.x1 == b.rect.x1 && a.rect.x2 == b.rect.x2 &&
           a.rect.y1 == b.rect.y1 && a.rect.y2 == b.rect.y2 && a.number == b.number &&
           a.collapsed == b.collapsed && a.hasChildren == b.hasChildren;
}

// The windows a kept walk may hold; a larger tree is split afresh each time.
constexpr int WalkLimit = 1024;

struct KeptPiece {
    Window* owner;
    Rect rect;
};

// The pieces of one area over the recorded tree.
struct KeptArea {
    bool used;
    Rect area;
    uint32_t lastUse;   // the least recently used area makes room
    int pieceCount;
    KeptPiece pieces[WnRectNodeCount];
};

// The tree as the last recorded walk read it, and the areas split over it.
struct PieceCacheState {
    bool walkValid;
    Window* desktop;          // the root of the walk, owner of the first piece
    Rect desktopRect;         // the origin and, collapsed, the bound of the walk
    int32_t desktopNumber;    // what the claims on the first piece compare with
    uint8_t desktopCollapsed;
    int soundCalls;           // the sound services' calls the walk makes
    int walkCount;
    WalkEntry walk[WalkLimit];
    uint32_t uses;
    KeptArea areas[WnKeptAreaCount];
};
PieceCacheState PieceCache;
int PieceCacheHits = 0;
int SplitDepth = 0;   // splits under way that record their walk

// Records a walk as it goes; `full` once it has no room left.
struct WalkRecorder {
    int count;
    int soundCalls;
    bool full;
};

bool Intersect(const Rect& a, const Rect& b, Rect* out) {
    Rect r = {a.x1 > b.x1 ? a.x1 : b.x1, a.x2 < b.x2 ? a.x2 : b.x2, a.y1 > b.y1 ? a.y1 : b.y1,
              a.y2 < b.y2 ? a.y2 : b.y2};
    if (r.x1 > r.x2 || r.y1 > r.y2) return false;
    *out = r;
    return true;
}

// The pieces that a later window may still claim, with their rectangles at
// hand, one array per edge: a claim tests eight entries at a time.
struct OpenTable {
    RectNode* node[WnRectNodeCount];
    int32_t x1[WnRectNodeCount];
    int32_t x2[WnRectNodeCount];
    int32_t y1[WnRectNodeCount];
    int32_t y2[WnRectNodeCount];
};

typedef int32_t Lanes __attribute__((vector_size(16)));

inline Lanes LoadLanes(const int32_t* from) {
    Lanes lanes;
    __builtin_memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

// A piece list with its last node at hand, so that a split appends its
// parts without walking the list (a repaint makes hundreds of pieces), and
// the pieces that are still open to claims in list order. The tree is walked
// in the order of the windows' numbers, so a piece that a window has won
// cannot be claimed by any window after it and leaves the open pieces; only
// the open ones are looked at, which gives the same pieces in the same order
// as looking at the whole list. Should a window come whose number is not
// above the last claimer's, the open pieces are gathered from the whole list
// again.
struct PieceList {
    ListNode* head;
    ListNode* tail;
    OpenTable* open;
    int openCount;
    int openCapacity;
    bool openValid;        // false: open must be gathered before the next claim
    int32_t lastClaimer;   // the number of the last window that claimed
    bool dry;              // a part was dropped for want of nodes
    WalkRecorder* recorder;   // the walk being kept, or null
    int dead;              // open entries claimed since the table was last packed
};

void SetOpen(OpenTable* t, int i, RectNode* node, const Rect& rect) {
    t->node[i] = node;
    t->x1[i] = rect.x1;
    t->x2[i] = rect.x2;
    t->y1[i] = rect.y1;
    t->y2[i] = rect.y2;
}

// A claimed piece's entry stays in the open table, marked with a rectangle
// that no claim can take (it is empty; a claim spanning every coordinate
// meets it, but their intersection is empty), until the table is packed: a
// claim then reads the table without writing the entries that stay open.
constexpr Rect ClaimedMark = {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};

// Drops the marked entries, keeping the order of the rest.
void PackOpen(PieceList* pieces) {
    int kept = 0;
    OpenTable* t = pieces->open;
    for (int i = 0; i < pieces->openCount; ++i) {
        if (t->x1[i] == ClaimedMark.x1 && t->x2[i] == ClaimedMark.x2) continue;
        t->node[kept] = t->node[i];
        t->x1[kept] = t->x1[i];
        t->x2[kept] = t->x2[i];
        t->y1[kept] = t->y1[i];
        t->y2[kept] = t->y2[i];
        ++kept;
    }
    pieces->openCount = kept;
    pieces->dead = 0;
}

// The pool's head, as WnTakeNode gives it (links and words cleared), here
// where a split takes hundreds of nodes without a call for each.
inline RectNode* TakePoolHead() {
    ListNode* node = Pool;
    if (!node) return nullptr;
    Pool = node->next;
    if (Pool) Pool->prev = nullptr;
    else PoolTail = nullptr;
    --PoolSize;
    node->next = nullptr;
    node->prev = nullptr;
    node->word0 = 0;
    node->word1 = 0;
    return AsRectNode(node);
}

// Appends a piece unless it is empty; false when the pool has run dry.
// Inlined, as ClaimPiece is: a repaint claims about a hundred pieces with up
// to four parts each, and a call per part, its rectangle handed over in
// memory, cost about a third of the split.
[[gnu::always_inline]] inline bool AppendPiece(PieceList* pieces, Window* owner, const Rect& rect) {
    if (rect.x1 > rect.x2 || rect.y1 > rect.y2) return true;
    RectNode* node = TakePoolHead();
    if (!node) {
        pieces->dry = true;
        return false;
    }
    node->owner = owner;
    node->rect = rect;
    ListNode* link = AsListNode(node);
    link->next = nullptr;
    link->prev = pieces->tail;
    if (pieces->tail) pieces->tail->next = link;
    else pieces->head = link;
    pieces->tail = link;
    // A full open table is gathered again before the next claim. The piece
    // lies outside the claim that made it, so this claim misses nothing.
    if (pieces->openCount < pieces->openCapacity) SetOpen(pieces->open, pieces->openCount++, node, rect);
    else pieces->openValid = false;
    return true;
}

// Gathers the open pieces from the whole list; false when they do not fit.
bool GatherOpen(PieceList* pieces) {
    pieces->openCount = 0;
    pieces->dead = 0;
    for (ListNode* n = pieces->head; n; n = n->next) {
        if (pieces->openCount == pieces->openCapacity) return false;
        RectNode* piece = AsRectNode(n);
        SetOpen(pieces->open, pieces->openCount++, piece, piece->rect);
    }
    pieces->openValid = true;
    return true;
}

// The piece inside `claim` goes to the window when its owner lies deeper;
// the rest of it stays with the old owner. `rect` is the piece's rectangle
// before the claim, a copy: the claim changes the node's own. False when it
// is not claimed.
[[gnu::always_inline]] inline bool ClaimPiece(Window* window, const Rect& claim, RectNode* piece, const Rect rect,
                                              PieceList* pieces) {
    Rect inside;
    if (!Intersect(rect, claim, &inside)) return false;
    if (piece->owner == window) return false;
    if (piece->owner && piece->owner->number <= window->number) return false;
    Window* previousOwner = piece->owner;
    piece->rect = inside;
    piece->owner = window;
    // Without nodes the remaining parts are dropped, unpainted.
    AppendPiece(pieces, previousOwner, Rect{rect.x1, rect.x2, rect.y1, inside.y1 - 1}) &&
        AppendPiece(pieces, previousOwner, Rect{rect.x1, inside.x1 - 1, inside.y1, inside.y2}) &&
        AppendPiece(pieces, previousOwner, Rect{inside.x2 + 1, rect.x2, inside.y1, inside.y2}) &&
        AppendPiece(pieces, previousOwner, Rect{rect.x1, rect.x2, inside.y2 + 1, rect.y2});
    return true;
}

// Gives every piece inside `claim` whose owner lies deeper than the window
// to the window, keeping the rest of the piece with its old owner. The
// pieces appended on the way are visited too; they lie outside the claim.
void ClaimPieces(Window* window, const Rect& claim, PieceList* pieces) {
    const bool inOrder = window->number > pieces->lastClaimer;
    pieces->lastClaimer = window->number;
    if ((!inOrder || !pieces->openValid) && !GatherOpen(pieces)) {
        // More pieces than the table holds: the whole list, as it stands.
        pieces->openValid = false;
        for (ListNode* n = pieces->head; n; n = n->next) {
            RectNode* piece = AsRectNode(n);
            ClaimPiece(window, claim, piece, piece->rect, pieces);
        }
        return;
    }
    // Most pieces lie clear of the claim, so that test comes first and
    // without branches, and the entries that stay open are not written. The
    // parts appended behind a claimed piece are visited in the same pass
    // (they lie outside the claim). Claimed entries are marked and dropped
    // once they are as many as the rest.
    if (pieces->dead * 2 > pieces->openCount) PackOpen(pieces);
    OpenTable* t = pieces->open;
    const int32_t cx1 = claim.x1, cx2 = claim.x2, cy1 = claim.y1, cy2 = claim.y2;
    // Claims one entry that meets the claim; a claimed one is marked.
    const auto claimEntry = [&](int i) __attribute__((always_inline)) {
        const Rect rect = {t->x1[i], t->x2[i], t->y1[i], t->y2[i]};
        if (!ClaimPiece(window, claim, t->node[i], rect, pieces)) return;
        t->x1[i] = ClaimedMark.x1;
        t->x2[i] = ClaimedMark.x2;
        t->y1[i] = ClaimedMark.y1;
        t->y2[i] = ClaimedMark.y2;
        ++pieces->dead;
    };
    // Eight entries at a time while eight are there; the table grows behind
    // a claimed entry, so the count is read again after each block.
    const Lanes lx1 = {cx1, cx1, cx1, cx1}, lx2 = {cx2, cx2, cx2, cx2};
    const Lanes ly1 = {cy1, cy1, cy1, cy1}, ly2 = {cy2, cy2, cy2, cy2};
    const auto meetsAt = [&](int at) {
        return (LoadLanes(t->x1 + at) <= lx2) & (LoadLanes(t->x2 + at) >= lx1) & (LoadLanes(t->y1 + at) <= ly2) &
               (LoadLanes(t->y2 + at) >= ly1);
    };
    int i = 0;
    for (; i + 8 <= pieces->openCount; i += 8) {
        const Lanes low = meetsAt(i), high = meetsAt(i + 4);
        const Lanes any = low | high;
        uint64_t halves[2];
        __builtin_memcpy(halves, &any, sizeof halves);
        if (!(halves[0] | halves[1])) continue;
        for (int lane = 0; lane < 4; ++lane) {
            if (low[lane]) claimEntry(i + lane);
        }
        for (int lane = 0; lane < 4; ++lane) {
            if (high[lane]) claimEntry(i + 4 + lane);
        }
    }
    for (; i < pieces->openCount; ++i) {
        const bool meets = (t->x1[i] <= cx2) & (t->x2[i] >= cx1) & (t->y1[i] <= cy2) & (t->y2[i] >= cy1);
        if (meets) claimEntry(i);
    }
}

// Walks a sibling list from the top; (originX, originY) is the screen
// position of the siblings' parent. Descendants of a collapsed strip are
// confined to the strip (`bound`), as they are in hit tests.
void ClaimList(Window* first, int32_t originX, int32_t originY, const Rect& bound, PieceList* pieces,
               int recurse) {
    WalkRecorder* recorder = pieces->recorder;
    for (Window* w = first; w; w = w->next) {
        WalkEntry* entry = nullptr;
        if (recorder) {
            if (recorder->count < WalkLimit) {
                entry = &PieceCache.walk[recorder->count++];
                RecordEntry(entry, w);
            } else {
                recorder->full = true;
            }
        }
        if (!(w->flags & WfVisible)) continue;
        const Rect screen = {w->rect.x1 + originX, w->rect.x2 + originX, w->rect.y1 + originY, w->rect.y2 + originY};
        if (recurse && w->firstChild) {
            // Long repaints keep the sound streaming.
            SysSoundService();
            if (recorder) ++recorder->soundCalls;
            Rect childBound = bound;
            if (!w->collapsed || Intersect(bound, screen, &childBound)) {
                if (entry) entry->childrenWalked = 1;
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

// Splits the pieces of `list` over the windows below `siblings` (none: the
// list as it is), recording the walk when `recorder` is given; `dry` tells
// whether parts were dropped for want of nodes. Returns the list's head.
ListNode* ClaimOver(Window* siblings, ListNode* list, int recurse, WalkRecorder* recorder, bool* dry) {
    *dry = false;
    if (!siblings) return list;
    int32_t ox = 0, oy = 0;
    if (siblings->parent) WnScreenOrigin(siblings->parent, &ox, &oy);
    OpenTable open;
    PieceList pieceList = {list, ListTail(list), &open, 0, WnRectNodeCount, false, INT32_MIN, false, recorder, 0};
    ClaimList(siblings, ox, oy, BoundOf(siblings->parent), &pieceList, recurse);
    *dry = pieceList.dry;
    return pieceList.head;
}

// A new list of one piece, the area, owned by the desktop window; null when
// the pool is empty.
ListNode* StartList(const Rect& area) {
    RectNode* start = WnTakeNode();
    if (!start) return nullptr;
    start->owner = DesktopWindow;
    start->rect = area;
    return AsListNode(start);
}

// True when a walk from the desktop's children would read what the kept
// walk read, window by window.
bool WalkMatches(Window* first, int* at) {
    for (Window* w = first; w; w = w->next) {
        if (*at >= PieceCache.walkCount) return false;
        const WalkEntry& kept = PieceCache.walk[*at];
        if (!SameEntry(EntryOf(w), kept)) return false;
        ++*at;
        if (kept.childrenWalked && !WalkMatches(w->firstChild, at)) return false;
    }
    return true;
}

// True when the tree is the one the kept walk read.
bool TreeMatches() {
    if (!PieceCache.walkValid || PieceCache.desktop != DesktopWindow) return false;
    const Rect& d = PieceCache.desktopRect;
    const Rect& r = DesktopWindow->rect;
    if (d.x1 != r.x1 || d.x2 != r.x2 || d.y1 != r.y1 || d.y2 != r.y2) return false;
    if (PieceCache.desktopCollapsed != DesktopWindow->collapsed) return false;
    if (PieceCache.desktopNumber != DesktopWindow->number) return false;
    int at = 0;
    return WalkMatches(DesktopWindow->firstChild, &at) && at == PieceCache.walkCount;
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x1 == b.x1 && a.x2 == b.x2 && a.y1 == b.y1 && a.y2 == b.y2;
}

KeptArea* FindKeptArea(const Rect& area) {
    for (KeptArea& kept : PieceCache.areas) {
        if (kept.used && SameRect(kept.area, area)) return &kept;
    }
    return nullptr;
}

void ForgetTree() {
    PieceCache.walkValid = false;
    for (KeptArea& kept : PieceCache.areas) kept.used = false;
}

// A piece list's last node and length, where a step that walks the list
// anyway finds them, so that returning it to the pool needs no walk of its
// own; no last node when they are not known.
struct ListEnd {
    ListNode* last;
    int count;
};

// The kept pieces on the pool's first nodes, in order: the nodes and the
// list a fresh split takes and makes (it takes each node from the pool's
// head and appends it). The pool's links between them are the list's.
RectNode* TakeKeptPieces(const KeptArea& kept, ListEnd* end) {
    const int count = kept.pieceCount;
    ListNode* first = Pool;
    ListNode* last = nullptr;
    ListNode* node = first;
    for (int i = 0; i < count; ++i) {
        RectNode* piece = AsRectNode(node);
        piece->owner = kept.pieces[i].owner;
        piece->rect = kept.pieces[i].rect;
        node->word0 = 0;
        node->word1 = 0;
        last = node;
        node = node->next;
    }
    last->next = nullptr;
    Pool = node;
    if (Pool) Pool->prev = nullptr;
    else PoolTail = nullptr;
    PoolSize -= count;
    *end = ListEnd{last, count};
    return AsRectNode(first);
}

void KeepWalk(const WalkRecorder& recorder) {
    if (recorder.full) return;
    PieceCache.desktop = DesktopWindow;
    PieceCache.desktopRect = DesktopWindow->rect;
    PieceCache.desktopCollapsed = DesktopWindow->collapsed;
    PieceCache.desktopNumber = DesktopWindow->number;
    PieceCache.soundCalls = recorder.soundCalls;
    PieceCache.walkCount = recorder.count;
    PieceCache.walkValid = true;
}

// Keeps the area's pieces in its own place, an unused one or the least
// recently used one, and notes the list's end.
void KeepArea(const Rect& area, RectNode* list, ListEnd* end) {
    KeptArea* slot = FindKeptArea(area);
    for (KeptArea& kept : PieceCache.areas) {
        if (slot) break;
        if (!kept.used) slot = &kept;
    }
    if (!slot) {
        slot = &PieceCache.areas[0];
        for (KeptArea& kept : PieceCache.areas) {
            if (kept.lastUse < slot->lastUse) slot = &kept;
        }
    }
    slot->used = false;
    int count = 0;
    ListNode* last = nullptr;
    for (RectNode* n = list; n; n = RectNodeNext(n)) {
        if (count == WnRectNodeCount) return;
        slot->pieces[count++] = KeptPiece{n->owner, n->rect};
        last = AsListNode(n);
    }
    *end = ListEnd{last, count};
    slot->area = area;
    slot->pieceCount = count;
    slot->lastUse = ++PieceCache.uses;
    slot->used = count > 0;
}

// The pieces of a screen area over the desktop's whole tree, kept ones when
// the tree and the area are as they were; `end` gets the list's end where
// it is found on the way.
RectNode* PiecesOfArea(const Rect& area, ListEnd* end) {
    *end = ListEnd{nullptr, 0};
    if (SplitDepth > 0) {
        // A repaint from inside a split (through the sound services) splits
        // on its own and leaves the kept walk and areas alone.
        ListNode* list = StartList(area);
        bool dry = false;
        return list ? AsRectNode(ClaimOver(DesktopWindow->firstChild, list, 1, nullptr, &dry)) : nullptr;
    }
    const bool sameTree = TreeMatches();
    if (sameTree) {
        KeptArea* kept = FindKeptArea(area);
        // A shorter pool would have dropped parts of the split.
        if (kept && PoolSize >= kept->pieceCount) {
            ++PieceCacheHits;
            kept->lastUse = ++PieceCache.uses;
            const int soundCalls = PieceCache.soundCalls;
            RectNode* list = TakeKeptPieces(*kept, end);
            // The walk's calls of the sound services are made all the same,
            // once the list is taken: a repaint they start may replace it.
            for (int i = 0; i < soundCalls; ++i) SysSoundService();
            return list;
        }
    } else {
        ForgetTree();
    }
    ListNode* list = StartList(area);
    if (!list) return nullptr;
    // A tree that changed is recorded anew by this walk.
    WalkRecorder recorder = {0, 0, false};
    bool dry = false;
    ++SplitDepth;
    list = ClaimOver(DesktopWindow->firstChild, list, 1, sameTree ? nullptr : &recorder, &dry);
    --SplitDepth;
    if (!sameTree) KeepWalk(recorder);
    // A split cut short by the pool depends on the pool, not only the tree.
    if (PieceCache.walkValid && !dry) KeepArea(area, AsRectNode(list), end);
    return AsRectNode(list);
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
    PoolTail = AsListNode(&Nodes[WnRectNodeCount - 1]);
    PoolSize = WnRectNodeCount;
    ForgetTree();
    PieceCache.uses = 0;
    PieceCacheHits = 0;
}

RectNode* WnTakeNode() { return TakePoolHead(); }

namespace {

// The whole list goes to the pool's end at once, in its order.
void ReturnList(ListNode* first, const ListEnd& end) {
    first->prev = nullptr;
    if (Pool) {
        PoolTail->next = first;
        first->prev = PoolTail;
    } else {
        Pool = first;
    }
    PoolTail = end.last;
    PoolSize += end.count;
}

}  // namespace

void WnReturnNodes(RectNode* list) {
    if (!list) return;
    ListEnd end = {AsListNode(list), 1};
    while (end.last->next) {
        end.last = end.last->next;
        ++end.count;
    }
    ReturnList(AsListNode(list), end);
}

int WnPieceCacheHits() { return PieceCacheHits; }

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
        list = StartList(*area);
        if (!list) return nullptr;
    }
    bool dry = false;
    return AsRectNode(ClaimOver(siblings, list, recurse, nullptr, &dry));
}

void WnPaintPieces(RectNode* pieces) {
    for (RectNode* piece = pieces; piece; piece = RectNodeNext(piece)) {
        Window* owner = piece->owner;
        // The desktop's pieces (nobody covers them) go unpainted, as
        // WnSendMessage would refuse them; the rest are delivered directly,
        // one call less for each of a repaint's hundreds of pieces.
        if (!owner || owner == DesktopWindow) continue;
        int32_t ox, oy;
        WnScreenOrigin(owner, &ox, &oy);
        Rect local = {piece->rect.x1 - ox, piece->rect.x2 - ox, piece->rect.y1 - oy, piece->rect.y2 - oy};
        WnDeliver(owner, owner, MsgPaint, reinterpret_cast<intptr_t>(&local), 0);
    }
}

void WnRepaintArea(const Rect* area) {
    if (!DesktopWindow || !area || area->x1 > area->x2 || area->y1 > area->y2) return;
    ListEnd end;
    RectNode* pieces = PiecesOfArea(*area, &end);
    if (!pieces) return;
    WnPaintPieces(pieces);
    // The painting leaves the list's own links alone: a repaint that a
    // window procedure starts takes and returns nodes of its own.
    if (end.last) ReturnList(AsListNode(pieces), end);
    else WnReturnNodes(pieces);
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
    // Appended behind the list's last node, kept beside the list: a batch of
    // tiles queues in constant time per tile.
    ListNode* link = AsListNode(node);
    link->next = nullptr;
    link->prev = nullptr;
    if (window->dirtyList) {
        ListNode* last = window->dirtyTail ? AsListNode(window->dirtyTail) : ListTail(AsListNode(window->dirtyList));
        last->next = link;
        link->prev = last;
    } else {
        window->dirtyList = node;
    }
    window->dirtyTail = node;
}

void WnFlushDirty(Window* window) {
    if (!window) return;
    RectNode* list = window->dirtyList;
    window->dirtyList = nullptr;
    window->dirtyTail = nullptr;
    for (RectNode* node = list; node; node = RectNodeNext(node)) WnRepaintArea(&node->rect);
    WnReturnNodes(list);
}

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(Nodes),
    PLATFORM_RECORD(Pool),
    PLATFORM_RECORD(PoolTail),
    PLATFORM_RECORD(PoolSize),
    PLATFORM_RECORD(PieceCache),
    PLATFORM_RECORD(PieceCacheHits),
    PLATFORM_RECORD(SplitDepth),
};

}  // namespace

const PlatformModuleReset WindowUpdateStateRecords = PLATFORM_MODULE(Records, "window update");
