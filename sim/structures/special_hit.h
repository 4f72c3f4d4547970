// A special building that repels a Bad Thing shows that it did: once until
// the hit animation ends, its site lights up.
#pragma once

struct Window;
struct MapView;

// Special building i (0..9) repelled something: when it stands on the map
// and its site is not already lit, the site's alert bit is set, a one-shot
// animation of it starts and its 4 x 4 box is redrawn. Works on the current
// plane.
void MarkSpecialHit(int i);
