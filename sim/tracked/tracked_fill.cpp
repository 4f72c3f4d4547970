// Giving a slot its soul: the place it is in, its seed, belief group and
// stay; freeing and clearing slots; the map marker.
#include <initializer_list>

#include "sim/actors/actor_table.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/tracked/soul_seed.h"
#include "sim/tracked/tracked_place.h"
#include "sim/tracked/tracked_souls.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"

namespace {

// No-op handlers stand in for every Soulview routine until the game installs its own, so the
// simulation can call TrackedView without checking for nulls.
void NoView() {}
void NoShown(int) {}
constexpr TrackedSoulViewSeam DefaultView = {NoView, NoView, NoView, NoShown, NoView};

// The parked marker actor new-world generation reserves for the tracked
// souls (tile set 10, frame 35); 0 when the table has none.
int MarkerActor() {
    // Slot 0 is never examined, which lets 0 mean "no marker actor" to the callers.
    for (int slot = 1; slot < ActorCount; ++slot) {
        const Actor& a = Actors[slot];
        if (a.kind == ActorMarker && a.plane == ActorPlaneParked && a.shownFrame == TrackedMarkerFrame) return slot;
    }
    return 0;
}

// The belief group: candidates in the realm's order, weighted by the
// souls of the soul's kind placed in each group.
uint8_t DrawBeliefGroup(int realm, int kind, bool permanent) {
    // Hell puts group 2 first and the other realm group 3, then 0 and 1. Three permanent groups or
    // six temporary ones follow, so there are at most nine candidates.
    const bool hell = realm == PlaneHell;
    int candidates[9];
    int count = 0;
    for (int g : {hell ? 2 : 3, 0, 1}) candidates[count++] = g;
    if (permanent) {
        for (int g : {hell ? 10 : 11, 8, 9}) candidates[count++] = g;
    } else {
        for (int g : {hell ? 6 : 7, hell ? 14 : 15, 4, 5, 12, 13}) candidates[count++] = g;
    }
    uint32_t weights[9] = {};
    uint64_t total = 0;
    for (int i = 0; i < count; ++i) {
        weights[i] = kind < SinKindCount ? CurRealm->SoulsPlaced[kind][candidates[i]].total : 0;
        total += weights[i];
    }
    // With nothing placed in any candidate, the first candidate wins.
    if (total == 0) return static_cast<uint8_t>(candidates[0]);
    // The total is clamped so it fits RandomRange's signed upper bound.
    if (total > 0x7FFFFFFF) total = 0x7FFFFFFF;
    // Take weights 3, 0, 5 and r = 4: the first weight takes 3, leaving 1. The empty one is
    // skipped because r is at least 1, and the third is chosen.
    uint32_t r = static_cast<uint32_t>(RandomRange(1, static_cast<int32_t>(total)));
    for (int i = 0; i < count; ++i) {
        if (r <= weights[i]) return static_cast<uint8_t>(candidates[i]);
        r -= weights[i];
    }
    return static_cast<uint8_t>(candidates[count - 1]);
}

}  // namespace

TrackedSoulViewSeam TrackedView = DefaultView;

void TrackedViewReset() { TrackedView = DefaultView; }

void RecountTrackedSlots() {
    uint8_t used = 0, walking = 0;
    for (const TrackedSoulSlot& s : TrackedSouls.Slots) {
        used += s.state != TrackedFree;
        walking += s.state == TrackedWalking;
    }
    TrackedSouls.UsedSlots = used;
    TrackedSouls.WalkingSlots = walking;
}

uint32_t SoulSeed(int x, int y, uint32_t* permanent) {
    // r is the soul's number among the building's souls, 1..n, with n clamped to int32; a
    // population of 0 or 1 both give 1.
    const uint32_t n = GetBuildingPop(x, y);
    const uint32_t r = static_cast<uint32_t>(RandomRange(1, static_cast<int32_t>(n > 1 ? (n > 0x7FFFFFFF ? 0x7FFFFFFF : n) : 1)));
    // The mix wraps in 32 bits. For x = 2, y = 3, r = 5 the sum is 450210 + 325005 + 160 (5
    // rotated by 5) = 775375 before the final xor.
    uint32_t h = 75035u * static_cast<uint32_t>(x) * static_cast<uint32_t>(y);
    if (r < 65535) h += 65001u * r;
    const int k = static_cast<int>(r % 32);
    h += k != 0 ? RotateSeed(r, k) : r;
    // The first souls counted are the permanent ones: an r no larger than the permanent population
    // makes the soul permanent.
    if (permanent != nullptr) *permanent = GetBuildingPermPop(x, y) >= r ? 1 : 0;
    return h ^ 0xAAAAAAABu;
}

void DrawTrackedStay(TrackedSoulSlot& s) {
    s.stay = 0;
    s.stayClass = 0;
    if (s.state != TrackedInZone || s.permanent != 0 || s.kind >= SinKindCount || s.group >= BeliefGroupCount) return;
    const SoulBucket& b = CurRealm->SoulsPlaced[s.kind][s.group];
    int filled[SoulBucketCount];
    int count = 0;
    // Buckets 0 and 1 are never drawn. A bucket is chosen uniformly among the filled ones from 2
    // up, not weighted by its count.
    for (int c = 2; c < SoulBucketCount; ++c) {
        if (b.buckets[c] != 0) filled[count++] = c;
    }
    if (count == 0) return;
    const int c = filled[RandomRange(0, count - 1)];
    s.stayClass = static_cast<uint8_t>(c);
    // Bucket c gives (c - 2) full units plus 0..528, so for c = 4 the stay lies between 2114 and
    // 2642.
    s.stay = static_cast<uint32_t>(c - 2) * TrackedStayUnit + static_cast<uint32_t>(RandomRange(1, TrackedStayUnit)) / 2;
}

