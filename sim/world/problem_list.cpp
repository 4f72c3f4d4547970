/*
 * Copies a ranking into Hell's or Heaven's record by plane; any other plane leaves both untouched
 * and returns -1.
 */
#include "sim/world/problem_list.h"

#include "sim/world/realm.h"

int SetRealmProblemList(int plane, const uint32_t (&codes)[ProblemListSize]) {
    RealmRecord* realm = plane == PlaneHell ? &HellRealm : plane == PlaneHeaven ? &HeavenRealm : nullptr;
    if (realm == nullptr) return -1;
    for (uint32_t i = 0; i < ProblemListSize; ++i) realm->ProblemScores[i] = codes[i];
    return 0;
}
