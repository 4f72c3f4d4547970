// The built sounds played through the sound engine itself, as the game plays
// them: music streamed through the music buffer, a line through the voice
// buffer on the speech slot with the talking heads' marker chain, a looping
// effect from memory. Time is the virtual clock of the engine's interrupt
// routine; a test driver takes a 1024-frame block at every interrupt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/kestel/source/diagn.h"
#include "quavr/engine/host_wrappers.h"
#include "quavr/engine/quavr.h"
#include "sim/seams/sound_ids.h"
#include "tests/tools/built_resource_file.h"
#include "tests/tools/sound/sound_image_walk.h"

namespace {

constexpr int32_t kBlockFrames = 1024;

struct Player {
    std::map<uint32_t, Bytes>* resources = nullptr;
    std::map<int32_t, uint32_t> soundIds;        // engine sound number -> resource id
    std::map<int32_t, int64_t> positions;        // stream read positions
    InitData data{};
    StreamBufferInfo music{}, voice{};
    Bytes musicBuffer, voiceBuffer;
    std::vector<int16_t> mixBuf, block;
    std::vector<double> blockLevels;             // mean absolute sample of every block played
    std::vector<std::string> markers;            // markers delivered to the trigger
    bool markerWaiting = false;
};
Player* Current;

const Bytes& ImageOf(int32_t sound) { return Current->resources->at(Current->soundIds.at(sound)); }

const void* SoundAddress(int32_t sound, uint32_t* size) {
    if (!Current->soundIds.count(sound)) return nullptr;
    *size = static_cast<uint32_t>(ImageOf(sound).size());
    return ImageOf(sound).data();
}

int32_t Seek(int32_t sound, int32_t offset, int32_t whence) {
    const int64_t size = static_cast<int64_t>(ImageOf(sound).size());
    int64_t& at = Current->positions[sound];
    at = whence == 0 ? offset : whence == 1 ? at + offset : size - offset;
    at = std::clamp<int64_t>(at, 0, size);
    return static_cast<int32_t>(at);
}

int32_t Read(int32_t sound, void* buffer, int32_t count) {
    const Bytes& image = ImageOf(sound);
    int64_t& at = Current->positions[sound];
    const int64_t n = std::min<int64_t>(count, static_cast<int64_t>(image.size()) - at);
    if (n <= 0) return 0;
    std::memcpy(buffer, image.data() + at, static_cast<size_t>(n));
    at += n;
    return static_cast<int32_t>(n);
}

StreamBufferInfo* BufferInfo(int32_t number) { return number == 1 ? &Current->music : &Current->voice; }

// What the talking heads' trigger does: keep the marker; the test arms the
// next one afterwards, as the advisors' window does on the main thread.
void MarkerTrigger(const char* marker, const QvWord*) {
    Current->markers.push_back(marker ? marker : "");
    Current->markerWaiting = true;
}

int32_t Open(void*, int32_t, WaveConfig* config) {
    Current->mixBuf.assign(2 * kBlockFrames, 0);
    Current->block.assign(2 * kBlockFrames, 0);
    *config = WaveConfig{16, 2, Current->mixBuf.data(), 2 * 2 * kBlockFrames, 0};
    return 0;
}

void Feed(void** block, int32_t* frames, int32_t* rate) {
    if (!rate) {
        double sum = 0;
        for (int16_t s : Current->block) sum += std::abs(static_cast<int>(s));
        Current->blockLevels.push_back(sum / Current->block.size());
        return;
    }
    *block = Current->block.data();
    *frames = kBlockFrames;
    *rate = 22050;
}

// The engine's reports; none may be an error.
std::vector<std::string> Reports;
int32_t Report(const char* text) {
    Reports.push_back(text);
    return 0;
}

void Nothing() {}
const QvWaveDriver kDriver = {Open, Feed, Nothing, Nothing, Nothing};

class EnginePlayback : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        resources = new std::map<uint32_t, Bytes>;
        ASSERT_TRUE(ReadResourceFile(BuiltResourceFilePath(), resources));
    }
    static void TearDownTestSuite() {
        delete resources;
        resources = nullptr;
    }

    void SetUp() override {
        Current = &player;
        player.resources = resources;
        QvEngineReset();
        Reports.clear();
        KtSetHostHooks(nullptr, nullptr, nullptr, Report);
        DiagInitialize(255, 3, nullptr);
        player.musicBuffer.assign(204800, 0);
        player.voiceBuffer.assign(66560, 0);
        player.music = {player.musicBuffer.data(), 204800, 32768, 153600};
        player.voice = {player.voiceBuffer.data(), 66560, 22528, 49152};
        player.data.soundAddrFunc = SoundAddress;
        player.data.seekFunc = Seek;
        player.data.readFunc = Read;
        player.data.bufInfoFunc = BufferInfo;
        player.data.triggerFunc = MarkerTrigger;
        player.data.usecPerInt = 16666;
        player.data.waveMixCount = 8;
        QvInstallWaveDriver(&kDriver);
        ASSERT_EQ(QvEngineInit(&player.data), QvEngineVersion);
    }

    void TearDown() override {
        for (const std::string& text : Reports) EXPECT_EQ(text.find("ERR"), std::string::npos) << text;
        QvEngineReset();
        KtSetHostHooks(nullptr, nullptr, nullptr, nullptr);
        Current = nullptr;
    }

    // A sound under the number the game gives it (its slot), or another.
    int32_t Use(uint32_t id, int32_t number) {
        player.soundIds[number] = id;
        player.positions[number] = 0;
        return number;
    }

    // One interrupt: a block mixed, and the stream service as the sound
    // services run it.
    void Tick() {
        player.data.interruptRoutine();
        QvProcessStreams();
    }

    bool Playing(int32_t sound) { return QvGetParam(sound, QvParamPlayCount) >= 1; }

    // Audio frames of a built sound.
    uint64_t Frames(uint32_t id, uint32_t channels) {
        SoundImage image;
        std::string why;
        EXPECT_TRUE(ReadSoundImage(resources->at(id), &image, &why)) << why;
        return (image.size - image.audioAt) / (2 * channels);
    }

    // Blocks played with sound in them (not silence).
    int AudibleBlocks(size_t from, size_t to) {
        int audible = 0;
        for (size_t i = from; i < to && i < player.blockLevels.size(); ++i) audible += player.blockLevels[i] > 30;
        return audible;
    }

    Player player;
    static std::map<uint32_t, Bytes>* resources;
};
std::map<uint32_t, Bytes>* EnginePlayback::resources;

