// The QVRS writer against the layout the sound engine reads: big-endian
// header and events, the FRMT at the audio, offsets made absolute, and the
// refusals that keep every image playable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/sound/sound_image_walk.h"
#include "tools/sound/qvrs_writer.h"

namespace {

std::vector<int16_t> Ramp(size_t n) {
    std::vector<int16_t> samples(n);
    // Values wrap to int16: i = 0 gives -500 (bytes FE 0C), and i = 1 gives -463.
    for (size_t i = 0; i < n; ++i) samples[i] = static_cast<int16_t>(i * 37 - 500);
    return samples;
}

TEST(QvrsWriter, LaysOutHeaderMapAndBigEndianAudio) {
    QvrsWriter writer;
    // The value 0x1234 is the last sample, so the image must end with 12 34.
    const std::vector<int16_t> first = Ramp(6), second = {-2, 0x1234};
    QvrsAddText(&writer, "MK5");
    QvrsAddRegion(&writer, first.data(), first.size());
    QvrsAddText(&writer, "MK67");
    QvrsAddRegion(&writer, second.data(), second.size());
    QvrsAddJump(&writer, 12, 0, 0);
    QvrsAddStop(&writer);
    Bytes image;
    std::string error;
    ASSERT_EQ(QvrsBuild(writer, 0xCAFEF00D, &image, &error), 0) << error;

    // FRMT 28, TEXT "MK5" 16, REGN 16, TEXT "MK67" 17, REGN 16, JUMP 24, STOP 12.
    const uint32_t n = 28 + 16 + 16 + 17 + 16 + 24 + 12;
    // The image holds a 24-byte header, then the map, then 16 bytes of audio: 8 samples of 2 bytes
    // each.
    ASSERT_EQ(image.size(), 24 + n + 16u);
    // The stamp is at offset 4, and the map's size is at offset 12.
    EXPECT_EQ(GetBigEndian32(&image[4]), 0xCAFEF00Du);
    EXPECT_EQ(GetBigEndian32(&image[12]), n);
    // The audio starts right after the header and the map.
    const uint32_t audio = n + 24;
    EXPECT_EQ(image[audio], 0xFE);   // -500 big-endian
    EXPECT_EQ(image[audio + 1], 0x0C);
    EXPECT_EQ(image[image.size() - 2], 0x12);
    EXPECT_EQ(image[image.size() - 1], 0x34);

    SoundImage read;
    ASSERT_TRUE(ReadSoundImage(image, &read, &error)) << error;
    EXPECT_EQ(read.bits, 16u);
    EXPECT_EQ(read.rate, 22050u);
    EXPECT_EQ(read.channels, 1u);
    // Six events follow FRMT: TEXT, REGN, TEXT, REGN, JUMP and STOP.
    ASSERT_EQ(read.events.size(), 6u);
    EXPECT_EQ(read.events[0].at, audio);
    EXPECT_EQ(read.events[0].text, "MK5");
    // A region's word is its length in bytes: six samples give 12.
    EXPECT_EQ(read.events[1].words, (std::vector<uint32_t>{12}));
    // The second marker stands where the first region ends.
    EXPECT_EQ(read.events[2].at, audio + 12);
    EXPECT_EQ(read.events[4].words, (std::vector<uint32_t>{audio + 12, 0, 0}));   // the target made absolute
}

TEST(QvrsWriter, AMapOfExactly4088BytesPassesTheEngineAndOneMoreIsRefused) {
    for (uint32_t wanted : {kQvrsMapLimit, kQvrsMapLimit + 1}) {
        SCOPED_TRACE(wanted);
        QvrsWriter writer;
        const std::vector<int16_t> samples = Ramp(4);
        QvrsAddRegion(&writer, samples.data(), samples.size());
        // FRMT 28 + REGN 16 + STOP 12, then markers of 16 bytes and one to fill up.
        uint32_t n = 28 + 16 + 12;
        // 16-byte markers are added while at least 32 bytes remain, which leaves 16 to 31 bytes
        // for the last marker.
        while (wanted - n >= 16 + 16) {
            QvrsAddText(&writer, "MK1");
            n += 16;
        }
        // A TEXT event of L characters takes 13 + L bytes ("MK5" takes 16). At the limit the
        // remainder is 16, giving a 3-character filler; one byte over, it is 17, giving 4.
        QvrsAddText(&writer, std::string(wanted - n - 13, 'x'));
        QvrsAddStop(&writer);
        ASSERT_EQ(QvrsMapBytes(writer), wanted);
        Bytes image;
        std::string error;
        if (wanted == kQvrsMapLimit) {
            ASSERT_EQ(QvrsBuild(writer, 0, &image, &error), 0) << error;
            SoundImage read;
            EXPECT_TRUE(ReadSoundImage(image, &read, &error)) << error;
        } else {
            EXPECT_EQ(QvrsBuild(writer, 0, &image, &error), -1);
            EXPECT_NE(error.find("4088"), std::string::npos) << error;
        }
    }
}

TEST(QvrsWriter, RefusesImagesTheEngineCouldNotPlay) {
    const std::vector<int16_t> samples = Ramp(5);
    struct Case {
        const char* what;
        // Each case is a lambda without captures, which converts to this function pointer.
        void (*build)(QvrsWriter*, const std::vector<int16_t>&);
    } cases[] = {
        {"stereo region of half a frame",
         [](QvrsWriter* w, const std::vector<int16_t>& s) {
             QvrsSetFormat(w, 16, 22050, 2);
             // A 16-bit stereo frame is 4 bytes, so 5 samples (10 bytes) end halfway through a
             // frame.
             QvrsAddRegion(w, s.data(), 5);
             QvrsAddStop(w);
         }},
        {"no STOP at the end",
         [](QvrsWriter* w, const std::vector<int16_t>& s) { QvrsAddRegion(w, s.data(), 4); }},
        {"audio without a region",
         [](QvrsWriter* w, const std::vector<int16_t>& s) {
             QvrsAddRegion(w, s.data(), 4);
             // These bytes are appended straight to the audio, so no REGN covers them.
             w->audio.push_back(0);
             w->audio.push_back(0);
             QvrsAddStop(w);
         }},
        {"a jump past the audio",
         [](QvrsWriter* w, const std::vector<int16_t>& s) {
             QvrsAddRegion(w, s.data(), 4);
             // The jump target of 100 lies far past the 8 bytes of audio.
             QvrsAddJump(w, 100, 0, 0);
             QvrsAddStop(w);
         }},
        {"8-bit audio",
         [](QvrsWriter* w, const std::vector<int16_t>& s) {
             QvrsSetFormat(w, 8, 22050, 1);
             QvrsAddRegion(w, s.data(), 4);
             QvrsAddStop(w);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvrsWriter writer;
        c.build(&writer, samples);
        Bytes image = {1, 2, 3};
        std::string error;
        EXPECT_EQ(QvrsBuild(writer, 0, &image, &error), -1);
        EXPECT_FALSE(error.empty());
    }
}

TEST(QvrsWriter, ALoopingImageJumpsBackUntilTheHookSaysStop) {
    QvrsWriter writer;
    // The head is 8 bytes and the body is 16 bytes, so a jump target of 8 lands on the body's
    // start.
    const std::vector<int16_t> head = Ramp(4), body = Ramp(8);
    QvrsAddRegion(&writer, head.data(), head.size());
    QvrsAddRegion(&writer, body.data(), body.size());
    QvrsAddJump(&writer, 8, 0, 0);
    QvrsAddStop(&writer);
    Bytes bytes;
    std::string error;
    ASSERT_EQ(QvrsBuild(writer, 0, &bytes, &error), 0) << error;
    SoundImage image;
    ASSERT_TRUE(ReadSoundImage(bytes, &image, &error)) << error;

    // With hook 0 the jump is taken each time. The walk plays the head and then the body six
    // times, stopping at 7 regions, so only the jumps after bodies 1 to 5 happen.
    const SoundWalk looping = WalkSoundImage(image, 0, 7);
    EXPECT_EQ(looping.error, "");
    EXPECT_FALSE(looping.stopped);
    EXPECT_EQ(looping.regions.size(), 7u);
    EXPECT_EQ(looping.backwardJumps, 5);
    EXPECT_EQ(looping.regions[2], looping.regions[1]);   // the body again, not the head

    // Hook 128 keeps the jump from being taken, so the walk plays the head and the body and then
    // reaches STOP.
    const SoundWalk leaving = WalkSoundImage(image, 128, 7);   // the host's "leave the loop"
    EXPECT_TRUE(leaving.stopped);
    EXPECT_EQ(leaving.regions.size(), 2u);
}

}  // namespace
