/*
 * Serves files from the layer below through a fixed table of open-file records, reading files that
 * start with the compressed-file signature block by block and passing all others straight down.
 * CmpInitialize allocates the records and two shared block buffers, then starts the preload and
 * codec managers. Until it succeeds, every call goes to the next layer with the caller's handle
 * unchanged. CmpOpen takes a free record, opens the file below, and checks its header and block
 * table; the handle it returns is the record index plus one. CmpRead maps the uncompressed
 * position to blocks, decodes each through LoadBlock into the record's one-block cache and copies
 * from there.
 */
#include "platform/trevlox/source/cmprsmgr.h"

#include <cstring>

#include "platform/kestel/source/module.h"
#include "platform/trevlox/source/codecmgr.h"
#include "platform/trevlox/source/preload.h"
#include "platform/trevlox/source/trevlox_config.h"
#include "platform/trevlox/source/trevlox_reset.h"

// Off the trevlox reset list: its entries are fixed; pushing links it.
FileLayer CompressionLayer = {"Compression Layer", CmpInitialize, CmpOpen, CmpClose, CmpRead,
                              CmpReadNotify,       CmpSeek,       CmpTell, CmpGetPos, nullptr};

// Off the trevlox reset list: the records and buffers are memory, and
// cmpInitialized says CmpTerminate must free them; CmpInitialize and
// CmpTerminate free them (ReleaseLayer).
CmpFile* fileList;
int32_t cmpInitialized;
uint8_t* readBuffer;
uint8_t* decompressBuffer;

int32_t numFileListEntries = CmpFileCount;

static void FreshFileListEntries() { numFileListEntries = CmpFileCount; }

// The compression layer's record count, for TrevloxReset.
static const KestelStateRecord CompressionRecords[] = {KESTEL_RECORD_RESET(numFileListEntries, FreshFileListEntries)};
const KestelModuleReset CompressionStateRecords = KESTEL_MODULE(CompressionRecords, "compression");

