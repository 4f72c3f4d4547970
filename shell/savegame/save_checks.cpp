/*
 * Validates the records just read from a saved game before the world uses them. CheckLoadedWorld
 * runs through the three planes' cells, actor maps and tile records, both realms, the planet, tile
 * animations, actors, road segments, judgement and direction tables, history, the walk, the
 * scalars, the carriers, the scenario and the tracked souls, and feeds every condition to one
 * Checker. The Checker keeps only the first failed description, so later checks still run but
 * cannot replace it. The plane loop alone stops early once anything has failed. The result is true
 * only when no condition failed.
 */
#include "shell/savegame/save_checks.h"

#include <initializer_list>

#include "sim/world/game_tables.h"
#include "sim/world/tile_fields.h"

namespace {

// The highest species each genus has a row or table entry for.
int HighestSpecies(int genus, int plane) {
    // A species above the returned value fails the load. A genus not listed accepts anything up to
    // 127, and a karma station's bound depends on the plane it stands on.
    switch (genus) {
    case GenusGate: return 15;       // 8 Gate rows, shown open or closed
    case GenusTopia: return 7;
    case GenusTraining:
    case GenusPort: return 5;
    case GenusBank: return 3;
    case GenusLimbo: return 2;
    case GenusKStation: return plane == PlaneKarma ? 2 : 9;   // realms: type x 2 + 4 or 5
    case GenusSpecial: return 9;
    case GenusDome: return 5;
    default: return 127;
    }
}

// Keeps the description of the first failed condition only. Need passes ok back so a caller can
// branch on it, and a null failed means every condition so far held.
struct Checker {
    const char* failed = nullptr;
    bool Need(bool ok, const char* what) {
        if (!ok && failed == nullptr) failed = what;
        return ok;
    }
};

// Stored coordinates are unsigned bytes, so being below MapSize on both axes is the whole test.
bool OnMapByte(uint8_t x, uint8_t y) { return x < MapSize && y < MapSize; }

// Checks one plane cell by cell in row-major order (x = i % MapSize). tiles is null for the Karma
// plane, so only the actor-map and species tests run there.
void CheckPlane(Checker& c, int plane, const MapCell* cells, const uint8_t* actorMap, const TileRecord* tiles) {
    for (int i = 0; i < MapTiles && c.failed == nullptr; ++i) {
        const int x = i % MapSize, y = i / MapSize;
        // The actor-map byte keeps the actor index above its low two bits: a byte of 0x29 names
        // actor 10, which must be below ActorCount.
        c.Need((actorMap[i] >> 2) < ActorCount, "an actor-map slot beyond the actor table");
        const int genus = GenusOf(cells[i]);
        const int species = SpeciesOf(cells[i]);
        if (genus == GenusPart) {
            // A part's species packs its owner's offset, with dx in bits 0..2, bit 3 clear and dy
            // in bits 4..6. The owner lies at x - dx, y + dy, so species 0x21 at (5,10) needs 5 -
            // 1 >= 0 and 10 + 2 < MapSize. A zero offset would make the part its own owner and is
            // rejected.
            const int dx = species & 7, dy = (species >> 4) & 7;
            c.Need((species & 8) == 0 && dx + dy > 0 && dx < 7 && dy < 7 && x - dx >= 0 && y + dy < MapSize,
                   "a part whose owner offsets leave the map");
            if (tiles != nullptr) {
                c.Need(OnMapByte(tiles[i].bytes[TileOwnerX], tiles[i].bytes[TileOwnerY]),
                       "a part whose owner tile lies off the map");
            }
            // Part cells have no species table, so the species bound below is skipped for them.
            continue;
        }
        c.Need(species <= HighestSpecies(genus, plane), "a structure species beyond its table");
        if (tiles == nullptr) continue;
        // The 16-bit value TileRead16 gives at offset 3 must index the road segment table.
        if (genus == GenusRoad) c.Need(TileRead16(&tiles[i], 3) < RoadSegmentCount, "a road's segment id");
        // The row whose capacity the Microview's lines divide by.
        if (genus == GenusKStation) c.Need(tiles[i].bytes[KStationType] < KStationRowCount, "a karma station's type");
        // A Hell bank whose 32-bit value at offset 1 is nonzero needs a nonzero byte 5. A zero
        // value passes whatever byte 5 holds.
        if (genus == GenusBank && plane == PlaneHell) {
            c.Need(TileRead32(&tiles[i], 1) == 0 || tiles[i].bytes[5] != 0, "a Hell loan with no years left");
        }
    }
}

// The gate and bank counts may equal their list sizes, which means the lists are full, while the
// cursor must lie strictly inside. The port list keeps its count in the x byte of entry 0.
void CheckRealm(Checker& c, const RealmRecord& r) {
    c.Need(r.GateCount <= GateListSize, "the gate count");
    c.Need(r.GateCursor < GateListSize, "the gate cursor");
    c.Need(r.BankCount <= BankListSize, "the bank count");
    c.Need(r.PortList[0].x < PortListSize, "the port count");
    c.Need(r.ZoneScale <= 100, "the zone capacity scale");
    for (uint32_t id : r.ClassSegments) c.Need(id < RoadSegmentCount, "a remembered road segment");
}

// True only when every kind from 0 to SinKindCount - 1 appears. With SinKindCount entries and all
// bits set, no value can repeat. The bit set needs SinKindCount to be below the width of unsigned.
bool IsPermutation(const uint8_t (&order)[SinKindCount]) {
    unsigned seen = 0;
    for (uint8_t k : order) {
        if (k >= SinKindCount) return false;
        seen |= 1u << k;
    }
    return seen == (1u << SinKindCount) - 1;
}

bool KnownActorKind(uint8_t kind) {
    for (uint8_t k : {0, 1, 2, 3, 6, 10, 14, 15, 16, 20, 21, 24, 25, 26, 27})
        if (kind == k) return true;
    return false;
}

void CheckActors(Checker& c, const ActorTableState& table) {
    for (const Actor& a : table.Actors) {
        c.Need(KnownActorKind(a.kind), "an actor kind");
        c.Need(a.plane <= PlaneHeaven || a.plane == ActorPlaneParked, "an actor's plane");
        // Only actors on Hell through Heaven get the size and position checks; parked actors and
        // actors with a lower plane skip them.
        if (a.plane < PlaneHell || a.plane > PlaneHeaven) continue;
        // What the tick moves: a sprite of side 1..5 (negative until it is
        // first linked) whose box lies on the map, as the tick leaves it.
        const int side = a.side < 0 ? -a.side : a.side;
        c.Need(side >= 1 && side <= 5, "an actor's side");
        // The box runs from x to x + side - 1 and from y - side + 1 to y. So side 3 at x = -2
        // passes, because its last column is 0, and y may be MapSize + 1, because its first row is
        // then MapSize - 1.
        c.Need(a.x + side - 1 >= 0 && a.x < MapSize && a.y >= 0 && a.y - side + 1 < MapSize,
               "an actor off the map");
    }
}

void CheckTrackedSouls(Checker& c, const TrackedSoulsState& t) {
    c.Need(t.ShownSlot < TrackedSoulSlotCount, "the shown tracked soul");
    c.Need(t.UsedSlots <= TrackedSoulSlotCount && t.WalkingSlots <= TrackedSoulSlotCount,
           "the tracked souls' counts");
    for (const TrackedSoulSlot& s : t.Slots) {
        c.Need(s.state <= TrackedInDome, "a tracked soul's state");
        // A free slot may carry realm 0 or a real realm; a slot in any other state must name Hell
        // or Heaven.
        c.Need(s.state == TrackedFree ? s.realm == 0 || s.realm == PlaneHell || s.realm == PlaneHeaven
                                      : s.realm == PlaneHell || s.realm == PlaneHeaven,
               "a tracked soul's realm");
        c.Need(s.kind <= SinGeneric, "a tracked soul's kind");
        c.Need(s.group < BeliefGroupCount, "a tracked soul's group");
        // Stay class 1 is rejected; only 0 or 2 up to SoulBucketCount - 1 pass.
        c.Need(s.stayClass == 0 || (s.stayClass >= 2 && s.stayClass < SoulBucketCount),
               "a tracked soul's stay class");
        c.Need(s.walkKind >= -1 && s.walkKind < SoulClassCount, "a tracked soul's destination");
        c.Need(s.segment < RoadSegmentCount, "a tracked soul's road segment");
        c.Need(OnMapByte(s.pickedX, s.pickedY) && OnMapByte(s.placeX, s.placeY) && OnMapByte(s.markerX, s.markerY),
               "a tracked soul's tiles");
    }
}

// The direction tables name their third byte differently.
int TagOf(const WalkDirection& d) { return d.tag; }
int TagOf(const TrackDirection& d) { return d.index; }

// The entries may come in any order, but each tag must be 0..3 and carry exactly the step listed
// for it. Four entries that set all four bits means no tag repeats.
template <typename Entry>
bool IsCanonicalDirections(const Entry (&table)[4]) {
    static const int8_t steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    unsigned seen = 0;
    for (const Entry& e : table) {
        const int t = TagOf(e);
        if (t < 0 || t > 3 || e.dx != steps[t][0] || e.dy != steps[t][1]) return false;
        seen |= 1u << t;
    }
    return seen == 15;
}

}  // namespace

