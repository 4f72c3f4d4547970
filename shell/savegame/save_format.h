// The saved-game file: signature, versions and the gates at which each file
// version added its fields. The program writes the current version and
// reads every version from 7000 on; a field gated at g is read only from
// files of version g or later (an older file keeps the value in memory, or
// the default the format names). All integers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

enum : uint16_t {
    SaveVersionCurrent = 7300,
    SaveVersionOldest = 7000,
};
// The file versions that added fields.
enum SaveGate : uint16_t {
    GateYearsInDebt = 7000,
    GateRealmProblems = 7000,
    GateTrainTimes = 7010,
    GateRealmYearBooks = 7011,
    GatePenniesHigh = 7015,
    GateRoadLastSegment = 7020,
    GateRealmPortOverflow = 7025,
    GateThumbnail = 7026,
    GateScenarioTexts = 7030,
    GateBankAndSiphonFields = 7090,
    GateLimboCounts = 7090,
    GateLostSouls = 7100,
    GateFlood = 7101,
    GateDomeLastSegment = 7105,
    GateBankList = 7110,
    GateBeliefAverage = 7110,
    GateHistoryShift = 7125,
    GateHistoryAllSeries = 7130,
    GateEfficiencyFigures = 7130,
    GateRealmVariety = 7140,
    GateAverageEfficiency = 7140,
    GateCarriedGenus = 7150,
    GateDiceAndBooks = 7160,
    GateSnapshots = 7161,
    GateRealmZoneLosses = 7166,
    GateRating = 7170,
    GateRealmFateLocks = 7175,
    GateSnapshotFateLocks = 7175,
    GateFreeCapacity = 7180,
    GateScriptState = 7185,
    GateYearAccounts = 7200,
    GateLimboRoad = 7210,
    GateDifficulty = 7220,
    GateBadThingsOption = 7250,
    GatePatternMask = 7280,
    GatePopulationHigh = 7300,
};

// "VNSV" and the version's four ASCII digits start every file.
constexpr char SaveSignature[4] = {'V', 'N', 'S', 'V'};
constexpr char SaveVersionText[4] = {'7', '3', '0', '0'};
enum { SaveHeaderFixedBytes = 17 };   // signature, version, header byte, stamp, year

// The thumbnail: the Save dialog's preview for the player's slots, one
// pixel of value 1 for the tutorial's slots (200 and above).
enum { ThumbnailWidth = 104, ThumbnailHeight = 78, ThumbnailTutorialSlot = 200 };

// The block sizes at the current version.
enum {
    RealmBlockBytes = 33067,
    HistoryRecordsOld = 18,     // series 0 to 5 before GateHistoryAllSeries
    HistoryRecordBytesOld = 110,   // without the shift
};

// The version of the file being read: its four characters as a decimal
// number, the digits up to the first character that is not one (no digit
// at all reads as 0).
uint16_t ParseSaveVersion(const uint8_t text[4]);

// The time stamp of a save from the local calendar: bits 26-31 years since
// 1900 plus 32 (low six bits kept), 22-25 month 0..11, 17-21 day 1..31,
// 12-16 hour, 6-11 minute, 0-5 second, each masked to its width.
uint32_t PackSaveStamp(int yearsSince1900, int month, int day, int hour, int minute, int second);
// The stamp of this moment.
uint32_t SaveStampNow();
