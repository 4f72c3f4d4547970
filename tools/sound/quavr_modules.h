// The files beside the DOS game that its sound engine is loaded from:
// QUAVR.EXE, the container with the engine module "quavr.eng" and the
// driver of the PC's sound device ("QVSD.DRV"), and QUAVR.INI choosing that
// driver. The same bytes on every run.
#pragma once

#include "tools/formats/le_bytes.h"

Bytes BuildQuavrExe();
Bytes BuildQuavrIni();
