/*
 * Recomputes world values that the saved file does not hold and keeps the unsaved-changes flag
 * correct around a save. The two recount functions rebuild totals and masks from records that were
 * already loaded. BeginWorldSave clears the flag and returns its old value, which WorldSaveFailed
 * puts back when the write does not succeed.
 */
#include "sim/world/saved_world.h"

#include <initializer_list>

#include "sim/actors/actor_table.h"
#include "sim/numbers/money.h"
#include "sim/scenario/scenario_state.h"
#include "sim/souls/soul_deposits.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/scheduler.h"

void RecountAfterLoad() {
    // Starting from zero means that a second call does not add the realms' souls in twice.
    TotalSoulsAll = {0, 0};
    for (const RealmRecord* r : {&HellRealm, &HeavenRealm}) {
        MoneyAdd(&TotalSoulsAll, r->TotalSouls);
        MoneyAddMoney(&TotalSoulsAll, r->DomeSouls);
    }
    LostSoulMarkers[8] = 0;
    // Slot 0 is skipped and the first matching slot wins; when no slot matches, marker 8 stays 0.
    for (int slot = 1; slot < ActorCount; ++slot) {
        const Actor& a = Actors[slot];
        if (a.kind == ActorMarker && a.plane == ActorPlaneParked && a.shownFrame == 37) {
            LostSoulMarkers[8] = static_cast<uint8_t>(slot);
            break;
        }
    }
}

void RecountBuiltSpecials() {
    SpecialBuiltMask = 0;
    for (int i = 0; i < SpecialCount; ++i) {
        if (SpecialIndex[i].x != SpecialNowhere) SpecialBuiltMask |= 1u << i;
    }
    for (const MapCell* cells : {HellCells, HeavenCells}) {
        for (int i = 0; i < MapTiles; ++i) {
            if (GenusOf(cells[i]) != GenusDome) continue;
            // Domes in either realm set one of two bits, chosen by the parity of their species:
            // odd sets bit 17 and even sets bit 16.
            SpecialBuiltMask |= SpeciesOf(cells[i]) % 2 == 1 ? 1u << 17 : 1u << 16;
        }
    }
}

void WorldLoaded(bool scenario) {
    TrackDirty = 1;
    if (scenario) ScenarioCommandPosition = 0;
    GameModified = 0;
}

uint8_t BeginWorldSave() {
    const uint8_t modified = GameModified;
    GameModified = 0;
    return modified;
}

void WorldSaveFailed(uint8_t modified) { GameModified = modified; }

void SetWorldModified(uint8_t modified) { GameModified = modified; }
