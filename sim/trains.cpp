/*
 * Defines the dispatch, trip-time and busy-network globals with their starting values. The
 * functions here do nothing or return a fixed value, except TrainKindOfFrame.
 */
#include "sim/trains.h"

uint8_t StationCount = 0;
DispatchPos DispatchCursor = {0, 0};
uint8_t TrainsRunning = 0;
uint32_t BusyNetworks = 0;
uint16_t TripCounters[16];
uint16_t TripHistory[16];
uint16_t AverageTripTime = 100;
uint32_t LastTrainSound = 0;

// Frames below 19 are kind 0, frames 19 to 30 are kind 1, and later frames are kind 2.
int TrainKindOfFrame(int frame) { return frame < 19 ? 0 : frame < 31 ? 1 : 2; }
void DispatchTrain() {}
int RouteTrain(int, int, int, int, int, int) { return 0; }
void TrainCarStep(Window*, MapView*, int, int, int, int, int, int) {}
int TrainCarFrame(int, int, int, int, int, int, int) { return 0; }
int TrainExitFrame(int, int, int, int, int, int) { return 0; }
int TrainFrameByView(int code) { return code; }
void RecordTripTime(int, int) {}
void ClearRoute(int) {}
void ResetTrainCount() {}
void TrainsReset() {}
