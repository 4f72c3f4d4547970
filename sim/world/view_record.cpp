/*
 * Defines the main view record and its reset.
 */
#include "sim/world/view_record.h"

#include "sim/state_record.h"

MainViewRecordState MainViewRecord;

void MainViewRecordReset() { ResetRecord(MainViewRecord); }
