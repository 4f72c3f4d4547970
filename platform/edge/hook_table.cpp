// The platform's module-hook table: ten slots that modules above the
// platform fill with their shutdown, suspend, resume and per-frame entries.
// The same on both edges.
#include "platform/app/application.h"
#include "platform/edge/edge_resets.h"
#include "platform/edge/hooks.h"

// A slot is free while its owner is 0. The unregister and due lookups never match owner 0.
PlatformHook PlatformHooks[PlatformHookCount];

// Takes the first free slot in slot order, clears any old due callback and returns 0. It returns
// -1 when every slot is filled.
int SysRegisterHook(intptr_t owner, ModuleEntry shutdown, ModuleEntry suspend, ModuleEntry resume,
                    ModuleEntry service) {
    for (PlatformHook& hook : PlatformHooks) {
        if (hook.owner != 0) continue;
        hook.shutdown = shutdown;
        hook.suspend = suspend;
        hook.resume = resume;
        hook.service = service;
        hook.due = nullptr;
        hook.owner = owner;
        return 0;
    }
    return -1;
}

// Resets the first slot with this owner to all zeros, which frees it. Returns -1 when no slot
// matches or the owner is 0.
int SysUnregisterHook(intptr_t owner) {
    for (PlatformHook& hook : PlatformHooks) {
        if (hook.owner == owner && owner != 0) {
            hook = PlatformHook{};
            return 0;
        }
    }
    return -1;
}

// Sets the due callback of the owner's first slot. A null callback takes that slot out of
// SysMsToHooksDue.
int SysSetHookDue(intptr_t owner, HookDue due) {
    for (PlatformHook& hook : PlatformHooks) {
        if (hook.owner == owner && owner != 0) {
            hook.due = due;
            return 0;
        }
    }
    return -1;
}

// Asks each filled slot that has a due callback how many milliseconds remain, and keeps the
// smallest. Replies of 40 and 15 give 15; when no slot has a callback, SysNothingDue is returned.
uint32_t SysMsToHooksDue() {
    uint32_t least = SysNothingDue;
    for (const PlatformHook& hook : PlatformHooks) {
        if (hook.owner == 0 || hook.due == nullptr) continue;
        const uint32_t ms = hook.due();
        if (ms < least) least = ms;
    }
    return least;
}

void SysSuspendHooks() {
    for (PlatformHook& hook : PlatformHooks) {
        // The order is slot order, which stops matching registration order once a freed slot has
        // been reused.
        if (hook.owner && hook.suspend) hook.suspend();
    }
}

void SysResumeHooks() {
    for (PlatformHook& hook : PlatformHooks) {
        if (hook.owner && hook.resume) hook.resume();
    }
}

void SysServiceHooks() {
    for (int i = 0; i < PlatformHookCount; ++i) {
        if (PlatformHooks[i].owner == 0) continue;
        // The entry is copied before the call, so a service that clears its own slot does not
        // disturb the call in progress.
        if (ModuleEntry service = PlatformHooks[i].service) service();
    }
}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(PlatformHooks),
};

}  // namespace

const PlatformModuleReset HookTableStateRecords = PLATFORM_MODULE(Records, "module hooks");
