// The advisors' problem lists: each realm record keeps the five most urgent
// problem codes of its last ranking (smallest first, 220 for an empty
// place), saved with the game. Only the advisors' ranking writes them, and
// only through here.
#pragma once

#include <cstdint>

enum : uint32_t { ProblemListSize = 5, ProblemNone = 220 };

// Stores the list of Hell (plane 1) or Heaven (plane 3); another plane
// changes nothing and gives -1.
int SetRealmProblemList(int plane, const uint32_t (&codes)[ProblemListSize]);
