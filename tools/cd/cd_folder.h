// The CD folder the DOS setup installs from: the resource file in the
// three installation sizes, stand-in images of the DOS programs,
// placeholders of the programs this system does not have, the INI and
// batch files the programs start with, the readme, and the scenario files,
// which the game reads from the CD (its folder is the second place it
// looks for a scenario, after the save folder).
#pragma once

#include <string>
#include <vector>

#include "tools/formats/le_bytes.h"

struct CdFile {
    std::string name;
    Bytes bytes;
};

// The small files of the CD (everything but the resource files), from the
// default INI's text.
std::vector<CdFile> CdSmallFiles(const std::string& defaultIni);
// MEDIUM.000: the entries of the whole resource file that the game reads
// often (everything but the sounds and the animations, which stay on the
// CD). -1 with a message when the file is not a sound resource file.
int CdMediumFile(const Bytes& whole, Bytes* out, std::string* error);
// A scenario file's name on the CD: its file name in capitals.
std::string CdScenarioName(const std::string& path);
// Writes the folder: VNTRL.000 and FULL.000 as links of the resource file
// (copies where links cannot be made), MEDIUM.000, the small files and the
// scenario files (links or copies, under CdScenarioName).
int WriteCdFolder(const std::string& resourceFile, const std::string& defaultIni, const std::string& folder,
                  const std::vector<std::string>& scenarios, std::string* error);
