/*
 * Builds the sound engine's files byte by byte: LX modules from object, page and fix-up specs, the
 * QUAVR container that wraps them, and its INI file. DosStub gives both binaries the same MZ
 * header and message, and each caller then patches the fields that depend on what follows.
 * WriteLxModule first cuts objects into pages and groups fix-up records by page, so every table
 * offset is known before the header is written. It then appends the header, tables, records and
 * pages in that order.
 */
#include "tools/formats/quavr_container_writer.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

const char SetupText[] = "This program is the sound set-up of the game.\r\n$";
const char ModuleText[] = "This is a module of the sound engine, not a program.\r\n$";

// A DOS executable header of 4 paragraphs and its message, padded to
// `bytes`; the word at 18 (the checksum's place) and the u32 at 3Ch are
// written by the callers.
Bytes DosStub(uint32_t bytes, const char* text) {
    Bytes out;
    PutU16(&out, 0x5A4D);                 // "MZ"
    // For the 0x80-byte stubs this gives 128 bytes in the last page and (128 + 511) / 512 = 1
    // page.
    PutU16(&out, bytes % 512);            // bytes in the last page
    PutU16(&out, (bytes + 511) / 512);    // pages
    PutU16(&out, 0);                      // relocations
    PutU16(&out, 4);                      // header paragraphs
    PutU16(&out, 0x10);                   // minimum extra paragraphs
    PutU16(&out, 0xFFFF);                 // maximum
    PutU16(&out, 0);                      // SS
    PutU16(&out, 0xB8);                   // SP
    PutU16(&out, 0);                      // checksum: the callers' word
    PutU16(&out, 0);                      // IP
    PutU16(&out, 0);                      // CS
    PutU16(&out, 0x40);                   // relocation table
    out.resize(0x40, 0);
    PutBytes(&out, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
    out.resize(std::max<size_t>(bytes, out.size()), 0);
    return out;
}

void PutName(Bytes* out, const std::string& text, size_t bytes) {
    // Fixed-width field: longer text is cut and shorter text is zero-filled, so a 20-character
    // stamp in a 20-byte field gets no terminator.
    for (size_t i = 0; i < bytes; i++) PutU8(out, i < text.size() ? uint8_t(text[i]) : 0);
}

void PadTo16(Bytes* out) { out->resize((out->size() + 15) & ~size_t(15), 0); }

}  // namespace

Bytes WriteLxModule(const LxModuleSpec& m) {
    const uint32_t stubBytes = 0x80, headerBytes = 172;
    const uint32_t pageSize = m.pageSize ? m.pageSize : 4096;
    // Pages, object by object.
    struct Page {
        const uint8_t* data;
        uint32_t size;
    };
    std::vector<Page> pages;
    std::vector<uint32_t> firstPage, pageCount;
    for (const LxObjectSpec& o : m.objects) {
        // Module pages are 1-based. An object with no data gets no pages, and the object table
        // writes 0 in place of its first page.
        firstPage.push_back(uint32_t(pages.size()) + 1);
        uint32_t count = 0;
        // Only the last page of an object is short: 5000 bytes at 4096 give pages of 4096 and 904.
        for (size_t at = 0; at < o.data.size(); at += pageSize, count++)
            pages.push_back({o.data.data() + at, uint32_t(std::min<size_t>(pageSize, o.data.size() - at))});
        pageCount.push_back(count);
    }
    // Records by module page; a site across a page end also on the next page.
    std::map<uint32_t, Bytes> records;
    for (const LxFixupSpec& f : m.fixups) {
        const uint32_t object = f.object - 1;
        // This is a 0-based module page: object 2 starting at page 3 with site 5000 lands on index
        // 2 + 1 = 3 at offset 904.
        const uint32_t page = firstPage[object] - 1 + f.site / pageSize;
        const uint32_t offset = f.site % pageSize;
        auto put = [&](uint32_t onPage, uint32_t sourceOffset) {
            Bytes& r = records[onPage];
            PutU8(&r, f.sourceType);
            PutU8(&r, f.targetFlags);
            PutU16(&r, sourceOffset);
            PutU8(&r, f.targetObject);
            PutU16(&r, f.targetOffset);
        };
        put(page, offset);
        // The copy on the next page keeps the wrapped offset: 4094 - 4096 leaves 0xFFFE in the
        // 16-bit field, which reads as -2.
        if (offset + 4 > pageSize && page + 1 < pages.size()) put(page + 1, offset - pageSize);
    }

    // Table offsets count from the LX header, with 24 bytes per object, 8 per page, and one more
    // fix-up page entry than there are pages.
    const uint32_t objectTable = headerBytes;
    const uint32_t pageTable = objectTable + uint32_t(m.objects.size()) * 24;
    const uint32_t fixupPageTable = pageTable + uint32_t(pages.size()) * 8;
    const uint32_t fixupRecords = fixupPageTable + (uint32_t(pages.size()) + 1) * 4;
    uint32_t recordBytes = 0;
    for (const auto& r : records) recordBytes += uint32_t(r.second.size());
    // Unlike the others, this offset counts from the file start, hence the stub size: one object
    // of one page without fix-ups gives 0x80 + 212 = 340.
    const uint32_t dataPages = stubBytes + fixupRecords + recordBytes;

    Bytes out = DosStub(stubBytes, ModuleText);
    PatchU32(&out, 0x3C, stubBytes);
    Bytes h;
    PutBytes(&h, reinterpret_cast<const uint8_t*>("LX"), 2);
    h.resize(0x08, 0);
    PutU16(&h, 2);                                  // 80386
    PutU16(&h, 1);                                  // the target system
    h.resize(0x14, 0);
    PutU32(&h, uint32_t(pages.size()));             // module pages
    PutU32(&h, 1);                                  // the entry's object
    PutU32(&h, 0);
    h.resize(0x28, 0);
    PutU32(&h, pageSize);
    PutU32(&h, 0);                                  // page offset shift
    PutU32(&h, fixupRecords + recordBytes - fixupPageTable);   // fix-up section size
    h.resize(0x40, 0);
    PutU32(&h, objectTable);
    PutU32(&h, uint32_t(m.objects.size()));
    PutU32(&h, pageTable);
    h.resize(0x68, 0);
    PutU32(&h, fixupPageTable);
    PutU32(&h, fixupRecords);
    h.resize(0x80, 0);
    PutU32(&h, dataPages);
    h.resize(headerBytes, 0);
    PutBytes(&out, h.data(), h.size());

    for (size_t i = 0; i < m.objects.size(); i++) {
        PutU32(&out, m.objects[i].virtualSize);
        PutU32(&out, 0x10000 * uint32_t(i + 1));    // relocation base: not used by the loader
        PutU32(&out, m.objects[i].flags);
        PutU32(&out, pageCount[i] ? firstPage[i] : 0);
        PutU32(&out, pageCount[i]);
        PutU32(&out, 0);
    }
    uint32_t dataOffset = 0;
    for (const Page& p : pages) {
        // Page offsets count from the start of the data pages.
        PutU32(&out, dataOffset);
        PutU16(&out, p.size);
        PutU16(&out, 0);
        dataOffset += p.size;
    }
    uint32_t recordOffset = 0;
    // Entry p is where page p's records start, and a page without records repeats the previous
    // value. The extra last entry marks the end. The map's ascending key order matches the order
    // in which the records are written below.
    for (uint32_t p = 0; p <= pages.size(); p++) {
        PutU32(&out, recordOffset);
        auto found = records.find(p);
        if (found != records.end()) recordOffset += uint32_t(found->second.size());
    }
    for (const auto& r : records) PutBytes(&out, r.second.data(), r.second.size());
    for (const Page& p : pages) PutBytes(&out, p.data, p.size);
    return out;
}

