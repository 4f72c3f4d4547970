// The state of the passes that move souls through a realm (road segments and
// walks, the road pass, deposits and markers, arrivals and transfers, the
// outflow, the built-specials mask) as one module.
#pragma once

// Everything of those passes back to its start: the segment table empty, the
// cursor at 1, the walk directions as a new world sets them, no transfers,
// no resume points, no marker slots, no specials built.
void SoulFlowReset();
