/*
 * Mounts bundle files into the two slots of fileSystem and serves their entries as a file layer.
 * BndAddBundle reads and checks a bundle's header and directory, then sorts the directory with
 * BndCompareEntries, and only after that replaces the slot, so BndFind can binary-search each slot
 * in turn. A handle is the slot in the upper 16 bits and the entry index below, plus one; Resolve
 * decodes it, and each entry keeps one BundleFileState holding its position. Reads seek the
 * bundle's own stream and pass it down through CbNextRead. bundleInitialized, set once a bundle is
 * mounted, decides whether each layer routine serves bundles or hands its call to the layer below.
 */
#include "platform/trevlox/source/bndlemgr.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>

#include "host/host.h"
#include "platform/kestel/source/module.h"
#include "platform/trevlox/source/trevlox_config.h"
#include "platform/trevlox/source/trevlox_reset.h"
#include "platform/trevlox/source/words.h"

// Off the trevlox reset list: its entries are fixed but for the directory
// the DOS host hands over in its name before the push; pushing links it.
FileLayer BundlingLayer = {"Bundling layer", BndInitialize, BndOpen, BndClose, BndRead,
                           BndReadNotify,    BndSeek,       BndTell, BndGetPos, nullptr};

// Off the trevlox reset list: the mounted bundles hold open files and
// memory; BndInitialize and BndTerminate close and free them (ReleaseAll).
MountedBundle fileSystem[BundleMountCount];

// The number of slots in use. Slots are filled in order from 0, and lookups, Resolve and the
// directory search look no further than this count.
int32_t numBunFiles;
// Nonzero once any bundle is mounted. While it is zero, every layer routine passes its call
// straight down. ReleaseAll clears it.
int32_t bundleInitialized;

// The bundles' counts, for TrevloxReset.
static const KestelStateRecord BundleRecords[] = {KESTEL_RECORD(numBunFiles), KESTEL_RECORD(bundleInitialized)};
const KestelModuleReset BundleStateRecords = KESTEL_MODULE(BundleRecords, "bundles");

// ---------------------------------------------------------------- the format

int32_t BndReadHeader(FILE* file, BundleHeader* header) {
    // The three words are stored before the date is read. A header cut short inside the date still
    // gets its numbers, but the function returns 0. The date is kept as stored, with no
    // terminator.
    uint32_t signature, directory, count;
    if (!FRead32BE(file, &signature) || !FRead32BE(file, &directory) || !FRead32BE(file, &count))
        return 0;
    header->signature = signature;
    header->directoryOffset = directory;
    header->entryCount = count;
    return std::fread(header->date, 1, sizeof header->date, file) == sizeof header->date ? 1 : 0;
}

int32_t BndWriteHeader(FILE* file, const BundleHeader* header) {
    char date[21];
    // The header's own date field is not used; the stamp is always the current local time.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // With three-letter month names, %T (8) + %b (3) + %d (2) + %Y (4) + three spaces make exactly
    // 20 characters. Any other length, including strftime's 0 on failure, writes 20 spaces
    // instead. Only 20 bytes are written; the 21st is room for strftime's NUL.
    if (std::strftime(date, sizeof date, "%T %b %d %Y", &local) != 20) std::memset(date, ' ', 20);
    return FWrite32BE(file, header->signature) && FWrite32BE(file, header->directoryOffset) &&
                   FWrite32BE(file, header->entryCount) && std::fwrite(date, 1, 20, file) == 20
               ? 1
               : 0;
}

int32_t BndReadEntry(FILE* file, BundleEntry* entry) {
    // The fields are read in stored order: 8 + 3 + 1 + 4 + 4 = 20 bytes, matching
    // BundleEntryBytes. The type byte arrives in a 32-bit temporary and is narrowed to 8 bits.
    uint32_t type, offset, size;
    if (std::fread(entry->name, 1, 8, file) != 8 || std::fread(entry->extension, 1, 3, file) != 3 ||
        !FRead8(file, &type) || !FRead32BE(file, &offset) || !FRead32BE(file, &size))
        return 0;
    entry->type = static_cast<uint8_t>(type);
    entry->offset = offset;
    entry->size = size;
    return 1;
}

