// LZ decompression throughput against a plain copy of the same output, as
// the compression layer does it: blocks of 8192 bytes decoded one by one.
// Every block must decode to its whole length (and, once before timing, to
// its original bytes): a decoder that stopped early would look faster.
// Goal: at least 300 MB of output a second on every kind of data.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/trevlox/source/lz.h"

namespace {

const uint32_t kBlock = 8192;
const uint32_t kBlocks = 128;   // 1 MB of output
const int kGoalMegabytesPerSecond = 300;

// Kinds of block content: 0 text, 1 12-bit sample pairs after the byte
// delta the sample codecs apply before the LZ coder, 2 sparse map bytes.
std::vector<uint8_t> MakeData(int kind) {
    std::vector<uint8_t> data(kBlock * kBlocks);
    std::mt19937 random(17);
    const char* words[] = {"souls ", "travel ", "the ", "roads ", "to ", "zones ", "of ", "virtue ", "and ", "sin "};
    size_t at = 0;
    while (at < data.size()) {
        if (kind == 0) {
            const char* word = words[random() % 10];
            for (const char* c = word; *c && at < data.size(); c++) data[at++] = static_cast<uint8_t>(*c);
        } else if (kind == 1) {
            size_t k = at / 3;
            uint32_t e = static_cast<uint32_t>(2048 + 1400 * std::sin(k * 0.01) + (random() % 3));
            uint32_t o = static_cast<uint32_t>(2048 + 1400 * std::sin(k * 0.01 + 0.005) + (random() % 3));
            uint8_t triple[3] = {static_cast<uint8_t>(e), static_cast<uint8_t>((e >> 8) | ((o >> 8) << 4)),
                                 static_cast<uint8_t>(o)};
            for (uint8_t b : triple)
                if (at < data.size()) data[at++] = b;
        } else {
            data[at++] = (random() % 16 == 0) ? static_cast<uint8_t>(random() % 6) : 0;
        }
    }
    if (kind == 1)
        for (size_t i = data.size(); i-- > 3;) data[i] = static_cast<uint8_t>(data[i] - data[i - 3]);
    return data;
}

struct PackedBlocks {
    std::vector<std::vector<uint8_t>> blocks;
    std::vector<uint32_t> origins;   // the block of the data each packed block holds
    uint64_t packedBytes = 0;
};

PackedBlocks Pack(const std::vector<uint8_t>& data) {
    PackedBlocks packed;
    std::vector<uint8_t> out(kBlock);
    for (uint32_t b = 0; b < kBlocks; b++) {
        int32_t n = LzCompress(out.data(), data.data() + b * kBlock, kBlock);
        if (n <= 0 || n > static_cast<int32_t>(kBlock)) continue;   // stored blocks are not decoded
        packed.blocks.emplace_back(out.begin(), out.begin() + n);
        packed.origins.push_back(b);
        packed.packedBytes += static_cast<uint64_t>(n);
    }
    return packed;
}

void LzDecompressBlocks(benchmark::State& state) {
    std::vector<uint8_t> data = MakeData(static_cast<int>(state.range(0)));
    PackedBlocks packed = Pack(data);
    std::vector<uint8_t> out(kBlock);
    if (packed.blocks.empty()) {
        state.SkipWithError("nothing packed");
        return;
    }
    for (size_t b = 0; b < packed.blocks.size(); b++) {
        const std::vector<uint8_t>& block = packed.blocks[b];
        const int32_t n = LzDecompress(out.data(), block.data(), static_cast<uint32_t>(block.size()), kBlock);
        if (n != static_cast<int32_t>(kBlock) ||
            std::memcmp(out.data(), data.data() + size_t(packed.origins[b]) * kBlock, kBlock) != 0) {
            state.SkipWithError(("block " + std::to_string(b) + " does not decode to its bytes").c_str());
            return;
        }
    }
    int64_t shortBlocks = 0;
    for (auto _ : state) {
        for (const std::vector<uint8_t>& block : packed.blocks) {
            int32_t n = LzDecompress(out.data(), block.data(), static_cast<uint32_t>(block.size()), kBlock);
            shortBlocks += n != static_cast<int32_t>(kBlock);
            benchmark::ClobberMemory();
        }
    }
    if (shortBlocks != 0) {
        state.SkipWithError("a block decoded short");
        return;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBlock *
                            static_cast<int64_t>(packed.blocks.size()));
    state.counters["ratio"] = static_cast<double>(packed.packedBytes) /
                              (static_cast<double>(kBlock) * static_cast<double>(packed.blocks.size()));
    state.SetLabel("goal >= " + std::to_string(kGoalMegabytesPerSecond) + " MB/s");
}

// The same output bytes copied block by block: the ceiling to compare with.
void CopyBlocks(benchmark::State& state) {
    std::vector<uint8_t> data = MakeData(static_cast<int>(state.range(0)));
    PackedBlocks packed = Pack(data);
    std::vector<uint8_t> out(kBlock);
    size_t blocks = packed.blocks.size();
    for (auto _ : state) {
        for (size_t b = 0; b < blocks; b++) {
            std::memcpy(out.data(), data.data() + b * kBlock, kBlock);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBlock * static_cast<int64_t>(blocks));
}

BENCHMARK(LzDecompressBlocks)->Arg(0)->Arg(1)->Arg(2)->ArgName("kind");
BENCHMARK(CopyBlocks)->Arg(0)->Arg(1)->Arg(2)->ArgName("kind");

}  // namespace
