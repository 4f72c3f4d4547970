// What a new world lays on its planes: rivers and rock veins, and the
// measure of the rocks' worth to siphons.
#include "sim/numbers/random.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/year/new_world.h"
#include "sim/zones/siphons.h"

namespace {

// River bands are kept 5 to 10 tiles wide; BranchLimit caps the split count a stretch carries,
// which each split raises and hands on to the branch it starts.
const int MinRiverWidth = 5, MaxRiverWidth = 10, BranchLimit = 3;

int Abs(int v) { return v < 0 ? -v : v; }

// The rock chance of the difficulty: 1 in 7 x difficulty + 1.
bool RockChance() {
    int difficulty = Difficulty;
    // The difficulty is clamped to the easy..hard range before it scales the odds.
    if (difficulty < DifficultyEasy) difficulty = DifficultyEasy;
    if (difficulty > DifficultyHard) difficulty = DifficultyHard;
    return RandomRange(0, 7 * difficulty) == 0;
}

void LayRock(int x, int y, int level) { PlaceFootprint(x, y, GenusRock, RandomRange(level + 1, level + 4), 1, false); }

void LayRiverWater(int x, int y) {
    // Cells of the band that fall off the map are skipped, so a river at the edge is just cut.
    if (!OnMap(x, y)) return;
    PlaceFootprint(x, y, GenusWater, RandomRange(RealmWaterBase - 3, RealmWaterBase), 1, true);
    TileAt(x, y)->bytes[1] = 0;
}

}  // namespace

void CarveRiver(int x, int y, int width, int dx, int dy, int branches) {
    // c runs along the river; the band covers start .. start + width - 1
    // across it.
    const bool acrossColumns = dx != 0;
    const int direction = acrossColumns ? dx : dy;
    // With dx and dy both 0 there is no direction to walk and nothing is laid.
    if (direction == 0) return;
    int c = acrossColumns ? x : y;
    int start = acrossColumns ? y : x;
    const int first = start;
    while (c >= 0 && c < MapSize) {
        for (int i = start; i < start + width; ++i) {
            if (acrossColumns) {
                LayRiverWater(c, i);
            } else {
                LayRiverWater(i, c);
            }
        }
        // A split has a 1 in 17 chance per step and only while c is between 16 and 84.
        if (RandomRange(0, 16) == 0 && branches < BranchLimit && c > 15 && c < 85) {
            ++branches;
            if (RandomRange(0, 1) == 0) {
                if (acrossColumns) {
                    CarveRiver(c, start + width, width, 0, 1, branches);
                } else {
                    CarveRiver(start + width, c, width, 1, 0, branches);
                }
            } else if (acrossColumns) {
                CarveRiver(c, start + width - 5, width, 0, -1, branches);
            } else {
                CarveRiver(start + width + 5, c, width, -1, 0, branches);
            }
        }
        // The width drifts toward the middle: at width 5, r runs -5..10, so it never narrows and
        // widens on 6..10; at width 10, r runs -10..5, so it narrows on -10..-6 and never widens.
        const int r = RandomRange(-width, 15 - width);
        int next = width;
        if (r < -5) next = width - 1;
        if (r > 5) next = width + 1;
        if (next < MinRiverWidth) next = MinRiverWidth;
        if (next > MaxRiverWidth) next = MaxRiverWidth;
        // The further the band has moved from its first position, the rarer a shift: at start ==
        // first the range is 0..0, so a shift is tried every step.
        if (RandomRange(0, Abs(start - first) / 2) == 0) {
            if (RandomRange(0, 1) == 0) {
                if (next >= width) --start;
            } else if (next <= width) {
                ++start;
            }
        }
        c += direction;
        width = next;
    }
}

void GrowRockVein(int x, int y, int dx, int dy, int level, int length) {
    if (dx == 0 && dy == 0) {
        int k;
        do {
            k = RandomRange(0, 8);
        } while (k == 4);
        // k runs 0..8 without 4, the centre, so k / 3 - 1 and k % 3 - 1 give one of the eight
        // directions; k = 5 gives (0, 1).
        dx = k / 3 - 1;
        dy = k % 3 - 1;
        length = RandomRange(20, 90);
    }
    const bool diagonal = dx != 0 && dy != 0;
    bool sidestepped = false;
    int cx = x, cy = y;
    for (int i = 0; i < length && OnMap(cx, cy); ++i) {
        if (GetGenus(cx, cy) == GenusLand && RockChance()) LayRock(cx, cy, level);
        // A side vein, 1 in 13 per step, runs along (-dy, -dx) or (dy, dx) for 1 to half the
        // length.
        if (RandomRange(0, 12) == 0) {
            if (RandomRange(0, 1) == 0) {
                GrowRockVein(cx, cy, -dy, -dx, level, RandomRange(1, length / 2));
            } else {
                GrowRockVein(cx, cy, dy, dx, level, RandomRange(1, length / 2));
            }
        }
        // A diagonal vein also tries the cell at cy - dy beside it, unless the last move was a
        // sidestep.
        if (diagonal && !sidestepped && OnMap(cx, cy - dy) && GetGenus(cx, cy - dy) == GenusLand && RockChance()) {
            LayRock(cx, cy - dy, level);
        }
        // One step in 4 is a sidestep of one cell across the direction instead of a move along it.
        sidestepped = RandomRange(0, 3) == 0;
        if (!sidestepped) {
            cx += dx;
            cy += dy;
        } else if (dy == 0) {
            cy += RandomRange(0, 1) == 0 ? -1 : 1;
        } else if (dx == 0) {
            cx += RandomRange(0, 1) == 0 ? -1 : 1;
        } else if (RandomRange(0, 1) == 0) {
            cy -= dy;
        } else {
            cx -= dx;
        }
    }
}

// For each rock off the map's border, adds the output a siphon would draw at (x, y), (x + 1, y),
// (x, y + 1) and (x + 1, y + 1).
uint32_t RockPotential() {
    uint32_t total = 0;
    for (int y = 1; y <= MapSize - 2; ++y) {
        for (int x = 1; x <= MapSize - 2; ++x) {
            if (GetGenus(x, y) != GenusRock) continue;
            total += SiphonOutput(x, y) + SiphonOutput(x + 1, y) + SiphonOutput(x, y + 1) + SiphonOutput(x + 1, y + 1);
        }
    }
    return total;
}
