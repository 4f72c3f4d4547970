// Opcodes 5 and 6 and the commands module's control routine: the engine's
// state as one image, and back.
#include <vector>

#include "quavr/engine/commands.h"
#include "quavr/engine/triggers.h"
#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/streamer.h"
#include "quavr/engine/wave/tracks.h"
#include "tests/quavr/engine_harness.h"

namespace {

// The save image is an 8-byte header followed by four sections of 640, 2848, 33408 and 480 bytes.
// The bad-image test derives its offsets from these: fades at 8, triggers at 648, dispatches at
// 3496 and tracks at 36904.
constexpr int32_t ImageSize = 8 + 640 + 2848 + 33408 + 480;

Bytes Music() {
    // The "loop" text sits before the jump back to the start, so the trigger set in Populate on
    // "loop" fires once the ramp reaches it.
    return QvrsBuilder().Format(8, 22050, 1).Region(Ramp8(3000, 7)).Text("loop").Jump(0, 0, 0).Stop().Build();
}
Bytes Effect() { return QvrsBuilder().Format(16, 11025, 2).Region(Samples16(std::vector<int>(40000, 9000))).Stop().Build(); }

// Sounds 1 to 3 are available in memory. Sound 3 is only started by the deferred command or by a
// test directly.
class EngineSave : public EngineTest {
protected:
    void SetUp() override {
        ASSERT_EQ(48, engine.Init());
        engine.sounds[1] = Music();
        engine.sounds[2] = Effect();
        engine.sounds[3] = Effect();
    }
    // Two tracks with parameters, a fade, a trigger and a deferred command.
    void Populate() {
        ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 1, 40));
        ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 2, 60));
        ASSERT_EQ(0, engine.Command(QvOpcodeSetParam, 1, QvParamPan, 20));
        ASSERT_EQ(0, engine.Command(QvOpcodeSetParam, 2, QvParamGroup, 3));
        ASSERT_EQ(0, engine.Command(QvOpcodeSetHook, 1, 5));
        ASSERT_EQ(0, engine.Command(QvOpcodeFadeParam, 2, QvParamVolume, 10, 120));
        ASSERT_EQ(0, QvCommand(QvOpcodeSetTrigger, 1, reinterpret_cast<QvWord>("loop"), QvOpcodeSetParam, 1,
                               QvParamPan, 100));
        ASSERT_EQ(0, QvCommand(QvOpcodeSetTrigger, 2, reinterpret_cast<QvWord>("never"), QvOpcodeStopSound, 1));
        ASSERT_EQ(0, QvCommand(QvOpcodeDeferCommand, 500, QvOpcodeStartSound, 3, 20));
        // Seven interrupts move the fade and the deferred command partway, so the image holds
        // state in motion rather than only fresh settings.
        engine.Interrupt(7);
    }
    Bytes Save() {
        // Save is given more room than it needs. It must answer exactly ImageSize, and the copy is
        // cut to that length so images can be compared byte for byte.
        Bytes image(64000, 0xEE);
        EXPECT_EQ(ImageSize, engine.Command(QvOpcodeSave, reinterpret_cast<QvWord>(image.data()), 64000));
        image.resize(ImageSize);
        return image;
    }
    int32_t Restore(const Bytes& image) {
        return engine.Command(QvOpcodeRestore, reinterpret_cast<QvWord>(image.data()), static_cast<QvWord>(image.size()));
    }
};

TEST_F(EngineSave, TheImageNeedsRoomForEverySection) {
    Bytes buffer(ImageSize, 0);
    struct Case {
        int32_t size, result;
    } cases[] = {{0, -1}, {9999, -1}, {10000, -5}, {ImageSize - 1, -5}, {ImageSize, ImageSize}, {64000, ImageSize}};
    buffer.resize(64000);
    for (const Case& c : cases) {
        engine.ClearTexts();
        EXPECT_EQ(c.result, engine.Command(QvOpcodeSave, reinterpret_cast<QvWord>(buffer.data()), c.size)) << c.size;
        EXPECT_EQ(c.result == -1, engine.Printed("ERR: save buffer too small")) << c.size;
    }
    // A null buffer answers -1 whatever the size.
    EXPECT_EQ(-1, engine.Command(QvOpcodeSave, 0, 64000));
    EXPECT_EQ(37384, ImageSize);
}

