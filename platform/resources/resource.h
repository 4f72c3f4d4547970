// The resource file VNTRL.000 and the resource manager: numeric ids looked up
// in a local copy first, then on the CD.
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "platform/files/file.h"

int RcInitialize();
int RcShutdown();
FileHandle RcOpenResource(uint32_t id);
void RcCloseResource(FileHandle handle);
uint32_t RcGetResourceSize(uint32_t id);
// The size the CD file's own entry gives, even when a local copy holds the
// id: reading it keeps a CD drive spinning. 0 when the CD file lacks it.
uint32_t RcGetCdResourceSize(uint32_t id);
void* RcLoadResource(uint32_t id);
Surface* RcLoadBMPResource(uint32_t id, uint8_t** palette);
Surface* RcLoadBitmap(uint32_t id, uint8_t** palette);
int RcSetLocalResourceFile(const char* path);
void RcSetCdPath(const char* path);
int RcLoadIndex(const char* path, uint32_t** ids, uint32_t** offsets, uint32_t* count);
uint32_t RcLookupLocal(uint32_t id);
uint32_t RcLookupCd(uint32_t id);
