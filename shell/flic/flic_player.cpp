// Opening, reading and playing FLIC animations: the handle's life, the two
// ways of reading with their bounds, one frame's decode, and the timed play.
#include "shell/flic/flic_player.h"

#include <cstring>

#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/base/byte_order.h"
#include "platform/base/types.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "shell/flic/flic_internal.h"

namespace {

// The one frame buffer of file mode, shared by every handle.
// Off the shell reset list: scratch, filled by each read before it is used.
uint8_t FrameBuffer[FlicFrameBufferSize];

enum { FliTicksPerSecond = 70, ClosedWhileReading = 1 };

uint32_t HeaderWord(const FlicHandle* handle, int offset) { return ReadLe32(handle->header + offset); }
void SetHeaderWord(FlicHandle* handle, int offset, uint32_t value) {
    uint8_t* p = handle->header + offset;
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
    p[2] = uint8_t(value >> 16);
    p[3] = uint8_t(value >> 24);
}

int Fail(FlicHandle* handle, int code) {
    FlicCloseHandle(handle);
    return code;
}

// Reads size bytes of the animation: in memory mode `*where` points into the
// image; in file mode they land in `buffer`, read in pieces with a pump step
// after each. 0; -2 for a file-mode read above the frame buffer; -4 past the
// animation's end; ClosedWhileReading when a message handled in a pump step
// closed the handle.
int FlicRead(FlicHandle* handle, const uint8_t** where, uint8_t* buffer, uint32_t size) {
    if (handle->mode == FlicFromMemory) {
        const uint64_t used = uint64_t(handle->readPointer - handle->imageStart);
        if (used + size > handle->imageSize) return FlicNotFrame;
        *where = handle->readPointer;
        handle->readPointer += size;
        return FlicOk;
    }
    if (size > FlicFrameBufferSize) return FlicTooLarge;
    const int32_t position = FiTell(handle->file);
    if (position < 0 || uint64_t(position) + size > handle->dataEnd) return FlicNotFrame;
    uint32_t done = 0;
    while (done < size) {
        const uint32_t piece = size - done < FlicReadPiece ? size - done : FlicReadPiece;
        FiRead(buffer + done, piece, handle->file);
        done += piece;
        PumpMessages();
        if (!handle->open) return ClosedWhileReading;
    }
    *where = buffer;
    return FlicOk;
}

}  // namespace

uint16_t FlicType(const FlicHandle* handle) { return uint16_t(ReadLe16(handle->header + FlicHdrType)); }
int32_t FlicFrameCount(const FlicHandle* handle) { return int32_t(ReadLe16(handle->header + FlicHdrFrames)); }
int32_t FlicWidth(const FlicHandle* handle) { return int32_t(ReadLe16(handle->header + FlicHdrWidth)); }
int32_t FlicHeight(const FlicHandle* handle) { return int32_t(ReadLe16(handle->header + FlicHdrHeight)); }
uint32_t FlicDelayMs(const FlicHandle* handle) { return HeaderWord(handle, FlicHdrDelay); }

int FlicOpen(FlicHandle* handle, uint32_t id, int mode) {
    *handle = FlicHandle{};
    // Asked first: opening a resource that is not there is fatal.
    const uint32_t resourceSize = RcGetResourceSize(id);
    if (resourceSize == 0) return FlicNotFound;
    if (resourceSize < FlicHeaderSize) return FlicBadType;
    handle->file = RcOpenResource(id);
    if (handle->file == nullptr) return FlicNotFound;
    const int32_t start = FiTell(handle->file);
    if (start < 0) return Fail(handle, FlicNotFound);
    handle->dataStart = uint32_t(start);
    FiRead(handle->header, FlicHeaderSize, handle->file);
    handle->open = 1;

    const uint16_t type = FlicType(handle);
    if (type == FlicTypeFli) {
        // An FLI's delay counts 1/70 s and its first frame follows the header.
        SetHeaderWord(handle, FlicHdrFrame1, FlicHeaderSize);
        const uint64_t ms = uint64_t(HeaderWord(handle, FlicHdrDelay)) * 1000 / FliTicksPerSecond;
        SetHeaderWord(handle, FlicHdrDelay, ms > UINT32_MAX ? UINT32_MAX : uint32_t(ms));
    } else if (type != FlicTypeFlc) {
        return Fail(handle, FlicBadType);
    }
    // Every wait on a frame is bounded: a damaged header's delay of hours
    // would otherwise freeze whoever plays it.
    if (HeaderWord(handle, FlicHdrDelay) > FlicMaxDelayMs) SetHeaderWord(handle, FlicHdrDelay, FlicMaxDelayMs);
    // The animation's bytes end where the header says or where the resource
    // does, whichever comes first; from frame 1 on there must be some.
    const uint32_t headerSize = HeaderWord(handle, FlicHdrSize);
    const uint32_t end = headerSize < resourceSize ? headerSize : resourceSize;
    const uint32_t frame1 = HeaderWord(handle, FlicHdrFrame1);
    if (end <= frame1) return Fail(handle, FlicNotFrame);
    handle->dataEnd = handle->dataStart + end;
    if (FiSeek(handle->file, int32_t(handle->dataStart + frame1), 0) != 0) return Fail(handle, FlicNotFrame);
    if (mode != FlicFromMemory) {
        handle->mode = FlicFromFile;
        return FlicOk;
    }

    const uint32_t size = end - frame1;
    uint8_t* image = static_cast<uint8_t*>(HeMalloc(size));
    if (image == nullptr) return Fail(handle, FlicNotFrame);
    FiRead(image, size, handle->file);
    FiClose(handle->file);
    handle->file = nullptr;
    handle->image = image;
    handle->imageStart = image;
    handle->readPointer = image;
    handle->imageSize = size;
    handle->mode = FlicFromMemory;
    return FlicOk;
}

