// A timer thread runs the interrupt routine while the main thread sends
// opcodes: the engine lock keeps them apart, and the streamer lets slices
// run during the host's read.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "quavr/engine/wave/tracks.h"
#include "quavr/engine/wave/wave.h"
#include "tests/quavr/engine_harness.h"

namespace {

// Calls the interrupt routine on its own thread about every 100 µs from construction until
// destruction; the destructor sets stop_ and joins, so no call runs after the object is gone.
class TimerThread {
public:
    explicit TimerThread(EngineHarness& engine) : engine_(engine), thread_([this] { Run(); }) {}
    ~TimerThread() {
        stop_ = true;
        thread_.join();
    }
    int64_t Calls() const { return calls_.load(); }
    // Lets the timer thread in: the lock favours neither thread.
    void WaitForCall() {
        int64_t before = Calls();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Calls() == before && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }

private:
    void Run() {
        while (!stop_) {
            engine_.data.interruptRoutine();
            calls_++;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    EngineHarness& engine_;
    std::atomic<bool> stop_{false};
    std::atomic<int64_t> calls_{0};
    // Declared last, so engine_, stop_ and calls_ are initialised before the thread starts Run.
    std::thread thread_;
};

Bytes Looping(uint32_t bits, uint32_t channels, uint32_t rate) {
    // 12-bit sounds take a fixed 6000 bytes, the others 4000 frames, e.g. 4000 x 2 bytes x 2
    // channels = 16000 for 16-bit stereo; the text "m" before the jump is the mark the triggers
    // below name.
    size_t bytes = bits == 12 ? 6000 : 4000 * bits / 8 * channels;
    return QvrsBuilder().Format(bits, rate, channels).Region(Ramp8(bytes, 3)).Text("m").Jump(0, 0, 0).Stop().Build();
}

using Threads = EngineTest;

TEST_F(Threads, OpcodesAndTheInterruptShareTheEngine) {
    TestDriver.keepWritten = false;
    ASSERT_EQ(48, engine.Init());
    engine.sounds[1] = Looping(8, 1, 22050);
    engine.sounds[2] = Looping(16, 2, 44100);
    engine.sounds[3] = Looping(12, 1, 11025);
    engine.sounds[4] = Looping(8, 2, 8000);
    engine.streams[10].image = QvrsBuilder().Format(16, 22050, 2).Region(Bytes(100000, 9)).Text("s").Jump(0, 0, 50)
                                   .Audio(Bytes(8000, 9)).Stop().Build();
    engine.streams[11].image = engine.streams[10].image;
    // Host routine 30 does nothing, so triggers that call it on odd i leave the engine alone.
    QvSetHostRoutine(30, [](const char*, const QvWord*) {});
    {
        TimerThread timer(engine);
        for (int32_t i = 0; i < 4000; i++) {
            // Every eighth opcode waits for a timer call, so interrupts fall between the opcodes.
            if (i % 8 == 0) timer.WaitForCall();
            int32_t sound = 1 + i % 4;
            switch (i % 13) {
            case 0: QvCommand(QvOpcodeStartSound, sound, i % 128); break;
            case 1: QvCommand(QvOpcodeSetParam, sound, QvParamPan, i % 128); break;
            case 2: QvCommand(QvOpcodeFadeParam, sound, QvParamVolume, i % 100, 1 + i % 30); break;
            case 3: QvCommand(QvOpcodeSetTrigger, sound, reinterpret_cast<QvWord>("m"), i % 2 ? 30 : QvOpcodeStopSound, sound); break;
            case 4: QvCommand(QvOpcodeDeferCommand, 1 + i % 5, QvOpcodeStartSound, sound, 5); break;
            case 5: QvCommand(QvOpcodeStartStream, 10 + i % 2, 60, 1 + i % 2); break;
            case 6: QvCommand(QvOpcodeProcessStreams); break;
            case 7: QvCommand(QvOpcodeSwitchStream, 10, 11, 100, i % 2, 0); break;
            case 8: QvCommand(QvOpcodeSetGroupVolume, i % 5, 60 + i % 60); break;
            case 9: QvCommand(QvOpcodeStopSound, sound); break;
            case 10: QvCommand(QvOpcodeSetHook, sound, i % 2 ? 128 : 0); break;
            case 11: QvCommand(QvOpcodeProcessStreams); break;
            // i % 13 == 12 and i % 200 == 12 hold together only for i = 12 and 2612, so all sounds
            // stop twice in the run.
            case 12: if (i % 200 == 12) QvCommand(QvOpcodeStopAllSounds); break;
            }
        }
        EXPECT_GE(timer.Calls(), 500);
    }
    // The active list is whole: every listed track plays, none twice.
    int32_t listed = 0;
    for (Track* t = Wave.trackList; t; t = t->next) {
        EXPECT_NE(0, t->sound);
        // Bounding the count by trackCount ends the walk on a cycle instead of looping forever.
        ASSERT_LE(++listed, Wave.trackCount);
    }
    EXPECT_GT(TestDriver.handedOut, 0);
    EXPECT_FALSE(engine.Printed("navigation error"));
}

TEST_F(Threads, SlicesRunWhileTheHostReadsAStream) {
    TestDriver.keepWritten = false;
    ASSERT_EQ(48, engine.Init());
    engine.streams[10].image = QvrsBuilder().Format(16, 22050, 2).Region(Bytes(300000, 9)).Stop().Build();
    ASSERT_EQ(0, QvCommand(QvOpcodeStartStream, 10, 60, 1));
    TimerThread timer(engine);
    std::atomic<bool> sliced{false};
    engine.duringRead = [&] {
        // Wait, without the engine lock, for the timer thread to finish an interrupt.
        int64_t before = timer.Calls();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waiting for two more calls, not one, ensures at least one call both started and ended
        // during the host read.
        while (timer.Calls() < before + 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        if (timer.Calls() >= before + 2) sliced = true;
    };
    QvCommand(QvOpcodeProcessStreams);
    EXPECT_TRUE(sliced.load());
    // Cleared while timer and sliced still exist, so no later read runs a hook that refers to
    // them.
    engine.duringRead = nullptr;
}

}  // namespace
