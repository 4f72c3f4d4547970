// The font built into the program (FtBuiltinFont), in the font resource
// format. The build generates its bytes (tools/builtin_font_gen_main.cpp).
#pragma once

#include <cstdint>

extern const uint8_t FtBuiltinFontData[];
extern const uint32_t FtBuiltinFontSize;
