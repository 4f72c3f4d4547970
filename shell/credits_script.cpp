// The credits script: its opening, then nineteen sections of credit groups
// (role lines, a rule, name lines) with pauses and pictures between them.
// The wording is the game's own: the parts of the game by name and the free
// components it is made with, each with the attribution its licence asks for.
#include "platform/font.h"
#include "shell/about_box.h"
#include "sim/numbers/random.h"

namespace {

// ScriptFont is the font of all three text styles, RuleColour fills every rule's value field, and
// PauseTicks is the one length that every pause gets, packed into its flags. ClosingPicture ends
// the opening. The enum's unsigned type keeps the shift in Pause in uint32_t.
enum : uint32_t { ScriptFont = 500, RuleColour = 12, PauseTicks = 40, ClosingPicture = 830 };
// FirstLineY is the script's only absolute vertical position. The opening's first line is put
// there, and every later item is offset in rows from the item before it, so changing this value
// moves the whole script.
enum { FirstLineY = 210 };
// Each table holds two entries, matching the count 2 that MakeStyles passes to AddTextStyle. The
// opening and role tables hold the same values; the name table holds another pair.
const uint8_t kOpeningColours[2] = {14, 14};
const uint8_t kRoleColours[2] = {14, 14};
const uint8_t kNameColours[2] = {26, 26};

// Clears every text style before adding the three, so the indexes kept in AboutBox are those
// AddTextStyle returns after the clear. BuildCreditsScript calls this only while stylesMade is
// false, so the styles are made once and reused by every later build.
void MakeStyles() {
    AboutBoxState& a = AboutBox;
    ClearTextStyles();
    a.openingStyle = AddTextStyle(ScriptFont, 2, kOpeningColours);
    a.roleStyle = AddTextStyle(ScriptFont, 2, kRoleColours);
    a.nameStyle = AddTextStyle(ScriptFont, 2, kNameColours);
    a.stylesMade = true;
}

// Text and rules are placed relative to the item before and centred. Pauses and pictures get the
// relative flag only, so they are never centred.
constexpr uint32_t Placed = CreditsRelative | CreditsCentred;

// The style index travels in the item's value field, the same field that holds a rule's colour and
// a picture's id. The second numeric argument is 0 for every item built through these helpers;
// only the opening's first line, added directly, passes CreditsAreaLeft there.
void Text(const char* text, int32_t offset, int32_t style) {
    AddCreditsItem(CreditsText, text, 0, offset, uint32_t(style), Placed);
}
// A rule has no text; RuleColour sits in the value field where text items keep their style.
void Rule(int32_t offset) { AddCreditsItem(CreditsRule, nullptr, 0, offset, RuleColour, Placed); }
// The offset only spaces the pause from the item before. Its length is always PauseTicks shifted
// by CreditsPauseShift into the flags, so table pauses of 40 and 85 rows differ in spacing but
// wait equally long.
void Pause(int32_t offset) {
    AddCreditsItem(CreditsPause, nullptr, 0, offset, 0, CreditsRelative | (PauseTicks << CreditsPauseShift));
}
// The picture id goes in the value field, and without CreditsCentred the item is not centred.
void Picture(uint32_t id, int32_t offset) { AddCreditsItem(CreditsPicture, nullptr, 0, offset, id, CreditsRelative); }

}  // namespace

// One of these lines appears per build, at an index drawn by RandomRange(0, CreditsAlternatives -
// 1).
const char* const kCreditsAlternativeLines[CreditsAlternatives] = {
    "A GAME OF SOULS", "AN AFTERLIFE GAME", "A DIVINE COMEDY", "A GAME OF KARMA", "AN ETERNAL GAME",
};
// A chosen pair appears as two consecutive role lines. Its index comes from a separate RandomRange
// call, so any line can appear with any pair, for example the third line with the first pair.
const char* const kCreditsAlternativePairs[CreditsAlternatives][2] = {
    {"IN C++ AND TABLES", "ONE PIXEL AT A TIME"}, {"EVERY PICTURE", "DRAWN BY CODE"},
    {"EVERY SOUND", "MADE AT BUILD TIME"},         {"NO SOUL WAS LOST", "IN THE MAKING"},
    {"HEAVEN AND HELL", "AND KARMA BETWEEN"},
};

