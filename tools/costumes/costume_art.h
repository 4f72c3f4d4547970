// The game's costumes, made by the builder: 2002 the Microview's hot spot
// (a soul rising, sequence 3 at facing 2), 2003 Morgrub the demon and 2004
// Ilvane the angel (head and shoulders, in the advisors' 141 x 126 panels
// with the origin at the bottom centre).
//
// The advisors' sequences (every facing shares the entries of facing 2;
// every other entry is empty):
//   0, 1    rest: breathing body, blinking eyes, the mouth at rest
//   2..8    the mouth shapes of the voices' markers (6 the rest)
//   41, 44  Morgrub's idle gestures (brows raised, a claw to the chin)
//   45, 61  Ilvane's (the halo glints, the wings flutter)
// Breathing and blinking hold still between changes, so that the idle
// message (7 unchanged steps) comes and gestures get their turn.
#pragma once

#include <cstdint>
#include <string>

#include "tools/costumes/costume_writer.h"

enum : uint32_t { kCostumeHotSpot = 2002, kCostumeMorgrub = 2003, kCostumeIlvane = 2004 };

// The costume's description (false for an id that is not a costume).
bool CostumeSpecFor(uint32_t id, CostumeSpec* spec);
// The registry's generator: the costume's bytes, checked by decoding every
// cel with the game's own reader.
int GenerateCostume(uint32_t id, Bytes* out);
