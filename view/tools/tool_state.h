// The map tools' state: the current tool and the ones before it, what the
// tool places (footprint side, genus, species) and what it costs, the cost
// the status panel shows, the sounds loaded for the tool, the hidden money
// keys' progress and the last characters typed for the key code. Nothing
// of it is saved with the game (the money credits are: sim/world/tool_credits.h).
#pragma once

#include <cstdint>

// The tools by id: 1..7 sin/virtue zoning, 8 generic zoning, 9 Gates,
// 10 Roads, 11 Karma Stations, 12 Karma Track, 13 Topias, 14 Training
// Centers, 15 Ports, 16 Siphons and Banks, 17 special buildings,
// 18 Omnibolge / Love Dome, 19 Limbos, 20 the nuke, 21 the Microview query,
// 22 the Soulview query; 0 none. 250..252 are the hidden money keys.
enum ToolId {
    ToolNone = 0,
    ToolLastZoning = 8,
    ToolGenericZoning = 8,
    ToolGates = 9,
    ToolRoads = 10,
    ToolStations = 11,
    ToolTrack = 12,
    ToolTopias = 13,
    ToolTraining = 14,
    ToolPorts = 15,
    ToolSiphonsBanks = 16,
    ToolSpecials = 17,
    ToolDomes = 18,
    ToolLimbos = 19,
    ToolNuke = 20,
    ToolMicroview = 21,
    ToolSoulview = 22,
    ToolCount = 23,
    ToolMoneyArm = 250,
    ToolMoneyAdvance = 251,
    ToolMoneyPay = 252,
};

enum { ToolSoundSlots = 4, KeyCodeBufferSize = 32 };

struct ToolStateRecord {
    int32_t CurrentTool = ToolMicroview;
    int32_t LastTool = 0;        // the last tool chosen on the panel other than 22
    int32_t PreviousTool = 0;    // the tool current when a chooser tool was chosen
    int32_t ToolSize = 1;        // footprint side of what the tool places
    int32_t ToolGenus = 0;       // what the structure tools place (from the chooser)
    int32_t ToolSpecies = 0;
    uint32_t ToolCost = 0;       // Pennies per placement (per tile for zoning and lines)
    uint32_t ShownCost = 0;      // what the status panel shows: the tool's cost or the drag's
    uint32_t ToolSounds[ToolSoundSlots] = {};
    // A chooser entry was picked since the tool was selected: until then a
    // structure tool refuses to place (the Siphons and Banks tool places its
    // Guide).
    uint8_t ToolChosen = 0;
    // The money keys: 0 idle, 1 armed, 2 advanced.
    uint8_t MoneyKeyStep = 0;
    // The last characters typed, oldest first, for the key code.
    char TypedKeys[KeyCodeBufferSize + 1] = {};
};
extern ToolStateRecord ToolState;

inline int32_t& CurrentTool = ToolState.CurrentTool;
inline int32_t& LastTool = ToolState.LastTool;
inline int32_t& PreviousTool = ToolState.PreviousTool;
inline int32_t& ToolSize = ToolState.ToolSize;
inline int32_t& ToolGenus = ToolState.ToolGenus;
inline int32_t& ToolSpecies = ToolState.ToolSpecies;
inline uint32_t& ToolCost = ToolState.ToolCost;
inline uint32_t& ShownCost = ToolState.ShownCost;

// 1 for the tools that place what the chooser offers: 9, 11, 13..19.
bool IsChooserTool(int tool);

// Everything above back to its start (tool 21 current, nothing loaded).
void ToolStateReset();