int FlicOpenEx(FlicHandle* handle, uint32_t id, int mode) { return FlicOpen(handle, id, mode) == FlicOk ? 1 : 0; }

void FlicCloseHandle(FlicHandle* handle) {
    if (handle == nullptr) return;
    if (handle->file != nullptr) FiClose(handle->file);
    if (handle->image != nullptr) HeFree(handle->image);
    FlicReleaseCycling(handle);
    *handle = FlicHandle{};
}

void FlicCloneHandle(FlicHandle* copy, const FlicHandle* source) {
    if (!source->open || source->mode != FlicFromMemory) return;
    *copy = *source;
    copy->image = nullptr;
    copy->stoppedCycling = 0;   // the source holds what it stopped
}

void FlicRewind(FlicHandle* handle) {
    if (!handle->open) return;
    if (handle->mode == FlicFromMemory) {
        if (handle->image == nullptr) return;   // a copy
        handle->readPointer = handle->image;
    } else {
        FiSeek(handle->file, int32_t(handle->dataStart + HeaderWord(handle, FlicHdrFrame1)), 0);
    }
    handle->frameCounter = 0;
}

void FlicGotoLoopFrame(FlicHandle* handle) {
    if (!handle->open || FlicType(handle) != FlicTypeFlc) return;
    const int64_t frame1 = HeaderWord(handle, FlicHdrFrame1), frame2 = HeaderWord(handle, FlicHdrFrame2);
    if (handle->mode == FlicFromMemory) {
        if (handle->image == nullptr) return;   // a copy
        // A loop frame outside the image leaves nothing to read.
        int64_t offset = frame2 - frame1;
        if (offset < 0 || offset > int64_t(handle->imageSize)) offset = handle->imageSize;
        handle->readPointer = handle->image + offset;
    } else {
        int64_t at = int64_t(handle->dataStart) + frame2;
        if (frame2 < frame1 || at > int64_t(handle->dataEnd)) at = handle->dataEnd;
        FiSeek(handle->file, int32_t(at), 0);
    }
    handle->frameCounter = 1;
}

int FlicDecodeFrame(FlicHandle* handle, FlicTarget* target) {
    if (!handle->open) return FlicNotFrame;
    uint8_t local[FlicFrameHeaderSize];
    const uint8_t* header = nullptr;
    int read = FlicRead(handle, &header, local, FlicFrameHeaderSize);
    if (read == ClosedWhileReading) return FlicOk;
    if (read != FlicOk) return FlicNotFrame;
    if (ReadLe16(header + 4) != FlicFrameType) return FlicNotFrame;
    const uint32_t frameSize = ReadLe32(header);
    const int chunks = int(ReadLe16(header + 6));
    const uint32_t n = frameSize > FlicFrameHeaderSize ? frameSize - FlicFrameHeaderSize : 0;
    const uint8_t* data = nullptr;
    if (n > 0) {
        if (handle->mode == FlicFromFile && n > FlicFrameBufferSize) return FlicTooLarge;
        read = FlicRead(handle, &data, FrameBuffer, n);
        // The owner closed the animation while its frame was read: nothing
        // more of it is touched.
        if (read == ClosedWhileReading) return FlicOk;
        if (read != FlicOk) return read;
    }
    ++handle->frameCounter;
    if (n > 0) FlicDecodeChunks(handle, target, data, n, chunks);
    return FlicOk;
}

int FlicPlay(FlicHandle* handle, FlicTarget* target) {
    if (!handle->open) return FlicOk;
    // Read before the first frame: a handle closed during the play is not
    // touched again.
    const int32_t frames = FlicFrameCount(handle);
    const uint64_t frameMs = uint64_t(FlicDelayMs(handle)) * uint64_t(target->speedScale > 0 ? target->speedScale : 0) / 1000;
    const uint32_t waitMs = frameMs > INT32_MAX ? uint32_t(INT32_MAX) : uint32_t(frameMs);
    const Rect shown = {handle->x, handle->x + FlicWidth(handle) - 1, handle->y, handle->y + FlicHeight(handle) - 1};
    int result = FlicOk;
    for (int32_t frame = 0; frame < frames; ++frame) {
        // Taken before decoding, so the decode's time is part of the frame's.
        const uint32_t deadline = TmGetMilliseconds() + waitMs;
        result = FlicDecodeFrame(handle, target);
        if (result < 0 || !handle->open) break;
        if (target->window != nullptr) WnInvalidate(target->window, &shown);
        for (;;) {
            const int handled = SysPumpFindsInput();
            const int32_t left = int32_t(deadline - TmGetMilliseconds());
            if (!handle->open || left <= 0) break;
            if (!handled) SysSleepToNextFrame(uint32_t(left));
        }
        if (!handle->open) break;
    }
    return result;
}

void FlicInitTarget(FlicTarget* target, Window* window) {
    *target = FlicTarget{};
    target->speedScale = 1000;
    target->window = window;
    if (window == nullptr || window->surface == nullptr) return;
    target->pixels = window->surface->pixels;
    target->pitch = window->surface->pitch;
    target->height = window->surface->height;
}

void FlicCentre(FlicHandle* handle, const FlicTarget* target) {
    handle->x = (target->pitch - FlicWidth(handle)) / 2;
    handle->y = (target->height - FlicHeight(handle)) / 2;
}
