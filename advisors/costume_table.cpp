#include "advisors/costume_table.h"

#include "sim/state_record.h"

CostumeTableState Costumes;

void CostumeTableReset() { ResetRecord(Costumes); }
