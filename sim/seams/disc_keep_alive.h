// The real disc keep-alive: asks the resource manager for the size of the
// palette resource in the CD file (never a local copy), which opens that file
// and reads its entry. The
// outcome is ignored and nothing here can end the program. The game installs
// it with SimDisc.keepAliveRead = DiscKeepAliveRead.
#pragma once

void DiscKeepAliveRead();
