// The cursor reader on any bytes, alone and through the resource manager:
// a cursor that reads has exactly the pixels it claims; anything else is
// refused, never a fault.
#include <cstdint>
#include <cstdlib>

#include "platform/input/mouse.h"
#include "platform/edge/cursor_file.h"
#include "tests/fuzz/fuzz_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CursorPicture picture;
    if (CursorReadFile(data, uint32_t(size), &picture)) {
        if (picture.width <= 0 || picture.height <= 0 || picture.width > 255 || picture.height > 255) std::abort();
        if (picture.argb.size() != size_t(picture.width) * size_t(picture.height)) std::abort();
        if (picture.hotX < 0 || picture.hotX >= picture.width || picture.hotY < 0 || picture.hotY >= picture.height)
            std::abort();
    }
    if (fuzz::StartResources(fuzz::OneResourceFile(6102, data, size))) {
        fuzz::Trapped([] {
            CursorHandle cursor = CursorLoad(102);
            CursorSet(cursor);
            CursorSet(0);
            CursorDestroy(cursor);
        });
    }
    fuzz::StopResources();
    return 0;
}
