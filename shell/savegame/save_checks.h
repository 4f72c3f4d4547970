// What a loaded world must satisfy before it replaces the one in memory:
// every count, index and code the file gave is checked against what the
// world's tables and loops can take. A file that breaks one fails the load.
#pragma once

#include "sim/world/saved_records.h"

// True when every value of the records read from a file can be used; on
// false, `why` (when given) names the first value that cannot.
bool CheckLoadedWorld(const SavedRecords& r, const char** why = nullptr);
