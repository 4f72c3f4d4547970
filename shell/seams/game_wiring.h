// The game wired together: every seam a lower layer declares gets the
// game's routine here, in one table read top to bottom, so the whole of what
// the game installs can be seen (and checked) in one place.
#pragma once

// A routine as a plain pointer, for comparing what a slot holds.
using SeamRoutine = void (*)();

// One slot of a seam and the routine the game puts there.
struct SeamWire {
    const char* name;          // "SimAudio.playSound": the seam table and its field
    void (*install)();         // puts the routine into the slot
    SeamRoutine (*held)();     // what the slot holds now
    SeamRoutine routine;       // what install puts there
};
extern const SeamWire GameSeamWires[];
extern const int GameSeamWireCount;

// Installs every entry of GameSeamWires, then the actor kinds' steps of the
// simulation's own table. The game main calls it once, before its start-up.
void WireGameSeams();
// Installs the entries whose names begin with one of the `count` prefixes
// ("SimMapPaint." for the painting): the number installed. For programs that
// run parts of the game alone.
int WireGameSeamsNamed(const char* const prefixes[], int count);