// Assembles four bytes with the first byte most significant, the order every word of the
// compressed format uses; bytes 00 00 01 02 give 258.
static uint32_t BigEndian32(const uint8_t* bytes) {
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

static void CmpDump() {
    DumpValue("fileList", reinterpret_cast<intptr_t>(fileList), "%p");
    DumpValue("numFileListEntries", numFileListEntries, "%d");
    DumpValue("cmpInitialized", cmpInitialized, "%d");
    DumpValue("readBuffer", reinterpret_cast<intptr_t>(readBuffer), "%p");
    DumpValue("decompressBuffer", reinterpret_cast<intptr_t>(decompressBuffer), "%p");
}

// Zeroing the record also clears inUse, which frees the slot; the lower handle is not closed here,
// so callers close it first.
static void ReleaseRecord(CmpFile& record) {
    if (record.blockTable) TV_FREE(record.blockTable);
    if (record.cache) TV_FREE(record.cache);
    record = CmpFile{};
}

// Frees the records and buffers. Open lower handles are left as they are.
static void ReleaseLayer() {
    // Cleared first; while it is 0, every entry point passes calls to the layer below and
    // CmpRecord finds no record.
    cmpInitialized = 0;
    if (fileList) {
        for (int32_t i = 0; i < CmpFileCount; i++) ReleaseRecord(fileList[i]);
        TV_FREE(fileList);
    }
    if (readBuffer) TV_FREE(readBuffer);
    if (decompressBuffer) TV_FREE(decompressBuffer);
    fileList = nullptr;
    readBuffer = nullptr;
    decompressBuffer = nullptr;
}

int32_t CmpInitialize() {
    TrevloxTrace("CmpInitialize...");
    // Releasing first lets CmpInitialize run again without leaking the previous records and
    // buffers.
    ReleaseLayer();
    readBuffer = static_cast<uint8_t*>(TV_ALLOC(CmpBufferSize));
    decompressBuffer = static_cast<uint8_t*>(TV_ALLOC(CmpBufferSize));
    fileList = static_cast<CmpFile*>(TV_ALLOC(CmpFileCount * sizeof(CmpFile)));
    // After a failed allocation nothing stays allocated and cmpInitialized stays 0, so the layer
    // only passes calls through; 0 reports the failure.
    if (!readBuffer || !decompressBuffer || !fileList) {
        ReleaseLayer();
        return 0;
    }
    for (int32_t i = 0; i < CmpFileCount; i++) fileList[i] = CmpFile{};
    cmpInitialized = 1;
    KT_REGISTER_MODULE("trevlox:source:cmprsmgr", CmpTerminate, CmpDump);
    // CodecRegisterAll must follow CodecInitialize, since CodecInitialize empties the codec table.
    PreloadInitialize();
    CodecInitialize();
    CodecRegisterAll();
    return 1;
}

void CmpTerminate() {
    TrevloxTrace("CmpTerminate...");
    // The codec and preload managers are shut down here only in the DOS build; the records and
    // buffers are freed whenever the layer was initialized.
    if (TrevloxConfig.dosBuild) {
        CodecTerminate();
        PreloadTerminate();
    }
    if (cmpInitialized) ReleaseLayer();
}

CmpFile* CmpRecord(CbHandle handle) {
    // Handles are slot index plus one, so 0, which CmpOpen returns on failure, and anything past
    // CmpFileCount map to no record, as does a freed slot.
    if (!cmpInitialized || handle < 1 || handle > CmpFileCount) return nullptr;
    CmpFile* record = &fileList[handle - 1];
    return record->inUse ? record : nullptr;
}

// Reads the header and block table of a file that began with the signature
// (the signature itself already read). Everything read comes from outside:
// a block table that cannot be right refuses the file.
static bool ReadBlockTable(CmpFile& record) {
    uint8_t header[12];
    // The lower stream sits just past the signature, so these twelve bytes are the block count,
    // the block shift and the last block's size.
    if (CbNextRead(header, 1, sizeof header, record.lower) != sizeof header) return false;
    uint32_t blocks = BigEndian32(header);
    uint32_t shift = BigEndian32(header + 4);
    uint32_t lastSize = BigEndian32(header + 8);
    if (blocks == 0) {
        TrevloxError("Compressed file has no blocks\n");
        return false;
    }
    if (shift > CmpMaxShift) {
        TrevloxError("Compressed file has blocks of 2^%u bytes\n", shift);
        return false;
    }
    uint32_t blockSize = 1u << shift;
    // A last block of 0 bytes, or of more than a full block, cannot exist, since every earlier
    // block is full.
    if (lastSize < 1 || lastSize > blockSize) {
        TrevloxError("Compressed file's last block holds %u bytes\n", lastSize);
        return false;
    }
    // Example: 3 blocks of 2^13 bytes with 100 bytes in the last give 2 * 8192 + 100 = 16484; the
    // total must fit the int32_t position.
    uint64_t size = static_cast<uint64_t>(blocks - 1) * blockSize + lastSize;
    if (size > 0x7FFFFFFF) {
        TrevloxError("Compressed file is too large\n");
        return false;
    }

    // Where the file ends in the layer below bounds the table and every block.
    int32_t afterHeader = CbNextTell(record.lower);
    // The file's end is found by seeking to it and then back to the table's start, which must lie
    // at least one header past the lower file's start.
    if (afterHeader < CmpHeaderSize || CbNextSeek(record.lower, 0, CbSeekEnd) != 0) return false;
    int32_t end = CbNextTell(record.lower);
    if (end < afterHeader || CbNextSeek(record.lower, afterHeader, CbSeekSet) != 0) return false;
    // afterHeader minus the header size is where the signature sits, so available counts the bytes
    // from the signature to the end, the same origin the table's offsets use.
    uint64_t available = static_cast<uint64_t>(end) - (afterHeader - CmpHeaderSize);
    // Example: 3 blocks need 16 + 3 * 16 = 64 bytes from the signature on.
    uint64_t headerBytes = CmpHeaderSize + static_cast<uint64_t>(blocks) * CmpTableEntrySize;
    if (headerBytes > available) {
        TrevloxError("Compressed file's block table does not fit the file\n");
        return false;
    }

    uint32_t tableBytes = blocks * CmpTableEntrySize;
    uint8_t* entries = static_cast<uint8_t*>(TV_ALLOC(tableBytes));
    record.blockTable = static_cast<CmpBlock*>(TV_ALLOC(blocks * static_cast<uint32_t>(sizeof(CmpBlock))));
    // The cache is sized for the largest allowed block, not this file's. On failure these
    // allocations stay in the record, and CmpOpen frees them with ReleaseRecord.
    record.cache = static_cast<uint8_t*>(TV_ALLOC(1u << CmpMaxShift));
    bool good = entries && record.blockTable && record.cache &&
                CbNextRead(entries, 1, tableBytes, record.lower) == tableBytes;
    // Each entry must have a packed size that fits readBuffer, lie wholly inside the file and name
    // a registered codec; the fourth word of an entry is not read.
    for (uint32_t i = 0; good && i < blocks; i++) {
        CmpBlock& block = record.blockTable[i];
        block.offset = BigEndian32(entries + i * CmpTableEntrySize);
        block.packedSize = BigEndian32(entries + i * CmpTableEntrySize + 4);
        block.codecId = static_cast<int32_t>(BigEndian32(entries + i * CmpTableEntrySize + 8));
        if (block.packedSize < 1 || block.packedSize > CmpBufferSize) {
            TrevloxError("Compressed block %u has %u packed bytes\n", i, block.packedSize);
            good = false;
        } else if (static_cast<uint64_t>(block.offset) + block.packedSize > available) {
            TrevloxError("Compressed block %u lies outside the file\n", i);
            good = false;
        } else if (!CodecFind(block.codecId)) {
            TrevloxError("Compressed block %u names codec %d\n", i, block.codecId);
            good = false;
        }
    }
    if (entries) TV_FREE(entries);
    if (!good) return false;
    record.blockCount = blocks;
    record.blockShift = shift;
    record.blockSize = blockSize;
    record.lastBlockSize = lastSize;
    record.size = static_cast<uint32_t>(size);
    record.cachedBlock = -1;
    return true;
}

CbHandle CmpOpen(const char* name, const char* mode) {
    // Without the layer's records, the name is opened below and that handle is returned as is.
    if (!cmpInitialized) return CbNextOpen(name, mode);
    int32_t index = 0;
    while (index < CmpFileCount && fileList[index].inUse) index++;
    if (index == CmpFileCount) return 0;
    CmpFile& record = fileList[index];
    CbHandle lower = CbNextOpen(name, mode);
    if (!lower) return 0;
    record = CmpFile{};
    record.inUse = 1;
    record.lower = lower;
    record.cachedBlock = -1;

    // A name known to the preload manager skips the signature check; PreloadFill sets up the
    // record, and a nonzero result closes the file and frees the slot.
    int32_t preloaded = PreloadFind(name);
    if (preloaded >= 0) {
        TrevloxTrace("File %s is preloaded...\n", name);
        if (PreloadFill(preloaded, &record) != 0) {
            CbNextClose(lower);
            record = CmpFile{};
            return 0;
        }
        record.compressed = 1;
        record.base = CbNextTell(lower);
        TrevloxTrace("File %s is finished preloaded...\n", name);
        return index + 1;
    }

    uint8_t signature[4];
    uint32_t got = CbNextRead(signature, 1, sizeof signature, lower);
    if (got != sizeof signature || BigEndian32(signature) != CmpSignature) {
        // Not compressed: hand the bytes back to the layer below.
        if (got > 0 && got <= sizeof signature) CbNextSeek(lower, -static_cast<int32_t>(got), CbSeekCurrent);
        record.base = CbNextTell(lower);
        return index + 1;
    }
    // A file with the signature but a bad header or table is refused, not read as plain.
    if (!ReadBlockTable(record)) {
        CbNextClose(lower);
        ReleaseRecord(record);
        return 0;
    }
    record.compressed = 1;
    // After the table the stream sits 16 + 16 * B bytes past the signature, since header and
    // entries are both 16 bytes, so this lands on the signature: 64 bytes back for 3 blocks.
    CbNextSeek(lower, -static_cast<int32_t>(CmpHeaderSize * (record.blockCount + 1)), CbSeekCurrent);
    record.base = CbNextTell(lower);
    return index + 1;
}

int32_t CmpClose(CbHandle handle) {
    if (!cmpInitialized) return CbNextClose(handle);
    CmpFile* record = CmpRecord(handle);
    if (!record) return -1;
    int32_t result = CbNextClose(record->lower);
    ReleaseRecord(*record);
    return result;
}

// Decodes block k into the file's cache unless it is there already. A block
// that cannot be read or does not decode to its exact size leaves no cache.
static bool LoadBlock(CmpFile& record, uint32_t k) {
    if (record.cachedBlock == static_cast<int32_t>(k)) return true;
    // Cleared before any read, so a failure leaves no block marked as cached.
    record.cachedBlock = -1;
    const CmpBlock& block = record.blockTable[k];
    // Offsets count from the signature, so adding base turns them into positions in the layer
    // below.
    int64_t at = static_cast<int64_t>(record.base) + block.offset;
    if (block.packedSize > CmpBufferSize || at > 0x7FFFFFFF) return false;
    if (CbNextSeek(record.lower, static_cast<int32_t>(at), CbSeekSet) != 0) return false;
    if (CbNextRead(readBuffer, 1, block.packedSize, record.lower) != block.packedSize) return false;
    uint32_t expected = k + 1 == record.blockCount ? record.lastBlockSize : record.blockSize;
    // Zeroing the whole buffer makes any byte a codec does not write read as zero rather than as a
    // previous block's data.
    std::memset(decompressBuffer, 0, CmpBufferSize);
    // readBuffer and decompressBuffer are shared by every open file; only the record's cache keeps
    // a decoded block between calls.
    int32_t unpacked = CodecDecode(block.codecId, decompressBuffer, readBuffer,
                                   static_cast<int32_t>(block.packedSize));
    // CodecDecode gives 0 for an unknown codec and codecs give -1 for malformed data; neither
    // matches a block size of at least 1, so both fail here.
    if (unpacked != static_cast<int32_t>(expected)) {
        TrevloxError("Compressed block %u decodes to %d bytes, not %u\n", k, unpacked, expected);
        return false;
    }
    std::memcpy(record.cache, decompressBuffer, expected);
    record.cachedBlock = static_cast<int32_t>(k);
    return true;
}

uint32_t CmpRead(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle) {
    if (!cmpInitialized) return CbNextRead(buffer, itemSize, count, handle);
    CmpFile* record = CmpRecord(handle);
    if (!record) return 0;
    if (!record->compressed) return CbNextRead(buffer, itemSize, count, record->lower);
    // Counted in 64 bits so that itemSize * count cannot wrap; a zero-byte request returns count
    // at any position.
    uint64_t total = static_cast<uint64_t>(itemSize) * count;
    if (total == 0) return count;
    // A position before 0, or at or past the end, both of which CmpSeek allows, reads nothing.
    if (record->position < 0 || static_cast<uint32_t>(record->position) >= record->size) return 0;
    uint64_t wanted = record->size - static_cast<uint32_t>(record->position);
    if (total < wanted) wanted = total;

    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint64_t copied = 0;
    // Example with 8192-byte blocks: 500 bytes from position 8000 take 192 bytes from the end of
    // block 0, then 308 from the start of block 1.
    while (copied < wanted) {
        uint32_t at = static_cast<uint32_t>(record->position + copied);
        uint32_t k = at >> record->blockShift;
        uint32_t offset = at & (record->blockSize - 1);
        // A block that cannot be loaded ends the read with what was copied so far.
        if (!LoadBlock(*record, k)) break;
        uint32_t inBlock = (k + 1 == record->blockCount ? record->lastBlockSize : record->blockSize) - offset;
        uint64_t piece = wanted - copied < inBlock ? wanted - copied : inBlock;
        std::memcpy(out + copied, record->cache + offset, static_cast<size_t>(piece));
        copied += piece;
    }
    record->position += static_cast<int32_t>(copied);
    // A short read reports whole items, while the position has moved by every byte copied: 10
    // bytes left and 4-byte items give 2.
    return copied == total ? count : static_cast<uint32_t>(copied / itemSize);
}

uint32_t CmpReadNotify(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle,
                       CbReadCallback callback) {
    uint32_t read = CmpRead(buffer, itemSize, count, handle);
    // The callback runs after the read, with the count asked for and the count read.
    if (callback) callback(buffer, itemSize, count, read);
    return read;
}

int32_t CmpSeek(CbHandle handle, int32_t offset, int32_t origin) {
    if (!cmpInitialized) return CbNextSeek(handle, offset, origin);
    CmpFile* record = CmpRecord(handle);
    if (!record) return -1;
    if (!record->compressed) return CbNextSeek(record->lower, offset, origin);
    int64_t position = record->position;
    if (origin == CbSeekSet)
        position = offset;
    else if (origin == CbSeekCurrent)
        position += offset;
    else if (origin == CbSeekEnd)
        position = record->size;
    // Only clamped to the int32_t range; a position before 0 or past the size is kept and makes
    // CmpRead return 0.
    if (position > 0x7FFFFFFF) position = 0x7FFFFFFF;
    if (position < INT32_MIN) position = INT32_MIN;
    record->position = static_cast<int32_t>(position);
    return 0;
}

int32_t CmpTell(CbHandle handle) {
    if (!cmpInitialized) return CbNextTell(handle);
    CmpFile* record = CmpRecord(handle);
    if (!record) return -1;
    // For plain files this is the lower stream's position, counted from the file's start, since
    // CmpOpen put the signature bytes back.
    return record->compressed ? record->position : CbNextTell(record->lower);
}

int32_t CmpGetPos(CbHandle handle, int32_t* position) {
    if (!cmpInitialized) return CbNextGetPos(handle, position);
    CmpFile* record = CmpRecord(handle);
    if (!record) return -1;
    *position = record->compressed ? record->position : CbNextTell(record->lower);
    return 0;
}
