// The CD folder the DOS setup installs from: the resource file in the
// three installation sizes, stand-in images of the DOS programs,
// placeholders of the programs this system does not have, the INI and
// batch files the programs start with, and the readme.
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
// Writes the folder: VNTRL.000 and FULL.000 as links of the resource file
// (copies where links cannot be made), MEDIUM.000 and the small files.
int WriteCdFolder(const std::string& resourceFile, const std::string& defaultIni, const std::string& folder,
                  std::string* error);
