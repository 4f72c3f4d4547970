/*
 * Keeps the current map tool and its setup, and watches two hidden key inputs. SelectTool copies a
 * tool's footprint side, cost and sound ids from a fixed table into the shared tool state, after
 * unloading the previous tool's sounds. Ids 250..252 go instead to a three-step sequence that may
 * pay out and send a monster near the view's centre. CheckEasterEggKeys keeps a sliding window of
 * typed characters and sends the cameos when KeyCode appears in it.
 */
#include "view/tools/select_tool.h"

#include <cstring>

#include "platform/windows/window.h"
#include "sim/actions/money_keys.h"
#include "sim/actors/actor_steps.h"
#include "sim/seams/seams.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tools/tool_state.h"

const char* const KeyCode = "KODYBRELTOVUPHAZIGNEC";

namespace {

// Genus and species preset by the Siphons and Banks tool until the chooser picks an entry.
enum { GuideGenus = 6, GuideSpecies = 13 };

// Indexed by tool id 0..22; unused sound slots stay 0 and are neither loaded nor unloaded.
const ToolRow kRows[ToolCount] = {
    {1, 0, {}},                                // 0: none
    {1, 2500, {}}, {1, 2500, {}}, {1, 2500, {}}, {1, 2500, {}},
    {1, 2500, {}}, {1, 2500, {}}, {1, 2500, {}},   // 1..7 sin/virtue zoning
    {1, 1000, {}},                             // 8 generic zoning
    {3, 50000, {65588, 65589}},                // 9 Gates
    {1, 100, {}},                              // 10 Roads
    {3, 10000, {65561}},                       // 11 Karma Stations
    {1, 500, {}},                              // 12 Karma Track
    {4, 100000, {65577, 65578}},               // 13 Topias
    {3, 100000, {65572, 65570}},               // 14 Training Centers
    {3, 250000, {65571}},                      // 15 Ports: the first Port row's side
    {1, 5000, {}},                             // 16 Siphons and Banks (a Guide until picked)
    {1, 0, {}},                                // 17 special buildings
    {1, 0, {}},                                // 18 Omnibolge / Love Dome
    {1, 0, {}},                                // 19 Limbos
    {1, 0, {65623, 65624, 65625, 65626}},      // 20 nuke
    {1, 0, {}},                                // 21 Microview query
    {1, 0, {}},                                // 22 Soulview query
};

// The monster comes near the centre of what the player looks at.
void SpawnMonster() {
    // Without a main window the monster goes to Heaven at (50, 50); otherwise the plane and tile
    // come from the centre of the client area.
    int plane = PlaneHeaven, x = 50, y = 50;
    if (MainWindow != nullptr) {
        const int caller = MainView.plane;
        const Rect& c = MainWindow->clientRect;
        ScreenToTile((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2, &plane, &x, &y);
        // The view's plane, read before the lookup, is selected again afterwards when it lies in
        // Hell..Heaven.
        if (caller >= PlaneHell && caller <= PlaneHeaven) SelectPlane(&MainView, caller);
    }
    SendMoneyMonster(plane, x, y);
}

// A completed key sequence.
void PayMoneyKeys() {
    // The monster comes only when MoneyKeysExecute returns 1.
    if (MoneyKeysExecute() == 1) SpawnMonster();
}

// 250 arms, 251 advances only when armed, 252 pays only when advanced; any
// of them out of order starts again.
void FeedMoneyKeys(int key) {
    // Trace: 250, 251, 252 pays; 250, 252 pays nothing and resets; 251 alone leaves the step at 0.
    uint8_t& step = ToolState.MoneyKeyStep;
    switch (key) {
    case ToolMoneyArm: step = 1; break;
    case ToolMoneyAdvance: step = step == 1 ? 2 : 0; break;
    default:
        if (step == 2) PayMoneyKeys();
        step = 0;
        break;
    }
}

void UnloadToolSounds() {
    for (uint32_t& id : ToolState.ToolSounds) {
        if (id != 0) SimAudio.unloadSound(id);
        // Every slot is zeroed, so no sound id is unloaded a second time.
        id = 0;
    }
}

}  // namespace

ToolRow ToolRowOf(int tool) {
    // Tool 0 and out-of-range ids share row 0: side 1, cost 0, no sounds.
    if (tool < 1 || tool >= ToolCount) return kRows[0];
    return kRows[tool];
}

uint32_t SelectTool(MapView*, int tool) {
    // Money keys return before anything else, so the current tool, its cost and its sounds stay as
    // they were.
    if (tool >= ToolMoneyArm && tool <= ToolMoneyPay) {
        FeedMoneyKeys(tool);
        return ToolCost;
    }
    // The previous tool's sounds go before the new row overwrites the slot ids, which are the only
    // record of what to unload.
    UnloadToolSounds();
    ShownCost = 0;
    const ToolRow row = ToolRowOf(tool);
    CurrentTool = tool;
    ToolCost = row.cost;
    ToolSize = row.side;
    // Cleared so that PlaceToolStructure refuses until the chooser picks again.
    ToolState.ToolChosen = 0;
    if (tool == ToolSiphonsBanks) {
        ToolGenus = GuideGenus;
        ToolSpecies = GuideSpecies;
    }
    for (int i = 0; i < ToolSoundSlots; ++i) {
        ToolState.ToolSounds[i] = row.sounds[i];
        if (row.sounds[i] != 0) SimAudio.loadSound(row.sounds[i]);
    }
    ShownCost = ToolCost;
    StatusPanelDirty = 1;
    // Choosing a real tool breaks off any money key sequence under way.
    ToolState.MoneyKeyStep = 0;
    return ToolCost;
}

void CheckEasterEggKeys(int character) {
    char* keys = ToolState.TypedKeys;
    size_t length = std::strlen(keys);
    // When the buffer is full the oldest character is dropped, so it always holds the latest
    // KeyCodeBufferSize characters.
    if (length == KeyCodeBufferSize) {
        std::memmove(keys, keys + 1, KeyCodeBufferSize - 1);
        --length;
    }
    keys[length] = static_cast<char>(character & 0xFF);
    keys[length + 1] = 0;
    // The code may appear anywhere in the window; emptying the buffer stops the same keys from
    // triggering twice.
    if (std::strstr(keys, KeyCode) == nullptr) return;
    keys[0] = 0;
    SpawnCameos();
}
