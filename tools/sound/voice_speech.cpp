#include "tools/sound/voice_speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/sound/qvrs_writer.h"

namespace {

constexpr int kVoiceRate = 22050;
constexpr int kFastestRate = 320;   // words per minute a fitted line may reach

struct SpeakerVoice {
    const char* name;   // eSpeak NG voice and variant
    int rate;           // words per minute
    int pitch;          // 0..100
    int range;          // 0..100
};

// Ilvane: an American voice, high and lively. Morgrub: a British male
// voice, slow, low and flat.
constexpr SpeakerVoice kVoices[2] = {{"en-us+f5", 170, 72, 85}, {"en+m3", 142, 8, 30}};

unsigned VoiceSeed(const VoiceLine& line) { return 0x5EED0000u ^ line.id; }

struct Speech {
    std::vector<int16_t> samples;
    std::vector<espeak_EVENT> events;
};
Speech* Current;

int Collect(short* wave, int count, espeak_EVENT* events) {
    if (wave && count > 0) Current->samples.insert(Current->samples.end(), wave, wave + count);
    for (; events && events->type != espeakEVENT_LIST_TERMINATED; ++events) Current->events.push_back(*events);
    return 0;
}

int StartSynthesizer(std::string* error) {
    static bool started = false;
    if (started) return 0;
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr,
                                       espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
    if (rate != kVoiceRate) {
        *error = "eSpeak NG did not start at 22050 Hz (is espeak-ng-data installed?)";
        return -1;
    }
    espeak_SetSynthCallback(Collect);
    started = true;
    return 0;
}

int Speak(const VoiceLine& line, int rate, Speech* speech, std::string* error) {
    const SpeakerVoice& voice = kVoices[line.speaker];
    // The synthesizer draws its breath noise from the C library's rand(),
    // whose state a process inherits from whatever ran before: every attempt
    // at a line starts from the line's own seed.
    std::srand(VoiceSeed(line));
    if (espeak_SetVoiceByName(voice.name) != EE_OK) {
        *error = std::string("eSpeak NG has no voice ") + voice.name;
        return -1;
    }
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    *speech = Speech{};
    Current = speech;
    const espeak_ERROR result = espeak_Synth(line.text, std::strlen(line.text) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    Current = nullptr;
    if (result != EE_OK || speech->samples.empty()) {
        *error = "eSpeak NG could not speak line " + std::to_string(line.id);
        return -1;
    }
    return 0;
}

// The mouth shape of an eSpeak phoneme name (its English mnemonics).
MouthShape ShapeOf(const char* phoneme) {
    const char c = phoneme[0];
    if (c == '_' || c == 0) return kMouthRest;
    if (c == 'p' || c == 'b' || c == 'm') return kMouthClosed;
    if (c == 'f' || c == 'v') return kMouthLipTeeth;
    if (std::strchr("aAV@3", c)) return kMouthOpen;
    if (std::strchr("EeiIszSZj", c)) return kMouthWide;
    if (std::strchr("oOuU0w", c)) return kMouthRound;
    if ((c == 't' && phoneme[1] == 'S') || (c == 'd' && phoneme[1] == 'Z')) return kMouthWide;
    return kMouthTongue;
}

bool IsVowelShape(MouthShape shape) { return shape == kMouthOpen || shape == kMouthWide || shape == kMouthRound; }

struct Marker {
    uint32_t frame;
    MouthShape shape;
};

// Markers at the syllables (vowels), at closed and lip-teeth consonants that
// show, and at pauses; never two within `gapMs`, never the same shape twice
// in a row; the rest pose at the end.
std::vector<Marker> PlaceMarkers(const Speech& speech, uint32_t frames, int gapMs) {
    std::vector<Marker> markers;
    int lastMs = -gapMs;
    MouthShape last = kMouthRest;
    for (const espeak_EVENT& event : speech.events) {
        if (event.type != espeakEVENT_PHONEME) continue;
        char name[9] = {};
        std::memcpy(name, event.id.string, 8);
        const MouthShape shape = ShapeOf(name);
        const bool shows = IsVowelShape(shape) || shape == kMouthClosed || shape == kMouthLipTeeth || shape == kMouthRest;
        if (!shows || shape == last || event.audio_position - lastMs < gapMs) continue;
        const uint32_t frame = static_cast<uint32_t>(static_cast<int64_t>(event.audio_position) * kVoiceRate / 1000);
        if (frame >= frames) break;
        markers.push_back({frame, shape});
        lastMs = event.audio_position;
        last = shape;
    }
    if (last != kMouthRest) markers.push_back({frames, kMouthRest});
    return markers;
}

void BuildImage(const std::vector<int16_t>& samples, const std::vector<Marker>& markers, Speaker speaker,
                QvrsWriter* writer) {
    *writer = QvrsWriter{};
    QvrsSetFormat(writer, 16, kVoiceRate, 1);
    uint32_t at = 0;
    for (const Marker& marker : markers) {
        if (marker.frame > at) {
            QvrsAddRegion(writer, samples.data() + at, marker.frame - at);
            at = marker.frame;
        }
        QvrsAddText(writer, "MK" + std::to_string(MouthMarker(speaker, marker.shape)));
    }
    if (at < samples.size()) QvrsAddRegion(writer, samples.data() + at, samples.size() - at);
    QvrsAddStop(writer);
}

// Quiet samples at the end go, leaving 60 ms; the peak is brought to 90%.
void Finish(std::vector<int16_t>* samples) {
    size_t end = samples->size();
    while (end > 0 && std::abs((*samples)[end - 1]) < 48) --end;
    samples->resize(std::min(samples->size(), end + kVoiceRate * 60 / 1000));
    int peak = 1;
    for (int16_t s : *samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    for (int16_t& s : *samples) s = static_cast<int16_t>(std::clamp(std::lround(s * 0.9 * 32767.0 / peak), -32767L, 32767L));
}

}  // namespace

int MouthMarker(Speaker speaker, MouthShape shape) {
    return speaker == kSpeakerMorgrub ? shape - 1 : shape + 63;
}

std::string SpeakerIdentity(Speaker speaker) {
    const SpeakerVoice& voice = kVoices[speaker];
    return std::string("espeak-ng ") + espeak_Info(nullptr) + " " + voice.name + " " + std::to_string(voice.rate) +
           " " + std::to_string(voice.pitch) + " " + std::to_string(voice.range);
}

int RenderVoiceImage(const VoiceLine& line, uint32_t stamp, Bytes* out, std::string* error) {
    if (StartSynthesizer(error) != 0) return -1;
    Speech speech;
    int rate = kVoices[line.speaker].rate;
    if (Speak(line, rate, &speech, error) != 0) return -1;
    // A line that must fit its time is spoken faster until it does.
    while (line.fitMs > 0 && speech.samples.size() * 1000 > line.fitMs * static_cast<size_t>(kVoiceRate) &&
           rate < kFastestRate) {
        rate += 20;
        if (Speak(line, rate, &speech, error) != 0) return -1;
    }
    std::vector<int16_t> samples = speech.samples;
    Finish(&samples);
    QvrsWriter writer;
    for (int gap = kMarkerMinimumGapMs;; gap += 25) {
        BuildImage(samples, PlaceMarkers(speech, static_cast<uint32_t>(samples.size()), gap), line.speaker, &writer);
        if (QvrsMapBytes(writer) <= kQvrsMapLimit) break;
    }
    return QvrsBuild(writer, stamp, out, error);
}
