/*
 * Resets every soul-flow module in one call: road segments, walks and the road pass, then
 * deposits, arrivals, outflow and the zone catalogue.
 */
#include "sim/souls/soul_flow.h"

#include "sim/roads/road_pass.h"
#include "sim/roads/road_segments.h"
#include "sim/roads/road_walk.h"
#include "sim/souls/arrivals.h"
#include "sim/souls/outflow.h"
#include "sim/souls/soul_deposits.h"
#include "sim/world/zone_catalogue.h"

void SoulFlowReset() {
    RoadSegmentsReset();
    RoadWalkReset();
    RoadPassReset();
    SoulDepositsReset();
    ArrivalsReset();
    OutflowReset();
    ZoneCatalogueReset();
}
