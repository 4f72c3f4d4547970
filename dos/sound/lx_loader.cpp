/*
 * Loads one LX module from a container entry (or a plain file) into a single block from the
 * caller's allocator. The work runs in a fixed order. First come the LX header found through the
 * word at 0x3C and the object table, which fixes the block size; only then the allocation. Then
 * the pages are copied, which fixes each object's start and each page's place in the block. Last
 * come the fix-ups, which need both. Returns the block's linear address, or 0 with the entry
 * closed and nothing kept.
 */
#include "dos/sound/lx_loader.h"

#include <cstring>
#include <vector>

#include "dos/sound/container.h"
#include "platform/base/byte_order.h"

namespace {

struct Object {
    // Read from each object table entry at offsets 0, 8, 12 and 16.
    uint32_t virtualSize, flags, pageIndex, pageCount;
    uint32_t start;   // offset in the block
};

struct Module {
    int32_t handle = -1;
    uint32_t lxHeader = 0;
    uint8_t header[LxHeaderBytes];
    uint32_t pageCount = 0, pageSize = 0, pageShift = 0;
    std::vector<Object> objects;
    uint32_t block = 0;
    uint8_t* blockHost = nullptr;
    uint32_t blockBytes = 0;
    std::vector<int64_t> pageAddress;   // offset of each module page in the block; -1 not loaded
};

uint32_t Field(const Module& m, int offset) { return ReadLe32(m.header + offset); }

bool ReadAt(const Module& m, uint64_t position, void* buffer, uint32_t size) {
    if (position > 0x7FFFFFFFu) return false;
    return QvEntrySeek(m.handle, static_cast<int32_t>(position), 0) == 0 &&
           QvEntryRead(m.handle, buffer, size) == size;
}

// Offsets counted from the LX header.
bool ReadLx(const Module& m, uint32_t offset, void* buffer, uint32_t size) {
    return ReadAt(m, uint64_t(m.lxHeader) + offset, buffer, size);
}

// Each object adds 15 bytes of room for the 16-byte alignment `LoadPages` may insert. Objects of
// 100 and 50 bytes ask for 180.
bool ReadObjects(Module& m) {
    const uint32_t count = Field(m, 0x44);
    if (count == 0 || count > LxMaxObjects) return false;
    uint8_t table[LxMaxObjects * LxObjectBytes];
    if (!ReadLx(m, Field(m, 0x40), table, count * LxObjectBytes)) return false;
    uint64_t total = 0;
    for (uint32_t i = 0; i < count; i++) {
        const uint8_t* e = table + i * LxObjectBytes;
        Object o = {ReadLe32(e), ReadLe32(e + 8), ReadLe32(e + 12), ReadLe32(e + 16), 0};
        if (o.virtualSize > LxMaxModuleBytes) return false;
        // Page indexes are 1-based, and an object's last page must not pass the module's page
        // count.
        if (o.pageCount > 0 && (o.pageIndex < 1 || uint64_t(o.pageIndex) + o.pageCount - 1 > m.pageCount))
            return false;
        total += uint64_t(o.virtualSize) + 15;
        m.objects.push_back(o);
    }
    if (total > LxMaxModuleBytes) return false;
    m.blockBytes = static_cast<uint32_t>(total);
    return true;
}

bool LoadPages(Module& m) {
    std::vector<uint8_t> pages(size_t(m.pageCount) * LxPageEntryBytes);
    if (m.pageCount && !ReadLx(m, Field(m, 0x48), pages.data(), uint32_t(pages.size()))) return false;
    m.pageAddress.assign(m.pageCount, -1);
    uint32_t position = 0;
    for (size_t i = 0; i < m.objects.size(); i++) {
        Object& o = m.objects[i];
        // Objects after the first with either low flag bit set start on a 16-byte boundary:
        // position 100 becomes 112.
        if (i > 0 && (o.flags & 3)) position = (position + 15) & ~15u;
        o.start = position;
        for (uint32_t k = 0; k < o.pageCount; k++) {
            const uint32_t page = o.pageIndex - 1 + k;
            if (m.pageAddress[page] >= 0) return false;   // a page of two objects
            const uint8_t* e = pages.data() + size_t(page) * LxPageEntryBytes;
            // A page lies at its 32-bit entry shifted by `pageShift`, plus the data-pages offset
            // held at header 0x80.
            const uint64_t at = (uint64_t(ReadLe32(e)) << m.pageShift) + Field(m, 0x80);
            uint32_t size = ReadLe16(e + 4);
            // The size is cut to what is left of the object's virtual size. The zeroed block
            // supplies the rest of the object.
            const uint32_t room = o.virtualSize - (position - o.start);
            if (size > room) size = room;
            m.pageAddress[page] = position;
            if (size && !ReadAt(m, at, m.blockHost + position, size)) return false;
            position += size;
        }
    }
    return true;
}

bool ApplyFixups(Module& m) {
    // The fix-up page table has pageCount + 1 words; page p's records span [table[p], table[p +
    // 1]).
    std::vector<uint8_t> table(size_t(m.pageCount + 1) * 4);
    if (!ReadLx(m, Field(m, 0x68), table.data(), uint32_t(table.size()))) return false;
    const uint32_t records = Field(m, 0x6C);
    uint8_t buffer[LxMaxPageFixupBytes];
    for (uint32_t p = 0; p < m.pageCount; p++) {
        const uint32_t first = ReadLe32(table.data() + p * 4), end = ReadLe32(table.data() + p * 4 + 4);
        if (end == first) continue;
        // Every record of the page is read whole, or the load fails.
        const uint32_t bytes = end - first;
        if (end < first || bytes > LxMaxPageFixupBytes || bytes % LxFixupBytes != 0) return false;
        if (!ReadLx(m, records + first, buffer, bytes)) return false;
        if (m.pageAddress[p] < 0) return false;
        for (uint32_t r = 0; r < bytes; r += LxFixupBytes) {
            const uint8_t* f = buffer + r;
            const uint8_t source = f[0], flags = f[1];
            // Only an internal reference by 8-bit object and 16-bit offset
            // is 7 bytes long; anything else would misread the records.
            if ((source & 7) == 0 || (source & 0x20) || flags != 0) return false;
            const uint32_t offset = ReadLe16(f + 2);
            if (offset > m.pageSize) continue;   // the twin of a fix-up that crosses into this page
            const uint32_t object = f[4];
            if (object < 1 || object > m.objects.size()) return false;
            // Stores a 32-bit absolute address: block + target object start + 16-bit target
            // offset. For example, 0x100000 + 0x200 + 0x10 = 0x100210.
            const uint64_t site = uint64_t(m.pageAddress[p]) + offset;
            if (site + 4 > m.blockBytes) return false;
            const uint32_t value = m.block + m.objects[object - 1].start + ReadLe16(f + 5);
            for (int b = 0; b < 4; b++) m.blockHost[site + b] = uint8_t(value >> (8 * b));
        }
    }
    return true;
}

}  // namespace