TEST_F(EnginePlayback, AFanfareStreamsToItsEndAndStops) {
    const uint32_t id = SndHeavenSpecialFanfare + 2;
    const int32_t sound = Use(id, id - SndFirstId);
    ASSERT_EQ(QvStartStream(sound, 4, 1), 0);
    const int64_t blocks = static_cast<int64_t>(Frames(id, 2) / kBlockFrames);
    int64_t played = 0;
    while (Playing(sound) && played < 2 * blocks) {
        Tick();
        ++played;
    }
    EXPECT_FALSE(Playing(sound)) << "the fanfare never ends";
    // It plays to its end: no earlier, and no later than the stream's start-up.
    EXPECT_GE(played, blocks);
    EXPECT_LE(played, blocks + 8);
    EXPECT_GT(AudibleBlocks(0, static_cast<size_t>(blocks)), blocks * 3 / 4) << "too much silence";
}

TEST_F(EnginePlayback, TheTitleMusicLoopsWithoutAGapUntilReleased) {
    const int32_t sound = Use(SndTitleMusic, SndTitleMusic - SndFirstId);
    ASSERT_EQ(QvStartStream(sound, 4, 1), 0);
    const int64_t blocks = static_cast<int64_t>(Frames(SndTitleMusic, 2) / kBlockFrames);
    for (int64_t i = 0; i < 2 * blocks + blocks / 2; ++i) Tick();
    ASSERT_TRUE(Playing(sound)) << "the title music ended";
    // Sound all the way through, the jumps back included.
    for (int64_t from = 8; from + 40 < 2 * blocks; from += 40) {
        EXPECT_GE(AudibleBlocks(static_cast<size_t>(from), static_cast<size_t>(from + 40)), 36) << "a gap at block " << from;
    }
    ASSERT_EQ(QvCommand(QvOpcodeSetHook, sound, 128), 0);   // leave the loop
    int64_t more = 0;
    while (Playing(sound) && more < 2 * blocks) {
        Tick();
        ++more;
    }
    EXPECT_FALSE(Playing(sound));
    EXPECT_LE(more, blocks + 8);
}

TEST_F(EnginePlayback, ALineDeliversItsMarkersToTheTalkingHeadInOrder) {
    for (uint32_t id : {SndAnnounceIlvane + 19, SndAnnounceMorgrub + 2}) {
        SCOPED_TRACE(id);
        player.markers.clear();
        const int32_t sound = Use(id, SndSpeechSlot);
        ASSERT_EQ(QvStartStream(sound, 127, 2), 0);
        ASSERT_EQ(QvSetTrigger(sound, nullptr, 0), 0);
        int64_t ticks = 0;
        while (Playing(sound) && ticks < 1000) {
            Tick();
            ++ticks;
            if (player.markerWaiting) {
                player.markerWaiting = false;
                if (Playing(sound)) QvSetTrigger(sound, nullptr, 0);
            }
        }
        EXPECT_FALSE(Playing(sound));
        SoundImage image;
        std::string why;
        ASSERT_TRUE(ReadSoundImage(resources->at(id), &image, &why)) << why;
        const SoundWalk walk = WalkSoundImage(image, 0, 2000);
        EXPECT_EQ(player.markers, walk.markers);
    }
}

TEST_F(EnginePlayback, TheCinematicRumbleRunsFromMemoryUntilStopped) {
    const int32_t sound = Use(SndCinematicRumble, SndCinematicRumble - SndFirstId);
    ASSERT_EQ(QvStartSound(sound, 2), 0);
    const int64_t blocks = static_cast<int64_t>(Frames(SndCinematicRumble, 1) / kBlockFrames);
    for (int64_t i = 0; i < 3 * blocks; ++i) Tick();
    EXPECT_TRUE(Playing(sound));
    EXPECT_GE(AudibleBlocks(static_cast<size_t>(blocks), static_cast<size_t>(3 * blocks)), 2 * blocks - 2);
    QvStopSound(sound);
    EXPECT_FALSE(Playing(sound));
}

}  // namespace
