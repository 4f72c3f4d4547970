/*
 * Draws each of the program's pointers into a CursorImage from letter-art tables and simple
 * shapes, then encodes it as a cursor file. GenerateCursor calls DrawCursor, which clears the
 * image, picks a drawing by cursor number and sets the hot spot. EncodeCursorFile then packs the
 * result with kCursorColourTable. Tool cursors go through DrawToolCursor, which lays a zone tile
 * or an icon over the arrow and outlines the whole image last. Every table is read by CursorStamp,
 * so its letters are inks and '.' is left transparent.
 */
#include "tools/cursors/cursor_art.h"

#include <cstddef>

#include "tools/cursors/cursor_file.h"

// The pointer's own colours, in CursorInk order. The DOS build writes them
// into the system entries 2..9 and 246..253, so they stay out of the game's.
const Rgb kCursorColourTable[kCursorColours] = {
    {0, 0, 0},       {0, 0, 0},      {255, 255, 255}, {192, 192, 192}, {96, 96, 96},   {224, 32, 32},
    {40, 170, 48},   {250, 200, 40}, {255, 136, 24},  {204, 164, 104}, {240, 100, 200}, {50, 110, 230},
    {130, 82, 40},   {120, 200, 255}, {150, 90, 230}, {255, 250, 120},
};

