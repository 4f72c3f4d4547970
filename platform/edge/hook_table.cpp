// The platform's module-hook table: ten slots that modules above the
// platform fill with their shutdown, suspend, resume and per-frame entries.
// The same on both edges.
#include "platform/app/application.h"

PlatformHook PlatformHooks[PlatformHookCount];

int SysRegisterHook(intptr_t owner, ModuleEntry shutdown, ModuleEntry suspend, ModuleEntry resume,
                    ModuleEntry service) {
    for (PlatformHook& hook : PlatformHooks) {
        if (hook.owner != 0) continue;
        hook.shutdown = shutdown;
        hook.suspend = suspend;
        hook.resume = resume;
        hook.service = service;
        hook.owner = owner;
        return 0;
    }
    return -1;
}

int SysUnregisterHook(intptr_t owner) {
    for (PlatformHook& hook : PlatformHooks) {
        if (hook.owner == owner && owner != 0) {
            hook = PlatformHook{};
            return 0;
        }
    }
    return -1;
}
