/*
 * Resets the library's state module by module: TrevloxReset walks TrevloxModuleResets in order and
 * calls reset on every record that each module's list names, so the layer stack's records are
 * reset before the layers', coders' and LZ module's.
 */
#include "platform/trevlox/source/trevlox_reset.h"

// The layer stack first, then the layers' and the coders' modules.
const KestelModuleReset* const TrevloxModuleResets[] = {&LayerStackStateRecords, &BundleStateRecords,
                                                        &CompressionStateRecords, &CodecStateRecords,
                                                        &LzStateRecords};

const int TrevloxModuleResetCount = int(sizeof TrevloxModuleResets / sizeof TrevloxModuleResets[0]);

void TrevloxReset() {
    for (int m = 0; m < TrevloxModuleResetCount; ++m) {
        for (int i = 0; i < TrevloxModuleResets[m]->count; ++i) TrevloxModuleResets[m]->records[i].reset();
    }
}
