// A save stopped part-way (the program killed), put right. A save writes
// the new file whole beside the slot's file (".tmp"), moves the old file
// aside (".bak"), gives the new one the slot's name and removes the old one.
// A rename never replaces a file, on either edge (DOS cannot), so a save
// stopped between the two renames leaves the slot without its file, the old
// save whole in its ".bak": that is put back before the slot is used again.
#pragma once

#include <string>

// The slot file's path with another extension ("vgame003.vnf" and ".bak"
// give "vgame003.bak").
std::string SaveFileBeside(const std::string& path, const char* extension);

// Puts the slot file at `path` right after a stopped save: a ".bak" without
// the slot's file becomes the slot's file again; a ".bak" beside the slot's
// file (a save stopped after its new file was in) goes; then a ".tmp" (a
// stopped save's new file, never put in) goes. True when no ".bak" is left;
// false when a rename or a removal failed (the ".bak" and ".tmp" are kept
// then). Never while a save runs: the game saves on its one thread.
bool RecoverSlotFile(const std::string& path);

// Every game and scenario slot of the save folder, at start: nothing, and no
// box, when the "Save games" setting is missing.
void RecoverSaveFolder();
