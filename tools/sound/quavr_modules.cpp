#include "tools/sound/quavr_modules.h"

#include <algorithm>
#include <cstring>

#include "tools/formats/quavr_container_writer.h"

namespace {

// Every module begins with its tag, which names the routine behind its
// entry point; the words after it are addresses the loader fixes up.
const char EngineTag[] = "QVEN";
const char DriverTag[] = "QVWB";
const char Newest[] = "15:12:21 Nov 06 1995";
const char Oldest[] = "09:30:00 Oct 02 1995";

Bytes Text(const char* text, size_t bytes) {
    Bytes out(bytes, 0);
    std::memcpy(out.data(), text, std::min(bytes - 1, std::strlen(text)));
    return out;
}

// Object 1: the tag, its own address, then the addresses of the texts in
// object 2 (its name, then a version word).
Bytes Module(const char* tag, const char* name, uint32_t version) {
    LxModuleSpec m;
    Bytes code(16, 0);
    std::memcpy(code.data(), tag, 4);
    Bytes data = Text(name, 64);
    PutU32(&data, version);
    m.objects.push_back({0x2005, uint32_t(code.size()), code});   // code: readable, executable, 32-bit
    m.objects.push_back({0x2003, uint32_t(data.size()), data});   // data: readable, writable, 32-bit
    m.fixups.push_back({1, 4, 1, 0});
    m.fixups.push_back({1, 8, 2, 0});
    m.fixups.push_back({1, 12, 2, 64});
    return WriteLxModule(m);
}

}  // namespace

Bytes BuildQuavrExe() {
    return WriteQuavrContainer({{"QUAVR.ENG", Module(EngineTag, "Quavr interactive music and sound engine", 48)},
                                {"QVSD.DRV", Module(DriverTag, "Quavr wave driver: the sound device of the PC", 1)}},
                               Newest, Oldest);
}

Bytes BuildQuavrIni() { return WriteQuavrIni("", "QVSD.DRV", {"QVSD.DRV"}); }
