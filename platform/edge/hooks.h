// The module-hook table's loops, run by each edge's SysSuspend, SysResume
// and pump.
#pragma once

// Each filled slot's suspend entry, or its resume entry, in slot order.
void SysSuspendHooks();
void SysResumeHooks();
// Each filled slot's per-frame entry. Each slot is read when its turn
// comes: a service may add or remove hooks, which affects the slots not
// yet visited in this step.
void SysServiceHooks();
