/*
 * MarkSpecialHit has an empty body, so a call takes its int and changes nothing.
 */
#include "sim/special_hit.h"

void MarkSpecialHit(int) {}