namespace {

// Yields the row count N of a letter-art array, so the count passed to CursorStamp always matches
// the table's own length.
template <size_t N>
constexpr int Count(const char* const (&)[N]) {
    return static_cast<int>(N);
}

// Nineteen rows drawn from (0, 0): the tip is the top-left pixel, which matches the hot spot of
// (0, 0) that CursorClear leaves.
const char* const kArrow[] = {
    "K",
    "KK",
    "KWK",
    "KWWK",
    "KWWWK",
    "KWWWWK",
    "KWWWWWK",
    "KWWWWWWK",
    "KWWWWWWWK",
    "KWWWWWWWWK",
    "KWWWWWWWWWK",
    "KWWWWWWKKKKK",
    "KWWWKWWK",
    "KWWKKWWK",
    "KWK..KWWK",
    "KK...KWWK",
    "K.....KWWK",
    "......KWWK",
    ".......KK",
};

// Twenty-one rows, 16 columns wide; stamped at (8, 5), its waist in row 10 falls on y 15, x
// 14..17, around the hot spot (15, 15).
const char* const kHourglass[] = {
    "KKKKKKKKKKKKKKKK",
    "KNNNNNNNNNNNNNNK",
    "KKKKKKKKKKKKKKKK",
    ".KWWWWWWWWWWWWK",
    ".KWYYYYYYYYYYWK",
    ".KWYYYYYYYYYYWK",
    "..KWYYYYYYYYWK",
    "...KWYYYYYYWK",
    "....KWYYYYWK",
    ".....KWYYWK",
    "......KYYK",
    ".....KWYYWK",
    "....KWWYYWWK",
    "...KWWWYYWWWK",
    "..KWWWWYYWWWWK",
    ".KWWWYYYYYYWWWK",
    ".KWYYYYYYYYYYWK",
    ".KWYYYYYYYYYYWK",
    "KKKKKKKKKKKKKKKK",
    "KNNNNNNNNNNNNNNK",
    "KKKKKKKKKKKKKKKK",
};

// Twenty-one by twenty-one; stamped at (5, 5), its centre pixel (10, 10) lands on the hot spot
// (15, 15).
const char* const kGlobe[] = {
    "..........K..........",
    "..........K..........",
    "......KKKKKKKKK......",
    "....KKSSSSKSSSSKK....",
    "...KSSGGSSKSSSSSSK...",
    "..KSGGGGGSKSSSGSSSK..",
    "..KSGGGGSSKSSGGGSSK..",
    ".KSSSGGSSSKSSGGGGSSK.",
    ".KSSSSSSSSKSSSGGSSSK.",
    ".KSSSSSSSS.SSSSSSSSK.",
    "KKKKKKKKK.....KKKKKKK",
    ".KSSSSSSSS.SSSSSSSSK.",
    ".KSSSSGGSSKSSSSSSSSK.",
    ".KSSSGGGGSKSSSSSGSSK.",
    "..KSSSGGGSKSSSSGGSK..",
    "..KSSSSGSSKSSSGGGSK..",
    "...KSSSSSSKSSSSSSK...",
    "....KKSSSSKSSSSKK....",
    "......KKKKKKKKK......",
    "..........K..........",
    "..........K..........",
};

// The structure chooser's pointer: a hand whose fingertip picks.
const char* const kHand[] = {
    "....KK..........",
    "...KWWK.........",
    "...KWWK.........",
    "...KWWK.........",
    "...KWWKKK.......",
    "...KWWKWWKKK....",
    "...KWWKWWKWWKK..",
    ".KKKWWKWWKWWKWK.",
    "KWWKWWWWWWWWKWWK",
    "KWWKWWWWWWWWWWWK",
    "KWWWWWWWWWWWWWWK",
    ".KWWWWWWWWWWWWWK",
    ".KWWWWWWWWWWWWK.",
    "..KWWWWWWWWWWWK.",
    "...KWWWWWWWWWK..",
    "...KWWWWWWWWWK..",
    "...KKKKKKKKKKK..",
};

// Tool icons, drawn right of and below the arrow's tip.
const char* const kGate[] = {
    "...YYYYYYY...",
    ".YYYYYYYYYYY.",
    "YYYNNNNNNNYYY",
    "YYN.......NYY",
    "YY.........YY",
    "YY.........YY",
    "YY.........YY",
    "YY.........YY",
    "YY.........YY",
    "NNN.......NNN",
};
const char* const kRoad[] = {
    "........DDDDD",
    "......DDDDDDD",
    ".....DDDWDDD.",
    "...DDDDWDDD..",
    "..DDDDDDDD...",
    ".DDDWDDDD....",
    "DDDWDDDD.....",
    "DDDDDDD......",
    "DDDDD........",
};
const char* const kStation[] = {
    ".....SSS.....",
    "....SSSSS....",
    "...VVVVVVV...",
    "..VVVVVVVVV..",
    "VVVVVVVVVVVVV",
    "VVSSVVVVVSSVV",
    "VVSSVVVVVSSVV",
    "VVVVVVWVVVVVV",
    "VVVVVWWWVVVVV",
    "VVVVVWWWVVVVV",
};
const char* const kTrack[] = {
    "..........L.L",
    "........NLNL.",
    "......NLNLN..",
    "....NLNLN....",
    "...LNLNL.....",
    ".NLNLN.......",
    "LNLNL........",
    ".L.L.........",
};
const char* const kTopia[] = {
    "......Y......",
    ".....YYY.....",
    "....WWWWW....",
    "...WWWWWWW...",
    "..WWWLWLWWW..",
    "..WWWLWLWWW..",
    "..WWWWWWWWW..",
    ".YYYYYYYYYYY.",
    "WWLWWLWLWWLWW",
    "WWLWWLWLWWLWW",
    "YYYYYYYYYYYYY",
};
const char* const kBook[] = {
    ".BBBBB.BBBBB.",
    "BWWWWWBWWWWWB",
    "BWLLLWBWLLLWB",
    "BWWWWWBWWWWWB",
    "BWLLLWBWLLLWB",
    "BWWWWWBWWWWWB",
    "BWLLLWBWLLLWB",
    "BWWWWWBWWWWWB",
    "BBBBBBBBBBBBB",
};
const char* const kAnchor[] = {
    ".....BBB.....",
    "....BB.BB....",
    ".....BBB.....",
    "......B......",
    "...BBBBBBB...",
    "......B......",
    "B.....B.....B",
    "BB....B....BB",
    ".BB...B...BB.",
    "..BBBBBBBBB..",
    "....BBBBB....",
};
const char* const kCoin[] = {
    "....YYYYY....",
    "..YYYYYYYYY..",
    ".YYYNNNNNYYY.",
    ".YYNYYYYYNYY.",
    "YYYNYYYYYNYYY",
    "YYYNNNNNNYYYY",
    "YYYNYYYYYYYYY",
    "YYYNYYYYYYYYY",
    ".YYNYYYYYYYY.",
    ".YYYYYYYYYYY.",
    "..YYYYYYYYY..",
    "....YYYYY....",
};
const char* const kStar[] = {
    "......E......",
    "......E......",
    ".....EEE.....",
    ".....EEE.....",
    "EEEEEEEEEEEEE",
    ".EEEEEEEEEEE.",
    "...EEEEEEE...",
    "...EEEEEEE...",
    "..EEEE.EEEE..",
    "..EEE...EEE..",
    ".EE.......EE.",
};
const char* const kHeart[] = {
    "..PPP...PPP..",
    ".PPWPP.PPPPP.",
    "PPWPPPPPPPPPP",
    "PPPPPPPPPPPPP",
    "PPPPPPPPPPPPP",
    ".PPPPPPPPPPP.",
    "..PPPPPPPPP..",
    "...PPPPPPP...",
    "....PPPPP....",
    ".....PPP.....",
    "......P......",
};
const char* const kLimbo[] = {
    "....VVVVV....",
    "..VVSSSSSVV..",
    ".VSSVVVVVSSV.",
    "VSSV.....VSSV",
    "VSV..VVV..VSV",
    "VSV.VSSSV.VSV",
    "VSV.VS.VV.VSV",
    "VSV..VV..VSSV",
    "VSSV....VSSV.",
    ".VSSVVVVSSV..",
    "..VVSSSSVV...",
    "....VVVV.....",
};
const char* const kBomb[] = {
    "..........E.O",
    ".........OEO.",
    "........N.E..",
    ".......N.....",
    "....DDNDD....",
    "..DDDDDDDDD..",
    ".DDLLDDDDDDD.",
    ".DLLDDDDDDDD.",
    "DDLDDDDDDDDDD",
    "DDDDDDDDDDDDD",
    "DDDDDDDDDDDDD",
    ".DDDDDDDDDDD.",
    "..DDDDDDDDD..",
    "....DDDDD....",
};
const char* const kMagnifier[] = {
    "...LLLLL.....",
    "..LSSSSSL....",
    ".LSWSSSSSL...",
    ".LSWSSSSSL...",
    ".LSSSSSSSL...",
    ".LSSSSSSSL...",
    "..LSSSSSL....",
    "...LLLLLN....",
    "........NN...",
    ".........NN..",
    "..........NN.",
    "...........NN",
};
const char* const kGhost[] = {
    "....WWWWW....",
    "..WWWWWWWWW..",
    ".WWWWWWWWWWW.",
    ".WWKKWWWKKWW.",
    "WWWKKWWWKKWWW",
    "WWWWWWWWWWWWW",
    "WWWWWKKKWWWWW",
    "WWWWWWWWWWWWW",
    "WWWWWWWWWWWWW",
    "WW.WWW.WWW.WW",
    "W...W...W...W",
};

// Pairs an icon's rows with their count, because the tables differ in length and are reached
// through plain pointers.
struct ToolIcon {
    const char* const* rows;
    int count;
};

// Tools 9..22 by id; the zoning tools 1..8 draw a tile of their zone colour.
const ToolIcon kToolIcons[] = {
    {kGate, Count(kGate)},       {kRoad, Count(kRoad)},           {kStation, Count(kStation)},
    {kTrack, Count(kTrack)},     {kTopia, Count(kTopia)},         {kBook, Count(kBook)},
    {kAnchor, Count(kAnchor)},   {kCoin, Count(kCoin)},           {kStar, Count(kStar)},
    {kHeart, Count(kHeart)},     {kLimbo, Count(kLimbo)},         {kBomb, Count(kBomb)},
    {kMagnifier, Count(kMagnifier)}, {kGhost, Count(kGhost)},
};

// The zone colour of each zoning tool, in the order of the sin/virtue kinds.
const uint8_t kZoneInks[8] = {kInkGreen, kInkGold, kInkOrange, kInkTan, kInkPink, kInkRed, kInkBlue, kInkDark};

constexpr int kIconX = 14;   // the icon's top-left corner, clear of the arrow's tip
constexpr int kIconY = 15;

void DrawArrow(CursorImage* image) {
    CursorStamp(image, 0, 0, kArrow, Count(kArrow));
}

// Expects tool 1..22, as DrawCursor passes it: 1..8 index kZoneInks with tool - 1, and 9..22 index
// the 14 entries of kToolIcons with tool - 9.
void DrawToolCursor(int tool, CursorImage* image) {
    DrawArrow(image);
    if (tool <= 8) {
        // The tile is centred on (22, 21); with half sizes 8 and 5 it covers x 14..30 and y
        // 16..26, inside the 32-pixel square.
        CursorFillDiamond(image, kIconX + 8, kIconY + 6, 8, 5, kZoneInks[tool - 1]);
        // Half height 1 gives spans 0, 3, 0, so the glint is a 7-pixel bar on y 20 with single
        // pixels on y 19 and 21, in the tile's upper half.
        CursorFillDiamond(image, kIconX + 8, kIconY + 5, 3, 1, kInkWhite);   // a glint on the tile
    } else {
        const ToolIcon& icon = kToolIcons[tool - 9];
        // Icons start two columns right of kIconX, at (16, 15). The 13-column icons end at x 28,
        // and the tallest, the 14-row bomb, ends at y 28.
        CursorStamp(image, kIconX + 2, kIconY, icon.rows, icon.count);
    }
    // Runs after both layers so that one outline wraps the arrow and the icon together. The named
    // cursors in DrawCursor are never outlined.
    CursorOutline(image);
}

}  // namespace