// Each section: its title in the role style with a rule, then its groups:
// role lines, a rule, name lines; a pause after some groups and a picture
// after some pauses. Offsets are rows below the item before.
const CreditsLine kCreditsSections[] = {
    // CIRCLE IX
    {LineRole, 20, "CIRCLE IX", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "AT THE VERY BOTTOM", 0},
    {LineRole, 5, "THE HOST LAYER", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Headless host", 0},
    {LineName, 5, "SDL host", 0},
    {LinePause, 40, nullptr, 0},
    {LinePicture, 180, nullptr, 810},
    // CIRCLE VIII
    {LineRole, 20, "CIRCLE VIII", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "THE PLATFORM HEAP", 0},
    {LineRole, 5, "FILE SERVICES", 0},
    {LineRole, 5, "INI SETTINGS", 0},
    {LineRole, 5, "RESOURCE FILES", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Platform core", 0},
    {LineRole, 15, "SURFACES", 0},
    {LineRole, 5, "PALETTE AND CYCLING", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Display module", 0},
    {LineName, 5, "Palette effects", 0},
    {LinePause, 45, nullptr, 0},
    {LinePicture, 185, nullptr, 825},
    {LineRole, 15, "THE ONE CLOCK", 0},
    {LineRole, 5, "MOUSE, KEYS, CURSORS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Timer service", 0},
    {LineName, 5, "Input modules", 0},
    {LinePause, 60, nullptr, 0},
    // CIRCLE VII
    {LineRole, 20, "CIRCLE VII", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "WINDOW TREE", 0},
    {LineRole, 5, "MESSAGES", 0},
    {LineRole, 5, "POSTED EVENTS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Window manager", 0},
    {LinePause, 30, nullptr, 0},
    {LinePicture, 175, nullptr, 812},
    {LineRole, 15, "BUTTONS", 0},
    {LineRole, 5, "SCROLL BARS", 0},
    {LineRole, 5, "TEXT ENTRIES", 0},
    {LineRole, 5, "LIST BOXES", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Widgets", 0},
    {LineName, 5, "Text views", 0},
    {LineName, 5, "Bitmap skins", 0},
    {LinePause, 45, nullptr, 0},
    {LinePicture, 190, nullptr, 813},
    {LineRole, 15, "MESSAGE BOX", 0},
    {LineRole, 5, "INPUT BOX", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Dialogs", 0},
    {LineName, 5, "Modal loops", 0},
    {LinePause, 35, nullptr, 0},
    {LinePicture, 180, nullptr, 827},
    {LineRole, 12, "MENU BAR", 0},
    {LineRole, 5, "POPUP MENUS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Menus", 0},
    {LineName, 5, "Highlight remap", 0},
    {LineName, 5, "Check marks", 0},
    {LinePause, 85, nullptr, 0},
    {LinePicture, 200, nullptr, 822},
    // CIRCLE VI
    {LineRole, 20, "CIRCLE VI", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "DIAGNOSTICS", 0},
    {LineRole, 5, "MODULE REGISTRY", 0},
    {LineRole, 5, "TAGGED MEMORY", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Kestel", 0},
    {LineName, 5, "support library", 0},
    {LineRole, 12, "ALERTS AND DUMPS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Kestel printer", 0},
    {LinePause, 40, nullptr, 0},
    {LinePicture, 175, nullptr, 817},
    {LineRole, 15, "LAYERED FILES", 0},
    {LineRole, 5, "BUNDLES", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Trevlox", 0},
    {LineName, 5, "file layers", 0},
    {LineRole, 12, "BLOCK COMPRESSION", 0},
    {LineRole, 5, "CODECS", 0},
    {LineRole, 5, "PRELOADING", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Trevlox compression", 0},
    {LineName, 5, "Trevlox codecs", 0},
    {LineName, 5, "Trevlox preload", 0},
    {LinePause, 50, nullptr, 0},
    {LinePicture, 185, nullptr, 816},
    {LineRole, 15, "APPLICATION SHELL", 0},
    {LineRole, 5, "MODULE HOOKS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Platform edge", 0},
    {LineRole, 12, "DISPLAY AND WINDOW", 0},
    {LineRole, 5, "SYSTEM BOXES", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Desktop edge", 0},
    {LineName, 5, "Host display", 0},
    {LinePause, 30, nullptr, 0},
    {LinePicture, 195, nullptr, 819},
    {LineRole, 15, "OUTSIDE BYTES", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Counts checked", 0},
    {LineName, 5, "Offsets checked", 0},
    {LineName, 5, "Indexes checked", 0},
    {LineName, 5, "No half-loaded state", 0},
    {LineRole, 12, "READ, NEVER COPIED", 0},
    {LineRole, 5, "FIELD BY FIELD", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Explicit byte order", 0},
    {LinePause, 70, nullptr, 0},
    // CIRCLE V
    {LineRole, 20, "CIRCLE V", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "COMMANDS", 0},
    {LineRole, 5, "TRACKS AND GROUPS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Quavr sound engine", 0},
    {LineRole, 12, "STREAMER", 0},
    {LineRole, 5, "MIXER", 0},
    {LineRole, 5, "FADES", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Quavr", 0},
    {LineName, 5, "Wave-out driver", 0},
    {LinePause, 45, nullptr, 0},
    {LinePicture, 180, nullptr, 820},
    // CIRCLE IV
    {LineRole, 20, "CIRCLE IV", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "THREE PLANES", 0},
    {LineRole, 5, "TILE RECORDS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "World model", 0},
    {LineRole, 12, "JUDGEMENT", 0},
    {LineRole, 5, "ARRIVALS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Soul judgement", 0},
    {LineName, 5, "Gates and Limbos", 0},
    {LinePause, 40, nullptr, 0},
    {LinePicture, 175, nullptr, 828},
    {LineRole, 15, "ZONE GROWTH", 0},
    {LineRole, 5, "VIBES", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Zones", 0},
    {LineRole, 12, "BUILDING", 0},
    {LineRole, 5, "DEMOLITION", 0},
    {LineRole, 5, "AUTO-TILING", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Structures", 0},
    {LineRole, 12, "ROCKS AND SIPHONS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Banks and loans", 0},
    {LinePause, 55, nullptr, 0},
    // CIRCLE III
    {LineRole, 20, "CIRCLE III", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "ROAD SEGMENTS", 0},
    {LineRole, 5, "THE WALK", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Roads", 0},
    {LineRole, 12, "KARMA TRACK", 0},
    {LineRole, 5, "TRAINS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Transit", 0},
    {LineName, 5, "Karma stations", 0},
    {LinePause, 35, nullptr, 0},
    {LinePicture, 185, nullptr, 824},
    {LineRole, 15, "ACTOR TABLE", 0},
    {LineRole, 5, "ACTOR STEPS", 0},
    {LineRole, 5, "TILE ANIMATIONS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Actors", 0},
    {LineRole, 12, "THE 125 MS TICK", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Plane ticks", 0},
    {LineRole, 12, "YEAR SCHEDULER", 0},
    {LineRole, 5, "PASS TABLE", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "The year", 0},
    {LineName, 5, "Realm pass", 0},
    {LinePause, 65, nullptr, 0},
    // CIRCLE II
    {LineRole, 20, "CIRCLE II", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "CAMERA", 0},
    {LineRole, 5, "TILE SETS", 0},
    {LineRole, 5, "BLITTER", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Map view", 0},
    {LineRole, 12, "VIEW DRAWING", 0},
    {LineRole, 5, "CELL REDRAW", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Renderer", 0},
    {LineName, 5, "Zoom and rotation", 0},
    {LinePause, 45, nullptr, 0},
    {LinePicture, 180, nullptr, 826},
    // CIRCLE I
    {LineRole, 20, "CIRCLE I", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "GAME MAIN", 0},
    {LineRole, 5, "MAIN LOOP", 0},
    {LineRole, 5, "FRAME UPDATE", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Game shell", 0},
    {LineName, 5, "Main window", 0},
    {LineRole, 12, "MENUS AND KEYS", 0},
    {LineRole, 5, "LOADING SCREEN", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Shell", 0},
    {LineName, 5, "Help balloon", 0},
    {LineName, 5, "FLIC player", 0},
    {LinePause, 40, nullptr, 0},
    {LinePicture, 190, nullptr, 821},
    // THE MOON
    {LineRole, 20, "THE MOON", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "PALETTE PLAN", 0},
    {LineRole, 5, "CYCLING RANGES", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Palette 33", 0},
    {LineName, 5, "docs/palette.md", 0},
    {LineName, 5, "Ten cycling ranges", 0},
    {LineRole, 12, "TILE ART KIT", 0},
    {LineRole, 5, "FLIC ENCODER", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Drawn by code", 0},
    {LineName, 5, "from tables", 0},
    {LineName, 5, "in palette 33", 0},
    {LinePause, 50, nullptr, 0},
    {LinePicture, 175, nullptr, 811},
    // MERCURY
    {LineRole, 40, "MERCURY", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "RESOURCE BUILDER", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "resbuild", 0},
    {LineName, 5, "Resource registry", 0},
    {LineRole, 12, "PALETTE", 0},
    {LineRole, 5, "CURSORS", 0},
    {LineRole, 5, "FONTS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Generators", 0},
    {LineName, 5, "Font renderer", 0},
    {LineName, 5, "Cursor art", 0},
    {LinePause, 40, nullptr, 0},
    {LineRole, 70, "WINDOW BUTTONS", 0},
    {LineRole, 5, "SCROLL BARS", 0},
    {LineRole, 5, "DIALOGS AND MENUS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Interface art", 0},
    {LineName, 5, "Loading plate", 0},
    {LinePause, 75, nullptr, 0},
    // VENUS
    {LineRole, 40, "VENUS", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "DISPLAY, INPUT", 0},
    {LineRole, 5, "AND SOUND OUT", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "SDL 2", 0},
    {LineRole, 12, "SIMPLE DIRECTMEDIA", 0},
    {LineRole, 5, "LAYER, BY", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Sam Lantinga and", 0},
    {LineName, 5, "the SDL authors", 0},
    {LineName, 5, "zlib licence", 0},
    {LinePause, 45, nullptr, 0},
    {LinePicture, 180, nullptr, 815},
    {LineRole, 15, "FONT RENDERING", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "FreeType 2.12", 0},
    {LineName, 5, "FreeType License", 0},
    {LineName, 5, "Run at build time", 0},
    {LineRole, 12, "PORTIONS OF THIS", 0},
    {LineRole, 5, "SOFTWARE ARE", 0},
    {LineRole, 5, "COPYRIGHT (C) 2022", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "The FreeType Project", 0},
    {LineName, 5, "(www.freetype.org).", 0},
    {LineName, 5, "All rights reserved.", 0},
    {LineRole, 12, "TYPEFACE", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "DejaVu Sans 2.37", 0},
    {LineName, 5, "DejaVu Sans Bold", 0},
    {LineRole, 12, "COPYRIGHT (C) 2003", 0},
    {LineRole, 5, "BY BITSTREAM, INC.", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "All Rights Reserved.", 0},
    {LineName, 5, "Bitstream Vera is a", 0},
    {LineName, 5, "trademark of", 0},
    {LineName, 5, "Bitstream, Inc.", 0},
    {LinePause, 40, nullptr, 0},
    {LinePicture, 185, nullptr, 814},
    {LineRole, 15, "DEJAVU CHANGES ARE", 0},
    {LineRole, 5, "IN THE PUBLIC DOMAIN", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "DejaVu fonts team", 0},
    {LineName, 5, "Bitstream Vera License", 0},
    // THE SUN
    {LineRole, 20, "THE SUN", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "MUSIC SYNTHESIS", 0},
    {LineRole, 5, "COPYRIGHT (C)", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "FluidSynth 2.3", 0},
    {LineName, 5, "Peter Hanappe and", 0},
    {LineName, 5, "the FluidSynth", 0},
    {LineName, 5, "developers", 0},
    {LineName, 5, "GNU LGPL 2.1+", 0},
    {LinePause, 40, nullptr, 0},
    // MARS
    {LineRole, 50, "MARS", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "INSTRUMENTS", 0},
    {LineRole, 5, "COPYRIGHT (C) 2004", 0},
    {LineRole, 5, "COPYRIGHT (C) 2010", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "TimGM6mb soundfont", 0},
    {LineName, 5, "Tim Brechbill", 0},
    {LineName, 5, "David Bolton", 0},
    {LineName, 5, "GNU GPL version 2", 0},
    {LinePause, 45, nullptr, 0},
    {LinePicture, 180, nullptr, 818},
    // JUPITER
    {LineRole, 20, "JUPITER", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "SPEECH", 0},
    {LineRole, 5, "COPYRIGHT (C)", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "eSpeak NG", 0},
    {LineName, 5, "Jonathan Duddington,", 0},
    {LineName, 5, "Reece H. Dunn and", 0},
    {LineName, 5, "contributors", 0},
    {LineRole, 12, "LICENCE", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "GNU GPL 3 or later", 0},
    {LineName, 5, "eSpeak NG data", 0},
    {LinePause, 40, nullptr, 0},
    {LinePicture, 185, nullptr, 823},
    // SATURN
    {LineRole, 20, "SATURN", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "UNIT TESTS", 0},
    {LineRole, 5, "COPYRIGHT 2008", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "GoogleTest 1.12", 0},
    {LineName, 5, "and GoogleMock", 0},
    {LineName, 5, "Google Inc.", 0},
    {LineName, 5, "BSD 3-Clause", 0},
    {LineRole, 12, "WORLD HARNESS", 0},
    {LineRole, 5, "SCRIPTED PLAYER", 0},
    {LineRole, 5, "FRAME PICTURES", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Headless tests", 0},
    {LineName, 5, "Virtual clock", 0},
    {LinePause, 50, nullptr, 0},
    {LinePicture, 190, nullptr, 809},
    // THE FIXED STARS
    {LineRole, 20, "THE FIXED STARS", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "BENCHMARKS", 0},
    {LineRole, 5, "COPYRIGHT 2015", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Google Benchmark", 0},
    {LineName, 5, "Google Inc.", 0},
    {LinePause, 40, nullptr, 0},
    {LineRole, 70, "LICENCE", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Apache License 2.0", 0},
    {LinePause, 80, nullptr, 0},
    // THE PRIMUM MOBILE
    {LineRole, 70, "THE PRIMUM MOBILE", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 15, "FUZZING", 0},
    {LineRole, 5, "SANITIZERS", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "LLVM libFuzzer", 0},
    {LineName, 5, "ASan and UBSan", 0},
    {LineRole, 12, "LICENCE", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "Apache 2.0 with", 0},
    {LineName, 5, "LLVM exception", 0},
    {LineRole, 12, "COMPILERS", 0},
    {LineRole, 5, "BUILD", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "GCC, Clang", 0},
    {LineName, 5, "CMake, Ninja", 0},
    {LinePause, 60, nullptr, 0},
    // THE EMPYREAN
    {LineRole, 70, "THE EMPYREAN", 0},
    {LineRule, 3, nullptr, 0},
    {LineRole, 120, "AND STARRING", 0},
    {LineRule, 3, nullptr, 0},
    {LineName, 5, "You, the demiurge", 0},
    {LineName, 5, "and every SOUL", 0},
    {LineName, 5, "in your Vantrel", 0},
    {LinePause, 5, nullptr, 0},
};
// Taken from the array's size, so it follows every line added to or removed from the table without
// a hand-kept count.
const int kCreditsSectionLines = sizeof(kCreditsSections) / sizeof(kCreditsSections[0]);

// Builds the whole script in display order: styles once, then an empty item list, the hand-written
// opening, then the table. Because the list is cleared first, calling this again replaces the
// script and does not add a second copy. Each call may show different alternatives.
void BuildCreditsScript() {
    AboutBoxState& a = AboutBox;
    if (!a.stylesMade) MakeStyles();
    ClearCreditsItems();

    // The opening: the maker, the first picture, the game's lines with two
    // chosen at random, its title, a pause and the second picture.
    AddCreditsItem(CreditsText, "THE VANTREL PROJECT", CreditsAreaLeft, FirstLineY, uint32_t(a.openingStyle),
                   CreditsCentred);
    // The first picture has offset 0, so it starts on the row of the title line placed at
    // FirstLineY.
    Picture(AboutFirstPicture, 0);
    Text("PRESENTS", 15, a.roleStyle);
    // Counting each offset from the item before: title at row 210, picture at 210, PRESENTS at
    // 225, this random line at 230 and MADE FROM SCRATCH at 240.
    Text(kCreditsAlternativeLines[RandomRange(0, CreditsAlternatives - 1)], 5, a.roleStyle);
    Text("MADE FROM SCRATCH", 10, a.roleStyle);
    // Continuing the example: the pair's lines fall at rows 245 and 250, "and proudly called" at
    // 255, the rule at 258 and VANTREL at 268.
    const char* const* pair = kCreditsAlternativePairs[RandomRange(0, CreditsAlternatives - 1)];
    Text(pair[0], 5, a.roleStyle);
    Text(pair[1], 5, a.roleStyle);
    // Only the last two text lines of the opening use the name style; all others before them use
    // the role style.
    Text("and proudly called", 5, a.nameStyle);
    Rule(3);
    Text("VANTREL", 10, a.nameStyle);
    // This pause sits 45 rows below VANTREL, at row 313, and waits PauseTicks like every other
    // pause. The closing picture then follows at 313 + 170 = 483.
    Pause(45);
    Picture(ClosingPicture, 170);

    // Walks the table in order, so table order is screen order. Role and name lines differ only in
    // style. Rules and pauses use only the offset, and pictures use the picture id. A kind outside
    // these five adds nothing. Example: with the closing picture at row R, "CIRCLE IX" lands at R
    // + 20, its rule at R + 23, "AT THE VERY BOTTOM" at R + 38, the section's pause at R + 96 and
    // its picture at R + 276.
    for (const CreditsLine& line : kCreditsSections) {
        switch (line.kind) {
        case LineRole: Text(line.text, line.offset, a.roleStyle); break;
        case LineName: Text(line.text, line.offset, a.nameStyle); break;
        // A rule or pause entry's text and picture fields are ignored; only its offset counts.
        case LineRule: Rule(line.offset); break;
        case LinePause: Pause(line.offset); break;
        // The entry's picture id replaces the usual style or colour in the value field. Its
        // offset, often 170 to 200 rows after a pause, leaves room for the picture before the next
        // title.
        case LinePicture: Picture(line.picture, line.offset); break;
        }
    }
}
