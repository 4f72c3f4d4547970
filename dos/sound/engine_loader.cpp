// QvLoadEngine: the container, the driver choice, the engine and the
// drivers, and the DOS InitData words that name them.
#include "dos/sound/engine_loader.h"

#include <cstring>

#include "dos/dos_resets.h"
#include "dos/sound/container.h"
#include "dos/sound/lx_loader.h"
#include "platform/base/byte_order.h"

uint32_t QvDosInitData[QvDosInitWords];
QvLoaderState QvLoader;
const char QvEngineModuleName[] = "quavr.eng";
const char QvSoundDeviceModuleName[] = "QVSD.DRV";

namespace {

struct IniFile {
    uint8_t header[QvIniHeaderBytes];
    uint32_t count;
    uint8_t records[QvIniMaxRecords][QvIniRecordBytes];
};

bool Terminated(const uint8_t* text, int bytes) { return std::memchr(text, 0, bytes) != nullptr; }

// The whole file, checked before anything is loaded: a header, at most
// 256 records all present, every name ending inside its field.
bool ReadIni(FileHandle file, IniFile* ini) {
    if (QvReadFile(file, ini->header, QvIniHeaderBytes) != QvIniHeaderBytes) return false;
    if (!Terminated(ini->header, QvIniNameBytes) || !Terminated(ini->header + QvIniNameBytes, QvIniNameBytes))
        return false;
    ini->count = ReadLe32(ini->header + 28);
    if (ini->count > QvIniMaxRecords) return false;
    for (uint32_t i = 0; i < ini->count; i++) {
        if (QvReadFile(file, ini->records[i], QvIniRecordBytes) != QvIniRecordBytes) return false;
        if (!Terminated(ini->records[i], QvIniRecordBytes)) return false;
    }
    return true;
}

bool HasDirectory(const char* name) { return std::strpbrk(name, ":/\\") != nullptr; }

// Loads the driver a record names and keeps a copy of the record beside
// it: false when either fails (nothing kept).
bool LoadDriver(const uint8_t* record, uint32_t* module, uint32_t* copy) {
    const uint32_t loaded = LxLoadModule(reinterpret_cast<const char*>(record), QvLoader.allocate, QvLoader.release);
    if (!loaded) return false;
    uint8_t* host = nullptr;
    const uint32_t kept = QvLoader.allocate(QvIniRecordBytes, &host);
    if (!kept || !host) {
        QvLoader.release(loaded);
        return false;
    }
    std::memcpy(host, record, QvIniRecordBytes);
    *module = loaded;
    *copy = kept;
    return true;
}

void FreeWord(uint32_t* linear) {
    if (*linear && QvLoader.release) QvLoader.release(*linear);
    *linear = 0;
}

}  // namespace

int32_t QvLoadEngine(const char* pathList, const char* container, const char* ini, QvLoaderAlloc allocate,
                     QvLoaderFree release) {
    QvUnloadEngine();   // a second load replaces the first
    QvLoader = QvLoaderState{};
    QvLoader.allocate = allocate;
    QvLoader.release = release;
    const int32_t opened = QvOpenContainer(QvClientStamp, pathList, container, allocate, release);
    if (opened != QvLoadOk || ini == QvContainerOnly) return opened;

    FileHandle file = !ini ? nullptr : HasDirectory(ini) ? FiOpen(ini, 1) : QvPathSearch(pathList, ini);
    if (!file) return QvLoadNoIni;
    static IniFile choice;
    const bool readable = ReadIni(file, &choice);
    FiClose(file);
    if (!readable) return QvLoadNoIni;

    QvLoader.engine = LxLoadModule(QvEngineModuleName, allocate, release);
    if (!QvLoader.engine) return QvLoadNoEngine;
    QvDosInitData[QvDosWordCommand] = QvLoader.engine;

    const uint8_t* nameA = choice.header;
    const uint8_t* nameB = choice.header + QvIniNameBytes;
    for (uint32_t i = 0; i < choice.count; i++) {
        const uint8_t* record = choice.records[i];
        if (record[0] == 0) continue;
        // The first record of each driver counts.
        if (!QvLoader.driverA && std::strcmp(reinterpret_cast<const char*>(record),
                                             reinterpret_cast<const char*>(nameA)) == 0) {
            if (!LoadDriver(record, &QvLoader.driverA, &QvLoader.recordA)) return QvLoadNoDriverA;
            QvDosInitData[QvDosWordDriverA] = QvLoader.driverA;
            QvDosInitData[QvDosWordDriverRecordA] = QvLoader.recordA;
        } else if (!QvLoader.driverB && std::strcmp(reinterpret_cast<const char*>(record),
                                                    reinterpret_cast<const char*>(nameB)) == 0) {
            if (!LoadDriver(record, &QvLoader.driverB, &QvLoader.recordB)) return QvLoadNoDriverB;
            QvDosInitData[QvDosWordWaveDriver] = QvLoader.driverB;
            QvDosInitData[QvDosWordDriverRecordB] = QvLoader.recordB;
        }
    }
    return QvLoadOk;
}

void QvUnloadEngine() {
    QvCloseContainer();
    FreeWord(&QvLoader.driverA);
    FreeWord(&QvLoader.recordA);
    FreeWord(&QvLoader.driverB);
    FreeWord(&QvLoader.recordB);
    FreeWord(&QvLoader.engine);
    std::memset(QvDosInitData, 0, sizeof QvDosInitData);
}

// The module's records on the edge's reset list: nothing loaded: the platform's stop unloads the engine.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(QvDosInitData),
    PLATFORM_RECORD(QvLoader),
};

}  // namespace

const PlatformModuleReset DosSoundLoaderStateRecords = PLATFORM_MODULE(Records, "sound engine loader");
