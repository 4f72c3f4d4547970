// Shared by the saved-game tests: a writer of files at any version (the
// game writes only the current one), the planet block cut down to an older
// version's layout, a fixed header, and a hash over the saved state.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "shell/savegame/save_codec.h"
#include "shell/savegame/save_format.h"
#include "shell/savegame/save_image.h"
#include "sim/planet/planet_state_block.h"
#include "sim/world/realm.h"
#include "sim/year/scheduler.h"

namespace savetest {

// The planet block of the live world as a file of `version` holds it: the
// current layout without the fields the version lacked.
inline std::vector<uint8_t> PlanetBlockAt(uint16_t version) {
    std::vector<uint8_t> b;
    PlanetEncodeState(b);
    const size_t n = b.size();
    const size_t pressures = (14336 + 18432) * 4, migration = 2 + 16384;
    // From the end backwards, so the earlier offsets stay put.
    struct Span {
        size_t from, length;
        uint16_t gate;
    } spans[] = {
        {n - 39, 39, PlanetBlockVersionAverages},
        {n - 43, 4, PlanetBlockVersionCoastal},
        {n - 44, 1, PlanetBlockVersionHighestTech},
        {n - 48, 4, PlanetBlockVersionBreakthrough},
        {n - 48 - pressures - migration, migration, PlanetBlockVersionMigration},
        {4 + 25601 + 1 + 4, 2, PlanetBlockVersionReincarnation},
    };
    for (const Span& s : spans) {
        if (version < s.gate) b.erase(b.begin() + long(s.from), b.begin() + long(s.from + s.length));
    }
    return b;
}

// The live world as a file of `version`, written field by field with the
// gates of that version (the header's thumbnail 1 x 1 of value 1).
inline std::vector<uint8_t> WriteFileAt(uint16_t version, const char* name = "test", uint32_t stamp = 0) {
    std::vector<uint8_t> bytes;
    SaveWriter w{ByteSink{bytes}, version};
    char digits[12];
    std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(version));
    w.Bytes(SaveSignature, 4);
    w.Bytes(digits, 4);
    uint8_t one = 1;
    uint32_t year = GameYear;
    w.U8(one);
    w.U32(stamp);
    w.U32(year);
    w.Bytes(name, std::strlen(name) + 1);
    if (version >= GateDifficulty) w.U16(Difficulty);
    if (version >= GateThumbnail) {
        uint32_t size = 1;
        w.U32(size);
        w.U32(size);
        w.U8(one);
    }
    const SavedRecords live = LiveRecords();
    VisitPlanes(w, live);
    VisitWorldBlocks(w, live);
    VisitScalars(w, live);
    VisitScenario(w, live);
    VisitGraphSnapshots(w, *live.history);
    const std::vector<uint8_t> planet = PlanetBlockAt(version);
    bytes.insert(bytes.end(), planet.begin(), planet.end());
    VisitTrackedSouls(w, *live.tracked);
    return bytes;
}

// The game's own image of the live world with a fixed stamp.
inline std::vector<uint8_t> GameImage(const char* name = "test") {
    SaveHeader header;
    header.stamp = 0x12345678;
    header.name = name;
    return BuildSaveImage(header);
}

// FNV-1a over the saved state (the game's image of the world).
inline uint64_t SavedStateHash() {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : GameImage()) h = (h ^ b) * 1099511628211ull;
    return h;
}

// Parses an image into a copy of the world and commits it when whole.
inline SaveParse ParseAndCommit(const std::vector<uint8_t>& image, const char** why = nullptr) {
    std::unique_ptr<SaveStage> stage = StageLiveRecords();
    const SaveParseResult r = ParseSaveImage(image.data(), image.size(), *stage);
    if (why != nullptr) *why = r.problem;
    if (r.outcome == SaveParse::Read) CommitStage(*stage);
    return r.outcome;
}

}  // namespace savetest
