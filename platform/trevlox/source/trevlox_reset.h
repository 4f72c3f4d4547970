// The file library's state as a whole: every module's records back to what
// a fresh process holds, in the support library's list types (this library
// stands below the platform, on the support library). Each module names its
// own records in a list kept in its own file, beside the records;
// TrevloxModuleResets names every module's list. CbInitialize, the start of
// the layer stack, runs it first, so a second start in one process begins
// as a fresh one.
//
// Kept off the lists, each with a comment "Off the trevlox reset list" at
// the record: what holds memory, open bundles or registered codecs (the
// mounted bundles, the compression layer's records and buffers, the codec
// table and its buffers, the preload directory: each module's own start
// and terminate release them), the layers themselves (their entries are
// fixed, the bundling layer's directory is handed over before the push, and
// pushing links them) and the host's settings (TrevloxConfigure, before
// the layers are pushed).
#pragma once

#include "platform/kestel/source/kestel_reset.h"

// Every module, in the order TrevloxReset resets them.
extern const KestelModuleReset* const TrevloxModuleResets[];
extern const int TrevloxModuleResetCount;

// Every record of every module on the list back to its start.
void TrevloxReset();

// Each module's list, in its own file.
extern const KestelModuleReset LayerStackStateRecords, BundleStateRecords, CompressionStateRecords,
    CodecStateRecords, LzStateRecords;
