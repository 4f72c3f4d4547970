// Writes the seed corpora of the fuzz targets into the directory given:
// lz/, codec/ and comp/, from hand-made streams and from files packed with
// the library's own encoders; index/, bmp/, font/, cursor/, tile/, ini/,
// preload/ and bundle/ from the resource builder's own outputs (the
// resources the game loads, the default INI, bundles and compressed files of
// them); palette/ the game's palette, whole and cut short; sound/ the
// builder's smallest sounds and small ones of its QVRS writer, plain and
// compressed, each after a plan byte; script/ the scenarios' scripts and a
// few of every command, each after its position and wait bytes; flic/ from small animations of the builder's FLIC encoder, one of
// each chunk type, and the start of a disaster animation; costume/ the
// builder's three costumes; batch/ batch files for the simulated PC. Every
// folder it writes into must exist.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/trevlox/source/codecmgr.h"
#include "platform/trevlox/source/lz.h"
#include "tools/formats/bundle_writer.h"
#include "tools/formats/comp_writer.h"
#include "tools/builder/default_ini.h"
#include "tools/formats/file_output.h"
#include "tools/scenes/flic_writer.h"
#include "tools/formats/resource_file_writer.h"
#include "tools/sound/quavr_modules.h"
#include "tools/sound/qvrs_writer.h"
#include "tools/builder/resource_registry.h"
#include "tools/scenarios/scenario_catalogue.h"

namespace {

bool Save(const std::string& path, const Bytes& bytes) {
    std::string error;
    if (WriteFileReplacing(path, bytes, &error) == 0) return true;
    std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
    return false;
}

// Sample-like data: a wave of 12-bit samples packed in pairs.
Bytes Wave(size_t size) {
    Bytes out;
    for (int k = 0; out.size() < size; k++) {
        uint32_t e = static_cast<uint32_t>(2048 + 1500 * std::sin(k * 0.05));
        uint32_t o = static_cast<uint32_t>(2048 + 1500 * std::sin(k * 0.05 + 0.02));
        out.push_back(static_cast<uint8_t>(e));
        out.push_back(static_cast<uint8_t>((e >> 8) | ((o >> 8) << 4)));
        out.push_back(static_cast<uint8_t>(o));
    }
    out.resize(size);
    return out;
}

Bytes Text(size_t size) {
    const char* words = "souls travel the roads to the zones their fate requires; ";
    Bytes out;
    for (size_t i = 0; i < size; i++) out.push_back(static_cast<uint8_t>(words[i % 57]));
    return out;
}

const Bytes* Find(const ResourceFileWriter& built, uint32_t id) {
    for (const ResourceEntry& entry : built.entries)
        if (entry.id == id) return &entry.data;
    return nullptr;
}

Bytes ReadFileBytes(const std::string& path) {
    Bytes out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    return out;
}

// The seeds made from the builder's own resources.
bool BuilderSeeds(const std::string& root) {
    ResourceFileWriter built;
    std::string error;
    if (BuildRegisteredResources(&built, &error) != 0) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
        return false;
    }
    bool good = true;
    auto save = [&](const std::string& folder, const std::string& name, const Bytes& bytes) {
        good &= Save(root + "/" + folder + "/" + name, bytes);
    };
    save("container", "quavr_exe", BuildQuavrExe());
    auto resource = [&](uint32_t id) -> const Bytes& {
        static const Bytes none;
        const Bytes* found = Find(built, id);
        if (!found) {
            std::fprintf(stderr, "fuzz_seeds: the builder made no resource %u\n", id);
            good = false;
        }
        return found ? *found : none;
    };

    // Readers by kind: the resources as the game loads them.
    for (uint32_t id : {551u, 552u, 560u, 608u, 16384u, 16389u, 16390u, 16400u, 16401u})
        save("bmp", std::to_string(id), resource(id));
    for (uint32_t id : {500u, 501u}) save("font", std::to_string(id), resource(id));
    for (uint32_t id : {6102u, 6110u, 6125u}) save("cursor", std::to_string(id), resource(id));
    for (uint32_t id : {2u, 20u, 23u, 30u, 31u, 15u}) save("tile", std::to_string(id), resource(id));

    // The game's palette, and one too short for its ranges.
    {
        const Bytes& palette = resource(33);
        save("palette", "33", palette);
        save("palette", "short", Bytes(palette.begin(), palette.begin() + std::min<size_t>(palette.size(), 1100)));
    }

