// The simulated PC's batch-file runner on any bytes. The input is up to
// three files cut at the bytes FF FE: RUN.BAT (started), NEXT.BAT and
// PROG.EXE, all on drive C:. The PC has one in-process program, PROG.EXE
// (a line naming PROG reads the image for a stand-in instead), and
// an empty programs' folder, so a stand-in of ours fails to start there and
// nothing of the host starts. What the runner may do with any file: start
// PROG with 1 to 9 words, each non-empty and without blanks, and never more
// often than the files have lines for (a batch file runs at most once per
// level of the chain, and the chain is at most four files deep).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "tests/fuzz/fuzz_platform.h"

namespace {

const int MaxWords = 9;
const long MaxChain = 4;

long Starts = 0;

int Program(int count, const char* const* words) {
    if (count < 1 || count > MaxWords || words[count] != nullptr) std::abort();
    for (int i = 0; i < count; ++i) {
        if (!words[i] || !words[i][0]) std::abort();
        for (const char* c = words[i]; *c; ++c)
            if (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n') std::abort();
    }
    ++Starts;
    return count;
}

// The next file of the input: the bytes up to FF FE (or the end).
std::string Next(const uint8_t*& p, const uint8_t* end) {
    const uint8_t* start = p;
    while (p < end && !(p + 1 < end && p[0] == 0xFF && p[1] == 0xFE)) ++p;
    std::string out(reinterpret_cast<const char*>(start), size_t(p - start));
    if (p < end) p += 2;
    return out;
}

long Lines(const std::string& file) {
    long lines = 1;
    for (char c : file) lines += c == '\n' ? 1 : 0;
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        fuzz::ResetHost();
        PcReset();
        PcSetStdoutCopy(0);   // ECHO lines go to the text screen only
        PcMapDrive('C', fuzz::Folder().c_str(), 0);
        const std::string programs = fuzz::PathOf("programs");
        std::filesystem::create_directories(programs);
        PcSetProgramFolder(programs.c_str());
        if (PcInstallProgram("PROG.EXE", Program) != 0) std::abort();
        ready = true;
    }
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    const std::string run = Next(p, end), next = Next(p, end), image = Next(p, end);
    fuzz::WriteFile(fuzz::PathOf("RUN.BAT"), run);
    fuzz::WriteFile(fuzz::PathOf("NEXT.BAT"), next);
    fuzz::WriteFile(fuzz::PathOf("PROG.EXE"), image);
    Starts = 0;
    const char* words[] = {"C:\\RUN", nullptr};
    PcSpawnWait(words);
    if (Starts > MaxChain * (Lines(run) + Lines(next))) std::abort();
    return 0;
}
