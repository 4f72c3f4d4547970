// The event announcements' pictures: 873, 875, 877, 900..950 (even; 920..946
// are the Microview's renderings of zones, a port and a river), each 480 x 300, with its palette at id + 1 (the game's own
// palette, so that the darkened map around the picture keeps its colours).
// Each is a scene in the map's own isometric style, drawn at 320 x 200 with
// the scene kit and enlarged by half, in a thin frame: the special building
// among its zones for the specials, the domes for the billion souls, an
// empty land at dusk when the EMBOs are gone, a lava sea with four surfers
// for the doom, and idle zones at dusk for the twilight.
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr int kAnnouncementPictureWidth = 480;
constexpr int kAnnouncementPictureHeight = 300;
constexpr int kAnnouncementPictureCount = 29;
extern const uint32_t kAnnouncementPictureIds[kAnnouncementPictureCount];

// Draws picture `id`; false for an id that is not an announcement picture.
bool DrawAnnouncementPicture(uint32_t id, IndexedImage* image);
// The resource generators: the BMP of picture `id`, and its palette (id + 1).
int GenerateAnnouncementPicture(uint32_t id, Bytes* out);
int GenerateAnnouncementPalette(uint32_t id, Bytes* out);
