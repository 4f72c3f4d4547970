// The desktop edge's named keys: the system's virtual-key codes.
#include "host/host.h"
#include "platform/input/keyboard.h"

// Maps each virtual-key code to the platform's key. F2 to F9 and F11 are written as offsets from
// F1 and F10, so they rely on those codes running consecutively.
const KbKeyName KbKeyNames[] = {
    {VkBack, KbKeyBackspace}, {VkTab, KbKeyTab},       {VkReturn, KbKeyEnter},    {VkShift, KbKeyShift},
    {VkControl, KbKeyControl}, {VkMenu, KbKeyAlt},     {VkPause, KbKeyPause},     {VkEscape, KbKeyEscape},
    {VkSpace, KbKeySpace},    {VkPrior, KbKeyPageUp},  {VkNext, KbKeyPageDown},   {VkEnd, KbKeyEnd},
    {VkHome, KbKeyHome},      {VkLeft, KbKeyArrowLeft},     {VkUp, KbKeyArrowUp},           {VkRight, KbKeyArrowRight},
    {VkDown, KbKeyArrowDown},      {VkInsert, KbKeyInsert}, {VkDelete, KbKeyDelete},   {VkF1, KbKeyF1},
    {VkF1 + 1, KbKeyF2},      {VkF1 + 2, KbKeyF3},     {VkF1 + 3, KbKeyF4},       {VkF1 + 4, KbKeyF5},
    {VkF1 + 5, KbKeyF6},      {VkF1 + 6, KbKeyF7},     {VkF1 + 7, KbKeyF8},       {VkF1 + 8, KbKeyF9},
    {VkF10, KbKeyF10},        {VkF10 + 1, KbKeyF11},   {VkF12, KbKeyF12},
};
// Worked out from the array, so an added entry is counted without any change here.
const int KbKeyNameCount = int(sizeof KbKeyNames / sizeof KbKeyNames[0]);
