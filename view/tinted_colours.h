// Slices' own colours taken through a tint table, kept for the next
// repaints: a tinted picture (a frozen or alerted structure) is then copied
// as a plain one is, instead of looking up every pixel on every repaint.
#pragma once

#include <cstdint>

struct SliceImage;

// The slice's own colours (SliceImage::ownColours, then ownMirrored) through
// `table`, made now or kept from an earlier call with a table of the same
// contents. Null when the slice has no pieces, or when one of its colours
// comes out of the table as 0 (a pixel that is not drawn, which a copy
// cannot leave out).
const uint8_t* TintedColours(const SliceImage& slice, const uint8_t* table);
// Forgets every kept tinting; the tile images call it whenever slices are
// built or freed, so that none is taken for a new slice at the same place.
void TintedColoursForget();
