/*
 * Builds the CD folder's files. WriteCdFolder reads the whole resource file and derives MEDIUM.000
 * from it with CdMediumFile. It then places the whole file twice, as VNTRL.000 and FULL.000,
 * writes the generated files from CdSmallFiles, and places each scenario under its name in
 * capitals. CdMediumFile walks the resource file's index, checks that each entry is an inline
 * entry inside the file, and rebuilds a new file through ResourceFileWriter without the ids
 * Dropped picks. Each step returns 0 or -1 with a message, and the first failure stops the folder
 * where it is.
 */
#include "tools/cd/cd_folder.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "dospc/pc_control.h"
#include "tools/builder/resource_registry.h"
#include "tools/formats/file_output.h"
#include "tools/formats/resource_file_writer.h"
#include "tools/sound/quavr_modules.h"
#include "tools/sound/sound_table.h"

namespace {

// Copies the characters one for one as bytes, with no terminating zero.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The default INI's lines with the keys the CD's programs need changed.
std::string IniFor(const std::string& defaultIni, const std::vector<std::pair<std::string, std::string>>& keys) {
    std::istringstream in(defaultIni);
    std::string out, line;
    while (std::getline(in, line)) {
        // Lines are compared without a trailing carriage return, so CRLF and LF input give the
        // same result, and every kept line is written back ending in CRLF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bool replaced = false;
        // A line is replaced when it starts with a key, so the match is on the prefix: "CD Path =
        // /home/a" goes, and so would any line whose longer key begins with "CD Path". Empty lines
        // are dropped too.
        for (const auto& [key, value] : keys)
            if (line.rfind(key, 0) == 0) replaced = true;
        if (!replaced && !line.empty()) out += line + "\r\n";
    }
    // The changed keys always go at the end, in the vector's order, whether or not the default
    // held them; {"Save games", "C:\\VNTRL"} becomes "Save games = C:\VNTRL" and CRLF.
    for (const auto& [key, value] : keys) out += key + " = " + value + "\r\n";
    return out;
}

// The text begins with "MZ" and CRLF, then PcStandInTag followed at once by the program name, then
// the description, each ending in CRLF.
std::string StandIn(const char* program, const char* what) {
    return std::string("MZ\r\n") + PcStandInTag + program + "\r\n" + what +
           "\r\nThe simulated PC starts the program of this name from the programs' folder.\r\n";
}

std::string Placeholder(const char* name, const char* what) {
    return std::string("MZ\r\n") + name + ": " + what +
           " is not part of Vantrel's DOS build. This file holds its place so that the installation copies "
           "it; it does not start.\r\n";
}

const char* const Readme =
    "VANTREL FOR DOS\r\n"
    "===============\r\n"
    "\r\n"
    "Vantrel is a god game of the afterlife: you zone Heaven and Hell, lay the\r\n"
    "roads and karma track the souls travel on, build gates, banks and training\r\n"
    "centers, and keep the pennies flowing while the planet below sends you its\r\n"
    "dead. Two advisors tell you what goes wrong.\r\n"
    "\r\n"
    "INSTALLING\r\n"
    "----------\r\n"
    "Run INSTALL.BAT from the CD. Choose \"Install Vantrel to your Hard Drive\",\r\n"
    "type the directory (C:\\VNTRL unless you want another; each name at most\r\n"
    "eight characters), then choose how much to copy:\r\n"
    "  Small   copies only the programs; the game reads its data from the CD.\r\n"
    "  Medium  also copies the pictures, tiles and texts (sounds and films\r\n"
    "          stay on the CD).\r\n"
    "  Large   copies everything.\r\n"
    "Choose a resolution (640x480 works with every monitor) and press Install.\r\n"
    "The setup offers to run the sound set-up afterwards.\r\n"
    "\r\n"
    "PLAYING\r\n"
    "-------\r\n"
    "Quit the setup, go to the directory you installed to and type VNTRLRUN.\r\n"
    "Keep the CD in its drive: the game reads from it.\r\n"
    "\r\n"
    "KEYS IN THE SETUP\r\n"
    "-----------------\r\n"
    "  Up and Down arrows  choose a button     Enter  press it\r\n"
    "  I, R, C, B, Q       the buttons' letters  Esc or F8  leave the setup\r\n"
    "In the installer: Tab, Left and Right move between Back and Install,\r\n"
    "Enter presses the one chosen, Esc or Q goes back to the menu.\r\n"
    "\r\n"
    "KEYS IN THE GAME\r\n"
    "----------------\r\n"
    "The same as in the Windows game: the arrow keys scroll, Alt opens the\r\n"
    "menus (then a menu's underlined letter opens it), letters on their own\r\n"
    "press the control panel's buttons, F8 leaves the game.\r\n"
    "\r\n"
    "WHAT DIFFERS IN THE DOS GAME\r\n"
    "----------------------------\r\n"
    "The game draws through your VESA card in the resolution you chose, or in\r\n"
    "640x480. The music and sounds come from the sound engine in QUAVR.EXE; run\r\n"
    "the sound set-up from the setup's menu to choose your card.\r\n"
    "\r\n"
    "NOT ON THIS CD\r\n"
    "--------------\r\n"
    "KRELDSK.EXE (the boot-disk maker), UVCONFIG.EXE (the VESA configuration\r\n"
    "utility) and DOS4GW.EXE (the DOS extender) are placeholders: they are\r\n"
    "copied with the game, but they do not start, and \"Create a Bootdisk\"\r\n"
    "returns to the menu at once.\r\n";

// The target is removed first because create_hard_link fails when the target exists; a failed
// remove is ignored. When the link cannot be made the file is copied, and the message reports the
// copy's error.
int LinkOrCopy(const std::string& from, const std::string& to, std::string* error) {
    std::error_code code;
    std::filesystem::remove(to, code);
    std::filesystem::create_hard_link(from, to, code);
    if (!code) return 0;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, code);
    if (!code) return 0;
    *error = "cannot write " + to + ": " + code.message();
    return -1;
}

