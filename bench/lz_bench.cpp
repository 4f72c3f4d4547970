// LZ decompression throughput on every kind of data the decoder sees
// (tests/tools/lz_resource_blocks.h: synthetic text, 12-bit samples and map
// bytes, and the built resource file's sounds as 12-bit and 16-bit samples,
// animations, bitmaps, tile sets and the rest), as the compression layer
// decodes it: blocks of up to 8192 bytes one by one.
// Each iteration times a batch of decodes and a batch of plain copies of the
// same output sizes, alternately (which goes first alternates too), so that
// machine load weighs on both alike. The time and bytes/s reported are the
// decoder's; the counters give the copy's MB/s and the decoder's share of it.
// Every block must decode to its whole length (and, once before timing, to
// its original bytes through its codec): a decoder that stopped early would
// look faster.
// Goal: at least 500 MB of output a second on every kind.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "tests/tools/lz_resource_blocks.h"

namespace {

const int kGoalMegabytesPerSecond = 500;

struct KindData {
    LzBlockSet set;
    std::vector<std::vector<uint8_t>> lzOutput;   // what LzDecompress gives for each block
};

// Packs and checks a kind once; the packing takes longer than the timing.
const KindData& Kind(int kind) {
    static KindData kinds[kLzKindCount];
    static bool made[kLzKindCount] = {};
    KindData& data = kinds[kind];
    if (made[kind]) return data;
    made[kind] = true;
    data.set = LzMakeBlocks(kind);
    std::vector<uint8_t> out(kLzBlockBytes);
    for (size_t b = 0; b < data.set.blocks.size() && data.set.error.empty(); b++) {
        const LzPackedBlock& block = data.set.blocks[b];
        const uint32_t size = static_cast<uint32_t>(block.original.size());
        const int32_t n = LzDecompress(out.data(), block.stream.data(), uint32_t(block.stream.size()), kLzBlockBytes);
        std::vector<uint8_t> restored(kLzBlockBytes);
        const int32_t m = CodecFind(block.codecId)(CodecOpDecode, restored.data(),
                                                   const_cast<uint8_t*>(block.stream.data()),
                                                   static_cast<int32_t>(block.stream.size()));
        if (n != static_cast<int32_t>(size) || m != n || std::memcmp(restored.data(), block.original.data(), size) != 0)
            data.set.error = "block " + std::to_string(b) + " does not decode to its bytes";
        data.lzOutput.emplace_back(out.begin(), out.begin() + (n > 0 ? n : 0));
    }
    return data;
}

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void LzDecode_Goal500MBps(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const KindData& data = Kind(kind);
    if (!data.set.error.empty()) {
        state.SkipWithError(data.set.error.c_str());
        return;
    }
    const std::vector<LzPackedBlock>& blocks = data.set.blocks;
    std::vector<uint8_t> out(kLzBlockBytes);
    int64_t shortBlocks = 0;
    double decodeSeconds = 0, copySeconds = 0;
    bool copyFirst = false;
    auto decode = [&] {
        const auto start = std::chrono::steady_clock::now();
        for (const LzPackedBlock& block : blocks) {
            const int32_t n = LzDecompress(out.data(), block.stream.data(), uint32_t(block.stream.size()), kLzBlockBytes);
            shortBlocks += n != static_cast<int32_t>(block.original.size());
            benchmark::ClobberMemory();
        }
        return Seconds(start);
    };
    auto copy = [&] {
        const auto start = std::chrono::steady_clock::now();
        for (const std::vector<uint8_t>& bytes : data.lzOutput) {
            std::memcpy(out.data(), bytes.data(), bytes.size());
            benchmark::ClobberMemory();
        }
        return Seconds(start);
    };
    for (auto _ : state) {
        double decoded;
        if (copyFirst) {
            copySeconds += copy();
            decoded = decode();
        } else {
            decoded = decode();
            copySeconds += copy();
        }
        copyFirst = !copyFirst;
        decodeSeconds += decoded;
        state.SetIterationTime(decoded);
    }
    if (shortBlocks != 0) {
        state.SkipWithError("a block decoded short");
        return;
    }
    const double bytes = static_cast<double>(state.iterations()) * static_cast<double>(data.set.originalBytes);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    const double decodeMBps = bytes / decodeSeconds / 1e6, copyMBps = bytes / copySeconds / 1e6;
    state.counters["decode_MBps"] = decodeMBps;
    state.counters["memcpy_MBps"] = copyMBps;
    state.counters["of_memcpy"] = decodeMBps / copyMBps;
    state.counters["packed"] =
        static_cast<double>(data.set.packedBytes) / static_cast<double>(data.set.originalBytes);
    state.SetLabel(std::string(LzDataKindName(kind)) + (decodeMBps >= kGoalMegabytesPerSecond ? " meets" : " misses") +
                   " goal >= " + std::to_string(kGoalMegabytesPerSecond) + " MB/s");
}

BENCHMARK(LzDecode_Goal500MBps)->DenseRange(0, kLzKindCount - 1)->ArgName("kind")->UseManualTime();

}  // namespace