// The records are only read. PlaneActorMap rows are indexed by plane minus one.
bool CheckLoadedWorld(const SavedRecords& r, const char** why) {
    Checker c;
    const WorldModelState& w = *r.world;
    CheckPlane(c, PlaneHell, w.HellCells, w.PlaneActorMap[PlaneHell - 1], w.HellTiles);
    CheckPlane(c, PlaneKarma, w.KarmaCells, w.PlaneActorMap[PlaneKarma - 1], nullptr);
    CheckPlane(c, PlaneHeaven, w.HeavenCells, w.PlaneActorMap[PlaneHeaven - 1], w.HeavenTiles);
    // Each sign must be +1 or -1; 0 or any larger magnitude fails.
    c.Need(w.TileOrientation.xSign * w.TileOrientation.xSign == 1 &&
               w.TileOrientation.ySign * w.TileOrientation.ySign == 1,
           "the orientation signs");
    CheckRealm(c, r.realms->HellRealm);
    CheckRealm(c, r.realms->HeavenRealm);
    c.Need(r.realms->Difficulty >= DifficultyEasy && r.realms->Difficulty <= DifficultyHard, "the difficulty");

    for (const auto& column : r.planet->PlanetSectors)
        for (const PlanetSector& s : column) c.Need(PlanetSectorValid(s), "a planet sector's tech or terrain");
    c.Need(PlanetSectorCursorValid(r.planet->PlanetSectorCursor), "the planet's sector cursor");

    for (const TileAnimation& t : r.tileAnimations->TileAnimations) {
        // Plane 0 marks an unused animation, whose coordinates are not checked.
        c.Need(t.plane <= PlaneHeaven && (t.plane == 0 || (t.x < MapSize && t.y < MapSize)),
               "a tile animation");
    }
    CheckActors(c, *r.actors);
    for (const RoadSegment& s : r.segments->RoadSegments)
        c.Need(s.next >= 0 && s.next < RoadSegmentCount, "a road segment's next segment");

    c.Need(IsPermutation(r.judgement->KindOrder) && IsPermutation(r.judgement->KindRank), "the kind orders");
    for (const SinWeight& s : r.judgement->SinWeights) c.Need(s.kind < SinKindCount, "a sin weight's kind");
    c.Need(IsCanonicalDirections(r.segments->WalkDirections) && IsCanonicalDirections(r.track->DirectionTable),
           "the direction tables");
    for (const HistorySeries& h : r.history->Series) {
        c.Need(h.Count <= HistorySampleCount && h.Shift < HistoryShiftLimit, "a history series");
    }
    // The Budget graph reads the snapshot's banks from the map.
    for (const GraphSnapshot* s : {&r.history->HeavenSnapshot, &r.history->HellSnapshot}) {
        c.Need(s->BankCount <= BankListSize, "a snapshot's bank count");
        // The second bound keeps the reads inside BankTiles even when the count check above has
        // already failed.
        for (uint32_t i = 0; i < s->BankCount && i < BankListSize; ++i) {
            c.Need(s->BankTiles[i].x < MapSize && s->BankTiles[i].y < MapSize, "a snapshot's bank tile");
        }
    }

    const RoadWalkState& walk = *r.walk;
    // An x of 255 means there is no best port; otherwise both bytes must lie on the map.
    c.Need(walk.BestPort.x == 255 || OnMapByte(walk.BestPort.x, walk.BestPort.y), "the walk's best port");
    for (const DoomSweep& d : r.scalars->DoomSweeps) {
        c.Need(d.plane == 0 || d.plane == PlaneHell || d.plane == PlaneHeaven, "a doom sweep's plane");
    }
    for (int i = 0; i < KeptMarkerWordCount; ++i) c.Need(r.deposits->LostSoulMarkers[i] < ActorCount, "a marker");
    const BadThingActorsState& bad = *r.badThings;
    c.Need(bad.DiceThrower < ActorCount, "the dice thrower");
    // A carry index may equal CarriedStructureCount but not exceed it.
    c.Need(bad.Handbasket.CarryIndex <= CarriedStructureCount && bad.Nose.CarryIndex <= CarriedStructureCount,
           "a carrier's entry");
    // A position of -1 is accepted along with any index into the commands.
    c.Need(r.scenario->CommandPosition >= -1 && r.scenario->CommandPosition < ScenarioCommandsSize,
           "the scenario's command position");
    c.Need(ScenarioWaitValid(r.scenario->WaitCounter), "the scenario's wait");
    c.Need(MoneyKeyCreditsValid(r.toolCredits->MoneyKeyCredits), "the money-key counter");
    CheckTrackedSouls(c, *r.tracked);
    // On success why receives null.
    if (why != nullptr) *why = c.failed;
    return c.failed == nullptr;
}
