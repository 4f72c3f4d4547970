/*
 * Writes a bundle only after checking every name. Offsets are given out in input order and the
 * directory is sorted afterwards, so the data stays in input order while each entry still points
 * at its own bytes.
 */
#include "tools/formats/bundle_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/trevlox/source/bndlemgr.h"

static int Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return -1;
}

// Splits at the first dot and zeroes the entry, so short names end in zero bytes. "TITLE.BMP"
// fits, "A.B.C" fails on the second dot, and ".X" fails on its empty base.
static bool SplitName(const std::string& name, BundleEntry* entry) {
    std::memset(entry, 0, sizeof *entry);
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    if (extension.find('.') != std::string::npos) return false;
    std::memcpy(entry->name, base.data(), base.size());
    std::memcpy(entry->extension, extension.data(), extension.size());
    return true;
}

int BundleWrite(const std::string& path, const std::vector<BundleInput>& files, std::string* error) {
    if (files.empty()) return Fail(error, "a bundle needs at least one file");
    std::vector<BundleEntry> directory;
    // Kept in 64 bits so a total past 32 bits is seen before it wraps.
    uint64_t offset = BundleHeaderBytes;
    for (const BundleInput& file : files) {
        BundleEntry entry;
        if (!SplitName(file.name, &entry)) return Fail(error, "name does not fit 8.3: " + file.name);
        entry.type = file.type;
        entry.offset = static_cast<uint32_t>(offset);
        entry.size = static_cast<uint32_t>(file.data.size());
        // Duplicates are found with the same comparison the sort uses.
        for (const BundleEntry& other : directory)
            if (BndCompareEntries(entry, other) == 0) return Fail(error, "name given twice: " + file.name);
        directory.push_back(entry);
        offset += file.data.size();
        if (offset > 0xFFFFFFFFu) return Fail(error, "bundle too large");
    }
    std::sort(directory.begin(), directory.end(),
              [](const BundleEntry& a, const BundleEntry& b) { return BndCompareEntries(a, b) < 0; });

    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return Fail(error, "cannot create " + path);
    BundleHeader header{};
    header.signature = BundleSignature;
    // The directory starts right after the last data byte.
    header.directoryOffset = static_cast<uint32_t>(offset);
    header.entryCount = static_cast<uint32_t>(directory.size());
    bool good = BndWriteHeader(out, &header) == 1;
    for (const BundleInput& file : files)
        if (good && !file.data.empty())
            good = std::fwrite(file.data.data(), 1, file.data.size(), out) == file.data.size();
    for (const BundleEntry& entry : directory)
        if (good) good = BndWriteEntry(out, &entry) == 1;
    // Buffered write errors can first show at fclose, so its result counts too; on any failure the
    // partial file is removed.
    if (std::fclose(out) != 0) good = false;
    if (!good) {
        std::remove(path.c_str());
        return Fail(error, "cannot write " + path);
    }
    return 0;
}
