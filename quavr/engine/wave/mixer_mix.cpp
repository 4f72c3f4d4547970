// MixerMix: one loop per source format and output channel count (twelve),
// each with the four resampling paths, so no sample pays for a test of
// format, layout or mode. Every value is a table lookup, an add and a shift.
#include <algorithm>

#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/mixer.h"

namespace {

// Source formats: the table index of channel c of frame f.
struct Mono8 {
    static constexpr int Channels = 1;
    static int32_t Index(const uint8_t* p, int32_t f, int) { return p[f]; }
};
struct Stereo8 {
    static constexpr int Channels = 2;
    static int32_t Index(const uint8_t* p, int32_t f, int c) { return p[2 * f + c]; }
};
// Two 12-bit samples in three bytes: A = (b1 & 0x0F) << 8 | b0, B = (b1 & 0xF0) << 4 | b2.
struct Mono12 {
    static constexpr int Channels = 1;
    static int32_t Index(const uint8_t* p, int32_t f, int) {
        const uint8_t* b = p + 3 * (f >> 1);
        return (f & 1) ? ((b[1] & 0xF0) << 4 | b[2]) : ((b[1] & 0x0F) << 8 | b[0]);
    }
};
struct Stereo12 {
    static constexpr int Channels = 2;
    static int32_t Index(const uint8_t* p, int32_t f, int c) {
        const uint8_t* b = p + 3 * f;
        return c ? ((b[1] & 0xF0) << 4 | b[2]) : ((b[1] & 0x0F) << 8 | b[0]);
    }
};
// Signed big-endian 16-bit: its top twelve bits.
struct Mono16 {
    static constexpr int Channels = 1;
    static int32_t Index(const uint8_t* p, int32_t f, int) {
        return (static_cast<int16_t>(p[2 * f] << 8 | p[2 * f + 1]) >> 4) + 2048;
    }
};
struct Stereo16 {
    static constexpr int Channels = 2;
    static int32_t Index(const uint8_t* p, int32_t f, int c) {
        const uint8_t* b = p + 4 * f + 2 * c;
        return (static_cast<int16_t>(b[0] << 8 | b[1]) >> 4) + 2048;
    }
};

// The looked-up values of one source frame for each output channel: mono
// into stereo through the two pan rows, stereo into mono as the average.
template <class Src, int OutCh>
struct Voice {
    const int16_t* left;
    const int16_t* right;
    void Get(const uint8_t* p, int32_t f, int32_t* v) const {
        if constexpr (OutCh == 1) {
            if constexpr (Src::Channels == 1)
                v[0] = left[Src::Index(p, f, 0)];
            else
                v[0] = (left[Src::Index(p, f, 0)] + left[Src::Index(p, f, 1)]) >> 1;
        } else if constexpr (Src::Channels == 1) {
            int32_t i = Src::Index(p, f, 0);
            v[0] = left[i];
            v[1] = right[i];
        } else {
            v[0] = left[Src::Index(p, f, 0)];
            v[1] = right[Src::Index(p, f, 1)];
        }
    }
};

// Sums wrap at 16 bits.
template <int OutCh>
inline void Add(int16_t* dst, const int32_t* v) {
    for (int c = 0; c < OutCh; c++) dst[c] = static_cast<int16_t>(dst[c] + v[c]);
}

// S source frames into O output frames. Nearest-sample stepping may look one
// frame past the piece; it never goes beyond lastIndex.
template <class Src, int OutCh>
void Resample(const Voice<Src, OutCh>& voice, const uint8_t* p, int32_t S, int32_t O, int16_t* dst,
              int32_t lastIndex) {
    int32_t v[2] = {0, 0};
    int32_t w[2] = {0, 0};
    if (S == O) {
        for (int32_t k = 0; k < O; k++) {
            voice.Get(p, k, v);
            Add<OutCh>(dst + k * OutCh, v);
        }
        return;
    }
    if (O == 2 * S) {
        voice.Get(p, 0, v);
        for (int32_t k = 0; k + 1 < S; k++) {
            voice.Get(p, k + 1, w);
            Add<OutCh>(dst + 2 * k * OutCh, v);
            int32_t between[2];
            for (int c = 0; c < OutCh; c++) between[c] = (v[c] + w[c]) >> 1;
            Add<OutCh>(dst + (2 * k + 1) * OutCh, between);
            for (int c = 0; c < OutCh; c++) v[c] = w[c];
        }
        Add<OutCh>(dst + (2 * S - 2) * OutCh, v);   // the last frame fills the last two
        Add<OutCh>(dst + (2 * S - 1) * OutCh, v);
        return;
    }
    if (S == 2 * O) {
        for (int32_t k = 0; k < O; k++) {
            voice.Get(p, 2 * k, v);
            Add<OutCh>(dst + k * OutCh, v);
        }
        return;
    }
    constexpr bool Strict = Src::Channels == 1 && OutCh == 2;
    int32_t accumulator = -S;
    int32_t at = 0;
    for (int32_t k = 0; k < O; k++) {
        voice.Get(p, at, v);
        Add<OutCh>(dst + k * OutCh, v);
        accumulator += S;
        while (Strict ? accumulator > 0 : accumulator >= 0) {
            if (at < lastIndex) at++;
            accumulator -= O;
        }
    }
}

// The radio-chatter filter of 8-bit mono voices: each sample minus the mean
// of the four from it on, looked up and multiplied by 4. Samples past what
// may be read count as silence.
template <int OutCh>
void RadioChatter(const uint8_t* p, int32_t S, const int16_t* left, const int16_t* right, int16_t* dst,
                  int32_t readable) {
    const int32_t available = S + readable;
    auto sample = [&](int32_t i) { return i < available ? static_cast<int32_t>(p[i]) : 128; };
    int32_t sum = 0;
    for (int32_t i = 0; i < 4; i++) sum += sample(i) - 128;
    for (int32_t k = 0; k < S; k++) {
        int32_t x = p[k];
        int32_t index = std::clamp(x - (sum >> 2), 0, 255);
        int32_t v[2] = {left[index] * 4, right[index] * 4};
        Add<OutCh>(dst + k * OutCh, v);
        sum += sample(k + 4) - x;
    }
}

template <class Src, int OutCh>
void MixFormat(const uint8_t* p, int32_t S, int32_t O, int16_t* dst, const int16_t* left,
               const int16_t* right, int32_t lastIndex) {
    Resample<Src, OutCh>(Voice<Src, OutCh>{left, right}, p, S, O, dst, lastIndex);
}

template <int OutCh>
void MixInto(const uint8_t* p, int32_t S, int32_t bits, int32_t channels, int32_t O, int16_t* dst,
             const int16_t* left, const int16_t* right, int32_t lastIndex) {
    switch (bits * 2 + channels) {
    case 8 * 2 + 1: MixFormat<Mono8, OutCh>(p, S, O, dst, left, right, lastIndex); break;
    case 8 * 2 + 2: MixFormat<Stereo8, OutCh>(p, S, O, dst, left, right, lastIndex); break;
    case 12 * 2 + 1: MixFormat<Mono12, OutCh>(p, S, O, dst, left, right, lastIndex); break;
    case 12 * 2 + 2: MixFormat<Stereo12, OutCh>(p, S, O, dst, left, right, lastIndex); break;
    case 16 * 2 + 1: MixFormat<Mono16, OutCh>(p, S, O, dst, left, right, lastIndex); break;
    case 16 * 2 + 2: MixFormat<Stereo16, OutCh>(p, S, O, dst, left, right, lastIndex); break;
    }
}

}  // namespace

