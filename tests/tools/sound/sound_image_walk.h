// Reading built sound images for the tools' tests: the map goes through the
// sound engine's own checks (ConvertMap) and is then walked as the engine's
// dispatch walks it, with the engine's jump-hook rule, so that a test sees
// which regions play, which markers fire and whether the sound ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/dispatch.h"
#include "tools/formats/le_bytes.h"
#include "tools/sound/qvrs_writer.h"

struct SoundEvent {
    uint32_t tag;
    uint32_t at;                   // image offset
    std::vector<uint32_t> words;   // payload after the offset
    std::string text;
};

struct SoundImage {
    uint32_t stamp = 0;
    uint32_t mapBytes = 0;
    uint32_t bits = 0, rate = 0, channels = 0;
    uint32_t audioAt = 0;
    size_t size = 0;
    std::vector<SoundEvent> events;   // after the FRMT
};

// Checks the image as the engine does for a sound in memory (tags, the map's
// size, ConvertMap's walk, FRMT first at the audio) and reads its events.
inline bool ReadSoundImage(const Bytes& image, SoundImage* out, std::string* why) {
    if (image.size() < 24 || GetBigEndian32(image.data()) != Tag("QVRS") ||
        GetBigEndian32(image.data() + 8) != Tag("MAP ")) {
        *why = "not a QVRS image with a map";
        return false;
    }
    const uint32_t n = GetBigEndian32(image.data() + 12);
    if (uint64_t(n) + 24 > image.size()) {
        *why = "the map runs past the image";
        return false;
    }
    static uint8_t map[MapSize];
    if (ConvertMap(map, image.data() + 8, n + 8) != 0) {
        *why = "the engine's map check refuses it";
        return false;
    }
    out->stamp = GetBigEndian32(image.data() + 4);
    out->mapBytes = n;
    out->audioAt = n + 24;
    out->size = image.size();
    out->events.clear();
    for (int32_t at = 8; at < MapEnd(map); at += 8 + static_cast<int32_t>(MapEventSize(map, at))) {
        SoundEvent event{MapEventTag(map, at), MapEventWord(map, at, 0), {}, {}};
        const uint32_t size = MapEventSize(map, at);
        if (event.tag == Tag("TEXT")) {
            event.text = MapEventText(map, at);
        } else {
            for (uint32_t w = 1; w < size / 4; ++w) event.words.push_back(MapEventWord(map, at, static_cast<int32_t>(w)));
        }
        if (at == 8) {
            if (event.tag != Tag("FRMT") || event.at != out->audioAt || event.words.size() != 4) {
                *why = "the map does not begin with FRMT at the audio";
                return false;
            }
            out->bits = event.words[1];
            out->rate = event.words[2];
            out->channels = event.words[3];
            continue;
        }
        out->events.push_back(event);
    }
    return true;
}

struct SoundWalk {
    std::vector<std::pair<uint32_t, uint32_t>> regions;   // offset, length, in the order played
    std::vector<std::string> markers;                     // TEXT events in the order fired
    int backwardJumps = 0;
    bool stopped = false;
    std::string error;
};

// Plays the events as the dispatch does, from the audio's start, until STOP,
// an error or `regionLimit` regions.
inline SoundWalk WalkSoundImage(const SoundImage& image, int32_t hook, size_t regionLimit) {
    SoundWalk walk;
    uint32_t current = image.audioAt;
    size_t e = 0;
    bool seek = true;
    while (walk.regions.size() < regionLimit) {
        if (seek) {
            for (e = 0; e < image.events.size() && image.events[e].at != current; ++e) {
            }
            seek = false;
        }
        if (e >= image.events.size() || image.events[e].at != current) {
            walk.error = "no event at offset " + std::to_string(current);
            return walk;
        }
        const SoundEvent& event = image.events[e];
        if (event.tag == Tag("REGN")) {
            if (event.words.size() != 1 || uint64_t(current) + event.words[0] > image.size) {
                walk.error = "a region runs past the image";
                return walk;
            }
            walk.regions.push_back({current, event.words[0]});
            current += event.words[0];
            seek = true;
        } else if (event.tag == Tag("TEXT")) {
            walk.markers.push_back(event.text);
            ++e;
        } else if (event.tag == Tag("STOP")) {
            walk.stopped = true;
            return walk;
        } else if (event.tag == Tag("JUMP")) {
            if (JumpHookTest(&hook, static_cast<int32_t>(event.words[1])) == 0) {
                if (event.words[0] < current) ++walk.backwardJumps;
                current = event.words[0];
                seek = true;
            } else {
                ++e;
            }
        } else {
            walk.error = "an event the dispatch does not know";
            return walk;
        }
    }
    return walk;
}

// The number a talking head reads from a marker: from the third character
// on, the first run of decimal digits, kept to 16 bits; 0 without one.
inline int MarkerNumber(const std::string& text) {
    size_t i = 2;
    while (i < text.size() && (text[i] < '0' || text[i] > '9')) ++i;
    uint32_t number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) number = number * 10 + (text[i] - '0');
    return static_cast<int>(number & 0xFFFF);
}
