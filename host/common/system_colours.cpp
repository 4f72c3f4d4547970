// What both backends report of the desktop's look: the 20 static colours of
// a 256-colour desktop and the frame metrics of a framed window.
#include <cstring>

#include "host/host.h"

namespace {

const HostRgb kLowColours[10] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
};
const HostRgb kHighColours[10] = {
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255},
};

}  // namespace

void HostSystemPalette(HostRgb out[256]) {
    memset(out, 0, 256 * sizeof(HostRgb));
    memcpy(out, kLowColours, sizeof kLowColours);
    memcpy(out + 246, kHighColours, sizeof kHighColours);
}

void HostFrameMetrics(int* frameWidth, int* frameHeight, int* captionHeight) {
    if (frameWidth) *frameWidth = 4;
    if (frameHeight) *frameHeight = 4;
    if (captionHeight) *captionHeight = 19;
}