// The output of 40 interrupts after the save is the reference. Other sounds and group volumes are
// then played, the image is restored, and the same 40 interrupts must write identical blocks.
TEST_F(EngineSave, ARestoredEnginePlaysOnExactlyAsTheSavedOne) {
    Populate();
    Bytes image = Save();
    TestDriver.written.clear();
    engine.Interrupt(40);
    auto expected = TestDriver.written;
    // Something else entirely, then back.
    engine.Command(QvOpcodeStopAllSounds);
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 3, 10));
    engine.Command(QvOpcodeSetGroupVolume, 9, 3);
    engine.Interrupt(5);
    ASSERT_EQ(ImageSize, Restore(image));
    // A fresh save equal to the restored image shows that every section comes back unchanged.
    EXPECT_EQ(image, Save());
    EXPECT_EQ(-1, engine.Command(QvOpcodeGetParam, 3, QvParamPlaying));
    EXPECT_EQ(5, engine.Command(QvOpcodeGetHook, 1));
    // Pan 100 comes from the "loop" trigger, which had fired before the save. The restored track
    // keeps that value rather than the 20 it was first set to.
    EXPECT_EQ(100, engine.Command(QvOpcodeGetParam, 1, QvParamPan));   // the marker had passed
    // CheckTrigger with every argument -1 answers 1 after a good restore, against 0 after the
    // failed restores below.
    EXPECT_EQ(1, QvCommand(QvOpcodeCheckTrigger, -1, -1, -1));
    TestDriver.written.clear();
    engine.Interrupt(40);
    EXPECT_EQ(expected, TestDriver.written);
}

TEST_F(EngineSave, ARestoreIntoAnotherTrackCountFailsWithAllSoundsStopped) {
    Populate();
    Bytes image = Save();
    engine.Command(QvOpcodeTerminate);
    // The engine is restarted with 4 tracks, while the image was saved from 8. The sound and
    // trigger set here must be gone after the failed restore.
    ASSERT_EQ(48, engine.Init(4));
    ASSERT_EQ(0, engine.Command(QvOpcodeStartSound, 3, 10));
    ASSERT_EQ(0, QvCommand(QvOpcodeSetTrigger, 3, 0, 30));
    EXPECT_EQ(-1, Restore(image));
    EXPECT_TRUE(engine.Printed("ERR: waveMixCount changed between save and restore"));
    EXPECT_EQ(0, engine.Command(QvOpcodeGetNextSound, 0));
    EXPECT_EQ(0, QvCommand(QvOpcodeCheckTrigger, -1, -1, -1));
}

TEST_F(EngineSave, ABadImageChangesNothingButTheStop) {
    Populate();
    const Bytes good = Save();
    // The section starts are derived from the sizes in ImageSize. The cases below poke values at
    // fixed distances into these sections.
    const int32_t fades = 8, triggers = fades + 640, dispatches = triggers + 2848, tracks = dispatches + 33408;
    struct Case {
        const char* what;
        int32_t at;
        uint32_t value;
    } cases[] = {
        {"version", 0, 47},
        {"fade status", fades, 7},
        {"fade counter above its length", fades + 16, 100000},
        {"trigger text without its end", triggers + 4 + 255, 'x'},
        {"deferred counter", triggers + 8 * 308, 0xFFFFFFFF},
        {"dispatch word size", dispatches + 4, 24},
        {"dispatch map size", dispatches + 24 + 4, 0x10000000},
        {"dispatch stream", dispatches + 24 + 4096, 9},
        {"track group", tracks + 5 * 4, 99},
        {"track volume", tracks + 7 * 4, 128},
    };
    // Each case corrupts one field of a fresh copy of the good image. Populate runs again first,
    // so the restore has live sounds and triggers to wipe.
    for (const Case& c : cases) {
        Bytes bad = good;
        // Filling all 256 bytes with 'x' leaves the trigger text with no terminator. For the
        // map-size case only the first byte at the offset is set to 0x10.
        if (std::string(c.what) == "trigger text without its end") {
            for (int32_t i = 0; i < 256; i++) bad[static_cast<size_t>(triggers + 4 + i)] = 'x';
        } else if (std::string(c.what) == "dispatch map size") {
            bad[static_cast<size_t>(dispatches + 24 + 4)] = 0x10;
        } else {
            // Every other case writes its value as four little-endian bytes at the given offset.
            for (int32_t i = 0; i < 4; i++) bad[static_cast<size_t>(c.at + i)] = static_cast<uint8_t>(c.value >> (8 * i));
        }
        Populate();
        engine.ClearTexts();
        EXPECT_EQ(-1, Restore(bad)) << c.what;
        EXPECT_TRUE(engine.Printed("ERR: restore buffer contains bad data")) << c.what;
        EXPECT_EQ(0, engine.Command(QvOpcodeGetNextSound, 0)) << c.what;
        EXPECT_EQ(0, QvCommand(QvOpcodeCheckTrigger, -1, -1, -1)) << c.what;
    }
    // An image cut to 20000 bytes fails. The untouched good image still restores afterwards, so
    // the failures left nothing that blocks a later restore.
    EXPECT_EQ(-1, Restore(Bytes(good.begin(), good.begin() + 20000)));
    EXPECT_EQ(ImageSize, Restore(good));
}