// True for any id FindSoundRow finds, or for the first registry row with that id when its kind is
// sound or animation; ids in neither table are kept.
bool Dropped(uint32_t id) {
    if (FindSoundRow(id)) return true;
    for (int i = 0; i < kResourceRowCount; i++)
        if (kResourceRows[i].id == id) return kResourceRows[i].kind == kKindSound || kResourceRows[i].kind == kKindAnimation;
    return false;
}

}  // namespace

std::vector<CdFile> CdSmallFiles(const std::string& defaultIni) {
    // Every key whose default names a folder of the building machine gets
    // the CD's own DOS value, so the CD is the same whoever builds it.
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"CD Path", "D:\\VNTRL.000"}, {"Resource file", "VNTRL.000"}, {"Save games", "C:\\VNTRL"}};
    // Both INI files come from the same call and are identical; each batch file starts its program
    // with its own INI.
    return {
        {"VNTRLDOS.EXE", Text(StandIn("vntrldos", "VNTRLDOS.EXE: the Vantrel game for DOS."))},
        {"VNTRLINS.EXE", Text(StandIn("vntrlins", "VNTRLINS.EXE: the Vantrel setup for DOS."))},
        {"QUAVR.EXE", BuildQuavrExe()},
        {"KRELDSK.EXE", Text(Placeholder("KRELDSK.EXE", "the boot-disk maker"))},
        {"UVCONFIG.EXE", Text(Placeholder("UVCONFIG.EXE", "the VESA configuration utility"))},
        {"DOS4GW.EXE", Text(Placeholder("DOS4GW.EXE", "the DOS extender"))},
        {"INSTALL.INI", Text(IniFor(defaultIni, keys))},
        {"VNTRLRUN.INI", Text(IniFor(defaultIni, keys))},
        {"VNTRLRUN.BAT", Text("VNTRLDOS VNTRLRUN.INI\r\n")},
        {"INSTALL.BAT", Text("VNTRLINS INSTALL.INI\r\n")},
        {"README.TXT", Text(Readme)},
    };
}