// Each cursor starts from a cleared image with hot spot (0, 0); only the cases that set hotX or
// hotY move it. Tool numbers are tested before the switch: the range 102..123 ends just below 124,
// the pick pointer.
bool DrawCursor(uint32_t number, CursorImage* image) {
    CursorClear(image);
    if (number >= kToolCursorFirst && number < kToolCursorFirst + kToolCursorCount) {
        // Cursor 102 becomes tool 1, and cursor 123 becomes tool 22.
        DrawToolCursor(static_cast<int>(number - kToolCursorFirst) + 1, image);
        return true;
    }
    switch (number) {
        case kCursorArrow:
            DrawArrow(image);
            return true;
        case kCursorPick:
            CursorStamp(image, 0, 0, kHand, Count(kHand));
            // The fingertip's top pixels are columns 4 and 5 of row 0; hotY stays 0.
            image->hotX = 4;
            return true;
        case kCursorPlanet:
            CursorStamp(image, 5, 5, kGlobe, Count(kGlobe));
            image->hotX = 15;
            image->hotY = 15;
            return true;
        case kCursorBusy:
            CursorStamp(image, 8, 5, kHourglass, Count(kHourglass));
            image->hotX = 15;
            image->hotY = 15;
            return true;
        // Any other number returns false and leaves the image cleared.
        default:
            return false;
    }
}

int GenerateCursor(uint32_t number, Bytes* out) {
    CursorImage image;
    // An unknown number returns -1 and leaves *out unchanged.
    if (!DrawCursor(number, &image)) return -1;
    *out = EncodeCursorFile(image, kCursorColourTable);
    return 0;
}
