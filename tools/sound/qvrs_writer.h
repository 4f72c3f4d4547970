// Builds QVRS sound images: the "QVRS" header, the "MAP " chunk of timed
// events (FRMT, REGN, JUMP, TEXT, STOP) and the audio behind it, every number
// big-endian. Events are added at the current end of the audio, so offsets
// are kept relative to the audio and made absolute when the image is built;
// audio is stored uncompressed.
//
// The engine reads a map of at most 4088 event bytes, a FRMT first whose
// offset is where the audio starts, and regions of whole frames; the builder
// refuses anything else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/le_bytes.h"

constexpr uint32_t kQvrsMapLimit = 4088;   // event bytes the engine's 4096-byte map holds

struct QvrsEvent {
    uint32_t tag;                  // ChunkTag("REGN") ...
    uint32_t at;                   // audio-relative offset where it applies
    std::vector<uint32_t> words;   // payload after the offset (a JUMP's target is audio-relative)
    std::string text;              // TEXT
};

struct QvrsWriter {
    uint32_t bits = 16;
    uint32_t rate = 22050;
    uint32_t channels = 1;
    Bytes audio;                   // big-endian samples
    std::vector<QvrsEvent> events;
};

void QvrsSetFormat(QvrsWriter* writer, uint32_t bits, uint32_t rate, uint32_t channels);
uint32_t QvrsPosition(const QvrsWriter& writer);
uint32_t QvrsFrameBytes(const QvrsWriter& writer);
// Appends 16-bit samples (interleaved when stereo) and one region over them.
void QvrsAddRegion(QvrsWriter* writer, const int16_t* samples, size_t count);
// A marker that fires its triggers at the current position.
void QvrsAddText(QvrsWriter* writer, const std::string& text);
// A jump from the current position to an audio-relative target, taken by the
// engine's hook test (hook 0: always, until the host sets the hook to 128).
void QvrsAddJump(QvrsWriter* writer, uint32_t target, uint32_t hook, uint32_t fadeMs);
void QvrsAddStop(QvrsWriter* writer);
// Bytes of the map's events (the chunk's N), FRMT included.
uint32_t QvrsMapBytes(const QvrsWriter& writer);

// The whole image; `stamp` fills the header word the engine does not read
// (the builder keeps the hash of the sound's inputs there). 0 on success, -1
// with a message when the map is too big, regions do not hold whole frames,
// an event lies outside the audio or the image does not end with a STOP.
int QvrsBuild(const QvrsWriter& writer, uint32_t stamp, Bytes* out, std::string* error);

void PutBigEndian32(Bytes* out, uint32_t value);
uint32_t GetBigEndian32(const uint8_t* p);
