// The end of an event announcement, as the help balloon's closing runs it:
// the announcement state cleared, the main window's procedure and the game
// palette put back, the frame parts and the hidden game windows shown again
// (collapsed ones collapsed again), the advisors allowed to speak.
#pragma once

void EndAnnouncement();
