// Opcodes 5 and 6: the engine's state as one image, section by section
// (header, fades, triggers and deferred commands, dispatch and tracks).
#include <initializer_list>

#include "quavr/engine/commands.h"
#include "quavr/engine/fades.h"
#include "quavr/engine/save_image.h"
#include "quavr/engine/triggers.h"
#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/tracks.h"

namespace {

// The header holds two PutInt values, the engine version and waveMixCount, so the sections start
// at byte 8.
constexpr int32_t HeaderSize = 8;

// Checks the sections in save order, each starting where the previous one's byte count ends. The
// fades take 640 bytes, so the trigger check starts at at + 640.
bool SectionsAreSound(const uint8_t* at, int32_t left) {
    int32_t fades = FdCheckSaved(at, left);
    if (fades < 0) return false;
    int32_t triggers = TgCheckSaved(at + fades, left - fades);
    if (triggers < 0) return false;
    return TrCheckSaved(at + fades + triggers, left - fades - triggers) >= 0;
}

}  // namespace

// Returns the total number of bytes written. A section that fails gives -5 and leaves the buffer
// partly written.
int32_t QvSave(uint8_t* buffer, int32_t size) {
    if (!buffer || size < EngineSaveMinimum) {
        QvReport("ERR: save buffer too small...");
        return QvFailed;
    }
    ImageWriter out{buffer, size};
    out.PutInt(QvEngineVersion);
    out.PutInt(Commands.initDataPtr->waveMixCount);
    int32_t written = HeaderSize;
    // This order must match the order in which QvRestore reads.
    for (auto section : {FdSave, TgSave, TrSave}) {
        int32_t bytes = section(buffer + written, size - written);
        if (bytes < 0) return QvBadArgument;
        written += bytes;
    }
    return written;
}

int32_t QvRestore(const uint8_t* buffer, int32_t size) {
    // Triggers and tracks are cleared before any check, so even a rejected image leaves none of
    // them. Fades are replaced only on success.
    TgClearAll();
    TrStopAll();
    if (!buffer || size < EngineSaveSize) {
        QvReport("ERR: restore buffer contains bad data...");
        return QvFailed;
    }
    ImageReader in{buffer, size};
    if (in.GetInt() != QvEngineVersion) {
        QvReport("ERR: restore buffer contains bad data...");
        return QvFailed;
    }
    // The image is taken only when the current mix count equals the saved one.
    if (in.GetInt() != Commands.initDataPtr->waveMixCount) {
        QvReport("ERR: waveMixCount changed between save and restore...");
        return QvFailed;
    }
    const uint8_t* at = buffer + HeaderSize;
    int32_t left = size - HeaderSize;
    // Every section is checked before any is taken.
    if (!SectionsAreSound(at, left)) {
        QvReport("ERR: restore buffer contains bad data...");
        return QvFailed;
    }
    // Fades, then triggers and deferred commands, then dispatch and tracks.
    int32_t fades = FdRestore(at, left);
    int32_t triggers = TgRestore(at + fades, left - fades);
    TrRestore(at + fades + triggers, left - fades - triggers);
    // Returns EngineSaveSize, not the number of bytes the sections used.
    return EngineSaveSize;
}
