// The cursor part of the mouse state, put back to its start by MsInitialize.
#pragma once

// Forgets the current cursor (the system arrow shows until one is set).
void CursorForget();
