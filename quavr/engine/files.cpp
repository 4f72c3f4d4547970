/*
 * Keeps the InitData pointer handed over at start and passes every data request through its
 * callbacks, checking the pointer and the callback first. Sound and map lookups reject sound 0 and
 * -16 to -1, and give null with size 0 on any failure. Seek and read give 0 and buffer info gives
 * null when the callback is missing. FlIsPlaying walks the tracks' list of sounds and uses no
 * callback.
 */
#include "quavr/engine/files.h"

#include "platform/kestel/source/module.h"
#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/tracks.h"

FilesState Files;

namespace {

// Only the pointer is forgotten; every later call then takes its failure path.
void FlShutdown() { Files.initDataPtr = nullptr; }

void FlDump() { DumpValue("initDataPtr", reinterpret_cast<intptr_t>(Files.initDataPtr), "%p"); }

}  // namespace

int32_t FlStart(InitData* initData) {
    Files.initDataPtr = initData;
    KT_REGISTER_MODULE("Quavr:files", FlShutdown, FlDump);
    return 0;
}

void FlReset() { Files = FilesState{}; }

// 0 for sound 0 and -16 to -1, and 1 for every other value, including other negatives.
int32_t FlValidSound(int32_t sound) { return sound == 0 || (sound >= -16 && sound <= -1) ? 0 : 1; }

const uint8_t* FlSoundAddress(int32_t sound, uint32_t* size) {
    *size = 0;
    InitData* data = Files.initDataPtr;
    if (!FlValidSound(sound) || !data || !data->soundAddrFunc) {
        QvReport("ERR: soundAddrFunc failure in files.c...");
        return nullptr;
    }
    uint32_t given = 0;
    const void* address = data->soundAddrFunc(sound, &given);
    // A null address leaves size 0 even if the callback wrote a size.
    if (!address) return nullptr;
    *size = given;
    return static_cast<const uint8_t*>(address);
}

const uint8_t* FlMapAddress(int32_t sound, uint32_t* size) {
    *size = 0;
    InitData* data = Files.initDataPtr;
    if (!FlValidSound(sound) || !data || !data->mapAddrFunc) return nullptr;
    uint32_t given = 0;
    const void* address = data->mapAddrFunc(sound, &given);
    if (!address) return nullptr;
    *size = given;
    return static_cast<const uint8_t*>(address);
}

int32_t FlSeek(int32_t sound, int32_t offset, int32_t whence) {
    InitData* data = Files.initDataPtr;
    if (!data || !data->seekFunc) {
        QvReport("ERR: seekFunc failure in files.c...");
        return 0;
    }
    return data->seekFunc(sound, offset, whence);
}

int32_t FlRead(int32_t sound, void* buffer, int32_t count) {
    InitData* data = Files.initDataPtr;
    if (!data || !data->readFunc) {
        QvReport("ERR: readFunc failure in files.c...");
        return 0;
    }
    return data->readFunc(sound, buffer, count);
}

StreamBufferInfo* FlBufferInfo(int32_t number) {
    InitData* data = Files.initDataPtr;
    // Buffer number 0 is refused before the host is asked.
    if (number == 0 || !data || !data->bufInfoFunc) {
        QvReport("ERR: bufInfoFunc failure in files.c...");
        return nullptr;
    }
    return data->bufInfoFunc(number);
}

int32_t FlIsPlaying(int32_t sound) {
    // TrNextSound(0) gives the first playing sound, and 0 ends the walk.
    for (int32_t at = TrNextSound(0); at != 0; at = TrNextSound(at))
        if (at == sound) return 2;
    return -1;
}
