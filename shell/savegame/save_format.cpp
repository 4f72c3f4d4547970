/*
 * Reads a four-character decimal version and packs a local date and time into one 32-bit stamp.
 */
#include "shell/savegame/save_format.h"

#include <ctime>

uint16_t ParseSaveVersion(const uint8_t text[4]) {
    uint32_t v = 0;
    // Reading stops at the first non-digit: "12a4" gives 12.
    for (int i = 0; i < 4 && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10 + uint32_t(text[i] - '0');
    return static_cast<uint16_t>(v);
}

uint32_t PackSaveStamp(int yearsSince1900, int month, int day, int hour, int minute, int second) {
    auto field = [](int v, int bits, int at) { return (uint32_t(v) & ((1u << bits) - 1)) << at; };
    // Each field is masked to its width, then shifted: seconds in bits 0-5 and years since 1900
    // plus 32 in bits 26-31.
    return field(yearsSince1900 + 32, 6, 26) | field(month, 4, 22) | field(day, 5, 17) | field(hour, 5, 12) |
           field(minute, 6, 6) | field(second, 6, 0);
}

uint32_t SaveStampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    if (localtime_r(&now, &local) == nullptr) return 0;
    return PackSaveStamp(local.tm_year, local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}
