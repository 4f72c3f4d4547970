/*
 * Puts the road network's soul bookkeeping, the deposits, arrivals and outflow, and the zone
 * catalogue back to their start in one call.
 */
#include "sim/soul_flow.h"

#include "sim/arrivals.h"
#include "sim/outflow.h"
#include "sim/road_pass.h"
#include "sim/road_segments.h"
#include "sim/road_walk.h"
#include "sim/soul_deposits.h"
#include "sim/zone_catalogue.h"

void SoulFlowReset() {
    RoadSegmentsReset();
    RoadWalkReset();
    RoadPassReset();
    SoulDepositsReset();
    ArrivalsReset();
    OutflowReset();
    ZoneCatalogueReset();
}
