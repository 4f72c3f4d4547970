/*
 * Turns each scenario catalogue row into a file. BuildScenarioFile builds the row's world into a
 * local MapView, then fills a SaveHeader with the fixed stamp, the row's name and a thumbnail, and
 * hands it to BuildSaveImage. WriteScenarioFiles does this for each row in order and writes each
 * through WriteWholeFile, stopping at the first failure.
 */
#include "tools/scenarios/scenario_build.h"

#include <cstdio>

#include "shell/savegame/save_format.h"
#include "shell/savegame/save_image.h"
#include "sim/world/view_record.h"
#include "tools/scenarios/scenario_thumbnail.h"
#include "tools/scenarios/scenario_world.h"

uint32_t ScenarioFileStamp() { return PackSaveStamp(100, 0, 1, 0, 0, 0); }

std::string ScenarioFileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "vscen%03d.vsc", number);
    return name;
}

std::vector<uint8_t> BuildScenarioFile(const ScenarioRow& row) {
    MapView view;
    BuildScenarioWorld(row, &view);
    SaveHeader header;
    header.stamp = ScenarioFileStamp();
    header.name = row.name;
    header.thumbnailWidth = ScenarioThumbWidth;
    header.thumbnailHeight = ScenarioThumbHeight;
    // RenderScenarioThumbnail reads the Heaven cells of the world in memory, so it must stay after
    // BuildScenarioWorld.
    header.thumbnail = RenderScenarioThumbnail();
    return BuildSaveImage(header);
}

int WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, const char* tool) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // True only when the file opened and every byte went out.
    const bool written = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // A failed close counts as a failed write, since fclose flushes what is still buffered.
    const bool closed = f != nullptr && std::fclose(f) == 0;
    if (written && closed) return 0;
    std::fprintf(stderr, "%s: cannot write %s\n", tool, path.c_str());
    // A partly written file is deleted, so a path ends up whole or absent.
    std::remove(path.c_str());
    return -1;
}

int WriteScenarioFiles(const std::string& folder) {
    for (int i = 0; i < kScenarioRowCount; ++i) {
        const std::vector<uint8_t> bytes = BuildScenarioFile(kScenarioRows[i]);
        const std::string path = folder + "/" + ScenarioFileName(kScenarioRows[i].number);
        // Files written before a failure stay on disk.
        if (WriteWholeFile(path, bytes, "scenario_build") != 0) return -1;
    }
    return 0;
}
