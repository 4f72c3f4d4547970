// Frame pictures as PNG files for a person to look at; shared by the
// end-to-end tests of both programs.
#include <cstdio>
#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/e2e/e2e_support.h"

namespace {

// The table-driven CRC-32 that each PNG chunk ends with, taken over the chunk's type and data.
uint32_t Crc(const std::string& bytes) {
    static uint32_t table[256];
    // table[1] is not zero once filled, so it marks the first call.
    if (table[1] == 0) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    }
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG stores lengths and checksums most significant byte first.
void PutBig32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

// The stored length counts the data only, while the CRC also covers the four type bytes.
void Chunk(std::string& png, const char* type, const std::string& data) {
    PutBig32(png, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    PutBig32(png, Crc(body));
}

}  // namespace

// pixels holds width × height palette indices, row after row. The palette is read from the host
// when the call is made. Returns false when the file can't be opened or fully written and closed.
bool WritePng(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height) {
    std::string header;
    PutBig32(header, uint32_t(width));
    PutBig32(header, uint32_t(height));
    header += std::string("\x08\x03\x00\x00\x00", 5);   // 8 bits, indexed
    std::string palette;
    for (int i = 0; i < 256; ++i) {
        const HostRgb c = HlPaletteEntry(i);
        palette += char(c.r);
        palette += char(c.g);
        palette += char(c.b);
    }
    std::string raw;
    for (int y = 0; y < height; ++y) {
        // Each row starts with filter byte 0, so a 320-wide row takes 321 bytes.
        raw += char(0);
        raw.append(reinterpret_cast<const char*>(pixels.data()) + size_t(y) * size_t(width), size_t(width));
    }
    // The zlib stream uses stored deflate blocks, so nothing is compressed.
    std::string z = "\x78\x01";
    // A stored block holds at most 65535 bytes. 640×480 gives 307680 raw bytes: four full blocks
    // and a last one of 45540. Empty data still writes one final block of length 0.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        // The final flag goes on the block that reaches the end of raw.
        z += char(at + n >= raw.size() ? 1 : 0);
        z += char(n & 0xFF);
        z += char(n >> 8);
        z += char(~n & 0xFF);
        z += char((~n >> 8) & 0xFF);
        z.append(raw, at, n);
        if (n == 0) break;
    }
    // The Adler-32 of the uncompressed bytes, which closes the zlib stream.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(z, (b << 16) | a);
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", header);
    Chunk(png, "PLTE", palette);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && ok;
}