    // Sounds: the smallest the builder makes and a few small ones of its
    // writer, as they are and compressed, after the plan byte that says
    // what is done with them (bit 0 loaded and played, 1 streamed as music,
    // 2 as speech, 3..6 for how long, 7 streamed again).
    {
        std::vector<Bytes> sounds;
        std::vector<const ResourceEntry*> builtSounds;
        for (const ResourceEntry& entry : built.entries)
            if (entry.id >= 0x10000 && entry.data.size() <= 60000) builtSounds.push_back(&entry);
        std::sort(builtSounds.begin(), builtSounds.end(),
                  [](const ResourceEntry* a, const ResourceEntry* b) { return a->data.size() < b->data.size(); });
        for (size_t i = 0; i < builtSounds.size() && i < 3; ++i) sounds.push_back(builtSounds[i]->data);
        for (const auto& [channels, loops] : {std::pair{1u, false}, std::pair{2u, true}}) {
            QvrsWriter w;
            QvrsSetFormat(&w, 16, 22050, channels);
            std::vector<int16_t> samples(1500 * channels);
            for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(4000 * std::sin(double(i) * 0.03));
            QvrsAddRegion(&w, samples.data(), samples.size());
            QvrsAddText(&w, "marker");
            if (loops) QvrsAddJump(&w, 0, 0, 0);
            QvrsAddStop(&w);
            Bytes image;
            if (QvrsBuild(w, 0, &image, &error) != 0) {
                std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
                good = false;
                continue;
            }
            sounds.push_back(image);
        }
        const uint8_t plans[] = {0x07 | (8 << 3), 0x83 | (2 << 3), 0x01 | (4 << 3), 0x06 | (6 << 3)};
        for (size_t i = 0; i < sounds.size(); ++i) {
            Bytes seed = {plans[i % 4]};
            seed.insert(seed.end(), sounds[i].begin(), sounds[i].end());
            save("sound", "sound" + std::to_string(i), seed);
            Bytes packed;
            if (CompPack(sounds[i].data(), static_cast<uint32_t>(sounds[i].size()), 12, {1}, &packed) != 0) {
                good = false;
                continue;
            }
            Bytes compressed = {plans[(i + 1) % 4]};
            compressed.insert(compressed.end(), packed.begin(), packed.end());
            save("sound", "packed" + std::to_string(i), compressed);
        }
    }

    // Resource files: a few resources of every kind inline, one remote entry.
    {
        ResourceFileWriter small;
        for (uint32_t id : {33u, 6102u, 500u, 552u, 31u, 30u}) RfwAddInline(&small, id, resource(id));
        save("index", "small", RfwBuild(small));
        RfwAddRemote(&small, 7, "remote.bin");
        save("index", "remote", RfwBuild(small));
        ResourceFileWriter one;
        RfwAddInline(&one, 33, resource(33));
        save("index", "palette", RfwBuild(one));
    }

    // INI files: the key to set, its value, then the file.
    {
        Bytes ini;
        if (BuildDefaultIni("/games/vntrl/VNTRL.000", "/home/player/saves", &ini, &error) != 0) {
            std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
            return false;
        }
        auto withKey = [&](const std::string& key, const std::string& value, const Bytes& text) {
            Bytes out(key.begin(), key.end());
            out.push_back('\n');
            out.insert(out.end(), value.begin(), value.end());
            out.push_back('\n');
            out.insert(out.end(), text.begin(), text.end());
            return out;
        };
        save("ini", "replace", withKey("CD Path", "/cdrom/VNTRL.000", ini));
        save("ini", "append", withKey("Sound", "OFF", ini));
        std::string longLine = "Window name = " + std::string(600, 'w') + "\nResolution=800x600\r\nno equals sign\n";
        save("ini", "long", withKey("Window name", "Vantrel", Bytes(longLine.begin(), longLine.end())));
    }