int32_t BndWriteEntry(FILE* file, const BundleEntry* entry) {
    // Writes the same 20-byte layout that BndReadEntry reads, with the numbers big-endian.
    return std::fwrite(entry->name, 1, 8, file) == 8 && std::fwrite(entry->extension, 1, 3, file) == 3 &&
                   FWrite8(file, entry->type) && FWrite32BE(file, entry->offset) &&
                   FWrite32BE(file, entry->size)
               ? 1
               : 0;
}

static int Upper(char c) {
    // Only ASCII a-z are folded. Going through unsigned char keeps bytes above 127 positive and
    // unchanged, so they sort after every ASCII letter.
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? u - 'a' + 'A' : u;
}

static int CompareField(const char* a, const char* b, int width) {
    // The comparison runs over the full width without stopping at NUL. NUL padding therefore
    // counts as 0 and sorts first: a padded "AB" ranks before "ABC".
    for (int i = 0; i < width; i++) {
        int difference = Upper(a[i]) - Upper(b[i]);
        if (difference) return difference;
    }
    return 0;
}

int BndCompareEntries(const BundleEntry& a, const BundleEntry& b) {
    // The name decides first and the extension only breaks ties, so TITLE.PCX sorts before
    // TITLEA.BIN (NUL against 'A' at the sixth byte).
    int byName = CompareField(a.name, b.name, 8);
    return byName ? byName : CompareField(a.extension, b.extension, 3);
}

// A file name as a directory key: the name up to the first '.', the
// extension after it, both NUL-padded. False when either part is too long.
static bool MakeKey(const char* text, BundleEntry* key) {
    // Zeroing first makes the unused bytes NUL. This matches the NUL-padded directory fields, so
    // CompareField finds the padding equal.
    std::memset(key, 0, sizeof *key);
    // The split is at the first dot. "TITLE.PCX" gives name TITLE and extension PCX; "README"
    // gives an all-NUL extension; ".PCX" has an empty name and is refused.
    const char* dot = std::strchr(text, '.');
    size_t nameLength = dot ? static_cast<size_t>(dot - text) : std::strlen(text);
    size_t extensionLength = dot ? std::strlen(dot + 1) : 0;
    if (nameLength == 0 || nameLength > 8 || extensionLength > 3) return false;
    std::memcpy(key->name, text, nameLength);
    if (dot) std::memcpy(key->extension, dot + 1, extensionLength);
    return true;
}

// ---------------------------------------------------------------- mounting

static void Unmount(MountedBundle& bundle) {
    // Each part is released only if present, so a half-built bundle from a failed mount is taken
    // down the same way. Afterwards the slot is all null.
    if (bundle.bunFile) std::fclose(bundle.bunFile);
    if (bundle.files) TV_FREE(bundle.files);
    if (bundle.bhp) TV_FREE(bundle.bhp);
    if (bundle.tocData) TV_FREE(bundle.tocData);
    bundle = MountedBundle{};
}

static int64_t StreamSize(FILE* file) {
    // This leaves the stream at its end, so the directory read must seek back itself. A failed
    // seek gives -1, and ftell reports its own failure as -1 as well.
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(file);
    return size;
}

