// The DOS edge's named keys: set-1 scan codes without the release bit. The
// extended keys (the cursor block) arrive under their keypad twins' codes.
#include "platform/input/keyboard.h"

const KbKeyName KbKeyNames[] = {
    {0x0E, KbKeyBackspace}, {0x0F, KbKeyTab},    {0x1C, KbKeyEnter},  {0x2A, KbKeyShift},
    {0x36, KbKeyShift},     {0x1D, KbKeyControl}, {0x38, KbKeyAlt},   {0x45, KbKeyPause},
    {0x01, KbKeyEscape},    {0x39, KbKeySpace},  {0x49, KbKeyPageUp}, {0x51, KbKeyPageDown},
    {0x4F, KbKeyEnd},       {0x47, KbKeyHome},   {0x4B, KbKeyArrowLeft},   {0x48, KbKeyArrowUp},
    {0x4D, KbKeyArrowRight},     {0x50, KbKeyArrowDown},   {0x52, KbKeyInsert}, {0x53, KbKeyDelete},
    {0x3B, KbKeyF1},        {0x3C, KbKeyF2},     {0x3D, KbKeyF3},     {0x3E, KbKeyF4},
    {0x3F, KbKeyF5},        {0x40, KbKeyF6},     {0x41, KbKeyF7},     {0x42, KbKeyF8},
    {0x43, KbKeyF9},        {0x44, KbKeyF10},    {0x57, KbKeyF11},    {0x58, KbKeyF12},
};
const int KbKeyNameCount = int(sizeof KbKeyNames / sizeof KbKeyNames[0]);
