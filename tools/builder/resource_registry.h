// The one table of every resource the programs load: its id, its kind, the
// generator that draws it and what uses it. The builder writes every row; a
// test checks that the built file holds every row in the right form. A new
// resource that code loads gets its row here.
#pragma once

#include <cstdint>
#include <string>

#include "tools/builder/resource_kind.h"
#include "tools/formats/le_bytes.h"
#include "tools/formats/resource_file_writer.h"

// Fills *out with the resource; 0 on success, -1 on failure.
typedef int (*ResourceGenerator)(uint32_t argument, Bytes* out);

struct ResourceRow {
    uint32_t id;
    ResourceKind kind;
    ResourceGenerator generate;
    uint32_t argument;     // passed to the generator (a cursor's number, a bitmap's size ...)
    const char* usedBy;
};

extern const ResourceRow kResourceRows[];
extern const int kResourceRowCount;

// Generates every row into the writer, checking each result against its
// kind, the sounds rendered up to `workers` at once (0: one per core); 0 on
// success, -1 with a message naming the row that failed. The bytes are the
// same for any number of workers.
int BuildRegisteredResources(ResourceFileWriter* writer, std::string* error, int workers = 0);

// The resources the builder takes from files another build tool wrote: the
// lesson worlds (tools/scenarios/lesson_worlds.h), saved games that link the
// simulation, which this builder does not. Each is stored as it is read.
struct ResourceFileRow {
    uint32_t id;
    const char* file;      // in the folder given to the builder
    const char* usedBy;
};
extern const ResourceFileRow kLessonWorldFiles[];
extern const int kLessonWorldFileCount;

// Adds every file row from `folder`; 0 on success, -1 with a message when a
// file is missing, empty or not a saved game.
int AddLessonWorldFiles(ResourceFileWriter* writer, const std::string& folder, std::string* error);
