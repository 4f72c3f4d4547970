// The advisors' module state back to its start, from one list (the shell's
// reset takes it; tests scribble over the records it names).
#pragma once

#include <cstddef>

struct AdvisorsModuleReset {
    const char* name;
    void (*reset)();
    void* state;
    size_t size;
    const char* record;   // the record's name
};
extern const AdvisorsModuleReset AdvisorsModuleResets[];
extern const int AdvisorsModuleResetCount;

void AdvisorsReset();