int32_t BndAddBundle(const char* path, int32_t slot) {
    // A bad slot or a null path fails without a message. numBunFiles is not changed here; the
    // callers keep it.
    if (slot < 0 || slot >= BundleMountCount || !path) return 0;
    FILE* file = HostFileOpen(path, "rb");
    if (!file) {
        TrevloxError("Bundled file not found.");
        return 0;
    }
    // The bundle is built in a local record and copied into the slot only once complete, so any
    // failure leaves the slot's previous bundle mounted.
    MountedBundle bundle{};
    bundle.bunFile = file;
    bundle.bhp = static_cast<BundleHeader*>(TV_ALLOC(sizeof(BundleHeader)));
    if (!bundle.bhp || !BndReadHeader(file, bundle.bhp) || bundle.bhp->signature != BundleSignature) {
        Unmount(bundle);
        return 0;
    }
    // The directory must lie inside the file; its count comes from outside.
    // A handle keeps the entry number in 16 bits, so a directory of more
    // entries cannot be served. Positions are 32-bit signed numbers, so the
    // whole bundle must be reachable with them.
    uint32_t count = bundle.bhp->entryCount;
    int64_t fileSize = StreamSize(file);
    // This is computed in 64 bits so the offset plus count × 20 cannot wrap. At the 65,535-entry
    // limit, the directory alone is 1,310,700 bytes.
    uint64_t directoryEnd = bundle.bhp->directoryOffset + static_cast<uint64_t>(count) * BundleEntryBytes;
    if (count > BundleMaxEntries) {
        TrevloxError("Bundle %s has %u entries; at most %d can be served\n", path, count, BundleMaxEntries);
        Unmount(bundle);
        return 0;
    }
    // A negative fileSize means the size probe failed. An empty directory is refused as damaged.
    if (count == 0 || fileSize < 0 || fileSize > INT32_MAX || directoryEnd > static_cast<uint64_t>(fileSize)) {
        TrevloxError("Bundle %s has a damaged directory\n", path);
        Unmount(bundle);
        return 0;
    }
    // count is at most 65,535 here, so both byte counts stay far inside 32-bit arithmetic.
    bundle.tocData = static_cast<BundleEntry*>(TV_ALLOC(count * static_cast<uint32_t>(sizeof(BundleEntry))));
    bundle.files = static_cast<BundleFileState*>(TV_ALLOC(count * static_cast<uint32_t>(sizeof(BundleFileState))));
    // StreamSize left the stream at its end, so this explicit seek to the directory is required.
    bool good = bundle.tocData && bundle.files &&
                std::fseek(file, static_cast<long>(bundle.bhp->directoryOffset), SEEK_SET) == 0;
    // Reading stops at the first short entry. Entries are kept in stored order until the bounds
    // check below has passed.
    for (uint32_t i = 0; good && i < count; i++) good = BndReadEntry(file, &bundle.tocData[i]) != 0;
    if (!good) {
        Unmount(bundle);
        return 0;
    }
    // Every file must lie inside the bundle.
    for (uint32_t i = 0; i < count; i++) {
        const BundleEntry& entry = bundle.tocData[i];
        // The sum is taken in 64 bits so an offset near 4 GB plus a size cannot wrap past the
        // check. An entry ending exactly at the file's end is accepted.
        if (static_cast<uint64_t>(entry.offset) + entry.size > static_cast<uint64_t>(fileSize)) {
            TrevloxError("Bundle %s has a damaged directory: entry %u lies outside the file\n", path, i);
            Unmount(bundle);
            return 0;
        }
    }
    // BndFind binary-searches this order, so the sort must use the same case-folding comparison.
    std::sort(bundle.tocData, bundle.tocData + count,
              [](const BundleEntry& a, const BundleEntry& b) { return BndCompareEntries(a, b) < 0; });
    // Every entry starts closed, at position 0.
    std::memset(bundle.files, 0, count * sizeof(BundleFileState));
    // Whatever was in the slot is released only now that its replacement is complete. The record
    // copy hands the stream and the memory over to the slot.
    Unmount(fileSystem[slot]);
    fileSystem[slot] = bundle;
    return 1;
}

int32_t BndAddFile(const char* path) {
    TrevloxTrace("Manually adding (%s)...", path);
    // With both slots full, the call returns 0 without an error message.
    if (numBunFiles >= BundleMountCount) return 0;
    int32_t added = BndAddBundle(path, numBunFiles);
    if (added) {
        numBunFiles++;
        // Mounting any bundle switches every layer routine from passing calls down to serving
        // bundles.
        bundleInitialized = 1;
    } else {
        TrevloxError("*** %s not added! ***\n", path);
    }
    return added;
}

static void ReleaseAll() {
    // Afterwards every slot is null and both counts are zero, so the layer passes calls down.
    // Empty slots are skipped part by part in Unmount.
    for (MountedBundle& bundle : fileSystem) Unmount(bundle);
    numBunFiles = 0;
    bundleInitialized = 0;
}

