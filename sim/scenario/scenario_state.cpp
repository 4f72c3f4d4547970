/*
 * Defines the one scenario record; ScenarioReset passes it to ResetRecord.
 */
#include "sim/scenario/scenario_state.h"

#include "sim/state_record.h"

ScenarioState Scenario;

void ScenarioReset() {
    ResetRecord(Scenario);
}
