// The talking heads' costume reader, interpreter and cel codec on any
// costume: the input is the costume's bytes, held in a block of exactly
// their size. The chunks are parsed and mapped onto a palette, every
// sequence is started (the first four at their own facing) and stepped
// once, then 200 steps of the rest and mouth sequences are advanced and
// some drawn, plain, mirrored and scaled, into a target of exactly pitch x
// height bytes. AddressSanitizer sees any
// read outside the costume or write outside the target.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "advisors/advisors_reset.h"
#include "advisors/costume_interpreter.h"
#include "advisors/costume_table.h"
#include "platform/base/types.h"

namespace {

constexpr int32_t kPitch = 48, kHeight = 40;

// The target, of exactly pitch x height bytes, made once.
uint8_t* Target() {
    static uint8_t* const target = new uint8_t[size_t(kPitch) * size_t(kHeight)];
    return target;
}

void Draw(int sx, int sy, int32_t ox, int32_t oy) {
    uint8_t* const target = Target();
    Rect box = {32767, 0, 32767, 0};
    CxDraw(1, CelTarget{target, kPitch, kHeight}, ox, oy, sx, sy, &box);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AdvisorsReset();
    CxInitColourTables();
    std::vector<uint8_t> costume(data, data + size);
    // A costume that does not parse is refused at load: actor 1 has none.
    CostumeTableKeep(1, costume.data(), uint32_t(costume.size()));
    CxSetCostume(1, 1);
    PaletteEntry palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
    CxMapPalette(1, palette, 255, 255, 255, 0);
    for (uint32_t sequence = 0; sequence < 64; ++sequence) {
        CxStartSequence(1, sequence, sequence < 4 ? sequence : 2);
        if (sequence % 8 == 0) CxAdvance(1);
    }
    CxResetLimbs(1);
    CxStartSequence(1, 62, 2);
    CxStartSequence(1, 1, 2);
    // Drawing decodes whole cels: a few frames of the 200 steps are drawn.
    for (int step = 0; step < 200; ++step) {
        CxAdvance(1);
        if (step % 50 == 25) CxStartSequence(1, uint32_t(2 + step / 50), step == 75 ? 0 : 2);
        if (step % 40 == 0) Draw(255, 255, 20, 36);
    }
    Draw(128, 200, -10, 45);
    Draw(255, 255, 60, -3);
    AdvisorsReset();
    return 0;
}