// In the DOS build the layer's name field holds the directory whose bundle
// files are mounted when the layer is pushed.
static void MountDirectory(const char* directory) {
    // A null or empty name mounts nothing.
    if (!directory || !directory[0]) return;
    char folder[260];
    size_t length = std::strlen(directory);
    // A missing separator gets a backslash, so GAME becomes GAME\. A directory too long for the
    // 260-byte buffer is dropped without a message.
    bool separated = directory[length - 1] == '\\' || directory[length - 1] == '/';
    if (std::snprintf(folder, sizeof folder, "%s%s", directory, separated ? "" : "\\") >= static_cast<int>(sizeof folder))
        return;
    char pattern[272];
    // folder holds fewer than 260 characters, so adding "*.BUN" fits the 272 bytes.
    std::snprintf(pattern, sizeof pattern, "%s*.BUN", folder);
    HostFindData found;
    intptr_t search = HostFindFirst(pattern, &found);
    if (!search) return;
    do {
        // A continue inside a do-while still evaluates the loop condition, so a directory is
        // skipped and the search moves on to the next match.
        if (found.isDirectory) continue;
        char path[528];
        std::snprintf(path, sizeof path, "%s%s", folder, found.name);
        // A bundle that fails takes no slot, so the next file found tries the same slot. The loop
        // ends when both slots are filled or the search runs out.
        if (BndAddBundle(path, numBunFiles))
            numBunFiles++;
        else
            TrevloxError("Couldn't add bundle file: %s", path);
    } while (numBunFiles < BundleMountCount && HostFindNext(search, &found));
    HostFindClose(search);
}

static void BndDump() {
    DumpValue("numBunFiles", numBunFiles, "%d");
    DumpValue("bundleInitialized", bundleInitialized, "%d");
    if (!DumpSection("trevlox:source:bndlemgr:fileSystem[]")) return;
    for (int32_t i = 0; i < BundleMountCount; i++) {
        DumpElement("fileSystem", i, 0, nullptr);
        DumpElement("bunFile", -1, reinterpret_cast<intptr_t>(fileSystem[i].bunFile), "%p");
        DumpElement("files", -1, reinterpret_cast<intptr_t>(fileSystem[i].files), "%p");
        DumpElement("bhp", -1, reinterpret_cast<intptr_t>(fileSystem[i].bhp), "%p");
        DumpElement("tocData", -1, reinterpret_cast<intptr_t>(fileSystem[i].tocData), "%p");
    }
}

int32_t BndInitialize() {
    TrevloxTrace("BndInitialize...");
    // Earlier mounts are released first, so a second push or initialization starts from empty
    // slots.
    ReleaseAll();
    KT_REGISTER_MODULE("trevlox:source:bndlemgr", BndTerminate, BndDump);
    // Only the DOS build mounts from the directory held in the layer's name. Otherwise bundles
    // come only from BndAddFile.
    if (TrevloxConfig.dosBuild) MountDirectory(BundlingLayer.name);
    // Serving switches on only if a bundle was mounted. The returned count becomes CbPushLayer's
    // result, which is 0 when nothing was mounted.
    bundleInitialized = numBunFiles > 0;
    return numBunFiles;
}

void BndTerminate() {
    TrevloxTrace("BndTerminate...");
    ReleaseAll();
}

// ---------------------------------------------------------------- lookup and the layer

int32_t BndFind(const char* name) {
    BundleEntry key;
    // A name that cannot be a key (empty base, base over 8 characters, extension over 3) is taken
    // as not found.
    if (!name || !MakeKey(name, &key)) return -1;
    // Slots are searched in order, so a name present in both bundles is served from slot 0.
    for (int32_t b = 0; b < numBunFiles; b++) {
        const MountedBundle& bundle = fileSystem[b];
        if (!bundle.tocData) continue;
        // Signed 64-bit bounds let high fall to -1 without wrapping when the search passes below
        // the first entry.
        int64_t low = 0, high = static_cast<int64_t>(bundle.bhp->entryCount) - 1;
        while (low <= high) {
            int64_t middle = (low + high) / 2;
            int order = BndCompareEntries(key, bundle.tocData[middle]);
            // For example, entry 2 of slot 1 gives (1 << 16) + 2 = 65538.
            if (order == 0) return (b << 16) + static_cast<int32_t>(middle);
            if (order < 0)
                high = middle - 1;
            else
                low = middle + 1;
        }
    }
    return -1;
}

