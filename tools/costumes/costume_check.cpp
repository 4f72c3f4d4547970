/*
 * Reads a written costume back with the game's parser and codec and compares it with its spec. It
 * checks the chunk counts and sizes first, then each cel's record, then its pixels decoded through
 * an identity colour map. Any mismatch sets error and returns -1, and a full match returns 0.
 */
#include "tools/costumes/costume_check.h"

#include "advisors/costume/cel_codec.h"
#include "platform/base/types.h"

int CheckCostume(const Bytes& costume, const CostumeSpec& spec, std::string* error) {
    CostumeChunks chunks;
    if (CostumeParse(costume.data(), uint32_t(costume.size()), &chunks) != 0 || chunks.codec != CostumeCodecRle ||
        chunks.colourCount != spec.palette.size() || chunks.hasColours != !spec.colours.empty() ||
        chunks.entryCount != spec.entryCount || chunks.streams.size != spec.streams.size()) {
        *error = "the game's reader does not find the costume's chunks";
        return -1;
    }
    uint8_t identity[256];
    // The identity map keeps decoded pixels as costume indexes, so they compare byte for byte with
    // the source picture.
    for (int i = 0; i < 256; ++i) identity[i] = uint8_t(i);
    for (size_t i = 0; i < spec.cels.size(); ++i) {
        const CostumeCel& made = spec.cels[i];
        CelRecord cel;
        if (CelLookup(chunks, uint32_t(i), &cel) != 0 || cel.width != made.width || cel.height != made.height ||
            cel.xOffset != made.xOffset || cel.yOffset != made.yOffset) {
            *error = "cel " + std::to_string(i) + ": its record does not read back";
            return -1;
        }
        std::vector<uint8_t> target(made.pixels.size(), 0);
        // The box starts inverted so the decoder can grow it; its result is not compared.
        Rect box = {32767, 0, 32767, 0};
        const CelPen pen = {identity, chunks.colourCount, 1, &box};
        CelDrawRle(CelTarget{target.data(), made.width, made.height}, 0, 0, cel, pen, 0, 0, CelNotScaled,
                   CelNotScaled);
        if (target != made.pixels) {
            *error = "cel " + std::to_string(i) + " does not decode to its picture";
            return -1;
        }
    }
    return 0;
}