    // Compressed files for the preload map: byte 0 says whether the file
    // stays the same (0) or is replaced (1), bytes 1 and 2 where the second
    // file begins.
    {
        struct Plan {
            uint32_t id, shift;
            std::vector<int32_t> codecs;
        } plans[] = {{33, 9, {1, 0, 2}}, {500, 10, {2}}, {6102, 8, {3}}, {31, 13, {1}}, {552, 11, {0}}};
        std::vector<Bytes> images;
        for (const Plan& plan : plans) {
            const Bytes& data = resource(plan.id);
            Bytes image;
            if (data.empty() ||
                CompPack(data.data(), static_cast<uint32_t>(data.size()), plan.shift, plan.codecs, &image) != 0) {
                good = false;
                continue;
            }
            Bytes same = {0, 0, 0};
            same.insert(same.end(), image.begin(), image.end());
            save("preload", "same" + std::to_string(plan.id), same);
            images.push_back(image);
        }
        for (size_t i = 0; i + 1 < images.size(); i++) {
            uint32_t split = static_cast<uint32_t>(3 + images[i].size());
            if (split > 0xFFFF) continue;
            Bytes other = {1, static_cast<uint8_t>(split), static_cast<uint8_t>(split >> 8)};
            other.insert(other.end(), images[i].begin(), images[i].end());
            other.insert(other.end(), images[i + 1].begin(), images[i + 1].end());
            save("preload", "other" + std::to_string(i), other);
        }
    }

    // Animations: small ones of every chunk type, and the first frames of a
    // disaster animation as the report plays it.
    {
        const int w = 24, h = 14;
        auto frame = [&](int n) {
            Bytes f(size_t(w) * h);
            for (size_t i = 0; i < f.size(); ++i) f[i] = uint8_t(32 + ((i / size_t(w) + size_t(n)) / 3 + (i % 7 == 0 ? n : 0)) % 40);
            return f;
        };
        for (FlicFormat format : {FlicFormat::Flc, FlicFormat::Fli}) {
            FlicMovie movie;
            movie.format = format;
            movie.width = w;
            movie.height = h;
            movie.delay = 3;
            movie.frames = {frame(0), frame(1), frame(1), frame(2), Bytes(size_t(w) * h, 0), frame(3)};
            BuildPaletteColours(movie.colours);
            Bytes flic;
            if (FlicEncode(movie, &flic, &error) != 0) good = false;
            save("flic", format == FlicFormat::Flc ? "small.flc" : "small.fli", flic);
        }
        const Bytes one = frame(5), two = frame(6);
        save("flic", "copy.flc", FlicAssemble(FlicFormat::Flc, w, h, 2,
                                              {FlicFrameRecord({FlicChunk(kFlicCopy, FlicCopyData(one.data(), w, h))}),
                                               FlicFrameRecord({FlicChunk(kFlicByteRun, FlicByteRunData(two.data(), w, h))})}));
        const Bytes& disaster = resource(5201);
        save("flic", "5201-start", Bytes(disaster.begin(), disaster.begin() + std::min<size_t>(disaster.size(), 60000)));
    }

    // The talking heads' costumes.
    for (uint32_t id : {2002u, 2003u, 2004u}) save("costume", std::to_string(id) + ".cost", resource(id));

    // Bundles of resources.
    {
        std::vector<BundleInput> files = {{"PALETTE.PAL", resource(33), 0}, {"ARROW.CUR", resource(6102), 1},
                                          {"FONT500.FNT", resource(500), 2}, {"TILES31.TIL", resource(31), 3},
                                          {"EMPTY", {}, 0}};
        const std::string path = root + "/bundle/.writing";
        for (size_t n : {size_t(1), size_t(3), files.size()}) {
            std::vector<BundleInput> some(files.begin(), files.begin() + static_cast<long>(n));
            if (BundleWrite(path, some, &error) != 0) {
                std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
                good = false;
                continue;
            }
            save("bundle", "files" + std::to_string(n), ReadFileBytes(path));
            std::remove(path.c_str());
        }
    }
    return good;
}

}  // namespace