// The entry a handle names, or null.
static bool Resolve(CbHandle handle, MountedBundle** bundle, uint32_t* index) {
    if (handle < 1) return false;
    // Handles are BndFind's result plus one, so 0, the failure value of an open, never names an
    // entry. For example, handle 65539 gives value 65538, which is slot 1, entry 2.
    intptr_t value = handle - 1;
    intptr_t b = value >> 16;
    uint32_t i = static_cast<uint32_t>(value & 0xFFFF);
    // The handle is checked against the current mounts, so a slot beyond numBunFiles, an unmounted
    // slot or an index past the slot's count is refused.
    if (b < 0 || b >= numBunFiles || !fileSystem[b].tocData || i >= fileSystem[b].bhp->entryCount) return false;
    *bundle = &fileSystem[b];
    *index = i;
    return true;
}

CbHandle BndOpen(const char* name, const char* mode) {
    // With nothing mounted, the whole call goes to the layer below. Once a bundle is mounted, a
    // name missing from every bundle fails with 0 and is not looked for below. mode is not used.
    if (!bundleInitialized) return CbNextOpen(name, mode);
    int32_t found = BndFind(name);
    if (found < 0) return 0;
    MountedBundle& bundle = fileSystem[found >> 16];
    BundleFileState& state = bundle.files[found & 0xFFFF];
    // The state belongs to the entry, not to the handle. Opening the same name twice gives equal
    // handles that share one position, and each open rewinds it to 0.
    state.inUse = 1;
    state.position = 0;
    return static_cast<CbHandle>(found) + 1;
}

int32_t BndClose(CbHandle handle) {
    if (!bundleInitialized) return CbNextClose(handle);
    MountedBundle* bundle;
    uint32_t index;
    if (!Resolve(handle, &bundle, &index)) return -1;
    // Only the in-use mark is cleared; the position stays until the next open.
    bundle->files[index].inUse = 0;
    return 0;
}

uint32_t BndRead(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle) {
    if (!bundleInitialized) return CbNextRead(buffer, itemSize, count, handle);
    MountedBundle* bundle;
    uint32_t index;
    if (!Resolve(handle, &bundle, &index)) return 0;
    BundleFileState& state = bundle->files[index];
    // The bundle stream's absolute position is the entry's offset plus the file's position: offset
    // 4096 with position 100 reads from 4196.
    int64_t at = static_cast<int64_t>(bundle->tocData[index].offset) + state.position;
    if (at < 0 || std::fseek(bundle->bunFile, static_cast<long>(at), SEEK_SET) != 0) return 0;
    // The bundle's stream is passed as the handle, so the layer below must take a stream as its
    // handle, as the C file layer does.
    uint32_t read = CbNextRead(buffer, itemSize, count, reinterpret_cast<CbHandle>(bundle->bunFile));
    // The bundle lies within a 32-bit position (checked when mounted), so
    // whatever was read moves the position no further than the file's end.
    int64_t next = state.position + static_cast<int64_t>(read) * itemSize;
    // The position advances by whole items read: 100, after 3 items of 4 bytes, becomes 112.
    state.position = next > INT32_MAX ? INT32_MAX : static_cast<int32_t>(next);
    return read;
}

uint32_t BndReadNotify(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle,
                       CbReadCallback callback) {
    // With nothing mounted, BndRead passes down a plain read and this layer runs the callback
    // itself. The callback gets the requested count and the count actually read, even when that
    // count is 0.
    uint32_t read = BndRead(buffer, itemSize, count, handle);
    if (callback) callback(buffer, itemSize, count, read);
    return read;
}

int32_t BndSeek(CbHandle handle, int32_t offset, int32_t origin) {
    if (!bundleInitialized) return CbNextSeek(handle, offset, origin);
    MountedBundle* bundle;
    uint32_t index;
    if (!Resolve(handle, &bundle, &index)) return -1;
    BundleFileState& state = bundle->files[index];
    int64_t position;
    // Positions are computed in 64 bits so offset plus position cannot overflow before the range
    // check. CbSeekEnd counts from the entry's size: size 500 with offset -20 gives 480, while
    // -600 gives -100 and is refused. A position past the entry's end is accepted.
    if (origin == CbSeekSet)
        position = offset;
    else if (origin == CbSeekCurrent)
        position = static_cast<int64_t>(state.position) + offset;
    else if (origin == CbSeekEnd)
        position = static_cast<int64_t>(bundle->tocData[index].size) + offset;
    else
        return 0;   // other origins change nothing
    // A position before the file or beyond what a position can hold is
    // refused, as a stream refuses it, and the position stays.
    if (position < 0 || position > INT32_MAX) return -1;
    // Only an accepted position is stored; a refused seek leaves the old one.
    state.position = static_cast<int32_t>(position);
    return 0;
}

