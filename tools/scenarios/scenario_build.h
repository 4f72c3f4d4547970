// The builder's scenario files: each row of the catalogue made into a world
// and written by the game's own writer (BuildSaveImage) with its header (the
// row's name, difficulty and year) and a preview of its Heaven. The same
// row gives the same bytes on every build: the stamp is fixed and nothing
// reads the clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/scenarios/scenario_catalogue.h"

// The stamp every builder file carries: 1 January 2000, midnight.
uint32_t ScenarioFileStamp();
// "vscenNNN.vsc" for the row's number.
std::string ScenarioFileName(int number);
// The whole file of a row.
std::vector<uint8_t> BuildScenarioFile(const ScenarioRow& row);
// Writes the bytes as the file at `path`, whole or not at all; -1 (after a
// message on stderr naming `tool`) when it could not.
int WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, const char* tool);
// Writes every row's file into `folder`; 0 on success, -1 (after a message
// on stderr) when a file could not be written whole.
int WriteScenarioFiles(const std::string& folder);