void MixerMix(const uint8_t* source, int32_t sourceFrames, int32_t bits, int32_t sourceChannels,
              int32_t outFrames, int32_t outOffset, int32_t volume, int32_t pan, int32_t readable) {
    const WaveConfig& c = Mixer.config;
    if (!c.mixBuf || !Mixer.amp8Table || !source || sourceFrames <= 0 || outFrames <= 0) return;
    if ((bits != 8 && bits != 12 && bits != 16) || (sourceChannels != 1 && sourceChannels != 2)) return;
    const int32_t outChannels = c.outChannelCount;
    const int32_t capacity = MixerCapacity();
    if (outOffset < 0 || outOffset >= capacity) return;
    outFrames = std::min(outFrames, capacity - outOffset);
    if (bits == 12 && sourceChannels == 1 && (sourceFrames & 1)) {
        if (outChannels == 1) QvReport("WARNING:odd inFrameCount with 12-bit data...");
        sourceFrames &= ~1;
        if (sourceFrames == 0) return;
    }
    readable = std::clamp(readable, 0, 4);
    const int32_t lastIndex = sourceFrames - 1 + readable * 8 / (bits * sourceChannels);
    const int32_t step = MixerVolumeStep(volume);
    const int32_t width = bits == 8 ? 256 : 4096;
    const int16_t* table = bits == 8 ? Mixer.amp8Table : Mixer.amp12Table;
    const int16_t* left = table + step * width;
    const int16_t* right = left;
    if (sourceChannels == 1 && outChannels == 2) {
        pan = std::clamp(pan, 0, 127);
        int32_t position = pan <= 64 ? (pan >> 3) - 8 : (pan >> 3) - 7;
        left = table + MixerPanTable[step][8 - position] * width;
        right = table + MixerPanTable[step][8 + position] * width;
    }
    int16_t* dst = c.mixBuf + outOffset * outChannels;
    bool chatter = Mixer.radioChatter && bits == 8 && sourceChannels == 1 && sourceFrames == outFrames;
    if (outChannels == 1) {
        if (chatter)
            RadioChatter<1>(source, sourceFrames, left, right, dst, readable);
        else
            MixInto<1>(source, sourceFrames, bits, sourceChannels, outFrames, dst, left, right, lastIndex);
    } else {
        if (chatter)
            RadioChatter<2>(source, sourceFrames, left, right, dst, readable);
        else
            MixInto<2>(source, sourceFrames, bits, sourceChannels, outFrames, dst, left, right, lastIndex);
    }
}
