// Runs jobs in child processes, as many at once as asked: each job starts in
// a fresh process (forked before it runs), computes its bytes and sends them
// back through a pipe. Libraries that keep state from one use to the next
// (the speech synthesizer does) give the same bytes for a job every time,
// and the jobs run on every core.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/formats/le_bytes.h"

// A job fills *out, or returns -1 with a message.
typedef std::function<int(int index, Bytes* out, std::string* error)> ChildJob;

// Runs job(i) for i in order, up to `workers` at once; outputs[i] is job i's
// bytes. 0 when every job succeeded, else -1 with the first failure's message
// (the other jobs still finish).
int RunChildJobs(int count, int workers, const ChildJob& job, std::vector<Bytes>* outputs, std::string* error);