int32_t BndTell(CbHandle handle) {
    if (!bundleInitialized) return CbNextTell(handle);
    MountedBundle* bundle;
    uint32_t index;
    // A handle that does not resolve gives -1.
    if (!Resolve(handle, &bundle, &index)) return -1;
    return bundle->files[index].position;
}

int32_t BndGetPos(CbHandle handle, int32_t* position) {
    if (!bundleInitialized) return CbNextGetPos(handle, position);
    MountedBundle* bundle;
    uint32_t index;
    if (!Resolve(handle, &bundle, &index)) return -1;
    *position = bundle->files[index].position;
    return 0;
}

// ---------------------------------------------------------------- directory search

static int CompareText(const char* a, const char* b, int width) {
    for (int i = 0; i < width; i++) {
        int difference = Upper(a[i]) - Upper(b[i]);
        // This compares as strings up to width. It returns equal when both reach NUL together,
        // while a NUL against a character gives their difference, so "TITLE" does not match
        // "TITLES".
        if (difference || !a[i]) return difference;
    }
    return 0;
}

int32_t BndFindNext(BndFindRecord* record) {
    // The search resumes where the record left off. Moving to the next slot resets nextEntry to 0
    // in the loop's step.
    for (; record->nextBundle < numBunFiles; record->nextBundle++, record->nextEntry = 0) {
        const MountedBundle& bundle = fileSystem[record->nextBundle];
        if (!bundle.tocData) continue;
        while (static_cast<uint32_t>(record->nextEntry) < bundle.bhp->entryCount) {
            // nextEntry moves past this entry before the test, so the next call continues after a
            // match.
            int32_t index = record->nextEntry++;
            const BundleEntry& entry = bundle.tocData[index];
            // The fields are copied into terminated buffers so CompareText and the printed name
            // stop at the padding.
            char name[9] = {0}, extension[4] = {0};
            std::memcpy(name, entry.name, 8);
            std::memcpy(extension, entry.extension, 3);
            // A base starting with '*' matches every name; otherwise the whole base must match,
            // ignoring case. The extension is always compared in full, so a pattern without a dot
            // finds only entries that have no extension.
            bool nameMatches = record->base[0] == '*' || CompareText(name, record->base, 9) == 0;
            if (!nameMatches || CompareText(extension, record->extension, 4) != 0) continue;
            // This uses the same encoding as BndOpen's handles, but the entry is neither marked in
            // use nor rewound.
            record->handle = ((static_cast<CbHandle>(record->nextBundle) << 16) | index) + 1;
            record->bundle = record->nextBundle;
            record->size = entry.size;
            // An entry without an extension gets a trailing dot, as in "README.".
            std::snprintf(record->name, sizeof record->name, "%s.%s", name, extension);
            return 0;
        }
    }
    return 1;
}

int32_t BndFindFirst(const char* pattern, int32_t, BndFindRecord* record) {
    *record = BndFindRecord{};
    if (!pattern) return 1;
    // Cut like a DOS file name: no drive or directory, the last 8 characters
    // of the base and at most 3 of the extension.
    const char* name = pattern;
    // Only the part after the last '\', '/' or ':' is used.
    for (const char* p = pattern; *p; p++)
        if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    const char* dot = std::strchr(name, '.');
    size_t baseLength = dot ? static_cast<size_t>(dot - name) : std::strlen(name);
    // A base over 8 characters keeps its last 8, so "LONGFILENAME.DAT" searches for FILENAME. The
    // %.3s below keeps the first 3 extension characters, so ".TEXT" gives TEX.
    const char* base = name + (baseLength > 8 ? baseLength - 8 : 0);
    std::memcpy(record->base, base, baseLength > 8 ? 8 : baseLength);
    if (dot) std::snprintf(record->extension, sizeof record->extension, "%.3s", dot + 1);
    return BndFindNext(record);
}