void TrackedSoulFill(int slot, MapView* view, int x, int y) {
    if (slot < 0 || slot >= TrackedSoulSlotCount || view == nullptr || !OnMap(x, y)) return;
    TrackedSoulSlot& s = TrackedSouls.Slots[slot];
    // The old marker comes off before the slot's position changes; otherwise it would stay drawn
    // at the old corner.
    TrackedSoulMarker(slot, 0);
    s.realm = view->plane;
    PlaceTrackedSoul(s, x, y, true);
    s.pickedX = static_cast<uint8_t>(x);
    s.pickedY = static_cast<uint8_t>(y);
    s.seed = SoulSeed(s.placeX, s.placeY, &s.permanent);
    TrackedView.pumpStep();
    s.realm = view->plane;
    // The group needs the realm and the permanence the seed just drew, and the stay needs the
    // state and the group, so this order is required.
    s.group = DrawBeliefGroup(s.realm, s.kind, s.permanent != 0);
    s.segment = 0;
    s.walkKind = TrackedWalkNone;
    s.stepCount = 0;
    s.yearStamp = GameYear;
    DrawTrackedStay(s);
    RecountTrackedSlots();
    // The marker comes back only if the slot had it switched on, and it is drawn at the new
    // footprint corner.
    if (s.markerShown) TrackedSoulMarker(slot, 1);
}

void TrackedSoulFree(int slot) {
    if (slot < 0 || slot >= TrackedSoulSlotCount) return;
    TrackedSoulSlot& s = TrackedSouls.Slots[slot];
    // A free slot has no marker on the map, so only a used slot's marker is erased.
    if (s.state != TrackedFree && s.markerShown) TrackedSoulMarker(slot, 0);
    // Value-initialising the slot zeroes every field, markerShown included.
    s = TrackedSoulSlot{};
    RecountTrackedSlots();
}

void TrackedSoulsClear() {
    for (TrackedSoulSlot& s : TrackedSouls.Slots) s = TrackedSoulSlot{};
    TrackedSouls.UsedSlots = 0;
    TrackedSouls.WalkingSlots = 0;
    TrackedView.cleared();
}

void TrackedSoulMarker(int slot, int on) {
    if (slot < 0 || slot >= TrackedSoulSlotCount) return;
    const TrackedSoulSlot& s = TrackedSouls.Slots[slot];
    // Only Hell and Heaven slots have a marker. An off-map position or a missing marker actor
    // leaves the map untouched.
    if (s.realm != PlaneHell && s.realm != PlaneHeaven) return;
    if (!OnMap(s.markerX, s.markerY)) return;
    const int actor = MarkerActor();
    if (actor == 0) return;
    MapView* view = SelectedView();
    // Painting is for the plane on show; on the other realm the marker is
    // only linked, and shows when that realm is drawn.
    const bool shown = CurPlane == s.realm;
    PlaneScope scope(view, s.realm);
    if (on) {
        // A road tile that already shows this actor is left as it is, so the marker is not linked
        // twice.
        if (GetGenus(s.markerX, s.markerY) == GenusRoad && view != nullptr &&
            GetActorSlotAt(view, s.markerX, s.markerY) == actor) {
            return;
        }
        MvLinkActor(view, s.markerX, s.markerY, 1, actor, 1);
        if (shown) SimMapPaint.redrawCell(view, nullptr, s.markerX, s.markerY, 1, actor, ActorMarker, TrackedMarkerFrame, 1);
    } else {
        MvLinkActor(view, s.markerX, s.markerY, 1, actor, 0);
        if (shown) SimMapPaint.redrawCell(view, nullptr, s.markerX, s.markerY, 1, -actor, ActorMarker, TrackedMarkerFrame, 1);
    }
}

void TrackedSoulsShowSlot(int slot) {
    // The double modulo maps negative values into range, so -1 gives 9.
    TrackedSouls.ShownSlot = static_cast<uint8_t>((slot % TrackedSoulSlotCount + TrackedSoulSlotCount) % TrackedSoulSlotCount);
}

void TrackedSoulSetMarkerShown(int slot, int shown) {
    if (slot < 0 || slot >= TrackedSoulSlotCount) return;
    TrackedSoulSlot& s = TrackedSouls.Slots[slot];
    // The flag is kept on a free slot too, but only a used slot's marker is drawn or erased.
    s.markerShown = shown ? 1 : 0;
    if (s.state != TrackedFree) TrackedSoulMarker(slot, s.markerShown);
}

int TrackedSoulYearsShown(const TrackedSoulSlot& s) {
    if (s.permanent != 0) return -1;
    if (s.state != TrackedInZone) return 0;
    if ((s.realm != PlaneHell && s.realm != PlaneHeaven) || !OnMap(s.placeX, s.placeY)) return 0;
    PlaneScope scope(SelectedView(), s.realm);
    const uint32_t d = TileAt(s.placeX, s.placeY)->bytes[TileStayRate];
    // The stay is shown in ticks of the tile's rate, rounded up: stay 2200 at rate 100 gives 22,
    // and stay 2201 gives 23.
    if (d != 0) return static_cast<int>((s.stay + d - 1) / d);
    // A tile with no rate shows the stay's low 16 bits instead.
    return static_cast<int>(s.stay & 0xFFFF);
}
