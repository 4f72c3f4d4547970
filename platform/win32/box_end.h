// The end of the program at a system box that a termination request
// (SIGTERM, SIGINT) or the loss of the display ended (HostAnswerEnded).
#pragma once

// Ends the program with the status the box itself ends it with: 1 for a box
// that reports an error, 0 for any other, as a termination request ends the
// game anywhere. The platform shuts down first, unless the display has gone
// (nothing can be shown or put back then) or a shutdown is under way.
[[noreturn]] void SysEndAtBox(int status);
