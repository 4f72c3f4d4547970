/*
 * Keeps a set volume and an effective volume for each of 16 groups, all 127 at start and reset.
 * The effective volume of a group other than the master is its own volume scaled by the master's.
 * GrSetGroupVolume recomputes these values between WvHalt and WvUnhalt and has the tracks take
 * them up through TrUpdateEffVols.
 */
#include "quavr/engine/groups.h"

#include "platform/kestel/source/module.h"
#include "quavr/engine/wave/tracks.h"
#include "quavr/engine/wave/wave.h"

GroupsState Groups;

namespace {

void GrDump() {
    for (int32_t g = 0; g < QvGroupCount; g++) DumpElement("groupVols", g, Groups.groupVols[g], "%d");
    for (int32_t g = 0; g < QvGroupCount; g++)
        DumpElement("groupEffVols", g, Groups.groupEffVols[g], "%d");
}

void SetAllFull() {
    for (int32_t g = 0; g < QvGroupCount; g++) {
        Groups.groupVols[g] = 127;
        Groups.groupEffVols[g] = 127;
    }
}

}  // namespace

int32_t GrStart() {
    SetAllFull();
    KT_REGISTER_MODULE("Quavr:groups", nullptr, GrDump);
    return 0;
}

void GrReset() { SetAllFull(); }

int32_t GrSetGroupVolume(int32_t group, int32_t volume) {
    if (group < 0 || group >= QvGroupCount) return QvBadArgument;
    // Reading returns the stored volume with no halt and no track update.
    if (volume == -1) return Groups.groupVols[group];
    if (volume < 0 || volume > 127) return QvBadArgument;
    WvHalt();
    int32_t previous = Groups.groupVols[group];
    if (group != QvGroupMaster) {
        Groups.groupVols[group] = volume;
        // (volume + 1) * master >> 7: 127 with master 127 gives 127, 64 gives 64, and master 0
        // gives 0.
        Groups.groupEffVols[group] = (volume + 1) * Groups.groupVols[QvGroupMaster] >> 7;
    } else {
        Groups.groupVols[0] = volume;
        Groups.groupEffVols[0] = volume;
        // A master change rescales every other group from its own stored volume.
        for (int32_t g = 1; g < QvGroupCount; g++)
            Groups.groupEffVols[g] = (Groups.groupVols[g] + 1) * volume >> 7;
    }
    TrUpdateEffVols();
    WvUnhalt();
    return previous;
}
