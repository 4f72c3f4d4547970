/*
 * The desktop edge's traits: a padded title string and two values.
 */
#include "platform/app/edge_traits.h"

const PlatformEdgeTraits EdgeTraits = {"&Vantrel v1.1     ", 1, 1};
