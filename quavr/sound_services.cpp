#include "quavr/sound_services.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "platform/application.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/resource.h"
#include "platform/trevlox/source/cbresfm.h"
#include "quavr/lib_config.h"

namespace {

int SoundStarted = 0;

// Every alert of the libraries is ignored in the game: nothing is shown and
// a question is answered "no", so the program carries on.
int32_t SilentAlert(int32_t, const char*, const char*, int32_t) { return 0; }

// The bottom file layer reads sound resources: a name is a resource id.
CbHandle SoFileOpen(const char* name, const char*) {
    FileHandle handle = RcOpenResource(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name)));
    return reinterpret_cast<CbHandle>(handle);
}

int32_t SoFileClose(CbHandle handle) {
    RcCloseResource(reinterpret_cast<FileHandle>(handle));
    return 0;
}

// Returns the bytes read, whatever the item size.
uint32_t SoFileRead(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle) {
    return FiRead(buffer, itemSize * count, reinterpret_cast<FileHandle>(handle));
}

int32_t SoFileSeek(CbHandle handle, int32_t offset, int32_t origin) {
    return FiSeek(reinterpret_cast<FileHandle>(handle), offset, origin);
}

int32_t SoFileTell(CbHandle handle) { return FiTell(reinterpret_cast<FileHandle>(handle)); }

bool SoundSwitchedOff() {
    char value[256];
    if (!IniGetString(value, sizeof value, "Sound")) return false;
    for (char* c = value; *c; c++) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return std::strcmp(value, "NONE") == 0;
}

}  // namespace

int SoIntialize() {
    SoundStarted = 0;
    if (SoundSwitchedOff()) return 0;

    CFileLayer.open = SoFileOpen;
    CFileLayer.close = SoFileClose;
    CFileLayer.read = SoFileRead;
    CFileLayer.seek = SoFileSeek;
    CFileLayer.tell = SoFileTell;

    LibSettingsRecord.alertHook = SilentAlert;
    LibSettingsRecord.diagnosticsLevel = -1;
    LibConfigure();
    LibPushFileLayers(1, 0);

    SysRegisterHook(reinterpret_cast<intptr_t>(&SoIntialize), SoShutdown, SoPause, SoResume,
                    SoService);
    SoundStarted = 1;
    return 0;
}

int SoShutdown() {
    if (!SoundStarted) return 0;
    SysUnregisterHook(reinterpret_cast<intptr_t>(&SoIntialize));
    SoundStarted = 0;
    return 0;
}

int SoPause() { return 0; }
int SoResume() { return 0; }

// The engine's per-frame work arrives with the engine.
int SoService() { return 0; }

SoundEntries SoundServiceEntries() { return {SoIntialize, SoShutdown, SoPause, SoResume, SoService}; }