int main(int count, char** vector) {
    if (count != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <directory>\n");
        return 2;
    }
    std::string root = vector[1];
    bool good = true;
    std::vector<Bytes> streams = {
        {0x05, 0x00, 'A', 0x00, 0x00, 0x00},
        {0xB3, 0x00, 'A', 'B', 0xFE, 0x00, 0x00, 0x00},
        {0x57, 0x00, 'A', 'B', 'C', 0xFD, 0xFF, 0x00, 0x00, 0x00},
        {0x15, 0x00, 'A', 0xFF, 0xF0, 0xFF, 0x00, 0x00, 0x00},
    };
    Bytes sixteen = {0xFF, 0xFF};
    for (int i = 0; i < 15; i++) sixteen.push_back(static_cast<uint8_t>('a' + i));
    sixteen.insert(sixteen.end(), {0x02, 0x00, 'p', 0x00, 0x00, 0x00});
    streams.push_back(sixteen);
    for (const Bytes& source : {Text(700), Wave(900)}) {
        Bytes packed(source.size());
        int32_t n = LzCompress(packed.data(), source.data(), static_cast<uint32_t>(source.size()));
        if (n > 0 && n < static_cast<int32_t>(source.size())) streams.push_back(Bytes(packed.begin(), packed.begin() + n));
    }
    for (size_t i = 0; i < streams.size(); i++) {
        good &= Save(root + "/lz/seed" + std::to_string(i), streams[i]);
        for (uint8_t codec : {1, 2, 3}) {
            Bytes withCodec = streams[i];
            withCodec.insert(withCodec.begin(), codec);
            good &= Save(root + "/codec/seed" + std::to_string(i) + "_" + std::to_string(codec), withCodec);
        }
    }

    // Compressed files: every codec, small blocks and the largest ones.
    struct Plan {
        Bytes data;
        uint32_t shift;
        std::vector<int32_t> codecs;
    };
    std::vector<Plan> plans = {
        {Text(1000), 8, {1}}, {Text(1000), 9, {2}}, {Text(600), 7, {3}}, {Text(300), 13, {0}},
        {Wave(8192 + 500), 13, {4, 1}}, {Wave(8192 + 500), 13, {5, 2}}, {Wave(8192 + 500), 13, {6, 3}},
        {Wave(8192), 13, {10}}, {Wave(8192), 13, {11}}, {Wave(8192), 13, {12}},
    };
    for (size_t i = 0; i < plans.size(); i++) {
        Bytes image;
        if (CompPack(plans[i].data.data(), static_cast<uint32_t>(plans[i].data.size()), plans[i].shift,
                     plans[i].codecs, &image) != 0) {
            good = false;
            continue;
        }
        good &= Save(root + "/comp/seed" + std::to_string(i), image);
        // The 12-bit blocks alone, for the codec target.
        if (plans[i].codecs[0] >= 4) {
            for (const CompBlockInfo& block : CompBlocks(image)) {
                Bytes withCodec = {static_cast<uint8_t>(block.codecId == 0 ? 0 : (block.codecId < 10 ? block.codecId : block.codecId - 3))};
                withCodec.insert(withCodec.end(), image.begin() + block.offset, image.begin() + block.offset + block.packedSize);
                good &= Save(root + "/codec/comp" + std::to_string(i) + "_" + std::to_string(block.offset), withCodec);
            }
        }
    }
    Bytes plain = Text(100);
    good &= Save(root + "/comp/plain", plain);
    // Scenario scripts: position 0 (byte 1) and no wait, then the text.
    {
        std::vector<std::string> scripts = {"D3W2F", "w9D1P", "W", "D", "FFFF", std::string(80, 'P'),
                                            "W9W9W9W9W9W9W9W9W9W9D8"};
        for (int i = 0; i < kScenarioRowCount; ++i) scripts.push_back(kScenarioRows[i].script);
        for (size_t i = 0; i < scripts.size(); ++i) {
            Bytes seed = {1, 0};
            seed.insert(seed.end(), scripts[i].begin(), scripts[i].end());
            good &= Save(root + "/script/seed" + std::to_string(i), seed);
        }
    }
    // Batch files for the simulated PC: RUN.BAT, NEXT.BAT and PROG.EXE cut at FF FE.
    {
        const std::string cut = "\xFF\xFE";
        const std::string tag = "MZ\r\nVNTRL-STAND-IN vntrldos\r\n";
        const std::vector<std::string> batches = {
            "@echo off\r\nREM start\r\n:top\r\nPROG.EXE ONE.INI two\r\nPROG a b c d e f g h i j k\r\n",
            "echo hello\r\nECHO.\r\n  @PROG.EXE x\r\nNEXT\r\nPROG.EXE never\r\n" + cut + "PROG.EXE y\r\nRUN\r\n",
            "PROG\r\nC:\\PROG.EXE\r\nNEXT.BAT\r\n" + cut + "RUN.BAT\r\n" + cut + tag,
            std::string(300, 'A') + " PROG.EXE\r\nPROG.EXE last",
        };
        for (size_t i = 0; i < batches.size(); ++i)
            good &= Save(root + "/batch/seed" + std::to_string(i), Bytes(batches[i].begin(), batches[i].end()));
    }
    good &= BuilderSeeds(root);
    if (!good) std::fprintf(stderr, "fuzz_seeds: could not write every seed under %s\n", root.c_str());
    return good ? 0 : 1;
}
