#include "dos/sound/sound_setup.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "dos/sound/engine_loader.h"
#include "dos/text_screen.h"
#include "dospc/pc.h"
#include "platform/files/file.h"

void QvSoundSetupIni(unsigned char* out, unsigned bytes) {
    std::memset(out, 0, bytes);
    if (bytes < QvSoundSetupIniBytes) return;
    std::strcpy(reinterpret_cast<char*>(out + QvIniNameBytes), QvSoundDeviceModuleName);
    out[28] = 1;   // one driver record
    std::strcpy(reinterpret_cast<char*>(out + QvIniHeaderBytes), QvSoundDeviceModuleName);
}

int QvSoundSetupMain(int count, const char* const* words) {
    std::string path = count > 0 && words[0] ? words[0] : "";
    const size_t cut = path.find_last_of("\\/:");
    path = (cut == std::string::npos ? std::string() : path.substr(0, cut + 1)) + "QUAVR.INI";
    unsigned char ini[QvSoundSetupIniBytes];
    QvSoundSetupIni(ini, sizeof ini);
    PcPrint("Quavr sound set-up\r\n");
    FileHandle file = FiOpen(path.c_str(), 2);
    const bool written = file && FiWrite(ini, sizeof ini, file) == sizeof ini;
    if (file) FiClose(file);
    if (!written) {
        PcPrint(("Cannot write " + path + ": the game stays silent.\r\n").c_str());
        DosHoldTextScreen(QvSoundSetupShownMs);
        return 1;
    }
    PcPrint("Wave driver: the sound device of this PC (QVSD.DRV), 22050 Hz.\r\n");
    PcPrint(("Settings written to " + path + ".\r\n").c_str());
    // On the screen long enough to be read, or until a key.
    DosHoldTextScreen(QvSoundSetupShownMs);
    return 0;
}

void QvInstallSoundSetup() { PcInstallProgram("QUAVR.EXE", QvSoundSetupMain); }
