#include "sim/seams/disc_keep_alive.h"

#include "platform/resources/resource.h"

namespace {
// The palette every game loads; it is always in the resource file.
const uint32_t KeepAliveResource = 33;
}

void DiscKeepAliveRead() {
    // The CD file's own entry, even when a local copy holds the palette: the
    // point is to touch the disc. The query never fails fatally: an
    // unreadable disc yields 0.
    (void)RcGetCdResourceSize(KeepAliveResource);
}
