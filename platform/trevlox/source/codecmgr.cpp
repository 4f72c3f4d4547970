/*
 * Keeps registered codecs in a table indexed by the id each codec reports, plus two block-sized
 * scratch buffers that the codecs share. CodecInitialize shuts down and clears whatever is there,
 * sets how many slots count (15, or 100 in the DOS build) and allocates the buffers. Codecs must
 * then be registered before CodecFind or CodecDecode can reach them. CodecTerminate sends each
 * registered codec the shutdown op and frees the buffers.
 */
#include "platform/trevlox/source/codecmgr.h"

#include <cstring>

#include "platform/kestel/source/module.h"
#include "platform/trevlox/source/trevlox_config.h"
#include "platform/trevlox/source/trevlox_reset.h"

// Off the trevlox reset list: registered codecs, whose shutdowns must run,
// and buffers of memory; CodecInitialize and CodecTerminate shut the
// codecs down and free the buffers.
CodecFunc codecList[CodecSlotsDos];
uint8_t* codec_outputTempBuffer;
uint8_t* codec_saveBuffer;

int32_t codecSlotCount = CodecSlotsDesktop;

static void FreshCodecSlotCount() { codecSlotCount = CodecSlotsDesktop; }

// The codec table's size, for TrevloxReset.
static const KestelStateRecord CodecRecords[] = {KESTEL_RECORD_RESET(codecSlotCount, FreshCodecSlotCount)};
const KestelModuleReset CodecStateRecords = KESTEL_MODULE(CodecRecords, "codecs");

static void CodecDump() {
    DumpValue("codec_outputTempBuffer", reinterpret_cast<intptr_t>(codec_outputTempBuffer), "%p");
    DumpValue("codec_saveBuffer", reinterpret_cast<intptr_t>(codec_saveBuffer), "%p");
    if (!DumpSection("trevlox:source:codecmgr:codecList[]")) return;
    for (int32_t i = 0; i < codecSlotCount; i++)
        DumpElement("(uint)codecList", i, reinterpret_cast<intptr_t>(codecList[i]), "%p");
}

int32_t CodecInitialize() {
    CodecTerminate();
    std::memset(codecList, 0, sizeof codecList);
    codecSlotCount = TrevloxConfig.dosBuild ? CodecSlotsDos : CodecSlotsDesktop;
    // A failed allocation is not reported here; the codecs check these buffers for null
    // themselves.
    codec_outputTempBuffer = static_cast<uint8_t*>(TV_ALLOC(CodecBlockSize));
    codec_saveBuffer = static_cast<uint8_t*>(TV_ALLOC(CodecBlockSize));
    return KT_REGISTER_MODULE("trevlox:source:codecmgr", CodecTerminate, CodecDump);
}

void CodecTerminate() {
    // All CodecSlotsDos slots are walked, whatever codecSlotCount is.
    for (int32_t i = 0; i < CodecSlotsDos; i++) {
        if (codecList[i]) codecList[i](CodecOpShutdown, nullptr, nullptr, 0);
        codecList[i] = nullptr;
    }
    if (codec_outputTempBuffer) TV_FREE(codec_outputTempBuffer);
    if (codec_saveBuffer) TV_FREE(codec_saveBuffer);
    codec_outputTempBuffer = nullptr;
    codec_saveBuffer = nullptr;
}

CodecFunc CodecRegister(CodecFunc codec) {
    int32_t id = codec(CodecOpId, nullptr, nullptr, 0);
    // Null means the codec was registered; an id outside the usable slots returns the codec
    // itself, and a taken slot returns its occupant, which stays in place.
    if (id < 0 || id >= codecSlotCount) return codec;
    if (codecList[id]) return codecList[id];
    codecList[id] = codec;
    codec(CodecOpInit, nullptr, nullptr, 0);
    return nullptr;
}

CodecFunc CodecFind(int32_t codecId) {
    if (codecId < 0 || codecId >= codecSlotCount) return nullptr;
    return codecList[codecId];
}

int32_t CodecDecode(int32_t codecId, void* destination, const void* source, int32_t packedSize) {
    CodecFunc codec = CodecFind(codecId);
    // 0 for an unknown id; callers compare the result with the size they expect.
    if (!codec) return 0;
    return codec(CodecOpDecode, destination, const_cast<void*>(source), packedSize);
}

void CodecRegisterAll() {
    static const CodecFunc all[] = {CodecCopy,        CodecLz,          CodecDelta,
                                    CodecDelta2,      CodecSample12At0, CodecSample12At1,
                                    CodecSample12At2, CodecSample12GroupedAt0,
                                    CodecSample12GroupedAt1, CodecSample12GroupedAt2};
    for (CodecFunc codec : all) CodecRegister(codec);
}
