// The end of an event announcement, as the help balloon's closing runs it:
// the announcement state cleared, the main window's procedure and the game
// palette put back, the frame parts and the hidden game windows shown again
// (collapsed ones collapsed again), the advisors allowed to speak.
#pragma once

void EndAnnouncement();

// The balloon of the announcement told to close, as Escape closes it (its
// closing ends the announcement).
void CloseAnnouncementBalloon();

// An announcement belongs to the world it announces. Before that world is
// replaced (a game loaded, a new world, a lesson's world or the player's
// game brought back after a lesson) one still on ends as a click on its
// balloon ends it, so that nothing of it (the main window's procedure, the
// darkened map with the picture, the palette, the windows it hid) outlives
// its world. Nothing when none is on.
void EndAnnouncementWithWorld();

// The voice lines cut as the announcement's own end cuts them: the line
// playing stopped, the rest skipped (AnnouncementDismissed).
void CutAnnouncementSpeech();
// The world of an announcement still speaking is about to go (the player
// stopped the lesson whose world it announces, from within its lines): its
// speech is cut at once, so the lesson ends without waiting for the lines;
// the announcement itself ends when its world is replaced, right after.
// Nothing when none is on.
void CutAnnouncementSpeechWithWorld();
