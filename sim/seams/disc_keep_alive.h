// The real disc keep-alive: asks the resource manager for the size of the
// palette resource, which opens the resource file and reads its entry. The
// outcome is ignored and nothing here can end the program. The game installs
// it with SimDisc.keepAliveRead = DiscKeepAliveRead.
#pragma once

void DiscKeepAliveRead();
