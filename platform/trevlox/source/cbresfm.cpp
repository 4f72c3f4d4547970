/*
 * Keeps the stack of file layers, with the C stream layer at its bottom, and routes each Cb call
 * through it. Every Cb routine starts its call at topLayer. A layer that does not serve a call
 * hands it down with a CbNext routine, which moves currentLayer one step down for that call and
 * restores it afterwards. CbInitialize must run first, because it resets the listed records and
 * leaves the C layer alone on the stack; CbPushLayer then adds layers above it.
 */
#include "platform/trevlox/source/cbresfm.h"

#include <cstdio>

#include "host/host.h"
#include "platform/kestel/source/module.h"
#include "platform/trevlox/source/trevlox_reset.h"

// Off the trevlox reset list: its entries are fixed, and CbInitialize
// unlinks it from what lay below it.
FileLayer CFileLayer = {"C File Layer", nullptr, CFileOpen,  CFileClose,  CFileRead,
                        CFileReadNotify, CFileSeek, CFileTell, CFileGetPos, nullptr};

// The layer each Cb call starts at, which is the layer pushed most recently.
FileLayer* topLayer;
// The layer whose routine is running; CbNext calls step down from it.
FileLayer* currentLayer;

// The layer stack's records, for TrevloxReset.
static const KestelStateRecord LayerStackRecords[] = {KESTEL_RECORD(topLayer), KESTEL_RECORD(currentLayer)};
const KestelModuleReset LayerStackStateRecords = KESTEL_MODULE(LayerStackRecords, "layer stack");

static FILE* Stream(CbHandle handle) { return reinterpret_cast<FILE*>(handle); }

// The system's stream open: drive-letter paths are resolved by the host,
// native paths are taken as they are.
CbHandle CFileOpen(const char* name, const char* mode) {
    // A null name or mode fails with 0, the value every layer uses for a failed open.
    if (!name || !mode) return 0;
    return reinterpret_cast<CbHandle>(HostFileOpen(name, mode));
}

// fclose's result passes through: 0, or EOF on failure. A null handle gives -1.
int32_t CFileClose(CbHandle handle) { return handle ? std::fclose(Stream(handle)) : -1; }

uint32_t CFileRead(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle) {
    if (!handle) return 0;
    return static_cast<uint32_t>(std::fread(buffer, itemSize, count, Stream(handle)));
}

uint32_t CFileReadNotify(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle,
                         CbReadCallback callback) {
    uint32_t read = CFileRead(buffer, itemSize, count, handle);
    if (callback) callback(buffer, itemSize, count, read);
    return read;
}

int32_t CFileSeek(CbHandle handle, int32_t offset, int32_t origin) {
    if (!handle) return -1;
    // Any origin other than set or current is treated as from the end.
    int whence = origin == CbSeekSet ? SEEK_SET : origin == CbSeekCurrent ? SEEK_CUR : SEEK_END;
    return std::fseek(Stream(handle), offset, whence) == 0 ? 0 : -1;
}

int32_t CFileTell(CbHandle handle) {
    if (!handle) return -1;
    long position = std::ftell(Stream(handle));
    // ftell's -1 on failure stays -1, and a position above INT32_MAX is also reported as -1, since
    // positions are int32_t.
    return position > 0x7FFFFFFFL ? -1 : static_cast<int32_t>(position);
}

int32_t CFileGetPos(CbHandle handle, int32_t* position) {
    int32_t at = CFileTell(handle);
    if (at < 0) return -1;
    *position = at;
    return 0;
}

static void CbShutdown() {}

static void CbDump() {
    DumpValue("topLayer", reinterpret_cast<intptr_t>(topLayer), "%p");
    DumpValue("currentLayer", reinterpret_cast<intptr_t>(currentLayer), "%p");
}

// The library's start: every listed record as in a fresh process first.
int32_t CbInitialize() {
    // The listed records, topLayer and currentLayer among them, are returned to their starting
    // values before the stack is rebuilt.
    TrevloxReset();
    int32_t count = KT_REGISTER_MODULE("trevlox:source:cbresfm", CbShutdown, CbDump);
    // Clearing next cuts off whatever lay below the C layer, so the stack is the C layer alone.
    CFileLayer.next = nullptr;
    topLayer = &CFileLayer;
    currentLayer = &CFileLayer;
    return count;
}

int32_t CbPushLayer(FileLayer* layer) {
    // The layer is linked before its init runs. A layer without init counts as started and gives
    // 1; the bundling layer's init gives the number of bundles mounted.
    layer->next = topLayer;
    topLayer = layer;
    currentLayer = layer;
    return layer->init ? layer->init() : 1;
}

CbHandle CbOpen(const char* name, const char* mode) {
    // Each top-level call restarts at the top, so a currentLayer left lower by an earlier chain
    // cannot make a call skip layers.
    currentLayer = topLayer;
    return currentLayer ? currentLayer->open(name, mode) : 0;
}

int32_t CbClose(CbHandle handle) {
    currentLayer = topLayer;
    return currentLayer ? currentLayer->close(handle) : -1;
}

uint32_t CbRead(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle) {
    currentLayer = topLayer;
    return currentLayer ? currentLayer->read(buffer, itemSize, count, handle) : 0;
}

int32_t CbTell(CbHandle handle) {
    currentLayer = topLayer;
    return currentLayer ? currentLayer->tell(handle) : -1;
}

int32_t CbSeek(CbHandle handle, int32_t offset, int32_t origin) {
    currentLayer = topLayer;
    return currentLayer ? currentLayer->seek(handle, offset, origin) : -1;
}

// A next-layer call moves currentLayer one step down for its duration, so a
// chain of layers works without any layer naming the one below it.
namespace {
struct StepDown {
    FileLayer* caller;
    // With no current layer there is nothing below, and the call returns its failure value.
    StepDown() : caller(currentLayer) { currentLayer = caller ? caller->next : nullptr; }
    // The destructor restores the caller on every return path, so when the lower layer's routine
    // returns, the calling layer is current again.
    ~StepDown() { currentLayer = caller; }
    FileLayer* layer() const { return currentLayer; }
};
}   // namespace

CbHandle CbNextOpen(const char* name, const char* mode) {
    // For example, CbRead makes the bundling layer current; its CbNextRead steps to the C layer
    // for the read and then returns to the bundling layer.
    StepDown step;
    return step.layer() ? step.layer()->open(name, mode) : 0;
}

int32_t CbNextClose(CbHandle handle) {
    StepDown step;
    return step.layer() ? step.layer()->close(handle) : -1;
}

uint32_t CbNextRead(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle) {
    StepDown step;
    return step.layer() ? step.layer()->read(buffer, itemSize, count, handle) : 0;
}

int32_t CbNextSeek(CbHandle handle, int32_t offset, int32_t origin) {
    StepDown step;
    return step.layer() ? step.layer()->seek(handle, offset, origin) : -1;
}

int32_t CbNextTell(CbHandle handle) {
    StepDown step;
    return step.layer() ? step.layer()->tell(handle) : -1;
}

int32_t CbNextGetPos(CbHandle handle, int32_t* position) {
    StepDown step;
    if (!step.layer()) return -1;
    // A layer without getPos is answered from its tell, and a negative position counts as failure.
    if (step.layer()->getPos) return step.layer()->getPos(handle, position);
    int32_t at = step.layer()->tell(handle);
    if (at < 0) return -1;
    *position = at;
    return 0;
}