Bytes WriteQuavrContainer(const std::vector<QuavrEntry>& entries, const std::string& newest,
                          const std::string& oldest) {
    const uint32_t headerAt = 0x80, headerBytes = 56;
    Bytes out = DosStub(headerAt, SetupText);
    // Word 18 gives the header's paragraph: 0x80 / 16 = 8.
    out[18] = uint8_t(headerAt / 16);
    out[19] = 0;
    PutBytes(&out, reinterpret_cast<const uint8_t*>("UAVR"), 4);
    PutU32(&out, 1);                                   // the container's own version: not read
    // The header is 56 bytes: tag, version, directory offset, count and the two 20-byte stamps.
    PutU32(&out, headerBytes);                         // the directory follows the header
    PutU32(&out, uint32_t(entries.size()));
    PutName(&out, newest, 20);
    PutName(&out, oldest, 20);
    // Offsets count from the header, and the first entry starts after the 20-byte directory
    // entries, rounded up to 16: three entries give 56 + 60 = 116, so 128.
    uint32_t data = headerBytes + uint32_t(entries.size()) * 20;
    data = (data + 15) & ~15u;
    for (const QuavrEntry& e : entries) {
        const size_t dot = e.name.find('.');
        PutName(&out, e.name.substr(0, dot), 8);
        // The name splits at its first dot, and a name without one gets an empty extension.
        PutName(&out, dot == std::string::npos ? "" : e.name.substr(dot + 1), 3);
        PutU8(&out, 0);
        PutU32(&out, data);
        PutU32(&out, uint32_t(e.data.size()));
        // The next entry starts at the following multiple of 16: 128 plus 100 bytes puts it at
        // 240.
        data = (data + uint32_t(e.data.size()) + 15) & ~15u;
    }
    for (const QuavrEntry& e : entries) {
        // Padding is applied to the file offset. It agrees with the header-relative offsets above
        // because the header starts at 0x80, a multiple of 16.
        PadTo16(&out);
        PutBytes(&out, e.data.data(), e.data.size());
    }
    // The stub's page counts cover the whole file, as a DOS program's do.
    const uint32_t size = uint32_t(out.size());
    // A 1300-byte file gives 276 bytes in the last page (bytes 0x14 and 0x01) and 3 pages.
    out[2] = uint8_t(size % 512);
    out[3] = uint8_t((size % 512) >> 8);
    out[4] = uint8_t(((size + 511) / 512) & 0xFF);
    out[5] = uint8_t(((size + 511) / 512) >> 8);
    return out;
}

Bytes WriteQuavrIni(const std::string& driverA, const std::string& driverB, const std::vector<std::string>& records) {
    Bytes out;
    // The size is fixed: 14 + 14 + 4 bytes, then 46 per record, so two records make 124 bytes.
    PutName(&out, driverA, 14);
    PutName(&out, driverB, 14);
    PutU32(&out, uint32_t(records.size()));
    for (const std::string& r : records) PutName(&out, r, 46);
    return out;
}
