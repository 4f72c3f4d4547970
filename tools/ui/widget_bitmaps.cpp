#include "tools/ui/widget_bitmaps.h"

namespace {

// Interface greys of the scroll-bar grooves (docs/palette.md).
const uint8_t kGrooveShadow = 47;
const uint8_t kGroove = 45;
const uint8_t kGrooveLight = 42;

enum Direction { kUp, kDown, kLeft, kRight };

// A bevelled bronze face: raised (light top and left) or pressed (dark).
void DrawFace(IndexedImage* image, int left, int width, int height, bool pressed) {
    UiBevelFace(image, left, width, height, pressed, kUiBronze[2], kUiBronze[4], kUiBronze[1]);
}

// A white triangle of five rows pointing the given way, centred in the
// frame (one pixel lower and to the right when pressed).
void DrawTriangle(IndexedImage* image, int left, int width, int height, bool pressed, Direction direction) {
    const int shift = pressed ? 1 : 0;
    const int cx = left + width / 2 - 1 + shift, cy = height / 2 - 1 + shift;
    for (int row = 0; row < 5; ++row) {
        for (int across = -row; across <= row + 1; ++across) {
            switch (direction) {
            case kUp: UiPut(image, cx + across, cy - 2 + row, kUiWhite); break;
            case kDown: UiPut(image, cx + across, cy + 2 - row, kUiWhite); break;
            case kLeft: UiPut(image, cx - 2 + row, cy + across, kUiWhite); break;
            case kRight: UiPut(image, cx + 2 - row, cy + across, kUiWhite); break;
            }
        }
    }
}

void DrawArrow(IndexedImage* image, int frameWidth, int frameHeight, Direction direction) {
    UiStart(image, 2 * frameWidth, frameHeight, kUiOuterLine);
    for (int frame = 0; frame < 2; ++frame) {
        DrawFace(image, frame * frameWidth, frameWidth, frameHeight, frame == 1);
        DrawTriangle(image, frame * frameWidth, frameWidth, frameHeight, frame == 1, direction);
    }
}

// The thumb: a face with a stud in its middle that suits both orientations.
void DrawThumb(IndexedImage* image) {
    const int size = kScrollThumbSize;
    UiStart(image, 2 * size, size, kUiOuterLine);
    for (int frame = 0; frame < 2; ++frame) {
        const int left = frame * size;
        DrawFace(image, left, size, size, frame == 1);
        const int c = size / 2 - 2 + frame;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool edge = x == 0 || y == 0;
                UiPut(image, left + c + x, c + y, edge ? kUiBronze[4] : kUiLightEdge);
            }
        }
    }
}

// The groove the thumb runs in, lit from the top left like the faces.
void DrawTrack(IndexedImage* image, bool vertical) {
    const int across = kScrollBarThickness, along = kScrollTrackTile;
    UiStart(image, vertical ? across : along, vertical ? along : across, kUiOuterLine);
    for (int a = 0; a < along; ++a) {
        for (int c = 0; c < across; ++c) {
            uint8_t colour = kGroove;
            if (c == 0 || c == across - 1) colour = kUiOuterLine;
            else if (c == 1) colour = kGrooveShadow;
            else if (c == across - 2) colour = kGrooveLight;
            UiPut(image, vertical ? c : a, vertical ? a : c, colour);
        }
    }
}

}  // namespace

bool DrawScrollBarBitmap(uint32_t id, IndexedImage* image) {
    switch (id) {
    case kScrollUpBitmap: DrawArrow(image, kScrollBarThickness, kScrollArrowLength, kUp); return true;
    case kScrollDownBitmap: DrawArrow(image, kScrollBarThickness, kScrollArrowLength, kDown); return true;
    case kScrollLeftBitmap: DrawArrow(image, kScrollArrowLength, kScrollBarThickness, kLeft); return true;
    case kScrollRightBitmap: DrawArrow(image, kScrollArrowLength, kScrollBarThickness, kRight); return true;
    case kScrollVTrackBitmap: DrawTrack(image, true); return true;
    case kScrollHTrackBitmap: DrawTrack(image, false); return true;
    case kScrollThumbBitmap: DrawThumb(image); return true;
    default: return false;
    }
}

int GenerateScrollBarBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawScrollBarBitmap(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}
