// The price a road or karma track line shows while it is dragged: its new
// tiles up to the first one that stops it, the elbow counted once; the
// second segment only when the first costs something and the treasury
// covers it. On the current realm; nothing changes.
#pragma once

#include <cstdint>

struct LinePreview {
    uint32_t cost;      // the price shown
    bool secondShown;   // the segment after the elbow is part of the preview
};
// unit: RoadUnit or TrackUnit.
LinePreview PreviewLine(int x1, int y1, int x2, int y2, uint32_t unit);

// What a track line may end on besides open ground: a track anchor, a karma
// station or a portal (on the current plane).
bool IsTrackStructure(int x, int y);
