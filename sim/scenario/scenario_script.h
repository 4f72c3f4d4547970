// A scenario's script of world events, one command a year: the year's end
// runs the next command while the script runs (ScenarioCommandPosition >= 0).
//   "D" digit  start Bad Thing digit - 1 (an ordinary start, not automatic)
//   "F"        The Flood on the planet
//   "P"        a quiet year
//   "W" digit  the next digit year ends run no command
// Letters in either case; any other character, the terminating NUL
// included, ends the script. A script ending right after "D" or "W" never
// reads past its NUL: the "D" starts nothing and the "W" waits 0 years.
// After "D" a character other than '1'..'8' names an unknown Bad Thing
// (ScenarioUnknownBadThing), which the start refuses aloud; "W" followed by
// a non-digit waits 0 years.
#pragma once

// The id a "D" gives for a character other than '1'..'8': out of range and
// positive, so never taken for an automatic start.
enum { ScenarioUnknownBadThing = 8 };

// The pass table's scenarioScriptRunning: whether a script runs.
bool ScenarioScriptRunning();
// The pass table's runScenarioCommand: the year end's command or wait.
void RunScenarioCommand();
