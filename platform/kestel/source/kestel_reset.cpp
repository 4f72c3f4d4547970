/*
 * Puts the support library back to its start by walking KestelModuleResets in start-up order and
 * calling each record's reset routine in turn.
 */
#include "platform/kestel/source/kestel_reset.h"

// Modules in start-up order.
const KestelModuleReset* const KestelModuleResets[] = {&DiagnosticsStateRecords, &ModuleStateRecords};

const int KestelModuleResetCount = int(sizeof KestelModuleResets / sizeof KestelModuleResets[0]);

void KestelReset() {
    for (int m = 0; m < KestelModuleResetCount; ++m) {
        for (int i = 0; i < KestelModuleResets[m]->count; ++i) KestelModuleResets[m]->records[i].reset();
    }
}