int CdMediumFile(const Bytes& whole, Bytes* out, std::string* error) {
    const size_t size = whole.size();
    // 36 bytes is the smallest size this check accepts; the tag is a little-endian word at offset
    // 0, and the entry count is read from offset 16.
    if (size < 36 || GetU32(whole.data()) != ChunkTag("JIFF")) {
        *error = "not a resource file";
        return -1;
    }
    const uint32_t count = GetU32(whole.data() + 16);
    // Each index entry takes 8 bytes beyond the first 36, so a 100-byte file holds at most
    // (100-36)/8 = 8 entries; dividing rather than multiplying keeps a huge count from
    // overflowing.
    if (count > (size - 36) / 8) {
        *error = "the index does not fit the file";
        return -1;
    }
    // Index offsets are relative to the data area, whose start depends on the count.
    const size_t data = DataAreaAt(count);
    ResourceFileWriter writer;
    for (uint32_t i = 0; i < count; i++) {
        const uint32_t id = GetU32(whole.data() + IndexIdsAt(count) + 4 * i);
        const size_t at = data + GetU32(whole.data() + kIndexOffsetsAt + 4 * i);
        // Written as size - at so the comparison cannot wrap when at lies near the end.
        if (at > size || size - at < kInlineHeaderSize) {
            *error = "an entry lies outside the file";
            return -1;
        }
        const uint32_t type = GetU32(whole.data() + at + 8), length = GetU32(whole.data() + at + 12);
        // The length counts from the type word at at+8, so the payload is length-16 bytes after
        // the header. The sum is done in 64 bits so that a length near 4 GiB cannot wrap. Every
        // entry is checked before Dropped, so a bad sound entry still fails the whole file.
        if (type != kEntryInline || length < 16 || at + 8 + uint64_t(length) > size) {
            *error = "entry " + std::to_string(id) + " is not an inline entry that fits";
            return -1;
        }
        if (Dropped(id)) continue;
        const uint8_t* bytes = whole.data() + at + kInlineHeaderSize;
        // Kept entries keep their ids and index order; RfwBuild lays out a fresh index and data
        // area, so offsets differ from the whole file's.
        RfwAddInline(&writer, id, Bytes(bytes, bytes + (length - 16)));
    }
    *out = RfwBuild(writer);
    return 0;
}

std::string CdScenarioName(const std::string& path) {
    // Only '/' separates folders, and a path without one is taken whole: "maps/lesson1.sav" gives
    // "LESSON1.SAV".
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The cast to uint8_t keeps toupper from receiving a negative char.
    for (char& c : name) c = char(std::toupper(uint8_t(c)));
    return name;
}

int WriteCdFolder(const std::string& resourceFile, const std::string& defaultIni, const std::string& folder,
                  const std::vector<std::string>& scenarios, std::string* error) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        *error = "cannot make " + folder + ": " + code.message();
        return -1;
    }
    // An unreadable resource file reads as empty bytes and then fails in CdMediumFile as not a
    // resource file.
    std::ifstream in(resourceFile, std::ios::binary);
    const Bytes whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Bytes medium;
    // MEDIUM.000 is built before anything is linked, so a malformed resource file stops the build
    // with only the folder made.
    if (CdMediumFile(whole, &medium, error) != 0) return -1;
    if (LinkOrCopy(resourceFile, folder + "/VNTRL.000", error) != 0) return -1;
    if (LinkOrCopy(resourceFile, folder + "/FULL.000", error) != 0) return -1;
    if (WriteFileReplacing(folder + "/MEDIUM.000", medium, error) != 0) return -1;
    // An unreadable INI gives empty text, and IniFor then writes only the three changed keys.
    std::ifstream iniIn(defaultIni, std::ios::binary);
    const std::string ini{std::istreambuf_iterator<char>(iniIn), std::istreambuf_iterator<char>()};
    for (const CdFile& file : CdSmallFiles(ini))
        if (WriteFileReplacing(folder + "/" + file.name, file.bytes, error) != 0) return -1;
    // Scenarios come last, and a failure here leaves the earlier files in place. Two paths with
    // the same file name map to one CD name, and the later one replaces the earlier.
    for (const std::string& scenario : scenarios)
        if (LinkOrCopy(scenario, folder + "/" + CdScenarioName(scenario), error) != 0) return -1;
    return 0;
}
