// The stack of file layers. Every layer offers the same stream operations and
// either serves a file itself or passes the call to the layer below it; the
// bottom layer, the "C File Layer", reads plain files with the standard
// library's streams. Clients call the top of the stack; a layer reaches the
// one below through the next-layer calls, never by name.
#pragma once

#include <cstdint>

// A handle (and a name given to open) is a word whose meaning belongs to the
// layer that made it: a stream for the C File Layer, a record number for the
// compression layer, a bundle and entry number for the bundling layer. It is
// pointer-sized so that a stream fits.
typedef intptr_t CbHandle;

typedef void (*CbReadCallback)(void* buffer, uint32_t itemSize, uint32_t count, uint32_t itemsRead);

struct FileLayer {
    const char* name;
    int32_t (*init)();
    CbHandle (*open)(const char* name, const char* mode);
    int32_t (*close)(CbHandle handle);
    uint32_t (*read)(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle);
    uint32_t (*readNotify)(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle,
                           CbReadCallback callback);
    int32_t (*seek)(CbHandle handle, int32_t offset, int32_t origin);   // 0 on success
    int32_t (*tell)(CbHandle handle);
    int32_t (*getPos)(CbHandle handle, int32_t* position);              // 0 or -1
    FileLayer* next;
};

enum { CbSeekSet = 0, CbSeekCurrent = 1, CbSeekEnd = 2 };

extern FileLayer CFileLayer;
extern FileLayer* topLayer;
extern FileLayer* currentLayer;

int32_t CbInitialize();
int32_t CbPushLayer(FileLayer* layer);

CbHandle CbOpen(const char* name, const char* mode);
int32_t CbClose(CbHandle handle);
uint32_t CbRead(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle);
int32_t CbTell(CbHandle handle);
int32_t CbSeek(CbHandle handle, int32_t offset, int32_t origin);

CbHandle CbNextOpen(const char* name, const char* mode);
int32_t CbNextClose(CbHandle handle);
uint32_t CbNextRead(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle);
int32_t CbNextSeek(CbHandle handle, int32_t offset, int32_t origin);
int32_t CbNextTell(CbHandle handle);
int32_t CbNextGetPos(CbHandle handle, int32_t* position);

// The C File Layer's own entries (what CbInitialize finds in the record
// unless a host replaced them).
CbHandle CFileOpen(const char* name, const char* mode);
int32_t CFileClose(CbHandle handle);
uint32_t CFileRead(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle);
uint32_t CFileReadNotify(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle,
                         CbReadCallback callback);
int32_t CFileSeek(CbHandle handle, int32_t offset, int32_t origin);
int32_t CFileTell(CbHandle handle);
int32_t CFileGetPos(CbHandle handle, int32_t* position);
