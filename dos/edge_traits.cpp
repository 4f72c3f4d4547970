// The DOS game: an older version item, the grave-accent key passes on like
// any other, and the Planetview has no right click.
#include "platform/app/edge_traits.h"

const PlatformEdgeTraits EdgeTraits = {"&Vantrel v1.0     ", 0, 0};