uint32_t LxLoadModule(const char* name, QvLoaderAlloc allocate, QvLoaderFree release) {
    Module m;
    // From here on, every failure still reaches `QvEntryClose` below, because each step runs only
    // while `loaded` holds.
    m.handle = QvEntryOpen(name, 0);
    if (m.handle == -1) return 0;
    uint8_t word[4];
    bool loaded = ReadAt(m, 0x3C, word, 4);
    if (loaded) {
        m.lxHeader = ReadLe32(word);
        loaded = ReadAt(m, m.lxHeader, m.header, LxHeaderBytes) && m.header[0] == 'L' && m.header[1] == 'X';
    }
    if (loaded) {
        m.pageCount = Field(m, 0x14);
        m.pageSize = Field(m, 0x28);
        m.pageShift = Field(m, 0x2C);
        // A shift of 32 or more would be undefined in `LoadPages`.
        loaded = m.pageCount <= LxMaxPages && m.pageShift < 32 && ReadObjects(m);
    }
    if (loaded) {
        m.block = allocate ? allocate(m.blockBytes, &m.blockHost) : 0;
        loaded = m.block && m.blockHost;
    }
    if (loaded) {
        // Zeroed so that bytes past each page's stored size, and the alignment gaps, read as 0.
        std::memset(m.blockHost, 0, m.blockBytes);
        loaded = LoadPages(m) && ApplyFixups(m);
        if (!loaded) release(m.block);
    }
    QvEntryClose(m.handle);
    return loaded ? m.block : 0;
}
