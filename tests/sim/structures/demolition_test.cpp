// Demolition by genus: what goes and what stays (by force or not), the
// questions before precious structures, the refusals (a bank with a loan
// stays, always), the realm's lists and counters, the ground given back,
// stations and portals across the planes, the roads' neighbours, and the
// effects.
#include <gtest/gtest.h>

#include <vector>

#include "sim/numbers/money.h"
#include "sim/roads/road_segments.h"
#include "sim/souls/soul_deposits.h"
#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/scheduler.h"
#include "sim/zones/siphons.h"
#include "tests/sim/growth_fixture.h"

namespace {

// Holds one redrawCell call's arguments, in the order the hook receives them.
struct Redraw {
    int x, y, side, slot, set, tile, present;
};
// The hook lambda captures nothing, so it appends through this pointer. Reset points it at the
// fixture's vector, and TearDown sets it back to null.
std::vector<Redraw>* Redraws = nullptr;

// Fixture for demolition tests. Each test starts in Hell with 100,000,000 Pennies and the zone
// catalogue unscaled, and every map redraw is captured in redraws_.
class Demolition : public ::testing::Test {
protected:
    void SetUp() override { Reset(PlaneHell); }
    void TearDown() override {
        SimSeamsReset();
        Redraws = nullptr;
    }
    void Reset(int plane) {
        ResetGrowthWorld(plane, &record_);
        UnscaleCatalogue();
        redraws_.clear();
        Redraws = &redraws_;
        SimMapPaint.redrawCell = [](MapView*, Window*, int x, int y, int side, int slot, int set, int tile,
                                    int present) { Redraws->push_back({x, y, side, slot, set, tile, present}); };
        Pennies = {0, 100000000};
    }
    // Returns true only when every cell of the footprint is Land, species 0, slice 1. The
    // footprint runs right from x and down in y, so (40, 40, 4) checks x 40..43 and y 40..37.
    bool IsClearLand(int x, int y, int side) {
        for (int px = x; px < x + side; ++px) {
            for (int py = y; py > y - side; --py) {
                if (GetGenus(px, py) != GenusLand || GetSpecies(px, py) != 0 || GetSlice(px, py) != 1) return false;
            }
        }
        return true;
    }
    // Effects and mode default to 0, meaning no sound, no explosion and no force.
    void Destroy(int x, int y, int effects = 0, int mode = 0) { DestroyStructureAt(nullptr, nullptr, x, y, effects, mode); }
    GrowthRecord record_;
    std::vector<Redraw> redraws_;
};

// Each row builds one structure at (40, 40), sets the frozen and damaged bits on it, and
// demolishes it from its far corner (40+side-1, 40-side+1), so multi-tile kinds are reached
// through a part. Rock, water and Land species 11 go only in mode 1. Land species 5 stays in
// either mode, while Land 10 and 12 go without force. With effects 0, none of them makes a sound.
TEST_F(Demolition, WhatGoesByGenusAndMode) {
    struct Case {
        int genus, species, side, mode;
        bool gone;
    };
    const Case cases[] = {
        {GenusTopia, 1, 4, 0, true},      {GenusTraining, 3, 3, 0, true},  {GenusPattern, 0, 7, 0, true},
        {GenusRock, 17, 1, 0, false},     {GenusRock, 17, 1, 1, true},     {GenusWater, 1, 1, 0, false},
        {GenusWater, 1, 1, 1, true},      {GenusLand, 10, 1, 0, true},     {GenusLand, 12, 1, 0, true},
        {GenusLand, 5, 1, 0, false},      {GenusLand, 5, 1, 1, false},     {GenusLand, 11, 2, 1, true},
    };
    for (const Case& c : cases) {
        Reset(PlaneHell);
        HarnessPlaceStructure(40, 40, c.genus, c.species, c.side);
        CellSetBits(40, 40, CellFrozen | CellDamaged);
        Destroy(40 + c.side - 1, 40 - c.side + 1, 0, c.mode);   // a part of it, when it has parts
        EXPECT_EQ(IsClearLand(40, 40, c.side), c.gone) << c.genus << " " << c.species << " mode " << c.mode;
        if (c.gone) {
            // When the structure goes, the owner cell's frozen and damaged bits go with it.
            EXPECT_EQ(*CellAt(40, 40) & (CellFrozen | CellDamaged), 0u);
        } else {
            EXPECT_EQ(GetGenus(40, 40), c.genus);
        }
        EXPECT_TRUE(record_.sounds.empty()) << c.genus;
    }
    // An ice block without force: the refusal sound, and it stays.
    Reset(PlaneHell);
    HarnessPlaceStructure(40, 40, GenusLand, 11, 2);
    Destroy(41, 39);
    EXPECT_EQ(GetSpecies(40, 40), 11);
    EXPECT_EQ(record_.sounds, std::vector<uint32_t>{SoundRefusal});
    // To water when asked.
    HarnessPlaceStructure(50, 50, GenusTopia, 0, 4);
    // DemolishToWater turns the Topia's footprint to water. Row 48 is checked across x 50..53, and
    // each tile has species 0 to 3.
    Destroy(50, 50, 0, DemolishToWater);
    for (int x = 50; x < 54; ++x) {
        EXPECT_EQ(GetGenus(x, 48), GenusWater);
        EXPECT_LE(GetSpecies(x, 48), 3);
    }
}

// Removing the middle gate through its part (21, 9) closes the gap. The third gate moves up to
// index 1 and the count drops to 2.
TEST_F(Demolition, GatesLeaveTheListInOrder) {
    HarnessPlaceGate(10, 10, 1);
    HarnessPlaceGate(20, 10, 1);
    HarnessPlaceGate(30, 10, 1);
    Destroy(21, 9);
    ASSERT_EQ(CurRealm->GateCount, 2);
    EXPECT_EQ(CurRealm->GateList[0].x, 10);
    EXPECT_EQ(CurRealm->GateList[1].x, 30);
    EXPECT_TRUE(IsClearLand(20, 10, 3));
}

// A species-3 bank of side 2 and a species-1 bank are built. The 32-bit field at offset 1 of the
// first is set to 5,000. In every mode tried, forced or to water, that bank stays. The refusal
// sound plays only in mode 0, even though DemolishSound is passed every time.
TEST_F(Demolition, ABankWithALoanAlwaysStays) {
    ASSERT_TRUE(BuildStructure(nullptr, nullptr, GenusBank, 3, 2, 20, 20, false, false));
    ASSERT_TRUE(BuildStructure(nullptr, nullptr, GenusBank, 1, 1, 30, 20, false, false));
    TileWrite32(TileAt(20, 20), 1, 5000);
    for (int mode : {0, int(DemolishAskNothing), DemolishForce | DemolishAskNothing, DemolishForce | DemolishToWater}) {
        record_.sounds.clear();
        Destroy(21, 19, DemolishSound | DemolishExplode, mode);
        EXPECT_EQ(GetGenus(20, 20), GenusBank) << mode;
        // Only a plain demolition says no aloud.
        EXPECT_EQ(record_.sounds, mode == 0 ? std::vector<uint32_t>{SoundRefusal} : std::vector<uint32_t>{}) << mode;
    }
    EXPECT_EQ(CurRealm->BankCount, 2u);
    // Without its loan it goes, and so do its list entry and capacity.
    TileWrite32(TileAt(20, 20), 1, 0);
    Destroy(20, 20);
    EXPECT_TRUE(IsClearLand(20, 20, 2));
    EXPECT_EQ(CurRealm->BankCount, 1u);
    EXPECT_EQ(CurRealm->BankList[0].x, 30);
    EXPECT_EQ(CurRealm->BankCapacity, 1000000u);
}

// Two Limbos are placed, species 1 and species 0. Removing the species-1 one leaves count 1 and
// capacity 750, which is the species-0 one's. Siphons at x 40 and 42 sit next to rocks at x 41 and
// 43. Demolishing the siphon at 42 frees the rock at 43 but not the one at 41, which the siphon at
// 40 still taps.
TEST_F(Demolition, LimbosAndSiphonsTakeTheirCountsAndTapsWithThem) {
    HarnessPlaceLimbo(10, 10, 1);
    HarnessPlaceLimbo(20, 10, 0);
    Destroy(10, 10);
    EXPECT_EQ(CurRealm->LimboCount, 1u);
    EXPECT_EQ(CurRealm->LimboCapacity, 750u);
    HarnessPlaceRock(41, 40);
    HarnessPlaceRock(43, 40);
    HarnessPlaceSiphon(40, 40);
    HarnessPlaceSiphon(42, 40);
    Destroy(42, 40);
    EXPECT_EQ(GetGenus(42, 40), GenusLand);
    EXPECT_TRUE(IsTileDamaged(41, 40));    // still tapped by the other
    EXPECT_FALSE(IsTileDamaged(43, 40));
}

// record_.answers feeds the confirmation box. Answer 2 leaves the special standing after one box,
// and answer 1 clears the footprint together with its SpecialBuiltMask bit.
TEST_F(Demolition, ASpecialBuildingIsOnlyNukedOnYes) {
    Reset(PlaneHeaven);
    ASSERT_TRUE(BuildStructure(nullptr, nullptr, GenusSpecial, 2, 4, 30, 30, false, false));
    record_.boxes.clear();
    record_.answers = {2};
    Destroy(31, 29, DemolishSound, 0);
    EXPECT_EQ(GetGenus(30, 30), GenusSpecial);
    ASSERT_EQ(record_.boxes.size(), 1u);
    EXPECT_EQ(record_.boxes[0],
              std::string("Uhhh...|Are you absotively sure you wannna nuke this Special Structure?|&Yes!"));
    EXPECT_EQ(record_.heldPreview, 0);    // held while the box was open, then let go
    EXPECT_EQ(record_.dragResets, 1);
    EXPECT_EQ(record_.sounds.back(), SoundSpecialHeaven);   // the building's, no demolition's

    record_.answers = {1};
    Destroy(30, 30);
    EXPECT_TRUE(IsClearLand(30, 30, 4));
    EXPECT_EQ(SpecialBuiltMask & (1u << 2), 0u);

    // On Hard the site moves off the map and the built bit stays; asking
    // nothing asks nothing.
    Difficulty = DifficultyHard;
    ASSERT_TRUE(BuildStructure(nullptr, nullptr, GenusSpecial, 2, 4, 30, 30, false, false));
    // Counting the boxes shown so far lets the test prove that DemolishAskNothing adds none.
    const size_t boxes = record_.boxes.size();
    Destroy(30, 30, 0, DemolishAskNothing);
    EXPECT_EQ(record_.boxes.size(), boxes);
    EXPECT_TRUE(IsClearLand(30, 30, 4));
    EXPECT_NE(SpecialBuiltMask & (1u << 2), 0u);
    EXPECT_EQ(SpecialIndex[2].x, 120);
    EXPECT_EQ(SpecialIndex[2].y, 120);
}

// Each realm's dome asks in its own words. The answers {2, 1} make the first demolition a no and
// the second a yes. When the dome goes, its permanent, temporary and gate souls come off
// DomeSouls: 1000 - 100 - 20 - 3 = 877.
TEST_F(Demolition, DomesAskInTheirRealmsWordsAndGiveUpTheirSouls) {
    struct Case {
        int plane, species;
        const char* box;
    };
    const Case cases[] = {
        {PlaneHell, 1, "Uhhh...|Are you absotively sure you wannna nuke this Omnibolge?|Heck &Yes!"},
        {PlaneHeaven, 0, "Uhhh...|Are you absotively sure you wannna nuke this Love Dome?|&Sure!"},
    };
    for (const Case& c : cases) {
        Reset(c.plane);
        HarnessPlaceStructure(30, 30, GenusDome, c.species, 5);
        TileWrite32(TileAt(30, 30), DomePermPop, 100);
        TileWrite32(TileAt(30, 30), DomeTempPop, 20);
        TileWrite32(TileAt(30, 30), DomeGatePop, 3);
        CurRealm->DomeSouls = {0, 1000};
        record_.answers = {2, 1};
        Destroy(30, 30);
        EXPECT_EQ(GetGenus(30, 30), GenusDome);
        Destroy(30, 30);
        EXPECT_TRUE(IsClearLand(30, 30, 5));
        EXPECT_EQ(MoneyToInt64(CurRealm->DomeSouls), 877);
        ASSERT_EQ(record_.boxes.size(), 2u);
        EXPECT_EQ(record_.boxes[0], std::string(c.box));
    }
}

// The port at (20, 32) covers x 20..22 and y 30..32, with water laid in column 22 and row 30 so
// that both cross it. A port at (40, 32), with no water, is refused, and a second port at (60, 32)
// raises the count in PortList[0].x to 2. Demolishing the first through part (21, 31) gives the
// water back where x is 22 or y is 30, and land elsewhere. The list then closes up: count 1, the
// other port in entry 1, and entry 2's x reading 255.
TEST_F(Demolition, APortGivesBackTheWaterItWasBuiltOver) {
    // Water in the right column and the bottom row of the footprint.
    for (int y = 30; y <= 34; ++y) HarnessPlaceStructure(22, y, GenusWater, 3, 1);
    for (int x = 18; x <= 22; ++x) HarnessPlaceStructure(x, 30, GenusWater, 3, 1);
    ASSERT_TRUE(PlacePort(20, 32, 0, 3));
    ASSERT_TRUE(PlacePort(40, 32, 0, 3) == false);   // no water there
    for (int y = 30; y <= 34; ++y) HarnessPlaceStructure(62, y, GenusWater, 3, 1);
    ASSERT_TRUE(PlacePort(60, 32, 0, 3));
    ASSERT_EQ(CurRealm->PortList[0].x, 2);
    Destroy(21, 31);
    for (int x = 20; x <= 22; ++x) {
        for (int y = 30; y <= 32; ++y) {
            const bool water = x == 22 || y == 30;
            EXPECT_EQ(GetGenus(x, y), water ? GenusWater : GenusLand) << x << " " << y;
            if (water) {
                EXPECT_LE(GetSpecies(x, y), RealmWaterBase + 14);
            }
        }
    }
    ASSERT_EQ(CurRealm->PortList[0].x, 1);
    EXPECT_EQ(CurRealm->PortList[1].x, 60);
    EXPECT_EQ(CurRealm->PortList[2].x, 255);
}

// A road runs along row 20 from x 10 to 20, and only x 10..16 are demolished. The zone at (12, 23)
// and the gate in the row above lose access and get alerts. The zone at (18, 22) keeps access from
// the road left at x 17..20, and the far zone is untouched. The marker linked onto (12, 20) is
// gone from the tile.
TEST_F(Demolition, ARoadThatGoesLeavesItsNeighboursWithoutAccess) {
    HarnessLayRoadLine(10, 20, 20, 20);
    HarnessPlaceZone(12, 23, 4);          // 3 from the road at (12, 20)
    HarnessPlaceZone(30, 20, 4);          // far away
    HarnessPlaceGate(14, 19, 1);          // its row above the road
    HarnessPlaceZone(18, 22, 4);          // near another road tile too
    // The frame-37 marker pinned on the road.
    const int marker = MvSpawnActor(-1, -1, ActorMarker, 37, 0, 0, 99, 1, ActorPlaneParked, 0, -1, 1, 1);
    LostSoulMarkers[8] = uint8_t(marker);
    MvLinkActor(nullptr, 12, 20, 1, marker, 1);
    for (int x = 10; x <= 16; ++x) Destroy(x, 20);
    EXPECT_NE(*CellAt(12, 23) & CellAlert, 0u);
    EXPECT_NE(*CellAt(14, 19) & CellAlert, 0u);
    EXPECT_EQ(*CellAt(18, 22) & CellAlert, 0u);
    EXPECT_EQ(*CellAt(30, 20) & CellAlert, 0u);
    EXPECT_EQ(GetActorAt(12, 20), 0);
}

// Zone species 96 makes a 2-by-2 at x 11..12, y 9..10, with tiles of kinds 3 and 5 and one tile
// without a kind. Its 60 temporary and 40 permanent souls are matched by the realm's placed and
// arrived counts. Demolishing through part (12, 9) clears the footprint and sends the kinded souls
// to the road at (13, 10). The 9 souls on the tile without a kind become lost souls.
TEST_F(Demolition, AZoneSendsItsResidentsAwayFirst) {
    HarnessLayRoad(13, 10);
    HarnessPlaceZone(11, 10, 96);   // generic 2 x 2
    SetZoneKind(11, 10, 3);
    SetZoneKind(12, 10, 5);
    AddTempPop(11, 10, 60, 3);
    AddPermPop(12, 10, 40, 5);
    AddTempPop(11, 9, 9, -1);       // a tile without a kind
    CurRealm->SoulsPlaced[3][1].buckets[2] = 60;
    CurRealm->SoulsPlaced[3][1].total = 60;
    CurRealm->SoulsPlaced[5][0].buckets[4] = 40;
    CurRealm->SoulsPlaced[5][0].total = 40;
    CurRealm->ArrivedByGroup[1] = 60;
    CurRealm->ArrivedByGroup[0] = 40;
    CellSetBits(11, 10, CellMark);
    Destroy(12, 9);
    EXPECT_TRUE(IsClearLand(11, 10, 2));
    EXPECT_EQ(CurRealm->TotalSouls, 0u);
    EXPECT_EQ(HarnessZoneTileSouls(), 0u);
    EXPECT_NE(GetRoadSegment(13, 10), 0u);    // the residents are on the road
    EXPECT_EQ(CurRealm->LostSouls, 9u);        // those that had nowhere to go
}

// A station goes from every plane, demolished from its realm or from the
// Karma plane alike: the count, both footprints, the other realm's shadow.
TEST_F(Demolition, AStationGoesFromEveryPlane) {
    struct Case {
        int realm, from;
    };
    // The station is built in its realm and demolished through its part (42, 38), either from that
    // realm or from Karma. TrackDirty is zeroed first, so setting it can only come from the
    // demolition.
    for (const Case c : {Case{PlaneHeaven, PlaneHeaven}, Case{PlaneHeaven, PlaneKarma}, Case{PlaneHell, PlaneHell},
                         Case{PlaneHell, PlaneKarma}}) {
        Reset(c.realm);
        ASSERT_TRUE(BuildStructure(nullptr, nullptr, GenusKStation, 1, 3, 40, 40, false, false));
        EXPECT_EQ(StationCount, 1);
        SelectPlane(nullptr, OtherRealm(c.realm));
        ASSERT_NE(*CellAt(41, 39) & CellTrackShadow, 0u);
        TrackDirty = 0;
        SelectPlane(nullptr, c.from);
        Destroy(42, 38);
        EXPECT_EQ(StationCount, 0) << c.realm << " from " << c.from;
        EXPECT_EQ(TrackDirty, 1);
        EXPECT_EQ(CurPlane, c.from);
        SelectPlane(nullptr, c.realm);
        EXPECT_TRUE(IsClearLand(40, 40, 3)) << c.realm << " from " << c.from;
        SelectPlane(nullptr, PlaneKarma);
        EXPECT_EQ(GetGenus(40, 40), GenusLand);
        // The Karma ground at the owner cell is given back as Land species 1.
        EXPECT_EQ(GetSpecies(40, 40), 1);
        EXPECT_EQ(GetGenus(42, 38), GenusLand);
        SelectPlane(nullptr, OtherRealm(c.realm));
        EXPECT_EQ(*CellAt(41, 39) & CellTrackShadow, 0u) << c.realm << " from " << c.from;
    }
}

// Without DemolishForce the portal stays. With it, the Hell and Heaven footprints clear, the Karma
// part at (41, 39) becomes land, and the plane stays Hell.
TEST_F(Demolition, APortalGoesOnlyByForceAndFromEveryPlane) {
    ASSERT_TRUE(BuildStructure(nullptr, nullptr, GenusPortal, 0, 3, 40, 40, false, false));
    Destroy(40, 40);
    EXPECT_EQ(GetGenus(40, 40), GenusPortal);
    Destroy(40, 40, 0, DemolishForce);
    EXPECT_TRUE(IsClearLand(40, 40, 3));
    EXPECT_EQ(CurPlane, PlaneHell);
    SelectPlane(nullptr, PlaneHeaven);
    EXPECT_TRUE(IsClearLand(40, 40, 3));
    SelectPlane(nullptr, PlaneKarma);
    EXPECT_EQ(GetGenus(41, 39), GenusLand);
}

// A Hell track of species 12 at (20, 20) anchors four Karma track tiles on row 20, from x 20 to
// 23. Demolishing the anchor removes all four and marks the track dirty.
TEST_F(Demolition, AnAnchorTakesTheTrackOnlyItHeld) {
    HarnessPlaceStructure(20, 20, GenusTrack, 12, 1);
    SelectPlane(nullptr, PlaneKarma);
    for (int x = 20; x <= 23; ++x) PlaceFootprint(x, 20, GenusTrack, 0, 1, false);
    SelectPlane(nullptr, PlaneHell);
    TrackDirty = 0;
    Destroy(20, 20);
    EXPECT_EQ(GetGenus(20, 20), GenusLand);
    EXPECT_EQ(TrackDirty, 1);
    SelectPlane(nullptr, PlaneKarma);
    for (int x = 20; x <= 23; ++x) EXPECT_EQ(GetGenus(x, 20), GenusLand) << x;
}

// A side-4 Topia under attack is demolished. DemolishSound plays one of four demolition sounds,
// and Attacking drops from 100,000 to 0. DemolishExplode spawns explosions at the footprint's
// corners (40, 40), (43, 40), (40, 37) and (43, 37), with frame 2 and state 3 on Hell, counted as
// 4 roaming actors.
TEST_F(Demolition, EffectsSoundExplodeAndRedraw) {
    HarnessPlaceStructure(40, 40, GenusTopia, 1, 4);
    CellSetBits(40, 40, CellUnderAttack);
    HeavenRealm.Attacking = 100000;
    Destroy(40, 40, DemolishSound | DemolishExplode, 0);
    ASSERT_EQ(record_.sounds.size(), 1u);
    EXPECT_GE(record_.sounds[0], SoundDemolishFirst);
    EXPECT_LE(record_.sounds[0], SoundDemolishFirst + 3);
    // Five times the Topia's housing is called home.
    EXPECT_EQ(HeavenRealm.Attacking, 0u);
    // Explosions on the four corners, Hell's frames.
    std::vector<std::pair<int, int>> corners;
    for (const Actor& a : Actors) {
        if (a.kind != ActorExplosion) continue;
        corners.push_back({a.x, a.y});
        EXPECT_EQ(a.shownFrame, 2);
        EXPECT_EQ(a.state, 3);
        EXPECT_EQ(a.plane, PlaneHell);
    }
    EXPECT_EQ(corners, (std::vector<std::pair<int, int>>{{40, 40}, {43, 40}, {40, 37}, {43, 37}}));
    EXPECT_EQ(RoamingActors, 4);
    // The attack's overlay, then the footprint with the old picture, shown.
    ASSERT_GE(redraws_.size(), 2u);
    EXPECT_EQ(redraws_[redraws_.size() - 2].set, GenusRock);
    EXPECT_EQ(redraws_[redraws_.size() - 2].tile, 4 * 2 + 37);
    EXPECT_EQ(redraws_.back().set, GenusTopia);
    EXPECT_EQ(redraws_.back().tile, 2);
    EXPECT_EQ(redraws_.back().side, 4);
    EXPECT_EQ(redraws_.back().present, 1);

    // The other sound; a queued redraw; one explosion for one tile, Heaven's.
    Reset(PlaneHeaven);
    HarnessPlaceRock(10, 10);
    // DemolishOtherSound picks SoundDemolishOther, and DemolishNoPresent leaves the redraw
    // unpresented. A single rock gets one explosion, with Heaven's frame 29.
    Destroy(10, 10, DemolishSound | DemolishExplode | DemolishNoPresent, DemolishForce | DemolishOtherSound);
    EXPECT_EQ(record_.sounds, std::vector<uint32_t>{SoundDemolishOther});
    EXPECT_EQ(redraws_.back().present, 0);
    int explosions = 0;
    for (const Actor& a : Actors) {
        if (a.kind != ActorExplosion) continue;
        ++explosions;
        EXPECT_EQ(a.shownFrame, 29);
    }
    EXPECT_EQ(explosions, 1);
    // Water by force only redraws, quietly.
    HarnessPlaceStructure(20, 20, GenusWater, 1, 1);
    record_.sounds.clear();
    Destroy(20, 20, DemolishSound | DemolishExplode, DemolishForce);
    EXPECT_TRUE(record_.sounds.empty());
    EXPECT_EQ(redraws_.back().present, 0);
}

// Three structures are given alerts, then a road is laid at (12, 20). RefreshAccessAlerts around
// it clears the zone three rows below but not the one at x 20. A station beside a road keeps its
// alert until its KStationHookedUp byte carries HookedFromPortal.
TEST_F(Demolition, AccessAlertsComeBackWithinReach) {
    HarnessPlaceZone(12, 23, 4);
    HarnessPlaceZone(20, 23, 4);
    HarnessPlaceStructure(30, 23, GenusKStation, 5, 3);
    CellSetBits(12, 23, CellAlert);
    CellSetBits(20, 23, CellAlert);
    CellSetBits(30, 23, CellAlert);
    HarnessLayRoad(12, 20);
    RefreshAccessAlerts(12, 20, 1);
    EXPECT_EQ(*CellAt(12, 23) & CellAlert, 0u);
    EXPECT_NE(*CellAt(20, 23) & CellAlert, 0u);   // out of reach
    HarnessLayRoad(30, 20);
    RefreshAccessAlerts(30, 20, 1);
    EXPECT_NE(*CellAt(30, 23) & CellAlert, 0u);   // a station nobody hooked up
    TileAt(30, 23)->bytes[KStationHookedUp] = HookedFromPortal;
    RefreshAccessAlerts(30, 20, 1);
    EXPECT_EQ(*CellAt(30, 23) & CellAlert, 0u);
}

// Redrawing from part (42, 38) redraws the owner (40, 40) at side 4. Bare land at (60, 60) is its
// own owner and is redrawn at side 1.
TEST_F(Demolition, RedrawingAPartRedrawsItsOwner) {
    HarnessPlaceStructure(40, 40, GenusTopia, 1, 4);
    RedrawStructureAt(42, 38);
    ASSERT_EQ(redraws_.size(), 1u);
    EXPECT_EQ(redraws_[0].x, 40);
    EXPECT_EQ(redraws_[0].y, 40);
    EXPECT_EQ(redraws_[0].side, 4);
    RedrawStructureAt(60, 60);
    EXPECT_EQ(redraws_[1].x, 60);
    EXPECT_EQ(redraws_[1].side, 1);
}

}  // namespace
