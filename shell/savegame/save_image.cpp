#include "shell/savegame/save_image.h"

#include <cstring>

#include "shell/savegame/save_checks.h"
#include "shell/savegame/save_codec.h"
#include "shell/savegame/save_format.h"
#include "sim/planet/planet_state_block.h"

namespace {

// Skips a string up to and including its NUL, keeping at most size - 1
// characters when `keep` is given; false when the file ends first.
bool SkipString(ByteCursor& in, char* keep, size_t size) {
    size_t n = 0;
    for (;;) {
        const uint8_t c = in.U8();
        if (!in.ok()) return false;
        if (c == 0) break;
        if (keep != nullptr && n + 1 < size) keep[n++] = static_cast<char>(c);
    }
    if (keep != nullptr) keep[n] = 0;
    return true;
}

// The header after the signature and version: the header byte, the stamp,
// the year, the name and, from 7220, the difficulty.
bool ReadHeaderFields(ByteCursor& in, uint16_t version, SaveSummary* s, uint16_t* difficulty) {
    in.Skip(1);
    s->stamp = in.U32();
    s->year = in.U32();
    if (!SkipString(in, s->name, sizeof s->name)) return false;
    if (version >= GateDifficulty) *difficulty = in.U16();
    return in.ok();
}

// The thumbnail from 7026: its size, worked out in 64 bits, must lie within
// the bytes left. Its pixels, or null for an older file.
bool ReadThumbnail(ByteCursor& in, uint16_t version, uint32_t* width, uint32_t* height, const uint8_t** pixels) {
    *width = *height = 0;
    *pixels = nullptr;
    if (version < GateThumbnail) return true;
    const uint64_t w = in.U32(), h = in.U32();
    if (!in.ok() || w * h > in.left()) return false;
    *width = static_cast<uint32_t>(w);
    *height = static_cast<uint32_t>(h);
    *pixels = in.Take(static_cast<size_t>(w * h));
    return in.ok();
}

// The signature and the version; false for a file too short to hold them.
bool ReadStart(ByteCursor& in, uint16_t* version) {
    const uint8_t* start = in.Take(sizeof SaveSignature + sizeof SaveVersionText);
    if (start == nullptr || std::memcmp(start, SaveSignature, sizeof SaveSignature) != 0) return false;
    *version = ParseSaveVersion(start + sizeof SaveSignature);
    return true;
}

}  // namespace

std::vector<uint8_t> BuildSaveImage(const SaveHeader& header) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1u << 20);
    SaveWriter w{ByteSink{bytes}};
    w.Bytes(SaveSignature, sizeof SaveSignature);
    w.Bytes(SaveVersionText, sizeof SaveVersionText);
    uint8_t headerByte = header.headerByte;
    uint32_t stamp = header.stamp, year = GameYear;
    w.U8(headerByte);
    w.U32(stamp);
    w.U32(year);
    w.out.Bytes(header.name, std::strlen(header.name) + 1);
    w.U16(Difficulty);
    uint32_t width = header.thumbnailWidth, height = header.thumbnailHeight;
    w.U32(width);
    w.U32(height);
    w.out.Bytes(header.thumbnail.data(), header.thumbnail.size());

    const SavedRecords live = LiveRecords();
    VisitPlanes(w, live);
    VisitWorldBlocks(w, live);
    VisitScalars(w, live);
    VisitScenario(w, live);
    VisitGraphSnapshots(w, *live.history);
    PlanetEncodeState(bytes);
    VisitTrackedSouls(w, *live.tracked);
    return bytes;
}

SaveParseResult ParseSaveImage(const uint8_t* data, size_t size, SaveStage& stage) {
    if (size < sizeof SaveSignature || std::memcmp(data, SaveSignature, sizeof SaveSignature) != 0) {
        return {SaveParse::NotASave, 0, "no signature"};
    }
    SaveReader a{ByteCursor(data, size), 0};
    if (!ReadStart(a.in, &a.version)) return {SaveParse::Damaged, 0, "the file ends in its header"};
    // A later game may have added fields anywhere: read at our newest
    // layout, its bytes would land in the wrong fields.
    if (a.version > SaveVersionCurrent) return {SaveParse::Newer, a.version, "a newer version"};

    SavedRecords r = stage.Records();
    SaveSummary summary;
    uint32_t width, height;
    const uint8_t* pixels;
    if (!ReadHeaderFields(a.in, a.version, &summary, &r.realms->Difficulty) ||
        !ReadThumbnail(a.in, a.version, &width, &height, &pixels)) {
        return {SaveParse::Damaged, a.version, "the file ends in its header or thumbnail"};
    }
    VisitPlanes(a, r);
    VisitWorldBlocks(a, r);
    VisitScalars(a, r);
    VisitScenario(a, r);
    VisitGraphSnapshots(a, *r.history);
    if (!a.Ok()) return {SaveParse::Damaged, a.version, "the file ends early"};
    const size_t planet = PlanetDecodeState(data + a.in.position(), a.in.left(), a.version,
                                            {r.planet, r.influences, r.mask});
    if (planet == 0) return {SaveParse::Damaged, a.version, "the planet block cannot be used"};
    a.in.Skip(planet);
    VisitTrackedSouls(a, *r.tracked);
    if (!a.Ok()) return {SaveParse::Damaged, a.version, "the file ends early"};
    const char* why = nullptr;
    if (!CheckLoadedWorld(r, &why)) return {SaveParse::Damaged, a.version, why};
    return {SaveParse::Read, a.version, nullptr};
}

bool ReadSaveSummary(const uint8_t* data, size_t size, SaveSummary* s) {
    ByteCursor in(data, size);
    s->difficulty = DifficultyEasy;
    return ReadStart(in, &s->version) && ReadHeaderFields(in, s->version, s, &s->difficulty);
}

bool ReadSaveThumbnail(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height, const uint8_t** pixels) {
    ByteCursor in(data, size);
    SaveSummary s;
    uint16_t difficulty;
    return ReadStart(in, &s.version) && ReadHeaderFields(in, s.version, &s, &difficulty) &&
           ReadThumbnail(in, s.version, width, height, pixels);
}
