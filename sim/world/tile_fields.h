// Byte positions of the tile-record fields that the soul passes read and
// write, by the genus of the cell (the stored layout of sim/world/world_model.h).
// Multi-byte fields are little-endian: read and write them with TileRead16/32
// and TileWrite16/32.
#pragma once

#include <cstdint>

enum {
    // Omnibolge / Love Dome (genus 5)
    DomePermPop = 1,
    DomeTempPop = 5,
    DomeGatePop = 9,
    DomeGrabFactor = 13,      // 8-bit, percent
    DomeLastSegment = 14,     // 16-bit: last segment served
    // Training Center (genus 8)
    TrainingThisYear = 1,
    TrainingLastYear = 5,
    TrainingTotal = 9,
    TrainingEmpFactor = 13,   // 8-bit: bit 7 off, bits 0-6 acceptance
    // Port (genus 9)
    PortWaiting = 1,
    PortLastYear = 5,
    PortLoadMark = 9,         // 16-bit: last segment that boarded here
    PortWalkMark = 11,        // 16-bit: last segment whose walk reached it
    PortBoats = 13,
    PortCurBoat = 14,
    PortRiverZone = 15,       // 8-bit: the river zone of its water
    // Road (genus 12)
    RoadWalkStamp = 1,        // 16-bit
    RoadSegmentId = 3,        // 16-bit
    RoadServed = 5,
    RoadTraffic = 9,
    RoadData = 13,            // 8-bit: bit 0 a Guide stands here (RoadGuideBit)
    RoadAccess = 14,          // 16-bit class mask
    // Gate (genus 13)
    GateThisYear = 1,         // souls through this year ("NumWaiting")
    GateLastYear = 5,
    GateWalkStamp = 9,        // 16-bit
    // KStation (genus 17, on the realm)
    KStationWaiting = 1,
    KStationLastYear = 5,
    KStationHookedUp = 9,     // 8-bit
    KStationType = 10,        // 8-bit: its KStation row
    // Zones (genus 14, 15)
    ZoneRnDFactor = 15,       // 8-bit: the research share (its lock is TileLockByte)
    ZoneProductionShare = 16, // 8-bit
    ZoneBlissLevel = 17,      // 8-bit "BlissAnguish Level"
    // Track anchor (genus 16)
    TrackAnchorPieces = 1,    // 8-bit
    // Siphon (genus 29)
    SiphonOwnOutput = 1,
    SiphonNetwork = 5,
    // Limbo (genus 30)
    LimboThisYear = 1,
    LimboLastYear = 5,
    LimboServed = 9,
    LimboRoadX = 13,          // 8-bit, 128 and up: no road remembered
    LimboRoadY = 14,
};

// Bit 0 of a road's Data byte: a Guide stands on the tile.
enum : uint8_t { RoadGuideBit = 1 };
