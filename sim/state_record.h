// Module state in one place. Every module of the simulation keeps its
// mutable state in one record whose initial values are written once, as
// default member initializers. The names the rest of the game uses
// (GameYear, HellCells ...) are references into the records, so code reads
// as before. A module's reset puts a fresh record in place with
// ResetRecord; SimReset (sim/sim_reset.h) calls every module's reset from
// one list.
#pragma once

#include "platform/base/reset_record.h"
