/*
 * Defines the announcement state with its start values, and AnnouncementStateReset puts each value
 * back.
 */
#include "shell/announcements/announcement_state.h"

uint8_t AnnouncementActive = 0;
uint32_t AnnouncementInProgress = 0;
uint32_t AnnouncementDismissed = 0;
uint32_t AnnouncementDeadline = 0;
uint32_t AnnouncementMusic = 0;
WindowProc AnnouncementSavedProc = nullptr;
uint8_t AnnouncementScrollBarsShown = 0;
uint8_t AnnouncementButtonDown = 0;
void* AnnouncementPaletteResource = nullptr;
PaletteEntry* AnnouncementPalette = nullptr;

// It sets the same ten variables as the definitions above, so a reset state equals the state at
// program start.
void AnnouncementStateReset() {
    AnnouncementActive = 0;
    AnnouncementInProgress = 0;
    AnnouncementDismissed = 0;
    AnnouncementDeadline = 0;
    AnnouncementMusic = 0;
    AnnouncementSavedProc = nullptr;
    AnnouncementScrollBarsShown = 0;
    AnnouncementButtonDown = 0;
    AnnouncementPaletteResource = nullptr;
    AnnouncementPalette = nullptr;
}