TEST_F(EngineSave, AStreamedTrackGetsANewStreamFromWhereItWas) {
    // This is 16-bit stereo, four bytes per frame, so one 1024-frame block covers 4096 bytes of
    // the stream.
    engine.streams[5].image = QvrsBuilder().Format(16, 22050, 2).Region(Bytes(300000, 40)).Stop().Build();
    ASSERT_EQ(0, engine.Command(QvOpcodeStartStream, 5, 10, 2));
    engine.Command(QvOpcodeProcessStreams);
    engine.Interrupt(3);
    Bytes image = Save();
    Dispatch* d = TrFindFirst(5)->dp;
    uint32_t at = d->currentOffset;
    engine.Interrupt(3);
    ASSERT_EQ(ImageSize, Restore(image));
    d = TrFindFirst(5)->dp;
    ASSERT_NE(nullptr, d->streamID);
    // After the restore, the dispatch, its new stream and its first zone all start at the saved
    // offset rather than where playback had moved to.
    EXPECT_EQ(at, d->currentOffset);
    EXPECT_EQ(at, d->streamID->curOffset);
    ASSERT_NE(nullptr, d->streamZoneList);
    EXPECT_EQ(at, d->streamZoneList->offset);
    engine.Command(QvOpcodeProcessStreams);
    engine.Interrupt();
    // One more interrupt moves the dispatch on by exactly one block of 4096 bytes from the
    // restored offset.
    EXPECT_EQ(at + 4096, d->currentOffset);
    EXPECT_FALSE(engine.Printed("ERR"));
}

// These are globals because the writer and reader lambdas must not capture anything to convert to
// QvStateIoFunc pointers.
Bytes Written;
int32_t WrittenKind;

// Control code 0 saves through the caller's writer, which is called with kind 2. Code 1 restores
// through the reader, called with kind 3. The reader answers 0 when the stored image is larger
// than the length it is offered.
TEST_F(EngineSave, TheControlRoutineSavesAndRestoresThroughTheCallersRoutines) {
    Populate();
    auto writer = [](int32_t kind, void* block, int32_t length) -> int32_t {
        WrittenKind = kind;
        Written.assign(static_cast<uint8_t*>(block), static_cast<uint8_t*>(block) + length);
        return 1;
    };
    auto reader = [](int32_t kind, void* block, int32_t length) -> int32_t {
        WrittenKind = kind;
        if (Written.size() > static_cast<size_t>(length)) return 0;
        std::copy(Written.begin(), Written.end(), static_cast<uint8_t*>(block));
        return static_cast<int32_t>(Written.size());
    };
    QvStateIoFunc write = writer, read = reader;
    EXPECT_EQ(ImageSize, QvControl(0, reinterpret_cast<void*>(write)));
    EXPECT_EQ(2, WrittenKind);
    EXPECT_EQ(Save(), Written);
    engine.Command(QvOpcodeStopAllSounds);
    EXPECT_EQ(ImageSize, QvControl(1, reinterpret_cast<void*>(read)));
    EXPECT_EQ(3, WrittenKind);
    EXPECT_EQ(Written, Save());
    // Codes 2, 3 and 9 answer 1, 0 and 0 without a routine. A save with a null routine answers -1.
    EXPECT_EQ(1, QvControl(2, nullptr));
    EXPECT_EQ(0, QvControl(3, nullptr));
    EXPECT_EQ(0, QvControl(9, nullptr));
    EXPECT_EQ(-1, QvControl(0, nullptr));
}

}  // namespace
