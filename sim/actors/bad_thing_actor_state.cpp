/*
 * Defines the saved state of the Bad Things' actors and its reset.
 */
#include "sim/actors/bad_thing_actor_state.h"

#include "sim/state_record.h"

BadThingActorsState BadThingActors;

void BadThingActorsReset() {
    ResetRecord(BadThingActors);
}
